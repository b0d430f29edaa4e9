// A sphere swept along the ground through the rooms' hit tests, as a vehicle's step looks for the
// walls its segment's spheres would meet.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// Whether a sphere of the radius swept from above `from` toward above `to`, from the room under
// `from` and leaving out the actor's target node, meets a wall short of `to`. Obstacles do not count:
// a room answers the nearest thing met, so the sweep passes an obstacle it meets first and goes on
// beyond it.
bool SphereMeetsWall(RTInstance tree, const RTTeskActorWrapper& w, float radius, const RTFVector3D& from,
                     const RTFVector3D& to);

}  // namespace tesk::actor
