// The sample level's floor as the game loads it (scenario 0), with the actor controller: every
// doorway joins two rooms of the level and every room a doorway leads into has floor a walker
// stands on; a click in the supply room is walked to there; a click into a walled room is refused
// saying so; and a click beside a wall, on either side of it, is planned to a point of its own room,
// never moved through the wall onto the floor beyond it, or refused for its one reason (outside
// every room, in a walled room, by the origin).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "floor_plan.h"
#include "floor_reference.h"
#include "judged_walks.h"
#include "walkable_meshes.h"

namespace {

using tesk::actor::Apart;
using tesk::actor::FloorBox;
using tesk::actor::FloorPlan;
using tesk::actor::RoomFloor;
using tesk::actor::WalkableMesh;
using tesk::testing::kOnFootNear;
using tesk::testing::Outcome;
using tesk::testing::Text;

constexpr float kOnTheLine = 0.01f;     // how near a doorway's middle lies to the opening that matches it
constexpr float kOffTheWall = 0.1f;     // how far from a wall the clicks beside it lie
constexpr float kAlongTheWall = 1.0f;   // how far apart they lie along it
constexpr float kFromTheCorner = 0.25f;  // the first from each end of the wall
constexpr int kMostFrames = 60 * 60;    // a minute: past the bound of any walk here
constexpr float kNearlyShortest = 1.1f;  // a plan's length, in the reference's shortest ways, at most
// A plan's refusals of a goal outside every room and of one in a room no doorway leads into.
constexpr char kNoRoomAtGoal[] = "Unable to get room at the goal position";
constexpr char kNoDoorway[] = "No doorway leads from the actor's room into that of";

class SampleFloor : public tesk::testing::JudgedWalks {
 protected:
  void SetUp() override {
    JudgedWalks::SetUp();
    ASSERT_FALSE(plan_.rooms.empty());
  }

  std::string NameOf(const RoomFloor* room) const {
    return room ? "room " + std::to_string(room - plan_.rooms.data()) : "no room";
  }
};

// Whether another room of the plan has an opening through the point.
bool OpensIntoAnotherRoom(const FloorPlan& plan, const RoomFloor& room, const RTFVector2D& p) {
  for (const RoomFloor& other : plan.rooms)
    for (size_t e = 0; &other != &room && e < other.outline.size(); ++e) {
      const auto edge = other.EdgeFrom(e);
      if (!other.walls[e] && FloorBox::Segment(edge.a, edge.b).DistanceTo(p) < kOnTheLine) return true;
    }
  return false;
}

// Each doorway opens into another room of the level, and each room with a doorway has a walker's
// floor: a room the scenario leaves out would leave a doorway opening onto nothing.
TEST_F(SampleFloor, EveryDoorwayLeadsIntoARoomWithFloor) {
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> mesh = WalkableMesh::Build(plan_, tesk::actor::ClearanceOf(*w_), &why);
  ASSERT_NE(mesh, nullptr);
  std::vector<bool> floored(plan_.rooms.size(), false);
  for (const std::vector<RTFVector2D>& polygon : mesh->Polygons()) {
    RTFVector2D middle{};
    for (const RTFVector2D& corner : polygon) middle = RTFVector2D{middle.x + corner.x, middle.y + corner.y};
    middle = RTFVector2D{middle.x / polygon.size(), middle.y / polygon.size()};
    if (const std::optional<size_t> room = mesh->RoomAt(middle)) floored[*room] = true;
  }
  for (size_t r = 0; r < plan_.rooms.size(); ++r) {
    const RoomFloor& room = plan_.rooms[r];
    if (!room.HasOpening()) continue;
    EXPECT_TRUE(floored[r]) << "room " << r << " has a doorway and no floor";
    for (size_t e = 0; e < room.outline.size(); ++e) {
      const auto edge = room.EdgeFrom(e);
      const RTFVector2D middle{(edge.a.x + edge.b.x) * 0.5f, (edge.a.y + edge.b.y) * 0.5f};
      EXPECT_TRUE(room.walls[e] || OpensIntoAnotherRoom(plan_, room, middle))
          << "room " << r << "'s doorway at " << Text(middle) << " opens onto no room";
    }
  }
}

// Clicks in the supply room, in its middle and by its corners, from the corridor: each walk ends in
// the supply room at its end.
TEST_F(SampleFloor, ClicksInTheSupplyRoomAreWalkedToThere) {
  const RTFVector2D clicks[] = {{10.0f, 10.0f}, {8.1f, 6.1f}, {11.9f, 6.1f}, {11.9f, 11.9f}, {8.1f, 11.9f}};
  const RoomFloor* supply = plan_.RoomHolding(RTFVector2D{10.0f, 10.0f});
  ASSERT_NE(supply, nullptr) << "the supply room is no room of the level";
  for (const RTFVector2D& click : clicks) {
    ASSERT_NO_FATAL_FAILURE(PlaceAt(RTFVector2D{9.0f, 3.0f}));
    log_.Skip();
    const Outcome outcome = GoTo(click, kMostFrames);
    const std::string walk = "the click to " + Text(click);
    ASSERT_TRUE(outcome.planned) << walk << ": " << log_.Reasons();
    const RTFVector2D end{w_->Goal.x, w_->Goal.z};
    EXPECT_EQ(NameOf(plan_.RoomHolding(end)), NameOf(supply)) << walk << " ends at " << Text(end);
    EXPECT_LT(Apart(outcome.end, end), kOnFootNear) << walk << " stops at " << Text(outcome.end);
    EXPECT_EQ(outcome.fault, "") << walk;
  }
}

// Plans across rooms whose way bends round a bed or a partition, which the search by the polygons'
// edges' middles (or by a cost that failed along the floor's edge) took round its far side: each is
// about as long as the reference's shortest way.
TEST_F(SampleFloor, APlanGoesRoundTheNearSideOfAProp) {
  const struct {
    RTFVector2D from, to;
  } plans[] = {{{5.73f, -3.93f}, {5.75f, -1.75f}},    {{5.58f, 0.43f}, {5.75f, -3.25f}},
               {{5.18f, 3.68f}, {9.75f, 3.75f}},      {{7.20f, 5.60f}, {8.25f, 2.25f}},
               {{14.70f, 9.00f}, {15.75f, 5.25f}},    {{0.40f, 15.60f}, {3.60f, 15.60f}},
               {{-11.60f, -2.40f}, {-4.40f, -2.40f}}, {{-8.27f, -4.93f}, {-8.25f, -6.25f}}};
  const tesk::testing::FloorReference reference(plan_, tesk::actor::ClearanceOf(*w_));
  for (const auto& plan : plans) {
    const std::string what = "from " + Text(plan.from) + " to " + Text(plan.to);
    const std::optional<float> shortest = reference.ShortestWay(plan.from, plan.to);
    ASSERT_TRUE(shortest) << what << ": the reference finds no way";
    ASSERT_NO_FATAL_FAILURE(PlaceAt(plan.from));
    log_.Skip();
    ASSERT_TRUE(PlanTo(plan.to)) << what << ": " << log_.Reasons();
    EXPECT_LE(w_->PathLength, kNearlyShortest * *shortest) << what;
  }
}

// The supply room's north-east corner, which its cabinet closes with gaps of 0.70 and 0.75 m, less
// than a walker's clearance either side: from where he stands in the corner, no step takes him onto
// the floor without his body passing the cabinet, as the reference finds; from beside it, where the
// mesh's nearest floor lies beyond the east wall, he steps out onto his own room's floor clear of the
// cabinet and walks on, his body never in a wall or a prop.
TEST_F(SampleFloor, AWalkerInACornerAPropClosesStepsOutOnlyWhereHisBodyFits) {
  const RTFVector2D corner{11.58f, 11.58f}, beside{11.66f, 11.58f}, goal{10.0f, 8.0f};
  const tesk::testing::FloorReference reference(plan_, tesk::actor::ClearanceOf(*w_));
  EXPECT_EQ(reference.WhyNot(corner, goal), tesk::testing::Refusal::kNoFloorAtStart);
  ASSERT_NO_FATAL_FAILURE(PlaceAt(corner));
  log_.Skip();
  EXPECT_FALSE(PlanTo(goal));
  EXPECT_NE(log_.Reasons().find("step onto the floor at"), std::string::npos) << log_.Reasons();

  ASSERT_NO_FATAL_FAILURE(PlaceAt(beside));
  log_.Skip();
  const Outcome outcome = GoTo(goal, kMostFrames);
  ASSERT_TRUE(outcome.planned) << log_.Reasons();
  EXPECT_EQ(outcome.fault, "");
  EXPECT_LT(Apart(outcome.end, goal), kOnFootNear) << "stops at " << Text(outcome.end);
}

// Clicks into the restrooms and the gym, which no doorway leads into, are refused saying so.
TEST_F(SampleFloor, AClickIntoAWalledRoomIsRefusedSayingNoDoorwayLeadsThere) {
  for (const RTFVector2D& click : {RTFVector2D{2.0f, 14.0f}, RTFVector2D{6.0f, 14.0f}, RTFVector2D{21.0f, 3.0f}}) {
    log_.Skip();
    EXPECT_FALSE(PlanTo(click)) << Text(click);
    EXPECT_NE(log_.Reasons().find("No doorway leads from the actor's room into that of"), std::string::npos)
        << Text(click);
  }
}

// Clicks kOffTheWall either side of every wall of the level, every kAlongTheWall along it: each
// click in a room a doorway leads to is planned to a point of its own room; one outside every room,
// in a walled room or by the origin (taken for a mistake) is refused saying so, the origin's first.
TEST_F(SampleFloor, NoClickIsMovedThroughAWall) {
  std::vector<RTFVector2D> clicks;
  for (const RoomFloor& room : plan_.rooms)
    for (size_t e = 0; e < room.outline.size(); ++e) {
      if (!room.walls[e]) continue;
      const auto edge = room.EdgeFrom(e);
      const float length = Apart(edge.a, edge.b);
      const RTFVector2D along{(edge.b.x - edge.a.x) / length, (edge.b.y - edge.a.y) / length};
      for (float t = kFromTheCorner; t < length - kFromTheCorner * 0.5f; t += kAlongTheWall)
        for (const float side : {kOffTheWall, -kOffTheWall})
          clicks.push_back(RTFVector2D{edge.a.x + along.x * t - along.y * side, edge.a.y + along.y * t + along.x * side});
    }
  std::map<std::string, int> answers;
  for (const RTFVector2D& click : clicks) {
    log_.Skip();
    const RoomFloor* room = plan_.RoomHolding(click);
    const char* refusal = tesk::testing::NearOrigin(click) ? tesk::testing::kGoalNearOrigin
                          : !room                          ? kNoRoomAtGoal
                          : !plan_.HasDoorway(static_cast<size_t>(room - plan_.rooms.data())) ? kNoDoorway
                                                                                               : nullptr;
    const bool planned = PlanTo(click);
    const std::string what = "the click at " + Text(click);
    ++answers[refusal ? refusal : "planned"];
    if (refusal) {
      EXPECT_FALSE(planned) << what;
      EXPECT_NE(log_.Reasons().find(refusal), std::string::npos) << what << ": " << log_.Reasons();
      continue;
    }
    ASSERT_TRUE(planned) << what << ": " << log_.Reasons();
    const RTFVector2D end{w_->Goal.x, w_->Goal.z};
    EXPECT_EQ(NameOf(plan_.RoomHolding(end)), NameOf(room)) << what << " is planned to " << Text(end);
  }
  std::printf("%zu clicks beside the walls:\n", clicks.size());
  for (const auto& [answer, count] : answers) std::printf("  %d %s\n", count, answer.c_str());
}

}  // namespace
