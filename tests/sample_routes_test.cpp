// Routes in the sample hospital keep clear of its walls, by the scene's own ray test, and reach
// their goals through the doorways: every edge of its walking graph, and every leg of the paths
// planned between points of the exam room, of each room beside it and of the rooms north of Main
// Exam, in both directions, on foot and through the planner, in the staged store's hospital with
// the actor controller; a goal in a room no doorway leads to gets no path, and one that lies within
// a walker's reach of a bed is reached beside the bed. The basketball court's shot position and the
// exam room reach each other the same way. Routes whose straight way runs through the corridor's
// trolley or a bed go round it, keeping the walker's reach off every prop.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "kivo/navigation/navigation_calls.h"
#include "sample_hospital.h"
#include "tesk/game_slots.h"
#include "walk_log.h"

namespace {

using actorblocks::BlockWorld;
using actorblocks::Symbol;
using tesk::testing::Apart;
using tesk::testing::At;
using tesk::testing::HospitalObstacles;
using tesk::testing::LegNearObstacle;
using tesk::testing::Obstacle;
using tesk::testing::RayMeetsWall;
namespace calls = kivo::actor;

// How near the path's first point lies to where the walker was placed (its node's transform rounds).
constexpr float kSamePoint = 1e-4f;
// How far a walker's plan keeps from the props: his radius and a margin.
constexpr float kWalkerReach = 0.35f;
// How far from a point within his reach of a prop his path ends: his reach, the walkable floor's
// cell and the rounding of its edges, and the hair inside the floor's edge where he stands.
constexpr float kBesideAProp = kWalkerReach + 0.15f;

// Whether the point lies within the walker's reach of an obstacle.
bool NearAnObstacle(const std::vector<Obstacle>& obstacles, const RTFVector3D& p) {
  for (const Obstacle& obstacle : obstacles)
    if (obstacle.DistanceTo(p) < kWalkerReach) return true;
  return false;
}

class SampleRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = tesk::testing::SampleHospital();
    ASSERT_NE(world_, nullptr);
  }
  void TearDown() override {
    if (world_) world_->Clear();
  }

  BlockWorld* world_ = nullptr;
};

TEST_F(SampleRoutes, TheWalkingGraphsEdgesKeepClearOfTheWalls) {
  kivo::InstanceRef planner;
  ASSERT_EQ(tesk::game::call::GetPathfindingObject(world_->game(), 0, planner.out()), kRTSuccess);
  RTRoutePlannerNode* nodes = nullptr;
  RTRoutePlannerEdge* edges = nullptr;
  uint32_t nodeCount = 0, edgeCount = 0;
  ASSERT_EQ(kivo::route_planner::GetAStarNodePool(planner.get(), &nodes, &nodeCount), kRTSuccess);
  ASSERT_EQ(kivo::route_planner::GetAStarEdgePool(planner.get(), &edges, &edgeCount), kRTSuccess);
  ASSERT_GT(edgeCount, 0u);
  for (uint32_t i = 0; i < edgeCount; ++i) {
    ASSERT_LT(edges[i].a, nodeCount);
    ASSERT_LT(edges[i].b, nodeCount);
    const RTFVector3D a = nodes[edges[i].a].position;
    const RTFVector3D b = nodes[edges[i].b].position;
    EXPECT_FALSE(RayMeetsWall(a, b))
        << "edge " << i << " from (" << a.x << ", " << a.z << ") to (" << b.x << ", " << b.z << ")";
  }
}

// Where the paths start and end: the exam room, the rooms beside it (Main Exam through its north
// doorway, the corridor through its east one, the waiting room behind its south wall), the rooms
// that open into Main Exam (Exam 1, Exam 2 and Trauma 2) and Trauma 1 beyond Trauma 2, each at a
// point off the line through its doorway, and a room no doorway leads to.
struct Spot {
  const char* room;
  RTFVector3D point;
  bool reachable;
};
const Spot kSpots[] = {
    {"core-exam-2, the gurney's place", At(4.38f, 2.6f), true},
    {"core-exam-2, by the cot", At(2.6f, 1.5f), true},
    {"Main Exam, behind the north wall, beside bed_med_01", At(4.98f, -3.03f), true},
    {"Main Exam, its far corner", At(-3.5f, -9.5f), true},
    {"corridor", At(10.5f, 1.2f), true},
    {"waiting-room", At(3.0f, 7.5f), true},
    {"Exam 1, between its beds", At(-8.0f, -5.0f), true},
    {"Exam 1, its far corner", At(-11.5f, -9.5f), true},
    {"Exam 2, its far corner", At(8.5f, -15.5f), true},
    {"Trauma 2, behind its bed", At(-3.0f, -15.0f), true},
    {"Trauma 1, its far corner", At(-11.5f, -15.5f), true},
    {"female_restroom", At(2.0f, 13.0f), false},
};

// Plans the walker's path from where it stands, `start`, to the spot (on foot or always through the
// planner) and checks it: no leg meets a wall; a reachable spot's path runs from `start` to its point,
// or, for a point within the walker's reach of a bed, to beside the bed, just out of that reach; an
// unreachable one leaves the path he had.
void ExpectPathClearOfWalls(RTTeskActorWrapper* w, BlockWorld& world, Symbol walker,
                            const std::vector<Obstacle>& obstacles, const RTFVector3D& start, const Spot& to,
                            uint32_t alwaysPlan, const std::string& what) {
  w->Goal = to.point;
  w->PlanPathOption = alwaysPlan;
  const std::vector<kivo::PathPoint> before(w->PathPoints, w->PathPoints + w->PathPointCount);
  world.Call(calls::kReplanPath, walker);
  const uint32_t count = w->PathPointCount;
  const kivo::PathPoint* path = w->PathPoints;
  for (uint32_t i = 1; i < count; ++i) {
    const RTFVector3D a{path[i - 1].x, path[i - 1].y, path[i - 1].z, 0};
    const RTFVector3D b{path[i].x, path[i].y, path[i].z, 0};
    EXPECT_FALSE(RayMeetsWall(a, b)) << what << ": leg " << i << " from (" << a.x << ", " << a.z << ") to (" << b.x
                                     << ", " << b.z << ")";
  }
  if (!to.reachable) {
    // Refused, the path he had stays.
    ASSERT_EQ(count, before.size()) << what;
    for (uint32_t i = 0; i < count; ++i)
      EXPECT_EQ(std::make_tuple(path[i].x, path[i].z), std::make_tuple(before[i].x, before[i].z)) << what;
    return;
  }
  ASSERT_GE(count, 2u) << what;
  EXPECT_LT(std::hypot(path[0].x - start.x, path[0].z - start.z), kSamePoint) << what;
  const RTFVector3D end = At(path[count - 1].x, path[count - 1].z);
  if (NearAnObstacle(obstacles, to.point)) {
    EXPECT_LT(Apart(end, to.point), kBesideAProp) << what;
    EXPECT_FALSE(NearAnObstacle(obstacles, end)) << what;
  } else {
    EXPECT_EQ(std::make_pair(end.x, end.z), std::make_pair(to.point.x, to.point.z)) << what;
  }
}

// Every path from each reachable spot to every other, on foot and through the planner.
void ExpectPathsBetween(BlockWorld& world, const std::vector<Spot>& spots) {
  const std::vector<Obstacle> obstacles = HospitalObstacles();
  Symbol walker = world.NewActor(spots.front().point);
  ASSERT_NE(walker, nullptr);
  RTTeskActorWrapper* w = world.WrapperOf(walker);
  ASSERT_NE(w, nullptr);
  for (const Spot& from : spots) {
    if (!from.reachable) continue;
    RTFVector3D start = from.point;
    ASSERT_TRUE(world.Call(calls::kSetPosition, walker, {varno::VectorCell(&start)})) << from.room;
    world.Settle();
    for (const Spot& to : spots) {
      if (&to == &from) continue;
      for (const uint32_t alwaysPlan : {0u, 1u})
        ExpectPathClearOfWalls(w, world, walker, obstacles, start, to, alwaysPlan,
                               std::string(from.room) + " to " + to.room + (alwaysPlan ? ", planned" : ", on foot"));
    }
  }
}

TEST_F(SampleRoutes, PathsBetweenTheExamRoomAndItsNeighboursGoThroughDoorways) {
  ExpectPathsBetween(*world_, std::vector<Spot>(std::begin(kSpots), std::end(kSpots)));
}

// The basketball court opens onto the corridor through a doorway: its first shot position, where the
// coach's invitation sets the doctor (the hoop stands at (16.5, 0, -14), the position 0.979 east of it
// and 2.8358 south), and the exam room where he leaves the gurney reach each other.
using SampleCourt = SampleRoutes;

TEST_F(SampleCourt, TheCourtsShotPositionAndTheExamRoomReachEachOther) {
  ExpectPathsBetween(*world_, {{"court, its first shot position", At(17.479f, -11.1642f), true}, kSpots[0]});
}

// Routes whose straight way runs through a prop: along the corridor from beside the exam room's
// doorway toward the court's, past the trolley in its corner, from Main Exam to behind Trauma 2's
// bed, and across Main Exam through bed_med_02; on foot and through the planner, each leg keeps the
// walker's reach off every prop, and the route ends at its goal.
using SampleRoutesRoundProps = SampleRoutes;

TEST_F(SampleRoutesRoundProps, RoutesGoRoundTheTrolleyAndTheBeds) {
  const std::vector<Obstacle> obstacles = HospitalObstacles();
  const struct {
    const char* what;
    RTFVector3D from, to;
    const char* prop;
  } cases[] = {{"along the corridor", At(6.35f, 1.5f), At(9.3f, 0.6f), "trolley01"},
               {"Main Exam to behind Trauma 2's bed", At(-2.5f, -5.0f), At(-3.0f, -15.0f), "bed_t2_01"},
               {"across Main Exam", At(1.5f, -5.0f), At(8.3f, -5.0f), "bed_med_02"}};
  Symbol walker = world_->NewActor(cases[0].from);
  ASSERT_NE(walker, nullptr);
  RTTeskActorWrapper* w = world_->WrapperOf(walker);
  ASSERT_NE(w, nullptr);
  for (const auto& c : cases) {
    const Obstacle* inTheWay = LegNearObstacle(obstacles, c.from, c.to, kWalkerReach);
    ASSERT_TRUE(inTheWay) << c.what;
    EXPECT_EQ(inTheWay->name, c.prop) << c.what;
    for (const uint32_t alwaysPlan : {0u, 1u}) {
      const std::string what = std::string(c.what) + (alwaysPlan ? ", planned" : ", on foot");
      RTFVector3D start = c.from;
      ASSERT_TRUE(world_->Call(calls::kSetPosition, walker, {varno::VectorCell(&start)})) << what;
      world_->Settle();
      ExpectPathClearOfWalls(w, *world_, walker, obstacles, start, Spot{c.what, c.to, true}, alwaysPlan, what);
      const kivo::PathPoint* path = w->PathPoints;
      for (uint32_t i = 1; i < w->PathPointCount; ++i) {
        const RTFVector3D a = At(path[i - 1].x, path[i - 1].z), b = At(path[i].x, path[i].z);
        const Obstacle* near = LegNearObstacle(obstacles, a, b, w->Radius);
        EXPECT_FALSE(near) << what << ": leg " << i << " from (" << a.x << ", " << a.z << ") to (" << b.x << ", "
                           << b.z << ") passes " << near->name;
      }
    }
  }
}

}  // namespace
