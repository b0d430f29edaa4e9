// The controls that show each of the three super-power slots: on the info screen its name, the
// icon that opens the list of powers for it, the panel holding that icon and the power's two icons;
// on the specials bar its name, its icon and the arrow that opens the list for it; and the player's script member that holds its power.
#pragma once

#include "game_record.h"

namespace tesk::game {

struct PowerSlotControls {
  const char16_t* member;
  const char16_t* infoLabel;
  const char16_t* chooser;
  const char16_t* panel;
  const char16_t* infoIcon;
  const char16_t* requirementIcon;
  const char16_t* hudLabel;
  const char16_t* hudIcon;
  const char16_t* hudArrow;
};
inline constexpr PowerSlotControls kPowerSlotControls[kEquippedPowerCount] = {
    {u"superPower1", u"IN_TAB_SP1", u"IN_TAB_SP1_ICON", u"IN_TAB_SP1_PANEL", u"IN_TAB_EXP_SP_ICON_1",
     u"EXP_SAR_ACT_01", u"SP_LBL_1", u"SP_ICON_1", u"SP_ARW_ICON_1"},
    {u"superPower2", u"IN_TAB_SP2", u"IN_TAB_SP2_ICON", u"IN_TAB_SP2_PANEL", u"IN_TAB_EXP_SP_ICON_2",
     u"EXP_SAR_ACT_02", u"SP_LBL_2", u"SP_ICON_2", u"SP_ARW_ICON_2"},
    {u"superPower3", u"IN_TAB_SP3", u"IN_TAB_SP3_ICON", u"IN_TAB_SP3_PANEL", u"IN_TAB_EXP_SP_ICON_3",
     u"EXP_SAR_ACT_03", u"SP_LBL_3", u"SP_ICON_3", u"SP_ARW_ICON_3"},
};

}  // namespace tesk::game
