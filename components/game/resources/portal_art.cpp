#include "portal_art.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "pictograms.h"
#include "severity_colours.h"

namespace tesk::art {

namespace {

constexpr int32_t kRisingNeedle = 23;
constexpr int32_t kFallingNeedle = 46;
constexpr Rgba kRisingColour = {40, 220, 70, 255};
constexpr Rgba kFallingColour = {235, 90, 40, 255};
constexpr int kTemplateSide = 256;
constexpr int kTemplateCell = 128;
constexpr Rgba kCourtLight = {150, 92, 48, 255};
constexpr Rgba kCourtDark = {70, 40, 22, 255};
constexpr Rgba kBallOrange = {236, 112, 24, 255};
// The ball's picture on the HUD sheet of code 5.
constexpr int kBallLeft = 138;
constexpr int kBallTop = 27;
constexpr int kBallRight = 256;
constexpr int kBallBottom = 106;

// The problem icons' entries with the problem they show: the specialty's badge for the codes 0 to 5
// (the specialty order), a question mark for the problem that no specialty names.
struct ProblemSprite {
  int32_t index;
  Picture picture;
  const char* specialty;
};
constexpr ProblemSprite kProblemSprites[] = {{37, Picture::kSpecialty, "0"}, {19, Picture::kSpecialty, "1"},
                                             {31, Picture::kSpecialty, "2"}, {21, Picture::kSpecialty, "3"},
                                             {36, Picture::kSpecialty, "4"}, {20, Picture::kSpecialty, "5"},
                                             {26, Picture::kQuestion, ""}};

// A pointer along the rectangle's length: a bar by its top edge and a barb hanging from it toward
// the far end; the falling needle is the same upside down.
void DrawNeedle(Canvas& sheet, const game::HudIconRecord& icon, bool falling) {
  const int w = icon.x1 - icon.x0, h = icon.y1 - icon.y0;
  const Rgba colour = falling ? kFallingColour : kRisingColour;
  sheet.Fill(icon.x0, icon.y0, w, h, kClear);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int row = falling ? h - 1 - j : j;
      const bool bar = row < h / 4;
      const bool barb = i >= w / 3 && row < h * (i - w / 3) / (w - w / 3);
      if (bar || barb) sheet.Set(icon.x0 + i, icon.y0 + j, row == 0 || i == w - 1 ? kNavy : colour);
    }
}

// The problem's badge as large as the rectangle allows, in its middle.
void DrawProblem(Canvas& sheet, const game::HudIconRecord& icon, const ProblemSprite& sprite) {
  const int w = icon.x1 - icon.x0, h = icon.y1 - icon.y0, side = std::min(w, h);
  sheet.Fill(icon.x0, icon.y0, w, h, kClear);
  sheet.Paste(Pictogram(sprite.picture, sprite.specialty, side), icon.x0 + (w - side) / 2, icon.y0 + (h - side) / 2);
}

void DrawColourWheel(Canvas& sheet) {
  const float c = kTemplateCell / 2.0f, radius = c - 1.0f;
  for (int j = 0; j < kTemplateCell; ++j)
    for (int i = 0; i < kTemplateCell; ++i) {
      const float dx = i + 0.5f - c, dy = j + 0.5f - c;
      if (std::hypot(dx, dy) > radius) continue;
      // Clockwise from the top: wedge k of 1 to 10 shows severity k.
      float turn = std::atan2(dx, -dy) / (2.0f * std::numbers::pi_v<float>);
      if (turn < 0) turn += 1.0f;
      const int wedge = std::min(static_cast<int>(turn * 10.0f), 9) + 1;
      const int32_t(&rgb)[3] = game::kSeverityColours[wedge];
      sheet.Set(i, j, {static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2]), 255});
    }
}

void DrawFrame(Canvas& sheet) {
  Canvas frame(kTemplateCell, kTemplateCell);
  const float c = kTemplateCell / 2.0f;
  frame.Ring(c, c, 52.0f, 63.5f, kGold);
  frame.Ring(c, c, 51.0f, 54.0f, kNavy);
  frame.Ring(c, c, 61.5f, 64.0f, kNavy);
  for (int j = 0; j < kTemplateCell; ++j)
    for (int i = 0; i < kTemplateCell; ++i)
      if (frame.At(i, j).a) sheet.Set(kTemplateCell + i, j, frame.At(i, j));
}

// The ball portal's background, the template sheet's bottom-left quarter: a dark court-brown disc
// with a navy rim.
void DrawBallBackground(Canvas& sheet) {
  Canvas background(kTemplateCell, kTemplateCell);
  const float c = kTemplateCell / 2.0f;
  background.Disc(c, c, c - 1.0f, kCourtLight, kCourtDark);
  background.Ring(c, c, c - 4.0f, c - 0.5f, kNavy);
  for (int j = 0; j < kTemplateCell; ++j)
    for (int i = 0; i < kTemplateCell; ++i)
      if (background.At(i, j).a) sheet.Set(i, kTemplateCell + j, background.At(i, j));
}

}  // namespace

void DrawBallPicture(Canvas& sheet) {
  const int w = kBallRight - kBallLeft, h = kBallBottom - kBallTop;
  sheet.Fill(kBallLeft, kBallTop, w, h, kClear);
  const float radius = h / 2.0f - 1.0f;
  const float cx = kBallRight - h / 2.0f, cy = kBallTop + h / 2.0f;
  // A trail fading toward the picture's first end, then the ball with its seams.
  for (int i = 0; i < w - h / 2; ++i) {
    const auto alpha = static_cast<uint8_t>(160 * i / (w - h / 2));
    const int half = static_cast<int>(radius * 0.45f * i / (w - h / 2)) + 1;
    sheet.Fill(kBallLeft + i, static_cast<int>(cy) - half, 1, 2 * half, WithAlpha(kBallOrange, alpha));
  }
  Canvas ball(w, h);
  ball.Disc(cx - kBallLeft, cy - kBallTop, radius, kBallOrange, Mix(kBallOrange, kNavy, 0.4f));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Rgba c = ball.At(i, j);
      if (!c.a) continue;
      const float dx = i + 0.5f - (cx - kBallLeft), dy = j + 0.5f - (cy - kBallTop);
      const bool seam =
          std::abs(dx) < 1.2f || std::abs(dy) < 1.2f || std::abs(std::hypot(dx - radius, dy) - radius * 0.8f) < 1.0f;
      if (seam) c = WithAlpha(kNavy, c.a);
      sheet.Set(kBallLeft + i, kBallTop + j, c);
    }
}

bool IsPortalSprite(int32_t index) {
  return index == kRisingNeedle || index == kFallingNeedle ||
         std::any_of(std::begin(kProblemSprites), std::end(kProblemSprites),
                     [index](const ProblemSprite& sprite) { return sprite.index == index; });
}

bool DrawPortalSprite(Canvas& sheet, int32_t index, const game::HudIconRecord& icon) {
  if (index == kRisingNeedle || index == kFallingNeedle) {
    DrawNeedle(sheet, icon, index == kFallingNeedle);
    return true;
  }
  for (const ProblemSprite& sprite : kProblemSprites)
    if (sprite.index == index) {
      DrawProblem(sheet, icon, sprite);
      return true;
    }
  return false;
}

Canvas PortalTemplateSheet() {
  Canvas sheet(kTemplateSide, kTemplateSide);
  DrawColourWheel(sheet);
  DrawFrame(sheet);
  DrawBallBackground(sheet);
  return sheet;
}

}  // namespace tesk::art
