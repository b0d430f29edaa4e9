// The HUD's icon sheets, drawn from the HUD icon table: each non-empty entry a framed plate of its
// own colour, and a white mark in its upright top-left corner, so that a sprite
// drawn upside down or shifted shows it; the sprites of portal_art.h and hud_sprite_art.h as their
// pictures. The plates are drawn first, in index order (where two overlap, the later one is on
// top), then the pictures, so that no plate covers part of a picture. Parts of a rectangle beyond
// its sheet are left out.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "hud_icon_table.h"

namespace tesk::art {

// The sprites of one sheet code onto a canvas.
void DrawHudSprites(Canvas& sheet, int32_t code);
// A sheet of its own: D x D texels (128 or 256), clear where no sprite lies.
Canvas HudSheetImage(const game::HudSheet& sheet);

}  // namespace tesk::art
