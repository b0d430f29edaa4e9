// The character portal in the sample game played headless: after the first path into the hospital
// and its speeches, the shift brings one problem, then two, then three, each shown in the portal at
// the bottom centre.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;

// A cap only: the run leaves the game once the third problem's shot is taken.
constexpr int kFrameCap = 2400;

// The portal's place at 1024 x 768: the large portal, and the small ones around it and above.
constexpr int kPortalX = 412, kPortalY = 560, kPortalWidth = 200, kPortalHeight = 180;

TEST(SkillGridPortal, ShotsWithOneTwoAndThreeProblemsDifferInThePortal) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  // While a speech plays its talking head stands over the portal: here the problems begin once the
  // speeches are done, instead of with the shift.
  const fs::path script = staged.game() / "classes/tesk/teskgame.varno";
  std::string game = tesk::testing::ReadFile(script);
  constexpr std::string_view kStart = "  problemsFrom = passes + 1;\n";
  const size_t shift = game.find(kStart, game.find("method BeginShift()"));
  ASSERT_NE(shift, std::string::npos);
  game.erase(shift, kStart.size());
  game = tesk::testing::Added(game, "      print(\"speeches done\");\n", "    " + std::string(kStart));
  tesk::testing::WriteFile(script, game);
  const fs::path input = staged.dir() / "portal.events";
  tesk::testing::WriteFile(input, tesk::testing::FirstPathEvents(tesk::BuildPath(TESK_STAGE_DIR) / "game/input", R"(
wait-line problems 1
wait 20
shot problems-1
wait-line problems 2
wait 20
shot problems-2
wait-line problems 3
wait 20
shot problems-3
)",
                                                                true));
  const tesk::testing::CommandOutcome run = staged.Play(input, staged.dir() / "shot.png", kFrameCap);
  ASSERT_EQ(run.status, 0) << run.err << tesk::testing::ReadFile(staged.debugLog());
  EXPECT_NE(tesk::testing::InOrder(run.out, {"problems 1\n", "problems 2\n", "problems 3\n"}), std::string::npos)
      << run.out;
  Image shots[3];
  for (int count = 1; count <= 3; ++count) {
    shots[count - 1] = Image::Load(staged.dir() / ("problems-" + std::to_string(count) + ".png"));
    ASSERT_EQ(shots[count - 1].width, 1024) << count;
  }
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b)
      EXPECT_GT(tesk::testing::Difference(shots[a], shots[b], kPortalX, kPortalY, kPortalWidth, kPortalHeight), 10.0)
          << a + 1 << " and " << b + 1 << " problems";
}

}  // namespace
