// Basketball in the sample game played headless: after the first path into the hospital, the camera
// looks down on the coach brought beside the doctor, whose menu's Interact, then Basketball invite
// the player; from there basketball.events plays on: the ball portal's green arc, the wheel's shot
// and the ball's flight until it is parked; then the game is left the round trip's way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "build_paths.h"
#include "host/aim_beside_doctor.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;

// The clock moves a fixed step a pass, basketball.events' own, so that the wheel's turn between its
// two presses and the flight take the same passes on any machine; the round trip ends the run
// before the cap.
constexpr int kFrameCap = 6000;

// Once the portal's problems have run their course (they would move the ring the wheel turns), at
// 1024 x 768 the coach's menu opens at the press, (512, 384), with its panels to the right:
// Interact at (+5, +42), its panel at (+108, +42) with Basketball at (+5, +73), each 90 x 26 and
// pressed at its middle. From the invitation on, basketball.events plays on: the wheel's two
// presses 25 passes apart and the wait for the parked ball.
constexpr char kInviteByTheCoach[] = R"(
wait-line aim Coach
wait-line problems ring out
wait 3
click right 512 384
wait-line menu Coach
wait 3
click 562 439
wait 3
click 670 512
)";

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
  tesk::testing::AimBesideDoctor(staged, "coach", "Coach");
  const fs::path inputs = tesk::BuildPath(TESK_STAGE_DIR) / "game/input";
  const std::string basketball = tesk::testing::WithoutTheEnd(tesk::testing::ReadFile(inputs / "basketball.events"));
  constexpr std::string_view kInvited = "wait-line DoInviteBBall Coach\n";
  const size_t invited = basketball.find(kInvited);
  ASSERT_NE(invited, std::string::npos);
  // The speeches end after the invitation: their talking head stands where the ball portal shows,
  // so the portal's shot waits for them. Then the round trip's way out.
  const fs::path input = staged.dir() / "basketball.events";
  tesk::testing::WriteFile(input, tesk::testing::FirstPathEvents(inputs, kInviteByTheCoach, false) +
                                      std::string(kInvited) + "wait-line speeches done\n" +
                                      basketball.substr(invited + kInvited.size()) + tesk::testing::WayOut(inputs));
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
