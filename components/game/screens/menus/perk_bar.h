// The specials bar's perk slots and their twins on the info screen's super-powers tab, and the
// switch that makes the bar inactive while a perk picks its target.
#pragma once

#include <cstdint>

#include "kivo/types.h"

namespace tesk::game {

// Slots 1 to 4 show the player's first four perks of "perkList" (label and both icons from the
// perk's "name"), the others "empty" with the question mark; "SP_LIST_PANEL" then becomes its
// parent's last child. Returns 1.
RTSuccess DrawPerkListPanel(RTInstance game);
// The bar's buttons, perk slots and power icons become inactive (0) or active (anything else);
// the labels and "SP_LIST_PANEL" keep their state. Returns 1.
RTSuccess SetPerkBarEnabled(RTInstance game, uint32_t enabled);

}  // namespace tesk::game
