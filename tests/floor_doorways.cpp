#include "floor_doorways.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tesk::testing {

namespace {

using actor::FloorBox;
using actor::FloorSegment;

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

std::vector<Doorway> Doorways(const actor::FloorPlan& plan, float length) {
  std::vector<Doorway> doorways;
  for (size_t r = 0; r < plan.rooms.size(); ++r) {
    const actor::RoomFloor& room = plan.rooms[r];
    for (size_t e = 0; e < room.outline.size(); ++e) {
      const std::optional<size_t> beyond = room.walls[e] ? std::nullopt : plan.RoomBeyond(r, e);
      const FloorSegment opening = room.EdgeFrom(e);
      if (!beyond || std::any_of(doorways.begin(), doorways.end(), [&](const Doorway& d) {
            return SameOpening(plan.rooms[d.room].EdgeFrom(d.edge), opening);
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
