// The cheat panel in the sample game played headless, as ./tesk run plays it with
// TESK_CHEAT_DEATH=1 in the game's tesk.ini, on sample/input/cheat.events: after the first path into
// the hospital, C opens the panel over the paused game; cardiology's skill is set to 3, prestige
// raised twice and set, the fourth perk slot given the game's fourth perk and the perks set, and
// OK lets the game go on; the run then leaves through the in-game menu and the front end. The
// panel's shot differs from the world's at the screen's centre.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(CheatPanel, TheSamplesPanelWritesSkillsPrestigeAndPerksBackAndTheGameGoesOn) {
  tesk::testing::StagedGame staged(tesk::BuildPath(TESK_STAGE_DIR));
  const fs::path options = staged.game() / "tesk.ini";
  std::string ini = tesk::testing::ReadFile(options);
  const std::string off = "TESK_CHEAT_DEATH=0";
  ASSERT_NE(ini.find(off), std::string::npos) << ini;
  ini.replace(ini.find(off), off.size(), "TESK_CHEAT_DEATH=1");
  tesk::testing::WriteFile(options, ini);

  // A cap only: the input ends the program through the front end's exit.
  const tesk::testing::CommandOutcome run =
      staged.Play(tesk::BuildPath(TESK_STAGE_DIR) / "game/input/cheat.events", staged.dir() / "shot.png", 5000);
  const std::string debug = tesk::testing::ReadFile(staged.debugLog());
  ASSERT_EQ(run.status, 0) << run.err << debug;
  size_t at = debug.find("GenericConfirmationInput");
  ASSERT_NE(at, std::string::npos) << debug;
  for (const char* line : {"the game pauses", "SetSkills 3 ", "OnSetSkillsCheatMenu", "SetPrestige 270",
                           "SetPerkList Gypsy Rose Intern's Luck Lucky Penny Second Wind (held before: 0)",
                           "the game goes on"}) {
    at = debug.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in order in\n" << debug;
    at += std::string(line).size();
  }

  const tesk::testing::PngImage world = tesk::testing::PngImage::Load(staged.dir() / "cheat-world.png");
  const tesk::testing::PngImage panel = tesk::testing::PngImage::Load(staged.dir() / "cheat-panel.png");
  ASSERT_EQ(world.width, 1024);
  ASSERT_EQ(panel.width, 1024);
  const uint8_t* before = world.At(512, 384);
  const uint8_t* after = panel.At(512, 384);
  EXPECT_FALSE(before[0] == after[0] && before[1] == after[1] && before[2] == after[2]);
}

}  // namespace
