// Every room of the sample's level lit as its exam room is: each room, drawn from straight above by the
// staged scene-view out of the staged store in a scenario that holds it, shows its floor and props on
// average within 25 % as bright as the exam room's, which is lit. The rooms are those the level's
// description lists, so a room added to it later is seen too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

constexpr char kLevel[] = "Root:Tesk:Assets:TeskSceneTrees:TeskSceneTree1";
constexpr char kExamRoom[] = "Root:Tesk:Assets:Rooms:core-exam-2";

// scene-view's pictures: 640 x 480, from a camera that sees 20 degrees either side of its axis up and
// down, and as far again times the picture's aspect across.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
const double kHalfHeight = std::tan(0.698132 / 2);
constexpr double kAspect = double(kWidth) / kHeight;

// A room of the level: its instance path, the scenario that loads it (none: every room) and its box's
// x-z rectangle.
struct Room {
  std::string path;
  std::optional<int> scenario;
  double minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// The first scenario a reference's tag places its room in: bit n for scenario n (0 to 9), bit 15 taking
// it out of scenario 5; every room's scenario for an untagged reference.
std::optional<int> ScenarioOf(const std::string& reference, std::string* path) {
  const size_t at = reference.rfind('@');
  *path = reference.substr(0, at);
  if (at == std::string::npos) return std::nullopt;
  const unsigned long tag = std::stoul(reference.substr(at + 1));
  for (int scenario = 0; scenario <= 9; ++scenario)
    if ((tag >> scenario & 1) && !(scenario == 5 && (tag >> 15 & 1))) return scenario;
  return std::nullopt;
}

// The rooms the level's description references, each found among its instances.
std::vector<Room> LevelRooms() {
  std::ifstream file(tesk::BuildPath(SAMPLE_STORE_DESCRIPTION));
  const nlohmann::json instances = nlohmann::json::parse(file)["instances"];
  const auto named = [&](const std::string& path) {
    return std::find_if(instances.begin(), instances.end(), [&](const auto& i) { return i["path"] == path; });
  };
  const auto level = named(kLevel);
  if (level == instances.end()) return {};
  std::vector<Room> rooms;
  for (const auto& reference : (*level)["sceneTree"]["rooms"]) {
    Room room;
    room.scenario = ScenarioOf(reference.get<std::string>(), &room.path);
    const auto instance = named(room.path);
    if (instance == instances.end()) {
      ADD_FAILURE() << reference << " names no room";
      continue;
    }
    const auto& box = (*instance)["room"]["box"];
    room.minX = box[0][0];
    room.minZ = box[0][2];
    room.maxX = box[1][0];
    room.maxZ = box[1][2];
    rooms.push_back(room);
  }
  return rooms;
}

class SampleLighting : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("TESK_REGISTRY");
    unsetenv("TESK_DEBUG_LOG");
  }

  // The mean brightness of the room's floor and props, seen from straight above its middle, high enough
  // for its whole box to fit in the picture: the mean over the middle 90 % of where its box lies there.
  double Brightness(const Room& room) {
    const double x = (room.minX + room.maxX) / 2, z = (room.minZ + room.maxZ) / 2;
    const double halfX = (room.maxX - room.minX) / 2, halfZ = (room.maxZ - room.minZ) / 2;
    const double height = 1.02 * std::max(halfX / kAspect, halfZ) / kHalfHeight;
    const fs::path png = files_.path() / "room.png";
    const std::string scenario = room.scenario ? " --scenario " + std::to_string(*room.scenario) : "";
    const auto run = tesk::testing::RunCommand(
        Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools/scene-view").string()) + " " +
            Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "kivo/store/root.kivopack").string()) + " " + kLevel + scenario +
            " --png " + Quoted(png.string()) + " --eye " + Point(x, height, z + 0.01) + " --at " + Point(x, 0, z),
        files_.path());
    EXPECT_EQ(run.status, 0) << room.path << ": " << run.err;
    const tesk::testing::PngImage picture = tesk::testing::PngImage::Load(png);
    if (picture.width != kWidth || picture.height != kHeight) {
      ADD_FAILURE() << room.path << ": no picture";
      return 0;
    }
    const int across = int(0.9 * kWidth / 2 * halfX / (height * kHalfHeight * kAspect));
    const int down = int(0.9 * kHeight / 2 * halfZ / (height * kHalfHeight));
    return tesk::testing::Brightness(picture, kWidth / 2 - across, kHeight / 2 - down, 2 * across, 2 * down);
  }

  static std::string Point(double x, double y, double z) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
  }

  tesk::testing::TempDir files_;
};

TEST_F(SampleLighting, EveryRoomIsAsBrightAsTheExamRoom) {
  const std::vector<Room> rooms = LevelRooms();
  ASSERT_FALSE(rooms.empty()) << "the level's rooms, from its description";
  const auto exam = std::find_if(rooms.begin(), rooms.end(), [](const Room& room) { return room.path == kExamRoom; });
  ASSERT_NE(exam, rooms.end());
  const double lit = Brightness(*exam);
  EXPECT_GT(lit, 128) << "the exam room, lit";
  for (const Room& room : rooms) EXPECT_NEAR(Brightness(room), lit, 0.25 * lit) << room.path;
}

}  // namespace
