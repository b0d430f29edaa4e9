#include "pictograms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "hud_sprite_art.h"

namespace tesk::art {

namespace {

constexpr int kSide = kPictureSide;
constexpr float kMid = kSide / 2.0f;
constexpr float kPi = 3.14159265f;
constexpr Rgba kInk = {20, 20, 30, 255};
constexpr Rgba kGreen = {60, 210, 90, 255};
constexpr Rgba kRed = {225, 55, 50, 255};
constexpr Rgba kBlue = {90, 160, 255, 255};
constexpr Rgba kPink = {255, 120, 180, 255};
constexpr Rgba kYellow = {255, 225, 90, 255};

// The framed teal tile that buttons stand on.
Canvas Tile() {
  Canvas c(kSide, kSide);
  c.VerticalGradient(1, 1, kSide - 2, kSide - 2, kTeal, kNavy);
  c.Frame(1, 1, kSide - 2, kSide - 2, 1, kGold);
  return c;
}

// A tray open at the top, under a load or save arrow.
void Tray(Canvas& c) {
  c.Fill(7, 22, 18, 3, kGold);
  c.Fill(7, 17, 3, 6, kGold);
  c.Fill(22, 17, 3, 6, kGold);
}

void Word(Canvas& c, const std::string& word) {
  const int scale = Canvas::TextWidth(2, word) <= kSide - 6 ? 2 : 1;
  c.CentredText(kSide / 2, (kSide - 7 * scale) / 2, scale, word, kWhite);
}

void Gear(Canvas& c) {
  for (int k = 0; k < 8; ++k) {
    const float a = k * kPi / 4;
    c.Disc(kMid + 10.5f * std::cos(a), kMid + 10.5f * std::sin(a), 2.6f, kWhite, kWhite);
  }
  c.Ring(kMid, kMid, 4.0f, 10.5f, kWhite);
}

void Stopwatch(Canvas& c) {
  c.Ring(kMid, 18, 7.5f, 11.0f, kWhite);
  c.Fill(14, 3, 4, 4, kWhite);
  c.Line(kMid, 18, 21, 12, 2.0f, kGold);
}

// An open book: two pages with lines, bound in the middle.
void Book(Canvas& c) {
  c.FillPolygon({{4, 8}, {15, 10}, {15, 27}, {4, 25}}, kWhite);
  c.FillPolygon({{17, 10}, {28, 8}, {28, 25}, {17, 27}}, kWhite);
  c.Fill(15, 9, 2, 19, kGold);
  for (int row = 0; row < 3; ++row) {
    c.Line(6, 13.5f + 4 * row, 13, 14.5f + 4 * row, 1.0f, kNavy);
    c.Line(19, 14.5f + 4 * row, 26, 13.5f + 4 * row, 1.0f, kNavy);
  }
}

// A target: rings round a bull's-eye.
void Target(Canvas& c) {
  c.Ring(kMid, kMid, 10.0f, 12.5f, kWhite);
  c.Ring(kMid, kMid, 5.5f, 8.0f, kRed);
  c.Disc(kMid, kMid, 3.5f, kRed, kRed);
}

void Rotate(Canvas& c) {
  Canvas arc(kSide, kSide);
  arc.Ring(kMid, 17, 6.5f, 10.5f, kWhite);
  arc.Fill(16, 4, 12, 9, kClear);  // a gap at the top right ...
  c.Paste(arc, 0, 0);
  c.FillPolygon({{16, 2}, {16, 14}, {23, 8}}, kWhite);  // ... where the arrow's head points on
}

void Male(Canvas& c) {
  c.Ring(13, 19, 4.5f, 8.0f, kBlue);
  c.Line(18.5f, 13.5f, 25, 7, 3.0f, kBlue);
  c.FillPolygon({{27, 5}, {18, 5}, {27, 14}}, kBlue);
}

void Female(Canvas& c) {
  c.Ring(kMid, 12, 4.5f, 8.0f, kPink);
  c.Fill(15, 19, 3, 10, kPink);
  c.Fill(11, 23, 11, 3, kPink);
}

Rgba SkinTone(const std::string& tone) {
  if (tone == "1") return {95, 60, 40, 255};
  if (tone == "2") return {170, 115, 75, 255};
  return {240, 205, 175, 255};
}

void Talk(Canvas& c) {
  c.Fill(8, 6, 16, 15, kWhite);
  c.Fill(5, 9, 22, 9, kWhite);
  c.Disc(8, 9, 3, kWhite, kWhite);
  c.Disc(24, 9, 3, kWhite, kWhite);
  c.Disc(8, 18, 3, kWhite, kWhite);
  c.Disc(24, 18, 3, kWhite, kWhite);
  c.FillPolygon({{9, 19}, {16, 19}, {7, 27}}, kWhite);
  for (int k = 0; k < 3; ++k) c.Disc(10.5f + 5.5f * k, 13.5f, 1.6f, kNavy, kNavy);
}

void Hint(Canvas& c) {
  c.Disc(kMid, 13, 10.5f, {255, 245, 170, 255}, {240, 196, 64, 255});
  c.Fill(12, 23, 8, 3, {200, 200, 210, 255});
  c.Fill(13, 27, 6, 2, {160, 160, 170, 255});
  c.CentredText(kSide / 2, 6, 2, "?", kNavy);
}

void Alert(Canvas& c) {
  c.FillPolygon({{16, 3}, {30, 28}, {2, 28}}, kRed);
  c.Fill(15, 11, 3, 9, kWhite);
  c.Fill(15, 22, 3, 3, kWhite);
}

void NoEntry(Canvas& c) {
  c.Ring(kMid, kMid, 10.0f, 13.5f, kRed);
  c.Line(8, 8, 24, 24, 3.5f, kRed);
}

void Heart(Canvas& c) {
  c.Disc(11, 12, 6.5f, kRed, kRed);
  c.Disc(21, 12, 6.5f, kRed, kRed);
  c.FillPolygon({{4.6f, 14.5f}, {27.4f, 14.5f}, {16, 28}}, kRed);
}

void Sun(Canvas& c) {
  for (int k = 0; k < 8; ++k) {
    const float a = k * kPi / 4;
    c.Line(kMid + 9 * std::cos(a), kMid + 9 * std::sin(a), kMid + 13 * std::cos(a), kMid + 13 * std::sin(a), 2.0f,
           kYellow);
  }
  c.Disc(kMid, kMid, 6.5f, kWhite, kYellow);
}

void Person(Canvas& c) {
  c.Disc(kMid, 10, 6.0f, {220, 225, 235, 255}, {170, 180, 200, 255});
  c.FillPolygon({{5, 31}, {8, 20}, {24, 20}, {27, 31}}, {170, 180, 200, 255});
  c.Disc(kMid, 22, 8.0f, {170, 180, 200, 255}, {170, 180, 200, 255});
}

void Medical(Canvas& c) {
  c.Disc(kMid, kMid, 14.0f, kWhite, {225, 225, 230, 255});
  c.Fill(13, 6, 6, 20, kRed);
  c.Fill(6, 13, 20, 6, kRed);
}

Rgba AffinityColour(const std::string& band) {
  constexpr Rgba kBands[] = {
      {40, 200, 90, 255}, {130, 210, 80, 255}, {220, 200, 60, 255}, {230, 150, 50, 255}, {220, 70, 60, 255}};
  return kBands[std::clamp(std::atoi(band.c_str()), 0, 4)];
}

// A right wing: a fan of three feathers from the shoulder at the left, each outlined in ink.
void Wing(Canvas& c, Rgba colour) {
  const std::vector<std::pair<float, float>> shape = {{2, 22},  {8, 9},   {18, 3},  {31, 2},  {27, 9}, {31, 12},
                                                      {25, 17}, {29, 21}, {20, 25}, {22, 29}, {8, 29}};
  c.FillPolygon(shape, colour);
  for (size_t a = 0, b = shape.size() - 1; a < shape.size(); b = a++)
    c.Line(shape[b].first, shape[b].second, shape[a].first, shape[a].second, 1.2f, Mix(colour, kInk, 0.6f));
  c.Line(8, 20, 27, 9, 1.2f, Mix(colour, kInk, 0.6f));
  c.Line(8, 24, 25, 17, 1.2f, Mix(colour, kInk, 0.6f));
}

void Feather(Canvas& c, Rgba colour) {
  c.FillPolygon({{16, 1}, {26, 11}, {22, 30}, {10, 30}, {6, 11}}, colour);
  c.Line(16, 4, 16, 31, 1.5f, Mix(colour, kInk, 0.6f));
}

}  // namespace

Rgba TierColour(int tier) {
  constexpr Rgba kTiers[] = {
      {45, 45, 55, 255}, {60, 130, 230, 255}, {205, 127, 50, 255}, {200, 205, 215, 255}, {240, 196, 64, 255}};
  return kTiers[std::clamp(tier, 0, 4)];
}

Canvas Pictogram(Picture picture, const std::string& argument) {
  Canvas c(kSide, kSide);
  switch (picture) {
    case Picture::kPlay:
      c = Tile();
      c.FillPolygon({{11, 7}, {11, 25}, {25, 16}}, kGreen);
      break;
    case Picture::kLoad:
      c = Tile();
      Tray(c);
      c.Line(kMid, 20, kMid, 10, 3.0f, kWhite);
      c.FillPolygon({{9, 12}, {23, 12}, {16, 4}}, kWhite);
      break;
    case Picture::kSave:
      c = Tile();
      Tray(c);
      c.Line(kMid, 4, kMid, 14, 3.0f, kWhite);
      c.FillPolygon({{9, 13}, {23, 13}, {16, 21}}, kWhite);
      break;
    case Picture::kGear:
      c = Tile();
      Gear(c);
      break;
    case Picture::kList:
      c = Tile();
      for (int row = 0; row < 3; ++row) {
        c.Fill(7, 8 + 7 * row, 3, 3, kGold);
        c.Fill(12, 8 + 7 * row, 13, 3, kWhite);
      }
      break;
    case Picture::kFlag:
      c = Tile();
      c.Fill(8, 5, 2, 23, kWhite);
      c.FillPolygon({{10, 5}, {26, 10}, {10, 16}}, kRed);
      break;
    case Picture::kStopwatch:
      c = Tile();
      Stopwatch(c);
      break;
    case Picture::kBook:
      c = Tile();
      Book(c);
      break;
    case Picture::kTarget:
      c = Tile();
      Target(c);
      break;
    case Picture::kDoor:
      c = Tile();
      c.Frame(6, 5, 12, 23, 2, kWhite);
      c.Fill(14, 16, 2, 2, kWhite);
      c.Line(17, 16, 25, 16, 3.0f, kGold);
      c.FillPolygon({{23, 10}, {29, 16}, {23, 22}}, kGold);
      break;
    case Picture::kRotate:
      c = Tile();
      Rotate(c);
      break;
    case Picture::kPlus:
      c = Tile();
      c.Fill(7, 14, 18, 5, kGreen);
      c.Fill(14, 7, 5, 18, kGreen);
      break;
    case Picture::kMinus:
      c = Tile();
      c.Fill(7, 14, 18, 5, kRed);
      break;
    case Picture::kMale:
      c = Tile();
      Male(c);
      break;
    case Picture::kFemale:
      c = Tile();
      Female(c);
      break;
    case Picture::kSkin:
      c.Disc(kMid, kMid, 13.0f, Mix(SkinTone(argument), kWhite, 0.2f), SkinTone(argument));
      c.Ring(kMid, kMid, 12.0f, 14.5f, kWhite);
      break;
    case Picture::kTalk:
      c = Tile();
      Talk(c);
      break;
    case Picture::kHint:
      Hint(c);
      break;
    case Picture::kAlert:
      Alert(c);
      break;
    case Picture::kNoEntry:
      NoEntry(c);
      break;
    case Picture::kHeart:
      Heart(c);
      break;
    case Picture::kSun:
      c = Tile();
      Sun(c);
      break;
    case Picture::kLaugh:
      DrawFace(c, 1.0f, 0, 0, kSide, kSide);
      break;
    case Picture::kAngry:
      DrawFace(c, -1.0f, 0, 0, kSide, kSide);
      c.Line(8, 7, 14, 10, 2.0f, kInk);
      c.Line(24, 7, 18, 10, 2.0f, kInk);
      break;
    case Picture::kCry:
      DrawFace(c, -0.6f, 0, 0, kSide, kSide);
      c.Disc(9, 17, 2.5f, kWhite, kBlue);
      break;
    case Picture::kRelation:
      DrawFace(c, std::clamp(std::atoi(argument.c_str()), 0, 4) * 0.5f - 1.0f, 0, 0, kSide, kSide);
      break;
    case Picture::kPerson:
      Person(c);
      break;
    case Picture::kMedical:
      Medical(c);
      break;
    case Picture::kTick:
      c.Line(7, 17, 13, 24, 4.0f, kGreen);
      c.Line(13, 24, 26, 8, 4.0f, kGreen);
      break;
    case Picture::kCross:
      c.Line(8, 8, 24, 24, 4.0f, kRed);
      c.Line(24, 8, 8, 24, 4.0f, kRed);
      break;
    case Picture::kArrowDown:
      c = Tile();
      c.FillPolygon({{7, 11}, {25, 11}, {16, 22}}, kWhite);
      break;
    case Picture::kArrowLeft:
      c = Tile();
      c.FillPolygon({{21, 7}, {21, 25}, {10, 16}}, kWhite);
      break;
    case Picture::kArrowRight:
      c = Tile();
      c.FillPolygon({{11, 7}, {11, 25}, {22, 16}}, kWhite);
      break;
    case Picture::kFrame:
      c.Frame(0, 0, kSide, kSide, 3, kGold);
      break;
    case Picture::kPlate:
      c = Tile();
      break;
    case Picture::kMapPlate:
      c.VerticalGradient(0, 0, kSide, kSide, kTeal, kNavy);
      c.Frame(0, 0, kSide, kSide, 1, kGold);
      break;
    case Picture::kDisc:
      c.Disc(kMid, kMid, 15.0f, {40, 50, 80, 255}, kNavy);
      c.Ring(kMid, kMid, 13.5f, 15.5f, {190, 200, 210, 255});
      break;
    case Picture::kAffinity:
      c.VerticalGradient(0, 0, kSide, kSide, Mix(AffinityColour(argument), kWhite, 0.3f), AffinityColour(argument));
      c.Frame(0, 0, kSide, kSide, 1, kInk);
      break;
    case Picture::kWing:
      Wing(c, TierColour(std::atoi(argument.c_str())));
      break;
    case Picture::kFeather:
      Feather(c, TierColour(std::atoi(argument.c_str())));
      break;
    case Picture::kWord:
      c = Tile();
      Word(c, argument);
      break;
  }
  return c;
}

}  // namespace tesk::art
