// The super powers the player qualifies for, the requirement rows of the info screen's experience
// page, and the script's equipping and rechecking of the three power slots.
#pragma once

#include "kivo/types.h"
#include "list_box.h"

namespace tesk::game {

// The list becomes the powers whose every requirement the player's "baseSkills" meet, in power
// order with their icons, then "empty". Returns 1.
RTSuccess FillSuperPowerList(RTInstance game, gui::TeskListBox* list);
// The requirement rows of the power selected in "IN_TAB_EXP_REQ_LIST": each non-zero requirement in
// specialty order fills the next row (the third and later ones row 3) with the specialty's icon, the
// level asked, the percent reached and its bar. A row not filled keeps what it showed; so do all of
// them without a selection or for a text that names no power ("empty"). Returns 1.
RTSuccess ShowSuperPowerRequirements(RTInstance game);

}  // namespace tesk::game
