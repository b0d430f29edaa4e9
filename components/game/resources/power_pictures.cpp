// The super powers' pictures: a flexed arm, a book with its worm, a fist, juggled balls, the night's
// moon, a camera, a cup of coffee and a golf green.
#include <algorithm>
#include <tuple>

#include "pictogram_drawing.h"
#include "template_pictures.h"

namespace tesk::art {

namespace {

constexpr Rgba kDark = {50, 55, 65, 255};
constexpr Rgba kSteel = {200, 205, 215, 255};

// A flexed arm: the upper arm from the shoulder at the left, the forearm raised, the fist on top
// and the muscle bulging over the upper arm, outlined.
void Arm(Pen& pen) {
  for (const auto& [colour, grow] : {std::tuple{kHandShade, 1.6f}, {kHand, 0.0f}}) {
    pen.Line(5, 24, 20, 23, 8 + grow, colour);
    pen.Line(21, 23, 23, 11, 7 + grow, colour);
    pen.Disc(23.5f, 8.5f, 4.5f + grow / 2, colour);
    pen.Ellipse(13, 19, 6.5f + grow / 2, 4.5f + grow / 2, colour);
  }
  pen.Arc(23.5f, 8.5f, 2.5f, 0.6f * kPi, 1.4f * kPi, 1.0f, kHandShade);
}

void BookWorm(Pen& pen) {
  OpenBook(pen);
  pen.Stroke({{18, 10}, {20.5f, 6.5f}, {23, 8.5f}, {25.5f, 5}}, 2.4f, kGreen);
  pen.Disc(26, 4.8f, 1.8f, kGreen);
}

// A fist seen from the front, out of a white sleeve with a black belt's stripe.
void Fist(Pen& pen) {
  pen.Rect(9, 22, 14, 7, kWhite);
  pen.Rect(9, 25, 14, 2, {30, 30, 35, 255});
  for (const auto& [colour, grow] : {std::tuple{kHandShade, 1.4f}, {kHand, 0.0f}}) {
    pen.Rect(8 - grow / 2, 11, 16 + grow, 12, colour);
    for (int k = 0; k < 4; ++k) pen.Disc(10 + 4 * static_cast<float>(k), 11, 2.4f + grow / 2, colour);
  }
  for (int k = 1; k < 4; ++k) {
    const float x = 8 + 4 * static_cast<float>(k);
    pen.Line(x, 9, x, 15, 1.0f, kHandShade);
  }
  pen.Rect(9, 16, 11, 4.5f, kHandShade);
  pen.Rect(9.5f, 16.5f, 10, 3.5f, kHand);
}

// Four balls along the round they fly.
void Juggle(Pen& pen) {
  pen.Ring(kMid, 16.5f, 8.0f, 9.4f, kWhite);
  pen.Disc(7.3f, 16.5f, 3.5f, kRed);
  pen.Disc(kMid, 7.8f, 3.5f, kYellow);
  pen.Disc(24.7f, 16.5f, 3.5f, kBlue);
  pen.Disc(kMid, 25.2f, 3.5f, kGreen);
}

void Night(Pen& pen) {
  pen.Arc(17, kMid, 7.5f, 0.55f * kPi, 1.75f * kPi, 5.0f, kYellow);
  pen.Star(22, 10, 3.5f, kWhite);
  pen.Star(24, 20, 2.5f, kWhite);
}

void Camera(Pen& pen) {
  pen.Rect(11, 8, 8, 4, kDark);
  pen.Rect(5, 11, 22, 14, kDark);
  pen.Disc(kMid, 18, 5.5f, kSteel);
  pen.Disc(kMid, 18, 3.6f, {40, 60, 110, 255});
  pen.Disc(14.8f, 16.8f, 1.1f, kWhite);
  pen.Rect(21, 13, 4, 2.5f, kWhite);
}

void Coffee(Pen& pen) {
  pen.Ellipse(14.5f, 26.5f, 10, 1.8f, kSteel);
  pen.Ring(22.5f, 18.5f, 2.2f, 4.4f, kWhite);
  pen.Polygon({{7, 13}, {22, 13}, {20, 26.5f}, {9, 26.5f}}, kWhite);
  pen.Ellipse(14.5f, 13.5f, 7.2f, 1.6f, {110, 60, 30, 255});
  pen.Stroke({{11, 10}, {12.5f, 7.5f}, {11, 5}}, 1.3f, kWhite);
  pen.Stroke({{17, 10}, {18.5f, 7.5f}, {17, 5}}, 1.3f, kWhite);
}

void Golf(Pen& pen) {
  pen.Ellipse(kMid, 24.5f, 12, 4, {70, 170, 70, 255});
  pen.Ellipse(14, 24.5f, 2, 0.8f, kInk);
  pen.Line(14, 6, 14, 24.5f, 1.5f, kWhite);
  pen.Polygon({{14.75f, 6}, {24, 9}, {14.75f, 12}}, kRed);
  pen.Disc(20.5f, 22.5f, 2.2f, kWhite);
}

constexpr void (*kPowerPictures[kPowerPictureCount])(Pen&) = {Arm, BookWorm, Fist, Juggle, Night, Camera, Coffee, Golf};

}  // namespace

void DrawPowerPicture(Pen& pen, int power) { kPowerPictures[std::clamp(power, 0, kPowerPictureCount - 1)](pen); }

}  // namespace tesk::art
