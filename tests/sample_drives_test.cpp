// The doctor driving the sample's gurney in the staged hospital, stepped frame by frame at 60 a
// second as the game steps it: the first path (the gurney taken at its place and driven across the
// exam room), then floor points of Exam 1 by its far wall, where a turn from a stop once swung him
// out through it, and of Exam 2 behind its beds, to neither of which the beds leave the gurney a way
// it can take, and back into Exam 1; then drives past the beds of Main Exam and Trauma 2, through the
// corridor to the main entrance, and clicks back and forth with the corridor's trolley in front of
// the exam room's east doorway, where it once stood, none of which leaves the gurney wedged. At every
// frame the doctor (his body at the gurney's handles) and the gurney (its root, his placement at its
// front) have moved without crossing a wall, by the scene's own ray test, and the gurney between
// them straddles none; neither the gurney (the box of its bounds) nor the doctor's body comes into
// an obstacle's box, the boxes the rooms list; each walk ends at its point (beside a bed where the
// point lies too near it) or, where there is no way round the props, before them. On foot, he goes
// round a bed in his way.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kivo/actor/vehicle_record.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/core_memory.h"
#include "kivo/support/matrix.h"
#include "sample_hospital.h"
#include "walk_log.h"

namespace {

using actorblocks::BlockWorld;
using actorblocks::Symbol;
using tesk::testing::Apart;
using tesk::testing::At;
using tesk::testing::HospitalObstacles;
using tesk::testing::Obstacle;
using tesk::testing::RayMeetsWall;
namespace calls = kivo::actor;

constexpr uint32_t kFrameMilliseconds = 16;
constexpr int kMostFrames = 60 * 60;  // a minute of game time for a walk
constexpr float kAtPoint = 0.1f;
constexpr float kBodyRadius = 0.3f;   // a person's
constexpr float kOutlineStep = 0.02f;  // how closely the outlines tested against the boxes are sampled
constexpr float kTouch = 1e-3f;        // how far into a box a touch may reach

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

// The points of the outline of the shape, kOutlineStep apart: a box in the node's own space placed
// by its world matrix, or a circle.
std::vector<RTFVector3D> BoxOutline(RTInstance node, const RTFVector3D& min, const RTFVector3D& max) {
  const RTFMatrix4x4* m = nullptr;
  std::vector<RTFVector3D> points;
  if (!kivo::scene_node::GetWorldMatrix(node, &m) || !m) return points;
  const RTFVector3D corners[5] = {
      {min.x, 0, min.z, 1}, {max.x, 0, min.z, 1}, {max.x, 0, max.z, 1}, {min.x, 0, max.z, 1}, {min.x, 0, min.z, 1}};
  for (int i = 0; i < 4; ++i) {
    RTFVector3D a{}, b{};
    kivo::Mat4TransformPoint(*m, corners[i], &a);
    kivo::Mat4TransformPoint(*m, corners[i + 1], &b);
    const int steps = static_cast<int>(std::ceil(Apart(a, b) / kOutlineStep));
    for (int s = 0; s < steps; ++s)
      points.push_back(At(a.x + (b.x - a.x) * s / steps, a.z + (b.z - a.z) * s / steps));
  }
  return points;
}

std::vector<RTFVector3D> CircleOutline(const RTFVector3D& centre, float radius) {
  std::vector<RTFVector3D> points{centre};
  const int steps = static_cast<int>(std::ceil(6.2831853f * radius / kOutlineStep));
  for (int s = 0; s < steps; ++s) {
    const float angle = 6.2831853f * s / steps;
    points.push_back(At(centre.x + radius * std::cos(angle), centre.z + radius * std::sin(angle)));
  }
  return points;
}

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
    obstacles_ = HospitalObstacles();
    ASSERT_GE(obstacles_.size(), 13u) << "the beds of the rooms north of the exam room, and more";
  }
  void TearDown() override {
    if (!world_) return;
    world_->Clear();
    if (trolley_) {
      kivo::scene_node::SetLocalMatrix(trolley_, &trolleyPlace_);
      world_->Settle();
    }
  }

  // The corridor's trolley moved to the point for the test (TearDown puts it back).
  void MoveTrolley(const RTFVector3D& to) {
    trolley_ = tesk::testing::HospitalNode("trolley01");
    ASSERT_NE(trolley_, nullptr);
    const RTFMatrix4x4* local = nullptr;
    ASSERT_TRUE(kivo::scene_node::GetLocalMatrix(trolley_, &local) && local);
    trolleyPlace_ = *local;
    RTFMatrix4x4 moved = *local;
    moved.m[3][0] = to.x;
    moved.m[3][2] = to.z;
    ASSERT_TRUE(kivo::scene_node::SetLocalMatrix(trolley_, &moved));
    world_->Settle();
    obstacles_ = HospitalObstacles();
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

  // The first path with the gurney taken at its place.
  void FirstPath() {
    ASSERT_NO_FATAL_FAILURE(TakeGurney());
    ASSERT_NO_FATAL_FAILURE(FollowPoints({At(1.2f, 2.6f), At(4.4f, 2.6f)}));
    Drive("the first path");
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

  // A floor click's walk: the path, then FinalizePath. The path's end: the point, or where the plan
  // ended it.
  RTFVector3D WalkTo(RTFVector3D goal) {
    PlanTo(goal);
    EXPECT_TRUE(world_->Call(calls::kFinalizePath, doctor_));
    if (w_->PathPointCount < 2) return goal;
    const kivo::PathPoint& end = w_->PathPoints[w_->PathPointCount - 1];
    return At(end.x, end.z);
  }

  // The obstacle that the shape at the points comes into further than a touch, if any.
  const Obstacle* Entered(const std::vector<RTFVector3D>& points) const {
    for (const Obstacle& obstacle : obstacles_) {
      const Obstacle inner{obstacle.name, obstacle.x0 + kTouch, obstacle.z0 + kTouch, obstacle.x1 - kTouch,
                           obstacle.z1 - kTouch};
      for (const RTFVector3D& p : points)
        if (inner.Holds(p)) return &obstacle;
    }
    return nullptr;
  }

  // What the doctor takes up on the floor: with the gurney, its bounds' box and his body at its
  // handles; on foot, his body.
  std::vector<RTFVector3D> Footprint() const {
    std::vector<RTFVector3D> points = CircleOutline(WorldAt(w_->BodyNode), kBodyRadius);
    RTFVector3D min{}, max{};
    if (w_->Vehicle && kivo::scene_node::GetBounds(w_->Vehicle->root, &min, &max)) {
      const std::vector<RTFVector3D> gurney = BoxOutline(w_->Vehicle->root, min, max);
      points.insert(points.end(), gurney.begin(), gurney.end());
    }
    return points;
  }

  // Frames until the walk ends: each frame's moves of the doctor and the gurney, and the gurney
  // between them, tested against the walls, and what they take up against the obstacles; the first
  // crossing reported; and that the walk ended, not wedged (GoalInCorner 0).
  void Drive(const std::string& walk) {
    RTFVector3D body = WorldAt(w_->BodyNode), front = WorldAt(w_->RootNode);
    std::optional<std::string> crossed;
    int frame = 0;
    for (; frame < kMostFrames && w_->Moving; ++frame) {
      world_->Frame(kFrameMilliseconds);
      const RTFVector3D nextBody = WorldAt(w_->BodyNode), nextFront = WorldAt(w_->RootNode);
      const Obstacle* entered = Entered(Footprint());
      const std::string what = RayMeetsWall(body, nextBody)          ? "the doctor crossed a wall"
                               : RayMeetsWall(front, nextFront)      ? "the gurney crossed a wall"
                               : RayMeetsWall(nextBody, nextFront)   ? "the gurney came to straddle a wall"
                               : entered                             ? "they came into " + entered->name
                                                                     : "";
      if (!what.empty() && !crossed)
        crossed = what + " at frame " + std::to_string(frame) + ": the doctor " + Text(body) + " to " +
                  Text(nextBody) + ", the gurney " + Text(front) + " to " + Text(nextFront);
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

  // A drive to the floor point: it ends at the path's end, which is the point, or a point beside
  // the obstacle it lies too near (within `beside` of it), or, where `arrives` is false, a point
  // short of the obstacles on the way.
  void DriveTo(const char* walk, const RTFVector3D& point, float beside, bool arrives) {
    const RTFVector3D end = WalkTo(point);
    Drive(walk);
    const RTFVector3D front = WorldAt(w_->RootNode);
    EXPECT_LT(Apart(front, end), kAtPoint) << walk << ": the gurney stops at " << Text(front) << ", its path's end "
                                           << Text(end);
    if (arrives)
      EXPECT_LE(Apart(end, point), beside) << walk << ": the path ends at " << Text(end);
    else
      EXPECT_GT(Apart(end, point), 2.0f) << walk << ": the path ends at " << Text(end);
  }

  BlockWorld* world_ = nullptr;
  Symbol doctor_ = nullptr;
  RTTeskActorWrapper* w_ = nullptr;
  std::vector<Obstacle> obstacles_;
  int frames_ = 0;
  RTInstance trolley_ = nullptr;
  RTFMatrix4x4 trolleyPlace_{};
};

TEST_F(SampleDrives, TheDoctorAndHisGurneyKeepInsideTheWallsAndReachEachPointOrStopBeforeTheBeds) {
  ASSERT_NO_FATAL_FAILURE(FirstPath());
  const struct {
    const char* walk;
    RTFVector3D point;
    bool arrives;
  } walks[] = {{"into Exam 1, behind its beds by its west wall", At(-11.0f, -9.0f), false},
               {"into Exam 2, behind its beds", At(8.0f, -15.0f), false},
               {"back into Exam 1", At(-6.0f, -3.0f), true}};
  for (const auto& walk : walks) DriveTo(walk.walk, walk.point, 0.0f, walk.arrives);
}

// On foot from Main Exam to behind Trauma 2's bed: the straight leg from the doorway crosses the
// bed, and he goes round it.
TEST_F(SampleDrives, OnFootTheDoctorGoesRoundABedInHisWay) {
  RTFVector3D start = At(-2.5f, -5.0f);
  ASSERT_TRUE(world_->Call(calls::kSetPosition, doctor_, {varno::VectorCell(&start)}));
  world_->Settle();
  const RTFVector3D point = At(-3.0f, -14.8f);
  EXPECT_EQ(Apart(WalkTo(point), point), 0.0f);
  Drive("behind Trauma 2's bed");
  const RTFVector3D at = WorldAt(w_->RootNode);
  EXPECT_LT(Apart(at, point), kAtPoint) << "he stops at " << Text(at);
}

// Drives past props: into Trauma 2 past its bed after a click in Main Exam beside bed_med_01,
// and across Main Exam, whose straight way runs between bed_med_01 and bed_med_02 (each click's
// point lies within the gurney's reach of a bed or has a bed in its way); and through the corridor,
// past its trolley, to the main entrance.
using SampleDrivesPastBeds = SampleDrives;

TEST_F(SampleDrivesPastBeds, IntoTrauma2TheGurneyEndsBesideItsBed) {
  ASSERT_NO_FATAL_FAILURE(FirstPath());
  // The gurney's radius and the margin: as far as the plan moves a point out of a bed's reach.
  const float beside = 0.65f + 0.02f;
  DriveTo("into Main Exam, beside bed_med_01", At(4.978862f, -3.032894f), beside, true);
  DriveTo("into Trauma 2, beside bed_t2_01", At(-1.83f, -13.61f), beside, true);
}

TEST_F(SampleDrivesPastBeds, AcrossMainExamTheGurneyGoesRoundItsBeds) {
  ASSERT_NO_FATAL_FAILURE(FirstPath());
  DriveTo("into Main Exam, west of its beds", At(1.5f, -4.0f), 0.0f, true);
  DriveTo("across Main Exam, east of its beds", At(8.3f, -4.0f), 0.0f, true);
}

// Out of the exam room through its east doorway, past the corridor's trolley in its corner, into the
// corridor and on to the main entrance.
TEST_F(SampleDrivesPastBeds, TheGurneyDrivesThroughTheCorridorToTheMainEntrance) {
  ASSERT_NO_FATAL_FAILURE(FirstPath());
  DriveTo("into the corridor", At(10.5f, 1.2f), 0.0f, true);
  DriveTo("on to the main entrance", At(15.0f, 3.0f), 0.0f, true);
}

// The clicks that once left the gurney wedged for good in the exam room's east doorway, with the
// corridor's trolley where it then stood, squarely in front of that doorway: into the corridor (it
// stops before the trolley), on Pat's spot, behind Trauma 2's bed, by bed01 and into Exam 1. Backing
// out of its spot by bed01 it ended caught between the doorway's jamb and the trolley, and every
// later click left it there. Now each drive, those clicks' and later ones' back and forth, ends at
// its point (beside bed01, which its point lies too near) or before the trolley, never wedged.
using SampleDrivesOutOfTightSpots = SampleDrives;

TEST_F(SampleDrivesOutOfTightSpots, WithTheTrolleyBeforeTheExamRoomsDoorwayNoClickLeavesTheGurneyWedged) {
  ASSERT_NO_FATAL_FAILURE(MoveTrolley(At(7.0f, 3.0f)));
  ASSERT_NO_FATAL_FAILURE(FirstPath());
  const float besideBed01 = 0.65f + 0.02f;
  const struct {
    const char* walk;
    RTFVector3D point;
    float beside;
    bool arrives;
  } walks[] = {{"into the corridor, past the trolley", At(10.5f, 1.2f), 0.0f, false},
               {"on Pat's spot", At(1.0f, 4.5f), 0.0f, true},
               {"behind Trauma 2's bed", At(-3.0f, -14.8f), 0.0f, true},
               {"by bed01", At(4.5f, 5.0f), besideBed01, true},
               {"by bed01 again", At(4.5f, 5.0f), besideBed01, true},
               {"into Exam 1", At(-6.0f, -3.0f), 0.0f, true},
               {"into Exam 1 again", At(-6.0f, -3.0f), 0.0f, true},
               {"into Main Exam", At(3.0f, -5.0f), 0.0f, true},
               {"on Pat's spot again", At(1.0f, 4.5f), 0.0f, true},
               {"from there by bed01", At(4.5f, 5.0f), besideBed01, true}};
  for (const auto& walk : walks) DriveTo(walk.walk, walk.point, walk.beside, walk.arrives);
}

// A path that MoveTo or ReplanPath stores is measured as it lies, from the doctor to its goal, and
// a drive on it is judged from its own start: started by StartMoving without FinalizePath (the
// game's clock run on a while before), resumed by StartMoving after StopMoving (on its path or on a
// new one), or planned again on the way, each walk and each gurney drive, longer than the ten
// seconds a vehicle may go without coming nearer its end, ends at its point.
using StartedDrives = SampleDrives;

TEST_F(StartedDrives, EveryWayOfStartingAPathEndsAtItsPoint) {
  const RTFVector3D far = At(-3.0f, -9.0f), other = At(-6.0f, -3.0f), onFoot = At(-6.0f, -3.0f);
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
      ASSERT_NO_FATAL_FAILURE(FirstPath());
      frames_ = 0;
      goal = far;
    }
    if (c.start == Start::kStartMoving) {
      // The game's clock runs on a while before the path is planned and started: the walk is timed
      // from its own start.
      Wait(100.0f);
      frames_ = 0;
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
