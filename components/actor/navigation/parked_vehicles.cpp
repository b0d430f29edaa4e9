#include "parked_vehicles.h"

#include "actor_frame.h"
#include "floor_obstacles.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "on_foot.h"
#include "people_circles.h"
#include "vehicle_frame.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// The box of the vehicle's bounds placed on the floor by its root's world matrix.
bool BoundsBox(const VehicleRecord& vehicle, FloorBox* box) {
  RTFVector3D min{}, max{};
  const RTFMatrix4x4* world = nullptr;
  if (!scene_node::GetBounds(vehicle.root, &min, &max) || min.x > max.x || min.z > max.z ||
      !scene_node::GetWorldMatrix(vehicle.root, &world) || !world)
    return false;
  *box = PlacedBox(*world, min, max);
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
    if (wheeled && vehicle->active && vehicle->positions[0].state != kivo::actor::kPositionInUse &&
        BoundsBox(*vehicle, &box))
      boxes.push_back(box);
  }
  return boxes;
}

std::vector<FloorBox> VehiclesStandingWithDrivers(const ActorControllerData& actor) {
  std::vector<FloorBox> boxes;
  if (!actor.actorList) return boxes;
  FloorBox box;
  for (const RTTeskActorWrapper* w : ListItems<RTTeskActorWrapper>(actor.actorList)) {
    if (!w->Visible || w->Moving || !w->Vehicle || !Drives(w->VehicleMode) || !BoundsBox(*w->Vehicle, &box)) continue;
    boxes.push_back(box);
    // His body where he stands to drive it, by a person's width.
    boxes.push_back(BodyBox(*w));
  }
  return boxes;
}

}  // namespace tesk::actor
