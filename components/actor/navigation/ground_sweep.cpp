#include "ground_sweep.h"

#include "kivo/scene/room_calls.h"
#include "kivo/support/instance_ref.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::actor {

namespace {

constexpr int kMostObstaclesPassed = 4;
constexpr float kPastObstacle = 1e-3f;  // how far past an obstacle's touch a sweep goes on, in moves

}  // namespace

GroundSweep SweepSphere(RTInstance tree, RTInstance room, const RTTeskActorWrapper& w, float radius,
                        const RTFVector3D& from, const RTFVector3D& to, RTInstance* hitNode) {
  GroundSweep s;
  s.start = RTFVector3D{from.x, radius + kProbeLift, from.z, 0.0f};
  s.move = RTFVector3D{to.x - from.x, 0.0f, to.z - from.z, 0.0f};
  scene_tree::SetHitTestFilter(tree, w.TargetNode);
  s.hit = scene_tree::SphereHitTest(tree, room, &s.start, &s.move, radius, &s.distance, &s.point, &s.normal, &s.wordA,
                                    hitNode) != 0;
  scene_tree::SetHitTestFilter(tree, nullptr);
  return s;
}

GroundSweep SweepActorSphere(RTInstance tree, RTInstance room, const RTTeskActorWrapper& w, const RTFVector3D& from,
                             const RTFVector3D& to, RTInstance* hitNode) {
  return SweepSphere(tree, room, w, w.Radius, from, to, hitNode);
}

bool SphereMeetsWall(RTInstance tree, const RTTeskActorWrapper& w, float radius, const RTFVector3D& from,
                     const RTFVector3D& to) {
  RTFVector3D start = from;
  for (int i = 0; i < kMostObstaclesPassed; ++i) {
    kivo::InstanceRef hitNode;
    const GroundSweep s = SweepSphere(tree, nullptr, w, radius, start, to, hitNode.out());
    if (!s.hit || s.distance >= 1.0f) return false;
    if (s.wordA == kivo::room::kHitWall) return true;
    start = RTFVector3D{start.x + s.move.x * (s.distance + kPastObstacle), 0.0f,
                        start.z + s.move.z * (s.distance + kPastObstacle), 0.0f};
  }
  return false;
}

}  // namespace tesk::actor
