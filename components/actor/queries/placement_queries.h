// A character's placement as the script asks for it: a point of its own space in the world, and its
// root node brought up to date after a move.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// Argument 0 a point (vector3) in the character's space; the result the point in the world, by the
// root node's world transform.
RTSuccess LocalToWorld(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
RTSuccess FixPosition(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
