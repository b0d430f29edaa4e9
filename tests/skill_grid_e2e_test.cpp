// The skill grid and the disposition meter in the sample game played headless: after the first path
// into the hospital the pointer rests on a skill cell, which gets its frame; a second later the
// grid shows the experience bars and the player hears "OnBLI", once; then a talk with Nina shows
// the disposition meter at 190 and, after the rise, at 210.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;
using tesk::testing::Added;

constexpr int kFrameCap = 8000;  // a cap only: the input ends the run once the talk is over
// The clock moves a fixed step a pass, so the grid's second of rest falls between the two shots
// however fast the machine runs.

// At 1024 x 768 the HUD panel's grid spans (672, 687) to (942, 757); Toxicology's cell is
// (757, 687) 36 x 36, its frame 3 pixels further out. The meter's face lies round (512, 682).
constexpr int kGridX = 672, kGridY = 687, kGridWidth = 270, kGridHeight = 70;
constexpr int kFrameX = 754, kFrameY = 684;
constexpr int kMeterX = 458, kMeterY = 628, kMeterSide = 108;

// Starts a talk with Nina 60 passes after the grid turned to its bars, time for a shot of them.
constexpr char kTalkLater[] = R"(TalkLater is Thing;

attributes
{
  nina is Nurse;
  game is TeskGame;
  passes is number;
}

method Begin(n is Nurse)
{
  nina = n;
  game = new TeskGame;
}

state Switchboard
{
  passes = passes + 1;
  if (passes == 60) game.Converse(nina);
}
)";

TEST(SkillGridPortal, TheGridFramesItsCellTurnsToBarsAndTheMeterFollowsTheTalk) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  const fs::path tesk = staged.game() / "classes/tesk";
  tesk::testing::WriteFile(tesk / "talklater.varno", kTalkLater);
  std::string game = tesk::testing::ReadFile(tesk / "teskgame.varno");
  game = Added(game, "  examBed is Bed;\n", "  talkLater is TalkLater;\n");
  game = Added(game, "event OnPause()",
               "method StartTalkLater()\n{\n  talkLater.Begin(nina);\n  start(talkLater);\n}\n\n", true);
  tesk::testing::WriteFile(tesk / "teskgame.varno", game);
  std::string doctorClass = tesk::testing::ReadFile(tesk / "doctor.varno");
  doctorClass = Added(doctorClass, "event OnBLI()\n{\n",
                      "  game is TeskGame;\n  game = new TeskGame;\n  game.StartTalkLater();\n");
  tesk::testing::WriteFile(tesk / "doctor.varno", doctorClass);
  const fs::path input = staged.dir() / "grid.events";
  tesk::testing::WriteFile(input, tesk::testing::FirstPathEvents(tesk::BuildPath(TESK_STAGE_DIR) / "game/input", R"(
move 512 300
wait 5
shot numbers
move 775 700
wait 3
shot hovered
wait-line OnBLI
wait 3
shot bars
wait-line conversation Nina 190
wait 5
shot meter-190
wait-line conversation 210
wait 30
shot meter-210
wait-line conversation over
quit
)",
                                                                 false));
  const tesk::testing::CommandOutcome run = staged.Play(input, staged.dir() / "shot.png", kFrameCap);
  ASSERT_EQ(run.status, 0) << run.err << tesk::testing::ReadFile(staged.debugLog());
  EXPECT_NE(tesk::testing::InOrder(run.out, {"OnBLI\n", "conversation Nina 190\n", "conversation 210\n",
                                             "conversation over\n"}),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("OnBLI\n"), run.out.rfind("OnBLI\n")) << "once";
  Image shots[5];
  const char* names[] = {"numbers", "hovered", "bars", "meter-190", "meter-210"};
  for (int i = 0; i < 5; ++i) {
    shots[i] = Image::Load(staged.dir() / (std::string(names[i]) + ".png"));
    ASSERT_EQ(shots[i].width, 1024) << names[i];
  }
  // The frame's left edge: the cell's frame is drawn round the cell under the pointer.
  EXPECT_GT(tesk::testing::Difference(shots[0], shots[1], kFrameX, kFrameY + 6, 4, 30), 10.0);
  EXPECT_GT(tesk::testing::Difference(shots[1], shots[2], kGridX, kGridY, kGridWidth, kGridHeight), 5.0);
  EXPECT_GT(tesk::testing::Difference(shots[3], shots[4], kMeterX, kMeterY, kMeterSide, kMeterSide), 5.0);
}

}  // namespace
