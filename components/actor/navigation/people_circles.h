// The room people take up on the floor, as circles: a person by his radius, a driver with his
// wheelchair or gurney by circles along it. The walkers of the crowd steer round them, and a walk's
// goal or a make-way point is kept clear of those who stand.
#pragma once

#include <cstdint>
#include <vector>

#include "floor_boxes.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/list.h"

namespace tesk::actor {

struct PeopleCircle {
  RTFVector2D at{};
  RTFVector2D velocity{};
  float radius = 0.0f;
};

// The circles an actor takes up, at most kMostCircles.
inline constexpr uint32_t kMostCircles = 8;
struct ActorCircles {
  PeopleCircle circles[kMostCircles];
  uint32_t count = 0;
  const PeopleCircle* begin() const { return circles; }
  const PeopleCircle* end() const { return circles + count; }
};
ActorCircles CirclesOf(const RTTeskActorWrapper& w);

// Whether the mode is a rider's (on a gurney, in a wheelchair or the ambulance, carried), whom his
// vehicle or carrier takes up; whether it is a driver's (ambulance, gurney, wheelchair).
bool Rides(uint32_t mode);
bool Drives(uint32_t mode);

// The circles of the people that stand (shown, not riding, not moving) but `except`.
std::vector<PeopleCircle> StandingCircles(kivo::List* actors, const RTTeskActorWrapper* except);

// Whether a body of the radius at p overlaps one of the circles.
bool Overlaps(const std::vector<PeopleCircle>& circles, const RTFVector2D& p, float radius);

}  // namespace tesk::actor
