#include "refresh_super_powers.h"

#include "game_context.h"
#include "game_methods.h"
#include "icon_family.h"
#include "label.h"
#include "power_slots.h"
#include "screen_controls.h"
#include "super_power_table.h"

namespace tesk::game {

namespace {

void ShowPowerIcon(RTInstance self, const gui::TeskForm* form, const char16_t* name, int32_t power) {
  if (gui::TeskIcon* icon = Control<gui::TeskIcon>(form, name)) SetSuperPowerIcon(self, icon, power, name, nullptr);
}

}  // namespace

RTSuccess RefreshSuperPowers(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  for (const PowerSlotControls& slot : kPowerSlotControls) {
    const char16_t* name = nullptr;
    SuperPowerName(self, NumberOrZero(*game, game->playerObject, slot.member), &name);
    SetLabel(game->forms.info, slot.infoLabel, name);
    SetLabel(game->forms.specials, slot.hudLabel, name);
    int32_t power = -1;
    SuperPowerIndex(self, name, &power);
    ShowPowerIcon(self, game->forms.info, slot.infoIcon, power);
    ShowPowerIcon(self, game->forms.info, slot.requirementIcon, power);
    ShowPowerIcon(self, game->forms.specials, slot.hudIcon, power);
  }
  return kRTSuccess;
}

namespace method {

TESK_GAME_SCRIPT_METHOD(RefreshSuperPowersC) { return RefreshSuperPowers(self); }

}  // namespace method

}  // namespace tesk::game
