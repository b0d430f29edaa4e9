// The beds of the bed map: a bed prop found by its bed name, and a click on the map's boxes that
// sends the selected actor to the bed under the pointer.
#pragma once

#include <cstdint>

#include "game_record.h"

namespace tesk::game {

// The first bed prop of the environment's bed list whose node name, cut to its first ten
// characters when it begins "bed_m" and to nine otherwise, equals the name (ASCII case ignored):
// true, with the script object bound to its node (null when none is). False, `bed` untouched, when
// no bed matches.
bool FindBedByName(const GamePrivateData& game, const char16_t* name, ScriptObject* bed);
// The rectangle table of the skin in use, or null on a layout that has none (640 pixels).
const BedMapRect* BedMapLayout(const GamePrivateData& game);
// A click at (clickX, clickY) on the bed map whose top-left corner is at (mapX, mapY): the first
// box that holds it (edges included) names the bed, and the selected actor hears "GoBed" with the
// bed's script object. 0 (nothing raised) without a selected actor, for a staff member's or an
// actor's without a problem, from the HUD while the game's "bGameMiniBedMapDisabled" is set, on
// the 640 layout, off every box, for a bed not found, without a script object or disabled.
RTSuccess MiniBedMapClick(RTInstance self, uint32_t mapX, uint32_t mapY, uint32_t clickX, uint32_t clickY,
                          uint32_t fromPatientMenu);

}  // namespace tesk::game
