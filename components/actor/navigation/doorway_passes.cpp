#include "doorway_passes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace tesk::actor {

namespace {

constexpr float kAtStartOrGoal = 0.05f;  // how near the actor's start and goal a leg's ends count as them
// How far from a doorway's middle, in the lengths its pass reaches back, a vehicle standing before it
// counts as beside it: by Exam 1's doorway, 1.4 m from its line and 2.1 m along it, a gurney drove
// 2.8 m out into Main Exam to come square on to it.
constexpr float kBesideDoorway = 1.25f;

// The first doorway the way from `from` through `corners` crosses, and the leg that does.
struct Crossing {
  const FloorBox* doorway;
  RTFVector2D legStart, legEnd;
};

std::optional<Crossing> FirstCrossing(const std::vector<FloorBox>& doorways, const std::vector<bool>& tried,
                                      const RTFVector2D& from, const std::vector<RTFVector2D>& corners) {
  RTFVector2D at = from;
  for (const RTFVector2D& corner : corners) {
    for (size_t d = 0; d < doorways.size(); ++d)
      if (!tried[d] && CrossesDoorway(at, corner, doorways[d])) return Crossing{&doorways[d], at, corner};
    at = corner;
  }
  return std::nullopt;
}

// How far the point lies from the doorway's line.
float FromLine(const FloorBox& doorway, const RTFVector2D& p) {
  return std::fabs((p.x - doorway.centre.x) * doorway.along.x + (p.y - doorway.centre.y) * doorway.along.y);
}

// Whether the point lies on the side of the doorway's line the way comes from.
bool BeforeDoorway(const FloorBox& doorway, const RTFVector2D& across, const RTFVector2D& p) {
  return (p.x - doorway.centre.x) * across.x + (p.y - doorway.centre.y) * across.y < 0.0f;
}

// The point, where the floor holds it.
std::optional<RTFVector2D> IfOnFloor(const WalkableMesh& floor, const RTFVector2D& p) {
  return floor.OnFloor(p) ? std::optional<RTFVector2D>(p) : std::nullopt;
}

}  // namespace

bool CrossesDoorway(const RTFVector2D& a, const RTFVector2D& b, const FloorBox& doorway) {
  return SegmentsCross(FloorSegment{a, b}, FloorSegment{doorway.Corner(0), doorway.Corner(1)});
}

std::vector<RTFVector2D> SquareThroughDoorways(const WalkableMesh& floor, const RTFVector2D& start,
                                               const std::vector<RTFVector2D>& way, float reach, float runOn,
                                               const WayBetween& between) {
  const std::vector<FloorBox>& doorways = floor.doorways();
  std::vector<bool> tried(doorways.size(), false);
  std::vector<RTFVector2D> taken, rest = way;
  RTFVector2D from = start;
  while (const std::optional<Crossing> crossing = FirstCrossing(doorways, tried, from, rest)) {
    tried[static_cast<size_t>(crossing->doorway - doorways.data())] = true;
    const FloorBox& doorway = *crossing->doorway;
    // Across the doorway, the way it is taken.
    RTFVector2D across = doorway.along;
    const RTFVector2D leg{crossing->legEnd.x - crossing->legStart.x, crossing->legEnd.y - crossing->legStart.y};
    if (leg.x * across.x + leg.y * across.y < 0.0f) across = RTFVector2D{-across.x, -across.y};
    const RTFVector2D& at = doorway.centre;  // it goes through the middle
    // Not farther back than where the actor stands, where his way crosses it from there or he
    // stands before it within kBesideDoorway times `reach` of its middle (beside it, he would drive
    // back only to come on again), nor farther on than his goal.
    const bool fromStart =
        Apart(crossing->legStart, start) < kAtStartOrGoal ||
        (taken.empty() && BeforeDoorway(doorway, across, start) && Apart(start, doorway.centre) < kBesideDoorway * reach);
    const bool toGoal = Apart(crossing->legEnd, rest.back()) < kAtStartOrGoal;
    const float back = fromStart ? std::min(reach, FromLine(doorway, start)) : reach;
    const float runsOn = reach + runOn;
    const float on = toGoal ? std::min(runsOn, FromLine(doorway, crossing->legEnd)) : runsOn;
    const std::optional<RTFVector2D> before = IfOnFloor(floor, RTFVector2D{at.x - across.x * back, at.y - across.y * back});
    const std::optional<RTFVector2D> beyond = IfOnFloor(floor, RTFVector2D{at.x + across.x * on, at.y + across.y * on});
    if (!before || !beyond || !floor.LineClear(*before, *beyond)) continue;
    // Already nearer the doorway than `reach` where it stands, it goes straight through from there.
    const bool near = fromStart && back < reach && floor.LineClear(from, *beyond);
    // Its goal beyond the doorway nearer than the pass runs on, it goes straight on through to it
    // (whatever way the floor's shortest takes after the doorway, round a jamb or a prop): a turn just
    // beyond the doorway onto its goal would take it longer than the whole drive there.
    const RTFVector2D goal = rest.back();
    const bool goalNear = !BeforeDoorway(doorway, across, goal) && FromLine(doorway, goal) < runsOn &&
                          floor.LineClear(near ? from : *before, goal);
    using Corners = std::optional<std::vector<RTFVector2D>>;
    const Corners toDoorway = near ? Corners(std::vector<RTFVector2D>{}) : between(from, *before);
    const Corners onward = goalNear ? Corners(std::vector<RTFVector2D>{goal}) : between(*beyond, goal);
    if (!toDoorway || !onward) continue;
    taken.insert(taken.end(), toDoorway->begin(), toDoorway->end());
    if (!goalNear) taken.push_back(*beyond);
    from = taken.empty() ? start : taken.back();
    rest = *onward;
  }
  taken.insert(taken.end(), rest.begin(), rest.end());
  return taken;
}

WayBetween Remembering(WayBetween between) {
  using Ends = std::array<float, 4>;
  auto found = std::make_shared<std::map<Ends, std::optional<std::vector<RTFVector2D>>>>();
  return [between = std::move(between), found](const RTFVector2D& a, const RTFVector2D& b) {
    const Ends ends{a.x, a.y, b.x, b.y};
    auto known = found->find(ends);
    if (known == found->end()) known = found->emplace(ends, between(a, b)).first;
    return known->second;
  };
}

}  // namespace tesk::actor
