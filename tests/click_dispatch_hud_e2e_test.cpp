// The click dispatcher in the sample game played headless, after the first path into the hospital:
// a floor click with the camera zoomed out that sends the doctor along a route, the map's title
// strip swapping the bed map and the floor plans, the specials bar's power slot chosen from its
// list and a right click on the patient strip that opens the patient menu. One run plays them in
// turn; each test reads its part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "walk_log.h"

namespace {

using Image = tesk::testing::PngImage;
using tesk::testing::Difference;

// The first path's camera zoomed out as far as the wheel goes, and a click on Main Exam's floor north
// of the exam room, under the patient strip's second row between the player's patients and the
// newbie's, where the strip draws nothing.
constexpr char kZoomedOutFloorClick[] = R"(
move 510 123
wheel -14
wait 30
click 510 123
wait-line floor <
)";
// A walker reaches a point too near a prop beside it, this far from it at most.
constexpr float kWalkerReach = 0.35f;

// The HUD at 1024 x 768: the map's title strip ("Maps", then "Beds", on the map's plate above the
// panel from y 659); the specials button, the bar above it with the slots' arrows (3, 2, 1) and the
// bolt that closes it, the power list's rows for the sample's skills (Golf third, "empty" last).
// The sample's powers fill slots 2 and 3 first: each is emptied, then Golf goes to slot 1.
constexpr char kSwapTheMapThenOpenSpecialsChooseGolf[] = R"(
wait 5
shot beds
click 220 665
wait 5
shot floors
click 290 665
wait 5
shot beds-again
click 400 699
wait 5
click 563 627
wait 5
click 705 575
wait-line UpdatePowers 1 -1 8 -1
click 501 627
wait 5
click 705 575
wait-line UpdatePowers 1 -1 -1 -1
wait 5
shot specials-before
click 439 627
wait 5
click 705 542
wait-line UpdatePowers 1 -1 -1 14
wait 5
shot specials-after
click 601 613
wait 5
)";
constexpr int kSlotIcon[4] = {391, 587, 48, 48};
// Then the patient strip's right click.
constexpr char kStripMenu[] = R"(
wait 5
shot strip-before
click right 462 40
wait 5
shot strip-menu
click 900 200
wait 5
)";

class ClickDispatch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    play_ = new tesk::testing::FirstPathRun(tesk::BuildPath(TESK_STAGE_DIR));
    play_->Play(std::string(kZoomedOutFloorClick) + kSwapTheMapThenOpenSpecialsChooseGolf + kStripMenu);
  }
  static void TearDownTestSuite() {
    delete play_;
    play_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(play_->run.status, 0) << play_->run.err << play_->Debug(); }

  static tesk::testing::FirstPathRun* play_;
};
tesk::testing::FirstPathRun* ClickDispatch::play_ = nullptr;

TEST_F(ClickDispatch, TheMapsTitleStripSwapsTheBedMapAndTheFloorPlans) {
  const Image beds = play_->Shot("beds");
  const Image floors = play_->Shot("floors");
  const Image again = play_->Shot("beds-again");
  ASSERT_GT(beds.width, 0);
  EXPECT_GT(Difference(beds, floors, 202, 696, 120, 70), 10.0);
  EXPECT_LT(Difference(beds, again, 202, 696, 120, 70), Difference(beds, floors, 202, 696, 120, 70) / 4);
}

TEST_F(ClickDispatch, ChoosingGolfForTheFirstSlotTellsTheScriptAndShowsItsIcon) {
  EXPECT_NE(play_->run.out.find("UpdatePowers 1 -1 -1 14"), std::string::npos) << play_->run.out;
  const Image before = play_->Shot("specials-before");
  const Image after = play_->Shot("specials-after");
  ASSERT_GT(before.width, 0);
  EXPECT_GT(Difference(before, after, kSlotIcon[0], kSlotIcon[1], kSlotIcon[2], kSlotIcon[3]), 10.0);
}

// The floor click hands its point of Main Exam to the script ("floor <x, y, z>"), which sends the
// doctor there: the route it logs, node by node, ends at that point, or beside the bed it lies near.
TEST_F(ClickDispatch, AFloorClickLogsTheDoctorsRouteAndTheStripsRightClickOpensThePatientMenu) {
  const std::string debug = play_->Debug();
  const size_t floor = debug.find("floor <");
  ASSERT_NE(floor, std::string::npos) << debug;
  const RTFVector3D point = tesk::testing::PointIn(debug.substr(floor, debug.find('\n', floor) - floor));
  EXPECT_GT(point.x, -4.0f);
  EXPECT_LT(point.x, 9.0f);
  EXPECT_GT(point.z, -10.0f);
  EXPECT_LT(point.z, 0.0f);
  const std::vector<std::vector<RTFVector3D>> routes = tesk::testing::WalkRoutes(debug.substr(floor));
  ASSERT_FALSE(routes.empty()) << debug;
  EXPECT_LT(tesk::testing::Apart(routes.front().back(), point), kWalkerReach) << debug;
  EXPECT_EQ(play_->run.out.find("doctor route "), std::string::npos) << "the route stays off the terminal";
  const Image before = play_->Shot("strip-before");
  const Image menu = play_->Shot("strip-menu");
  ASSERT_GT(before.width, 0);
  EXPECT_GT(Difference(before, menu, 462, 61, 100, 120), 10.0);
}

}  // namespace
