/*
 * Finds icons of the master icons form by name and draws them at a screen point. DrawGlyphAt does
 * the drawing, and DrawMasterGlyph chains the name lookup into it and hands back the icon it
 * found.
 */
#include "master_glyphs.h"

#include "icon.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr gui::Colour kRed = {1.0f, 0.0f, 0.0f, 0.0f};
constexpr gui::Colour kWhite = {1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

gui::TeskIcon* MasterGlyph(const GamePrivateData& game, const char16_t* name) {
  return Control<gui::TeskIcon>(game.forms.icons, name);
}

void DrawGlyphAt(const GamePrivateData& game, gui::TeskIcon* icon, int32_t x, int32_t y, bool red) {
  if (!icon) return;
  icon->SetY(y);
  icon->SetX(x);
  if (red) gui::TeskIconSetColor(icon, kRed);
  icon->Draw(0, 0, game.rasterizer);
  // White goes back after the draw, so the shared master icon is not left red for the next caller.
  if (red) gui::TeskIconSetColor(icon, kWhite);
}

gui::TeskIcon* DrawMasterGlyph(const GamePrivateData& game, const char16_t* name, int32_t x, int32_t y, bool red) {
  gui::TeskIcon* icon = MasterGlyph(game, name);
  DrawGlyphAt(game, icon, x, y, red);
  return icon;
}

}  // namespace tesk::game
