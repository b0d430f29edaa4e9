// Random values of the actor component, all from the library's own generator (RandomReal).
#pragma once

#include <cstdint>

#include "kivo/support/math_types.h"

namespace tesk::actor {

// trunc(real x n) for a real of [0, 1]: 0 to n - 1, and n itself only at exactly 1.
uint32_t ScaledIndex(double real, uint32_t n);
// ScaledIndex of the next RandomReal.
uint32_t RandomIndex(uint32_t n);
// A part variant of a group of `count` variants: RandomIndex(count - 1), so that the last one comes
// only when RandomReal gives exactly 1; a group without variants gets 0.
uint32_t RandomVariant(uint32_t count);
// a + (b - a) x RandomReal.
double RandomRange(double a, double b);
// A point of the unit sphere into x, y and z; the fourth float is left as it was.
void RandomUnitVector(RTFVector3D* v);
// A unit direction on the ground plane (y 0) into x, y and z; the fourth float is left as it was.
void RandomDirectionXZ(RTFVector3D* v);

}  // namespace tesk::actor
