// The script's level-up and plus floatie methods: the shared highlight effect's rings around the
// player, and the plus images rising over actors.
#pragma once

#include "script_cells.h"

namespace tesk::actor {

// Script method: the level-up effect starts around the player (no wrapper needed): its rings back
// to their start (ResetGlowRings) and the effect on.
RTSuccess LevelUp(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
// Script method, argument 0 the size step n (at most 3): the first idle of the four plus floaties
// rises from 2.0 above the actor's body, size n x 0.1, for 3.5 seconds; nothing when all four fly.
RTSuccess AddPlusFloatie(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
