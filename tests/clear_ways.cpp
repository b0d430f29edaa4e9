#include "clear_ways.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <tuple>
#include <utility>

namespace tesk::testing {

namespace {

constexpr float kPi = 3.14159265358979f;
// Corner points this near each other are one (the ends of the walls two rooms share).
constexpr float kSamePoint = 1e-4f;

struct CornerPoint {
  RTFVector2D centre;
  RTFVector2D axis;  // the direction its polygon's first corner lies in
};

// The points a way may bend round, once each: the walls' ends, their polygons set along their
// walls, and the boxes' corners, along their first sides.
std::vector<CornerPoint> CornerPoints(const actor::FloorPlan& plan) {
  std::map<std::pair<long, long>, CornerPoint> corners;
  const auto add = [&](const RTFVector2D& p, const RTFVector2D& axis) {
    corners.emplace(std::make_pair(std::lround(p.x / kSamePoint), std::lround(p.y / kSamePoint)), CornerPoint{p, axis});
  };
  for (const actor::RoomFloor& room : plan.rooms)
    for (size_t e = 0; e < room.outline.size(); ++e)
      if (room.walls[e]) {
        const actor::FloorSegment wall = room.EdgeFrom(e);
        add(wall.a, actor::Unit(wall.a, wall.b));
        add(wall.b, actor::Unit(wall.a, wall.b));
      }
  for (const actor::FloorBox& box : plan.obstacles)
    for (int k = 0; k < 4; ++k) add(box.Corner(k), box.across);
  std::vector<CornerPoint> points;
  for (const auto& entry : corners) points.push_back(entry.second);
  return points;
}

}  // namespace

ClearWays::ClearWays(const actor::FloorPlan& plan, const FloorShapes& shapes, float clearance)
    : shapes_(shapes), clearance_(clearance) {
  const float step = 2.0f * kPi / kBendSteps;
  radius_ = (clearance + kBendMargin) / std::cos(step * 0.5f);
  slack_ = radius_ - clearance;
  for (const CornerPoint& corner : CornerPoints(plan)) {
    // The same point for the same corner whichever way round it is reached.
    const auto polygonCorner = [&](int k) {
      k = (k + kBendSteps) % kBendSteps;
      const float c = std::cos(step * k), s = std::sin(step * k);
      return RTFVector2D{corner.centre.x + radius_ * (corner.axis.x * c - corner.axis.y * s),
                         corner.centre.y + radius_ * (corner.axis.x * s + corner.axis.y * c)};
    };
    for (int k = 0; k < kBendSteps; ++k) {
      const RTFVector2D at = polygonCorner(k);
      if (shapes.Free(at, clearance - slack_))
        bends_.push_back(Bend{at, corner.centre, polygonCorner(k - 1), polygonCorner(k + 1)});
    }
  }
  legs_.resize(bends_.size());
}

bool ClearWays::Taut(const Bend& bend, const RTFVector2D& toward) const {
  return actor::Side(bend.at, toward, bend.before) * actor::Side(bend.at, toward, bend.after) >= 0 ||
         actor::Apart(bend.centre, toward) < radius_;
}

bool ClearWays::Clear(const RTFVector2D& a, const RTFVector2D& b) const {
  return shapes_.Clear(a, b, clearance_ - slack_);
}

const std::vector<ClearWays::Leg>& ClearWays::LegsFrom(size_t bend) const {
  std::optional<std::vector<Leg>>& legs = legs_[bend];
  if (!legs) {
    legs.emplace();
    const Bend& from = bends_[bend];
    for (size_t to = 0; to < bends_.size(); ++to)
      if (to != bend && Taut(from, bends_[to].at) && Taut(bends_[to], from.at) && Clear(from.at, bends_[to].at))
        legs->push_back(Leg{to, actor::Apart(from.at, bends_[to].at)});
  }
  return *legs;
}

const std::vector<ClearWays::Leg>& ClearWays::LegsOf(const RTFVector2D& p) const {
  const auto [found, added] = pointLegs_.try_emplace(std::make_pair(p.x, p.y));
  if (added)
    for (size_t to = 0; to < bends_.size(); ++to)
      if (Taut(bends_[to], p) && Clear(p, bends_[to].at))
        found->second.push_back(Leg{to, actor::Apart(p, bends_[to].at)});
  return found->second;
}

std::optional<float> ClearWays::Length(const RTFVector2D& from, const RTFVector2D& to) const {
  if (Clear(from, to)) return actor::Apart(from, to);
  constexpr float kNone = std::numeric_limits<float>::infinity();
  const std::vector<Leg>& last = LegsOf(to);
  if (last.empty()) return std::nullopt;
  std::vector<float> toGoal(bends_.size(), kNone);
  for (const Leg& leg : last) toGoal[leg.to] = leg.length;
  // A* over the bends, each reached at its least length so far; the straight line to the goal is
  // the estimate of what is left.
  std::vector<float> reached(bends_.size(), kNone);
  using Entry = std::tuple<float, float, size_t>;  // estimate of the whole way, length so far, bend
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const auto reach = [&](size_t bend, float length) {
    if (length >= reached[bend]) return;
    reached[bend] = length;
    open.emplace(length + actor::Apart(bends_[bend].at, to), length, bend);
  };
  for (const Leg& leg : LegsOf(from)) reach(leg.to, leg.length);
  float best = kNone;
  while (!open.empty()) {
    const auto [estimate, length, bend] = open.top();
    open.pop();
    if (estimate >= best) break;
    if (length > reached[bend]) continue;
    best = std::min(best, length + toGoal[bend]);
    for (const Leg& leg : LegsFrom(bend)) reach(leg.to, length + leg.length);
  }
  if (best == kNone) return std::nullopt;
  return best;
}

std::vector<std::optional<float>> ClearWays::Lengths(const RTFVector2D& from,
                                                     const std::vector<RTFVector2D>& to) const {
  constexpr float kNone = std::numeric_limits<float>::infinity();
  // Every bend at its least length from the point (Dijkstra's search), then each goal by its legs.
  std::vector<float> reached(bends_.size(), kNone);
  using Entry = std::pair<float, size_t>;  // length so far, bend
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const auto reach = [&](size_t bend, float length) {
    if (length >= reached[bend]) return;
    reached[bend] = length;
    open.emplace(length, bend);
  };
  for (const Leg& leg : LegsOf(from)) reach(leg.to, leg.length);
  while (!open.empty()) {
    const auto [length, bend] = open.top();
    open.pop();
    if (length > reached[bend]) continue;
    for (const Leg& leg : LegsFrom(bend)) reach(leg.to, length + leg.length);
  }
  std::vector<std::optional<float>> lengths;
  for (const RTFVector2D& goal : to) {
    float best = Clear(from, goal) ? actor::Apart(from, goal) : kNone;
    for (const Leg& leg : LegsOf(goal)) best = std::min(best, reached[leg.to] + leg.length);
    lengths.push_back(best == kNone ? std::nullopt : std::optional<float>(best));
  }
  return lengths;
}

}  // namespace tesk::testing
