// Path planning between the two rooms of the test environment: the direct path on a free line, the
// way through the doorway otherwise, every failure with the references it touched given back and the
// old path kept, ReplanPath and MoveTo's planning branch, and the search for a character near a point.
#include "path_planning.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "navigation_fixture.h"
#include "tesk/game_standin_calls.h"
#include "tesk/scene/scene_tree_calls.h"

namespace {

using namespace actortest;
using kivo::PathPoint;
namespace calls = kivo::actor;

class Planning : public NavigationTest {
 protected:
  RTSuccess Plan(RTTeskActorWrapper* w, RTFVector3D goal, int32_t kind = -1) {
    return tesk::actor::PlanPath(controller(), actor(), *w, &goal, kind);
  }
  // x, y, z and width of each node.
  static std::vector<std::vector<float>> Nodes(const std::vector<PathPoint>& path) {
    std::vector<std::vector<float>> nodes;
    for (const PathPoint& p : path) nodes.push_back({p.x, p.y, p.z, p.width});
    return nodes;
  }
  // The sum of the legs between the nodes.
  static float Length(const std::vector<std::vector<float>>& nodes) {
    float length = 0.0f;
    for (size_t i = 1; i < nodes.size(); ++i)
      length += std::hypot(nodes[i][0] - nodes[i - 1][0], nodes[i][1] - nodes[i - 1][1], nodes[i][2] - nodes[i - 1][2]);
    return length;
  }

  // The first room's wall flags, one for each edge of its footprint.
  std::vector<RTBool> FirstRoomWalls() {
    const RTBool* walls = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(kivo::room::GetWalls(Stored(kFirstRoom), &walls, &count), kRTSuccess);
    return walls ? std::vector<RTBool>(walls, walls + count) : std::vector<RTBool>();
  }
  // The first room's walls changed as another level has them, the floor prepared again as the game
  // does when a level has loaded.
  void SetFirstRoomWalls(const std::vector<RTBool>& walls) {
    ASSERT_EQ(kivo::room::SetWalls(Stored(kFirstRoom), walls.data(), static_cast<uint32_t>(walls.size())),
              kRTSuccess);
    ASSERT_EQ(calls::PrepareFloor(controller()), kRTSuccess);
  }

  int objects_[4] = {};
};

TEST_F(Planning, FreeLinesGoDirect) {
  RTTeskActorWrapper* w = Place(&objects_[0], At(-4, 0, 2));
  ASSERT_NE(w, nullptr);
  const struct {
    const char* what;
    RTFVector3D from, goal;
  } cases[] = {
      {"a free line, the goal given with a height", At(-4, 0, 2), At(-2, 1.5f, 2)},
      {"the cabinet beyond the goal", At(-4, 0, -2.5f), At(-3.6f, 0, -2.5f)},
  };
  for (const auto& c : cases) {
    MoveTo(w, &objects_[0], c.from);
    w->PlanPathOption = 0;
    w->BrakeAtGoal = 0;
    w->MoveAnimation = 1;
    w->PathNode = 3;
    ASSERT_EQ(Plan(w, c.goal), kRTSuccess) << c.what;
    const std::vector<std::vector<float>> direct = {{c.from.x, 0, c.from.z, 0.25f}, {c.goal.x, 0, c.goal.z, 0.25f}};
    const std::vector<std::vector<float>> nodes = Nodes(Path(w));
    ASSERT_EQ(nodes.size(), direct.size()) << c.what;
    for (size_t i = 0; i < nodes.size(); ++i)
      for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(nodes[i][k], direct[i][k], 1e-5f) << c.what << ", point " << i;
    EXPECT_NEAR(w->PathLength, Length(direct), 1e-5f) << c.what;
    EXPECT_EQ(std::make_tuple(w->Goal.x, w->Goal.y, w->Goal.z), std::make_tuple(c.goal.x, 0.0f, c.goal.z)) << c.what;
    EXPECT_EQ(std::make_tuple(w->BrakeAtGoal, w->MoveAnimation, w->PathNode), std::make_tuple(1u, 0u, 0u)) << c.what;
  }
}

// A way between the rooms runs through the doorway, wherever the graph's nodes lie: each leg that
// crosses the wall between them does so within the doorway, the actor's radius off its jambs; it
// ends at the goal; and it runs no more than 1.3 times as far as the shortest way through the
// doorway (it takes the doorway square on and its corners wide).
TEST_F(Planning, BlockedLinesGoThroughTheDoorway) {
  RTTeskActorWrapper* w = Place(&objects_[0], At(-3, 0, 2.5f));
  ASSERT_NE(w, nullptr);
  const struct {
    const char* what;
    RTFVector3D from, goal;
    int32_t secondGroup;  // the second room's; 9 holds no node of the graph
  } cases[] = {
      {"the wall between the rooms", At(-3, 0, 2.5f), At(3, 0, 2.5f), 2},
      {"only the search over every group finds the route", At(-3, 0, 2.5f), At(3, 0, 2.5f), 9},
      {"the goal below the doorway, past the graph's nodes", At(-3, 0, 2.5f), At(0.5f, 0, -3.5f), 9},
      {"always planning, on a free line", At(-4, 0, 2), At(-2, 0, 2), 2},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(kivo::room::SetPathfinding(Stored(kSecondRoom), c.secondGroup, 0), kRTSuccess);
    MoveTo(w, &objects_[0], c.from);
    w->PlanPathOption = std::string(c.what).starts_with("always") ? 1 : 0;
    ASSERT_EQ(Plan(w, c.goal), kRTSuccess) << c.what;
    const std::vector<PathPoint> path = Path(w);
    ASSERT_GE(path.size(), 2u) << c.what;
    EXPECT_NEAR(std::hypot(path.front().x - c.from.x, path.front().z - c.from.z), 0.0f, 1e-5f) << c.what;
    EXPECT_NEAR(std::hypot(path.back().x - c.goal.x, path.back().z - c.goal.z), 0.0f, 1e-5f) << c.what;
    for (size_t i = 1; i < path.size(); ++i) {
      const PathPoint& a = path[i - 1];
      const PathPoint& b = path[i];
      if ((a.x < 0.0f) == (b.x < 0.0f)) continue;
      const float crossing = a.z + (b.z - a.z) * (0.0f - a.x) / (b.x - a.x);
      EXPECT_LE(std::fabs(crossing), 1.0f - w->Radius) << c.what << ", leg " << i;
    }
    // The shortest way: straight where the line passes the doorway, else by its nearer jamb.
    const float straight = c.from.z + (c.goal.z - c.from.z) * (0.0f - c.from.x) / (c.goal.x - c.from.x);
    const float through = std::clamp(straight, -(1.0f - w->Radius), 1.0f - w->Radius);
    const float shortest = (c.from.x < 0.0f) == (c.goal.x < 0.0f)
                               ? std::hypot(c.goal.x - c.from.x, c.goal.z - c.from.z)
                               : std::hypot(c.from.x, c.from.z - through) + std::hypot(c.goal.x, c.goal.z - through);
    EXPECT_LE(w->PathLength, 1.3f * shortest) << c.what;
  }
  ASSERT_EQ(kivo::room::SetPathfinding(Stored(kSecondRoom), 2, 0), kRTSuccess);
}

// The gurney from the first room's middle to the second room's north-west corner: its way takes the
// doorway square on and turns sharply beyond it, back toward the wall. Its steering begins that turn
// up to half a metre before the corner; begun with its far end (and the driver at its handles) still
// in the doorway, the swing would bring them against a jamb. So the way runs straight on past the
// doorway by the gurney's length and that half metre before it turns.
using GurneyWays = Planning;

TEST_F(GurneyWays, AWayTurningSharplyPastADoorwayRunsOnByTheSteeringsCut) {
  RTTeskActorWrapper* w = Place(&objects_[0], At(-3, 0, 0));
  ASSERT_NE(w, nullptr);
  w->VehicleMode = calls::kGurneyDriver;
  w->SteeringConstraint = 50.0f;
  ASSERT_EQ(Plan(w, At(1.2f, 0, 3.2f)), kRTSuccess);
  const std::vector<PathPoint> path = Path(w);
  const auto beyond = std::find_if(path.begin(), path.end(), [](const PathPoint& p) { return p.x > 0.01f; });
  ASSERT_NE(beyond, path.end());
  EXPECT_NEAR(beyond->z, 0.0f, 0.01f) << "square on through the doorway's middle";
  EXPECT_NEAR(beyond->x, 2.4f + 0.5f, 0.01f) << "the turn past the doorway";
  ASSERT_NE(beyond + 1, path.end());
  const float turned = std::atan2(beyond[1].z - beyond->z, beyond[1].x - beyond->x);
  EXPECT_GT(std::fabs(turned), 50.0f * 3.14159265f / 180.0f) << "a turn sharper than the steering's cone";
}

TEST_F(Planning, AnActorOffFootAlwaysPlansOnItsModesGraph) {
  RTTeskActorWrapper* w = Place(&objects_[0], At(-4, 0, 2));
  ASSERT_NE(w, nullptr);
  w->VehicleMode = 7;  // plans on kind 3, which the environment lacks
  EXPECT_EQ(Plan(w, At(-2, 0, 2)), kRTFailure);
  EXPECT_EQ(w->PathPointCount, 0u);
  EXPECT_EQ(Plan(w, At(-2, 0, 2), 0), kRTSuccess) << "the caller's kind wins";
  EXPECT_EQ(w->PlanPathOption, 1u) << "a vehicle's way is planned, never taken straight";
}

TEST_F(Planning, KindsFollowTheCallerTheModeAndTheRoom) {
  const struct {
    int32_t caller;
    uint32_t mode;
    int32_t zone;
    int32_t expected;
  } cases[] = {{4, 1, -1, 4},  {-1, 3, 0, 2},  {-1, 5, 1, 6},  {-1, 3, 2, 7},   {-1, 5, 3, 9},
               {-1, 3, -1, 9}, {-1, 7, -1, 3}, {-1, 1, -1, 5}, {-1, 10, -1, 9}, {-1, 8, 0, 9}};
  for (const auto& c : cases)
    EXPECT_EQ(tesk::actor::PathfindingKind(c.caller, c.mode, c.zone, 9), c.expected)
        << c.caller << " " << c.mode << " " << c.zone;
}

// With every wall of the first room standing, no way leads out of it nor into it, and a plan either
// way is refused, saying that no doorway leads there.
using PlanningWalls = Planning;

TEST_F(PlanningWalls, AWayThroughAClosedDoorwayIsRefused) {
  const std::vector<RTBool> open = FirstRoomWalls();
  const struct {
    const char* what;
    RTFVector3D start, goal;
    const char* refused;
  } cases[] = {
      {"out of the walled room", At(-3, 0, 2.5f), At(3, 0, 2.5f),
       "RTTeskActor::PlanPath(): No doorway leads from the actor's room into that of <3.00, 0.00, 2.50>."},
      {"into the walled room", At(3, 0, 2.5f), At(-3, 0, 2.5f),
       "RTTeskActor::PlanPath(): No doorway leads from the actor's room into that of <-3.00, 0.00, 2.50>."},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    RTTeskActorWrapper* w = Place(&objects_[i], c.start);
    ASSERT_NE(w, nullptr) << c.what;
    SetFirstRoomWalls(std::vector<RTBool>(open.size(), 1));
    const size_t logged = Logged(c.refused);
    EXPECT_EQ(Plan(w, c.goal), kRTFailure) << c.what;
    EXPECT_EQ(std::make_tuple(w->PathPointCount, w->PathPoints), std::make_tuple(0u, nullptr)) << c.what;
    EXPECT_EQ(Logged(c.refused), logged + 1) << c.what;
    SetFirstRoomWalls(open);
    EXPECT_EQ(Plan(w, c.goal), kRTSuccess) << c.what << ", through the doorway open again";
  }
}

// An actor standing where no room holds him keeps the room he last stood in, here the second; he
// steps onto the floor nearest him first. Through the first room's wall at z = 4, opened, that step
// reaches the first room and the way runs on from there; with the wall standing the step would cross
// it, and the plan is refused.
using PlanningOutside = Planning;

TEST_F(PlanningOutside, AClearFirstStepIsTakenAndOneThroughAWallIsRefused) {
  RTTeskActorWrapper* w = Place(&objects_[0], At(3, 0, 2.5f));
  ASSERT_NE(w, nullptr);
  const std::vector<RTBool> standing = FirstRoomWalls();
  std::vector<RTBool> opened = standing;
  constexpr size_t kWallAtZ4 = 4;  // the footprint's edge from (0, 4) to (-6, 4)
  ASSERT_LT(kWallAtZ4, opened.size());
  opened[kWallAtZ4] = 0;
  const char* const refused = "RTTeskActor::PlanPath(): The route to <3.00, 0.00, 2.50> would cross a wall.";
  const struct {
    const char* what;
    const std::vector<RTBool>& walls;
    bool planned;
  } cases[] = {{"the wall open", opened, true}, {"the wall standing", standing, false}};
  for (const auto& c : cases) {
    SetFirstRoomWalls(c.walls);
    const RTFVector3D outside = At(-3, 0, 5);
    kivo::scene_node::SetTranslation(w->RootNode, &outside);
    kivo::tesk_scene_node::ApplyMovement(w->RootNode);
    const size_t logged = Logged(refused);
    const size_t before = Path(w).size();
    EXPECT_EQ(Plan(w, At(3, 0, 2.5f)), c.planned ? kRTSuccess : kRTFailure) << c.what;
    const std::vector<PathPoint> path = Path(w);
    if (!c.planned) {
      EXPECT_EQ(path.size(), before) << c.what << ": the path before kept";
    }
    if (c.planned) {
      // From where he stands, straight into the first room, then on through the doorway.
      EXPECT_EQ(std::make_tuple(path[0].x, path[0].z), std::make_tuple(-3.0f, 5.0f)) << c.what;
      EXPECT_NEAR(path[1].x, -3.0f, 1e-3f) << c.what;
      EXPECT_LE(path[1].z, 4.0f) << c.what;
      EXPECT_EQ(std::make_tuple(path.back().x, path.back().z), std::make_tuple(3.0f, 2.5f)) << c.what;
    }
    EXPECT_EQ(Logged(refused), logged + (c.planned ? 0 : 1)) << c.what;
  }
  SetFirstRoomWalls(standing);
}

TEST_F(Planning, EveryFailureGivesBackWhatItTook) {
  RTInstance first = Stored(kFirstRoom);
  RTInstance second = Stored(kSecondRoom);
  RTInstance planner = Stored(kGraph);
  kivo::InstanceRef tree;
  ASSERT_EQ(tesk::game::GetSceneTree(game(), tree.out()), kRTSuccess);
  RTTeskActorWrapper* w = Place(&objects_[0], At(-3, 0, 2.5f));
  ASSERT_NE(w, nullptr);
  RTRoutePlannerNode* graph = nullptr;
  uint32_t graphNodes = 0;
  ASSERT_EQ(kivo::route_planner::GetNodePool(planner, &graph, &graphNodes), kRTSuccess);
  ASSERT_EQ(graphNodes, std::size(kNodes));

  // The planner keeps the pathway of its last route: one from the start on.
  ASSERT_EQ(Plan(w, At(3, 0, 2.5f)), kRTSuccess);
  const std::vector<RTBool> open = FirstRoomWalls();
  const std::vector<RTBool> walled(open.size(), 1);
  const auto walledCount = static_cast<uint32_t>(open.size());
  const char* const noContainer =
      "RTTeskActor::PlanPath(): Actor did not have a container room in order to start pathfinding.";
  const struct {
    const char* what;
    std::function<void()> before, after;
    RTFVector3D goal;
    int32_t kind;
    const char* message;
    RTSuccess planned;
  } cases[] = {
      {"no container room", [&] { kivo::room::RemoveNode(first, w->RootNode); },
       [&] { kivo::room::AddNode(first, w->RootNode); }, At(3, 0, 2.5f), -1, noContainer, 0},
      {"no scene tree", [&] { tesk::game_standin::SetSceneTree(game(), nullptr); },
       [&] { tesk::game_standin::SetSceneTree(game(), tree.get()); }, At(3, 0, 2.5f), -1, nullptr, 0},
      {"no room at the position",
       [&] {
         const RTFVector3D outside = At(-7, 0, 2.5f);
         kivo::scene_node::SetTranslation(w->RootNode, &outside);
         kivo::tesk_scene_node::ApplyMovement(w->RootNode);
       },
       [&] {
         const RTFVector3D inside = At(-3, 0, 2.5f);
         kivo::scene_node::SetTranslation(w->RootNode, &inside);
         kivo::tesk_scene_node::ApplyMovement(w->RootNode);
       },
       At(3, 0, 2.5f), -1,
       // Planning goes on, but the way in from there passes through the wall.
       "RTTeskActor::PlanPath(): The current actor position of <-7.00, 0.00, 2.50> is not in a valid room.", 0},
      {"no room at the goal, though the floor lies within reach", [] {}, [] {}, At(6.5f, 0, 2.5f), -1,
       "RTTeskActor::PlanPath(): Unable to get room at the goal position <6.50, 0.00, 2.50>.", 0},
      // (The walls set on the room held here: a lookup of it would hold it once more.)
      {"no doorway into the goal's room",
       [&] {
         kivo::room::SetWalls(first, walled.data(), walledCount);
         calls::PrepareFloor(controller());
       },
       [&] {
         kivo::room::SetWalls(first, open.data(), walledCount);
         calls::PrepareFloor(controller());
       },
       At(3, 0, 2.5f), -1,
       "RTTeskActor::PlanPath(): No doorway leads from the actor's room into that of <3.00, 0.00, 2.50>.", 0},
      {"no planner of the kind", [] {}, [] {}, At(3, 0, 2.5f), 4, nullptr, 0},
      {"no route in the groups nor in every group", [&] { graph[2].blocked = 1; }, [&] { graph[2].blocked = 0; },
       At(3, 0, 2.5f), -1, nullptr, 0},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Plan(w, At(-2, 0, 2)), kRTSuccess) << c.what;  // the old path
    const std::vector<PathPoint> old = Path(w);
    const uint32_t counts[] = {RefCount(tree.get()), RefCount(first), RefCount(second), RefCount(planner),
                               Alive(kivo::path_follower::kClassName)};
    const size_t logged = c.message ? Logged(c.message) : 0;
    c.before();
    EXPECT_EQ(Plan(w, c.goal, c.kind), c.planned) << c.what;
    c.after();
    if (c.message) {
      EXPECT_EQ(Logged(c.message), logged + 1) << c.what;
    }
    // A refused plan changes nothing: the old path stays.
    if (!c.planned) {
      ASSERT_EQ(Path(w).size(), old.size()) << c.what;
      EXPECT_EQ(Path(w)[1].x, old[1].x) << c.what;
    }
    const uint32_t after[] = {RefCount(tree.get()), RefCount(first), RefCount(second), RefCount(planner),
                              Alive(kivo::path_follower::kClassName)};
    for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(after[i], counts[i]) << c.what << ", count " << i;
  }
}

TEST_F(Planning, ReplanningToAnUnreachableGoalKeepsThePath) {
  RTTeskActorWrapper* w = Place(&objects_[0], At(-3, 0, 2.5f));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Plan(w, At(3, 0, 2.5f)), kRTSuccess);
  Cell result{};
  ASSERT_EQ(Call(calls::kReplanPath, &objects_[0], {}, &result), kRTSuccess);
  EXPECT_EQ(result.value.number, 1);
  RTRoutePlannerNode* graph = nullptr;
  uint32_t count = 0;
  ASSERT_EQ(kivo::route_planner::GetNodePool(Stored(kGraph), &graph, &count), kRTSuccess);
  graph[2].blocked = 1;
  const std::vector<PathPoint> old = Path(w);
  ASSERT_EQ(Call(calls::kReplanPath, &objects_[0], {}, &result), kRTSuccess);
  EXPECT_EQ(result.value.number, 0);
  ASSERT_EQ(Path(w).size(), old.size());
  EXPECT_EQ(std::make_tuple(Path(w).back().x, Path(w).back().z), std::make_tuple(old.back().x, old.back().z));
  graph[2].blocked = 0;
}

TEST_F(Planning, MoveToPlansTowardTheGoalScatteredByTheRadius) {
  RTTeskActorWrapper* w = Place(&objects_[0], At(-4, 0, 2));
  ASSERT_NE(w, nullptr);
  RTFVector3D goal = At(-2, 0, 2);
  Cell result{};
  ASSERT_EQ(Call(calls::kMoveTo, &objects_[0], {Vector(&goal), Number(0), Real(0), Number(0)}, &result),
            kRTSuccess);
  EXPECT_EQ(result.value.number, 1);
  EXPECT_EQ(Nodes(Path(w)), (std::vector<std::vector<float>>{{-4, 0, 2, 0.25f}, {-2, 0, 2, 0.25f}}));
  EXPECT_EQ(w->CanMove, 1u);

  ASSERT_EQ(Call(calls::kMoveTo, &objects_[0], {Vector(&goal), Number(0), Real(1), Number(0)}, &result),
            kRTSuccess);
  EXPECT_EQ(result.value.number, 1);
  EXPECT_NEAR(std::hypot(w->Goal.x - goal.x, w->Goal.z - goal.z), 1.0f, 1e-5f) << "one unit from the goal";

  // Refused, backwards and with the option, it leaves the path and how it is walked as they were.
  const std::vector<PathPoint> old = Path(w);
  RTFVector3D away = At(9, 0, 2);
  ASSERT_EQ(Call(calls::kMoveTo, &objects_[0], {Vector(&away), Number(1), Real(0), Number(1)}, &result),
            kRTSuccess);
  EXPECT_EQ(result.value.number, 0) << "no room at the goal";
  EXPECT_EQ(Nodes(Path(w)), Nodes(old));
  EXPECT_EQ(std::make_tuple(w->MoveReverse, w->PlanPathOption), std::make_tuple(0u, 0u));
}

TEST_F(Planning, ActorsAreNearAPointOnlyStrictlyWithinBothRadii) {
  RTTeskActorWrapper* near = Place(&objects_[0], At(-4, 0, 0));
  RTTeskActorWrapper* nearer = Place(&objects_[1], At(-4, 0, 0.5f));
  ASSERT_TRUE(near && nearer);
  near->Radius = nearer->Radius = 0.5f;
  kivo::List* found = nullptr;
  ASSERT_EQ(kivo::ListCreate(&found), kRTSuccess);
  const RTFVector3D point = At(-4, 0, 1.5f);
  EXPECT_EQ(tesk::actor::FindActorsNearPoint(controller(), actor(), point, 0.5f, found), kRTFailure)
      << "the nearer one stands at 0.5 + 0.5 exactly";
  EXPECT_EQ(found->count, 0u);
  // Both stand within 2.0 + 0.5: both are found, in the order filed around the point.
  kivo::InstanceRef tree;
  ASSERT_EQ(tesk::game::GetSceneTree(game(), tree.out()), kRTSuccess);
  kivo::List* filed = nullptr;
  ASSERT_EQ(tesk::scene_tree::QTQueryRadiusByPoint(tree.get(), &point, 2.0f, &filed), kRTSuccess);
  ASSERT_GE(filed->count, 2u);
  void* first = nullptr;
  kivo::tesk_scene_node::GetScriptObject(static_cast<RTInstance>(filed->first->data), &first);
  EXPECT_EQ(tesk::actor::FindActorsNearPoint(controller(), actor(), point, 2.0f, found), kRTSuccess);
  ASSERT_EQ(found->count, 2u);
  EXPECT_EQ(found->first->data, WrapperOf(first));
  kivo::ListDestroy(found);
}

}  // namespace
