// The talk menu's gambits, the talk topics and the boosts, each on its tile.
#include <cmath>

#include "hud_sprite_art.h"
#include "pictogram_drawing.h"

namespace tesk::art {

namespace {

// This file's own steel, used for the padlock's shackle, the aerial and the dumbbell's bar.
constexpr Rgba kSteel = {190, 200, 210, 255};
constexpr Rgba kLipRed = {220, 40, 60, 255};
constexpr Rgba kWood = {160, 105, 55, 255};

void Padlock(Pen& pen) {
  // The shackle is a half turn of radius 5.5 about (kMid, 12). Its legs at x 10.5 and 21.5 meet
  // the arc's ends, and the body drawn after covers their lower ends from height 15.
  pen.Arc(kMid, 12, 5.5f, kPi, 2 * kPi, 3.0f, kSteel);
  pen.Line(10.5f, 12, 10.5f, 16, 3.0f, kSteel);
  pen.Line(21.5f, 12, 21.5f, 16, 3.0f, kSteel);
  pen.Rect(7, 15, 18, 13, kGold);
  pen.Disc(kMid, 20, 2.2f, kNavy);
  pen.Polygon({{15, 21}, {17, 21}, {17.8f, 25}, {14.2f, 25}}, kNavy);
}

// A face in the tile, with brows raised at their inner ends.
void Sulk(Pen& pen) {
  // The brows go through the same inner pen as the face, so their coordinates are the face's own
  // and not the tile's.
  Pen face = pen.Within(3, 3, 26);
  DrawFace(face, -0.9f);
  face.Line(7, 9, 13, 6.5f, 2.2f, kInk);
  face.Line(25, 9, 19, 6.5f, 2.2f, kInk);
}

void Gossip(Pen& pen) {
  // The gold bubble comes first, so the white one drawn over it stands in front. Its three dots at
  // x 8.5, 13 and 17.5 lie inside it.
  Bubble(pen, 12, 4, 16, 11, kGold);
  Bubble(pen, 4, 10, 18, 12, kWhite);
  for (int k = 0; k < 3; ++k) pen.Disc(8.5f + 4.5f * k, 16, 1.4f, kNavy);
}

void Gift(Pen& pen) {
  pen.Rect(7, 15, 18, 12, kRed);
  pen.Rect(6, 11, 20, 5, Mix(kRed, kInk, 0.2f));
  pen.Rect(14.5f, 11, 3, 16, kGold);
  pen.Ellipse(12, 8, 4, 2.5f, kGold);
  pen.Ellipse(20, 8, 4, 2.5f, kGold);
  pen.Disc(kMid, 9.5f, 2.0f, Mix(kGold, kInk, 0.2f));
}

void Rebuke(Pen& pen) {
  Bubble(pen, 5, 4, 22, 18, kRed);
  pen.Rect(14.5f, 7, 3, 9, kWhite);
  pen.Disc(kMid, 18.5f, 1.8f, kWhite);
}

// A fist with its thumb up, its sleeve at the left; upside down, the thumb points down.
void Thumb(Pen& pen, bool up) {
  // y maps v to 32 - v, which flips the picture top to bottom. A rectangle's top edge must be
  // taken from its other end: the sleeve spans 14 to 27 when up, and y(27) = 5 puts it at 5 to 18
  // when down.
  auto y = [up](float v) { return up ? v : 32.0f - v; };
  pen.Rect(6, y(up ? 14 : 27), 6, 13, kBlue);
  pen.Rect(12, y(up ? 14 : 27), 9, 13, kHand);
  pen.Disc(21, y(16.5f), 2.5f, kHand);
  pen.Disc(21, y(24.5f), 2.5f, kHand);
  // The knuckle bar spans 16.5 to 24.5; flipped, its top becomes y(24.5) = 7.5.
  pen.Rect(21, y(up ? 16.5f : 24.5f), 2.5f, 8, kHand);
  for (float row : {18.5f, 22.0f, 25.5f}) pen.Line(15, y(row), 22.5f, y(row), 1.0f, kHandShade);
  // Polygon vertices are mapped one by one, so the thumb needs no swapped ends.
  pen.Polygon({{12, y(15)}, {12, y(8)}, {13.5f, y(5)}, {16.5f, y(5)}, {17, y(8)}, {17, y(15)}}, kHand);
  pen.Line(17, y(8), 17, y(15), 1.0f, kHandShade);
}

void ThumbUp(Pen& pen) { Thumb(pen, true); }
void ThumbDown(Pen& pen) { Thumb(pen, false); }

void Laugh(Pen& pen) {
  Pen face = pen.Within(3, 3, 26);
  DrawFace(face, 1.0f);
  Pen::Points mouth;
  // Thirteen points from angle 0 to π trace the lower half of an ellipse in the face's
  // coordinates. It runs from (kMid + 7, 20) down to (kMid, 26) and back, making an open mouth.
  // The tongue is drawn over it.
  for (int k = 0; k <= 12; ++k) {
    const float a = kPi * static_cast<float>(k) / 12;
    mouth.push_back({kMid + 7 * std::cos(a), 20 + 6 * std::sin(a)});
  }
  face.Polygon(mouth, kInk);
  face.Ellipse(kMid, 23.5f, 3.5f, 1.6f, kRed);
}

void Topics(Pen& pen) {
  Bubble(pen, 4, 5, 24, 17, kWhite);
  pen.Rect(8, 9, 16, 2, kNavy);
  pen.Rect(8, 13, 16, 2, kNavy);
  pen.Rect(8, 17, 10, 2, kNavy);
}

void Lips(Pen& pen) {
  pen.Polygon({{4, 16}, {9, 10.5f}, {13, 10.5f}, {16, 12.5f}, {19, 10.5f}, {23, 10.5f}, {28, 16}}, kLipRed);
  pen.Polygon({{4, 16}, {28, 16}, {23, 22}, {16, 23.5f}, {9, 22}}, Mix(kLipRed, kInk, 0.2f));
  pen.Stroke({{5, 16}, {16, 17}, {27, 16}}, 1.0f, Mix(kLipRed, kInk, 0.6f));
}

void HeldHeart(Pen& pen) {
  Heart(pen, kMid, 11, 8, kRed);
  // The hand is drawn after the heart and covers the heart's lower tip. Its crease follows the
  // cupped top edge.
  pen.Polygon({{4, 17}, {8, 17}, {11, 21}, {21, 21}, {24, 17}, {28, 17}, {26, 25}, {20, 28}, {12, 28}, {6, 25}}, kHand);
  pen.Stroke({{8, 17}, {11, 21}, {21, 21}, {24, 17}}, 1.0f, kHandShade);
}

// A figure's head and shoulders, `size` units high from `top`.
void Figure(Pen& pen, float cx, float top, float size, Rgba c) {
  // Worked example for Social's first figure (top 5, size 22): the head is centred at 9.84 with
  // radius 4.4, the shoulders start at 15.56, and the base lies at 27.
  pen.Disc(cx, top + size * 0.22f, size * 0.2f, c);
  pen.Polygon({{cx - size * 0.42f, top + size},
               {cx - size * 0.38f, top + size * 0.62f},
               {cx - size * 0.2f, top + size * 0.48f},
               {cx + size * 0.2f, top + size * 0.48f},
               {cx + size * 0.38f, top + size * 0.62f},
               {cx + size * 0.42f, top + size}},
              c);
}

void Social(Pen& pen) {
  // The white figure is smaller and placed lower and to the right; being drawn second, it stands
  // in front.
  Figure(pen, 11, 5, 22, kGold);
  Figure(pen, 20, 8, 20, kWhite);
}

void Flirt(Pen& pen) {
  // The face is kept in a 24-unit box, leaving the top right free for the heart. The heart is
  // drawn with the tile's pen, not the face's.
  Pen face = pen.Within(2, 5, 24);
  DrawFace(face, 0.8f);
  Heart(pen, 24, 9, 5.5f, kPink);
}

void Basketball(Pen& pen) {
  constexpr Rgba kOrange = {236, 112, 24, 255};
  pen.Disc(kMid, kMid, 11, Mix(kOrange, kWhite, 0.25f), kOrange);
  pen.Line(5, kMid, 27, kMid, 1.2f, kInk);
  pen.Line(kMid, 5, kMid, 27, 1.2f, kInk);
  // Both side seams are arcs of radius 9 centred outside the ball, at x 4 and 28, so they bulge in
  // to x 13 and 19.
  pen.Arc(4, kMid, 9, -0.3f * kPi, 0.3f * kPi, 1.2f, kInk);
  pen.Arc(28, kMid, 9, 0.7f * kPi, 1.3f * kPi, 1.2f, kInk);
}

void BallotBox(Pen& pen) {
  // The ballot is drawn first, and the box from height 16 hides its lower part, so it seems to go
  // in through the slot.
  pen.Rect(12, 4, 9, 13, kWhite);
  pen.Stroke({{14, 9.5f}, {16, 12.5f}, {19, 6.5f}}, 1.6f, kGreen);
  pen.Rect(6, 16, 20, 12, {220, 225, 235, 255});
  pen.Frame(6, 16, 20, 12, 1, kInk);
  pen.Rect(10, 16, 12, 2, kInk);
}

void Television(Pen& pen) {
  pen.Line(12, 4, 16, 9, 1.5f, kSteel);
  pen.Line(21, 4, 16, 9, 1.5f, kSteel);
  pen.Rect(5, 9, 22, 17, {140, 90, 50, 255});
  pen.Rect(7.5f, 11.5f, 14, 12, {40, 70, 110, 255});
  pen.Line(9.5f, 14, 13, 12.5f, 1.2f, {150, 190, 230, 255});
  pen.Disc(24.5f, 14, 1.4f, kGold);
  pen.Disc(24.5f, 19, 1.4f, kGold);
  pen.Rect(8, 26, 3, 2, kSteel);
  pen.Rect(21, 26, 3, 2, kSteel);
}

// Two notes joined by a beam.
void Notes(Pen& pen) {
  pen.Ellipse(10, 23, 3.6f, 2.7f, kWhite);
  pen.Ellipse(22, 21, 3.6f, 2.7f, kWhite);
  pen.Rect(12.4f, 8, 2, 15, kWhite);
  pen.Rect(24.4f, 6, 2, 15, kWhite);
  // The beam joins the first stem's left edge (12.4) to the second stem's right edge (26.4) and
  // slopes up with the stems' tops.
  pen.Polygon({{12.4f, 8}, {26.4f, 6}, {26.4f, 9.5f}, {12.4f, 11.5f}}, kWhite);
}

void Suitcase(Pen& pen) {
  // The handle is drawn before the case, which covers it from height 11 down, leaving a 5-unit
  // loop showing.
  pen.Frame(12, 6, 8, 7, 2, Mix(kWood, kInk, 0.4f));
  pen.Rect(5, 11, 22, 16, kWood);
  pen.Rect(10, 11, 2.5f, 16, Mix(kWood, kInk, 0.35f));
  pen.Rect(19.5f, 11, 2.5f, 16, Mix(kWood, kInk, 0.35f));
  pen.Frame(5, 11, 22, 16, 1, Mix(kWood, kInk, 0.5f));
}

// The plates mirror each other about x 16: the outer plates span 5 to 8.5 and 23.5 to 27, and the
// inner plates 8.5 to 11 and 21 to 23.5.
void Dumbbell(Pen& pen, Rgba plates) {
  pen.Rect(8, 15, 16, 2.5f, kSteel);
  pen.Rect(5, 10, 3.5f, 12.5f, plates);
  pen.Rect(8.5f, 12, 2.5f, 8.5f, plates);
  pen.Rect(23.5f, 10, 3.5f, 12.5f, plates);
  pen.Rect(21, 12, 2.5f, 8.5f, plates);
}

void GamePad(Pen& pen) {
  constexpr Rgba kPad = {205, 210, 220, 255};
  pen.Rect(8, 11, 16, 11, kPad);
  pen.Disc(9, 17, 5.5f, kPad);
  pen.Disc(23, 17, 5.5f, kPad);
  pen.Rect(6.5f, 15.6f, 6, 2, kInk);
  pen.Rect(8.5f, 13.6f, 2, 6, kInk);
  pen.Disc(22, 14.5f, 1.5f, kRed);
  pen.Disc(25, 17.5f, 1.5f, kGreen);
  pen.Disc(19, 17.5f, 1.5f, kBlue);
}

void Fitness(Pen& pen) { Dumbbell(pen, kRed); }

void Unfit(Pen& pen) {
  Dumbbell(pen, {150, 150, 160, 255});
  pen.Line(6, 26, 26, 6, 3.5f, kRed);
}

// Each entry pairs a picture with the function that draws its symbol. The 21 entries follow the
// enum's order of gambits, topics and boosts.
constexpr TiledPicture kTalkPictures[] = {
    {Picture::kConfide, Padlock},    {Picture::kWhine, Sulk},
    {Picture::kGossip, Gossip},      {Picture::kGift, Gift},
    {Picture::kRebuke, Rebuke},      {Picture::kPraise, ThumbUp},
    {Picture::kDislike, ThumbDown},  {Picture::kJoke, Laugh},
    {Picture::kTopics, Topics},      {Picture::kKiss, Lips},
    {Picture::kSympathy, HeldHeart}, {Picture::kSocial, Social},
    {Picture::kFlirt, Flirt},        {Picture::kSport, Basketball},
    {Picture::kPolitics, BallotBox}, {Picture::kTelevision, Television},
    {Picture::kCulture, Notes},      {Picture::kTravel, Suitcase},
    {Picture::kFitness, Fitness},    {Picture::kUnfit, Unfit},
    {Picture::kGamers, GamePad},
};

}  // namespace

// The span views a constexpr table with static storage, so it stays valid for the whole run.
std::span<const TiledPicture> TalkPictures() { return kTalkPictures; }

}  // namespace tesk::art
