// The doctor driving the sample's gurney in the staged hospital, stepped frame by frame at 60 a
// second as the game steps it: the first path (the gurney taken at its place and driven across the
// exam room), then floor points of Exam 1 and Exam 2 near their far walls, where a turn from a stop
// once swung him out through them, and back into Exam 1. At every frame the doctor (his body at the
// gurney's handles) and the gurney (its root, his placement at its front) have moved without
// crossing a wall, by the scene's own ray test, and the gurney between them straddles none; each
// walk ends at its point. On foot, he keeps off a bed in his way.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/core_memory.h"
#include "sample_hospital.h"

namespace {

using actorblocks::BlockWorld;
using actorblocks::Symbol;
using tesk::testing::At;
using tesk::testing::RayMeetsWall;
namespace calls = kivo::actor;

constexpr uint32_t kFrameMilliseconds = 16;
constexpr int kMostFrames = 60 * 60;  // a minute of game time for a walk
constexpr float kAtPoint = 0.1f;

// Where the node stands in the world, on the floor.
RTFVector3D WorldAt(RTInstance node) {
  const RTFMatrix4x4* m = nullptr;
  if (!kivo::scene_node::GetWorldMatrix(node, &m) || !m) return RTFVector3D{};
  return At(m->m[3][0], m->m[3][2]);
}

std::string Text(const RTFVector3D& p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.z << ")";
  return out.str();
}

// A box on the floor, from its least x and z to its greatest (none: empty).
struct FloorBox {
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  bool Holds(const RTFVector3D& p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
};

class SampleDrives : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Begin()); }
  // The world cleared, the doctor alone in the exam room, no frame counted.
  void Begin() {
    world_ = tesk::testing::SampleHospital();
    ASSERT_NE(world_, nullptr);
    world_->Clear();
    doctor_ = world_->NewActor(At(4.5f, 3.0f));
    ASSERT_NE(doctor_, nullptr);
    w_ = world_->WrapperOf(doctor_);
    world_->Settle();
    frames_ = 0;
  }
  void TearDown() override {
    if (world_) world_->Clear();
  }

  // The sample's gurney at its place, the doctor at its handles.
  void TakeGurney() {
    const RTFVector3D place = At(1.2f, 2.6f);
    uint32_t gurney = calls::kNoVehicle;
    ASSERT_TRUE(calls::AddGurney(world_->controller(), &place, &gurney));
    ASSERT_TRUE(world_->Call(calls::kUseGurneyN, doctor_,
                             {varno::NumberCell(static_cast<int32_t>(gurney)), varno::NumberCell(0)}));
    ASSERT_EQ(w_->VehicleMode, calls::kGurneyDriver);
    world_->Settle();
  }

  // The sample's first path: the points given whole, as FollowPoints gives them.
  void FollowPoints(const std::vector<RTFVector3D>& points) {
    kivo::CoreFree(w_->PathPoints);
    w_->PathPoints = static_cast<kivo::PathPoint*>(kivo::CoreAlloc(sizeof(kivo::PathPoint) * points.size()));
    for (size_t i = 0; i < points.size(); ++i)
      w_->PathPoints[i] = kivo::PathPoint{points[i].x, 0.0f, points[i].z, 0.0f, 0.25f};
    w_->PathPointCount = static_cast<uint32_t>(points.size());
    w_->PathNode = w_->PathSegment = 0;
    w_->Goal = points.back();
    ASSERT_TRUE(world_->Call(calls::kFinalizePath, doctor_));
  }

  // A floor click's path, as the sample's doctor plans it: on the walkers' graph (kind 0). The
  // script's empty list of points has no stand-in here: the call reports the empty cell it is given
  // and plans as it does for an empty list.
  void PlanTo(RTFVector3D goal) {
    varno::RTVarnoCallArg radius{};
    radius.type = varno::kTypeReal;
    varno::RTVarnoCallArg noPoints{};
    ASSERT_TRUE(world_->Call(calls::kMoveTo, doctor_,
                             {varno::VectorCell(&goal), varno::NumberCell(0), radius, varno::NumberCell(0), noPoints,
                              varno::NumberCell(0)}));
    ASSERT_GE(w_->PathPointCount, 2u) << "no path to " << Text(goal);
  }

  // A floor click's walk: the path, then FinalizePath.
  void WalkTo(RTFVector3D goal) {
    ASSERT_NO_FATAL_FAILURE(PlanTo(goal));
    ASSERT_TRUE(world_->Call(calls::kFinalizePath, doctor_));
  }

  // Frames until the walk ends: each frame's moves of the doctor and the gurney, and the gurney
  // between them, tested against the walls, and the doctor's place against the bed given (its box on
  // the floor); the first crossing reported.
  void Drive(const std::string& walk, const FloorBox& bed = FloorBox{}) {
    RTFVector3D body = WorldAt(w_->BodyNode), front = WorldAt(w_->RootNode);
    std::optional<std::string> crossed;
    int frame = 0;
    for (; frame < kMostFrames && w_->Moving; ++frame) {
      world_->Frame(kFrameMilliseconds);
      const RTFVector3D nextBody = WorldAt(w_->BodyNode), nextFront = WorldAt(w_->RootNode);
      const char* what = RayMeetsWall(body, nextBody)        ? "the doctor crossed a wall"
                         : RayMeetsWall(front, nextFront)    ? "the gurney crossed a wall"
                         : RayMeetsWall(nextBody, nextFront) ? "the gurney came to straddle a wall"
                         : bed.Holds(nextBody)               ? "the doctor stepped onto the bed"
                                                             : nullptr;
      if (what && !crossed)
        crossed = std::string(what) + " at frame " + std::to_string(frame) + ": the doctor " +
                  Text(body) + " to " + Text(nextBody) + ", the gurney " + Text(front) + " to " + Text(nextFront);
      body = nextBody;
      front = nextFront;
    }
    EXPECT_FALSE(crossed) << walk << ": " << *crossed;
    EXPECT_EQ(w_->Moving, 0u) << walk << ": still driving after " << frame << " frames, at " << Text(front);
    EXPECT_EQ(w_->GoalInCorner, 0u) << walk << ": wedged at " << Text(front);
    frames_ += frame;
  }

  // Frames for the given seconds, whatever the doctor does.
  void Wait(float seconds) {
    const int frames = static_cast<int>(seconds * 1000.0f / kFrameMilliseconds);
    for (int frame = 0; frame < frames; ++frame) world_->Frame(kFrameMilliseconds);
    frames_ += frames;
  }

  // Seconds of game time the frames counted so far took.
  float Seconds() const { return static_cast<float>(frames_) * kFrameMilliseconds / 1000.0f; }

  BlockWorld* world_ = nullptr;
  Symbol doctor_ = nullptr;
  RTTeskActorWrapper* w_ = nullptr;
  int frames_ = 0;
};

TEST_F(SampleDrives, TheDoctorAndHisGurneyKeepInsideTheWallsAndReachEachPoint) {
  ASSERT_NO_FATAL_FAILURE(TakeGurney());
  ASSERT_NO_FATAL_FAILURE(FollowPoints({At(1.2f, 2.6f), At(4.4f, 2.6f)}));
  Drive("the first path");
  const struct {
    const char* walk;
    RTFVector3D point;
  } walks[] = {{"into Exam 1, by its west wall", At(-11.0f, -9.0f)},
               {"into Exam 2, by its north wall", At(8.0f, -15.0f)},
               {"back into Exam 1", At(-6.0f, -3.0f)}};
  for (const auto& walk : walks) {
    ASSERT_NO_FATAL_FAILURE(WalkTo(walk.point));
    Drive(walk.walk);
    const RTFVector3D front = WorldAt(w_->RootNode);
    EXPECT_LT(std::hypot(front.x - walk.point.x, front.z - walk.point.z), kAtPoint)
        << walk.walk << ": the gurney stops at " << Text(front);
  }
}

// On foot from Main Exam to behind Trauma 2's bed: the straight leg from the doorway crosses the
// bed, and he stops at it, as walkers stop at the exam room's bed.
TEST_F(SampleDrives, OnFootTheDoctorKeepsOffABedInHisWay) {
  RTFVector3D start = At(-2.5f, -5.0f);
  ASSERT_TRUE(world_->Call(calls::kSetPosition, doctor_, {varno::VectorCell(&start)}));
  world_->Settle();
  const RTFVector3D point = At(-3.0f, -14.8f);
  ASSERT_NO_FATAL_FAILURE(WalkTo(point));
  Drive("behind Trauma 2's bed", FloorBox{-4.0f, -13.5f, -2.0f, -12.5f});
  const RTFVector3D at = WorldAt(w_->RootNode);
  EXPECT_GT(at.z, -12.5f) << "he stops at " << Text(at) << ", short of the bed";
}

// A path that MoveTo or ReplanPath stores is measured as it lies, from the doctor to its goal, and
// a drive on it is judged from its own start: started by StartMoving without FinalizePath, resumed
// by StartMoving after StopMoving (on its path or on a new one), or planned again on the way, each
// walk and each gurney drive, longer than the ten seconds a vehicle may go without coming nearer its
// end, ends at its point.
using StartedDrives = SampleDrives;

TEST_F(StartedDrives, EveryWayOfStartingAPathEndsAtItsPoint) {
  const RTFVector3D far = At(-11.0f, -9.0f), other = At(-6.0f, -3.0f), onFoot = At(-6.0f, -3.0f);
  enum class Start { kStartMoving, kResumed, kResumedOnANewPath, kReplanned };
  const struct {
    const char* walk;
    bool gurney;
    Start start;
  } cases[] = {
      {"on foot, started by StartMoving", false, Start::kStartMoving},
      {"on foot, planned again on the way", false, Start::kReplanned},
      {"the gurney, started by StartMoving", true, Start::kStartMoving},
      {"the gurney, stopped on the way and resumed", true, Start::kResumed},
      {"the gurney, stopped on the way and resumed on a new path", true, Start::kResumedOnANewPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.walk);
    ASSERT_NO_FATAL_FAILURE(Begin());
    RTFVector3D goal = onFoot;
    if (c.gurney) {
      // The gurney turned to its way along the sample's first path.
      ASSERT_NO_FATAL_FAILURE(TakeGurney());
      ASSERT_NO_FATAL_FAILURE(FollowPoints({At(1.2f, 2.6f), At(4.4f, 2.6f)}));
      Drive("the first path");
      frames_ = 0;
      goal = far;
    }
    ASSERT_NO_FATAL_FAILURE(PlanTo(goal));
    // The path holds the legs from the doctor and to the goal: its length is theirs too.
    float legs = 0.0f;
    for (uint32_t i = 1; i < w_->PathPointCount; ++i) {
      const kivo::PathPoint &a = w_->PathPoints[i - 1], &b = w_->PathPoints[i];
      legs += std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
    }
    EXPECT_NEAR(w_->PathLength, legs, 1e-3f);
    ASSERT_TRUE(world_->Call(c.start == Start::kReplanned ? calls::kFinalizePath : calls::kStartMoving, doctor_));
    if (c.start != Start::kStartMoving) {
      Wait(3.0f);
      ASSERT_EQ(w_->Moving, 1u) << "on the way";
      if (c.start == Start::kReplanned) {
        ASSERT_TRUE(world_->Call(calls::kReplanPath, doctor_));
      } else {
        ASSERT_TRUE(world_->Call(calls::kStopMoving, doctor_));
        Wait(1.0f);
        if (c.start == Start::kResumedOnANewPath) ASSERT_NO_FATAL_FAILURE(PlanTo(goal = other));
        ASSERT_TRUE(world_->Call(calls::kStartMoving, doctor_));
      }
    }
    Drive(c.walk);
    const RTFVector3D at = WorldAt(w_->RootNode);
    EXPECT_LT(std::hypot(at.x - goal.x, at.z - goal.z), kAtPoint) << "it stops at " << Text(at);
    if (c.gurney) EXPECT_GT(Seconds(), 10.0f) << "a drive longer than the standstill's ten seconds";
  }
}

}  // namespace
