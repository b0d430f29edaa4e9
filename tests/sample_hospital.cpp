#include "sample_hospital.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kivo/scene/room_calls.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::testing {

namespace {

// How far past an obstacle's edge the ray starts again, in lengths of the way.
constexpr float kPastEdge = 1e-4f;

std::unique_ptr<actorblocks::BlockWorld> gWorld;

class WorldEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { gWorld.reset(); }
};
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new WorldEnvironment);

}  // namespace

actorblocks::BlockWorld* SampleHospital() {
  if (!gWorld) {
    std::string error;
    gWorld = actorblocks::BlockWorld::Start(&error);
    EXPECT_TRUE(gWorld) << error;
  }
  return gWorld.get();
}

kivo::InstanceRef SampleHospitalTree() {
  kivo::InstanceRef tree;
  if (actorblocks::BlockWorld* world = SampleHospital()) game::GetSceneTree(world->game(), tree.out());
  return tree;
}

bool RayMeetsWall(const RTFVector3D& a, const RTFVector3D& b) {
  const kivo::InstanceRef tree = SampleHospitalTree();
  const RTFVector3D along{b.x - a.x, 0.0f, b.z - a.z, 0.0f};
  uint32_t rooms = 0;
  EXPECT_TRUE(tree.get() && scene_tree::GetRoomCount(tree.get(), &rooms) && rooms > 0) << "no rooms to ask";
  for (uint32_t i = 0; i < rooms; ++i) {
    kivo::InstanceRef room;
    if (!scene_tree::GetRoomN(tree.get(), i, room.out())) continue;
    for (float done = 0.0f; done < 1.0f;) {
      const RTFVector3D from{a.x + along.x * done, 1.0f, a.z + along.z * done, 0.0f};
      float t = 0.0f;
      RTFVector3D point{};
      uint32_t wordA = 0;
      kivo::InstanceRef hit;
      if (!scene_tree::RayHitTest(tree.get(), room.get(), &from, &along, &t, &point, &wordA, hit.out()) ||
          done + t >= 1.0f)
        break;
      if (wordA == kivo::room::kHitWall) return true;
      done += t + kPastEdge;
    }
  }
  return false;
}

}  // namespace tesk::testing
