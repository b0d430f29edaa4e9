// What the patient list and bar read of the script: members read by name on every use through the
// checked accessor (a member the object lacks reads 0 or false).
#pragma once

#include <cstdint>

#include "game_record.h"

namespace tesk::game {

bool Flag(GamePrivateData& game, ScriptObject object, const char16_t* name);
// The patient's "attendingDoc" is the player's script object.
bool AttendedByPlayer(GamePrivateData& game, ScriptObject patient);

}  // namespace tesk::game
