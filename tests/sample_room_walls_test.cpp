// The sample's rooms as the follow camera shows them: every room of the level that the doctor can
// walk into (a room with a pathfinding group) raises its walls, so that from over a neighbouring
// room it reads as a room, its far walls standing, and not as a bare floor whose edge is the end of
// the hospital. The rooms are those the level's description lists, so a room added later is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "build_paths.h"

namespace {

constexpr char kLevel[] = "Root:Tesk:Assets:TeskSceneTrees:TeskSceneTree1";

TEST(SampleRoomWalls, EveryRoomTheDoctorWalksIntoRaisesItsWalls) {
  std::ifstream file(tesk::BuildPath(SAMPLE_STORE_DESCRIPTION));
  const nlohmann::json instances = nlohmann::json::parse(file)["instances"];
  const auto named = [&](const std::string& path) {
    return std::find_if(instances.begin(), instances.end(), [&](const auto& i) { return i["path"] == path; });
  };
  const auto level = named(kLevel);
  ASSERT_NE(level, instances.end());
  int walkable = 0;
  for (const auto& reference : (*level)["sceneTree"]["rooms"]) {
    const std::string text = reference.get<std::string>();
    const auto room = named(text.substr(0, text.rfind('@')));  // the last tag places it in scenarios
    ASSERT_NE(room, instances.end()) << text << " names no room";
    const nlohmann::json& description = (*room)["room"];
    if (!description.contains("pathfindingGroup")) continue;
    ++walkable;
    EXPECT_TRUE(description.contains("walls")) << text << ": walked into, no walls drawn";
  }
  EXPECT_GT(walkable, 1) << "the level's rooms, from its description";
}

}  // namespace
