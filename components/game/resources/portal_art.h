// The portal's art: the needles (HUD icons 23 and 46, mirror images of each other) and the problem
// icons drawn at their rectangles of the HUD sheets, the ball portal's ball on the sheet of code 5,
// and "ICONS_B", the sheet of the portal's templates in the master icons form: the colour wheel
// (its top-left quarter: ten wedges clockwise from the top in the colours of severities 1 to 10),
// the portal frame (its top-right quarter: a ring open in the middle) and the ball portal's
// background (its bottom-left quarter: a disc).
#pragma once

#include <cstdint>

#include "canvas.h"
#include "hud_icon_table.h"

namespace tesk::art {

// Whether the entry has portal art.
bool IsPortalSprite(int32_t index);
// Draws the entry's portal art onto its sheet; false for an entry that has none.
bool DrawPortalSprite(Canvas& sheet, int32_t index, const game::HudIconRecord& icon);
Canvas PortalTemplateSheet();
// The ball picture over (138, 27) to (256, 106) of the sheet of code 5, pointing right: the ball at
// its right end and a trail fading to its left; the rest of the rectangle clear.
void DrawBallPicture(Canvas& sheet);
inline constexpr int32_t kBallPictureSheet = 5;

}  // namespace tesk::art
