/*
 * Takes each slot's power number from the player's script member and turns it into a name through
 * the table. It writes that name to the labels on the info and specials forms. It then looks the
 * name up again to set the slot's three icons. The function runs directly or through the script
 * method RefreshSuperPowersC.
 */
#include "refresh_super_powers.h"

#include "game_context.h"
#include "game_methods.h"
#include "icon_family.h"
#include "label.h"
#include "screen_controls.h"
#include "super_power_table.h"

namespace tesk::game {

namespace {

struct SlotControls {
  const char16_t* member;
  const char16_t* infoLabel;
  const char16_t* specialsLabel;
  const char16_t* infoIcon;
  const char16_t* requirementIcon;
  const char16_t* specialsIcon;
};
constexpr SlotControls kSlots[kEquippedPowerCount] = {
    {u"superPower1", u"IN_TAB_SP1", u"SP_LBL_1", u"IN_TAB_EXP_SP_ICON_1", u"EXP_SAR_ACT_01", u"SP_ICON_1"},
    {u"superPower2", u"IN_TAB_SP2", u"SP_LBL_2", u"IN_TAB_EXP_SP_ICON_2", u"EXP_SAR_ACT_02", u"SP_ICON_2"},
    {u"superPower3", u"IN_TAB_SP3", u"SP_LBL_3", u"IN_TAB_EXP_SP_ICON_3", u"EXP_SAR_ACT_03", u"SP_ICON_3"},
};

// The call is skipped when the form has no icon control of that name. The control's name is passed
// on along with the icon.
void ShowPowerIcon(RTInstance self, const gui::TeskForm* form, const char16_t* name, int32_t power) {
  if (gui::TeskIcon* icon = Control<gui::TeskIcon>(form, name)) SetSuperPowerIcon(self, icon, power, name, nullptr);
}

}  // namespace

RTSuccess RefreshSuperPowers(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  // Without a record there is nothing to update, and success is still returned.
  if (!game) return kRTSuccess;
  for (const SlotControls& slot : kSlots) {
    const char16_t* name = nullptr;
    // The member holds a table index, which SuperPowerName turns into the text shown in both
    // labels.
    SuperPowerName(self, NumberOrZero(*game, game->playerObject, slot.member), &name);
    SetLabel(game->forms.info, slot.infoLabel, name);
    SetLabel(game->forms.specials, slot.specialsLabel, name);
    int32_t power = -1;
    // The index comes from the name, not from the member, so the icons always match the label.
    // When the name is not in the table, `power` stays -1 for SetSuperPowerIcon.
    SuperPowerIndex(self, name, &power);
    ShowPowerIcon(self, game->forms.info, slot.infoIcon, power);
    ShowPowerIcon(self, game->forms.info, slot.requirementIcon, power);
    ShowPowerIcon(self, game->forms.specials, slot.specialsIcon, power);
  }
  return kRTSuccess;
}

namespace method {

TESK_GAME_SCRIPT_METHOD(RefreshSuperPowersC) { return RefreshSuperPowers(self); }

}  // namespace method

}  // namespace tesk::game
