// The wheelchairs and gurneys standing without a driver: obstacles for everyone's plans and steps
// like the props, each the box of its bounds as it stands. A driven one moves with its driver, who
// keeps out of its way by steering.
#pragma once

#include <vector>

#include "actor_state.h"
#include "floor_boxes.h"

namespace tesk::actor {

std::vector<FloorBox> ParkedVehicleBoxes(const ActorControllerData& actor);

}  // namespace tesk::actor
