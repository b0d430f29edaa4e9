/*
 * Decides whether a power picked from a list may go into a slot, reading every slot's label
 * through the member pointer `label`. It refuses a power already shown in a slot. It then finds
 * the power's other tier in the table and checks it against the record's equipped powers. Where a
 * clash is found, a confirmation screen explains why.
 */
#include "power_choice.h"

#include <string>

#include "game_methods.h"
#include "kivo/support/format.h"
#include "menu_screens.h"
#include "screen_controls.h"
#include "super_power_table.h"

namespace tesk::game {

namespace {

// The other tier of the power: an even index is the base tier, the odd one after it the advanced.
int32_t OtherTier(int32_t power) { return power % 2 != 0 ? power - 1 : power + 1; }

// The label text is copied into a string so that `Is` can compare it with the chosen name.
std::u16string SlotText(const gui::TeskForm* form, PowerSlotLabel label, uint32_t slot) {
  return OrEmpty(LabelText(form, kPowerSlotControls[slot].*label));
}

}  // namespace

bool MayChoosePower(RTInstance self, GamePrivateData& game, const gui::TeskForm* form, PowerSlotLabel label,
                    uint32_t filling, const char16_t* chosen, const char16_t* sound) {
  // Filler text is exempt, so several slots may show the empty entry. Any other power may appear
  // only once, and that includes `filling` itself: picking a slot's current power again is
  // refused.
  if (!IsFillerText(chosen))
    for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot)
      if (Is(SlotText(form, label, slot), chosen)) return false;
  if (sound) PlayInterfaceSound(game, sound);
  int32_t power = -1;
  SuperPowerIndex(self, chosen, &power);
  // A name missing from the table has no tier pair, so it is let through.
  if (power < 0) return true;
  const int32_t other = OtherTier(power);
  const char16_t* otherName = nullptr;
  SuperPowerName(self, other, &otherName);
  bool equipped = false;
  // The clash test reads the record's equipped slots, not the labels on the form.
  for (const EquippedPower& slot : game.equippedPowers) equipped = equipped || slot.index == other;
  // Replacing the other tier in the very slot being filled is allowed. For example, choosing power
  // 5 into the slot whose label names power 4 returns true.
  if (!equipped || Is(SlotText(form, label, filling), OrEmpty(otherName))) return true;
  OpenConfirmationScreenC(
      self, game, kivo::Format(u"You must deactivate %s before activating %s.", OrEmpty(otherName), chosen).c_str());
  return false;
}

}  // namespace tesk::game
