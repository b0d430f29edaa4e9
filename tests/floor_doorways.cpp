#include "floor_doorways.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tesk::testing {

namespace {

using actor::FloorBox;
using actor::FloorSegment;

// How far beyond an edge its room's floor is looked for: well inside a neighbour's footprint, well
// short of its far side.
constexpr float kBeyond = 0.01f;
// Points of two openings this near each other are one.
constexpr float kSamePoint = 1e-4f;

bool SameOpening(const FloorSegment& s, const FloorSegment& t) {
  return (actor::Apart(s.a, t.a) < kSamePoint && actor::Apart(s.b, t.b) < kSamePoint) ||
         (actor::Apart(s.a, t.b) < kSamePoint && actor::Apart(s.b, t.a) < kSamePoint);
}

// The part of the opening, as distances from its end a, before which the box stands within `length`
// of the opening's line; none where the box stands before none of the line.
std::optional<std::pair<float, float>> Shadow(const FloorSegment& opening, const FloorBox& box, float length) {
  const RTFVector2D along = actor::Unit(opening.a, opening.b), across{-along.y, along.x};
  float t[4], s[4];
  for (int k = 0; k < 4; ++k) {
    const RTFVector2D d = actor::Minus(box.Corner(k), opening.a);
    t[k] = actor::Dot(d, along);
    s[k] = actor::Dot(d, across);
  }
  // The box cut to the band within `length` of the line: its corners inside the band and the points
  // where its sides cross the band's edges.
  float least = INFINITY, most = -INFINITY;
  const auto take = [&](float at) {
    least = std::min(least, at);
    most = std::max(most, at);
  };
  for (int k = 0; k < 4; ++k) {
    const int next = (k + 1) % 4;
    if (std::fabs(s[k]) <= length) take(t[k]);
    for (const float edge : {-length, length})
      if ((s[k] - edge) * (s[next] - edge) < 0.0f) take(t[k] + (edge - s[k]) / (s[next] - s[k]) * (t[next] - t[k]));
  }
  if (least > most) return std::nullopt;
  return std::make_pair(least, most);
}

// The longest part of [0, width] that none of the shadows covers.
float WidestGap(std::vector<std::pair<float, float>> shadows, float width) {
  std::sort(shadows.begin(), shadows.end());
  float widest = 0.0f, from = 0.0f;
  for (const auto& [begin, end] : shadows) {
    widest = std::max(widest, std::min(begin, width) - from);
    from = std::max(from, end);
  }
  return std::max(widest, width - from);
}

}  // namespace

std::optional<size_t> RoomBeyond(const actor::FloorPlan& plan, size_t room, size_t edge) {
  const FloorSegment e = plan.rooms[room].Edge(edge);
  const RTFVector2D middle{(e.a.x + e.b.x) * 0.5f, (e.a.y + e.b.y) * 0.5f};
  const RTFVector2D along = actor::Unit(e.a, e.b);
  for (const float side : {kBeyond, -kBeyond}) {
    const RTFVector2D p{middle.x - along.y * side, middle.y + along.x * side};
    if (plan.rooms[room].Holds(p)) continue;
    for (size_t other = 0; other < plan.rooms.size(); ++other)
      if (other != room && plan.rooms[other].Holds(p)) return other;
  }
  return std::nullopt;
}

bool HasDoorway(const actor::FloorPlan& plan, size_t room) {
  const actor::RoomFloor& floor = plan.rooms[room];
  for (size_t e = 0; e < floor.outline.size(); ++e)
    if (!floor.walls[e] && RoomBeyond(plan, room, e)) return true;
  return false;
}

std::vector<Doorway> Doorways(const actor::FloorPlan& plan, float length) {
  std::vector<Doorway> doorways;
  for (size_t r = 0; r < plan.rooms.size(); ++r) {
    const actor::RoomFloor& room = plan.rooms[r];
    for (size_t e = 0; e < room.outline.size(); ++e) {
      const std::optional<size_t> beyond = room.walls[e] ? std::nullopt : RoomBeyond(plan, r, e);
      const FloorSegment opening = room.Edge(e);
      if (!beyond || std::any_of(doorways.begin(), doorways.end(), [&](const Doorway& d) {
            return SameOpening(plan.rooms[d.room].Edge(d.edge), opening);
          }))
        continue;
      std::vector<std::pair<float, float>> shadows;
      for (const FloorBox& box : plan.obstacles)
        if (const auto shadow = Shadow(opening, box, length)) shadows.push_back(*shadow);
      const float width = actor::Apart(opening.a, opening.b);
      doorways.push_back(Doorway{r, e, *beyond, width, WidestGap(std::move(shadows), width)});
    }
  }
  return doorways;
}

}  // namespace tesk::testing
