#include "floor_keeping.h"

#include <optional>

#include "actor_frame.h"
#include "walkable_meshes.h"

namespace tesk::actor {

void KeepToWalkableFloor(const ActorControllerData& actor, RTTeskActorWrapper& w, float dt) {
  if (dt <= 0.0f || w.TargetNode || !actor.walkableMeshes) return;
  const WalkableMesh* floor = actor.walkableMeshes->Made(ClearanceOf(w));
  if (!floor) return;
  const RTFVector3D at = PositionOf(w);
  const RTFVector2D from{at.x, at.z};
  const std::optional<RTFVector2D> to =
      floor->MoveAlong(from, RTFVector2D{at.x + w.Velocity.x * dt, at.z + w.Velocity.z * dt});
  if (!to) return;
  w.Velocity.x = (to->x - from.x) / dt;
  w.Velocity.z = (to->y - from.y) / dt;
}

}  // namespace tesk::actor
