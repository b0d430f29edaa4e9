/*
 * Paints a HUD sheet from the icon table in two passes over the entries of the sheet's code. The
 * first pass lays a framed plate of its index colour for each entry with no picture of its own,
 * and the second draws the portal and picture sprites over the plates. The ball sheet then gets
 * its ball picture.
 */
#include "hud_sheet_art.h"

#include <algorithm>

#include "hud_sprite_art.h"
#include "portal_art.h"

namespace tesk::art {

namespace {

constexpr int kMarkSide = 2;

void DrawSprite(Canvas& sheet, int index, const game::HudIconRecord& icon) {
  const int w = icon.x1 - icon.x0, h = icon.y1 - icon.y0;
  // A rectangle with x1 <= x0 or y1 <= y0 draws nothing.
  if (w <= 0 || h <= 0) return;
  const Rgba colour = IndexColour(index);
  sheet.Fill(icon.x0, icon.y0, w, h, Mix(colour, kNavy, 0.45f));
  sheet.Frame(icon.x0, icon.y0, w, h, 1, colour);
  sheet.Fill(icon.x0, icon.y0, std::min(kMarkSide, w), std::min(kMarkSide, h), kWhite);
}

}  // namespace

void DrawHudSprites(Canvas& sheet, int32_t code) {
  for (int index = 0; index < game::kHudIconCount; ++index) {
    const game::HudIconRecord& icon = game::kHudIconTable[index];
    if (icon.sheet == code && !IsPortalSprite(index) && !IsPictureSprite(index)) DrawSprite(sheet, index, icon);
  }
  for (int index = 0; index < game::kHudIconCount; ++index) {
    const game::HudIconRecord& icon = game::kHudIconTable[index];
    if (icon.sheet == code && !DrawPortalSprite(sheet, index, icon)) DrawPictureSprite(sheet, index, icon);
  }
}

Canvas HudSheetImage(const game::HudSheet& sheet) {
  Canvas image(sheet.texels, sheet.texels);
  DrawHudSprites(image, sheet.code);
  if (sheet.code == kBallPictureSheet) DrawBallPicture(image);
  return image;
}

}  // namespace tesk::art
