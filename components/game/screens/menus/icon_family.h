// Icons swapped for copies of the master icons form's templates: a list row's icon, and the
// named icons of the screens that show a specialty or a super power.
#pragma once

#include <cstdint>

#include "icon.h"
#include "kivo/types.h"
#include "list_box_item.h"

namespace tesk::game {

// The row's icon (destroyed if it had one) becomes a copy of the template at (0, 0) with the
// template's texture; nothing without a template or when it cannot be copied. Returns 1.
RTSuccess SetListItemIcon(gui::TeskListBoxItem* item, const gui::TeskIcon* templateIcon);

// The icon, in its panel, becomes a copy of the specialty's label template ("CAR_LBL_ICON",
// "TOX_LBL_ICON", "NEU_LBL_ICON", "GEN_LBL_ICON", "PED_LBL_ICON", "ORT_LBL_ICON" for 0 to 5) named
// `name`, handed out through `replaced` (ReplaceIconFromTemplate). 0 for a specialty outside 0..5.
RTSuccess SetSkillLabelIcon(RTInstance game, gui::TeskIcon* icon, int32_t specialty, const char16_t* name,
                            gui::TeskIcon** replaced);
// The same with the power's template, the question mark for an index outside the power table.
RTSuccess SetSuperPowerIcon(RTInstance game, gui::TeskIcon* icon, int32_t power, const char16_t* name,
                            gui::TeskIcon** replaced);

}  // namespace tesk::game
