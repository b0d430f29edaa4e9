// Storing an actor's path. Every path a wrapper takes (a plan, a plan again, a script's point list)
// goes through StorePath, so that a path started by StartMoving, without FinalizePath, is measured
// as it lies and a drive on it is judged from its own start.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// The points (a core array, which the wrapper owns from now on) replace the wrapper's path, whose
// old array is freed: the current node and segment are 0, the total length is the nodes' own (each
// leg from the first node to the last, the goal), the goal is `goal`, MoveAnimation 0, and the
// headway measure starts afresh (RestartHeadway).
void StorePath(RTTeskActorWrapper& w, kivo::PathPoint* points, uint32_t count, const RTFVector3D& goal);

// What a move's headway measures starts afresh: the least distance left so far is the whole path's,
// no time has passed without headway, no back-out along a vehicle's track has ended
// (vehicle_track.h) and no turn on the spot is under way, so that the first turn is measured the
// shorter way round (vehicle_steps.h), not the way round of a turn a stopped move left. A stored
// path and a move started (FinalizePath, StartMoving) each begin it.
void RestartHeadway(RTTeskActorWrapper& w);

}  // namespace tesk::actor
