/*
 * Reads the level's JSON description and turns each room reference of the level's scene tree into
 * a LevelRoom. Each room gets its path, the scenario taken from the reference's tag, its box, and
 * whether it has a pathfinding group and walls. It also gets a footprint whose edges are walls
 * unless listed as openings. LevelPicture runs the staged scene-view on the staged store for one
 * room's scenario and camera, then loads the PNG it writes and checks its size.
 */
#include "sample_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "host/run_command.h"

namespace tesk::testing {

namespace {

// Used both to find the level among the description's instances and as the level argument handed
// to scene-view.
constexpr char kLevel[] = "Root:Tesk:Assets:TeskSceneTrees:TeskSceneTree1";

// The first scenario a reference's tag places its room in: bit n for scenario n (0 to 9), bit 15
// taking it out of scenario 5; every room's scenario for an untagged reference.
std::optional<int> ScenarioOf(const std::string& reference, std::string* path) {
  // The path is the part before the last '@'; without one, substr(0, npos) keeps the whole
  // reference.
  const size_t at = reference.rfind('@');
  *path = reference.substr(0, at);
  if (at == std::string::npos) return std::nullopt;
  // std::stoul throws on a tag that is not a number. For example, tag 40 (bits 3 and 5) gives
  // scenario 3; tag 32800 (bits 5 and 15) gives none.
  const unsigned long tag = std::stoul(reference.substr(at + 1));
  for (int scenario = 0; scenario <= 9; ++scenario)
    if ((tag >> scenario & 1) && !(scenario == 5 && (tag >> 15 & 1))) return scenario;
  return std::nullopt;
}

// Each of the three JSON values converts to double.
LevelPoint Point(const nlohmann::json& xyz) { return {xyz[0], xyz[1], xyz[2]}; }

// std::to_string writes six decimals: (1.5, 0, 2) becomes "1.500000,0.000000,2.000000", which has
// no spaces and so is passed unquoted.
std::string Text(const LevelPoint& p) {
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}

}  // namespace

std::vector<LevelRoom> SampleLevelRooms(const std::filesystem::path& description) {
  std::ifstream file(description);
  const nlohmann::json instances = nlohmann::json::parse(file)["instances"];
  // A linear search for the first instance whose "path" matches; end() if there is none.
  const auto named = [&](const std::string& path) {
    return std::find_if(instances.begin(), instances.end(), [&](const auto& i) { return i["path"] == path; });
  };
  const auto level = named(kLevel);
  // A missing level yields no rooms and no failure; callers assert that the list is not empty.
  if (level == instances.end()) return {};
  std::vector<LevelRoom> rooms;
  for (const auto& reference : (*level)["sceneTree"]["rooms"]) {
    LevelRoom room;
    room.scenario = ScenarioOf(reference.get<std::string>(), &room.path);
    const auto instance = named(room.path);
    if (instance == instances.end()) {
      ADD_FAILURE() << reference << " names no room";
      continue;
    }
    const nlohmann::json& described = (*instance)["room"];
    room.min = Point(described["box"][0]);
    room.max = Point(described["box"][1]);
    // Only the key's presence counts, not its value.
    room.walkable = described.contains("pathfindingGroup");
    if (described.contains("walls")) room.wallHeight = described["walls"]["height"].get<double>();
    // Footprint points are [x, z] pairs; without a footprint, the box's corners run (min, min),
    // (max, min), (max, max), (min, max), so edge 0 is the min-z side.
    if (described.contains("footprint"))
      for (const auto& point : described["footprint"]) room.footprint.push_back({point[0], 0, point[1]});
    else
      room.footprint = {{room.min.x, 0, room.min.z}, {room.max.x, 0, room.min.z}, {room.max.x, 0, room.max.z},
                        {room.min.x, 0, room.max.z}};
    // Every edge starts as a wall; each opening names an edge index, and at() throws for an index
    // past the footprint.
    room.walls.assign(room.footprint.size(), true);
    for (const auto& opening : described.value("openings", nlohmann::json::array()))
      room.walls.at(opening.get<size_t>()) = false;
    rooms.push_back(room);
  }
  return rooms;
}

PngImage LevelPicture(const std::filesystem::path& stage, const LevelRoom& room, const LevelPoint& eye,
                      const LevelPoint& at, const std::filesystem::path& png) {
  // With no scenario the flag is left out entirely.
  const std::string scenario = room.scenario ? " --scenario " + std::to_string(*room.scenario) : "";
  // scene-view runs in the PNG's directory; only the file paths are quoted.
  const CommandOutcome run = RunCommand(Quoted((stage / "tools/scene-view").string()) + " " +
                                            Quoted((stage / "kivo/store/root.kivopack").string()) + " " + kLevel +
                                            scenario + " --png " + Quoted(png.string()) + " --eye " + Text(eye) +
                                            " --at " + Text(at),
                                        png.parent_path());
  // A failed run is recorded, but the image check below is what decides the result.
  EXPECT_EQ(run.status, 0) << room.path << ": " << run.err;
  PngImage picture = PngImage::Load(png);
  // Any picture not exactly 640 x 480 is treated as not drawn.
  if (picture.width != kLevelPictureWidth || picture.height != kLevelPictureHeight) {
    ADD_FAILURE() << room.path << ": no picture";
    return {};
  }
  return picture;
}

}  // namespace tesk::testing
