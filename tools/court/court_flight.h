// Flights of the court's ball, stepped one at a time and printed: each bounce, each pass down
// through the rim, and the park.
#pragma once

#include <cstdint>

#include "basketball.h"

namespace court {

// The rim of the sample's hoop: a ring round (-1.0, 3.05, 0) in the hoop's frame, 0.23 inside.
inline constexpr RTFVector3D kRimCentre{-1.0f, 3.05f, 0.0f, 1.0f};
inline constexpr float kRimRadius = 0.23f;

// Steps the ball from where it is until it parks, printing "bounce K floor|wall|hoop at X Y Z vy IN
// OUT" for each bounce, "through the rim" each time the centre passes down through the rim's circle
// and "parked at X Y Z after S steps"; with `path`, also "at X Y Z" after each step before the park.
void FlyAndPrint(tesk::game::BasketballCourt& ball, bool path);

// The ball at rest H above shot position N, its flight started at 0.
void DropBall(tesk::game::RTTeskBBallShot& ball, uint32_t position, float height);

}  // namespace court
