#include "hud_glyph_art.h"

#include <cmath>
#include <string>

namespace tesk::art {

namespace {

constexpr Rgba kBlue = {0, 179, 230, 255};
constexpr Rgba kDarkGold = {150, 110, 20, 255};
constexpr Rgba kGreen = {40, 220, 70, 255};
constexpr Rgba kRed = {235, 40, 40, 255};
constexpr float kPi = 3.14159265f;

// Whether (px, py) lies inside the five-pointed star of outer radius r about (cx, cy), point up.
bool InStar(float px, float py, float cx, float cy, float r) {
  float corners[10][2];
  for (int i = 0; i < 10; ++i) {
    const float radius = i % 2 ? r * 0.45f : r;
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    corners[i][0] = cx + radius * std::cos(a);
    corners[i][1] = cy + radius * std::sin(a);
  }
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    const float* a = corners[i];
    const float* b = corners[j];
    if ((a[1] > py) != (b[1] > py) && px < (b[0] - a[0]) * (py - a[1]) / (b[1] - a[1]) + a[0]) inside = !inside;
  }
  return inside;
}

// A star in a 40 x 40 cell, filled in gold from the bottom up to `filled` fifths, dark gold above.
void Star(Canvas& c, int x, int y, int filled) {
  const float cx = static_cast<float>(x) + 20.0f, cy = static_cast<float>(y) + 21.0f;
  for (int j = 0; j < 40; ++j)
    for (int i = 0; i < 40; ++i) {
      const float px = static_cast<float>(x + i) + 0.5f, py = static_cast<float>(y + j) + 0.5f;
      if (InStar(px, py, cx, cy, 19.0f)) c.Set(x + i, y + j, 40 - j <= filled * 8 ? kGold : kDarkGold);
      else if (InStar(px, py, cx, cy, 20.5f)) c.Set(x + i, y + j, kWhite);
    }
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
  return sheet;
}

void DrawDialMarks(Canvas& generalIcons) {
  // The plain mark: a navy flag with a white rim; the fireable one red.
  generalIcons.Fill(204, 128, 23, 22, kWhite);
  generalIcons.Fill(205, 129, 21, 20, kNavy);
  generalIcons.Fill(208, 137, 15, 4, kGold);
  generalIcons.Fill(66, 151, 22, 19, kWhite);
  generalIcons.Fill(67, 152, 20, 17, kRed);
  generalIcons.CentredText(77, 157, 1, "F", kWhite);
}

}  // namespace tesk::art
