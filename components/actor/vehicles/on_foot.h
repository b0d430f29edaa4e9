// The steering values an actor gets back on foot, whether it leaves a vehicle or ends a carry, and
// the room a person takes up.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

inline constexpr float kOnFootRadius = 0.3f;
// A wheelchair's pusher, a gurney's driver and a carrier take up more: their vehicle's or their
// load's breadth.
inline constexpr float kDriverRadius = 0.6f;
inline constexpr float kOnFootPaddedRadius = 0.35f;  // the radius on foot and 0.05

inline void WalkAgain(RTTeskActorWrapper& w) {
  w.SteeringConstraint = 80.0f;
  w.Radius = kOnFootRadius;
}

}  // namespace tesk::actor
