// Icons swapped for copies of the master icons form's templates: a list row's icon, and the
// named icons of the screens that show a specialty or a super power.
#pragma once

#include <cstdint>

#include "icon.h"
#include "kivo/types.h"
#include "label.h"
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

// The affinity's words and templates: above 120 "Excellent" ("AFFINITY_EXCELLENT_LONG"), above
// 110 "Very Good", above 90 "Good", above 80 "Average", else "Below Avg."
// ("AFFINITY_BELOW_AVERAGE_LONG").
const char16_t* AffinityWord(int32_t affinity);
// The icon becomes a copy of the affinity's template named `name`.
RTSuccess SetAffinityIcon(RTInstance game, gui::TeskIcon* icon, int32_t affinity, const char16_t* name,
                          gui::TeskIcon** replaced);
// The same, and the label (when given) shows the affinity's word and goes last among its parent's
// children, over the new icon.
RTSuccess SetAffinityIconAndLabel(RTInstance game, gui::TeskIcon* icon, int32_t affinity, const char16_t* name,
                                  gui::TeskLabel* label, gui::TeskIcon** replaced);
// The icon becomes a copy of the level's template ("XP_SPEND_%d") at the template's own size,
// keeping its name.
RTSuccess SetSkillLevelIcon(RTInstance game, gui::TeskIcon* icon, int32_t level, gui::TeskIcon** replaced);
// The icon becomes a copy of the prestige tier's template ("PRESTIGE_BLACK", "PRESTIGE_BLUE",
// "PRESTIGE_BRONZE", "PRESTIGE_SILVER", "PRESTIGE_GOLD" for 0 to 4). 0 for another tier.
RTSuccess SetPrestigeIcon(RTInstance game, gui::TeskIcon* icon, uint32_t tier, const char16_t* name,
                          gui::TeskIcon** replaced);

}  // namespace tesk::game
