// Locomotion: the steering that a driver's navigation produced turned into motion. The velocity
// integrator of the vehicle integrators lags its steering and acceleration, integrates in two
// averaged stages, answers the step's contacts and caps the velocity at the maximum speed. (People
// on foot are moved by their crowd: crowd_walking.h.)
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// One step of `dt` seconds; the contacts may ask others to make way.
void IntegrateVelocity(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, float dt);

}  // namespace tesk::actor
