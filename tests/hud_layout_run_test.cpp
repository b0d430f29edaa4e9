// The HUD of the sample's hospital laid out so that no piece a player reads covers another, at
// 1024 x 768 and at 800 x 600: the sample played headless along its first path at the width, as
// ./tesk run plays it, with the rasterizer's calls recorded, to its last frame with the edicts, the
// hints, the wings, the patient bar, the skill grid, the subtitle, the gossip panel, the doctor's
// speech bubble and the talking head showing. form-view's HUD check of that frame finds nothing;
// the HUD panel's bottom border runs unbroken under it and the bed map lies inside the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "hud_layout.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

constexpr int kFrameCap = 6000;

struct Width {
  int width, height;
  const char* path;  // the sample's input file of the first path into the hospital at that size
};

// The screen rectangle a piece of the frame covers with all its batches; empty when it draws none.
formview::PieceRect Covered(const std::vector<formview::PieceRect>& rects, const std::string& piece) {
  formview::PieceRect whole{piece, 0, 0, 0, 0};
  for (const formview::PieceRect& rect : rects) {
    if (rect.piece != piece) continue;
    if (whole.width == 0) {
      whole = rect;
      continue;
    }
    const int32_t right = std::max(whole.x + whole.width, rect.x + rect.width);
    const int32_t bottom = std::max(whole.y + whole.height, rect.y + rect.height);
    whole.x = std::min(whole.x, rect.x);
    whole.y = std::min(whole.y, rect.y);
    whole.width = right - whole.x;
    whole.height = bottom - whole.y;
  }
  return whole;
}

uint32_t Rgb(const uint8_t* pixel) { return uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2]; }

// The panel's bottom border: as many rows as its colour reaches up the panel's middle column, each
// of that colour from one border's width in from either side to the other.
void TheBorderRunsUnbroken(const tesk::testing::PngImage& shot, const formview::PieceRect& panel, int* border) {
  const int bottom = panel.y + panel.height - 1;
  const int middle = panel.x + panel.width / 2;
  const uint32_t colour = Rgb(shot.At(middle, bottom));
  *border = 0;
  while (*border < panel.height && Rgb(shot.At(middle, bottom - *border)) == colour) ++*border;
  ASSERT_GE(*border, 3) << "the panel's border at its foot";
  int broken = 0;
  std::string first;
  for (int y = bottom - *border + 1; y <= bottom; ++y)
    for (int x = panel.x + *border; x < panel.x + panel.width - *border; ++x)
      if (Rgb(shot.At(x, y)) != colour && broken++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  EXPECT_EQ(broken, 0) << "pixels off the border's colour, the first at " << first;
}

class HudLayoutRun : public ::testing::TestWithParam<Width> {};

TEST_P(HudLayoutRun, NoPieceCoversAnotherAndTheBedMapKeepsInsideThePanel) {
  const Width size = GetParam();
  const fs::path stage = tesk::BuildPath(TESK_STAGE_DIR);
  tesk::testing::StagedGame staged{stage};
  const fs::path ini = staged.game() / "tesk.ini";
  std::string settings = tesk::testing::ReadFile(ini);
  for (const auto& [key, value] : {std::pair{"Width=", size.width}, std::pair{"Height=", size.height}}) {
    const size_t at = settings.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    const size_t end = settings.find('\n', at);
    settings.replace(at, end - at, key + std::to_string(value));
  }
  tesk::testing::WriteFile(ini, settings);
  const fs::path record = staged.dir() / "calls.txt";
  const fs::path shot = staged.dir() / "shot.png";
  const tesk::testing::CommandOutcome run = staged.Play(stage / "game/input" / size.path, shot, kFrameCap,
                                                        "TESK_RASTERIZER_RECORD=" + Quoted(record.string()) + " ");
  ASSERT_EQ(run.status, 0) << run.err << tesk::testing::ReadFile(staged.debugLog());
  const tesk::testing::CommandOutcome check =
      tesk::testing::RunCommand(Quoted((stage / "tools/form-view").string()) + " --hud " + Quoted(record.string()) +
                                    " --width " + std::to_string(size.width),
                                staged.dir());
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, "");

  std::ifstream recording(record);
  const std::vector<formview::PieceRect> rects =
      formview::PieceRects(formview::LastFrame(recording), size.width, size.height);
  const formview::PieceRect panel = Covered(rects, "HUD_PANEL_" + std::to_string(size.width) + "/MAIN_PANEL");
  ASSERT_GT(panel.width, 0) << "the HUD panel is drawn";
  EXPECT_EQ(panel.y + panel.height, size.height) << "the panel stands on the screen's foot";
  const tesk::testing::PngImage picture = tesk::testing::PngImage::Load(shot);
  ASSERT_EQ(picture.width, size.width);
  ASSERT_EQ(picture.height, size.height);
  int border = 0;
  TheBorderRunsUnbroken(picture, panel, &border);
  const formview::PieceRect map = Covered(rects, "bed-map");
  ASSERT_GT(map.width, 0) << "the bed map is drawn";
  EXPECT_GE(map.x, panel.x + border);
  EXPECT_GE(map.y, panel.y + border);
  EXPECT_LE(map.x + map.width, panel.x + panel.width - border);
  EXPECT_LE(map.y + map.height, panel.y + panel.height - border) << "the bed map ends above the panel's border";
}

INSTANTIATE_TEST_SUITE_P(BothWidths, HudLayoutRun,
                         ::testing::Values(Width{1024, 768, "first-path.events"},
                                           Width{800, 600, "first-path-800.events"}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
