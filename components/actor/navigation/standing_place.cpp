/*
 * Finds a stopping point that is on the floor, in the room holding the start point (any room when
 * none holds it), off every doorway, clear of the people and farther than reach from each
 * kept-clear leg. The point itself is tried first, then rings 0.1 apart out to kMostPlaceShift, 24
 * points each, nearest ring first.
 */
#include "standing_place.h"

#include <cmath>

namespace tesk::actor {

namespace {

constexpr float kRingStep = 0.1f;
constexpr float kInsideTheEdge = 0.05f;
constexpr int kPointsOnARing = 24;
constexpr float kFullTurn = 6.2831853f;

bool OffTheWay(const KeptClear& way, const RTFVector2D& p) {
  for (const FloorSegment& leg : way.legs)
    if (FloorBox::Segment(leg.a, leg.b).DistanceTo(p) < way.reach) return false;
  return true;
}

bool Stands(const WalkableMesh& floor, const FloorPlan& plan, const RoomFloor* room, const RTFVector2D& p,
            float radius, const std::vector<PeopleCircle>& people, const KeptClear& way) {
  return floor.OnFloor(p) && (!room || plan.RoomHolding(p) == room) && !InDoorway(floor, p, radius) &&
         !Overlaps(people, p, radius) && OffTheWay(way, p);
}

}  // namespace

bool InDoorway(const WalkableMesh& floor, const RTFVector2D& p, float radius) {
  for (const FloorBox& doorway : floor.doorways())
    if (doorway.DistanceTo(p) < radius + kClearOfDoorway) return true;
  return false;
}

std::optional<RTFVector2D> StandingPlace(const WalkableMesh& floor, const FloorPlan& plan, const RTFVector2D& p,
                                         float radius, const std::vector<PeopleCircle>& people, const KeptClear& way) {
  const RoomFloor* room = plan.RoomHolding(p);
  if (Stands(floor, plan, room, p, radius, people, way)) return p;
  // The 1e-4 lets the accumulated float steps still reach the 3.0 ring, giving 30 rings in all.
  for (float ring = kRingStep; ring <= kMostPlaceShift + 1e-4f; ring += kRingStep) {
    for (int i = 0; i < kPointsOnARing; ++i) {
      const float angle = kFullTurn * static_cast<float>(i) / kPointsOnARing;
      // A hair beyond the ring, so that a place on the floor's edge is taken a hair inside it.
      const RTFVector2D q{p.x + std::cos(angle) * ring, p.y + std::sin(angle) * ring};
      const RTFVector2D inside{p.x + std::cos(angle) * (ring + kInsideTheEdge), p.y + std::sin(angle) * (ring + kInsideTheEdge)};
      // Both points must stand, and the one returned is the outer point.
      if (Stands(floor, plan, room, q, radius, people, way) && Stands(floor, plan, room, inside, radius, people, way))
        return inside;
    }
  }
  return std::nullopt;
}

}  // namespace tesk::actor
