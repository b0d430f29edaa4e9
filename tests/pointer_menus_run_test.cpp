// The pointer and the in-game menus in the sample game played headless: after the first path into
// the hospital, the HUD's tips under the pointer, the camera turned at the screen's corner and
// zoomed by a right drag, and security called on the visitor, whose cameras the security screen
// shows floor by floor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/aim_beside_doctor.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;
using tesk::testing::Difference;
using tesk::testing::InOrder;

// The spread of the brightness over the rectangle: 0 for one flat colour.
double Spread(const Image& image, int x, int y, int width, int height) {
  int lowest = 255 * 3;
  int highest = 0;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) {
      const uint8_t* p = image.At(column, row);
      const int sum = p[0] + p[1] + p[2];
      lowest = std::min(lowest, sum);
      highest = std::max(highest, sum);
    }
  return highest - lowest;
}

// The values of every "game clock ... zoom Z yaw Y" line, in order.
std::vector<std::pair<double, double>> ZoomAndYaw(const std::string& out) {
  std::vector<std::pair<double, double>> found;
  for (size_t at = out.find("game clock "); at != std::string::npos; at = out.find("game clock ", at + 1)) {
    const size_t zoom = out.find(" zoom ", at);
    const size_t yaw = out.find(" yaw ", at);
    const size_t end = out.find('\n', at);
    if (zoom == std::string::npos || yaw == std::string::npos || zoom > end || yaw > end) continue;
    found.emplace_back(std::atof(out.c_str() + zoom + 6), std::atof(out.c_str() + yaw + 5));
  }
  return found;
}

// One run after the first path: the HUD at 1024 x 768 under the pointer (the world's middle, where
// no tip stands, the skill grid's row 1, column 2, and the info button's middle), then the camera
// turned at the screen's corner and zoomed by a right drag, and a hundred passes more, over which
// the sample logs the new zoom (it logs the zoom and the yaw every hundred passes: the first lines,
// before the turn, in the first path).
constexpr char kTipsThenTurnAndZoom[] = R"(
move 512 300
wait 5
shot no-tip
move 872 737
wait 3
shot skill-tip
move 365 699
wait 75
wait 3
shot info-tip
move 0 0
wait 20
move 700 300
wait 5
drag right 700 300 700 200 10
wait 110
)";

class PointerMenus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    play_ = new tesk::testing::FirstPathRun(tesk::BuildPath(TESK_STAGE_DIR));
    play_->Play(kTipsThenTurnAndZoom);
  }
  static void TearDownTestSuite() {
    delete play_;
    play_ = nullptr;
  }

  static tesk::testing::FirstPathRun* play_;
};
tesk::testing::FirstPathRun* PointerMenus::play_ = nullptr;

TEST_F(PointerMenus, HudTipsShowUnderThePointer) {
  ASSERT_EQ(play_->run.status, 0) << play_->run.err << play_->Debug();
  const Image none = play_->Shot("no-tip");
  const Image skill = play_->Shot("skill-tip");
  const Image info = play_->Shot("info-tip");
  ASSERT_GT(none.width, 0);
  // The skill's tip stands 20 above the grid's top at its left; the info button's beside the pointer.
  EXPECT_GT(Difference(none, skill, 672, 667, 120, 20), 10.0);
  EXPECT_GT(Difference(none, info, 375, 719, 120, 20), 10.0);
}

TEST_F(PointerMenus, TheCornerTurnsTheCameraAndARightDragZooms) {
  ASSERT_EQ(play_->run.status, 0) << play_->run.err << play_->Debug();
  // The game clock's lines are in the debug log alone.
  const std::string debug = play_->Debug();
  const auto printed = ZoomAndYaw(debug);
  ASSERT_GE(printed.size(), 3u) << debug;
  bool turned = false;
  for (const auto& [zoom, yaw] : printed) turned = turned || std::abs(yaw - printed.front().second) > 1.0;
  EXPECT_TRUE(turned) << debug;
  EXPECT_NEAR(printed.front().first, 8.1, 1e-4);
  EXPECT_NEAR(printed.back().first, 9.6, 1e-4) << debug;
}

// The security screen's form centred on its 600 x 460 panel, 30 lower: its corner at (212, 184).
// The visitor's menu opens at the press in security mode, its one entry at (+5, +8), 90 x 26.
TEST_F(PointerMenus, SecurityCalledOnTheVisitorShowsTheCameras) {
  tesk::testing::FirstPathRun play{tesk::BuildPath(TESK_STAGE_DIR)};
  tesk::testing::AimBesideDoctor(play.staged, "visitor", "Vic");
  play.Play(R"(
wait-line aim Vic
wait 3
click right 512 384
wait-line menu Vic
wait 3
click 562 405
wait-line CallSecurityOnMe Vic
wait 5
click 677 353
wait-line OnSecurityCamera 0 3
wait 5
shot monitor
click 717 479
wait 3
click 677 281
wait-line OnSecurityCamera 1 1
wait 3
click 617 599
wait 5
shot back
quit
)",
            false);
  ASSERT_EQ(play.run.status, 0) << play.run.err << play.Debug();
  EXPECT_NE(InOrder(play.run.out, {"menu Vic", "OnCalledSecurity Vic", "CallSecurityOnMe Vic", "OnSecurityCamera 0 3",
                                   "OnSecurityCamera 1 1"}),
            std::string::npos)
      << play.run.out;
  const Image monitor = play.Shot("monitor");
  const Image back = play.Shot("back");
  ASSERT_GT(monitor.width, 0);
  // The monitor panel (20, 40 in the form; 400 x 300) shows the camera's room, not one colour.
  EXPECT_GT(Spread(monitor, 262, 284, 340, 200), 30.0);
  // "SC_OK" returns to the world: the security form is gone.
  EXPECT_GT(Difference(monitor, back, 212, 184, 600, 460), 10.0);
}

}  // namespace
