// The sweep over the whole sample level, in the staged store's hospital with the actor controller
// (actor-blocks' world), the doctor stepped frame by frame at 60 frames a second as the game steps
// him. Plans between every pair of a grid of floor points (one every 1.5 m in every room, the court
// and the port included): each gives a path whose legs keep the doctor's radius from every wall,
// doorway's jamb and prop, ending at the point or at the nearest floor he can stand on, or is
// refused with a message where the floor gives him no way there. Walks on foot from every point of
// the grid to a point in every room, and drives with the gurney and with the wheelchair between
// every pair of the rooms' points where one fits: each ends within its bound where it was sent
// (0.3 m on foot, 1.0 m driving, of the point or the nearest floor he can stand on), no step brings
// the doctor or his vehicle into a wall, a jamb or a prop, its length is at most 1.3 times the
// shortest clear way, and from where it ended a click elsewhere moves him. Each part prints its
// counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "doorway_passes.h"
#include "floor_plan.h"
#include "hospital_walks.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/rigid/rigid_calls.h"
#include "kivo/support/list.h"
#include "kivo/support/module_core.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_frame.h"
#include "vehicle_turns.h"
#include "walk_ending.h"
#include "walkable_meshes.h"

namespace {

using tesk::actor::WalkableMesh;
using tesk::testing::At;
using tesk::testing::Distance;
using tesk::testing::kDrivingNear;
using tesk::testing::kOnFootNear;
using tesk::testing::FloorSegment;
using tesk::testing::HospitalShapes;
using tesk::testing::kFrameMilliseconds;
using tesk::testing::kFrameSeconds;
using tesk::testing::Length;
using tesk::testing::Outcome;
using tesk::testing::Text;
using tesk::testing::WorldAt;
namespace calls = kivo::actor;

constexpr float kSpacing = 1.5f;
constexpr float kLongest = 1.3f;     // the longest walk, in shortest clear ways
constexpr float kShortWay = 1.0f;    // a way this short is measured against itself and this much more
constexpr float kReach = 2.0f;       // as far as a plan looks for floor near a point
constexpr float kTouch = 0.01f;      // how far short of his radius a leg may pass a wall or a prop
constexpr float kMoved = 0.1f;       // how far a click elsewhere moves him within kClickSeconds
constexpr float kClickSeconds = 2.0f;
constexpr int kMostFrames = 5 * 60 * 60;  // five minutes: longer than any move's bound
constexpr float kMiddle = 1e6f;      // an inset that takes a doorway at its middle
// A vehicle's refusal of a way where it would have no room to turn, though its floor leads there.
constexpr char kNoRoomToTurn[] = "The vehicle would have no room to turn";

// A point of the grid and the room it lies in.
struct GridPoint {
  RTFVector2D at;
  size_t room;
};

// The grid: points kSpacing apart in every room of the plan, half a spacing in from its
// footprint's least corner; and each room's most open point (the farthest from its walls and props,
// up to the 2 m the shapes measure; of those, the nearest the middle of its footprint).
struct FloorGrid {
  std::vector<GridPoint> points;
  std::vector<RTFVector2D> roomPoints;
};

FloorGrid GridOf(const tesk::actor::FloorPlan& plan, const HospitalShapes& shapes) {
  FloorGrid grid;
  for (size_t r = 0; r < plan.rooms.size(); ++r) {
    const auto& outline = plan.rooms[r].outline;
    float x0 = outline[0].x, z0 = outline[0].y, x1 = x0, z1 = z0;
    for (const RTFVector2D& p : outline) {
      x0 = std::min(x0, p.x), z0 = std::min(z0, p.y), x1 = std::max(x1, p.x), z1 = std::max(z1, p.y);
    }
    const RTFVector2D middle{(x0 + x1) * 0.5f, (z0 + z1) * 0.5f};
    std::optional<RTFVector2D> open;
    float openness = 0.0f;
    for (float z = z0 + kSpacing * 0.5f; z < z1; z += kSpacing)
      for (float x = x0 + kSpacing * 0.5f; x < x1; x += kSpacing) {
        const RTFVector2D p{x, z};
        if (!plan.rooms[r].Holds(p)) continue;
        grid.points.push_back(GridPoint{p, r});
        const float clearance = shapes.Clearance(p);
        if (!open || clearance > openness || (clearance == openness && Distance(p, middle) < Distance(*open, middle))) {
          open = p;
          openness = clearance;
        }
      }
    if (open) grid.roomPoints.push_back(*open);
  }
  return grid;
}

// The island of the mesh each point lies on (the points from which a way leads to one another share
// one); -1 for a point with no floor within reach.
std::vector<int> IslandsOf(const WalkableMesh& mesh, const std::vector<std::optional<RTFVector2D>>& points) {
  std::vector<int> islands;
  std::vector<RTFVector2D> firsts;
  for (const std::optional<RTFVector2D>& p : points) {
    int island = -1;
    for (size_t k = 0; p && island < 0 && k < firsts.size(); ++k)
      if (mesh.Way(*p, firsts[k], {})) island = static_cast<int>(k);
    if (p && island < 0) {
      island = static_cast<int>(firsts.size());
      firsts.push_back(*p);
    }
    islands.push_back(island);
  }
  return islands;
}

// Whether a plan takes the goal for a mistake: within a metre of the origin in x and z.
bool NearOrigin(const RTFVector2D& p) { return std::fabs(p.x) < 1.0f && std::fabs(p.y) < 1.0f; }

// The counts a part of the sweep prints.
struct Counts {
  int tried = 0, planned = 0, arrived = 0, refused = 0, caught = 0;
  std::map<std::string, int> reasons;
  float worstRatio = 0.0f;
  std::string worst;

  void Print(const char* part) const {
    std::ostringstream out;
    out << part << ": " << tried << " tried, " << planned << " planned, " << arrived << " arrived, " << refused
        << " refused, " << caught << " caught where a click elsewhere did not move them";
    for (const auto& [reason, count] : reasons) out << "\n  " << count << " x " << reason;
    out << "\n  worst length ratio " << worstRatio << (worst.empty() ? "" : " (" + worst + ")");
    std::printf("%s\n", out.str().c_str());
  }
};

class Sweep : public tesk::testing::HospitalWalks {
 protected:
  static void SetUpTestSuite() {
    HospitalWalks::SetUpTestSuite();
    if (!world_) return;
    const kivo::InstanceRef tree = tesk::testing::SampleHospitalTree();
    plan_ = tesk::actor::GatherFloorPlan(tree.get());
    grid_ = GridOf(plan_, shapes_);
  }

  void SetUp() override {
    HospitalWalks::SetUp();
    ASSERT_GE(plan_.rooms.size(), 14u) << "every room of the hospital";
    ASSERT_EQ(grid_.roomPoints.size(), plan_.rooms.size()) << "a point in every room";
  }

  // The mesh for the doctor as he is (on foot or driving), made once for each clearance.
  const WalkableMesh& Mesh() {
    const float clearance = tesk::actor::ClearanceOf(*w_);
    std::unique_ptr<WalkableMesh>& mesh = meshes_[clearance];
    if (!mesh) {
      const char16_t* why = u"";
      mesh = WalkableMesh::Build(plan_, clearance, &why);
      EXPECT_NE(mesh, nullptr);
    }
    return *mesh;
  }

  float SegmentLength() const { return tesk::actor::VehicleSegmentLength(w_->VehicleMode); }

  // Checks the walk or drive from `from` to the point and counts it: it ends within its bound, at
  // its point (`near`), or refused with the reason the log gives; no fault on the way; not longer
  // than kLongest shortest clear ways; then a click elsewhere moves him.
  // True when it arrived.
  bool Check(const char* kind, const RTFVector2D& from, const RTFVector2D& goal, const RTFVector2D& elsewhere,
             float near, Counts* counts) {
    const WalkableMesh& mesh = Mesh();
    const std::optional<RTFVector2D> start = mesh.Nearest(from, kReach), end = mesh.Nearest(goal, kReach);
    std::optional<std::vector<RTFVector2D>> way;
    if (start && end)
      if (auto found = mesh.Way(*start, *end, {})) way = std::move(found->corners);
    const std::string walk = std::string(kind) + " from " + Text(from) + " to " + Text(goal);
    log_.Skip();
    ++counts->tried;
    const Outcome outcome = GoTo(goal, kMostFrames);
    const std::string said = log_.Reasons();
    if (!outcome.planned) {
      ++counts->refused;
      ++counts->reasons[said.empty() ? "no reason given" : said];
      EXPECT_FALSE(said.empty()) << walk << ": refused without a reason";
      const bool noRoomToTurn = said.find(kNoRoomToTurn) != std::string::npos;
      EXPECT_FALSE(way && !(w_->Vehicle && noRoomToTurn)) << walk << ": refused though the floor leads there";
      return false;
    }
    ++counts->planned;
    float off = 0.0f;
    EXPECT_TRUE(way) << walk << ": planned though the floor leads nowhere there";
    EXPECT_EQ(outcome.fault, "") << walk;
    const float bound = tesk::actor::MoveBound(outcome.pathLength, w_->MaxSpeed);
    EXPECT_LE(outcome.frames * kFrameSeconds, bound + kFrameSeconds) << walk << ": moving past its bound, at "
                                                                      << Text(outcome.end);
    off = end ? Distance(outcome.end, *end) : Distance(outcome.end, goal);
    if (off <= near) {
      ++counts->arrived;
    } else {
      ++counts->reasons[said.empty() ? "stopped short without a reason" : said];
      // A walk arrives; a drive may stop short where its vehicle gets no nearer, saying why.
      EXPECT_FALSE(said.empty() || !w_->Vehicle)
          << walk << ": ends at " << Text(outcome.end) << ", " << off << " from its end "
          << (end ? Text(*end) : std::string("none")) << (said.empty() ? "" : ": " + said);
    }
    if (way && start) {
      // A vehicle's shortest clear way takes the doorways square on, as its own does, so that what
      // it trails or pushes passes them straight.
      const float segment = std::fabs(SegmentLength());
      const std::vector<RTFVector2D> clear =
          segment > 0.0f ? tesk::actor::SquareThroughDoorways(mesh, *start, *way, {}, segment, kMiddle) : *way;
      const float shortest = Distance(from, *start) + Length(*start, clear);
      const float ratio = outcome.walked / std::max(shortest, kShortWay);
      if (ratio > counts->worstRatio) {
        counts->worstRatio = ratio;
        counts->worst = walk;
      }
      // A vehicle's driving is measured by its path, which may move a corner on to where it has room
      // to turn: it backs and turns where it has to.
      const float length = segment > 0.0f ? outcome.pathLength : outcome.walked;
      const float turns = segment > 0.0f ? 2.0f * tesk::actor::kMostCornerShift : 0.0f;
      EXPECT_LE(length, std::max(kLongest * shortest, shortest + kShortWay) + turns)
          << walk << ": " << (segment > 0.0f ? "its path runs " : "walked ") << length
          << " where the shortest clear way is " << shortest;
    }
    const RTFVector2D root = WorldAt(w_->RootNode), body = WorldAt(w_->BodyNode);
    if (PlanTo(elsewhere)) {
      EXPECT_TRUE(world_->Call(calls::kFinalizePath, doctor_));
      for (int frame = 0; frame * kFrameSeconds < kClickSeconds && w_->Moving; ++frame)
        world_->Frame(kFrameMilliseconds);
      // A vehicle turning on the spot about its placement or its far end moves the other.
      const float moved =
          std::max(Distance(WorldAt(w_->RootNode), root), Distance(WorldAt(w_->BodyNode), body));
      if (moved < kMoved && w_->Moving) {
        ++counts->caught;
        // A walker always moves on; a vehicle caught where it can neither turn nor back away is
        // counted (it stops saying why).
        EXPECT_TRUE(w_->Vehicle) << walk << ": a click to " << Text(elsewhere) << " then leaves him at " << Text(root);
      }
    }
    EXPECT_TRUE(world_->Call(calls::kStopMoving, doctor_));
    return off <= near;
  }

  static tesk::actor::FloorPlan plan_;
  static FloorGrid grid_;
  std::map<float, std::unique_ptr<WalkableMesh>> meshes_;
};

tesk::actor::FloorPlan Sweep::plan_;
FloorGrid Sweep::grid_;

// Every pair of grid points: a path whose legs keep his radius off the walls and props (but for his
// first step onto the floor he can stand on, from a point in a prop or by a wall), ending at the
// floor nearest the point, or a refusal with a reason where that floor gives no way there (or
// where the goal lies within a metre of the level's origin, which a plan takes for a mistake).
using SweepPlans = Sweep;

TEST_F(SweepPlans, BetweenEveryPairOfFloorPoints) {
  const WalkableMesh& mesh = Mesh();
  std::vector<std::optional<RTFVector2D>> onFloor;
  for (const GridPoint& p : grid_.points) onFloor.push_back(mesh.NearestIn(p.at, kReach, p.room));
  const std::vector<int> islands = IslandsOf(mesh, onFloor);
  Counts counts;
  for (size_t i = 0; i < grid_.points.size(); ++i) {
    const RTFVector2D from = grid_.points[i].at;
    ASSERT_NO_FATAL_FAILURE(PlaceAt(from));
    for (size_t j = 0; j < grid_.points.size(); ++j) {
      if (j == i) continue;
      const RTFVector2D to = grid_.points[j].at;
      const std::string plan = "from " + Text(from) + " to " + Text(to);
      const bool leads = islands[i] >= 0 && islands[i] == islands[j] && !NearOrigin(to);
      log_.Skip();
      ++counts.tried;
      if (!PlanTo(to)) {
        ++counts.refused;
        const std::string said = log_.Reasons();
        ++counts.reasons[said.empty() ? "no reason given" : said];
        EXPECT_FALSE(said.empty()) << plan << ": refused without a reason";
        EXPECT_FALSE(leads) << plan << ": refused though the floor leads there";
        continue;
      }
      const std::optional<RTFVector2D>& start = onFloor[i];
      const std::optional<RTFVector2D>& end = onFloor[j];
      ++counts.planned;
      EXPECT_TRUE(leads) << plan << ": planned though the floor leads nowhere there";
      const std::vector<RTFVector2D> path = PathPoints();
      ASSERT_GE(path.size(), 2u) << plan;
      ASSERT_TRUE(end) << plan;
      EXPECT_LT(Distance(path.back(), *end), kTouch) << plan << ": ends at " << Text(path.back());
      const size_t firstLeg = Distance(path[0], *start) < kTouch ? 0 : 1;
      for (size_t i = firstLeg; i + 1 < path.size(); ++i) {
        std::string what;
        const float clearance = shapes_.Clearance(FloorSegment{path[i], path[i + 1]}, &what);
        EXPECT_GE(clearance, w_->Radius - kTouch)
            << plan << ": its leg " << Text(path[i]) << " - " << Text(path[i + 1]) << " passes " << clearance
            << " from " << what;
      }
    }
  }
  counts.Print("plans");
}

// The room whose node list holds the node, or null.
RTInstance RoomHolding(RTInstance tree, RTInstance node) {
  kivo::List* rooms = nullptr;
  if (!tesk::scene_tree::GetRoomList(tree, &rooms)) return nullptr;
  for (RTInstance room : kivo::ListItems<RTInstanceRecord>(rooms)) {
    kivo::List* nodes = nullptr;
    if (!kivo::room::GetNodeList(room, &nodes)) continue;
    for (RTInstance held : kivo::ListItems<RTInstanceRecord>(nodes))
      if (held == node) return room;
  }
  return nullptr;
}

// The gym's elliptical trainer swings about its place as the sample plays it: its node, as the game
// makes it (its motion player among its modifiers, its model's box its obstacle box, its room taking
// part), takes up the square its box turns in on the floor plan, the same at every heading, so that
// its swing makes no plan build the walkable floor again.
TEST_F(SweepPlans, ASwingingTrainerLeavesTheFloorPlanAsItWas) {
  const kivo::InstanceRef tree = tesk::testing::SampleHospitalTree();
  const RTInstance trainer = tesk::testing::HospitalNode("elliptical01");
  ASSERT_NE(trainer, nullptr);
  const RTInstance gym = RoomHolding(tree.get(), trainer);
  uint32_t flags = 0;
  ASSERT_TRUE(gym && kivo::room::GetFlags(gym, &flags));
  kivo::InstanceRef player;
  ASSERT_TRUE(kivo::ModuleCore()->CreateInstanceByString(nullptr, kivo::rigid::kClassName, player.out(), 0, 1));
  const RTFVector3D low{-0.35f, 0.0f, -0.9f, 0.0f}, high{0.35f, 1.6f, 0.9f, 0.0f};
  ASSERT_TRUE(kivo::scene_node::SetObstacleBox(trainer, &low, &high));
  ASSERT_TRUE(kivo::room::SetFlags(gym, flags & ~(kivo::room::kDisabled | kivo::room::kOutOfQuadTree)));
  const auto planAt = [&](float yaw) {
    EXPECT_TRUE(kivo::scene_node::SetEulerAngles(trainer, 0.0f, yaw, 0.0f));
    tesk::scene_tree::UpdateTransforms(tree.get(), 0);
    return tesk::actor::GatherFloorPlan(tree.get());
  };
  const tesk::actor::FloorPlan still = planAt(0.0f);
  ASSERT_TRUE(kivo::scene_node::AddModifier(trainer, player.get()));
  const tesk::actor::FloorPlan swinging = planAt(0.0f), swung = planAt(0.4f);
  EXPECT_TRUE(kivo::scene_node::RemoveModifier(trainer, player.get()));
  planAt(0.0f);
  EXPECT_TRUE(kivo::scene_node::SetObstacleBox(trainer, nullptr, nullptr));
  EXPECT_TRUE(kivo::room::SetFlags(gym, flags));
  ASSERT_EQ(still.obstacles.size(), plan_.obstacles.size() + 1) << "the trainer's box among the obstacles";
  EXPECT_FALSE(still.obstacles == swinging.obstacles) << "a still trainer takes up its box";
  EXPECT_TRUE(swinging.obstacles == swung.obstacles) << "the trainer's swing changes the floor plan";
}

// On foot from every point of the grid (from the floor he can stand on nearest it) to the point of
// every other room. The grid's points are taken in kWalkParts parts, every kWalkParts-th from the
// part's own on, each a suite of its own, so that they run side by side.
constexpr size_t kWalkParts = 4;

class SweepWalks : public Sweep {
 protected:
  void WalkFromEveryFloorPointOfThePart(size_t part) {
    const WalkableMesh& mesh = Mesh();
    const size_t rooms = grid_.roomPoints.size();
    Counts counts;
    for (size_t i = part; i < grid_.points.size(); i += kWalkParts) {
      const GridPoint& from = grid_.points[i];
      const std::optional<RTFVector2D> start = mesh.Nearest(from.at, kReach);
      if (!start) continue;
      for (size_t r = 0; r < rooms; ++r) {
        if (r == from.room) continue;
        ASSERT_NO_FATAL_FAILURE(PlaceAt(*start));
        Check("on foot", *start, grid_.roomPoints[r], grid_.roomPoints[(r + 1) % rooms], kOnFootNear, &counts);
      }
    }
    counts.Print(("walks on foot, part " + std::to_string(part + 1) + " of " + std::to_string(kWalkParts)).c_str());
  }
};

using SweepWalks1 = SweepWalks;
using SweepWalks2 = SweepWalks;
using SweepWalks3 = SweepWalks;
using SweepWalks4 = SweepWalks;

TEST_F(SweepWalks1, FromEveryFourthFloorPointToEveryRoom) { WalkFromEveryFloorPointOfThePart(0); }
TEST_F(SweepWalks2, FromEveryFourthFloorPointToEveryRoom) { WalkFromEveryFloorPointOfThePart(1); }
TEST_F(SweepWalks3, FromEveryFourthFloorPointToEveryRoom) { WalkFromEveryFloorPointOfThePart(2); }
TEST_F(SweepWalks4, FromEveryFourthFloorPointToEveryRoom) { WalkFromEveryFloorPointOfThePart(3); }

// The order in which a tour of the points takes every ordered pair of them once (an Euler circuit
// of the complete graph of their pairs), from the first point.
std::vector<size_t> TourOfEveryPair(size_t points) {
  std::vector<std::vector<size_t>> next(points);
  for (size_t i = 0; i < points; ++i)
    for (size_t j = points; j-- > 0;)
      if (j != i) next[i].push_back(j);
  std::vector<size_t> stack{0}, tour;
  while (!stack.empty()) {
    const size_t at = stack.back();
    if (next[at].empty()) {
      tour.push_back(at);
      stack.pop_back();
    } else {
      stack.push_back(next[at].back());
      next[at].pop_back();
    }
  }
  std::reverse(tour.begin(), tour.end());
  return tour;
}

// The gurney and the wheelchair driven between every pair of the rooms' points, in one tour each,
// from the middle of Main Exam. A vehicle may be refused a way where it would have no room to turn,
// or stop short where it gets no nearer, each saying why; but between the rooms a gurney is driven
// across in the sample (the exam room, the corridor, the main entrance and the court) every drive
// arrives.
using SweepDrives = Sweep;

TEST_F(SweepDrives, BetweenEveryPairOfRooms) {
  const RTFVector2D roomy[] = {{3, 3}, {9, 3}, {15, 3}, {16, -7}};
  std::vector<bool> gurneyRoom(grid_.roomPoints.size(), false);
  for (size_t r = 0; r < plan_.rooms.size() && r < gurneyRoom.size(); ++r)
    for (const RTFVector2D& p : roomy) gurneyRoom[r] = gurneyRoom[r] || plan_.rooms[r].Holds(p);
  const struct {
    const char* name;
    RTSuccess (*add)(RTInstance, const RTFVector3D*, uint32_t*);
    varno::NativeMethodSlot use;
  } vehicles[] = {{"the gurney", calls::AddGurney, calls::kUseGurneyN},
                  {"the wheelchair", calls::AddWheelchair, calls::kUseWheelchairN}};
  const std::vector<size_t> tour = TourOfEveryPair(grid_.roomPoints.size());
  for (const auto& vehicle : vehicles) {
    ASSERT_NO_FATAL_FAILURE(SetUp());
    ASSERT_NO_FATAL_FAILURE(PlaceAt(RTFVector2D{1.5f, -3.0f}));
    ASSERT_NO_FATAL_FAILURE(TakeVehicle(vehicle.add, vehicle.use));
    Counts counts;
    for (size_t i = 1; i < tour.size(); ++i) {
      const RTFVector2D goal = grid_.roomPoints[tour[i]];
      const RTFVector2D elsewhere = grid_.roomPoints[tour[(i + 1) % tour.size()]];
      const RTFVector2D from = WorldAt(w_->RootNode);
      const bool arrived = Check(vehicle.name, from, goal, elsewhere, kDrivingNear, &counts);
      // From a gurney's room (where the drive before arrived) to another every drive arrives.
      const bool fromGurneyRoom = gurneyRoom[tour[i - 1]] && Distance(from, grid_.roomPoints[tour[i - 1]]) < kDrivingNear;
      EXPECT_TRUE(arrived || !fromGurneyRoom || !gurneyRoom[tour[i]])
          << vehicle.name << " from room " << tour[i - 1] << " to room " << tour[i] << " at " << Text(goal);
    }
    counts.Print(vehicle.name);
  }
}

}  // namespace
