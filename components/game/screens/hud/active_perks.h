// The active perks' column at the left edge of the HUD, from the middle of the screen down.
#pragma once

#include "kivo/types.h"

namespace tesk::game {

// Each active perk's icon at x 15, 70 pixels apart from half the screen's height, with a yellow
// bar under it of what is left of the perk (100 minus its used percentage); then a question mark
// in each of the first three slots left free. Returns 1.
RTSuccess DrawActivePerks(RTInstance game);

}  // namespace tesk::game
