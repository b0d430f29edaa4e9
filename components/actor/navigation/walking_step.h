// The step of an actor on foot (vehicle modes 0, 7, 8 and 10) that follows a path, before the crowd
// walks him (crowd_walking.h): a pending turn toward a look-at point or the closest actor, made
// where he stands before he sets off (ended at once while he still moves). SteeringState tells the
// script what decided his last step.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

enum SteeringState : uint32_t {
  kFollowingPath = 0,
  kArriving = 1,
  kBraking = 2,
  kAvoidingObstacle = 3,
  kAvoidingActor = 4,
  kTurning = 5,
};

// The step of a moving actor on foot: 1; 0, with the moving flag cleared and the message "Attempted
// to move without a path.", when the path has no segment. A pending turn takes its step (SteeringState
// kTurning) and raises "OnDoneLookAtPoint" or "OnDoneLookAtClosest" once he faces his look-at; the
// crowd walks him once none is pending.
RTSuccess ProcessNavigation(const ActorControllerData& actor, RTTeskActorWrapper& w);
// Script method: SteeringState as the result.
RTSuccess GetLastSteeringState(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
