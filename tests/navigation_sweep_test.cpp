// The sweep over the whole sample level, in the staged store's hospital with the actor controller
// (actor-blocks' world), the doctor stepped frame by frame at 60 frames a second as the game steps
// him, judged by the floor reference made apart from the walkable meshes under test (sweep_judge.h).
// Its points: one every 1.5 m in every room (the court and the port included), each room's most
// open point, and the corners of the walker's mesh nearest each room's footprint corners. Plans
// between every pair of points and walks on foot from every point 1.5 m apart to a point of every
// room (its most open point or a corner of its floor, by turns), and drives with the gurney and with the
// wheelchair between every pair of the rooms' points: each is planned where the reference finds a
// way and refused for the reference's reason where it finds none; a path's legs keep the doctor's
// radius (a vehicle's half breadth) off every wall, jamb and prop; a path, a walk and a drive end
// where he stands nearest the point (0.3 m on foot, 1.0 m driving) and are at most 1.3 times the
// reference's shortest way (drives 1.5 times, or their vehicle's shortest drive by its shape); a
// drive is refused for no room to turn where the vehicle's shape cannot turn into its way; the
// counts of each part are the reference's; no step brings the doctor or his vehicle into a wall, a
// jamb or a prop; and from where each walk or drive ended a click to where a way leads moves him.
// Plans with each vehicle to every half-metre point of the level all end. A goal within a metre of
// the level's origin is refused for that, as plans take it for a mistake. Each part prints its
// counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actor_frame.h"
#include "floor_plan.h"
#include "floor_tiling.h"
#include "judged_walks.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/rigid/rigid_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "kivo/support/module_core.h"
#include "standing_place.h"
#include "sweep_judge.h"
#include "tesk/scene/scene_tree_calls.h"
#include "walk_ending.h"
#include "walkable_meshes.h"

namespace {

using tesk::actor::Apart;
using tesk::actor::WalkableMesh;
using tesk::testing::Answer;
using tesk::testing::Fault;
using tesk::testing::Findings;
using tesk::testing::HospitalShapes;
using tesk::testing::kDrivingNear;
using tesk::testing::kFrameMilliseconds;
using tesk::testing::kFrameSeconds;
using tesk::testing::kGoalNearOrigin;
using tesk::testing::kOnFootNear;
using tesk::testing::NearOrigin;
using tesk::testing::Outcome;
using tesk::testing::SweepJudge;
using tesk::testing::Tally;
using tesk::testing::Text;
using tesk::testing::WorldAt;
namespace calls = kivo::actor;

constexpr float kSpacing = 1.5f;
constexpr RTFVector2D kMainExam{1.5f, -3.0f};  // where the drives set off, the middle of Main Exam
constexpr float kCornerReach = 1.0f;   // how far from a footprint's corner the mesh's corner is looked for
constexpr float kCornerRounding = 0.05f;  // how much nearer a wall than its clearance the mesh's corner may lie
constexpr float kMoved = 0.1f;         // how far a click elsewhere moves him within kClickSeconds
constexpr float kClickSeconds = 2.0f;
constexpr float kFarEnough = 1.0f;     // a click elsewhere goes at least this far
constexpr int kMostFrames = 5 * 60 * 60;  // five minutes: longer than any move's bound
constexpr size_t kShownFindings = 12;     // the findings of each fault a failure lists in full
// A point of the sweep and the room it lies in.
struct GridPoint {
  RTFVector2D at;
  size_t room;
};

// The points: kSpacing apart in every room of the plan, half a spacing in from its footprint's
// least corner; each room's most open point (the farthest from its walls and props, up to the 2 m
// the shapes measure; of those, the nearest the middle of its footprint); and the corners of the
// mesh, each room's nearest its footprint's corners.
struct FloorGrid {
  std::vector<GridPoint> points;  // kSpacing apart
  std::vector<RTFVector2D> roomPoints;
  std::vector<std::vector<RTFVector2D>> corners;  // each room's
};

FloorGrid LatticeOf(const tesk::actor::FloorPlan& plan, const HospitalShapes& shapes) {
  FloorGrid grid;
  for (size_t r = 0; r < plan.rooms.size(); ++r) {
    const tesk::actor::FloorRect bounds = tesk::actor::BoundsOf(plan.rooms[r]);
    const RTFVector2D middle{(bounds.x0 + bounds.x1) * 0.5f, (bounds.z0 + bounds.z1) * 0.5f};
    std::optional<RTFVector2D> open;
    float openness = 0.0f;
    for (float z = bounds.z0 + kSpacing * 0.5f; z < bounds.z1; z += kSpacing)
      for (float x = bounds.x0 + kSpacing * 0.5f; x < bounds.x1; x += kSpacing) {
        const RTFVector2D p{x, z};
        if (!plan.rooms[r].Holds(p)) continue;
        grid.points.push_back(GridPoint{p, r});
        const float clearance = shapes.Clearance(p);
        if (!open || clearance > openness || (clearance == openness && Apart(p, middle) < Apart(*open, middle))) {
          open = p;
          openness = clearance;
        }
      }
    if (open) grid.roomPoints.push_back(*open);
  }
  return grid;
}

// Whether the point lies at least `inset` inside every edge of the room's footprint.
bool Inside(const tesk::actor::RoomFloor& room, const RTFVector2D& p, float inset) {
  for (size_t e = 0; e < room.outline.size(); ++e) {
    const tesk::actor::FloorSegment edge = room.EdgeFrom(e);
    if (tesk::actor::FloorBox::Segment(edge.a, edge.b).DistanceTo(p) < inset) return false;
  }
  return room.Holds(p);
}

// Adds the mesh's corners: for each corner of each room's footprint, the corner of the mesh's
// polygons within kCornerReach of it, inside the room by the mesh's clearance (not on a doorway's
// line, where the polygons of two rooms meet), nearest it; but those near the origin.
void AddCorners(const tesk::actor::FloorPlan& plan, const WalkableMesh& mesh, FloorGrid* grid) {
  const float inset = mesh.clearance() - kCornerRounding;
  std::vector<RTFVector2D> vertices;
  for (const std::vector<RTFVector2D>& polygon : mesh.Polygons())
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
  grid->corners.assign(plan.rooms.size(), {});
  for (size_t r = 0; r < plan.rooms.size(); ++r)
    for (const RTFVector2D& corner : plan.rooms[r].outline) {
      const RTFVector2D* nearest = nullptr;
      for (const RTFVector2D& v : vertices)
        if (Apart(v, corner) < kCornerReach && Inside(plan.rooms[r], v, inset) &&
            (!nearest || Apart(v, corner) < Apart(*nearest, corner)))
          nearest = &v;
      std::vector<RTFVector2D>& corners = grid->corners[r];
      if (!nearest || NearOrigin(*nearest) ||
          std::any_of(corners.begin(), corners.end(), [&](const RTFVector2D& c) { return Apart(c, *nearest) < 0.01f; }))
        continue;
      corners.push_back(*nearest);
    }
}

// The findings in a failure's words: how many of each fault, and the first kShownFindings of each
// whole.
std::string Listed(const Findings& findings) {
  std::map<Fault, int> counts;
  Findings shown;
  for (const tesk::testing::Finding& f : findings)
    if (static_cast<size_t>(++counts[f.fault]) <= kShownFindings) shown.push_back(f);
  std::string text;
  for (const auto& [fault, count] : counts) text += std::to_string(count) + " x " + NameOf(fault) + "\n";
  return text + Text(shown);
}

class Sweep : public tesk::testing::JudgedWalks {
 protected:
  static void SetUpTestSuite() {
    JudgedWalks::SetUpTestSuite();
    if (!world_) return;
    grid_ = LatticeOf(plan_, shapes_);
  }

  void SetUp() override {
    JudgedWalks::SetUp();
    ASSERT_GE(plan_.rooms.size(), 14u) << "every room of the hospital";
    ASSERT_EQ(grid_.roomPoints.size(), plan_.rooms.size()) << "a point in every room";
    if (grid_.corners.empty()) AddCorners(plan_, Mesh(), &grid_);
  }

  // The mesh for the doctor as he is (on foot or driving), made once for each clearance: for the
  // corners of the floor, never to judge by.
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

  // A floor click's plan and the answer it gives, as the debug log tells it.
  Answer Ask(const RTFVector2D& goal) {
    log_.Skip();
    const bool planned = PlanTo(goal);
    return tesk::testing::AnswerOf(planned, log_.Reasons(), planned ? PathPoints() : std::vector<RTFVector2D>{});
  }

  // A goal near the origin: refused for that, and counted.
  void RefusedNearOrigin(const std::string& what, const Answer& answer) {
    EXPECT_FALSE(answer.planned) << what << ": planned to within a metre of the origin";
    EXPECT_NE(answer.said.find(kGoalNearOrigin), std::string::npos) << what << ": " << answer.said;
    ++nearOrigin_;
  }

  // The walk or drive from where he stands to the goal, judged and counted; then, from where it
  // ended, a click to the first of `elsewhere` (from `next` on, round) at least kFarEnough away that
  // a way leads to must move him.
  void Check(const RTFVector2D& goal, const std::vector<RTFVector2D>& elsewhere, size_t next, Tally* tally,
             Findings* findings) {
    const RTFVector2D from = WorldAt(w_->RootNode);
    const std::optional<RTFVector2D> facing = Facing();
    const std::string walk = "from " + Text(from) + " to " + Text(goal);
    const Answer answer = Ask(goal);
    const Outcome outcome = Go(answer.planned, kMostFrames);
    Judge().JudgeMove(from, goal, answer, outcome.end, outcome.walked, tally, findings, facing, Facing());
    if (!answer.planned) return;
    if (outcome.shakes > tesk::testing::kMostShakes)
      findings->push_back({Fault::kShook, walk + ": " + std::to_string(outcome.shakes) + " times, ending at " +
                                              Text(outcome.end)});
    EXPECT_EQ(outcome.fault, "") << walk;
    EXPECT_LE(outcome.frames * kFrameSeconds, tesk::actor::MoveBound(outcome.pathLength, w_->MaxSpeed) + kFrameSeconds)
        << walk << ": moving past its bound, at " << Text(outcome.end);
    for (size_t k = 0; k < elsewhere.size(); ++k) {
      const RTFVector2D click = elsewhere[(next + k) % elsewhere.size()];
      if (NearOrigin(click) || Apart(click, outcome.end) < kFarEnough ||
          !Judge().MustMove(outcome.end, click, Facing()))
        continue;
      ClickElsewhere(walk, click, findings);
      break;
    }
    EXPECT_TRUE(world_->Call(calls::kStopMoving, doctor_));
  }

  void ClickElsewhere(const std::string& walk, const RTFVector2D& click, Findings* findings) {
    const RTFVector2D root = WorldAt(w_->RootNode), body = WorldAt(w_->BodyNode), middle = Middle();
    const std::string what = walk + ", then a click to " + Text(click);
    const Answer answer = Ask(click);
    if (!answer.planned) {
      findings->push_back({Fault::kCaught, what + " is refused: " + answer.said});
      return;
    }
    EXPECT_TRUE(world_->Call(calls::kFinalizePath, doctor_));
    for (int frame = 0; frame * kFrameSeconds < kClickSeconds && w_->Moving; ++frame) world_->Frame(kFrameMilliseconds);
    // A vehicle turning on the spot about its placement or its far end moves the other; one turning
    // about its driver (a wheelchair's pusher) moves its middle.
    const float moved = std::max({Apart(WorldAt(w_->RootNode), root), Apart(WorldAt(w_->BodyNode), body),
                                  Apart(Middle(), middle)});
    if (moved < kMoved) findings->push_back({Fault::kCaught, what + " leaves him at " + Text(root)});
  }

  // Judges the part's counts, prints them and fails on every finding.
  void Conclude(const std::string& part, const Tally& tally, bool moves, Findings* findings) {
    SweepJudge::JudgeCounts(tally, moves, findings);
    tally.Print(part);
    std::printf("  %d refused near the origin\n", nearOrigin_);
    EXPECT_TRUE(findings->empty()) << part << ": " << findings->size() << " findings\n" << Listed(*findings);
  }

  static FloorGrid grid_;
  std::map<float, std::unique_ptr<WalkableMesh>> meshes_;
  int nearOrigin_ = 0;
};

FloorGrid Sweep::grid_;

// From where he stands nearest each point (the corners of the mesh among them) to every other
// point: planned or refused as the reference gives, a path's legs clear, ending where he stands
// nearest the point, at most 1.3 times the shortest way.
using SweepPlans = Sweep;

TEST_F(SweepPlans, BetweenEveryPairOfFloorPoints) {
  SweepJudge& judge = Judge();
  std::vector<RTFVector2D> points, starts;
  for (const GridPoint& p : grid_.points) points.push_back(p.at);
  for (const std::vector<RTFVector2D>& corners : grid_.corners) points.insert(points.end(), corners.begin(), corners.end());
  for (const RTFVector2D& p : points)
    if (const std::optional<tesk::testing::FreePlace> start = judge.reference().FreeNear(p)) starts.push_back(start->at);
  std::vector<RTFVector2D> all = points;
  all.insert(all.end(), starts.begin(), starts.end());
  judge.PrepareWays(all);
  Tally tally;
  Findings findings;
  for (const RTFVector2D& from : starts) {
    ASSERT_NO_FATAL_FAILURE(PlaceAt(from));
    for (const RTFVector2D& to : points) {
      if (Apart(from, to) == 0.0f) continue;
      const Answer answer = Ask(to);
      if (NearOrigin(to))
        RefusedNearOrigin("from " + Text(from) + " to " + Text(to), answer);
      else
        judge.JudgePlan(from, to, answer, &tally, &findings);
    }
  }
  Conclude("plans", tally, false, &findings);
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
  // Drawn standing on the floor, the trainer is an obstacle by its drawn box; its own box takes that one's place.
  ASSERT_EQ(still.obstacles.size(), plan_.obstacles.size()) << "the trainer's box in place of its drawn one";
  EXPECT_FALSE(still.obstacles == swinging.obstacles) << "a still trainer takes up its box";
  EXPECT_TRUE(swinging.obstacles == swung.obstacles) << "the trainer's swing changes the floor plan";
}

// On foot from every point kSpacing apart (from where he stands nearest it) to a point of every
// other room: its most open point and the corners of its floor by turns. The points are taken in kWalkParts parts,
// every kWalkParts-th from the part's own on, each a suite of its own, so that they run side by side.
constexpr size_t kWalkParts = 4;

class SweepWalks : public Sweep {
 protected:
  void WalkFromEveryFloorPointOfThePart(size_t part) {
    const size_t rooms = grid_.roomPoints.size();
    Tally tally;
    Findings findings;
    size_t toCorners = 0;
    for (size_t i = part; i < grid_.points.size(); i += kWalkParts) {
      const GridPoint& from = grid_.points[i];
      const std::optional<tesk::testing::FreePlace> start = Judge().reference().FreeNear(from.at);
      if (!start) continue;
      const size_t turn = i / kWalkParts;
      for (size_t r = 0; r < rooms; ++r) {
        if (r == from.room) continue;
        const std::vector<RTFVector2D>& corners = grid_.corners[r];
        const bool toCorner = (turn + r) % 2 == 1 && !corners.empty();
        const RTFVector2D goal = toCorner ? corners[(turn / 2 + r) % corners.size()] : grid_.roomPoints[r];
        toCorners += toCorner;
        ASSERT_NO_FATAL_FAILURE(PlaceAt(start->at));
        Check(goal, grid_.roomPoints, r + 1, &tally, &findings);
      }
    }
    Conclude("walks on foot, part " + std::to_string(part + 1) + " of " + std::to_string(kWalkParts), tally, true,
             &findings);
    std::printf("  %zu to corners of the mesh\n", toCorners);
    EXPECT_GT(toCorners, 0u) << "walks that end on a corner of the mesh";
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

// The sample's vehicles: how each is made and taken.
struct SweptVehicle {
  const char* name;
  RTSuccess (*add)(RTInstance, const RTFVector3D*, uint32_t*);
  varno::NativeMethodSlot use;
};
constexpr SweptVehicle kVehicles[] = {{"the gurney", calls::AddGurney, calls::kUseGurneyN},
                                      {"the wheelchair", calls::AddWheelchair, calls::kUseWheelchairN}};

// The gurney and the wheelchair driven between every pair of the rooms' points, in one tour each,
// from the middle of Main Exam, judged as the walks are (and by the vehicle's shape: it turns where
// the area its body sweeps fits), 1.5 times the shortest drive at most.
using SweepDrives = Sweep;

TEST_F(SweepDrives, BetweenEveryPairOfRooms) {
  const std::vector<size_t> tour = TourOfEveryPair(grid_.roomPoints.size());
  for (const SweptVehicle& vehicle : kVehicles) {
    ASSERT_NO_FATAL_FAILURE(SetUp());
    ASSERT_NO_FATAL_FAILURE(PlaceAt(kMainExam));
    ASSERT_NO_FATAL_FAILURE(TakeVehicle(vehicle.add, vehicle.use));
    Tally tally;
    Findings findings;
    for (size_t i = 1; i < tour.size(); ++i) Check(grid_.roomPoints[tour[i]], grid_.roomPoints, tour[i] + 1, &tally, &findings);
    Conclude(vehicle.name, tally, true, &findings);
  }
}

// The gurney and the wheelchair each driven afresh from the middle of Main Exam to every fourth point
// of the floor, and from there on to a room's point: the drives into a doorway's corner, along a wall
// or out of a room's far corner that the tour between the rooms' points never makes. Each vehicle in
// a suite of its own, so that it runs from a fresh game clock: how long the one's drives took changes
// nothing of the other's.
class SweepFromMainExam : public Sweep {
 protected:
  void DriveToEveryFourthFloorPoint(const SweptVehicle& vehicle) {
    const size_t rooms = grid_.roomPoints.size();
    Tally tally;
    Findings findings;
    for (size_t i = 0; i < grid_.points.size(); i += 4) {
      const RTFVector2D point = grid_.points[i].at;
      ASSERT_NO_FATAL_FAILURE(SetUp());
      ASSERT_NO_FATAL_FAILURE(PlaceAt(kMainExam));
      ASSERT_NO_FATAL_FAILURE(TakeVehicle(vehicle.add, vehicle.use));
      if (NearOrigin(point)) {
        RefusedNearOrigin("from " + Text(kMainExam) + " to " + Text(point), Ask(point));
        continue;
      }
      Tally drives;
      Findings found;
      Check(point, grid_.roomPoints, 0, &drives, &found);
      Check(grid_.roomPoints[(i / 4) % rooms], grid_.roomPoints, 0, &drives, &found);
      tally.Add(drives);
      findings.insert(findings.end(), found.begin(), found.end());
    }
    Conclude(std::string(vehicle.name) + " from Main Exam", tally, true, &findings);
  }
};
using SweepGurneyFromMainExam = SweepFromMainExam;
using SweepWheelchairFromMainExam = SweepFromMainExam;

TEST_F(SweepGurneyFromMainExam, ToEveryFourthFloorPoint) { DriveToEveryFourthFloorPoint(kVehicles[0]); }
TEST_F(SweepWheelchairFromMainExam, ToEveryFourthFloorPoint) { DriveToEveryFourthFloorPoint(kVehicles[1]); }

// Plans with each vehicle from a few starts to every point of the level half a metre apart (and to
// Trauma 2's south-west quarter, where the wheelchair's plans once never ended): every plan ends,
// with a path of a bounded number of points or refused saying why.
TEST_F(SweepDrives, PlansToEveryHalfMetreOfTheLevelEnd) {
  constexpr float kScanSpacing = 0.5f;
  constexpr size_t kMostPathPoints = 64;
  const RTFVector2D starts[] = {{1.5f, -3.0f}, {9.0f, 3.0f}, {15.0f, 4.0f}, {-2.5f, -11.5f}};
  std::vector<RTFVector2D> points{{-4.25f, -14.75f}};
  for (const tesk::actor::RoomFloor& room : plan_.rooms) {
    const tesk::actor::FloorRect bounds = tesk::actor::BoundsOf(room);
    for (float z = bounds.z0 + kScanSpacing * 0.5f; z < bounds.z1; z += kScanSpacing)
      for (float x = bounds.x0 + kScanSpacing * 0.5f; x < bounds.x1; x += kScanSpacing)
        if (room.Holds(RTFVector2D{x, z})) points.push_back(RTFVector2D{x, z});
  }
  for (const SweptVehicle& vehicle : kVehicles)
    for (const RTFVector2D& start : starts) {
      ASSERT_NO_FATAL_FAILURE(SetUp());
      ASSERT_NO_FATAL_FAILURE(PlaceAt(start));
      ASSERT_NO_FATAL_FAILURE(TakeVehicle(vehicle.add, vehicle.use));
      int planned = 0;
      for (const RTFVector2D& point : points) {
        const Answer answer = Ask(point);
        planned += answer.planned;
        const std::string what = std::string(vehicle.name) + " from " + Text(start) + " to " + Text(point);
        if (answer.planned)
          EXPECT_LE(answer.path.size(), kMostPathPoints) << what;
        else
          EXPECT_NE(answer.said, "") << what << ": refused without a reason";
      }
      std::printf("%s from %s: %d of %zu planned\n", vehicle.name, Text(start).c_str(), planned, points.size());
    }
}

}  // namespace
