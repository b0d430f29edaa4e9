// The HUD pieces that draw template icons of the master icons form straight onto the screen (the
// clock's glyphs, the dial's centre, the stars): found by name at each draw, a missing one skipped.
#pragma once

#include <cstdint>

#include "game_record.h"

namespace tesk::game {

namespace gui {
class TeskIcon;
}  // namespace gui

// The master icon of the name, or null (also without the form).
gui::TeskIcon* MasterGlyph(const GamePrivateData& game, const char16_t* name);
// The icon placed at (x, y) (its y first) and drawn at origin (0, 0); a red glyph is tinted
// (1, 0, 0, 0) for the draw and set back to (1, 1, 1, 0). Nothing for a null icon.
void DrawGlyphAt(const GamePrivateData& game, gui::TeskIcon* icon, int32_t x, int32_t y, bool red = false);
// The master icon of the name drawn so; the icon, or null when the form lacks it.
gui::TeskIcon* DrawMasterGlyph(const GamePrivateData& game, const char16_t* name, int32_t x, int32_t y,
                               bool red = false);

}  // namespace tesk::game
