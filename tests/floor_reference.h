// Where a body of a given clearance (its reach from its centre) can go on a floor plan, measured from
// the plan's walls, openings and obstacle boxes directly, apart from any walkable mesh: the tests
// judge the mesh's plans against it. Free floor is sampled every kFloorSample (free_floor.h);
// shortest ways are found on a visibility graph of the corners a way bends round (clear_ways.h);
// the doorways' widths for a vehicle driven straight through are in floor_doorways.h, and where a
// vehicle drives and turns by its shape in vehicle_reach.h.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "clear_ways.h"
#include "floor_plan.h"
#include "floor_shapes.h"
#include "free_floor.h"

namespace tesk::testing {

// How far a point is moved to the free floor nearest it.
inline constexpr float kFloorReach = 2.0f;
// The spacing of the free floor's samples.
inline constexpr float kFloorSample = 0.05f;

// Why a body cannot get from one point to another.
enum class Refusal {
  kNone,             // it can
  kNoFloorAtStart,   // no free floor near the start
  kNoFloorAtGoal,    // no free floor near the goal
  kNoDoorway,        // the goal lies in another room than the start, and no opening of one of the
                     // two leads to another room's floor
  kNoWayWideEnough,  // the goal has free floor near it, but no way there is wide enough for the body
  kNoRoomToTurn,     // a way is wide enough for the body, but a vehicle of its shape cannot turn into
                     // it (vehicle_reach.h)
};

const char* NameOf(Refusal refusal);
inline void PrintTo(Refusal refusal, std::ostream* out) { *out << NameOf(refusal); }

// A place of the free floor: where the body stands and the island of free floor it stands on.
struct FreePlace {
  RTFVector2D at;
  int island = -1;
};

class FloorReference {
 public:
  // Throws std::invalid_argument for a clearance less than the samples' spacing, which could not
  // keep a wall between two free samples.
  FloorReference(actor::FloorPlan plan, float clearance);
  FloorReference(const FloorReference&) = delete;  // its parts keep references to its plan
  FloorReference& operator=(const FloorReference&) = delete;

  float clearance() const { return clearance_; }
  const actor::FloorPlan& plan() const { return plan_; }
  const FloorShapes& shapes() const { return shapes_; }
  int IslandCount() const { return free_.IslandCount(); }

  // Where a start at the point is moved: the nearest free sample within kFloorReach that a straight
  // step reaches coming no nearer a wall or a box than the point lies (up to the clearance), and
  // crossing no wall, or the point itself where the body stands free there on that sample's floor;
  // with its island. None where there is no such sample.
  std::optional<FreePlace> FreeNear(const RTFVector2D& p) const;
  // Where a goal at the point is moved: the same, the sample's step crossing no wall but passing
  // props too (a click behind one is taken to the floor nearest it).
  std::optional<FreePlace> GoalNear(const RTFVector2D& p) const;

  // Why the body cannot get from one point to the other (moved to their free places, FreeNear's and
  // GoalNear's), or kNone.
  Refusal WhyNot(const RTFVector2D& from, const RTFVector2D& to) const;
  // The same where the points' free places are known.
  Refusal WhyNot(const RTFVector2D& from, const std::optional<FreePlace>& start, const RTFVector2D& to,
                 const std::optional<FreePlace>& goal) const;
  bool Reachable(const RTFVector2D& from, const RTFVector2D& to) const { return WhyNot(from, to) == Refusal::kNone; }

  // The length of the shortest way from the free place of `from` to that of `to` (not counting the
  // steps from the points to their places); none where the body cannot get there.
  std::optional<float> ShortestWay(const RTFVector2D& from, const RTFVector2D& to) const;
  // The same from one free place to each of many, found in one search.
  std::vector<std::optional<float>> ShortestWays(const FreePlace& from, const std::vector<FreePlace>& to) const;

  // The rooms (in order, the room itself among them) that a body on any island of the room's free
  // floor can reach; none for a room without free floor.
  std::vector<size_t> ReachableRooms(size_t fromRoom) const;

 private:
  // The free place nearest the point within kFloorReach that `takes` (FreeNear).
  std::optional<FreePlace> PlaceNear(const RTFVector2D& p, const std::function<bool(const RTFVector2D&)>& takes) const;
  // The room holding the point, else the one holding its free place; null for neither.
  const actor::RoomFloor* RoomOf(const FreePlace& place, const RTFVector2D& p) const;

  actor::FloorPlan plan_;
  float clearance_;
  FloorShapes shapes_;
  FreeFloor free_;
  ClearWays ways_;
  std::vector<std::vector<int>> roomIslands_;  // the islands of each room's free floor, in order
};

}  // namespace tesk::testing
