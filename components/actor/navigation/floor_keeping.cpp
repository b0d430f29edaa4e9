#include "floor_keeping.h"

#include <optional>

#include "actor_frame.h"
#include "walkable_meshes.h"

namespace tesk::actor {

namespace {

constexpr float kBackOntoTheFloor = 0.3f;  // how far off the floor a walker is stepped back onto it

}  // namespace

void KeepToWalkableFloor(const ActorControllerData& actor, RTTeskActorWrapper& w, float dt) {
  if (dt <= 0.0f || w.TargetNode || !actor.walkableMeshes) return;
  const WalkableMesh* floor = actor.walkableMeshes->Made(ClearanceOf(w));
  if (!floor) return;
  const RTFVector3D at = PositionOf(w);
  const RTFVector2D from{at.x, at.z};
  // A walker pressed a little off the floor (by others, or placed there) steps from the nearest point
  // of it, and so back onto it.
  const std::optional<RTFVector2D> start = floor->Nearest(from, kBackOntoTheFloor);
  if (!start) return;
  const std::optional<RTFVector2D> to =
      floor->MoveAlong(*start, RTFVector2D{start->x + w.Velocity.x * dt, start->y + w.Velocity.z * dt});
  if (!to) return;
  w.Velocity.x = (to->x - from.x) / dt;
  w.Velocity.z = (to->y - from.y) / dt;
}

}  // namespace tesk::actor
