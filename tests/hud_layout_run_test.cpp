// The HUD of the sample's hospital laid out so that no piece a player reads covers another, at
// 1024 x 768 and at 800 x 600: the sample played headless along its first path at the width, as
// ./tesk run plays it, with the rasterizer's calls recorded, to its last frame with the edicts, the
// hints, the wings, the patient bar, the skill grid, the subtitle, the gossip panel, the doctor's
// speech bubble and the talking head showing. form-view's HUD check of that frame finds nothing;
// the HUD panel's bottom border runs unbroken under it and the bed map lies inside the panel. The
// same run shows the shift going on as a player sees it: the first edict runs out in the shift and
// the newbie's patient comes back to the player on the bar, and the doctor ends it on a floor of the
// hospital, not in the black beyond its walls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "recorded_frame.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

constexpr int kFrameCap = 6000;

using formview::Rect;

struct Width {
  int width, height;
  const char* path;  // the sample's input file of the first path into the hospital at that size
  Rect panel;        // the HUD panel, where its form places it: 91 high on the screen's foot
  Rect failed;       // where the first edict's failure shows below its fireable line
};

// The screen box of what the recording's last whole frame draws inside the piece NAME and the
// pieces it holds; empty when that frame draws none there.
Rect NotedBox(const fs::path& recording, const std::string& name) {
  std::ifstream calls(recording);
  const formview::RecordedFrame frame = formview::ReadFrame(formview::LastFrame(calls)).value();
  // Whether the piece is NAME or one that a piece NAME holds.
  const auto within = [&](int piece) {
    for (size_t i = 0; i < frame.pieces.size(); ++i)
      if (frame.pieces[i].name == name && (static_cast<int>(i) == piece || frame.Holds(static_cast<int>(i), piece)))
        return true;
    return false;
  };
  std::optional<Rect> box;
  for (const formview::Drawn& drawn : frame.drawn)
    if (within(drawn.piece)) box = box ? formview::Union(*box, drawn.rect) : drawn.rect;
  return box.value_or(Rect{0, 0, 0, 0});
}

constexpr uint8_t kBlack[3] = {0, 0, 0};  // the world's clear colour, where no room is drawn

uint32_t Rgb(const uint8_t* pixel) { return uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2]; }

// The panel's bottom border: as many rows as its colour reaches up the panel's middle column, each
// of that colour from one border's width in from either side to the other.
void TheBorderRunsUnbroken(const tesk::testing::PngImage& shot, const Rect& panel, int* border) {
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

TEST_P(HudLayoutRun, NoPieceCoversAnotherTheBedMapKeepsInsideThePanelAndTheShiftGoesOn) {
  const Width size = GetParam();
  const fs::path stage = tesk::BuildPath(TESK_STAGE_DIR);
  tesk::testing::StagedGame staged{stage};
  staged.SetScreenSize(size.width, size.height);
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

  const tesk::testing::PngImage picture = tesk::testing::PngImage::Load(shot);
  ASSERT_EQ(picture.width, size.width);
  ASSERT_EQ(picture.height, size.height);
  const Rect& panel = size.panel;
  int border = 0;
  TheBorderRunsUnbroken(picture, panel, &border);
  const Rect map = NotedBox(record, "bed-map");
  ASSERT_GT(map.width, 0) << "the bed map is drawn";
  EXPECT_GE(map.x, panel.x + border);
  EXPECT_GE(map.y, panel.y + border);
  EXPECT_LE(map.x + map.width, panel.x + panel.width - border);
  EXPECT_LE(map.y + map.height, panel.y + panel.height - border) << "the bed map ends above the panel's border";

  // The edict given with the hospital runs out in the shift, and the patient bar's changes come
  // whole, the newbie's patient handed back to the player, before the path's end.
  const std::string debug = tesk::testing::ReadFile(staged.debugLog());
  EXPECT_NE(tesk::testing::InOrder(debug, {"dialog open\n", "GenericDialogInput 1\n", "GenericConfirmationInput\n",
                                           "edict expired Wash before every patient until the edict expires.\n"}),
            std::string::npos)
      << debug;
  EXPECT_NE(tesk::testing::InOrder(debug, {"GenericConfirmationInput\n", "doctor RemoveFromPatList Otto\n",
                                           "Nick RemoveFromPatList Mei\n", "doctor AddToPatList Mei\n"}),
            std::string::npos)
      << debug;
  // Its failure stands below its fireable line at the end, not yet under the shift's notice.
  const tesk::testing::PngImage notices = tesk::testing::PngImage::Load(staged.dir() / "notices.png");
  ASSERT_EQ(notices.width, size.width);
  const Rect& failed = size.failed;
  EXPECT_GT(tesk::testing::Difference(notices, picture, failed.x, failed.y, failed.width, failed.height), 20.0)
      << "the failure's word";

  // The camera follows the doctor, so the floor round his feet lies below the screen's middle at
  // either width: drawn, it holds almost none of the clear colour (a dark shadow's few pixels).
  const tesk::testing::ShotPiece floor{"the floor round the doctor", size.width * 7 / 16, size.height / 2,
                                       size.width / 8, size.height * 14 / 100};
  EXPECT_LT(tesk::testing::ShareOfColour(picture, floor, kBlack), 0.05) << floor.what;
}

INSTANTIATE_TEST_SUITE_P(BothWidths, HudLayoutRun,
                         ::testing::Values(Width{1024, 768, "first-path.events", {52, 677, 920, 91}, {12, 184, 40, 16}},
                                           Width{800, 600, "first-path-800.events", {52, 509, 696, 91}, {12, 166, 40, 16}}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
