/*
 * Lazily starts one BlockWorld for the whole test process, keeps it in gWorld, and destroys it
 * from a gtest global environment's TearDown after the last test. SampleHospitalTree reads the
 * scene tree from that world's game. ForEachHospitalNode walks each room's node list, and that
 * walk feeds both the name lookup and the obstacle boxes. RayMeetsWall steps the scene's own ray
 * test across every room. LegNearObstacle samples a leg against the floor boxes that
 * HospitalObstacles builds.
 */
#include "sample_hospital.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/module_core.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::testing {

namespace {

// How far past an obstacle's edge the ray starts again, in lengths of the way.
constexpr float kPastEdge = 1e-4f;
constexpr float kLegStep = 0.02f;  // how closely a leg is sampled against the obstacles

// Shared by every test: filled by SampleHospital on first call and reset by
// WorldEnvironment::TearDown once all tests have run.
std::unique_ptr<actorblocks::BlockWorld> gWorld;

std::string NameOf(RTInstance instance) {
  char16_t name[256] = {};
  kivo::ModuleCore()->GetInstanceName(nullptr, instance, name, 256);
  return platform::ToUtf8(name);
}

// Calls visit(node) for each node that a room of the hospital lists, room by room.
template <class Visit>
void ForEachHospitalNode(Visit&& visit) {
  const kivo::InstanceRef tree = SampleHospitalTree();
  uint32_t rooms = 0;
  // With no tree, or when the room count cannot be read, nothing is visited.
  if (!tree.get() || !scene_tree::GetRoomCount(tree.get(), &rooms)) return;
  for (uint32_t i = 0; i < rooms; ++i) {
    kivo::InstanceRef room;
    kivo::List* nodes = nullptr;
    // A room that cannot be fetched or gives no node list is skipped and the later rooms are still
    // visited; a node listed by two rooms is visited twice.
    if (!scene_tree::GetRoomN(tree.get(), i, room.out()) || !kivo::room::GetNodeList(room.get(), &nodes)) continue;
    for (RTInstance node : kivo::ListItems<RTInstanceRecord>(nodes)) visit(node);
  }
}

class WorldEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { gWorld.reset(); }
};
// Registered during static initialisation; gtest takes ownership of the environment object.
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new WorldEnvironment);

}  // namespace

actorblocks::BlockWorld* SampleHospital() {
  // If Start fails, gWorld stays null and a failure is recorded with its error text, so each later
  // call tries to start it again.
  if (!gWorld) {
    std::string error;
    gWorld = actorblocks::BlockWorld::Start(&error);
    EXPECT_TRUE(gWorld) << error;
  }
  return gWorld.get();
}

kivo::InstanceRef SampleHospitalTree() {
  kivo::InstanceRef tree;
  // Without a world the reference stays empty, and callers check tree.get() before using it.
  if (actorblocks::BlockWorld* world = SampleHospital()) game::GetSceneTree(world->game(), tree.out());
  return tree;
}

bool RayMeetsWall(const RTFVector3D& a, const RTFVector3D& b) {
  const kivo::InstanceRef tree = SampleHospitalTree();
  // Kept level (y 0) and as long as the whole way, so a ray parameter counts in lengths of a to b:
  // with a=(0,0) and b=(4,0), t 0.5 is 2 m past `from`.
  const RTFVector3D along{b.x - a.x, 0.0f, b.z - a.z, 0.0f};
  uint32_t rooms = 0;
  // EXPECT, not ASSERT: with no rooms the loop never runs and the answer is false.
  EXPECT_TRUE(tree.get() && scene_tree::GetRoomCount(tree.get(), &rooms) && rooms > 0) << "no rooms to ask";
  for (uint32_t i = 0; i < rooms; ++i) {
    kivo::InstanceRef room;
    if (!scene_tree::GetRoomN(tree.get(), i, room.out())) continue;
    // `done` is the fraction of the way already passed; each non-wall hit restarts the ray just
    // beyond it.
    for (float done = 0.0f; done < 1.0f;) {
      const RTFVector3D from{a.x + along.x * done, 1.0f, a.z + along.z * done, 0.0f};
      float t = 0.0f;
      RTFVector3D point{};
      uint32_t wordA = 0;
      kivo::InstanceRef hit;
      // No hit, or a hit at or past b (done 0.3 with t 0.8 gives 1.1), ends this room's search,
      // and the next room is asked.
      if (!scene_tree::RayHitTest(tree.get(), room.get(), &from, &along, &t, &point, &wordA, hit.out()) ||
          done + t >= 1.0f)
        break;
      // Only a wall hit counts; any other kind is stepped over.
      if (wordA == kivo::room::kHitWall) return true;
      // For example, done 0.2 with a hit at t 0.1 gives a next start of 0.3001.
      done += t + kPastEdge;
    }
  }
  return false;
}

float Obstacle::DistanceTo(const RTFVector3D& p) const {
  // On each axis the excess past the nearer edge, clamped at 0, then combined as a Euclidean
  // length. For the box x 0..2, z 0..1: p (3, 0.5) gives 1, and p (3, 2) gives about 1.414.
  return std::hypot(std::fmax(std::fmax(x0 - p.x, p.x - x1), 0.0f), std::fmax(std::fmax(z0 - p.z, p.z - z1), 0.0f));
}

RTInstance HospitalNode(const std::string& name) {
  RTInstance found = nullptr;
  ForEachHospitalNode([&](RTInstance node) {
    // The first match in visiting order wins; once a match is found, later nodes are not named at
    // all.
    if (!found && NameOf(node) == name) found = node;
  });
  return found;
}

std::vector<Obstacle> HospitalObstacles() {
  std::vector<Obstacle> obstacles;
  ForEachHospitalNode([&](RTInstance node) {
    RTBool has = 0;
    RTFVector3D min{}, max{};
    const RTFMatrix4x4* world = nullptr;
    // A node without an obstacle box is skipped, and so is one whose box or matrix cannot be read.
    if (!kivo::scene_node::GetObstacleBox(node, &has, &min, &max) || !has ||
        !kivo::scene_node::GetWorldMatrix(node, &world))
      return;
    // Only the two diagonal scale terms are checked, and the box is still added when they differ.
    // Its placement uses just the translation row: a translation of (5, -3) with min (-0.5, -1)
    // and max (0.5, 1) gives x 4.5..5.5 and z -4..-2.
    EXPECT_EQ(std::make_pair(world->m[0][0], world->m[2][2]), std::make_pair(1.0f, 1.0f)) << NameOf(node);
    obstacles.push_back(Obstacle{NameOf(node), world->m[3][0] + min.x, world->m[3][2] + min.z, world->m[3][0] + max.x,
                                 world->m[3][2] + max.z});
  });
  return obstacles;
}

const Obstacle* LegNearObstacle(const std::vector<Obstacle>& obstacles, const RTFVector3D& a, const RTFVector3D& b,
                                float reach) {
  // The number of steps is the leg's floor length over kLegStep, rounded up, with a minimum of 1.
  // A 0.05 m leg gives 3 steps, so 4 points are tested including both ends.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.z - a.z) / kLegStep)));
  // Obstacles form the outer loop, so the result is the first one in vector order that any point
  // comes near, not the first met along the leg.
  for (const Obstacle& obstacle : obstacles)
    for (int s = 0; s <= steps; ++s) {
      const RTFVector3D p{a.x + (b.x - a.x) * s / steps, 0.0f, a.z + (b.z - a.z) * s / steps, 0.0f};
      if (obstacle.DistanceTo(p) < reach) return &obstacle;
    }
  return nullptr;
}

}  // namespace tesk::testing
