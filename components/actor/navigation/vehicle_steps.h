// The navigation steps of an actor driving a vehicle: the wheelchair (mode 5), the gurney (mode 3)
// and the ambulance (mode 1). Each steers toward the path point a look-ahead beyond the nearest one
// (the distance the velocity covers in the variant's prediction time), turns the wheel toward it
// (the steering constraint is the largest wheel angle), slows on a sharp turn and near the end, and
// stops within 0.02 of the end without steering (a wheelchair or gurney come there along the path
// but standing beside the end, BesideItsEnd, stands without ending its drive). A wheelchair or
// gurney whose way lies outside that cone turns on the spot instead (TurnOnTheSpot), braking to a
// stand, until it faces its way: it does not drive a loop, swinging its far end round, to turn back
// (walk_ending.h stops one that gets no nearer its goal). They probe for nothing, look at nothing
// and leave SteeringState alone. Always 1.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// Within what of its path's end along the path a vehicle's drive ends, and how near the end a
// wheelchair or gurney stops where its steps bring it no nearer and no manoeuvre takes it on.
inline constexpr float kAtPathEnd = 0.02f;
inline constexpr float kNearGoal = 1.0f;

// Whether a wheelchair or gurney has come to its path's end along the path while standing farther
// than kNearGoal across from it (turning on the spot toward a goal under its own body, a gurney
// swings its front out beside the end): it stands, and its clearance step (vehicle_clearance.h)
// seeks a manoeuvre to the end, or else ends the drive where it stands.
bool BesideItsEnd(const RTTeskActorWrapper& w);

RTSuccess ProcessNavigationWheelchair(RTTeskActorWrapper& w, float dt);
RTSuccess ProcessNavigationGurney(RTTeskActorWrapper& w, float dt);
RTSuccess ProcessNavigationAmbulance(RTTeskActorWrapper& w, float dt);

}  // namespace tesk::actor
