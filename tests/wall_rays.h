// The scene's own ray test asked whether a wall stands on a walker's way, for the route tests.
#pragma once

#include "kivo/support/math_types.h"
#include "kivo/types.h"

namespace tesk::testing {

// A point of the floor (y 0).
inline RTFVector3D At(float x, float z) { return RTFVector3D{x, 0.0f, z, 0.0f}; }

// Whether the scene tree's ray test, 1 m above the floor, meets a wall on the way from a to b
// (short of b): every room of the tree is asked in turn, each answering for itself and the rooms it
// links to; an obstacle met first is passed through and the ray goes on beyond it.
bool RayMeetsWall(RTInstance tree, const RTFVector3D& a, const RTFVector3D& b);

}  // namespace tesk::testing
