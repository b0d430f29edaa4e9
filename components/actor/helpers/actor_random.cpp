/*
 * Draws indices, ranges and directions from the library's RandomReal. An index scales a real of
 * [0, 1] by n and truncates it, a range maps the real linearly onto [a, b], and each direction
 * maker combines two draws.
 */
#include "actor_random.h"

#include <cmath>
#include <numbers>

#include "kivo/support/numeric.h"
#include "kivo/support/random.h"
#include "kivo/support/vector.h"

namespace tesk::actor {

uint32_t ScaledIndex(double real, uint32_t n) { return kivo::FloatToInt<uint32_t>(real * n); }

uint32_t RandomIndex(uint32_t n) { return ScaledIndex(kivo::RandomReal(), n); }

uint32_t RandomVariant(uint32_t count) { return count ? RandomIndex(count - 1) : 0; }

double RandomRange(double a, double b) { return a + (b - a) * kivo::RandomReal(); }

void RandomUnitVector(RTFVector3D* v) {
  // A uniform z in [-1, 1] with a uniform angle around the axis spreads the points evenly over the
  // sphere.
  const double s = RandomRange(-1, 1);
  const double r = std::sqrt(1 - s * s);
  const double angle = RandomRange(-std::numbers::pi, std::numbers::pi);
  v->x = static_cast<float>(r * std::cos(angle));
  v->y = static_cast<float>(r * std::sin(angle));
  v->z = static_cast<float>(s);
}

void RandomDirectionXZ(RTFVector3D* v) {
  // The magnitude m drops out in the normalisation, so the direction rests on the angle alone.
  const double m = RandomRange(0, 1);
  const double angle = RandomRange(-std::numbers::pi, std::numbers::pi);
  v->x = static_cast<float>(m * std::cos(angle));
  v->y = 0.0f;
  v->z = static_cast<float>(m * std::sin(angle));
  kivo::Vec3Normalize(v);
}

}  // namespace tesk::actor
