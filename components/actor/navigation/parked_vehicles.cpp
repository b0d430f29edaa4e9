#include "parked_vehicles.h"

#include "floor_obstacles.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"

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

}  // namespace tesk::actor
