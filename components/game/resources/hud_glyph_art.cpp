#include "hud_glyph_art.h"

#include <cmath>
#include <string>
#include <utility>

namespace tesk::art {

namespace {

constexpr Rgba kBlue = {0, 179, 230, 255};
constexpr Rgba kDarkGold = {150, 110, 20, 255};
constexpr Rgba kGreen = {40, 220, 70, 255};
constexpr Rgba kRed = {235, 40, 40, 255};

// A star in a 40 x 40 cell, filled in gold from the bottom up to `filled` fifths, dark gold above.
void Star(Canvas& c, int x, int y, int filled) {
  const float cx = static_cast<float>(x) + 20.0f, cy = static_cast<float>(y) + 21.0f;
  for (int j = 0; j < 40; ++j)
    for (int i = 0; i < 40; ++i) {
      const float px = static_cast<float>(x + i) + 0.5f, py = static_cast<float>(y + j) + 0.5f;
      if (InStar(px, py, cx, cy, 19.0f))
        c.Set(x + i, y + j, 40 - j <= filled * 8 ? kGold : kDarkGold);
      else if (InStar(px, py, cx, cy, 20.5f))
        c.Set(x + i, y + j, kWhite);
    }
}

// A skill level's badge in a 16 x 16 cell: the level in navy on a gold plate with rounded corners.
constexpr int kTopSkillLevel = 10;
void LevelBadge(Canvas& c, int x, int y, int level) {
  constexpr int kSide = 16;
  Canvas badge(kSide, kSide);
  badge.VerticalGradient(0, 0, kSide, kSide, {255, 236, 160, 255}, kGold);
  badge.Frame(0, 0, kSide, kSide, 1, {150, 110, 20, 255});
  for (const auto& [i, j] : {std::pair{0, 0}, {kSide - 1, 0}, {0, kSide - 1}, {kSide - 1, kSide - 1}})
    badge.Set(i, j, kClear);
  badge.Label({1, 1, kSide - 1, kSide - 1}, std::to_string(level), kNavy, 1);
  c.Paste(badge, x, y);
}

// An arrow in a 10 x 10 cell, pointing up or down.
void Arrow(Canvas& c, int x, int y, bool up, Rgba colour) {
  for (int row = 0; row < 5; ++row) {
    const int line = up ? row : 9 - row;
    c.Fill(x + 4 - row, y + line, 2 + 2 * row, 1, colour);
  }
  c.Fill(x + 3, y + (up ? 5 : 0), 4, 5, colour);
}

}  // namespace

Canvas HudGlyphSheet() {
  Canvas sheet(256, 256);
  for (int digit = 0; digit <= 9; ++digit) sheet.CentredText(digit * 20 + 9, 2, 3, std::to_string(digit), kWhite);
  sheet.Fill(202, 3, 4, 4, kWhite);
  sheet.Fill(202, 11, 4, 4, kWhite);
  const char* letters[] = {"A", "P", "M"};
  for (int i = 0; i < 3; ++i) sheet.CentredText(i * 20 + 9, 30, 2, letters[i], kWhite);
  Arrow(sheet, 64, 30, true, kGreen);
  Arrow(sheet, 78, 30, false, kRed);
  sheet.Ring(36.0f, 84.0f, 26.0f, 35.5f, {30, 40, 60, 255});
  sheet.Ring(36.0f, 84.0f, 27.0f, 29.0f, kGold);
  sheet.Disc(88.0f, 60.0f, 7.0f, kWhite, kBlue);
  sheet.Fill(87, 48, 2, 6, kWhite);
  for (int stars = 0; stars <= 4; ++stars) Star(sheet, 42 * stars, 128, stars);
  Star(sheet, 210, 128, 5);
  sheet.Frame(0, 176, 32, 32, 3, kGold);
  sheet.Disc(64.0f, 200.0f, 23.5f, {40, 50, 80, 255}, kNavy);
  sheet.Ring(64.0f, 200.0f, 21.0f, 24.0f, kWhite);
  for (int level = 0; level <= kTopSkillLevel; ++level) LevelBadge(sheet, 16 * level, 228, level);
  return sheet;
}

void DrawDialMarks(Canvas& generalIcons) {
  // The plain mark: a navy flag with a white rim; the fireable one red.
  generalIcons.Fill(204, 128, 23, 22, kWhite);
  generalIcons.Fill(205, 129, 21, 20, kNavy);
  generalIcons.Fill(208, 137, 15, 4, kGold);
  generalIcons.Fill(66, 151, 22, 19, kWhite);
  generalIcons.Fill(67, 152, 20, 17, kRed);
  generalIcons.Label({67, 152, 87, 169}, "F", kWhite, 1);
}

}  // namespace tesk::art
