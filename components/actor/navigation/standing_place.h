// Where an actor may stop: floor of his mesh that stands off every doorway (so that nobody who has
// stopped holds one), and clear of the people standing. A walk's goal is moved there, and so is the
// point a person asked to make way steps to.
#pragma once

#include <optional>
#include <vector>

#include "floor_plan.h"
#include "people_circles.h"
#include "walkable_mesh.h"

namespace tesk::actor {

// How far beyond his radius from a doorway's opening an actor stands clear of it.
inline constexpr float kClearOfDoorway = 0.2f;
// How far from a point its standing place is looked for.
inline constexpr float kMostPlaceShift = 3.0f;

// Whether a body of the radius at p stands in a doorway: nearer its opening than the radius and
// kClearOfDoorway.
bool InDoorway(const WalkableMesh& floor, const RTFVector2D& p, float radius);

// A way someone is to walk, which a standing place keeps `reach` off.
struct KeptClear {
  std::vector<FloorSegment> legs;
  float reach = 0.0f;
};

// The point itself where it is floor off every doorway, clear of the circles and of the way kept
// clear; else the nearest such point within kMostPlaceShift of it in the room that holds it (in any
// room, for a point outside every room); none where there is none.
std::optional<RTFVector2D> StandingPlace(const WalkableMesh& floor, const FloorPlan& plan, const RTFVector2D& p,
                                         float radius, const std::vector<PeopleCircle>& people,
                                         const KeptClear& way = {});

}  // namespace tesk::actor
