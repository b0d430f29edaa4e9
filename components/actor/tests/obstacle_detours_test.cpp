// How a plan keeps out of the obstacles, in the test environment's two rooms: boxes on the floor and
// what is tested against them; a leg through the cabinet going round it, the start beside it never
// held in; a goal in the cabinet moved beside it, and one with no free floor beside it refused with
// the old path kept; and a path that has no way round a barrier ending before it.
#include <cmath>
#include <vector>

#include "kivo/scene/room_calls.h"
#include "navigation_fixture.h"
#include "obstacle_detours.h"
#include "path_planning.h"
#include "tesk/game_standin_calls.h"

namespace {

using namespace actortest;
using kivo::PathPoint;
using tesk::actor::FloorBox;

RTFVector2D P(float x, float z) { return RTFVector2D{x, z}; }

// A box 2 wide and 1 deep about (1, 1), turned a quarter round: it spans x 0.5 to 1.5, z 0 to 2.
FloorBox TurnedBox() {
  const RTFVector2D corners[4] = {P(1.5f, 0), P(1.5f, 2), P(0.5f, 2), P(0.5f, 0)};
  return FloorBox::FromCorners(corners);
}

TEST(FloorBoxes, ALegEntersOnlyWhereItComesInsideBeyondATouch) {
  const FloorBox box = TurnedBox();
  EXPECT_EQ(box.halfAcross, 1.0f);
  EXPECT_EQ(box.halfAlong, 0.5f);
  const struct {
    const char* what;
    RTFVector2D a, b;
    float entry;  // -1: none
  } cases[] = {{"through it", P(0, 1), P(2, 1), 0.25f},
               {"from inside out", P(1, 1), P(3, 1), 0.0f},
               {"along its side", P(0.5f, -1), P(0.5f, 3), -1.0f},
               {"short of it", P(-2, 1), P(0.4f, 1), -1.0f},
               {"past its corner", P(0, -0.6f), P(2.1f, -0.1f), -1.0f}};
  for (const auto& c : cases) {
    const std::optional<float> entry = box.EntryAlong(c.a, c.b);
    if (c.entry < 0.0f) {
      EXPECT_FALSE(entry) << c.what;
    } else {
      ASSERT_TRUE(entry) << c.what;
      EXPECT_NEAR(*entry, c.entry, 1e-4f) << c.what;
    }
  }
  EXPECT_TRUE(box.Grown(0.1f).Holds(P(0.45f, 1)));
  EXPECT_FALSE(box.Holds(P(0.45f, 1)));
  EXPECT_NEAR(box.DistanceTo(P(2.5f, 3)), std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(box.RoomTo(P(2.5f, 3)), 1.0f, 1e-5f) << "a box grown by 1 reaches the point at its corner";
}

TEST(FloorBoxes, OverlapsAreDepthsAndTouchesAreNone) {
  const FloorBox box = TurnedBox();
  const RTFVector2D beside[4] = {P(1.5f, 0), P(2.5f, 0), P(2.5f, 2), P(1.5f, 2)};
  const RTFVector2D into[4] = {P(1.3f, 0), P(2.3f, 0), P(2.3f, 2), P(1.3f, 2)};
  EXPECT_NEAR(tesk::actor::Overlap(box, FloorBox::FromCorners(beside)), 0.0f, 1e-6f);
  EXPECT_NEAR(tesk::actor::Overlap(box, FloorBox::FromCorners(into)), 0.2f, 1e-5f);
  EXPECT_NEAR(tesk::actor::Overlap(box, P(2, 1), 0.4f), -0.1f, 1e-5f) << "a circle short of it";
  EXPECT_NEAR(tesk::actor::Overlap(box, P(1.4f, 1), 0.3f), 0.4f, 1e-5f) << "a circle about a point inside it";
}

class ObstacleDetours : public NavigationTest {
 protected:
  // The cabinet's box (x -3.2 to -2.8, z -2.7 to -2.3) grown by a walker's radius and the margin,
  // and the distance outside it at which the plan puts its turns and moved points.
  static constexpr float kGrown = 0.2f + 0.3f + 0.05f;
  static constexpr float kBeside = kGrown + 0.01f;
  // The same for a walker 0.2 from the cabinet: the box grows to 0.1 short of him.
  static constexpr float kNear = 0.2f + 0.1f + 0.01f;

  static std::vector<std::vector<float>> Points(const std::vector<PathPoint>& path) {
    std::vector<std::vector<float>> points;
    for (const PathPoint& p : path) points.push_back({p.x, p.z});
    return points;
  }
  static void ExpectPoints(const std::vector<PathPoint>& path, const std::vector<std::vector<float>>& want,
                           const char* what) {
    ASSERT_EQ(path.size(), want.size()) << what;
    for (size_t i = 0; i < path.size(); ++i) {
      EXPECT_NEAR(path[i].x, want[i][0], 1e-3f) << what << ", point " << i;
      EXPECT_NEAR(path[i].z, want[i][1], 1e-3f) << what << ", point " << i;
    }
  }
  kivo::InstanceRef Tree() {
    kivo::InstanceRef tree;
    tesk::game::GetSceneTree(game(), tree.out());
    return tree;
  }
  RTSuccess Plan(RTTeskActorWrapper* w, RTFVector3D goal) {
    return tesk::actor::PlanPath(controller(), actor(), *w, &goal, -1);
  }

  int object_ = 0;
};

TEST_F(ObstacleDetours, ALegThroughTheCabinetGoesRoundItsNearerSide) {
  const struct {
    const char* what;
    RTFVector3D from;
    std::vector<std::vector<float>> points;
  } cases[] = {
      {"from afar", At(-5, 0, -2.4f), {{-5, -2.4f}, {-3 - kBeside, -2.5f + kBeside}, {-3 + kBeside, -2.5f + kBeside},
                                       {-1, -2.4f}}},
      // Standing nearer the cabinet than its grown box reaches: the box grows only as far as leaves
      // him room to set off, and the way round keeps that near.
      {"from beside it", At(-3.4f, 0, -2.4f), {{-3.4f, -2.4f}, {-3 - kNear, -2.5f + kNear}, {-3 + kNear, -2.5f + kNear},
                                               {-1, -2.4f}}},
  };
  kivo::InstanceRef tree = Tree();
  for (const auto& c : cases) {
    RTTeskActorWrapper* w = Place(&object_, c.from);
    ASSERT_NE(w, nullptr);
    const tesk::actor::ObstacleField field(tree.get(), *w, c.from);
    EXPECT_FALSE(field.Holds(P(c.from.x, c.from.z))) << c.what;
    std::vector<PathPoint> path{PathPoint{c.from.x, 0, c.from.z, 0, 0.5f}, PathPoint{-1, 0, -2.4f, 0, 0.5f}};
    EXPECT_TRUE(tesk::actor::KeepOutOfObstacles(field, &path)) << c.what;
    ExpectPoints(path, c.points, c.what);
    for (size_t i = 1; i < path.size(); ++i)
      EXPECT_FALSE(field.EntryAlong(P(path[i - 1].x, path[i - 1].z), P(path[i].x, path[i].z))) << c.what << i;
    ASSERT_EQ(Destroy(&object_), kRTSuccess);
  }
}

TEST_F(ObstacleDetours, AGoalInTheCabinetOrTooNearItIsReachedBesideIt) {
  RTTeskActorWrapper* w = Place(&object_, At(-5, 0, -2.5f));
  ASSERT_NE(w, nullptr);
  for (const RTFVector3D& goal : {At(-3.1f, 0, -2.5f), At(-3.4f, 0, -2.5f)}) {
    ASSERT_EQ(Plan(w, goal), kRTSuccess) << goal.x;
    const std::vector<PathPoint> path = Path(w);
    ASSERT_GE(path.size(), 2u);
    EXPECT_NEAR(path.back().x, -3 - kBeside, 1e-4f) << goal.x << ": the nearest way out, west";
    EXPECT_NEAR(path.back().z, -2.5f, 1e-4f) << goal.x;
    EXPECT_EQ(std::make_pair(w->Goal.x, w->Goal.z), std::make_pair(path.back().x, path.back().z));
  }
}

TEST_F(ObstacleDetours, AGoalWithNoFreeFloorBesideItIsRefusedAndTheOldPathKept) {
  // The first room filled by a crate; the walker plans from the second room.
  kivo::InstanceRef crate;
  ASSERT_NO_FATAL_FAILURE(AddCrate(Stored(kFirstRoom), At(-3, 0, 0), At(-3, 0, -4), At(3, 1, 4), &crate));
  RTTeskActorWrapper* w = Place(&object_, At(3, 0, 2));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Plan(w, At(3, 0, -2)), kRTSuccess);
  const std::vector<PathPoint> old = Path(w);
  const char* const refused =
      "RTTeskActor::PlanPath(): The goal position <-3.00, 0.00, -2.50> lies in an obstacle with no free floor "
      "beside it.";
  const size_t logged = Logged(refused);
  EXPECT_EQ(Plan(w, At(-3, 0, -2.5f)), kRTFailure);
  EXPECT_EQ(Logged(refused), logged + 1);
  EXPECT_EQ(Points(Path(w)), Points(old)) << "the old path kept";
  kivo::room::RemoveNode(Stored(kFirstRoom), crate.get());
  EXPECT_EQ(Plan(w, At(-3, 0, -2.5f)), kRTSuccess) << "once the crate is gone";
}

TEST_F(ObstacleDetours, WithNoWayRoundABarrierThePathEndsBeforeIt) {
  // A barrier across both rooms and their doorway, z -0.2 to 0.2.
  kivo::InstanceRef barrier;
  ASSERT_NO_FATAL_FAILURE(AddCrate(Stored(kFirstRoom), At(0, 0, 0), At(-7, 0, -0.2f), At(7, 1, 0.2f), &barrier));
  RTTeskActorWrapper* w = Place(&object_, At(-3, 0, 2));
  ASSERT_NE(w, nullptr);
  kivo::InstanceRef tree = Tree();
  const tesk::actor::ObstacleField field(tree.get(), *w, At(-3, 0, 2));
  std::vector<PathPoint> path{PathPoint{-3, 0, 2, 0, 0.5f}, PathPoint{-3, 0, -3, 0, 0.5f}};
  EXPECT_TRUE(tesk::actor::KeepOutOfObstacles(field, &path));
  ExpectPoints(path, {{-3, 2}, {-3, 0.2f + 0.35f + 0.01f}}, "ended before the barrier");
  kivo::room::RemoveNode(Stored(kFirstRoom), barrier.get());
}

}  // namespace
