// Whether a power picked from a slot's list may fill that slot, for every screen that shows the
// three super-power slots.
#pragma once

#include "game_record.h"
#include "power_slots.h"

namespace tesk::game {

// The label member of `PowerSlotControls` that shows a slot's power on the screen at hand.
using PowerSlotLabel = const char16_t* PowerSlotControls::*;

// False when a slot's `label` already shows `chosen` (the filler aside), or when the other tier of
// the power is equipped in a slot other than `filling`: the player is then asked to free it first,
// over the screen, which the question returns to. `sound`, when given, plays once the power is
// found in no slot.
bool MayChoosePower(RTInstance self, GamePrivateData& game, const gui::TeskForm* form, PowerSlotLabel label,
                    uint32_t filling, const char16_t* chosen, const char16_t* sound = nullptr);

}  // namespace tesk::game
