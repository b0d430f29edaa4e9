// court as a user runs it from the staged tree: the sample court, the flights of its recorded shots
// (made and great through the rim, miss and bad not), a drop, and the command lines it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

class Court : public ::testing::Test {
 protected:
  // The drive "c:" is an empty folder: no shot file, so the shots come from the game's resource.
  void SetUp() override { setenv("TESK_DRIVE_C", drive_.path().c_str(), 1); }
  void TearDown() override { unsetenv("TESK_DRIVE_C"); }
  tesk::testing::CommandOutcome Run(const std::string& arguments) {
    return tesk::testing::RunCommand(
        Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools" / "court").string()) + " " + arguments, drive_.path());
  }

  tesk::testing::TempDir drive_;
};

constexpr char kCourt[] = "court hoop <16.500, 0.000, -14.000> floor 0.000 radius 0.120 triangles 72\n";
constexpr char kParked[] = "parked at 21.400 0.000 13.700 after 401 steps\n";

TEST_F(Court, TheRecordedShotsPassThroughTheRimByTheirOutcome) {
  for (const char* location : {"0", "9"})
    for (const char* outcome : {"bad", "miss", "made", "great"}) {
      const auto run = Run(std::string("--shot ") + location + " " + outcome + " 0");
      const std::string shot = std::string(location) + " " + outcome;
      ASSERT_EQ(run.status, 0) << shot << ": " << run.err;
      EXPECT_EQ(run.out.rfind(kCourt, 0), 0u) << shot;
      const bool scores = std::string(outcome) == "made" || std::string(outcome) == "great";
      EXPECT_EQ(run.out.find("through the rim\n") != std::string::npos, scores) << shot;
      EXPECT_NE(run.out.find("bounce 1 floor at "), std::string::npos) << shot;
      EXPECT_NE(run.out.find(kParked), std::string::npos) << shot;
    }
}

TEST_F(Court, ADroppedBallBouncesOffTheFloorAndTheShotsAreListed) {
  const auto drop = Run("--drop 0 3");
  ASSERT_EQ(drop.status, 0) << drop.err;
  EXPECT_NE(drop.out.find("bounce 1 floor at 17.479 0.121 -11.164 vy -7."), std::string::npos) << drop.out.substr(0, 300);
  EXPECT_EQ(drop.out.find("through the rim"), std::string::npos);
  EXPECT_NE(drop.out.find(kParked), std::string::npos);

  const auto shots = Run("--shots");
  ASSERT_EQ(shots.status, 0) << shots.err;
  EXPECT_NE(shots.out.find("shot 0 great 0 1.4800 0.0000 0.1600 from 17.4790 1.5000 -11.1642\n"), std::string::npos)
      << shots.out;
  EXPECT_NE(shots.out.find("shot 9 bad 0 "), std::string::npos);
  EXPECT_EQ(shots.out.find("shot 1 "), std::string::npos) << "location 1 holds none";
}

TEST_F(Court, RefusesWhatItCannotUse) {
  for (const char* arguments : {"--drop 64 1", "--shot 0 fine 0", "--shot 0 made", "--drop 0 high", "--what"})
    EXPECT_EQ(Run(arguments).status, 2) << arguments;
  const auto missing = Run("--shot 1 made 0");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("court: location 1 has no made shot 0"), std::string::npos) << missing.err;
}

}  // namespace
