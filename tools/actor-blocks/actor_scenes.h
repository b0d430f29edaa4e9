// The scenes actor-blocks and its tests build in the sample hospital, each from the fresh world:
//   "empty"      the ambulance shown in the ambulance port, two walkers in the exam room
//   "one"        a wheelchair in the corridor with its pusher and its rider
//   "three"      that, a gurney in the waiting room with its driver and its patient, an empty gurney,
//                and a walker targeting the rider
//   "carry"      a carrier carrying a character, and a wheelchair
//   "ambulance"  the ambulance shown, a patient's gurney loaded on its seat 1 and a driver on seat 0
//   "generic"    generic characters with a walker among them: a woman in tone 3, the walker, a
//                girl in tone 1 and a man in tone 2, each in parts of its own
// In every scene with a wheelchair or gurney, the first of them is bound to a "Vehicle" object. A
// scene ends with a transform update, as the game's frame would follow.
#pragma once

#include <string>
#include <vector>

#include "block_world.h"

namespace actorblocks {

const std::vector<std::string>& SceneNames();
// False with the reason when the name is none of them or a step was refused.
bool BuildScene(BlockWorld& world, const std::string& name, std::string* error);

}  // namespace actorblocks
