// "ICONS_G", the GUI skin's image 7: the master icons' clock glyphs, the timer dial's ring and
// centre, the experience stars and the stat bars' arrows, each at the sheet rectangle its form
// entry's texture coordinates name (256 x 256 texels, stored upright):
//   "CLOCK_0".."CLOCK_9" at (20 i, 0) 18 x 26; "CLOCK_COLON" (200, 0) 8 x 18;
//   "CLOCK_A", "CLOCK_P", "CLOCK_M" at (0, 30), (20, 30), (40, 30) 18 x 14;
//   the green arrow (64, 30) and the red one (78, 30) 10 x 10;
//   "TIMER_BKG" (0, 48) 72 x 72, a ring open in the middle; "TIMER_CENTER" (80, 48) 16 x 24;
//   "EXP_STAR_O", "EXP_STAR_1".."EXP_STAR_4", "EXP_STAR_FULL" at (42 i, 128) 40 x 40: a star
//   filled in gold from the bottom by the stars earned (none for "EXP_STAR_O", whole for "_FULL");
//   the skill grid's hover frame of the six "PORTAL_SKILLS_..." (0, 176) 32 x 32, a gold frame
//   open in the middle; "CROSS_DISP_BKG" (40, 176) 48 x 48, the small portals' dark disc;
//   "XP_SPEND_0".."XP_SPEND_10" at (16 i, 228) 16 x 16, each its skill level on a gold badge.
// The glyphs are white, so that a tint colours them.
// Also the two timer-dial mark sprites of "GENERAL_ICONS": the plain one at texels (204, 128) to
// (227, 150), the fireable one at (66, 151) to (88, 170).
#pragma once

#include "canvas.h"

namespace tesk::art {

Canvas HudGlyphSheet();
// Draws the two mark sprites onto the "GENERAL_ICONS" sheet.
void DrawDialMarks(Canvas& generalIcons);

}  // namespace tesk::art
