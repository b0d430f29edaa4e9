// The pointer and the in-game menus in the sample game played headless: after the first path into
// the hospital, the HUD's tips under the pointer, the camera turned at the screen's corner and
// zoomed by a right drag, and security called on the visitor, whose cameras the security screen
// shows floor by floor: the corridor's camera shows the corridor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/aim_beside_doctor.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"
#include "recorded_frame.h"
#include "recorded_view.h"
#include "sample_pixels.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;
using tesk::testing::Difference;
using tesk::testing::InOrder;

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

// ---- The security cameras ----
// Camera 3 ("cam-northhall-1") looks down on the corridor from over its north wall: its picture on
// the monitor shows the corridor's floor, both of its tiles, and its walker (a figure in scrubs
// walking on the spot where the store stands him), in the places they have in the camera's view.
// A picture of a wall shows neither.
constexpr double kCorridorWest = 6, kCorridorEast = 12, kCorridorNorth = 0, kCorridorSouth = 6;
constexpr tesk::testing::WorldPoint kWalker = {9.5, 0, 2};

// What is wrong with the monitor's picture of the corridor, or "".
std::string CorridorOnTheMonitor(const Image& shot, const tesk::testing::RecordedView& monitor) {
  const tesk::testing::ShotRect& picture = monitor.viewport;
  // The floor's points a metre apart, half a metre in from the walls, those the picture shows.
  int shown = 0, light = 0, blueGrey = 0;
  for (double x = kCorridorWest + 0.5; x < kCorridorEast; x += 1)
    for (double z = kCorridorNorth + 0.5; z < kCorridorSouth; z += 1) {
      const auto pixel = monitor.Pixel({x, 0, z});
      if (!pixel || !picture.Holds(*pixel)) continue;
      ++shown;
      light += tesk::testing::LightTile(shot.At((*pixel)[0], (*pixel)[1])) ? 1 : 0;
      blueGrey += tesk::testing::BlueGreyTile(shot.At((*pixel)[0], (*pixel)[1])) ? 1 : 0;
    }
  if (shown < 12) return "the camera's view holds " + std::to_string(shown) + " of the corridor's floor points";
  if (light == 0 || blueGrey == 0 || (light + blueGrey) * 3 < shown)
    return "of the " + std::to_string(shown) + " floor points the picture shows, " + std::to_string(light) +
           " show a light tile and " + std::to_string(blueGrey) + " a blue-grey one";
  const tesk::testing::ShotRect walker = monitor.FigureBox(kWalker, 1.8, 0.3);
  const int scrubs = tesk::testing::CountPixels(shot, walker, tesk::testing::Scrubs);
  if (scrubs < walker.width * walker.height / 10)
    return "the walker's scrubs fill " + std::to_string(scrubs) + " pixels of the " +
           std::to_string(walker.width * walker.height) + " of his place";
  return "";
}

// The picture with the rectangle painted in the walls' plaster, as lit at the corridor's north wall.
Image Walled(Image shot, const tesk::testing::ShotRect& wall) {
  constexpr uint8_t kPlaster[] = {115, 117, 95};
  for (int y = wall.y; y < wall.y + wall.height; ++y)
    for (int x = wall.x; x < wall.x + wall.width; ++x)
      std::copy(kPlaster, kPlaster + 3, &shot.rgba[(size_t(y) * shot.width + x) * 4]);
  return shot;
}

// The security screen's form centred on its 600 x 460 panel, 30 lower: its corner at (212, 184).
// The visitor's menu opens at the press in security mode, its one entry at (+5, +8), 90 x 26.
TEST(SecurityCameras, SecurityCalledOnTheVisitorShowsTheCameras) {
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
record monitor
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
  std::ifstream calls(play.staged.dir() / "monitor.calls");
  const std::optional<tesk::testing::RecordedView> camera =
      tesk::testing::ReadNotedView(formview::LastFrame(calls), "security-picture", monitor.height);
  ASSERT_TRUE(camera) << "the camera's picture on the monitor, drawn into a viewport of its own";
  const tesk::testing::ShotRect& picture = camera->viewport;
  EXPECT_EQ(CorridorOnTheMonitor(monitor, *camera), "")
      << "the picture at (" << picture.x << ", " << picture.y << ") " << picture.width << " x " << picture.height
      << " from (" << camera->placement[12] << ", " << camera->placement[13] << ", " << camera->placement[14] << ")";
  // A wall over the whole picture, or over its half where the walker stands, is no picture of it.
  const tesk::testing::ShotPixel walker = camera->Pixel(kWalker).value_or(tesk::testing::ShotPixel{});
  const int half = walker[0] < picture.x + picture.width / 2 ? picture.x : picture.x + picture.width / 2;
  for (const tesk::testing::ShotRect& wall :
       {picture, tesk::testing::ShotRect{half, picture.y, picture.width / 2, picture.height}})
    EXPECT_NE(CorridorOnTheMonitor(Walled(monitor, wall), *camera), "")
        << "a wall at (" << wall.x << ", " << wall.y << ") " << wall.width << " x " << wall.height;
  // "SC_OK" returns to the world: the security form is gone.
  EXPECT_GT(Difference(monitor, back, 212, 184, 600, 460), 10.0);
}

}  // namespace
