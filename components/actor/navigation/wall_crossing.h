// Whether a walk along a straight line would pass through a wall: the footprint edges marked as
// walls of every room of the scene tree that takes part in hit tests, in the ground plane (x and z).
// Obstacles take no part (the walkable meshes keep the walks out of them).
#pragma once

#include "kivo/types.h"
#include "kivo/support/math_types.h"

namespace tesk::actor {

// True when the line from `from` to `to` and a wall share a point: it crosses the wall, passes
// through an end of it (at a corner or a door's jamb) or ends on it. A point in a doorway lies on no
// wall, only on the line of the walls beside it.
bool WallBetween(RTInstance tree, const RTFVector3D& from, const RTFVector3D& to);

}  // namespace tesk::actor
