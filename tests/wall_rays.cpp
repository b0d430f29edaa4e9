/*
 * Casts the scene tree's ray test once per room, starting 1 m above the floor at a, and steps past
 * each non-wall hit until the ray reaches b or nothing more is met.
 */
#include "wall_rays.h"

#include "kivo/scene/room_calls.h"
#include "kivo/support/instance_ref.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::testing {

namespace {

// How far past an obstacle's edge the ray starts again.
constexpr float kPastEdge = 1e-4f;

}  // namespace

bool RayMeetsWall(RTInstance tree, const RTFVector3D& a, const RTFVector3D& b) {
  // The direction is the whole way from a to b on the floor, so t and done are fractions of it: a
  // hit where done + t ≥ 1 lies at or past b and ends that room's cast.
  const RTFVector3D along{b.x - a.x, 0.0f, b.z - a.z, 0.0f};
  uint32_t rooms = 0;
  // A tree that gives no room count answers that no wall is met.
  if (!scene_tree::GetRoomCount(tree, &rooms)) return false;
  for (uint32_t i = 0; i < rooms; ++i) {
    kivo::InstanceRef room;
    if (!scene_tree::GetRoomN(tree, i, room.out())) continue;
    for (float done = 0.0f; done < 1.0f;) {
      const RTFVector3D from{a.x + along.x * done, 1.0f, a.z + along.z * done, 0.0f};
      float t = 0.0f;
      RTFVector3D point{};
      uint32_t wordA = 0;
      kivo::InstanceRef hit;
      if (!scene_tree::RayHitTest(tree, room.get(), &from, &along, &t, &point, &wordA, hit.out()) || done + t >= 1.0f)
        break;
      if (wordA == kivo::room::kHitWall) return true;
      // The small nudge moves the start on even for a hit at t 0, so the same surface is not met
      // again from the same point.
      done += t + kPastEdge;
    }
  }
  return false;
}

}  // namespace tesk::testing
