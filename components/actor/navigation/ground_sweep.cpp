#include "ground_sweep.h"

#include "kivo/scene/room_calls.h"
#include "kivo/support/instance_ref.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::actor {

namespace {

constexpr int kMostObstaclesPassed = 4;
constexpr float kPastObstacle = 1e-3f;  // how far past an obstacle's touch a sweep goes on, in moves
// How far above its radius the sphere travels, clear of the floor.
constexpr float kLift = 0.2f;

struct GroundSweep {
  RTFVector3D start{};  // the sphere's centre at the outset
  RTFVector3D move{};   // the horizontal movement from there
  bool hit = false;
  float distance = 0.0f;  // the share of the movement before the first touch
  RTFVector3D point{};
  RTFVector3D normal{};
  uint32_t wordA = 0;
};

// Sweeps a sphere of the radius from above `from` toward above `to` from the room under the start,
// leaving out the actor's target node. *hitNode receives a reference that the caller gives back.
GroundSweep SweepSphere(RTInstance tree, const RTTeskActorWrapper& w, float radius, const RTFVector3D& from,
                        const RTFVector3D& to, RTInstance* hitNode) {
  GroundSweep s;
  s.start = RTFVector3D{from.x, radius + kLift, from.z, 0.0f};
  s.move = RTFVector3D{to.x - from.x, 0.0f, to.z - from.z, 0.0f};
  scene_tree::SetHitTestFilter(tree, w.TargetNode);
  s.hit = scene_tree::SphereHitTest(tree, nullptr, &s.start, &s.move, radius, &s.distance, &s.point, &s.normal, &s.wordA,
                                    hitNode) != 0;
  scene_tree::SetHitTestFilter(tree, nullptr);
  return s;
}

}  // namespace

bool SphereMeetsWall(RTInstance tree, const RTTeskActorWrapper& w, float radius, const RTFVector3D& from,
                     const RTFVector3D& to) {
  RTFVector3D start = from;
  for (int i = 0; i < kMostObstaclesPassed; ++i) {
    kivo::InstanceRef hitNode;
    const GroundSweep s = SweepSphere(tree, w, radius, start, to, hitNode.out());
    if (!s.hit || s.distance >= 1.0f) return false;
    if (s.wordA == kivo::room::kHitWall) return true;
    start = RTFVector3D{start.x + s.move.x * (s.distance + kPastObstacle), 0.0f,
                        start.z + s.move.z * (s.distance + kPastObstacle), 0.0f};
  }
  return false;
}

}  // namespace tesk::actor
