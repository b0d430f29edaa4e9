// The steering values an actor gets back on foot, whether it leaves a vehicle or ends a carry, and
// the room a person takes up.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

inline constexpr float kOnFootRadius = 0.3f;
inline constexpr float kOnFootPaddedRadius = 0.35f;  // the radius on foot and 0.05

inline void WalkAgain(RTTeskActorWrapper& w) {
  w.SteeringConstraint = 80.0f;
  w.Radius = kOnFootRadius;
}

}  // namespace tesk::actor
