// The portal's art: the needles (HUD icons 23 and 46, mirror images of each other) and the problem
// icons drawn at their rectangles of the HUD sheets, and "ICONS_B", the sheet of the portal's
// templates in the master icons form: the colour wheel (its top-left quarter: ten wedges clockwise
// from the top in the colours of severities 1 to 10) and the portal frame (its top-right quarter:
// a ring open in the middle).
#pragma once

#include <cstdint>

#include "canvas.h"
#include "hud_icon_table.h"

namespace tesk::art {

// Draws the entry's portal art onto its sheet; false for an entry that has none.
bool DrawPortalSprite(Canvas& sheet, int32_t index, const game::HudIconRecord& icon);
Canvas PortalTemplateSheet();

}  // namespace tesk::art
