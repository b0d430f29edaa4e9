// The walks and drives that once ended short of their points or never ended, played as a player
// plays them (each click once the walk before it has ended): a walk brushing a doorway's jamb that
// stopped there and left the doctor where the next clicks moved him centimetres; a walk from where
// the basketball walk leaves him into Main Exam that shook beside bed01 for ever (played whole after
// the basketball walk too, by the Basketball run); the gurney from Trauma 1 to Exam 1, which
// shuffled back and forth in Main Exam for ever; and a way round bed_med_02 that ran 7 m past it and
// back. The exam room's people stand where the sample puts them, with no script to step aside when
// asked. Each walk is planned and ends within its bound at its point (0.3 m on foot, 1.0 m driving),
// or, among the people, stops beside one he asked to make way; none brings the doctor or his gurney
// into a wall, a jamb or a prop; each click moves him; and the way round the bed is no longer than
// 1.3 times the straight way. A gurney parked in his way is walked round as a prop is.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "hospital_walks.h"
#include "kivo/actor/vehicle_record.h"
#include "signals.h"
#include "sweep_log.h"
#include "walk_ending.h"

namespace {

using tesk::actor::Apart;
using tesk::testing::At;
using tesk::testing::FloorQuad;
using tesk::testing::FloorSegment;
using tesk::testing::PlacedBox;
using tesk::testing::SegmentDistance;
using tesk::testing::kDrivingNear;
using tesk::testing::kOnFootNear;
using tesk::testing::Outcome;
using tesk::testing::Text;
using tesk::testing::WorldAt;
namespace calls = kivo::actor;

constexpr float kMoved = 0.1f;
constexpr int kMostFrames = 3 * 60 * 60;  // three minutes, past the bound of any of these walks
// How near one he asked to make way a walker stops: the two side by side, with room to ask.
constexpr float kAskingReach = 1.0f;

// Where the sample's people stand in the exam room: Vic and the coach beside the doctor's spawn
// point, Pat, Nina and two of the generic patients (the third waits in the waiting room).
constexpr RTFVector2D kExamRoomPeople[] = {{5.3f, 1.8f}, {3.7f, 1.8f}, {1.0f, 4.5f}, {2.2f, 0.6f},
                                           {4.7f, 4.8f}, {0.5f, 2.0f}};

using SweepCases = tesk::testing::HospitalWalks;

// Whether one of the people stands within reach of the point, asked to make way.
bool AskedToMakeWayBeside(const std::vector<RTTeskActorWrapper*>& people, const RTFVector2D& at) {
  for (const RTTeskActorWrapper* person : people)
    if (person->SignalFlags[tesk::actor::kSignalMakeWay] && Apart(WorldAt(person->RootNode), at) < kAskingReach)
      return true;
  return false;
}

TEST_F(SweepCases, EveryClickEndsWhereItWasSentOrBesideOneAskedToMakeWay) {
  const struct {
    const char* what;
    bool gurney;
    bool crowd;  // the sample's people stand in the exam room
    RTFVector2D start;
    std::vector<RTFVector2D> clicks;
  } cases[] = {
      {"from the exam room to behind Exam 2's beds, then Exam 1 and the court", false, true, {4.5f, 3.0f},
       {{4.5f, -15.0f}, {-6.0f, -6.0f}, {16.0f, -7.0f}}},
      {"from the port to the waiting room", false, false, {15.0f, 11.3f}, {{3.0f, 8.0f}}},
      {"from Trauma 1 to the exam room, then five rooms", false, true, {-9.0f, -11.5f},
       {{3.0f, 3.0f}, {-6.0f, -6.0f}, {9.0f, 3.0f}, {2.5f, -5.0f}, {16.0f, -7.0f}, {3.0f, 8.0f}}},
      {"from where the basketball walk leaves him into Main Exam", false, true, {5.19f, 3.31f}, {{2.5f, -5.0f}}},
      {"the gurney from Main Exam to Trauma 1, then to Exam 1", true, false, {1.5f, -3.0f},
       {{-9.0f, -11.5f}, {-6.0f, -6.0f}}},
  };
  tesk::testing::Findings findings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(SetUp());
    ASSERT_NO_FATAL_FAILURE(PlaceAt(c.start));
    std::vector<RTTeskActorWrapper*> people;
    if (c.crowd) {
      for (const RTFVector2D& spot : kExamRoomPeople) {
        const auto person = world_->NewActor(At(spot.x, spot.y));
        ASSERT_NE(person, nullptr);
        people.push_back(world_->WrapperOf(person));
      }
    }
    world_->Settle();
    if (c.gurney) {
      ASSERT_NO_FATAL_FAILURE(TakeVehicle(calls::AddGurney, calls::kUseGurneyN));
    }
    for (const RTFVector2D& click : c.clicks) {
      const RTFVector2D before = WorldAt(w_->RootNode);
      log_.Skip();
      const bool planned = PlanTo(click);
      const tesk::testing::Answer answer = tesk::testing::AnswerOf(planned, log_.Reasons(), {});
      const Outcome outcome = Go(planned, kMostFrames);
      const std::string walk = "the click to " + Text(click) + " from " + Text(before);
      const float near = c.gurney ? kDrivingNear : kOnFootNear;
      const float off = Apart(outcome.end, RTFVector2D{w_->Goal.x, w_->Goal.z});
      if (!(off > near && AskedToMakeWayBeside(people, outcome.end)))
        tesk::testing::JudgeMarkedArrival(walk, answer, off, near, &findings);
      if (!outcome.planned) continue;
      EXPECT_EQ(outcome.fault, "") << walk;
      // A move stops at the first step past its bound.
      EXPECT_LE(outcome.frames * tesk::testing::kFrameSeconds,
                tesk::actor::MoveBound(outcome.pathLength, w_->MaxSpeed) + tesk::testing::kFrameSeconds)
          << walk << ": still moving at " << Text(outcome.end);
      EXPECT_GE(Apart(outcome.end, before), kMoved) << walk << ": it leaves him where he stood";
    }
  }
  EXPECT_TRUE(findings.empty()) << tesk::testing::Text(findings);
}

// On foot from west of bed_med_02 to its point, which the plan moves beside it: a clear way runs
// straight there.
TEST_F(SweepCases, TheWayRoundABedRunsNoFartherThanItMust) {
  const RTFVector2D start{0.5f, -5.0f};
  ASSERT_NO_FATAL_FAILURE(PlaceAt(start));
  const Outcome outcome = GoTo(RTFVector2D{6.0f, -5.0f}, kMostFrames);
  ASSERT_TRUE(outcome.planned);
  const RTFVector2D end{w_->Goal.x, w_->Goal.z};
  EXPECT_LT(Apart(outcome.end, end), kOnFootNear) << "it ends at " << Text(outcome.end);
  EXPECT_LE(outcome.walked, 1.3f * Apart(start, end)) << "walked to " << Text(end);
}

// On foot across Main Exam past a gurney parked in his way: his plan keeps his radius off its box
// as off a prop's, and he arrives without coming into it.
TEST_F(SweepCases, AWalkGoesRoundAParkedGurney) {
  uint32_t handle = calls::kNoVehicle;
  const RTFVector3D parked = At(2.5f, -6.0f);
  ASSERT_TRUE(calls::AddGurney(world_->controller(), &parked, &handle));
  VehicleRecord* gurney = nullptr;
  ASSERT_TRUE(calls::GetVehicleN(world_->controller(), handle, &gurney) && gurney);
  world_->Settle();
  const std::optional<FloorQuad> box = PlacedBox(gurney->root);
  ASSERT_TRUE(box);
  RTFVector2D middle{};
  for (const RTFVector2D& corner : box->corners) middle = {middle.x + corner.x / 4, middle.y + corner.y / 4};
  const RTFVector2D start{middle.x - 2.0f, middle.y}, goal{middle.x + 2.0f, middle.y};
  const auto nearest = [&](const std::vector<RTFVector2D>& way) {
    float least = 2.0f;
    for (size_t i = 0; i + 1 < way.size(); ++i)
      for (int side = 0; side < 4; ++side)
        least = std::min(least, SegmentDistance(FloorSegment{way[i], way[i + 1]},
                                                FloorSegment{box->corners[side], box->corners[(side + 1) % 4]}));
    return least;
  };
  ASSERT_NO_FATAL_FAILURE(PlaceAt(start));
  ASSERT_TRUE(PlanTo(goal));
  EXPECT_GE(nearest(PathPoints()), w_->Radius - 0.01f) << "his legs come nearer the gurney than his radius";
  ASSERT_TRUE(world_->Call(calls::kFinalizePath, doctor_));
  std::vector<RTFVector2D> steps{start};
  for (int frame = 0; frame < kMostFrames && w_->Moving; ++frame) {
    world_->Frame(tesk::testing::kFrameMilliseconds);
    steps.push_back(WorldAt(w_->BodyNode));
  }
  EXPECT_LT(Apart(steps.back(), goal), kOnFootNear) << "it ends at " << Text(steps.back());
  EXPECT_GE(nearest(steps), 0.25f) << "his body comes into the gurney";
}

}  // namespace
