// The HUD's timer dial in the top left-hand corner: a disc of 60 segments, one per 48 game minutes
// of a span of 2880 (48 game hours), that empties clockwise from 12 o'clock; an edict's expiry is
// marked with a line and a sprite of "GENERAL_ICONS", the time until it in orange. Drawn by the HUD
// stage's hook in every screen mode that draws the HUD panel.
#pragma once

#include "kivo/types.h"

namespace tesk::game {

// Draws the dial and leaves its radius; with no mark set, the first edict, when it is open and
// asks for the dial, becomes the mark. Returns 1.
RTSuccess DrawTimerDial(RTInstance game);
// The mark sprite (the fireable or the plain one) with its top edge from `offset` pixels along
// the angle (radians, clockwise on the screen) from (x, y). Returns 1.
RTSuccess DrawDialMark(RTInstance game, float angle, float offset, float x, float y);

}  // namespace tesk::game
