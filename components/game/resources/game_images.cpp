#include "game_images.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "aoi_power_cells.h"
#include "canvas.h"
#include "hud_glyph_art.h"
#include "hud_sheet_art.h"
#include "minimap_tables.h"
#include "template_art.h"

namespace tesk::art {

namespace {

// A digit strip: 16 cells of `cell` pixels, cell n showing the number n (0 to 10).
Canvas DigitStrip(int cell, Rgba ink) {
  Canvas strip(16 * cell, cell);
  for (int n = 0; n <= 10; ++n) {
    const int scale = n == 10 ? std::max(1, cell / 16) : cell / 8;  // two digits fit the cell
    strip.CentredText(n * cell + cell / 2, (cell - 7 * scale) / 2, scale, std::to_string(n), ink);
  }
  strip.InvertAlpha();
  return strip;
}

// The area-of-interest powers: each power's picture at its cell, counted from the bottom left.
Canvas AoiPowers() {
  using tesk::game::kAoiPowerCells, tesk::game::kAoiPowerCellTexels, tesk::game::kAoiPowersImageTexels;
  static_assert(std::size(kAoiPowerCells) == kSuperPowerCount);
  Canvas sheet(kAoiPowersImageTexels, kAoiPowersImageTexels);
  for (int power = 0; power < kSuperPowerCount; ++power) {
    const int x = kAoiPowerCells[power].column * kAoiPowerCellTexels;
    const int y = sheet.height() - (kAoiPowerCells[power].row + 1) * kAoiPowerCellTexels;
    sheet.Paste(PowerPicture(power, kAoiPowerCellTexels), x, y);
  }
  return sheet;
}

// A framed panel with a 3-pixel gold border.
constexpr int kPanelBorder = 3;
void Panel(Canvas& c, int x, int y, int w, int h) {
  c.VerticalGradient(x, y, w, h, kTeal, kNavy);
  c.Frame(x, y, w, h, kPanelBorder, kGold);
}

// A panel whose caption fills it.
void ButtonPanel(Canvas& c, int x, int y, int w, int h, const std::string& title) {
  Panel(c, x, y, w, h);
  c.Label({x + kPanelBorder, y + kPanelBorder, x + w - kPanelBorder, y + h - kPanelBorder}, title, kWhite, 2);
}

// A panel with a title over its upper `split` pixels and a subtitle under them.
void TitlePanel(Canvas& c, const Box& panel, int split, const std::string& title, int titleScale,
                const std::string& subtitle, int subtitleScale) {
  Panel(c, panel.x0, panel.y0, panel.Width(), panel.Height());
  const int middle = panel.y0 + split;
  c.Label({panel.x0 + kPanelBorder, panel.y0 + kPanelBorder, panel.x1 - kPanelBorder, middle}, title, kWhite,
          titleScale);
  c.Label({panel.x0 + kPanelBorder, middle, panel.x1 - kPanelBorder, panel.y1 - kPanelBorder}, subtitle, kGold,
          subtitleScale);
}

}  // namespace

// A 1024 x 768 gradient with a framed title panel in the middle of the window that shows it (the
// 800-pixel variant's 800 x 600 in its colours).
Canvas StartupPicture(bool narrow) {
  const Rgba upper = narrow ? Rgba{60, 30, 90, 255} : Rgba{10, 40, 80, 255};
  const Rgba lower = narrow ? Rgba{150, 90, 40, 255} : Rgba{0, 130, 150, 255};
  const int middleX = narrow ? 400 : 512, middleY = narrow ? 300 : 384;
  Canvas whole(1024, 768);
  whole.VerticalGradient(0, 0, 1024, 768, upper, lower);
  TitlePanel(whole, {middleX - 200, middleY - 100, middleX + 200, middleY + 100}, 120, "TESK", 8, "EMERGENCY WARD", 3);
  return whole;
}

namespace {

// A tile of the start-up picture: the w x h pixels from (left, top), at the top of a 512 x 512
// image. The tiles meet without a seam.
Canvas StartupTile(const Canvas& whole, int left, int top, int w, int h) {
  Canvas tile(512, 512, whole.At(0, whole.height() - 1));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tile.Set(x, y, whole.At(left + x, top + y));
  return tile;
}

// The loading backdrop, drawn as the window shows it: opaque art (shown where alpha is 0), with the
// band of alpha 255 over the rows the sprite runs on.
constexpr int kBandTop = 268;
constexpr int kBandBottom = 373;
Canvas LoadingBackdrop() {
  Canvas c(512, 512);
  c.VerticalGradient(0, 0, 512, 384, {4, 23, 32, 255}, {20, 90, 110, 255});
  c.Fill(0, 384, 512, 128, {20, 90, 110, 255});
  TitlePanel(c, {96, 72, 416, 192}, 74, "LOADING", 5, "PLEASE WAIT", 2);
  c.Fill(0, kBandTop - 6, 512, 4, kGold);
  c.Fill(0, kBandBottom + 3, 512, 4, kGold);
  c.InvertAlpha();                                                       // everything shows ...
  c.Fill(0, kBandTop, 512, kBandBottom - kBandTop + 1, {0, 0, 0, 255});  // ... but the band
  return c.Flipped();
}

// The loading sprite, drawn as the window shows it: a medical cross on a white disc over the
// band's dark blue, in the 96 rows that the loading screen shows.
Canvas LoadingSprite() {
  Canvas c(64, 128, {8, 30, 44, 255});
  c.Disc(32, 48, 28, kWhite, {220, 220, 220, 255});
  c.Fill(26, 28, 12, 40, {220, 30, 40, 255});
  c.Fill(12, 42, 40, 12, {220, 30, 40, 255});
  return c.Flipped();
}

// The minimap's overlay: a plan per level at its part of the image.
Canvas MiniMapOverlay() {
  // Named as the floor buttons name the levels: short enough to be written large, for the plan is
  // drawn shrunk into the bed map's place.
  constexpr const char* kNames[] = {"AMBULANCE", "FLOOR 1", "FLOOR 2"};
  constexpr int kGridCells = 10;
  Canvas c(512, 256);
  for (uint32_t level = 0; level < tesk::game::kMiniMapLevelCount; ++level) {
    const RTFVector2D& first = tesk::game::kMiniMapLevels[level].texCoords[0];
    const RTFVector2D& last = tesk::game::kMiniMapLevels[level].texCoords[3];
    const int x = static_cast<int>(std::lround(first.x * c.width()));
    const int y = static_cast<int>(std::lround(first.y * c.height()));
    const int w = static_cast<int>(std::lround(last.x * c.width())) - x;
    const int h = static_cast<int>(std::lround(last.y * c.height())) - y;
    for (int i = 1; i < kGridCells; ++i) {
      c.Fill(x + w * i / kGridCells, y, 1, h, WithAlpha(kWhite, 60));
      c.Fill(x, y + h * i / kGridCells, w, 1, WithAlpha(kWhite, 60));
    }
    constexpr int kBorder = 2, kNameBand = 28;
    c.Frame(x, y, w, h, kBorder, kGold);
    c.Label({x + kBorder, y + kBorder, x + w - kBorder, y + kBorder + kNameBand}, kNames[level], kWhite, 3);
  }
  return c.Flipped();
}

// The soft shadow under every character.
Canvas Shadow() {
  Canvas c(64, 64);
  c.Disc(32, 32, 30, {0, 0, 0, 150}, {0, 0, 0, 0});
  return c;
}

}  // namespace

std::vector<NamedImage> GameImages() {
  std::vector<NamedImage> images = GuiImages();
  auto add = [&images](const std::string& name, Canvas image) { images.push_back({name, std::move(image)}); };

  Canvas outer(128, 128);
  outer.Ring(64, 64, 44, 62, {120, 220, 255, 255});
  outer.InvertAlpha();
  add("AOI_OUTER", outer);
  Canvas inner(128, 128);
  inner.Disc(64, 64, 40, {255, 255, 255, 200}, {60, 160, 255, 40});
  inner.InvertAlpha();
  add("AOI_INNER", inner);
  add("AOI_POWERS", AoiPowers());

  // The HUD's sheets; "INTERFACE_PLATE_A" is drawn with the inverted blend.
  for (const tesk::game::HudSheet& hud : tesk::game::kHudSheets) {
    if (hud.code == tesk::game::kSkinElementsSheet) continue;
    Canvas sheet = HudSheetImage(hud);
    if (std::string(hud.image) == "GENERAL_ICONS") DrawDialMarks(sheet);
    if (hud.blendSource == tesk::game::kBlendOneMinusSourceAlpha) sheet.InvertAlpha();
    add(hud.image, sheet);
  }
  add("NUMBERS", DigitStrip(16, kWhite));
  add("RED_NUMBERS", DigitStrip(16, {235, 40, 40, 255}));
  add("GREEN_NUMBERS", DigitStrip(16, {40, 220, 70, 255}));
  add("BIG_NUMBERS", DigitStrip(32, kWhite));
  add("BIG_GREEN_NUMBERS", DigitStrip(32, {40, 220, 70, 255}));
  add("BIG_RED_NUMBERS", DigitStrip(32, {235, 40, 40, 255}));

  for (bool narrow : {false, true}) {
    const std::string prefix = narrow ? "STARTUP_800_" : "STARTUP_";
    const Canvas whole = StartupPicture(narrow);
    add(prefix + "TL", StartupTile(whole, 0, 0, 512, 512));
    add(prefix + "TR", StartupTile(whole, 512, 0, 512, 512));
    add(prefix + "BL", StartupTile(whole, 0, 512, 512, 256));
    add(prefix + "BR", StartupTile(whole, 512, 512, 512, 256));
  }

  Canvas buttons(256, 256);
  for (int i = 0; i < 4; ++i) ButtonPanel(buttons, 8, 8 + 62 * i, 240, 54, "BUTTON " + std::to_string(i + 1));
  add("STARTUP_BUTTONS", buttons);
  add("CONV_TOPICS", TileSheet(88));
  add("LOADING_A", LoadingBackdrop());
  add("LOADING_B", LoadingSprite());
  add("MINIMAP_OVERLAY_1024", MiniMapOverlay());
  add("PPL_SHADOW", Shadow());
  return images;
}

}  // namespace tesk::art
