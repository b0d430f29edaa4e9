// The skill grid over the HUD panel's "SKILL_GRID": three columns by two rows of specialty cells,
// each showing its skill number in the number's digit style, or, once the player has looked at the
// grid, a bar of the experience gathered towards the next 500 points; the cell under the pointer is
// framed.
#pragma once

#include <cstdint>

#include "kivo/types.h"

namespace tesk::game {

// The whole grid, once a frame; nothing while the basketball scoreboard is shown. The first frame
// more than a second after the pointer last moved over the grid switches it to the bars and raises
// "OnBLI" on the player. Returns 1.
RTSuccess DrawSkillGrid(RTInstance self);
// One bar with its top at (x, y): 16 pixels wide and 25 rows tall, or hovered 20 wide and 30 tall,
// filled from its bottom cap by the specialty's element of the player's "expSpecific". Returns 1.
RTSuccess DrawSpecialtyExpBar(RTInstance self, int32_t x, int32_t y, uint32_t specialty, uint32_t hovered);

}  // namespace tesk::game
