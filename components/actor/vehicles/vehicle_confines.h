// What a wheelchair's or gurney's move is kept clear of, gathered once where it stands: the walls of
// the scene tree and the obstacles near the vehicle; and the check of a move of its frame against
// them, which its steps and the manoeuvres searched for it share.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/instance_ref.h"
#include "vehicle_footprint.h"

namespace tesk::actor {

struct Confines {
  kivo::InstanceRef tree;
  ObstaclesNearVehicle obstacles;
  // The obstacles within `beyond` of the vehicle's own reach.
  Confines(const ActorControllerData& actor, const RTTeskActorWrapper& w, float beyond = kBeyondReach);
};

// Whether the move of the vehicle's frame from `from` to `to` keeps out of the walls and the
// obstacles, a part of it let `leeway` deeper than a touch into a box's margin; true without a scene
// tree, and for a sphere that starts in no room.
bool MoveClear(const Confines& around, const RTTeskActorWrapper& w, const RTFMatrix4x4& from, const RTFMatrix4x4& to,
               float leeway = 0.0f);

}  // namespace tesk::actor
