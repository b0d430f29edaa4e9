#include "parked_vehicles.h"

#include "actor_frame.h"
#include "floor_obstacles.h"
#include "game_link.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "kivo/support/matrix.h"
#include "on_foot.h"
#include "people_circles.h"
#include "vehicle_frame.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// The box of the vehicle's bounds placed on the floor by the world matrix of its root.
bool BoundsBox(const VehicleRecord& vehicle, const RTFMatrix4x4& world, FloorBox* box) {
  RTFVector3D min{}, max{};
  if (!scene_node::GetBounds(vehicle.root, &min, &max) || min.x > max.x || min.z > max.z) return false;
  *box = PlacedBox(world, min, max);
  return true;
}

// The node's world matrix: up to date for a node standing in a room, whose placement keeps it so.
bool WorldOf(RTInstance node, RTFMatrix4x4* world) {
  const RTFMatrix4x4* m = nullptr;
  if (!scene_node::GetWorldMatrix(node, &m) || !m) return false;
  *world = *m;
  return true;
}

// The world matrix of the vehicle a driver holds, from his root's (a room's node) down the nodes it
// hangs on: right also in the frame he took it or moved, before the scene's transform update brings
// the nodes under his root up to date.
bool HeldWorld(const RTTeskActorWrapper& w, RTFMatrix4x4* world) {
  if (!WorldOf(w.RootNode, world)) return false;
  for (const RTInstance node : {w.MountNode, w.CarryNode, w.Vehicle->root}) {
    const RTFMatrix4x4* local = nullptr;
    if (!scene_node::GetLocalMatrix(node, &local) || !local) return false;
    const RTFMatrix4x4 parent = *world;
    Mat4Multiply(*local, parent, world);
  }
  return true;
}

// The square about the body of the vehicle's driver, a person's width across.
FloorBox BodyBox(const RTTeskActorWrapper& w) {
  RTFVector2D at = FloorPoint(PositionOf(w));
  if (w.VehicleMode == kivo::actor::kGurneyDriver) {
    // He stands at the gurney's handles, behind his placement.
    const RTFVector3D forward = ForwardOf(w);
    const float behind = VehicleSegmentLength(w.VehicleMode);
    at = RTFVector2D{at.x + forward.x * behind, at.y + forward.z * behind};
  }
  FloorBox body;
  body.centre = at;
  body.halfAcross = body.halfAlong = kOnFootRadius;
  return body;
}

}  // namespace

std::vector<FloorBox> ParkedVehicleBoxes(const ActorControllerData& actor) {
  std::vector<FloorBox> boxes;
  if (!actor.vehicles) return boxes;
  for (VehicleRecord* vehicle : ListItems<VehicleRecord>(actor.vehicles)) {
    FloorBox box;
    const bool wheeled = vehicle->kind == kivo::actor::kWheelchairKind || vehicle->kind == kivo::actor::kGurneyKind;
    RTFMatrix4x4 world;
    if (wheeled && vehicle->active && vehicle->positions[0].state != kivo::actor::kPositionInUse &&
        WorldOf(vehicle->root, &world) && BoundsBox(*vehicle, world, &box))
      boxes.push_back(box);
  }
  return boxes;
}

std::vector<FloorBox> VehiclesStandingWithDrivers(const ActorControllerData& actor) {
  std::vector<FloorBox> boxes;
  kivo::List* actors = ListedActors(actor);
  if (!actors) return boxes;
  FloorBox box;
  RTFMatrix4x4 world;
  for (const RTTeskActorWrapper* w : ListItems<RTTeskActorWrapper>(actors)) {
    if (!w->Visible || w->Moving || !w->Vehicle || !Drives(w->VehicleMode) || !HeldWorld(*w, &world) ||
        !BoundsBox(*w->Vehicle, world, &box))
      continue;
    boxes.push_back(box);
    // His body where he stands to drive it, by a person's width.
    boxes.push_back(BodyBox(*w));
  }
  return boxes;
}

}  // namespace tesk::actor
