#include "floor_following.h"

#include <algorithm>

#include "game_link.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "parked_vehicles.h"
#include "play_meshes.h"
#include "sub_steps.h"
#include "walkable_meshes.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// Every change of any scene node's obstacle box; null before a scene node has been asked.
const uint64_t* ObstacleChanges(const ActorControllerData& actor) {
  const uint64_t* changes = nullptr;
  for (RTTeskActorWrapper* w : ListItems<RTTeskActorWrapper>(ListedActors(actor)))
    if (w->RootNode && scene_node::GetObstacleChanges(w->RootNode, &changes) && changes) return changes;
  return nullptr;
}

// Whether the plan was followed: false without a scene tree.
bool Follow(const ActorControllerData& actor, bool always) {
  if (!actor.walkableMeshes) return false;
  const InstanceRef tree = SceneTreeOf(actor);
  if (!tree.get()) return false;
  WalkableMeshes::Watch& watch = actor.walkableMeshes->watch;
  // A level just loaded is made on its rooms and props alone: its actors and vehicles, which may
  // still be those of the game before it, join with the first frame.
  const std::vector<FloorBox> parked = always ? std::vector<FloorBox>{} : ParkedVehicleBoxes(actor);
  const std::vector<FloorBox> standing = always ? std::vector<FloorBox>{} : VehiclesStandingWithDrivers(actor);
  std::vector<FloorBox> vehicles = parked;
  vehicles.insert(vehicles.end(), standing.begin(), standing.end());
  const uint64_t* changes = always ? nullptr : ObstacleChanges(actor);
  if (!always && tree.get() == watch.tree && changes && *changes == watch.obstacleChanges && vehicles == watch.vehicles)
    return true;
  watch.tree = tree.get();
  watch.obstacleChanges = changes ? *changes : 0;
  watch.vehicles = std::move(vehicles);
  FloorPlan plan = GatherFloorPlan(tree.get());
  plan.obstacles.insert(plan.obstacles.end(), parked.begin(), parked.end());
  actor.walkableMeshes->Follow(tree.get(), std::move(plan), standing);
  return true;
}

}  // namespace

void FollowFloorPlan(const ActorControllerData& actor, const RTTeskActorWrapper& w) {
  if (Follow(actor, false)) actor.walkableMeshes->MakeQueuedOf(ClearanceOf(w), UseOf(w));
}

void FollowFloorPlanInFrame(const ActorControllerData& actor, float elapsed) {
  if (Follow(actor, false)) actor.walkableMeshes->MakeQueuedTiles(std::max(WholeSubSteps(elapsed), 1u));
}

void FollowLoadedLevel(const ActorControllerData& actor) {
  if (!Follow(actor, true)) return;
  MakeMeshesOfPlay(*actor.walkableMeshes);
  actor.walkableMeshes->LevelLoaded();
}

}  // namespace tesk::actor
