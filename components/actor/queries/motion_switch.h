// Switching a character to a motion that holds its pelvis elsewhere, keeping the pelvis where it
// stands in the world: the root node moves by what the pelvis would jump.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// Argument 0 the motion index, 1 its looping setting (as PlayAnimation). The switch cuts to the
// motion (no blend), so that the pelvis is measured on the motion that will show. 0 without a
// skin or a motion, and with a message and the actor's name when the skin has no "Bip01 Pelvis".
RTSuccess TranslateToAnim(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
