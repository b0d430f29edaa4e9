// A click refused while the doctor walks or drives changes nothing but what he says: his path and
// his goal stay, and the walk or drive goes on and ends where it would have ended without the
// click. Refused early (a goal taken for a mistake, by the origin) and late (no doorway leads into
// the restroom, found once his floor and route are read, and said alone, though the gurney fits
// nowhere near the click), on foot and with the gurney.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hospital_walks.h"

namespace {

using tesk::actor::Apart;
using tesk::testing::Outcome;
using tesk::testing::Text;
namespace calls = kivo::actor;

constexpr int kMostFrames = 3 * 60 * 60;  // three minutes, past the bound of any of these moves
constexpr int kClickFrame = 120;          // two seconds into the move

class RefusedClicks : public tesk::testing::HospitalWalks {
 protected:
  std::vector<std::pair<float, float>> Corners() const {
    std::vector<std::pair<float, float>> corners;
    for (const RTFVector2D& p : PathPoints()) corners.emplace_back(p.x, p.y);
    return corners;
  }
};

TEST_F(RefusedClicks, AWalkOrDriveUnderWayGoesOnToItsPointAsIfTheClickHadNotBeen) {
  const RTFVector2D restroom{2.0f, 13.0f}, behindAStallDoor{7.75f, 15.75f}, byTheOrigin{0.5f, -0.5f};
  const char kNoDoorway[] = "No doorway leads from the actor's room";
  const char kMistaken[] = "The goal position doesn't seem right?";
  const struct {
    const char* what;
    bool gurney;
    RTFVector2D start, goal, click;
    const char* reason;
  } cases[] = {
      {"on foot, a click into the walled restroom", false, {1.5f, -3.0f}, {-6.0f, -6.0f}, restroom, kNoDoorway},
      {"on foot, a click by the origin", false, {1.5f, -3.0f}, {-6.0f, -6.0f}, byTheOrigin, kMistaken},
      {"the gurney, a click into the walled restroom behind a stall door, where it fits nowhere", true,
       {1.5f, -3.0f}, {1.5f, -7.0f}, behindAStallDoor, kNoDoorway},
      {"the gurney, a click by the origin", true, {1.5f, -3.0f}, {1.5f, -7.0f}, byTheOrigin, kMistaken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same move twice, the second time with the refused click two seconds in.
    Outcome moves[2];
    for (int clicked = 0; clicked < 2; ++clicked) {
      ASSERT_NO_FATAL_FAILURE(SetUp());
      ASSERT_NO_FATAL_FAILURE(PlaceAt(c.start));
      if (c.gurney) {
        ASSERT_NO_FATAL_FAILURE(TakeVehicle(calls::AddGurney, calls::kUseGurneyN));
      }
      log_.Skip();
      ASSERT_TRUE(PlanTo(c.goal)) << log_.Reasons();
      Outcome& move = moves[clicked];
      move = Go(true, kClickFrame);
      ASSERT_EQ(w_->Moving, 1u) << "on the way at " << Text(move.end);
      if (clicked) {
        const std::vector<std::pair<float, float>> path = Corners();
        const RTFVector3D goal = w_->Goal;
        log_.Skip();
        EXPECT_FALSE(PlanTo(c.click)) << "the click to " << Text(c.click) << " is planned";
        const std::string said = log_.Reasons();
        EXPECT_NE(said.find(c.reason), std::string::npos) << "refused for: " << said;
        EXPECT_EQ(said.find('\n'), std::string::npos) << "said more than why: " << said;
        EXPECT_EQ(w_->Moving, 1u) << "the click stopped him";
        EXPECT_EQ(Corners(), path) << "the click changed his path";
        EXPECT_EQ(std::make_tuple(w_->Goal.x, w_->Goal.z), std::make_tuple(goal.x, goal.z)) << "his goal changed";
      }
      move = Follow(move, kMostFrames);
      EXPECT_EQ(move.fault, "");
      EXPECT_EQ(std::make_tuple(w_->Moving, w_->GoalInCorner), std::make_tuple(0u, 0u)) << "it stops short";
    }
    EXPECT_LT(Apart(moves[1].end, moves[0].end), 0.01f)
        << "with the click it ends at " << Text(moves[1].end) << ", without at " << Text(moves[0].end);
    // The game's clock runs on between the two moves: its time, a float, may round a step apart.
    EXPECT_NEAR(moves[1].frames, moves[0].frames, 1) << "the frames it takes";
  }
}

}  // namespace
