#include "vehicle_confines.h"

#include "game_link.h"
#include "ground_sweep.h"
#include "vehicle_frame.h"
#include "wall_crossing.h"

namespace tesk::actor {

Confines::Confines(const ActorControllerData& actor, const RTTeskActorWrapper& w, float beyond)
    : tree(SceneTreeOf(actor)), obstacles(tree.get(), w, beyond) {}

bool MoveClear(const Confines& around, const RTTeskActorWrapper& w, const RTFMatrix4x4& from, const RTFMatrix4x4& to,
               float leeway) {
  const RTInstance tree = around.tree.get();
  if (!tree) return true;
  const float length = VehicleSegmentLength(w.VehicleMode);
  // The vehicle's axis, from its placement to its far end, is kept from straddling a wall, unless it
  // already does.
  if (length != 0.0f && WallBetween(tree, AlongSegment(to, 0.0f), AlongSegment(to, length)) &&
      !WallBetween(tree, AlongSegment(from, 0.0f), AlongSegment(from, length)))
    return false;
  for (const SegmentSphere& sphere : around.obstacles.spheres().spheres)
    if (SphereMeetsWall(tree, w, sphere.radius, AlongSegment(from, sphere.along), AlongSegment(to, sphere.along)))
      return false;
  return !around.obstacles.Deeper(from, to, leeway);
}

}  // namespace tesk::actor
