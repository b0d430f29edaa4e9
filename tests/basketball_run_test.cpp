// Basketball in the sample game played headless from basketball.events as shipped: after the first
// path into the hospital, the coach's menu where the sample puts him, Interact, then Basketball
// invite the player; the ball portal's green arc, the wheel's shot and the ball's flight until it is
// parked, and the file's own end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"

namespace {

using Image = tesk::testing::PngImage;

// The clock moves a fixed step a pass, as basketball.events asks, so that the coach stands where it
// presses and the wheel's turn between its two presses takes the same passes on any machine; the
// file ends the run itself, long before the cap.
constexpr int kFrameCap = 6000;

// The highest y of the "ball at <x, y, z>" lines.
double HighestBall(const std::string& out) {
  double highest = -1.0;
  for (size_t at = out.find("\nball at <"); at != std::string::npos; at = out.find("\nball at <", at + 1)) {
    const size_t comma = out.find(", ", at);
    if (comma != std::string::npos) highest = std::max(highest, std::atof(out.c_str() + comma + 2));
  }
  return highest;
}

TEST(Basketball, TheCoachsInvitationShootsAndTheBallFliesUntilParked) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  const auto input = tesk::BuildPath(TESK_STAGE_DIR) / "game/input/basketball.events";
  const auto run = staged.Play(input, staged.dir() / "shot.png", kFrameCap);
  ASSERT_EQ(run.status, 0) << run.err << tesk::testing::ReadFile(staged.debugLog());
  EXPECT_NE(tesk::testing::InOrder(run.out, {"menu Coach", "DoInviteBBall Coach", "DoTakeShot ", "\nshot ",
                                                  " at 0\n", "\nball at <",
                                                  "ball parked at <21.400000, 0.000000, 13.700000>"}),
            std::string::npos)
      << run.out;
  EXPECT_GT(HighestBall(run.out), 2.0) << "the ball flies above the floor";

  // The arc's green at the top of the ring, (W / 2, H - 146), within two pixels.
  const Image mode = Image::Load(staged.dir() / "bball-mode.png");
  ASSERT_EQ(mode.width, 1024);
  bool green = false;
  for (int y = 622 - 2; y <= 622 + 2; ++y)
    for (int x = 512 - 2; x <= 512 + 2; ++x) {
      const uint8_t* p = mode.At(x, y);
      green = green || (p[1] > 200 && p[0] < 80 && p[2] < 80);
    }
  EXPECT_TRUE(green);
}

}  // namespace
