// The sweep's judge seen passing a walkable mesh made on the floor it judges, and seen failing each
// of its checks on purpose: a mesh made on a floor whose doorway is walled up finds no way, one made
// on a floor with a wall left out lets a walker through it, a refusal for another reason, a case
// marked as arriving that is refused, a walk twice its shortest way and one that ends away from its
// path's end; and a drive judged by the gurney's shape, refused rightly or wrongly for no room to
// turn, or wrongly for a way too narrow where its shape passes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "floor_plan.h"
#include "sweep_judge.h"
#include "walkable_mesh.h"

namespace {

using tesk::actor::FloorPlan;
using tesk::actor::RoomFloor;
using tesk::actor::WalkableMesh;
using tesk::testing::Answer;
using tesk::testing::Fault;
using tesk::testing::Findings;
using tesk::testing::Refusal;
using tesk::testing::SweepJudge;
using tesk::testing::Tally;

constexpr float kNear = 0.3f;
const tesk::testing::JudgedBody kWalker{0.4f, 0.3f, 1.3f, kNear, 0.5f, std::nullopt, 0.0f};
constexpr float kReach = 2.0f;  // as far as a plan looks for floor near a point

RTFVector2D P(float x, float z) { return RTFVector2D{x, z}; }

// Three rooms 5 x 5 m in a row from x = 0 eastward: A, B and C. A and B are joined by a doorway
// 1.5 m wide at the north end of the wall between them (z 3.5 to 5); C, beyond B, has walls on
// every side. `opened` takes the wall between B and C away; `walled` walls the doorway up.
FloorPlan ThreeRooms(bool opened = false, bool walled = false) {
  FloorPlan plan;
  RoomFloor a, b, c;
  a.outline = {P(0, 0), P(5, 0), P(5, 3.5f), P(5, 5), P(0, 5)};
  a.walls = {true, true, walled, true, true};
  b.outline = {P(5, 0), P(10, 0), P(10, 5), P(5, 5), P(5, 3.5f)};
  b.walls = {true, !opened, true, walled, true};
  c.outline = {P(10, 0), P(15, 0), P(15, 5), P(10, 5)};
  c.walls = {true, true, true, !opened};
  plan.rooms = {a, b, c};
  return plan;
}

// The points of the rooms, one every metre, half a metre in from their edges.
std::vector<RTFVector2D> Points() {
  std::vector<RTFVector2D> points;
  for (float x = 0.5f; x < 15; x += 1.0f)
    for (float z = 0.5f; z < 5; z += 1.0f) points.push_back(P(x, z));
  return points;
}

// The mesh's answer to a plan from one point to another, as the planner gives it on that floor.
Answer Plan(const WalkableMesh& mesh, const FloorPlan& plan, const RTFVector2D& from, const RTFVector2D& to) {
  Answer answer;
  const std::optional<RTFVector2D> start = mesh.Nearest(from, kReach), goal = mesh.Nearest(to, kReach);
  const RoomFloor* goalRoom = plan.RoomHolding(to);
  const RoomFloor* startRoom = plan.RoomHolding(from);
  const auto walled = [&](const RoomFloor* room) {
    return room && !plan.HasDoorway(static_cast<size_t>(room - plan.rooms.data()));
  };
  std::optional<tesk::actor::FloorWay> way;
  if (!start)
    answer.reason = Refusal::kNoFloorAtStart;
  else if (!goal)
    answer.reason = Refusal::kNoFloorAtGoal;
  else if (goalRoom != startRoom && (walled(goalRoom) || walled(startRoom)))
    answer.reason = Refusal::kNoDoorway;
  else if (!(way = mesh.Way(*start, *goal, {})))
    answer.reason = Refusal::kNoWayWideEnough;
  if (!way) return answer;
  answer.planned = true;
  answer.path = {from};
  if (tesk::actor::Apart(from, *start) > tesk::actor::kOnTheFloor) answer.path.push_back(*start);
  answer.path.insert(answer.path.end(), way->corners.begin(), way->corners.end());
  return answer;
}

// Every pair of the points planned on a mesh made on `built` and judged on the plan itself, with
// its counts.
Findings SweepOver(const FloorPlan& built) {
  const FloorPlan plan = ThreeRooms();
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> mesh = WalkableMesh::Build(built, kWalker.clearance, &why);
  EXPECT_NE(mesh, nullptr);
  SweepJudge judge(plan, kWalker);
  const std::vector<RTFVector2D> points = Points();
  judge.PrepareWays(points);
  Tally tally;
  Findings findings;
  for (const RTFVector2D& from : points)
    for (const RTFVector2D& to : points)
      if (mesh && tesk::actor::Apart(from, to) > 0.0f) judge.JudgePlan(from, to, Plan(*mesh, built, from, to), &tally, &findings);
  SweepJudge::JudgeCounts(tally, false, &findings);
  return findings;
}

TEST(SweepJudge, PassesTheMeshOfTheFloorItJudges) {
  const Findings findings = SweepOver(ThreeRooms());
  EXPECT_TRUE(findings.empty()) << Text(findings);
}

TEST(SweepJudge, FailsAMeshThatFindsNoWay) {
  const Findings findings = SweepOver(ThreeRooms(false, true));
  EXPECT_TRUE(Has(findings, Fault::kRefusedThoughReachable)) << Text(findings);
  EXPECT_TRUE(Has(findings, Fault::kCounts)) << Text(findings);
}

TEST(SweepJudge, FailsAMeshThatLetsAWalkerThroughAWall) {
  const Findings findings = SweepOver(ThreeRooms(true));
  EXPECT_TRUE(Has(findings, Fault::kPlannedThoughUnreachable)) << Text(findings);
  EXPECT_TRUE(Has(findings, Fault::kLegTooNear)) << Text(findings);
  EXPECT_TRUE(Has(findings, Fault::kCounts)) << Text(findings);
}

class SweepJudgeOfOneWalk : public ::testing::Test {
 protected:
  SweepJudgeOfOneWalk() : plan_(ThreeRooms()), judge_(plan_, kWalker) {
    const char16_t* why = u"";
    mesh_ = WalkableMesh::Build(plan_, kWalker.clearance, &why);
  }

  Findings Judge(const RTFVector2D& to, const Answer& answer, const RTFVector2D& end, float travelled) {
    Findings findings;
    judge_.JudgeMove(kFrom, to, answer, end, travelled, &tally_, &findings);
    return findings;
  }

  static constexpr RTFVector2D kFrom{1.0f, 1.0f}, kInB{8.0f, 1.0f}, kInC{12.5f, 2.5f};
  FloorPlan plan_;
  SweepJudge judge_;
  std::unique_ptr<WalkableMesh> mesh_;
  Tally tally_;
};

// From A's south-west to B's south: north through the doorway and back south, some 11 m.
TEST_F(SweepJudgeOfOneWalk, FailsAWalkTwiceItsShortestWayAndOneEndingAwayFromItsEnd) {
  ASSERT_NE(mesh_, nullptr);
  const Answer answer = Plan(*mesh_, plan_, kFrom, kInB);
  ASSERT_TRUE(answer.planned);
  const std::optional<float> shortest = judge_.Expect(kFrom, kInB).shortest;
  ASSERT_TRUE(shortest);
  EXPECT_GT(*shortest, 9.0f);
  const RTFVector2D end = answer.path.back();
  EXPECT_TRUE(Judge(kInB, answer, end, *shortest * 1.05f).empty()) << "a walk as the path runs";
  EXPECT_TRUE(Has(Judge(kInB, answer, end, *shortest * 2.0f), Fault::kTooLong));
  EXPECT_TRUE(Has(Judge(kInB, answer, P(end.x, end.y + 1.0f), *shortest), Fault::kEndsAway));
}

TEST_F(SweepJudgeOfOneWalk, FailsARefusalForAnotherReasonThanTheReferences) {
  Answer answer;
  answer.reason = Refusal::kNoDoorway;
  EXPECT_TRUE(Judge(kInC, answer, kFrom, 0.0f).empty()) << "C has no doorway";
  answer.reason = Refusal::kNoWayWideEnough;
  EXPECT_TRUE(Has(Judge(kInC, answer, kFrom, 0.0f), Fault::kWrongReason));
  EXPECT_TRUE(Has(Judge(kInB, answer, kFrom, 0.0f), Fault::kRefusedThoughReachable));
}

TEST(SweepJudgeOfMarkedCases, FailsARefusedCaseMarkedAsArriving) {
  Answer refused;
  refused.reason = Refusal::kNoWayWideEnough;
  refused.said = "No way wide enough for the actor leads to <>.";
  Findings findings;
  tesk::testing::JudgeMarkedArrival("a case", refused, 0.0f, kNear, &findings);
  EXPECT_TRUE(Has(findings, Fault::kNotArrived)) << Text(findings);
  Answer planned;
  planned.planned = true;
  findings.clear();
  tesk::testing::JudgeMarkedArrival("a case", planned, kNear * 0.5f, kNear, &findings);
  EXPECT_TRUE(findings.empty()) << Text(findings);
  tesk::testing::JudgeMarkedArrival("a case", planned, kNear * 2.0f, kNear, &findings);
  EXPECT_TRUE(Has(findings, Fault::kNotArrived)) << Text(findings);
}

// The gurney from the west end of a corridor 1.8 m wide, facing east, to the far end of another
// running north from its east end: its width passes both, but it turns into the second only where
// the corner is a room 4 m square. A refusal for no room to turn is right at the square corner and
// wrong at the wide one; a plan round the square corner, or a refusal there for a way too narrow,
// is wrong.
TEST(SweepJudgeOfADrive, JudgesTheGurneyByItsShape) {
  tesk::testing::JudgedBody gurney{0.7f, 0.6f, 1.5f, 1.0f, 0.7f, tesk::testing::GurneyShape(), -1.2f};
  const auto corridors = [](bool wide) {
    FloorPlan plan;
    RoomFloor room;
    room.outline = wide ? std::vector<RTFVector2D>{P(0, 0), P(10, 0), P(10, 10), P(8.2f, 10), P(8.2f, 4), P(6, 4),
                                                   P(6, 1.8f), P(0, 1.8f)}
                        : std::vector<RTFVector2D>{P(0, 0), P(10, 0), P(10, 10), P(8.2f, 10), P(8.2f, 1.8f), P(0, 1.8f)};
    room.walls.assign(room.outline.size(), true);
    plan.rooms = {room};
    return plan;
  };
  const RTFVector2D from = P(3.5f, 0.9f), to = P(9.1f, 9.0f), east = P(1, 0);
  Answer noRoom, tooNarrow, planned;
  noRoom.reason = Refusal::kNoRoomToTurn;
  tooNarrow.reason = Refusal::kNoWayWideEnough;
  planned.planned = true;
  planned.path = {from, P(9.1f, 0.9f), to};
  const auto judged = [&](bool wide, const Answer& answer) {
    const SweepJudge judge(corridors(wide), gurney);
    Tally tally;
    Findings findings;
    judge.JudgePlan(from, to, answer, &tally, &findings, east);
    return findings;
  };
  EXPECT_TRUE(judged(false, noRoom).empty()) << Text(judged(false, noRoom));
  EXPECT_TRUE(Has(judged(false, tooNarrow), Fault::kWrongReason));
  EXPECT_TRUE(Has(judged(false, planned), Fault::kPlannedThoughUnreachable));
  EXPECT_TRUE(Has(judged(true, noRoom), Fault::kRefusedThoughReachable));
}

// The gurney from a hall 5 m square, facing east, along a corridor 1.5 m wide into another such
// hall: its shape, 0.9 m at its widest (the push bar), passes the corridor with both margins to
// spare and turns in the room, though a circle of the judge's clearance round its placement would
// not pass. A refusal for a way too narrow is wrong there.
TEST(SweepJudgeOfADrive, HoldsTheGurneyToAWayItsShapePasses) {
  tesk::testing::JudgedBody gurney{0.7f, 0.6f, 1.5f, 1.0f, 0.7f, tesk::testing::GurneyShape(), -1.2f};
  FloorPlan plan;
  RoomFloor room;
  room.outline = {P(0, 0), P(14, 0), P(14, 5), P(9, 5), P(9, 1.5f), P(5, 1.5f), P(5, 5), P(0, 5)};
  room.walls.assign(room.outline.size(), true);
  plan.rooms = {room};
  Answer tooNarrow;
  tooNarrow.reason = Refusal::kNoWayWideEnough;
  const SweepJudge judge(plan, gurney);
  Tally tally;
  Findings findings;
  judge.JudgePlan(P(3.5f, 2.0f), P(11.5f, 3.5f), tooNarrow, &tally, &findings, P(1, 0));
  EXPECT_TRUE(Has(findings, Fault::kRefusedThoughReachable)) << Text(findings);
}

}  // namespace
