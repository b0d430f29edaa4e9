// The script's lists of characters near a character or a point: new script lists of the script
// objects found.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// The script objects of the nodes the scene tree's quad tree files around the character's root node
// (a node without one is reported and left out).
RTSuccess GetNeighborhood(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
// Argument 0 a point (vector3), 1 a radius (real): the characters found there (FindActorsNearPoint);
// the caller needs no wrapper.
RTSuccess CheckLocationForActors(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result,
                                 VM vm);

}  // namespace tesk::actor
