// The doctor driving the sample's gurney in the staged hospital as a player sends him: the first
// path (the gurney taken at its place and driven across the exam room), then drives past the beds of
// Main Exam, back into the exam room, through the corridor to the main entrance, and to points the
// gurney has no way to (Exam 1 and Exam 2 behind their beds, Trauma 2 beside its bed, where it would
// have no room to turn round, the waiting room behind its narrow doorway); and back and forth with
// the corridor's trolley moved in front of the exam room's east doorway, where a backing gurney was
// once caught for good. Each drive ends within its bound at its point (within 1.0 m where the point
// lies too near a bed or a wall), or is refused at the click with its reason and leaves him where he
// stood; no step brings him or the gurney into a wall, a jamb or a prop. Drives started by
// StartMoving, resumed after StopMoving or planned again on the way end at their paths' ends too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hospital_walks.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/core_memory.h"
#include "walk_ending.h"

namespace {

using tesk::actor::Apart;
using tesk::testing::kDrivingNear;
using tesk::testing::kFrameSeconds;
using tesk::testing::Outcome;
using tesk::testing::Text;
using tesk::testing::WorldAt;
namespace calls = kivo::actor;

constexpr float kAtPoint = 0.1f;
constexpr int kMostFrames = 3 * 60 * 60;  // three minutes, past the bound of any of these drives

// How a drive ends: at its point, near it (a point too near a bed or a wall), refused at the click,
// or any of those or stopped short on the way, saying why, having moved him.
enum class Ends { kAtItsPoint, kNearIt, kRefused, kMovesHim };

// The outcome of a walk set off otherwise than by a floor click.
Outcome Started() {
  Outcome outcome;
  outcome.planned = true;
  return outcome;
}

struct Drive {
  const char* walk;
  RTFVector2D point;
  Ends ends;
};

class SampleDrives : public tesk::testing::HospitalWalks {
 protected:
  void TearDown() override {
    if (trolley_) {
      kivo::scene_node::SetLocalMatrix(trolley_, &trolleyPlace_);
      world_->Settle();
      shapes_ = tesk::testing::HospitalShapes::Gather();
    }
    HospitalWalks::TearDown();
  }

  // The corridor's trolley moved to the point for the test (TearDown puts it back).
  void MoveTrolley(const RTFVector2D& to) {
    trolley_ = tesk::testing::HospitalNode("trolley01");
    ASSERT_NE(trolley_, nullptr);
    const RTFMatrix4x4* local = nullptr;
    ASSERT_TRUE(kivo::scene_node::GetLocalMatrix(trolley_, &local) && local);
    trolleyPlace_ = *local;
    RTFMatrix4x4 moved = *local;
    moved.m[3][0] = to.x;
    moved.m[3][2] = to.y;
    ASSERT_TRUE(kivo::scene_node::SetLocalMatrix(trolley_, &moved));
    world_->Settle();
    shapes_ = tesk::testing::HospitalShapes::Gather();
  }

  // The sample's first path with the gurney taken at its place: its points given whole, as
  // FollowPoints gives them.
  void FirstPath() {
    ASSERT_NO_FATAL_FAILURE(PlaceAt(RTFVector2D{1.2f, 2.6f}));
    ASSERT_NO_FATAL_FAILURE(TakeVehicle(calls::AddGurney, calls::kUseGurneyN));
    const RTFVector2D points[] = {{1.2f, 2.6f}, {4.4f, 2.6f}};
    kivo::CoreFree(w_->PathPoints);
    w_->PathPoints = static_cast<kivo::PathPoint*>(kivo::CoreAlloc(sizeof(kivo::PathPoint) * 2));
    for (int i = 0; i < 2; ++i) w_->PathPoints[i] = kivo::PathPoint{points[i].x, 0.0f, points[i].y, 0.0f, 0.25f};
    w_->PathPointCount = 2;
    w_->PathNode = w_->PathSegment = 0;
    w_->Goal = tesk::testing::At(4.4f, 2.6f);
    ASSERT_TRUE(world_->Call(calls::kFinalizePath, doctor_));
    const Outcome outcome = Follow(Started(), kMostFrames);
    // The sample stands his body 0.2 from the exam room's south wall as he takes the gurney.
    EXPECT_TRUE(outcome.fault.empty() || outcome.fault.starts_with("his body came into wall at frame 0,"))
        << "the first path: " << outcome.fault;
    EXPECT_LT(Apart(outcome.end, points[1]), kAtPoint) << "the first path ends at " << Text(outcome.end);
  }

  // A floor click's drive, checked as it ends.
  void ExpectDrive(const Drive& drive) {
    SCOPED_TRACE(drive.walk);
    const RTFVector2D before = Middle(), placement = WorldAt(w_->RootNode);
    log_.Skip();
    const Outcome outcome = GoTo(drive.point, kMostFrames);
    const std::string said = log_.Reasons();
    if (drive.ends == Ends::kRefused) {
      EXPECT_FALSE(outcome.planned) << "it set off";
      EXPECT_NE(said, "") << "refused without a reason";
      EXPECT_LT(Apart(Middle(), before), 0.01f) << "he moved";
      return;
    }
    if (drive.ends == Ends::kMovesHim && !outcome.planned) {
      EXPECT_NE(said, "") << "refused without a reason";
      return;
    }
    ASSERT_TRUE(outcome.planned) << "refused: " << said;
    EXPECT_EQ(outcome.fault, "");
    EXPECT_EQ(w_->Moving, 0u) << "still driving at " << Text(outcome.end);
    // A drive stops at the first step past its bound.
    EXPECT_LE(outcome.frames * kFrameSeconds, tesk::actor::MoveBound(outcome.pathLength, w_->MaxSpeed) + kFrameSeconds);
    if (drive.ends == Ends::kMovesHim) {
      if (Apart(placement, drive.point) > kDrivingNear) {
        EXPECT_GE(Apart(Middle(), before), 0.1f) << "it leaves him where he stood";
      }
      EXPECT_TRUE(Apart(outcome.end, drive.point) <= kDrivingNear || !said.empty())
          << "it ends at " << Text(outcome.end) << " without a reason";
      return;
    }
    EXPECT_EQ(w_->GoalInCorner, 0u) << "stopped short at " << Text(outcome.end) << ": " << said;
    EXPECT_LE(Apart(outcome.end, drive.point), drive.ends == Ends::kAtItsPoint ? kAtPoint : kDrivingNear)
        << "it ends at " << Text(outcome.end);
  }

  RTInstance trolley_ = nullptr;
  RTFMatrix4x4 trolleyPlace_{};
};

TEST_F(SampleDrives, EachDriveEndsAtItsPointOrIsRefusedAtTheClick) {
  ASSERT_NO_FATAL_FAILURE(FirstPath());
  const Drive drives[] = {
      {"into Main Exam, beside bed_med_01", {4.978862f, -3.032894f}, Ends::kNearIt},
      {"across Main Exam, west of its beds", {1.5f, -4.0f}, Ends::kAtItsPoint},
      {"across Main Exam between its beds, east of them by its wall", {8.3f, -4.0f}, Ends::kNearIt},
      {"into Exam 1, behind its beds by its west wall", {-11.0f, -9.0f}, Ends::kRefused},
      {"into Exam 2, behind its beds", {8.0f, -15.0f}, Ends::kRefused},
      {"into Trauma 2, beside bed_t2_01", {-1.83f, -13.61f}, Ends::kRefused},
      {"back into the exam room, by bed01", {3.0f, 3.0f}, Ends::kNearIt},
      {"into the corridor, 1.2 m from its north wall", {10.5f, 1.2f}, Ends::kRefused},
      {"into the waiting room", {3.0f, 8.0f}, Ends::kRefused},
      {"on to the main entrance", {15.0f, 3.0f}, Ends::kAtItsPoint},
  };
  for (const Drive& drive : drives) ExpectDrive(drive);
}

// The clicks that once left the gurney wedged for good in the exam room's east doorway, with the
// corridor's trolley where it then stood, squarely in front of that doorway: into the corridor, on
// Pat's spot, behind Trauma 2's bed, by bed01 and into Exam 1. Backing out of its spot by bed01 it
// ended caught between the doorway's jamb and the trolley, and every later click left it there. Now
// each of them and the back and forth after them ends, at its point or saying why, and each click
// that is not refused moves him.
using SampleDrivesOutOfTightSpots = SampleDrives;

TEST_F(SampleDrivesOutOfTightSpots, WithTheTrolleyBeforeTheExamRoomsDoorwayNoClickLeavesTheGurneyWedged) {
  ASSERT_NO_FATAL_FAILURE(MoveTrolley(RTFVector2D{7.0f, 3.0f}));
  ASSERT_NO_FATAL_FAILURE(FirstPath());
  const Drive drives[] = {{"into the corridor, past the trolley", {10.5f, 1.2f}, Ends::kRefused},
                          {"on Pat's spot, walled in by the beds", {1.0f, 4.5f}, Ends::kRefused},
                          {"behind Trauma 2's bed", {-3.0f, -14.8f}, Ends::kMovesHim},
                          {"by bed01", {4.5f, 5.0f}, Ends::kMovesHim},
                          {"by bed01, on its north side", {4.5f, 3.0f}, Ends::kMovesHim},
                          {"into Exam 1", {-6.0f, -3.0f}, Ends::kMovesHim},
                          {"into Exam 1 again", {-6.0f, -3.0f}, Ends::kMovesHim},
                          {"into Main Exam", {3.0f, -5.0f}, Ends::kMovesHim},
                          {"on Pat's spot again", {1.0f, 4.5f}, Ends::kMovesHim},
                          {"from there by bed01", {4.5f, 5.0f}, Ends::kMovesHim}};
  for (const Drive& drive : drives) ExpectDrive(drive);
}

// A path that MoveTo or ReplanPath stores is measured as it lies, from the doctor to its goal, and
// a walk or drive on it is judged from its own start: started by StartMoving without FinalizePath
// (the game's clock run on a while before), resumed by StartMoving after StopMoving (on its path or
// on a new one), or planned again on the way, each ends at its path's end.
using StartedDrives = SampleDrives;

TEST_F(StartedDrives, EveryWayOfStartingAPathEndsAtItsPoint) {
  const RTFVector2D far{3.0f, -5.0f}, other{3.0f, -7.5f}, onFoot{-6.0f, -3.0f};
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
  const auto wait = [&](float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrameSeconds); ++frame)
      world_->Frame(tesk::testing::kFrameMilliseconds);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.walk);
    ASSERT_NO_FATAL_FAILURE(SetUp());
    RTFVector2D goal = onFoot;
    if (c.gurney) {
      // The gurney turned to its way along the sample's first path.
      ASSERT_NO_FATAL_FAILURE(FirstPath());
      goal = far;
    }
    // The game's clock runs on a while before a path is planned and started by StartMoving: the
    // walk is timed from its own start.
    if (c.start == Start::kStartMoving) wait(100.0f);
    ASSERT_TRUE(PlanTo(goal));
    RTFVector2D end = PathPoints().back();
    // The path holds the legs from the doctor and to the goal: its length is theirs too.
    EXPECT_NEAR(w_->PathLength, tesk::testing::Length(PathPoints().front(), PathPoints()), 1e-3f);
    ASSERT_TRUE(world_->Call(c.start == Start::kReplanned ? calls::kFinalizePath : calls::kStartMoving, doctor_));
    if (c.start != Start::kStartMoving) {
      wait(3.0f);
      ASSERT_EQ(w_->Moving, 1u) << "on the way";
      if (c.start == Start::kReplanned) {
        ASSERT_TRUE(world_->Call(calls::kReplanPath, doctor_));
      } else {
        ASSERT_TRUE(world_->Call(calls::kStopMoving, doctor_));
        wait(1.0f);
        if (c.start == Start::kResumedOnANewPath) {
          log_.Skip();
          ASSERT_TRUE(PlanTo(other)) << log_.Reasons();
          end = PathPoints().back();
        }
        ASSERT_TRUE(world_->Call(calls::kStartMoving, doctor_));
      }
    }
    const Outcome outcome = Follow(Started(), kMostFrames);
    EXPECT_EQ(outcome.fault, "");
    EXPECT_EQ(std::make_tuple(w_->Moving, w_->GoalInCorner), std::make_tuple(0u, 0u)) << "it stops short";
    EXPECT_LT(Apart(outcome.end, end), kAtPoint) << "it stops at " << Text(outcome.end) << ", its path's end "
                                                    << Text(end);
  }
}

}  // namespace

