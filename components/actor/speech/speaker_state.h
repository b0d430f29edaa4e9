// The speaker's small settings: its floor number and its staffer flag; the floor it stands on.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// Argument 0 the floor number, stored on the wrapper.
RTSuccess SetFloor(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
// The floor of the room whose node list holds the root node; 0 when none does (whatever SetFloor
// stored).
RTSuccess GetFloor(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
RTSuccess SetStaffer(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
