// Saved games in the sample played headless. The first path into the hospital, its shift made
// busier (time dilation 2.0, a camera zoom on its way, the game's three chair lists), then, in one
// gap between two passes, a save into slot 3, a load of it and a save into slot 4; then a second run
// of the same copy that loads slot 3 straight from the front end and saves slot 4 again. Each slot
// 4 holds slot 3's bytes but for the clock, which a file holds twice as the same float (the
// header's, and the one right after the snapshot and the environment index) and for the checksum
// that ends the file. The "OnLoaded" that the load queues on the game object has not been heard by
// the second save, which leaves it out. The sample's OnLoaded ends each run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Added;

constexpr int kFrameCap = 2000;  // a cap only: the OnLoaded after the saves ends each run

// The header's clock: after the magic (a text of 10 units: count, units, terminator), the version
// and the scenario.
constexpr size_t kHeaderClock = 4 + 11 * 2 + 4 + 4;
constexpr size_t kClockBytes = 4;
constexpr size_t kChecksumBytes = 4;  // the file's last bytes, the checksum of all before them

// The offsets where slot 3 and slot 4 differ but for the clock: the header's, and, when the clocks
// differ, the first four bytes after it where each file holds its own clock, and the checksum.
std::string DifferencesButTheClock(const std::string& three, const std::string& four) {
  if (four.size() != three.size() || three.size() < kHeaderClock + kClockBytes)
    return "the sizes differ: " + std::to_string(three.size()) + " and " + std::to_string(four.size());
  const std::string clock3 = three.substr(kHeaderClock, kClockBytes);
  const std::string clock4 = four.substr(kHeaderClock, kClockBytes);
  size_t bodyClock = std::string::npos;
  for (size_t at = kHeaderClock + kClockBytes; clock3 != clock4 && at + kClockBytes <= three.size(); ++at)
    if (three.compare(at, kClockBytes, clock3) == 0 && four.compare(at, kClockBytes, clock4) == 0) {
      bodyClock = at;
      break;
    }
  const auto isClock = [&](size_t at) {
    return (at >= kHeaderClock && at < kHeaderClock + kClockBytes) ||
           (bodyClock != std::string::npos &&
            ((at >= bodyClock && at < bodyClock + kClockBytes) || at >= three.size() - kChecksumBytes));
  };
  std::string differences;
  for (size_t at = 0; at < three.size() && differences.size() < 200; ++at)
    if (three[at] != four[at] && !isClock(at)) differences += " " + std::to_string(at);
  return differences;
}

TEST(SaveRoundTrip, ALoadSavedBeforeAFrameWritesTheSavedFileInTheSameRunAndInANewOne) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  const fs::path tesk = staged.game() / "classes" / "tesk";
  std::string game = tesk::testing::ReadFile(tesk / "teskgame.varno");
  game = Added(game, "  examBed is Bed;\n",
               "  GameChairs is list;\n  GameSigChairs is list;\n  GamePediaChairs is list;\n  chair is Bed;\n");
  game = Added(game, "event OnPause()",
               "method SetTimeDilation(dilation is real) implemented \"RTTeskGame.SetTimeDilation\";\n"
               "method CameraLerpToZoom(zoom is real, seconds is real) implemented \"RTTeskGame.CameraLerpToZoom\";\n\n",
               true);
  game = Added(game, "  SetGeneralExp(310);\n",
               "  SetTimeDilation(2.0);\n  CameraLerpToZoom(CameraGetZoom() + 4.0, 600.0);\n  chair = new Bed;\n"
               "  chair.node = GetBedNodeN(1);\n  GameChairs = [chair];\n  GameSigChairs = [examBed, chair];\n"
               "  GamePediaChairs = [ ];\n");
  game = Added(game, "  print(\"loaded at clock \" + GetCurrentTime());\n", "  exit();\n");
  tesk::testing::WriteFile(tesk / "teskgame.varno", game);

  // The star's level-up, which a load ends, is over after the wait.
  const fs::path saveLoadSave = staged.dir() / "save-load-save.events";
  tesk::testing::WriteFile(
      saveLoadSave, tesk::testing::FirstPathEvents(tesk::BuildPath(TESK_STAGE_DIR) / "game/input",
                                                   "wait 60\nsave 3 round trip\nload 3\nsave 4 round trip\n", false));
  const tesk::testing::CommandOutcome first = staged.Play(saveLoadSave, staged.dir() / "shot.png", kFrameCap);
  ASSERT_EQ(first.status, 0) << first.err << tesk::testing::ReadFile(staged.debugLog());
  EXPECT_NE(tesk::testing::InOrder(first.out, {"ResetGame\n", "SetStaffRoster\n", "ResetSpeechQueue\n",
                                               "loaded at clock "}),
            std::string::npos)
      << first.out;
  const std::string three = tesk::testing::ReadFile(staged.game() / "game3.save");
  ASSERT_GT(three.size(), 1000u);
  EXPECT_EQ(DifferencesButTheClock(three, tesk::testing::ReadFile(staged.game() / "game4.save")), "")
      << "offsets of slot 3 where slot 4 differs";

  const fs::path loadSave = staged.dir() / "load-save.events";
  tesk::testing::WriteFile(loadSave, "wait-line intro done\nload 3\nsave 4 round trip\n");
  const tesk::testing::CommandOutcome second = staged.Play(loadSave, staged.dir() / "shot.png", kFrameCap);
  ASSERT_EQ(second.status, 0) << second.err << tesk::testing::ReadFile(staged.debugLog());
  EXPECT_NE(second.out.find("loaded at clock "), std::string::npos) << second.out;
  EXPECT_EQ(tesk::testing::ReadFile(staged.game() / "game3.save"), three) << "a load leaves its slot as it was";
  EXPECT_EQ(DifferencesButTheClock(three, tesk::testing::ReadFile(staged.game() / "game4.save")), "")
      << "offsets of slot 3 where the new run's slot 4 differs";
}

}  // namespace
