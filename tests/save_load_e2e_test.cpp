// A save and its load in the sample game played headless: save-load.events takes the first path
// into the hospital, saves through the in-game menu's save screen into slot 3 as "round trip",
// goes back to the world and loads slot 3 through the load screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;

// The file's own pace, as ./tesk run plays it: the clock moves 16 ms a pass, and the file's last shot comes
// after about 330 of the 600 passes.
constexpr int kFrameCap = 600;

TEST(SaveLoad, TheSaveScreenWritesSlotThreeAndTheLoadScreenLoadsIt) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  const auto run = staged.Play(tesk::BuildPath(TESK_STAGE_DIR) / "game/input/save-load.events",
                               staged.dir() / "shot.png", kFrameCap);
  const std::string debug = tesk::testing::ReadFile(staged.debugLog());
  ASSERT_EQ(run.status, 0) << run.err << debug;
  EXPECT_NE(tesk::testing::InOrder(debug, {"SaveC(): Camera state complete", "LoadC(): Done with load!",
                                           "loaded at clock "}),
            std::string::npos)
      << debug;
  EXPECT_EQ(debug.find("DoNextEpisode"), std::string::npos) << "a saved shift goes on where it was";
  EXPECT_TRUE(fs::exists(staged.game() / "game3.save"));

  // Before the save every row reads "Empty"; on the load screen slot 3's reads "round trip", the
  // others as they were.
  const Image saveScreen = Image::Load(staged.dir() / "save-screen.png");
  const Image loadScreen = Image::Load(staged.dir() / "load-screen.png");
  ASSERT_EQ(saveScreen.width, 1024);
  ASSERT_EQ(loadScreen.width, 1024);
  EXPECT_LT(tesk::testing::SlotRowDifference(saveScreen, 2, loadScreen, 2), 1.0);
  EXPECT_GT(tesk::testing::SlotRowDifference(saveScreen, 3, loadScreen, 3), 10.0);
}

}  // namespace
