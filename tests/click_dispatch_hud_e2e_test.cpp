// The click dispatcher in the sample game played headless, after the first path into the hospital:
// the specials bar's power slot chosen from its list, a floor click that sends the doctor along a
// route, a right click on the patient strip that opens the patient menu, and the map's title strip
// swapping the bed map and the floor plans.
#include <gtest/gtest.h>

#include <string>

#include "host/png_image.h"
#include "host/run_checks.h"

namespace {

using Image = tesk::testing::PngImage;
using tesk::testing::Difference;

// The HUD at 1024 x 768: the specials button, the bar above it with the slots' arrows (3, 2, 1)
// and the bolt that closes it, the power list's rows for the sample's skills (Golf third, "empty"
// last). The sample's powers fill slots 2 and 3 first: each is emptied, then Golf goes to slot 1.
constexpr char kOpenSpecialsChooseGolf[] = R"(
click 496 711
wait 5
click 659 617
wait 5
click 785 565
wait-line UpdatePowers 1 -1 8 -1
click 597 617
wait 5
click 785 565
wait-line UpdatePowers 1 -1 -1 -1
wait 5
shot specials-before
click 535 617
wait 5
click 785 532
wait-line UpdatePowers 1 -1 -1 14
wait 5
shot specials-after
click 693 607
wait 5
)";
constexpr int kSlotIcon[4] = {483, 577, 48, 48};

TEST(ClickDispatch, ChoosingGolfForTheFirstSlotTellsTheScriptAndShowsItsIcon) {
  tesk::testing::FirstPathRun play{TESK_STAGE_DIR};
  play.Play(kOpenSpecialsChooseGolf);
  ASSERT_EQ(play.run.status, 0) << play.run.err << play.Debug();
  EXPECT_NE(play.run.out.find("UpdatePowers 1 -1 -1 14"), std::string::npos) << play.run.out;
  const Image before = play.Shot("specials-before");
  const Image after = play.Shot("specials-after");
  ASSERT_GT(before.width, 0);
  EXPECT_GT(Difference(before, after, kSlotIcon[0], kSlotIcon[1], kSlotIcon[2], kSlotIcon[3]), 10.0);
}

// The floor click hands its point to the script ("floor <x, y, z>"), which sends the doctor there:
// the route it prints, node by node, ends at that point.
TEST(ClickDispatch, AFloorClickPrintsTheDoctorsRouteAndTheStripsRightClickOpensThePatientMenu) {
  tesk::testing::FirstPathRun play{TESK_STAGE_DIR};
  play.Play(R"(
click 620 520
wait-line floor <
wait 5
shot strip-before
click right 462 40
wait 5
shot strip-menu
click 900 200
wait 5
)");
  ASSERT_EQ(play.run.status, 0) << play.run.err << play.Debug();
  const size_t floor = play.run.out.find("floor <");
  ASSERT_NE(floor, std::string::npos) << play.run.out;
  const std::string point = play.run.out.substr(floor + 6, play.run.out.find('\n', floor) - floor - 6);
  EXPECT_NE(tesk::testing::InOrder(play.run.out.substr(floor), {"doctor route 0 <", " " + point + "\n"}), std::string::npos)
      << play.run.out;
  const Image before = play.Shot("strip-before");
  const Image menu = play.Shot("strip-menu");
  ASSERT_GT(before.width, 0);
  EXPECT_GT(Difference(before, menu, 462, 61, 100, 120), 10.0);
}

TEST(ClickDispatch, TheMapsTitleStripSwapsTheBedMapAndTheFloorPlans) {
  tesk::testing::FirstPathRun play{TESK_STAGE_DIR};
  play.Play(R"(
wait 5
shot beds
click 220 688
wait 5
shot floors
click 290 688
wait 5
shot beds-again
)");
  ASSERT_EQ(play.run.status, 0) << play.run.err << play.Debug();
  const Image beds = play.Shot("beds");
  const Image floors = play.Shot("floors");
  const Image again = play.Shot("beds-again");
  ASSERT_GT(beds.width, 0);
  EXPECT_GT(Difference(beds, floors, 202, 696, 120, 70), 10.0);
  EXPECT_LT(Difference(beds, again, 202, 696, 120, 70), Difference(beds, floors, 202, 696, 120, 70) / 4);
}

}  // namespace
