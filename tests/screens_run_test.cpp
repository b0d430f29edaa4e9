// Every screen a player reaches in the sample, as drawn, at 1024 x 768 and at 800 x 600: the
// sample's input files screens.events and screens-800.events walk them all (the front end's, the
// hospital with its HUD, the menus, the talk, the info screen's tabs, the in-game menu's screens,
// the security screen), each screen's frame recorded with the rasterizer's notes of what drew it,
// and form-view's check of the screens finds nothing in any of them but what the forms mark as
// meant.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

constexpr int kFrameCap = 9000;

struct Screen {
  int width, height;
  const char* path;  // the sample's input file that walks every screen at that size
};

class ScreensRun : public ::testing::TestWithParam<Screen> {};

// The names the input file records its frames under, in its order.
std::vector<std::string> Recorded(const std::string& events) {
  std::vector<std::string> names;
  std::istringstream lines(events);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("record ", 0) == 0) names.push_back(line.substr(7) + ".calls");
  return names;
}

TEST_P(ScreensRun, EveryScreenReadsWhole) {
  const Screen size = GetParam();
  const fs::path stage = tesk::BuildPath(TESK_STAGE_DIR);
  tesk::testing::StagedGame staged{stage};
  staged.SetScreenSize(size.width, size.height);
  const fs::path input = stage / "game/input" / size.path;
  const fs::path frames = staged.dir() / "frames";
  fs::create_directories(frames);
  const tesk::testing::CommandOutcome run = staged.Play(input, frames / "last.png", kFrameCap);
  ASSERT_EQ(run.status, 0) << run.err << tesk::testing::ReadFile(staged.debugLog());
  const std::vector<std::string> recorded = Recorded(tesk::testing::ReadFile(input));
  ASSERT_GE(recorded.size(), 20u) << "every screen is recorded";
  for (const std::string& name : recorded) EXPECT_TRUE(fs::exists(frames / name)) << name;
  const tesk::testing::CommandOutcome check =
      tesk::testing::RunCommand(Quoted((stage / "tools/form-view").string()) + " --frames " + Quoted(frames.string()) +
                                    " --width " + std::to_string(size.width),
                                staged.dir());
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, "");
}

INSTANTIATE_TEST_SUITE_P(BothWidths, ScreensRun,
                         ::testing::Values(Screen{1024, 768, "screens.events"}, Screen{800, 600, "screens-800.events"}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
