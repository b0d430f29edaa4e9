// The staged store's sample hospital for the route tests (actor-blocks' world: the game's stand-in
// with the hospital loaded, the sample's actor classes, the actor controller), made once for the
// process, the scene's own ray test asked whether a wall stands on a walker's way, and the
// obstacles the rooms list.
#pragma once

#include <string>
#include <vector>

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

// An obstacle's box on the floor, from its least x and z to its greatest.
struct Obstacle {
  std::string name;
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  bool Holds(const RTFVector3D& p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
  // How far the point lies outside the box (0 inside it).
  float DistanceTo(const RTFVector3D& p) const;
};

// The scene node a room of the hospital lists under the name, or null; the rooms hold it.
RTInstance HospitalNode(const std::string& name);

// The hospital's obstacles, the scene's own: every node a room lists that carries an obstacle box,
// the box placed by the node's world matrix (the sample's props stand unturned).
std::vector<Obstacle> HospitalObstacles();
// The first of the obstacles that the leg from a to b passes nearer than `reach` to (its points
// taken every 2 cm), or null.
const Obstacle* LegNearObstacle(const std::vector<Obstacle>& obstacles, const RTFVector3D& a, const RTFVector3D& b,
                                float reach);

}  // namespace tesk::testing
