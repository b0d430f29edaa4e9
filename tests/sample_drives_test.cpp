// The doctor driving the sample's gurney and wheelchair in the staged hospital as a player sends him:
// the first path (the gurney taken at its place and driven across the exam room), then drives past
// the beds of Main Exam, back into the exam room, through the corridor to the main entrance, and to
// beside every bed of the hospital and into the court's corner from Main Exam; and back and forth
// with the corridor's trolley moved in front of the exam room's east doorway, where a backing gurney
// was once caught for good.
// Whether a drive must arrive or be refused is the floor reference's answer for the vehicle's
// breadth (sweep_judge.h), measured from the rooms and props apart from the walkable meshes: where
// a way wide enough leads, the drive ends within its bound at its point (within 1.0 m where the point
// lies too near a bed or a wall), else it is refused at the click with its reason and leaves him
// where he stood. No step brings him, his body at the vehicle's handles or the vehicle into a wall,
// a jamb or a prop, and a drive does not shake back and forth on the spot. Drives started by
// StartMoving, resumed after StopMoving or planned again on the way end at their paths' ends too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actor_frame.h"
#include "floor_plan.h"
#include "judged_walks.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/core_memory.h"
#include "sweep_judge.h"
#include "walk_ending.h"
#include "walkable_meshes.h"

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

// The outcome of a walk set off otherwise than by a floor click.
Outcome Started() {
  Outcome outcome;
  outcome.planned = true;
  return outcome;
}

struct Vehicle {
  const char* name;
  RTSuccess (*add)(RTInstance, const RTFVector3D*, uint32_t*);
  varno::NativeMethodSlot use;
};
constexpr Vehicle kGurney{"the gurney", calls::AddGurney, calls::kUseGurneyN};
constexpr Vehicle kWheelchair{"the wheelchair", calls::AddWheelchair, calls::kUseWheelchairN};

// A floor click's drive. Where the reference finds a way wide enough it must end at its point
// (`exactly`) or within kDrivingNear of where the vehicle stands nearest it, else be refused.
struct Drive {
  const char* walk;
  RTFVector2D point;
  bool exactly = false;
};

class SampleDrives : public tesk::testing::JudgedWalks {
 protected:
  void TearDown() override {
    if (trolley_) {
      kivo::scene_node::SetLocalMatrix(trolley_, &trolleyPlace_);
      world_->Settle();
      shapes_ = tesk::testing::HospitalShapes::Gather();
      GatherPlan();
    }
    JudgedWalks::TearDown();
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
    GatherPlan();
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

  // The doctor with the vehicle taken where he stands at `at`.
  void DriveFrom(const RTFVector2D& at, const Vehicle& vehicle) {
    ASSERT_NO_FATAL_FAILURE(SetUp());
    ASSERT_NO_FATAL_FAILURE(PlaceAt(at));
    ASSERT_NO_FATAL_FAILURE(TakeVehicle(vehicle.add, vehicle.use));
  }

  // What a floor click's drive came to against what the reference gives: "" where it came to
  // that, else what went wrong.
  std::string DriveFault(const Drive& drive) {
    const RTFVector2D before = Middle(), placement = WorldAt(w_->RootNode);
    const tesk::testing::Expected expected = Judge().Expect(placement, drive.point, Facing());
    if (expected.must == expected.may) {
      log_.Skip();
      const Outcome outcome = GoTo(drive.point, kMostFrames);
      const std::string said = log_.Reasons();
      if (!expected.may) {
        if (outcome.planned) return "set off where no way is wide enough (" + std::string(NameOf(expected.reason)) + ")";
        if (said.empty()) return "refused without a reason";
        if (Apart(Middle(), before) >= 0.01f) return "refused, but he moved";
        return "";
      }
      if (!outcome.planned) return "refused though a way leads there: " + said;
      if (!outcome.fault.empty()) return outcome.fault;
      if (w_->Moving) return "still driving at " + Text(outcome.end);
      if (outcome.shakes > tesk::testing::kMostShakes) return "it shook back and forth " + std::to_string(outcome.shakes) + " times";
      // A drive stops at the first step past its bound.
      if (outcome.frames * kFrameSeconds > tesk::actor::MoveBound(outcome.pathLength, w_->MaxSpeed) + kFrameSeconds)
        return "it drove past its bound";
      if (w_->GoalInCorner) return "stopped short at " + Text(outcome.end) + ": " + said;
      const float nearest = drive.exactly || !expected.end ? 0.0f : Apart(*expected.end, drive.point);
      if (Apart(outcome.end, drive.point) > nearest + (drive.exactly ? kAtPoint : kDrivingNear))
        return "it ends at " + Text(outcome.end);
      return "";
    }
    return "the reference gives either answer: choose a point that tells";
  }

  // A floor click's drive, checked as it ends.
  void ExpectDrive(const Drive& drive, const char* vehicle = "the gurney") {
    EXPECT_EQ(DriveFault(drive), "") << vehicle << " " << drive.walk;
  }

  RTInstance trolley_ = nullptr;
  RTFMatrix4x4 trolleyPlace_{};
};

TEST_F(SampleDrives, EachDriveEndsAtItsPointOrIsRefusedAtTheClick) {
  ASSERT_NO_FATAL_FAILURE(FirstPath());
  const Drive drives[] = {
      {"into Main Exam, beside bed_med_01", {5.98f, -3.03f}},
      {"across Main Exam, west of its beds", {1.5f, -4.0f}, true},
      {"across Main Exam, north of its beds by its east wall", {8.3f, -1.0f}},
      {"into Exam 2, behind its beds", {8.0f, -15.5f}},
      {"into Trauma 2, beside bed_t2_01", {-1.83f, -13.61f}},
      {"back into the exam room, by bed01", {3.0f, 3.0f}},
      {"into the corridor, 1.2 m from its north wall", {10.5f, 1.2f}},
      {"into the waiting room", {3.0f, 8.0f}},
      {"on to the main entrance", {15.0f, 3.0f}, true},
  };
  for (const Drive& drive : drives) ExpectDrive(drive);
}

// A click just behind the gurney's front, under its own body: turning on the spot about its middle
// toward it, the gurney swung its front out a metre beside the path's end, and its drive ended
// there, 1.16 m from the point.
TEST_F(SampleDrives, ToAPointUnderItsOwnBody) {
  ASSERT_NO_FATAL_FAILURE(DriveFrom(RTFVector2D{1.5f, -3.0f}, kGurney));
  ExpectDrive(Drive{"1.5 m behind its front, facing north in Main Exam", {1.5f, -4.5f}});
}

// Along the corridor's south side, facing east, a step past where its way bends north-east toward
// the main entrance: turning on the spot toward a target a few steps ahead, it swung its front
// across the target, turned back, and so to and fro where it stood for 27 s, and stopped short.
TEST_F(SampleDrives, OutOfATurnWhoseTargetItsFrontSwingsAcross) {
  ASSERT_NO_FATAL_FAILURE(DriveFrom(RTFVector2D{9.4f, 1.4f}, kGurney));
  tesk::actor::SetHeading(&w_->Frame, RTFVector3D{0.999f, 0.0f, 0.05f, 0.0f});
  ASSERT_TRUE(kivo::scene_node::SetLocalMatrix(w_->RootNode, &w_->Frame));
  world_->Settle();
  const RTFVector2D point{14.38f, 3.88f};
  const Outcome outcome = GoTo(point, kMostFrames);
  ASSERT_TRUE(outcome.planned);
  EXPECT_EQ(outcome.fault, "");
  EXPECT_LT(Apart(outcome.end, point), kDrivingNear) << "it ends at " << Text(outcome.end) << ": " << log_.Reasons();
}

// From the middle of Main Exam to beside every bed of the hospital, behind Exam 2's beds, where no
// way is wide enough, and into the court's north-west corner, a metre from its walls beside its
// doorway, with the gurney and with the wheelchair; and back into the exam room from the corridor.
TEST_F(SampleDrives, BesideEveryBedFromMainExam) {
  const RTFVector2D mainExam{1.5f, -3.0f}, corridor{10.5f, 4.0f};
  const struct {
    const char* walk;
    RTFVector2D point, from;
  } cases[] = {
      {"beside bed_e2_01", {7.5f, -12.5f}, mainExam},
      {"beside bed_e2_02", {4.5f, -12.5f}, mainExam},
      {"beside bed_e2_03", {1.5f, -12.5f}, mainExam},
      {"behind bed_e2_02", {4.5f, -15.25f}, mainExam},
      {"beside bed_t1_01, on its north side", {-9.0f, -11.5f}, mainExam},
      {"beside bed_t1_01, on its south side", {-9.0f, -14.5f}, mainExam},
      {"beside bed_t2_01", {-2.5f, -11.5f}, mainExam},
      {"beside bed_e1_02, at its foot", {-6.0f, -6.0f}, mainExam},
      {"beside bed_mea_01", {-0.5f, -6.5f}, mainExam},
      {"beside bed_meb_01", {2.5f, -6.5f}, mainExam},
      {"beside bed_meb_02", {6.5f, -6.5f}, mainExam},
      {"beside bed_med_02", {7.0f, -6.5f}, mainExam},
      {"beside bed_med_01", {7.0f, -1.5f}, mainExam},
      {"beside bed01, in the exam room", {3.0f, 2.5f}, mainExam},
      {"into the court's north-west corner", {10.0f, -1.0f}, mainExam},
      {"back into the exam room, from the corridor", {4.5f, 3.0f}, corridor},
  };
  for (const Vehicle* vehicle : {&kGurney, &kWheelchair})
    for (const auto& c : cases) {
      ASSERT_NO_FATAL_FAILURE(DriveFrom(c.from, *vehicle));
      ExpectDrive(Drive{c.walk, c.point}, vehicle->name);
    }
}

// The clicks that once left the gurney wedged for good in the exam room's east doorway, with the
// corridor's trolley where it then stood, squarely in front of that doorway: into the corridor, on
// Pat's spot, behind Trauma 2's bed, by bed01 and into Exam 1. Backing out of its spot by bed01 it
// ended caught between the doorway's jamb and the trolley, and every later click left it there. Now
// each of them and the back and forth after them ends as the reference says.
using SampleDrivesOutOfTightSpots = SampleDrives;

TEST_F(SampleDrivesOutOfTightSpots, WithTheTrolleyBeforeTheExamRoomsDoorwayNoClickLeavesTheGurneyWedged) {
  ASSERT_NO_FATAL_FAILURE(MoveTrolley(RTFVector2D{7.0f, 3.0f}));
  ASSERT_NO_FATAL_FAILURE(FirstPath());
  const Drive drives[] = {{"into the corridor, past the trolley", {10.5f, 1.2f}},
                          {"on Pat's spot, walled in by the beds", {1.0f, 4.5f}},
                          {"behind Trauma 2's bed", {-3.0f, -14.8f}},
                          {"by bed01", {4.5f, 5.0f}},
                          {"by bed01, on its north side", {4.5f, 3.0f}},
                          {"into Exam 1", {-6.0f, -3.0f}},
                          {"into Exam 1 again", {-6.0f, -3.0f}},
                          {"into Main Exam", {3.0f, -5.0f}},
                          {"on Pat's spot again", {1.0f, 4.5f}},
                          {"from there by bed01", {4.5f, 5.0f}}};
  for (const Drive& drive : drives) ExpectDrive(drive);
}

// Leaving Exam 1's north-east part for Main Exam's north-west corner, the gurney once backed out,
// shook back and forth on the spot and stood wedged with the doctor at its handles in the wall
// between the rooms; the click after it, beside Trauma 2's bed, left it standing.
TEST_F(SampleDrivesOutOfTightSpots, OutOfExam1AndOnIntoTrauma2) {
  ASSERT_NO_FATAL_FAILURE(DriveFrom(RTFVector2D{1.5f, -3.0f}, kGurney));
  const Drive drives[] = {{"into Exam 1's north-east part", {-5.39f, -8.65f}},
                          {"out of Exam 1 to Main Exam's north-west corner", {-2.51f, -8.52f}},
                          {"beside Trauma 2's bed", {-1.01f, -13.02f}}};
  for (const Drive& drive : drives) ExpectDrive(drive);
}

// Into a corner of a room from Main Exam, and on from there where the gurney must first turn round where it
// has no room to turn on the spot: out of Trauma 2's north-west corner into Exam 2, out of Exam 1's
// south-east and north-east corners to the main entrance and into Trauma 1, out of Trauma 1's south-west
// corner to the main entrance, out of Exam 1's west part into the exam room and out of its south-west
// corner to the main entrance; from by the exam room's doorway on beside its south-west bed; and from the
// east end of the strip behind Main Exam's beds, facing east, into Exam 2, whose doorway opens off the
// strip: backed along it to the doorway, backing and turning on the spot brought it into no pose through
// the doorway, and it ended 4 m short. Backing out and turning by its steps alone, it once shook to and fro
// for minutes, or ended rooms short of its point; the drives out of Exam 1's west part were refused (a
// corner of the plan moved back to room to turn bent its way round itself again; the way out of the
// south-west corner backs more than 4 m to such room), then shook and stood wedged where its manoeuvre's
// search gave up after 250 poses; beside the exam room's bed it was refused, its way there too short to
// back along to room to turn (it backs along the track it came by too).
TEST_F(SampleDrivesOutOfTightSpots, OutOfARoomsCornerWhereItMustTurnRound) {
  const struct {
    Drive into, on;
  } cases[] = {
      {{"into Trauma 2's north-west corner", {-5.25f, -10.75f}}, {"on into Exam 2", {3.75f, -12.25f}}},
      {{"into Exam 1's south-east corner", {-5.25f, -9.25f}}, {"on to the main entrance", {14.25f, 3.75f}}},
      {{"into Exam 1's north-east corner", {-5.25f, -3.25f}}, {"on into Trauma 1", {-6.75f, -12.25f}}},
      {{"into Trauma 1's south-west corner", {-11.25f, -15.25f}}, {"on to the main entrance", {14.25f, 3.75f}}},
      {{"into Exam 1's west part", {-8.25f, -4.75f}}, {"on into the exam room's south-west part", {2.25f, 2.25f}}},
      {{"into Exam 1's south-west corner", {-11.25f, -9.25f}}, {"on to the main entrance", {14.25f, 3.75f}}},
      {{"into the exam room by its doorway's west jamb", {2.25f, 0.75f}}, {"on beside its south-west bed", {2.25f, 2.25f}}},
      {{"into the east end of the strip behind Main Exam's beds", {8.875f, -9.125f}},
       {"on into Exam 2", {3.875f, -12.125f}}},
  };
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(DriveFrom(RTFVector2D{1.5f, -3.0f}, kGurney));
    ExpectDrive(c.into);
    ExpectDrive(c.on);
  }
}

// Stopped on its way beside the exam room's south-west bed, within a metre of where its plan ends
// there and held up where it stands: the drive there again once ended at once without a move.
TEST_F(SampleDrivesOutOfTightSpots, StoppedShortOfTheExamRoomsBedAClickThereMovesIt) {
  const Drive beside{"on beside the exam room's south-west bed", {2.25f, 2.25f}};
  ASSERT_NO_FATAL_FAILURE(DriveFrom(RTFVector2D{1.5f, -3.0f}, kGurney));
  ExpectDrive(Drive{"into the exam room by its doorway's west jamb", {2.25f, 0.75f}});
  ASSERT_TRUE(PlanTo(beside.point));
  ASSERT_TRUE(world_->Call(calls::kFinalizePath, doctor_));
  for (int frame = 0; frame * kFrameSeconds < 2.0f; ++frame) world_->Frame(tesk::testing::kFrameMilliseconds);
  ASSERT_TRUE(world_->Call(calls::kStopMoving, doctor_));
  const RTFVector2D stopped = WorldAt(w_->RootNode);
  ASSERT_TRUE(Judge().MustMove(stopped, beside.point, Facing())) << "a way leads nearer the point";
  ExpectDrive(beside);
  EXPECT_GT(Apart(WorldAt(w_->RootNode), stopped), kAtPoint) << "it stands where it stopped, " << Text(stopped);
}

// Beside the west end of Exam 1's south bed: along the south strip, the turn north into the west part
// lies 1.5 m before the point, too near for the gurney's body to come straight behind it, and the
// plan was refused; it comes from the north, down the west part, and drives back out.
TEST_F(SampleDrivesOutOfTightSpots, BesideTheWestEndOfExam1sSouthBedItComesFromTheFarSide) {
  ASSERT_NO_FATAL_FAILURE(DriveFrom(RTFVector2D{1.5f, -3.0f}, kGurney));
  ExpectDrive(Drive{"beside the west end of Exam 1's south bed", {-9.75f, -7.75f}});
  ExpectDrive(Drive{"on to the main entrance", {14.25f, 3.75f}});
}

// Into the strip between Main Exam's bed row and its south wall, east of the aisle before Exam 2's
// doorway: held up within a metre of its end with no room to turn there, the gurney once backed out
// and drove back again and again, and stood wedged short of its point.
TEST_F(SampleDrivesOutOfTightSpots, BehindMainExamsBedRowItEndsWhereItIsHeldUpByItsEnd) {
  ASSERT_NO_FATAL_FAILURE(DriveFrom(RTFVector2D{1.5f, -3.0f}, kGurney));
  ExpectDrive(Drive{"behind Main Exam's bed row, east of the aisle", {5.75f, -9.1f}});
}

// Into the strip between Main Exam's bed row and its south wall, on both sides of the aisle before
// Exam 2's doorway, from the middle of Main Exam and from the exam room: the gurney's body does not
// make the turn out of the aisle into the strip, and its plans, turning there, ended its drives up to
// 2.6 m short, or stood it wedged; it comes in from the part west of the beds, and east of the aisle
// drives on through the aisle's crossing. A little off the strip's middle at its east end, where the
// strip is wider than west of it, the goal lies off every straight line along the strip's narrow part,
// and the click was refused: the way on from the lead bends a little.
TEST_F(SampleDrivesOutOfTightSpots, BehindMainExamsBedRowItComesInFromTheWest) {
  const RTFVector2D mainExam{1.5f, -3.0f}, examRoom{4.5f, 3.0f};
  const struct {
    Drive drive;
    RTFVector2D from;
  } cases[] = {{{"behind bed_mea_01", {-0.5f, -9.2f}}, mainExam},
               {{"behind bed_meb_01", {2.5f, -9.2f}}, mainExam},
               {{"behind bed_meb_02", {6.5f, -9.2f}}, mainExam},
               {{"behind bed_meb_02's east end", {8.75f, -9.2f}}, mainExam},
               {{"behind bed_meb_02's east end, off the strip's middle", {8.75f, -9.1f}}, mainExam},
               {{"behind bed_meb_01, from the exam room", {2.5f, -9.2f}}, examRoom}};
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(DriveFrom(c.from, kGurney));
    ExpectDrive(c.drive);
  }
}

// From the strip behind Main Exam's beds, facing east, on into Exam 2: from east of the aisle it backs
// to the aisle's crossing and turns through the doorway there; from west of it, it drives on to the
// crossing and turns. Its manoeuvre's search, telling poses apart by a tenth of a metre, found the turn
// from some poses and not from others a few centimetres off, and the gurney stopped in the crossing,
// some 4 m short of its point; and where a search found none, its steps drove on and backed out by
// turns, some 20 times, within the span it had to move before it searched again.
TEST_F(SampleDrivesOutOfTightSpots, BehindMainExamsBedRowItTurnsOnIntoExam2) {
  for (const Drive& behind : {Drive{"behind bed_meb_02", {7.25f, -9.3f}}, Drive{"behind bed_meb_01", {2.5f, -9.2f}}}) {
    ASSERT_NO_FATAL_FAILURE(DriveFrom(RTFVector2D{1.5f, -3.0f}, kGurney));
    ExpectDrive(behind);
    ExpectDrive(Drive{"on into Exam 2", {3.75f, -12.25f}});
  }
}

// Behind Main Exam's beds, west of the aisle, come in from the west and facing east, on into the exam
// room: its way turns up the aisle, a turn its body does not make, and the click was refused; it backs
// out along its track to the strip's west end, where it has room to turn, and comes round from there.
TEST_F(SampleDrivesOutOfTightSpots, BehindMainExamsBedRowItBacksOutToTurn) {
  ASSERT_NO_FATAL_FAILURE(DriveFrom(RTFVector2D{1.5f, -3.0f}, kGurney));
  ExpectDrive(Drive{"behind bed_meb_01", {2.5f, -9.2f}});
  ExpectDrive(Drive{"on into the exam room's south-west part", {2.25f, 2.25f}});
}

// Into Exam 1's north-west corner along its north strip, past the west end of its north bed: the
// turn toward the point, at the strip's end, has no room, and the plan was refused; it ends there,
// within a metre of the point, and drives back out.
TEST_F(SampleDrivesOutOfTightSpots, IntoExam1sNorthWestCornerItEndsAtItsNorthStripsEnd) {
  ASSERT_NO_FATAL_FAILURE(DriveFrom(RTFVector2D{1.5f, -3.0f}, kGurney));
  ExpectDrive(Drive{"into Exam 1's north-west corner", {-9.75f, -3.25f}});
  ExpectDrive(Drive{"back into Main Exam", {1.5f, -3.0f}});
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

