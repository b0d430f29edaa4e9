/*
 * Builds the walker's mesh at kOnFootRadius, then at kDriverRadius each driver mode's mesh and its
 * turning floor, all on one reused wrapper.
 */
#include "play_meshes.h"

#include "kivo/actor/actor_calls.h"
#include "on_foot.h"
#include "vehicle_turns.h"
#include "walkable_meshes.h"

namespace tesk::actor {

void MakeMeshesOfPlay(WalkableMeshes& meshes) {
  RTTeskActorWrapper w{};
  w.Radius = kOnFootRadius;
  w.VehicleMode = kivo::actor::kOnFoot;
  meshes.MeshFor(w);
  w.Radius = kDriverRadius;
  for (const uint32_t mode : {kivo::actor::kGurneyDriver, kivo::actor::kWheelchairPusher}) {
    w.VehicleMode = mode;
    meshes.MeshFor(w);
    // TurningRoom reads the mode set just above.
    meshes.MeshFor(TurningRoom(w), FloorUse::kDriving);
  }
}

}  // namespace tesk::actor
