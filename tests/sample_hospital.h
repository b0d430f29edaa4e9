// The staged store's sample hospital for the route tests (actor-blocks' world: the game's stand-in
// with the hospital loaded, the sample's actor classes, the actor controller), made once for the
// process, and the scene's own ray test asked whether a wall stands on a walker's way.
#pragma once

#include "block_world.h"

namespace tesk::testing {

// A point of the floor (y 0).
inline RTFVector3D At(float x, float z) { return RTFVector3D{x, 0.0f, z, 0.0f}; }

// The world, made on first use (a test failure and null when it cannot start) and ended after the
// last test.
actorblocks::BlockWorld* SampleHospital();
// The hospital's scene tree, with a reference for the caller.
kivo::InstanceRef SampleHospitalTree();

// Whether the scene tree's ray test, 1 m above the floor, meets a wall on the way from a to b
// (short of b): every room of the hospital is asked in turn, each answering for itself and the
// rooms it links to; an obstacle met first is passed through and the ray goes on beyond it.
bool RayMeetsWall(const RTFVector3D& a, const RTFVector3D& b);

}  // namespace tesk::testing
