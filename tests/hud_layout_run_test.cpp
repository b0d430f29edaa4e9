// The HUD of the sample's hospital laid out so that no piece a player reads covers another, at
// 1024 x 768 and at 800 x 600: the sample played headless along its first path at the width, with
// the rasterizer's calls recorded, to a frame 60 passes after the notice's OK with the edicts, the
// hints, the wings, the patient bar, the skill grid, the subtitle, the gossip panel and the doctor's
// speech bubble showing; form-view's HUD check of that frame finds nothing (the shot "hud" shows it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

constexpr int kFrameCap = 6000;

struct Width {
  int width, height;
  const char* path;  // the sample's input file of the first path into the hospital at that size
};

class HudLayoutRun : public ::testing::TestWithParam<Width> {};

TEST_P(HudLayoutRun, NoPieceCoversAnother) {
  const Width size = GetParam();
  const fs::path stage = tesk::BuildPath(TESK_STAGE_DIR);
  tesk::testing::StagedGame staged{stage};
  staged.SetScreenSize(size.width, size.height);
  const fs::path input = staged.dir() / "hud.events";
  tesk::testing::WriteFile(input,
                           tesk::testing::WithoutTheEnd(tesk::testing::ReadFile(stage / "game/input" / size.path)) +
                               "wait 60\nshot hud\nquit\n");
  const fs::path record = staged.dir() / "calls.txt";
  const tesk::testing::CommandOutcome run = staged.Play(input, staged.dir() / "shot.png", kFrameCap,
                                                        "TESK_RASTERIZER_RECORD=" + Quoted(record.string()) + " ");
  ASSERT_EQ(run.status, 0) << run.err << tesk::testing::ReadFile(staged.debugLog());
  const tesk::testing::CommandOutcome check =
      tesk::testing::RunCommand(Quoted((stage / "tools/form-view").string()) + " --hud " + Quoted(record.string()) +
                                    " --width " + std::to_string(size.width),
                                staged.dir());
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, "");
}

INSTANTIATE_TEST_SUITE_P(BothWidths, HudLayoutRun,
                         ::testing::Values(Width{1024, 768, "first-path.events"},
                                           Width{800, 600, "first-path-800.events"}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
