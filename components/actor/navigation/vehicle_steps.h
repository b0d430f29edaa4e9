// The navigation steps of an actor driving a vehicle: the wheelchair (mode 5), the gurney (mode 3)
// and the ambulance (mode 1). Each steers toward the path point a look-ahead beyond the nearest one
// (the distance the velocity covers in the variant's prediction time), turns the wheel toward it
// (the steering constraint is the largest wheel angle), slows on a sharp turn and near the end, and
// stops within 0.02 of the end without steering. A wheelchair or gurney whose way lies outside that
// cone turns on the spot instead (TurnOnTheSpot), braking to a stand, until it faces its way: it
// does not drive a loop, swinging its far end round, to turn back (walk_ending.h stops one that
// gets no nearer its goal). They probe for nothing, look at nothing and leave SteeringState alone.
// Always 1.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// Within this of its path's end a wheelchair or gurney begins no turn on the spot: so near, the end's
// bearing from its placement swings round with the turn itself.
inline constexpr float kNoTurnNearEnd = 0.3f;

RTSuccess ProcessNavigationWheelchair(RTTeskActorWrapper& w, float dt);
RTSuccess ProcessNavigationGurney(RTTeskActorWrapper& w, float dt);
RTSuccess ProcessNavigationAmbulance(RTTeskActorWrapper& w, float dt);

}  // namespace tesk::actor
