// Points of the floor as Detour takes and gives them: x, height and z, with the floor at height 0.
#pragma once

#include "kivo/support/math_types.h"

namespace tesk::actor {

inline void ToDetour(const RTFVector2D& p, float out[3]) {
  out[0] = p.x;
  out[1] = 0.0f;
  out[2] = p.y;
}

inline RTFVector2D FromDetour(const float p[3]) { return RTFVector2D{p[0], p[2]}; }

}  // namespace tesk::actor
