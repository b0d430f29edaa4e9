/*
 * Reads patient members from the script: Flag treats any nonzero number as true, and
 * AttendedByPlayer checks that the patient's non-null attendingDoc is the player's object.
 */
#include "patient_script.h"

#include "game_context.h"
#include "varno/scripting_calls.h"

namespace tesk::game {

namespace scripting = varno::scripting;

bool Flag(GamePrivateData& game, ScriptObject object, const char16_t* name) {
  return NumberOrZero(game, object, name) != 0;
}

bool AttendedByPlayer(GamePrivateData& game, ScriptObject patient) {
  const ScriptObject doctor = ReadObject(game, patient, u"attendingDoc");
  return doctor && doctor == game.playerObject;
}

}  // namespace tesk::game
