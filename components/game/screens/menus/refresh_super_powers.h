// The three super-power slots shown from the player's script: their names on the info screen's
// experience page and on the specials bar, and their icons on both.
#pragma once

#include "kivo/types.h"

namespace tesk::game {

// For slots 1 to 3 the player's "superPower1".."superPower3" name (SuperPowerName, "empty" outside
// the table) goes into "IN_TAB_SPn" and "SP_LBL_n"; the power the label now names gives the icons
// "IN_TAB_EXP_SP_ICON_n", "EXP_SAR_ACT_0n" and "SP_ICON_n" (SetSuperPowerIcon). Controls a form
// lacks are skipped; the record's equipped slots are left as they are. Returns 1.
RTSuccess RefreshSuperPowers(RTInstance game);

}  // namespace tesk::game
