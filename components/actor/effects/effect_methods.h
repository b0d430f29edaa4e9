// The shared highlight effect's rings and the plus floaties: the script's level-up and plus
// methods and the ring reset they share with the overlay drawing.
#pragma once

#include "actor_state.h"
#include "script_cells.h"

namespace tesk::actor {

// The effect state the actor images bring (once per controller): the records (effect_records.h)
// with the rings reset and their clock at the current time. False, with nothing kept, when there is
// no memory for them.
bool MakeOverlayEffects(RTInstance self);
// Rings 0 to 5 back to their start (radius 0.5 + 0.05 i, height 0.5 / (i + 1) + 0.5) and the
// effect's clock to the game time. Fails without a controller.
RTSuccess ResetGlowRings(RTInstance self);
void ResetGlowRings(ActorControllerData& actor);
// Script method: the level-up effect starts around the player (no wrapper needed).
RTSuccess LevelUp(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
// Script method, argument 0 the size step n (at most 3): the first idle of the four plus floaties
// rises from 2.0 above the actor's body, size n x 0.1, for 3.5 seconds; nothing when all four fly.
RTSuccess AddPlusFloatie(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
