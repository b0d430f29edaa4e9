#include "floor_reference.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tesk::testing {

namespace {

// The clearance, once it is known to be fine enough for the samples.
float Checked(float clearance) {
  if (!(clearance >= kFloorSample))
    throw std::invalid_argument("a floor reference needs a clearance of at least its samples' spacing");
  return clearance;
}

// How much nearer a wall or a box than the point lies a step from it to the free floor may pass: the
// rounding of a step straight away from it.
constexpr float kStepRounding = 1e-3f;

// How many samples' spacings from its nearest free sample a free point may lie and stand on that
// sample's floor: the samples lie a spacing apart, and an edge of the free floor between two.
constexpr float kOwnSample = 2.0f;

bool Meet(const std::vector<int>& a, const std::vector<int>& b) {
  return std::any_of(a.begin(), a.end(), [&](int island) { return std::binary_search(b.begin(), b.end(), island); });
}

}  // namespace

const char* NameOf(Refusal refusal) {
  switch (refusal) {
    case Refusal::kNone: return "none";
    case Refusal::kNoFloorAtStart: return "no floor at the start";
    case Refusal::kNoFloorAtGoal: return "no floor at the goal";
    case Refusal::kNoDoorway: return "no doorway";
    case Refusal::kNoWayWideEnough: return "no way wide enough";
    case Refusal::kNoRoomToTurn: return "no room to turn";
  }
  return "unknown";
}

FloorReference::FloorReference(actor::FloorPlan plan, float clearance)
    : plan_(std::move(plan)),
      clearance_(Checked(clearance)),
      shapes_(plan_),
      free_(plan_, shapes_, clearance_, kFloorSample),
      ways_(plan_, shapes_, clearance_) {
  for (const actor::RoomFloor& room : plan_.rooms) roomIslands_.push_back(free_.IslandsIn(room));
}

std::optional<FreePlace> FloorReference::PlaceNear(const RTFVector2D& p,
                                                   const std::function<bool(const RTFVector2D&)>& takes) const {
  const std::optional<FreeFloor::Sample> sample = free_.NearestFree(p, kFloorReach, takes);
  if (!sample) return std::nullopt;
  // A free point is its own place where it stands on the sample's floor, not in a pocket of its
  // own too small for a sample (a corner a prop closes), apart from the floor taken.
  const RTFVector2D centre = free_.Centre(*sample);
  const bool own = shapes_.Free(p, clearance_) && actor::Apart(p, centre) <= kOwnSample * kFloorSample;
  return FreePlace{own ? p : centre, free_.IslandOf(*sample)};
}

std::optional<FreePlace> FloorReference::FreeNear(const RTFVector2D& p) const {
  // The step there keeps the body no nearer a wall or a box than it stands (its clearance at most):
  // never through a wall, nor past a prop out of a corner the prop closes.
  const float standing = std::min(clearance_, shapes_.Clearance(p)) - kStepRounding;
  return PlaceNear(p, [&](const RTFVector2D& at) {
    return !plan_.WallBetween(p, at) && shapes_.KeepsClear(p, at, standing);
  });
}

std::optional<FreePlace> FloorReference::GoalNear(const RTFVector2D& p) const {
  return PlaceNear(p, [&](const RTFVector2D& at) { return !plan_.WallBetween(p, at); });
}

Refusal FloorReference::WhyNot(const RTFVector2D& from, const RTFVector2D& to) const {
  return WhyNot(from, FreeNear(from), to, GoalNear(to));
}

Refusal FloorReference::WhyNot(const RTFVector2D& from, const std::optional<FreePlace>& start, const RTFVector2D& to,
                               const std::optional<FreePlace>& goal) const {
  if (!start) return Refusal::kNoFloorAtStart;
  // A goal in another room than the start, one of the two without a doorway, has none whatever
  // floor lies near it: no click in that room would do.
  const actor::RoomFloor* goalRoom = goal ? RoomOf(*goal, to) : plan_.RoomHolding(to);
  const actor::RoomFloor* startRoom = RoomOf(*start, from);
  const auto walled = [&](const actor::RoomFloor* room) {
    return room && !plan_.HasDoorway(static_cast<size_t>(room - plan_.rooms.data()));
  };
  if (goalRoom && goalRoom != startRoom && (walled(goalRoom) || walled(startRoom))) return Refusal::kNoDoorway;
  if (!goal) return Refusal::kNoFloorAtGoal;
  if (start->island == goal->island) return Refusal::kNone;
  return Refusal::kNoWayWideEnough;
}

const actor::RoomFloor* FloorReference::RoomOf(const FreePlace& place, const RTFVector2D& p) const {
  const actor::RoomFloor* room = plan_.RoomHolding(p);
  return room ? room : plan_.RoomHolding(place.at);
}

std::optional<float> FloorReference::ShortestWay(const RTFVector2D& from, const RTFVector2D& to) const {
  const std::optional<FreePlace> start = FreeNear(from), goal = GoalNear(to);
  if (!start || !goal || start->island != goal->island) return std::nullopt;
  return ways_.Length(start->at, goal->at);
}

std::vector<std::optional<float>> FloorReference::ShortestWays(const FreePlace& from,
                                                               const std::vector<FreePlace>& to) const {
  std::vector<size_t> reached;
  std::vector<RTFVector2D> places;
  for (size_t i = 0; i < to.size(); ++i)
    if (to[i].island == from.island) {
      reached.push_back(i);
      places.push_back(to[i].at);
    }
  const std::vector<std::optional<float>> found = ways_.Lengths(from.at, places);
  std::vector<std::optional<float>> lengths(to.size());
  for (size_t k = 0; k < reached.size(); ++k) lengths[reached[k]] = found[k];
  return lengths;
}

std::vector<size_t> FloorReference::ReachableRooms(size_t fromRoom) const {
  std::vector<size_t> rooms;
  for (size_t r = 0; r < roomIslands_.size(); ++r)
    if (Meet(roomIslands_[fromRoom], roomIslands_[r])) rooms.push_back(r);
  return rooms;
}

}  // namespace tesk::testing
