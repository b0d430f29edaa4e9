// The talk menu in the sample game played headless: after the first path into the hospital, the
// camera looks down on Pat brought beside the doctor, and a left press on Pat opens the talk menu
// (the sample's script answers a patient picked with ShowTalkMenu). Its joke button tells the
// player's script gambit 0; its topics button opens the topics screen, where like, sports and OK
// send ("NULL", 16, 0) and return to the menu, whose exit goes back to the world.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/aim_beside_doctor.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// At 1024 x 768 the talk menu's buttons lie along the bottom, 32 x 32 from (0, 697), either side of
// the disposition face: joke at x 594, topics at 662, exit at 880. The topics screen is centred 100 above
// the middle on its 600 x 340 panel, its corner at (212, 114): like at (20, 135), sports at
// (30, 75), OK at (180, 295), each pressed at its middle.
constexpr char kPresses[] = R"(
wait-line aim Pat
wait 3
move 512 384
click 512 384
wait-line selected Pat
wait 3
click 610 713
wait-line OnConverseMenu doctor 0
click 678 713
wait 3
click 284 264
wait 2
click 292 204
wait 2
click 447 424
wait-line OnTopicsMenu NULL 16 0
wait 2
click 896 713
wait-line OnConverseMenu doctor 13
quit
)";

TEST(ClickDispatch, APatientPressedOpensTheTalkMenuWhoseGambitAndTopicReachTheScript) {
  tesk::testing::StagedGame staged(tesk::BuildPath(TESK_STAGE_DIR));
  tesk::testing::AimBesideDoctor(staged, "pat", "Pat");
  const fs::path input = staged.dir() / "talk.events";
  tesk::testing::WriteFile(input, tesk::testing::FirstPath(tesk::BuildPath(TESK_STAGE_DIR) / "game/input") + kPresses);
  const tesk::testing::CommandOutcome run = staged.Play(input, staged.dir() / "shot.png", 6000);
  ASSERT_EQ(run.status, 0) << run.err << tesk::testing::ReadFile(staged.debugLog());
  EXPECT_NE(tesk::testing::InOrder(run.out, {"aim Pat", "selected Pat", "OnConverseMenu doctor 0",
                                             "OnTopicsMenu NULL 16 0", "OnConverseMenu doctor 13"}),
            std::string::npos)
      << run.out;
}

}  // namespace
