/*
 * Turns a Picture and its string argument into a square canvas. Pictogram makes a canvas of the
 * requested side and a pen that scales the 32-unit design to it, and Draw picks the drawing by a
 * switch on the picture. Most button pictures first lay the teal Tile, then their symbol; pictures
 * the switch does not name are looked up in the talk and button tables. The argument chooses a
 * skin tone, affinity band, tier colour, relation mood or specialty, or is the word a kWord tile
 * shows.
 */
#include "pictograms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "hud_sprite_art.h"
#include "pictogram_drawing.h"

namespace tesk::art {

namespace {

constexpr float kSide = kPictureSide;

// A tray open at the top, under a load or save arrow.
void Tray(Pen& pen) {
  pen.Rect(7, 22, 18, 3, kGold);
  pen.Rect(7, 17, 3, 6, kGold);
  pen.Rect(22, 17, 3, 6, kGold);
}

void Gear(Pen& pen) {
  for (int k = 0; k < 8; ++k) {
    const float a = k * kPi / 4;
    pen.Disc(kMid + 10.5f * std::cos(a), kMid + 10.5f * std::sin(a), 2.6f, kWhite);
  }
  pen.Ring(kMid, kMid, 4.0f, 10.5f, kWhite);
}

// The face is centred at y 18 rather than the middle, so the crown block from y 3 to 7 fits above
// its top at 7; the gold hand runs from the centre toward the upper right.
void Stopwatch(Pen& pen) {
  pen.Ring(kMid, 18, 7.5f, 11.0f, kWhite);
  pen.Rect(14, 3, 4, 4, kWhite);
  pen.Line(kMid, 18, 21, 12, 2.0f, kGold);
}

// A target: rings round a bull's-eye.
void Target(Pen& pen) {
  pen.Ring(kMid, kMid, 10.0f, 12.5f, kWhite);
  pen.Ring(kMid, kMid, 5.5f, 8.0f, kRed);
  pen.Disc(kMid, kMid, 3.5f, kRed);
}

// An arc open at the top right, where the arrow's head points on.
void Rotate(Pen& pen) {
  // With y growing downward, angles turn clockwise on screen, so the arc runs from just above the
  // right through the bottom and left to nearly straight up, near (14.7, 8.6). The triangle, with
  // its base at x 16, carries it on to the right.
  pen.Arc(kMid, 17, 8.5f, -0.1f * kPi, 1.45f * kPi, 3.5f, kWhite);
  pen.Polygon({{16, 2}, {16, 14}, {23, 8}}, kWhite);
}

void Male(Pen& pen) {
  pen.Ring(13, 19, 4.5f, 8.0f, kBlue);
  pen.Line(18.5f, 13.5f, 25, 7, 3.0f, kBlue);
  pen.Polygon({{27, 5}, {18, 5}, {27, 14}}, kBlue);
}

void Female(Pen& pen) {
  pen.Ring(kMid, 12, 4.5f, 8.0f, kPink);
  pen.Rect(15, 19, 3, 10, kPink);
  pen.Rect(11, 23, 11, 3, kPink);
}

// Argument "1" gives the darkest tone and "2" the middle one; any other argument gives the
// lightest.
Rgba SkinTone(const std::string& tone) {
  if (tone == "1") return {95, 60, 40, 255};
  if (tone == "2") return {170, 115, 75, 255};
  return {240, 205, 175, 255};
}

// Three navy dots 5.5 units apart, at x 10.5, 16 and 21.5, run along the bubble's middle row at y
// 13.5.
void Talk(Pen& pen) {
  Bubble(pen, 5, 6, 22, 15, kWhite);
  for (int k = 0; k < 3; ++k) pen.Disc(10.5f + 5.5f * k, 13.5f, 1.6f, kNavy);
}

// A light bulb with a question mark; the bulb's left side (texel 8, 13) stays clear of the mark.
void Hint(Pen& pen) {
  pen.Disc(kMid, 13, 10.5f, {255, 245, 170, 255}, {240, 196, 64, 255});
  pen.Rect(12, 23, 8, 3, {200, 200, 210, 255});
  pen.Rect(13, 27, 6, 2, {160, 160, 170, 255});
  QuestionMark(pen, kMid, 12.5f, 13, kNavy);
}

void Alert(Pen& pen) {
  pen.Polygon({{16, 3}, {30, 28}, {2, 28}}, kRed);
  pen.Rect(15, 11, 3, 9, kWhite);
  pen.Rect(15, 22, 3, 3, kWhite);
}

void NoEntry(Pen& pen) {
  pen.Ring(kMid, kMid, 10.0f, 13.5f, kRed);
  pen.Line(8, 8, 24, 24, 3.5f, kRed);
}

// Eight rays at 45-degree steps, each from radius 9 to 13, lie outside the central disc of radius
// 6.5.
void Sun(Pen& pen) {
  for (int k = 0; k < 8; ++k) {
    const float a = k * kPi / 4;
    pen.Line(kMid + 9 * std::cos(a), kMid + 9 * std::sin(a), kMid + 13 * std::cos(a), kMid + 13 * std::sin(a), 2.0f,
             kYellow);
  }
  pen.Disc(kMid, kMid, 6.5f, kWhite, kYellow);
}

void Person(Pen& pen) {
  pen.Disc(kMid, 10, 6.0f, {220, 225, 235, 255}, {170, 180, 200, 255});
  pen.Polygon({{5, 31}, {8, 20}, {24, 20}, {27, 31}}, {170, 180, 200, 255});
  pen.Disc(kMid, 22, 8.0f, {170, 180, 200, 255});
}

void Medical(Pen& pen) {
  pen.Disc(kMid, kMid, 14.0f, kWhite, {225, 225, 230, 255});
  pen.Rect(13, 6, 6, 20, kRed);
  pen.Rect(6, 13, 20, 6, kRed);
}

// std::atoi reads the band, giving 0 for text that is not a number, and the clamp keeps it in 0 to
// 4: "3" gives orange, "9" the last red.
Rgba AffinityColour(const std::string& band) {
  constexpr Rgba kBands[] = {
      {40, 200, 90, 255}, {130, 210, 80, 255}, {220, 200, 60, 255}, {230, 150, 50, 255}, {220, 70, 60, 255}};
  return kBands[std::clamp(std::atoi(band.c_str()), 0, 4)];
}

// A right wing: a fan of three feathers from the shoulder at the left, each outlined in ink.
void Wing(Pen& pen, Rgba colour) {
  const Pen::Points shape = {{2, 22},  {8, 9},   {18, 3},  {31, 2},  {27, 9}, {31, 12},
                             {25, 17}, {29, 21}, {20, 25}, {22, 29}, {8, 29}};
  pen.Polygon(shape, colour);
  // The first point is repeated so that the outline stroke closes the shape, and the two inner
  // lines part the fan into its three feathers.
  Pen::Points outline = shape;
  outline.push_back(shape.front());
  pen.Stroke(outline, 1.2f, Mix(colour, kInk, 0.6f));
  pen.Line(8, 20, 27, 9, 1.2f, Mix(colour, kInk, 0.6f));
  pen.Line(8, 24, 25, 17, 1.2f, Mix(colour, kInk, 0.6f));
}

void Feather(Pen& pen, Rgba colour) {
  pen.Polygon({{16, 1}, {26, 11}, {22, 30}, {10, 30}, {6, 11}}, colour);
  pen.Line(16, 4, 16, 31, 1.5f, Mix(colour, kInk, 0.6f));
}

void Draw(Pen& pen, Picture picture, const std::string& argument) {
  switch (picture) {
    case Picture::kPlay:
      Tile(pen);
      pen.Polygon({{11, 7}, {11, 25}, {25, 16}}, kGreen);
      return;
    case Picture::kLoad:
      Tile(pen);
      Tray(pen);
      pen.Line(kMid, 20, kMid, 10, 3.0f, kWhite);
      pen.Polygon({{9, 12}, {23, 12}, {16, 4}}, kWhite);
      return;
    case Picture::kSave:
      Tile(pen);
      Tray(pen);
      pen.Line(kMid, 4, kMid, 14, 3.0f, kWhite);
      pen.Polygon({{9, 13}, {23, 13}, {16, 21}}, kWhite);
      return;
    case Picture::kGear:
      Tile(pen);
      Gear(pen);
      return;
    case Picture::kList:
      Tile(pen);
      for (int row = 0; row < 3; ++row) {
        pen.Rect(7, 8 + 7 * row, 3, 3, kGold);
        pen.Rect(12, 8 + 7 * row, 13, 3, kWhite);
      }
      return;
    case Picture::kFlag:
      Tile(pen);
      pen.Rect(8, 5, 2, 23, kWhite);
      pen.Polygon({{10, 5}, {26, 10}, {10, 16}}, kRed);
      return;
    case Picture::kStopwatch:
      Tile(pen);
      Stopwatch(pen);
      return;
    case Picture::kBook:
      Tile(pen);
      OpenBook(pen);
      return;
    case Picture::kTarget:
      Tile(pen);
      Target(pen);
      return;
    case Picture::kDoor:
      Tile(pen);
      pen.Frame(6, 5, 12, 23, 2, kWhite);
      pen.Rect(14, 16, 2, 2, kWhite);
      pen.Line(17, 16, 25, 16, 3.0f, kGold);
      pen.Polygon({{23, 10}, {29, 16}, {23, 22}}, kGold);
      return;
    case Picture::kRotate:
      Tile(pen);
      Rotate(pen);
      return;
    case Picture::kPlus:
      Tile(pen);
      pen.Rect(7, 14, 18, 5, kGreen);
      pen.Rect(14, 7, 5, 18, kGreen);
      return;
    case Picture::kMinus:
      Tile(pen);
      pen.Rect(7, 14, 18, 5, kRed);
      return;
    case Picture::kMale:
      Tile(pen);
      Male(pen);
      return;
    case Picture::kFemale:
      Tile(pen);
      Female(pen);
      return;
    case Picture::kSkin:
      // The tone is the rim, lightened toward white at the centre, inside a white ring.
      pen.Disc(kMid, kMid, 13.0f, Mix(SkinTone(argument), kWhite, 0.2f), SkinTone(argument));
      pen.Ring(kMid, kMid, 12.0f, 14.5f, kWhite);
      return;
    case Picture::kTalk:
      Tile(pen);
      Talk(pen);
      return;
    case Picture::kHint:
      Hint(pen);
      return;
    case Picture::kAlert:
      Alert(pen);
      return;
    case Picture::kNoEntry:
      NoEntry(pen);
      return;
    case Picture::kHeart:
      Heart(pen, kMid, 15, 11.5f, kRed);
      return;
    case Picture::kSun:
      Tile(pen);
      Sun(pen);
      return;
    case Picture::kLaugh:
      DrawFace(pen, 1.0f);
      return;
    case Picture::kAngry:
      DrawFace(pen, -1.0f);
      pen.Line(8, 7, 14, 10, 2.0f, kInk);
      pen.Line(24, 7, 18, 10, 2.0f, kInk);
      return;
    case Picture::kCry:
      DrawFace(pen, -0.6f);
      pen.Disc(9, 17, 2.5f, kWhite, kBlue);
      return;
    case Picture::kRelation:
      // Arguments 0 to 4 map to moods -1 to 1 in steps of 0.5: "0" frowns, "2" gives mood 0 and a
      // straight mouth, and "4" smiles; other text reads as 0.
      DrawFace(pen, std::clamp(std::atoi(argument.c_str()), 0, 4) * 0.5f - 1.0f);
      return;
    case Picture::kPerson:
      Person(pen);
      return;
    case Picture::kMedical:
      Medical(pen);
      return;
    case Picture::kTick:
      pen.Line(7, 17, 13, 24, 4.0f, kGreen);
      pen.Line(13, 24, 26, 8, 4.0f, kGreen);
      return;
    case Picture::kCross:
      pen.Line(8, 8, 24, 24, 4.0f, kRed);
      pen.Line(24, 8, 8, 24, 4.0f, kRed);
      return;
    case Picture::kArrowDown:
      Tile(pen);
      pen.Polygon({{7, 11}, {25, 11}, {16, 22}}, kWhite);
      return;
    case Picture::kArrowLeft:
      Tile(pen);
      pen.Polygon({{21, 7}, {21, 25}, {10, 16}}, kWhite);
      return;
    case Picture::kArrowRight:
      Tile(pen);
      pen.Polygon({{11, 7}, {11, 25}, {22, 16}}, kWhite);
      return;
    case Picture::kFrame:
      pen.Frame(0, 0, kSide, kSide, 3, kGold);
      return;
    case Picture::kPlate:
      Tile(pen);
      return;
    case Picture::kMapPlate:
      pen.Gradient(0, 0, kSide, kSide, kTeal, kNavy);
      pen.Frame(0, 0, kSide, kSide, 1, kGold);
      return;
    case Picture::kDisc:
      pen.Disc(kMid, kMid, 15.0f, {40, 50, 80, 255}, kNavy);
      pen.Ring(kMid, kMid, 13.5f, 15.5f, {190, 200, 210, 255});
      return;
    case Picture::kAffinity:
      pen.Gradient(0, 0, kSide, kSide, Mix(AffinityColour(argument), kWhite, 0.3f), AffinityColour(argument));
      pen.Frame(0, 0, kSide, kSide, 1, kInk);
      return;
    case Picture::kWing:
      // TierColour clamps the tier, so a non-numeric argument (atoi gives 0) draws in the dark
      // first colour.
      Wing(pen, TierColour(std::atoi(argument.c_str())));
      return;
    case Picture::kFeather:
      Feather(pen, TierColour(std::atoi(argument.c_str())));
      return;
    case Picture::kWord:
      Tile(pen);
      return;  // the word is written by Pictogram, in the canvas's own pixels
    case Picture::kQuestion:
      pen.Disc(kMid, kMid, 15, {230, 232, 238, 255}, {175, 180, 192, 255});
      pen.Ring(kMid, kMid, 13.8f, 15.5f, {90, 95, 110, 255});
      QuestionMark(pen, kMid, kMid, 24, kNavy);
      return;
    case Picture::kSpecialty:
      SpecialtyBadge(pen, std::atoi(argument.c_str()));
      return;
    // Both tables are searched, and each matching entry draws a tile and its symbol; a picture
    // found in neither leaves the canvas clear.
    default:
      for (std::span<const TiledPicture> pictures : {TalkPictures(), ButtonPictures()})
        for (const TiledPicture& tiled : pictures)
          if (tiled.picture == picture) {
            Tile(pen);
            tiled.draw(pen);
          }
      return;
  }
}

}  // namespace

void Tile(Pen& pen) {
  // Inset by one unit, so a one-unit clear margin surrounds the tile; at side 64 that margin is
  // two pixels.
  pen.Gradient(1, 1, kSide - 2, kSide - 2, kTeal, kNavy);
  pen.Frame(1, 1, kSide - 2, kSide - 2, 1, kGold);
}

void Heart(Pen& pen, float cx, float cy, float half, Rgba c) {
  // Each lobe disc of radius 0.57 half is centred so that its outer edge meets cx ± half, and the
  // triangle down to the tip at cy + half fills the bottom. For kHeart (cx 16, cy 15, half 11.5),
  // the lobes of radius about 6.56 sit at x 11.06 and 20.94, y 11.55, with the tip at y 26.5.
  const float lobe = half * 0.57f;
  pen.Disc(cx - half + lobe, cy - half * 0.3f, lobe, c);
  pen.Disc(cx + half - lobe, cy - half * 0.3f, lobe, c);
  pen.Polygon({{cx - half * 0.99f, cy - half * 0.1f}, {cx + half * 0.99f, cy - half * 0.1f}, {cx, cy + half}}, c);
}

void Bubble(Pen& pen, float x, float y, float w, float h, Rgba c) {
  // Two crossing rectangles and four corner discs of radius 3 make the rounded body. The tail's
  // base starts 2 units above the bottom edge so that it joins the body, and its tip lies 6 units
  // below that edge at x + 2.
  constexpr float kCorner = 3;
  pen.Rect(x + kCorner, y, w - 2 * kCorner, h, c);
  pen.Rect(x, y + kCorner, w, h - 2 * kCorner, c);
  for (const auto& [cx, cy] : Pen::Points{{x + kCorner, y + kCorner},
                                          {x + w - kCorner, y + kCorner},
                                          {x + kCorner, y + h - kCorner},
                                          {x + w - kCorner, y + h - kCorner}})
    pen.Disc(cx, cy, kCorner, c);
  pen.Polygon({{x + 4, y + h - 2}, {x + 11, y + h - 2}, {x + 2, y + h + 6}}, c);
}

void OpenBook(Pen& pen) {
  pen.Polygon({{4, 8}, {15, 10}, {15, 27}, {4, 25}}, kWhite);
  pen.Polygon({{17, 10}, {28, 8}, {28, 25}, {17, 27}}, kWhite);
  pen.Rect(15, 9, 2, 19, kGold);
  for (int row = 0; row < 3; ++row) {
    pen.Line(6, 13.5f + 4 * row, 13, 14.5f + 4 * row, 1.0f, kNavy);
    pen.Line(19, 14.5f + 4 * row, 26, 13.5f + 4 * row, 1.0f, kNavy);
  }
}

Rgba TierColour(int tier) {
  // The tier is clamped to 0 to 4, so 7 gives the last, gold colour and a negative tier the first,
  // dark grey one.
  constexpr Rgba kTiers[] = {
      {45, 45, 55, 255}, {60, 130, 230, 255}, {205, 127, 50, 255}, {200, 205, 215, 255}, {240, 196, 64, 255}};
  return kTiers[std::clamp(tier, 0, 4)];
}

Canvas Pictogram(Picture picture, const std::string& argument, int side) {
  Canvas c(side, side);
  // A scale of side / 32 maps the design onto the canvas: side 64 gives two pixels a unit.
  Pen pen(c, static_cast<float>(side) / kSide);
  Draw(pen, picture, argument);
  // A word inside the tile's border.
  const int border = static_cast<int>(std::lround(2.0f * static_cast<float>(side) / kSide));
  if (picture == Picture::kWord)
    c.Label({border, border, side - border, side - border}, argument, kWhite, std::max(1, side / 16));
  return c;
}

}  // namespace tesk::art
