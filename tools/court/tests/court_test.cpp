// court as a user runs it from the staged tree: the sample court, the flights of its recorded shots
// (made and great through the rim, miss and bad not, every one kept in the court by its walls), a
// drop, and the command lines it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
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

// The hoop's own triangles; the walls' follow the court's footprint.
constexpr char kCourt[] = "court hoop <16.500, 0.000, -14.000> floor 0.000 radius 0.120 triangles ";
constexpr char kHoopTriangles[] = " of the hoop 74 of the walls ";
constexpr char kParked[] = "parked at 21.400 0.000 13.700 after 401 steps\n";

// The sample court's footprint (x and z) and floor: the ball's centre stays a radius inside it.
constexpr float kWest = 9, kEast = 24, kNorth = -15, kSouth = 0, kRadius = 0.12f;

// The first "at X Y Z" line of the output that lies outside the court, or "".
std::string FirstOutside(const std::string& out) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    float x = 0, y = 0, z = 0;
    if (std::sscanf(line.c_str(), "at %f %f %f", &x, &y, &z) != 3) continue;
    if (x < kWest + kRadius || x > kEast - kRadius || z < kNorth + kRadius || z > kSouth - kRadius ||
        y < kRadius - 0.002f)
      return line;
  }
  return "";
}

// Whether the output holds a bounce off the court's north wall: the centre a radius (and the
// flight's millimetre) from z = -15.
bool OffTheNorthWall(const std::string& out) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("bounce ", 0) == 0 && line.find(" wall at ") != std::string::npos &&
        line.find(" -14.879 vy ") != std::string::npos)
      return true;
  return false;
}

TEST_F(Court, TheRecordedShotsPassThroughTheRimByTheirOutcomeAndStayInTheCourt) {
  bool offTheNorthWall = false;
  for (const char* location : {"0", "9"})
    for (const char* outcome : {"bad", "miss", "made", "great"}) {
      const auto run = Run(std::string("--path --shot ") + location + " " + outcome + " 0");
      const std::string shot = std::string(location) + " " + outcome;
      ASSERT_EQ(run.status, 0) << shot << ": " << run.err;
      EXPECT_EQ(run.out.rfind(kCourt, 0), 0u) << shot;
      EXPECT_NE(run.out.find(kHoopTriangles), std::string::npos) << shot;
      const bool scores = std::string(outcome) == "made" || std::string(outcome) == "great";
      EXPECT_EQ(run.out.find("through the rim\n") != std::string::npos, scores) << shot;
      EXPECT_NE(run.out.find(" floor at "), std::string::npos) << shot;
      EXPECT_NE(run.out.find("\nat "), std::string::npos) << shot;
      EXPECT_EQ(FirstOutside(run.out), "") << shot;
      EXPECT_NE(run.out.find(kParked), std::string::npos) << shot;
      offTheNorthWall = offTheNorthWall || OffTheNorthWall(run.out);
    }
  EXPECT_TRUE(offTheNorthWall) << "a flight bounces off the wall behind the hoop, at z = -15 + the radius";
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
  for (const char* arguments : {"--drop 64 1", "--shot 0 fine 0", "--shot 0 made", "--drop 0 high", "--what",
                                "--drop 0 1 --path", "--path --path"})
    EXPECT_EQ(Run(arguments).status, 2) << arguments;
  const auto missing = Run("--shot 1 made 0");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("court: location 1 has no made shot 0"), std::string::npos) << missing.err;
}

}  // namespace
