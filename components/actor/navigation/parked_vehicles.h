// The wheelchairs and gurneys standing without a driver: obstacles for everyone's plans and steps
// like the props, each the box of its bounds as it stands. And those standing with their drivers,
// which walkers keep out of as they do of props, each the box of its bounds too and a person's square
// where its driver stands; one that drives is a few circles of the crowd (people_circles.h).
#pragma once

#include <vector>

#include "actor_state.h"
#include "floor_boxes.h"

namespace tesk::actor {

std::vector<FloorBox> ParkedVehicleBoxes(const ActorControllerData& actor);
std::vector<FloorBox> VehiclesStandingWithDrivers(const ActorControllerData& actor);

}  // namespace tesk::actor
