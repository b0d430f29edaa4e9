#include "floor_following.h"

#include <cstdio>
#include <cstdlib>

#include "game_link.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "on_foot.h"
#include "parked_vehicles.h"
#include "vehicle_turns.h"
#include "walkable_meshes.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// Every change of any scene node's obstacle box; null before a scene node has been asked.
const uint64_t* ObstacleChanges(const ActorControllerData& actor) {
  const uint64_t* changes = nullptr;
  for (RTTeskActorWrapper* w : ListItems<RTTeskActorWrapper>(actor.actorList))
    if (w->RootNode && scene_node::GetObstacleChanges(w->RootNode, &changes) && changes) return changes;
  return nullptr;
}

// Whether the plan was followed: false without a scene tree.
bool Follow(const ActorControllerData& actor, bool always) {
  if (!actor.walkableMeshes) return false;
  const InstanceRef tree = SceneTreeOf(actor);
  if (!tree.get()) return false;
  WalkableMeshes::Watch& watch = actor.walkableMeshes->watch;
  const std::vector<FloorBox> parked = ParkedVehicleBoxes(actor);
  const std::vector<FloorBox> standing = VehiclesStandingWithDrivers(actor);
  std::vector<FloorBox> vehicles = parked;
  vehicles.insert(vehicles.end(), standing.begin(), standing.end());
  const uint64_t* changes = ObstacleChanges(actor);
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

void FollowFloorPlan(const ActorControllerData& actor) { Follow(actor, false); }

void FollowLoadedLevel(const ActorControllerData& actor) {
  if (!Follow(actor, true)) return;
  if (const char* dump = std::getenv("TESK_DUMP_FLOOR")) {
    RTTeskActorWrapper d{};
    d.Radius = kOnFootRadius;
    d.VehicleMode = kivo::actor::kOnFoot;
    const WalkableMesh* mesh = actor.walkableMeshes->For(d);
    std::FILE* f = std::fopen(dump, "w");
    if (f && mesh) {
      const FloorPlan& plan = actor.walkableMeshes->plan(FloorUse::kWalking);
      for (const RoomFloor& room : plan.rooms)
        for (size_t i = 0; i < room.outline.size(); ++i)
          std::fprintf(f, "%s %f %f %f %f\n", room.walls[i] ? "wall" : "door", room.Edge(i).a.x, room.Edge(i).a.y,
                       room.Edge(i).b.x, room.Edge(i).b.y);
      for (const FloorBox& b : plan.obstacles)
        for (int i = 0; i < 4; ++i)
          std::fprintf(f, "box %f %f %f %f\n", b.Corner(i).x, b.Corner(i).y, b.Corner(i + 1).x, b.Corner(i + 1).y);
      const auto a = mesh->Nearest(RTFVector2D{10.5f, 4.5f}, 2.0f), b = mesh->Nearest(RTFVector2D{5.0f, 7.5f}, 2.0f);
      const auto way = a && b ? mesh->Way(*a, *b, {}) : std::nullopt;
      std::fprintf(f, "# way %d %d %d\n", a ? 1 : 0, b ? 1 : 0, way ? static_cast<int>(way->corners.size()) : -1);
      if (way) for (const auto& c : way->corners) std::fprintf(f, "# corner %f %f\n", c.x, c.y);
      for (const auto& poly : mesh->Polygons()) {
        std::fprintf(f, "poly");
        for (const RTFVector2D& p : poly) std::fprintf(f, " %f %f", p.x, p.y);
        std::fprintf(f, "\n");
      }
    }
    if (f) std::fclose(f);
  }
  // A walker, and the drivers of a gurney and a wheelchair.
  RTTeskActorWrapper w{};
  w.Radius = kOnFootRadius;
  w.VehicleMode = kivo::actor::kOnFoot;
  actor.walkableMeshes->For(w);
  w.Radius = kDriverRadius;
  for (const uint32_t mode : {kivo::actor::kGurneyDriver, kivo::actor::kWheelchairPusher}) {
    w.VehicleMode = mode;
    actor.walkableMeshes->For(w);
    actor.walkableMeshes->For(TurningRoom(w), FloorUse::kDriving);
  }
}

}  // namespace tesk::actor
