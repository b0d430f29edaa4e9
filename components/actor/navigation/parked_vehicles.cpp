#include "parked_vehicles.h"

#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "kivo/support/matrix.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// The box of the vehicle's bounds placed on the floor by its root's world matrix.
bool PlacedBox(const VehicleRecord& vehicle, FloorBox* box) {
  RTFVector3D min{}, max{};
  const RTFMatrix4x4* world = nullptr;
  if (!scene_node::GetBounds(vehicle.root, &min, &max) || min.x > max.x || min.z > max.z ||
      !scene_node::GetWorldMatrix(vehicle.root, &world) || !world)
    return false;
  const RTFVector3D corners[4] = {{min.x, 0.0f, min.z, 1.0f}, {max.x, 0.0f, min.z, 1.0f}, {max.x, 0.0f, max.z, 1.0f},
                                  {min.x, 0.0f, max.z, 1.0f}};
  RTFVector2D placed[4];
  for (int i = 0; i < 4; ++i) {
    RTFVector3D at{};
    Mat4TransformPoint(*world, corners[i], &at);
    placed[i] = RTFVector2D{at.x, at.z};
  }
  *box = FloorBox::FromCorners(placed);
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
        PlacedBox(*vehicle, &box))
      boxes.push_back(box);
  }
  return boxes;
}

}  // namespace tesk::actor
