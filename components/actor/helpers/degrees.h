// Degrees to radians as the actor component turns them: by pi as the double 3.14159265 and by
// 1/180, both in extended precision, rounded to float once at the end.
#pragma once

namespace tesk::actor {

inline float RadiansOf(float degrees) {
  constexpr double kPi = 3.14159265;
  return static_cast<float>(static_cast<long double>(degrees) * static_cast<long double>(kPi) * (1.0L / 180.0L));
}

}  // namespace tesk::actor
