// A doctor at a gurney's handles told to move: the gurney's front (his placement) drives to the
// goal wherever it lies, turning round for a goal behind, and his body arrives with it at the
// handles 2.4 behind, the gurney between them. A wheelchair's pusher turns round the same way. By a
// wall the gurney turns on the spot, and driven at a wall it stops there; neither he nor it passes
// through. Driven at a crate, it stops before it: neither the gurney nor he comes into its box; a
// wheelchair pushed at a crate that stands by its goal, straight ahead or a step aside, ends its drive there. Standing deep in a dead
// end with its way behind it, a gurney backs out along its way to where it has room to turn; out of
// a corridor where it cannot turn, it edges on to where it can. A wheelchair's pusher, holding its
// back, pushes it through a gap the chair's width and his fit.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/vector.h"
#include "vehicle_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;

using GurneyDrive = VehicleTest;

TEST_F(GurneyDrive, TheDriverHisPlacementAndTheGurneyArriveTogetherAtTheGoal) {
  const struct {
    const char* where;
    RTFVector3D goal;
  } cases[] = {{"ahead", Point(-3, 0, 3.8f)},
               {"aside", Point(0, 0, 3)},
               {"behind and aside", Point(-1, 0, -3)},
               {"straight behind", Point(-3, 0, -3)}};
  for (const auto& c : cases) {
    char driver = 0;
    RTTeskActorWrapper* w = Character(&driver, Point(-3, 0, 0));
    const uint32_t handle = AddGurney(Point(-3, 0, 1.5f));
    ASSERT_TRUE(w && handle != calls::kNoVehicle) << c.where;
    ASSERT_EQ(Call(calls::kUseGurneyN, &driver, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
    Walk(&driver, {Point(-3, 0, 1.5f), c.goal});
    const float until = clock_ + 40.0f;
    while (w->Moving && clock_ < until) Frames(0.03f, clock_ + 0.3f);
    EXPECT_EQ(w->Moving, 0u) << c.where << ": the drive ends";
    ExpectNear(Position(w), c.goal, 0.1f, std::string(c.where) + ": the placement at the goal");
    const RTFMatrix4x4 gurney = World(Vehicle(handle)->root);
    ExpectNear(Translation(gurney), WorldPosition(w->RootNode), 1e-4f, std::string(c.where) + ": the gurney with him");
    RTFVector3D handles{};
    kivo::Mat4TransformPoint(gurney, Point(0, 0, -2.4f), &handles);
    ExpectNear(WorldPosition(w->BodyNode), handles, 1e-3f, std::string(c.where) + ": his body at the handles");
    ASSERT_EQ(Destroy(&driver), kRTSuccess);
  }
}

TEST_F(GurneyDrive, AWheelchairPushedToAGoalStraightBehindTurnsRoundAndArrives) {
  char pusher = 0;
  RTTeskActorWrapper* w = Character(&pusher, Point(-3, 0, 0));
  const uint32_t handle = AddWheelchair(Point(-3, 0, 0.5f));
  ASSERT_TRUE(w && handle != calls::kNoVehicle);
  ASSERT_EQ(Call(calls::kUseWheelchairN, &pusher, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
  Walk(&pusher, {Point(-3, 0, 0), Point(-3, 0, -3)});
  const float until = clock_ + 40.0f;
  while (w->Moving && clock_ < until) Frames(0.03f, clock_ + 0.3f);
  EXPECT_EQ(w->Moving, 0u) << "the drive ends";
  ExpectNear(Position(w), Point(-3, 0, -3), 0.1f, "the pusher at the goal");
  EXPECT_NEAR(kivo::Vec3Distance(WorldPosition(Vehicle(handle)->root), WorldPosition(w->RootNode)), 0.7f, 1e-3f)
      << "the chair 0.7 ahead of him";
}

TEST_F(GurneyDrive, ByAWallItTurnsOnTheSpotAndDrivenAtTheWallItStopsThere) {
  // The gurney stands in the Ward (walls round x and z from -5 to 5 but for the opening east), its
  // front 0.8 from the north wall, its driver 2.4 behind.
  const struct {
    const char* what;
    RTFVector3D goal;
    bool reached;
  } cases[] = {{"its goal behind it", Point(0, 0, -3), true}, {"its goal beyond the wall", Point(0, 0, 8), false}};
  for (const auto& c : cases) {
    char driver = 0;
    RTTeskActorWrapper* w = Character(&driver, Point(0, 0, 0));
    const uint32_t handle = AddGurney(Point(0, 0, 4.2f));
    ASSERT_TRUE(w && handle != calls::kNoVehicle) << c.what;
    ASSERT_EQ(Call(calls::kUseGurneyN, &driver, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
    Walk(&driver, {Point(0, 0, 4.2f), c.goal});
    const float until = clock_ + 40.0f;
    bool inside = true, wedged = false;
    while (w->Moving && clock_ < until) {
      FrameAt(clock_ + 0.03f);
      for (const RTFVector3D& p : {WorldPosition(w->RootNode), WorldPosition(w->BodyNode)})
        inside = inside && std::fabs(p.x) < 5.0f && std::fabs(p.z) < 5.0f;
      wedged = w->GoalInCorner != 0;
    }
    EXPECT_TRUE(inside) << c.what << ": the gurney and its driver keep inside the Ward";
    EXPECT_EQ(w->Moving, 0u) << c.what;
    EXPECT_EQ(wedged, !c.reached) << c.what << ": stopped by the wall";
    if (c.reached)
      ExpectNear(Position(w), c.goal, 0.1f, std::string(c.what) + ": at the goal");
    else
      EXPECT_LT(Position(w).z, 5.0f - 0.45f + 0.01f) << c.what << ": its front short of the wall by the mattress's reach";
    ASSERT_EQ(Destroy(&driver), kRTSuccess);
  }
}

// A crate (x -0.5 to 0.5, z 1 to 2) straight in the way of a gurney whose front stands at z -2: at
// every frame the box of the gurney's bounds, placed by its root, and its driver's body (a person's
// circle) keep out of the crate's box (to within a millimetre), and the drive ends wedged before it.
using GurneyDriveAtACrate = GurneyDrive;

TEST_F(GurneyDriveAtACrate, ItStopsBeforeTheCrateNeverComingIntoIt) {
  kivo::InstanceRef crate;
  ASSERT_NO_FATAL_FAILURE(
      AddCrate(Room(u"Ward"), Point(0, 0, 1.5f), Point(-0.5f, 0, -0.5f), Point(0.5f, 1, 0.5f), &crate));
  const auto inCrate = [](const RTFVector3D& p) {
    return std::fabs(p.x) < 0.5f - 1e-3f && std::fabs(p.z - 1.5f) < 0.5f - 1e-3f;
  };
  char driver = 0;
  RTTeskActorWrapper* w = Character(&driver, Point(0, 0, -4.4f));
  const uint32_t handle = AddGurney(Point(0, 0, -2));
  ASSERT_TRUE(w && handle != calls::kNoVehicle);
  ASSERT_EQ(Call(calls::kUseGurneyN, &driver, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
  RTFVector3D min{}, max{};
  ASSERT_EQ(kivo::scene_node::GetBounds(Vehicle(handle)->root, &min, &max), kRTSuccess);
  Walk(&driver, {Point(0, 0, -2), Point(0, 0, 4)});
  const float until = clock_ + 40.0f;
  std::string entered;
  while (w->Moving && clock_ < until && entered.empty()) {
    FrameAt(clock_ + 0.03f);
    const RTFMatrix4x4 gurney = World(Vehicle(handle)->root);
    for (int i = 0; i <= 100 && entered.empty(); ++i)
      for (int j = 0; j <= 10; ++j) {
        RTFVector3D p{};
        kivo::Mat4TransformPoint(
            gurney, Point(min.x + (max.x - min.x) * j / 10.0f, 0, min.z + (max.z - min.z) * i / 100.0f), &p);
        if (inCrate(p)) entered = "the gurney at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
      }
    const RTFVector3D body = WorldPosition(w->BodyNode);
    if (inCrate(Point(body.x, 0, body.z + 0.3f))) entered = "his body";
  }
  EXPECT_EQ(entered, "") << "came into the crate";
  EXPECT_EQ(w->Moving, 0u);
  EXPECT_EQ(w->GoalInCorner, 1u) << "wedged before the crate";
  EXPECT_LT(Position(w).z + max.z, 1.0f) << "its front short of the crate";
  ASSERT_EQ(Destroy(&driver), kRTSuccess);
  kivo::room::RemoveNode(Room(u"Ward"), crate.get());
}

// A wheelchair or gurney's drive stepped until it ends (40 s at most), counting the times it turned
// from driving on to backing or back.
class CountedDrive : public GurneyDrive {
 protected:
  int ReversalsUntilItStops(const RTTeskActorWrapper& w) {
    const float until = clock_ + 40.0f;
    int reversals = 0;
    float heading = 0.0f;
    while (w.Moving && clock_ < until) {
      FrameAt(clock_ + 0.03f);
      if (std::fabs(w.Speed) < 0.01f) continue;
      const float sign = w.Speed > 0.0f ? 1.0f : -1.0f;
      reversals += heading != 0.0f && sign != heading;
      heading = sign;
    }
    return reversals;
  }
};

// A wheelchair pushed at a crate by its goal: its seat, 1.0 ahead of its pusher, meets the crate
// before the pusher reaches the goal. The drive ends there, as near as the chair lets him come, and
// it never turns from driving on to backing or back.
class WheelchairAtACrate : public CountedDrive {
 protected:
  void PushAtTheCrate(float crateNearSide, const std::vector<RTFVector3D>& way) {
    kivo::InstanceRef crate;
    ASSERT_NO_FATAL_FAILURE(AddCrate(Room(u"Ward"), Point(0, 0, crateNearSide + 0.5f), Point(-0.5f, 0, -0.5f),
                                     Point(0.5f, 1, 0.5f), &crate));
    char pusher = 0;
    RTTeskActorWrapper* w = Character(&pusher, Point(0, 0, -3));
    const uint32_t handle = AddWheelchair(Point(0, 0, -2.5f));
    ASSERT_TRUE(w && handle != calls::kNoVehicle);
    ASSERT_EQ(Call(calls::kUseWheelchairN, &pusher, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
    Walk(&pusher, way);
    const int reversals = ReversalsUntilItStops(*w);
    EXPECT_EQ(w->Moving, 0u) << "the drive ends";
    EXPECT_EQ(w->GoalInCorner, 0u) << "stopped short";
    EXPECT_EQ(reversals, 0) << "it backed and drove on";
    EXPECT_LT(kivo::Vec3Distance(Position(w), way.back()), 1.0f) << "the pusher by his goal";
    EXPECT_LT(Position(w).z + 1.0f, crateNearSide + 0.01f) << "the chair short of the crate";
    ASSERT_EQ(Destroy(&pusher), kRTSuccess);
    kivo::room::RemoveNode(Room(u"Ward"), crate.get());
  }
};

// Straight at the crate, its near side 0.6 past the goal: it once backed and drove on a step each
// until it was stopped short.
TEST_F(WheelchairAtACrate, StraightAtItByItsGoalItEndsThere) {
  PushAtTheCrate(1.1f, {Point(0, 0, -3), Point(0, 0, 0.5f)});
}

// Its goal a little aside of its way's first leg, the crate stopping the pusher 0.07 short of it,
// nearer than a turn on the spot begins, his wheel turning toward it: it once began a turn toward the
// goal, which was not clear, backed, drove on and was stopped again.
TEST_F(WheelchairAtACrate, ItsGoalAStepAsideNearerThanATurnBeginsItEndsThere) {
  PushAtTheCrate(1.2f, {Point(0, 0, -3), Point(0, 0, -1), Point(0.03f, 0, -0.1f)});
}

// A gurney standing deep in a dead end, its front 0.8 from the Ward's north wall, with its way
// behind it: the dead end (x -0.7 to 0.7, z 1.5 to 5, between two crates) leaves it no room to turn,
// and a crate across its mouth (x -1.5 to 1, z -2.5 to -1.5) leaves none straight behind it, where
// its way bends east to the open floor. Without a track to back along (it was put there), it backs
// along its way round the bend as far as it needs to turn, turns, and drives on to its goal; backing
// along its heading instead ran it at the crate across the mouth, and it never came to its goal.
using GurneyBacksOut = GurneyDrive;

TEST_F(GurneyBacksOut, AlongItsWayToRoomToTurn) {
  const struct {
    RTFVector3D at, min, max;
  } crates[] = {{Point(-1.2f, 0, 3.25f), Point(-0.5f, 0, -1.75f), Point(0.5f, 1, 1.75f)},
                {Point(1.2f, 0, 3.25f), Point(-0.5f, 0, -1.75f), Point(0.5f, 1, 1.75f)},
                {Point(-0.25f, 0, -2.0f), Point(-1.25f, 0, -0.5f), Point(1.25f, 1, 0.5f)}};
  std::vector<kivo::InstanceRef> held(std::size(crates));
  for (size_t i = 0; i < std::size(crates); ++i)
    ASSERT_NO_FATAL_FAILURE(AddCrate(Room(u"Ward"), crates[i].at, crates[i].min, crates[i].max, &held[i]));
  char driver = 0;
  RTTeskActorWrapper* w = Character(&driver, Point(0, 0, 1.8f));
  const uint32_t handle = AddGurney(Point(0, 0, 4.2f));
  ASSERT_TRUE(w && handle != calls::kNoVehicle);
  ASSERT_EQ(Call(calls::kUseGurneyN, &driver, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
  const RTFVector3D goal = Point(3.5f, 0, -3.5f);
  Walk(&driver, {Point(0, 0, 4.2f), Point(0, 0, 0.8f), Point(3.0f, 0, -0.5f), goal});
  const float until = clock_ + 60.0f;
  while (w->Moving && clock_ < until) Frames(0.03f, clock_ + 0.3f);
  EXPECT_EQ(w->Moving, 0u) << "the drive ends";
  EXPECT_EQ(w->GoalInCorner, 0u) << "wedged at " << Position(w).x << ", " << Position(w).z;
  ExpectNear(Position(w), goal, 0.1f, "at its goal");
  ASSERT_EQ(Destroy(&driver), kRTSuccess);
  for (kivo::InstanceRef& crate : held) kivo::room::RemoveNode(Room(u"Ward"), crate.get());
}

// A gurney driven north out of a corridor 2 m wide between two crates (z -5 to 0.5), its way turning
// east 0.3 or 0.4 m past the corridor's mouth to a goal along the crates' far side: where its way
// turns, its far end and its driver still stand in the corridor and no turn on the spot is clear.
// It edges on until its whole turn is, turns there and drives on to its goal, where it once backed
// into the corridor, where it has no room to turn either, drove out again and stood wedged.
using GurneyEdgesOn = GurneyDrive;

TEST_F(GurneyEdgesOn, OutOfACorridorWhereItCannotTurnToWhereItCan) {
  std::vector<kivo::InstanceRef> held(2);
  for (int side = 0; side < 2; ++side)
    ASSERT_NO_FATAL_FAILURE(AddCrate(Room(u"Ward"), Point(side == 0 ? -2.5f : 2.5f, 0, -2.25f),
                                     Point(-1.5f, 0, -2.75f), Point(1.5f, 1, 2.75f), &held[static_cast<size_t>(side)]));
  const struct {
    float turnZ, goalZ;
  } cases[] = {{0.9f, 1.2f}, {0.8f, 1.1f}};
  for (const auto& c : cases) {
    const std::string what = "turning at z " + std::to_string(c.turnZ);
    char driver = 0;
    RTTeskActorWrapper* w = Character(&driver, Point(0, 0, -3.9f));
    const uint32_t handle = AddGurney(Point(0, 0, -1.5f));
    ASSERT_TRUE(w && handle != calls::kNoVehicle) << what;
    ASSERT_EQ(Call(calls::kUseGurneyN, &driver, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
    const RTFVector3D goal = Point(3.5f, 0, c.goalZ);
    Walk(&driver, {Point(0, 0, -1.5f), Point(0, 0, c.turnZ), goal});
    const float until = clock_ + 60.0f;
    while (w->Moving && clock_ < until) Frames(0.03f, clock_ + 0.3f);
    EXPECT_EQ(w->Moving, 0u) << what << ": the drive ends";
    EXPECT_EQ(w->GoalInCorner, 0u) << what << ": stopped short at " << Position(w).x << ", " << Position(w).z;
    ExpectNear(Position(w), goal, 0.1f, what + ": at its goal");
    ASSERT_EQ(Destroy(&driver), kRTSuccess);
    ASSERT_EQ(calls::RemoveAllVehicles(controller()), kRTSuccess) << what;
  }
  for (kivo::InstanceRef& crate : held) kivo::room::RemoveNode(Room(u"Ward"), crate.get());
}

// A wheelchair narrower than long, as the sample's is (its seat 0.6 wide and 0.9 long, its middle
// 0.7 ahead of its pusher), pushed north between two crates 1.16 m apart (x -0.58 to 0.58, z -1.5 to
// 1.5): the chair and its pusher (his arms from his body to the chair's back) fit. It drives through
// to its goal without stopping or backing, where his arms were once held out from the chair's middle
// to its side, 0.62 from its axis: they met a crate, and it backed a step and drove on, shaking to
// and fro.
class WheelchairBetweenCrates : public CountedDrive {
 protected:
  std::string WheelchairRoot() const override {
    const std::string seat = "Root:Raririrer Objects:Assets:Meshes:tesk01-stm-generic-wheelchair01-seat";
    return R"({"name": "Chair", "position": [0, 0, 0], "children": [{"name": "Back", "entity": ")" + seat +
           R"(", "position": [0, 0, -0.15]}, {"name": "Front", "entity": ")" + seat +
           R"(", "position": [0, 0, 0.15]}]})";
  }
};

TEST_F(WheelchairBetweenCrates, ItsPusherPushesItThroughAGapTheirWidthFits) {
  std::vector<kivo::InstanceRef> held(2);
  for (int side = 0; side < 2; ++side)
    ASSERT_NO_FATAL_FAILURE(AddCrate(Room(u"Ward"), Point(side == 0 ? -1.08f : 1.08f, 0, 0), Point(-0.5f, 0, -1.5f),
                                     Point(0.5f, 1, 1.5f), &held[static_cast<size_t>(side)]));
  char pusher = 0;
  RTTeskActorWrapper* w = Character(&pusher, Point(0, 0, -3.5f));
  const uint32_t handle = AddWheelchair(Point(0, 0, -2.8f));
  ASSERT_TRUE(w && handle != calls::kNoVehicle);
  ASSERT_EQ(Call(calls::kUseWheelchairN, &pusher, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
  const RTFVector3D goal = Point(0, 0, 3.0f);
  Walk(&pusher, {Point(0, 0, -3.5f), goal});
  const int reversals = ReversalsUntilItStops(*w);
  EXPECT_EQ(w->Moving, 0u) << "the drive ends";
  EXPECT_EQ(w->GoalInCorner, 0u) << "stopped short at " << Position(w).x << ", " << Position(w).z;
  EXPECT_EQ(reversals, 0) << "it backed and drove on";
  ExpectNear(Position(w), goal, 0.1f, "the pusher at his goal");
  ASSERT_EQ(Destroy(&pusher), kRTSuccess);
  for (kivo::InstanceRef& crate : held) kivo::room::RemoveNode(Room(u"Ward"), crate.get());
}

}  // namespace
}  // namespace actortest
