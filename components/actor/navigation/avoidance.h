// The avoidance behaviours that scripts ask for: SteerToAvoidObstacles and SteerToAvoidActors. Each
// gives 1 when it has found something to avoid and written a direction, else 0. (The walkers of the
// game avoid each other and the walls in their crowd: crowd_walking.h.)
//
// The neighbourhood's first list (FreeNeighbourList) holds the actors ranking below this one; the
// second (NeighbourList) those ranking above it and every driver.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// The floor the actor's width can stand on, looked along his heading: where it ends within 2.0 (a
// wall or a prop stands there), 0.75 of the forward steering.
RTSuccess SteerForAvoidObstacles(const ActorControllerData& actor, const RTTeskActorWrapper& w, float t,
                                 RTFVector3D* steering);
// The actor to give way to within t seconds: a steering to pass it, the steering left as it was
// when nobody is in the way (1), or 0 for one going the same way at least as fast.
RTSuccess SteerForAvoidActors(const RTTeskActorWrapper& w, float t, RTFVector3D* steering);

// Script methods (t): the behaviours' steering as the result vector, zero when nothing is avoided.
RTSuccess SteerToAvoidObstacles(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
RTSuccess SteerToAvoidActors(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
