// The walkable meshes follow a change of the floor's obstacles tile by tile: the tiles it touches
// are queued and made again half a tile a frame, the meshes keeping their old tiles until the new
// ones are in, and end on the floor that a whole build of the plan makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "walkable_mesh.h"
#include "walkable_meshes.h"

namespace {

using tesk::actor::FloorBox;
using tesk::actor::FloorPlan;
using tesk::actor::FloorUse;
using tesk::actor::RoomFloor;
using tesk::actor::WalkableMesh;
using tesk::actor::WalkableMeshes;

constexpr float kSide = 20.0f;  // a walled square room: four tiles by four
// A walker's mesh and a gurney driver's.
constexpr struct {
  float clearance;
  FloorUse use;
} kMeshes[] = {{0.4f, FloorUse::kWalking}, {0.55f, FloorUse::kDriving}};

// Any token stands for a level; two tell two levels apart.
int levelToken[2];
RTInstance Level(int i) { return reinterpret_cast<RTInstance>(&levelToken[i]); }

// A box of the half sizes about (x, z).
FloorBox Box(float x, float z, float halfX, float halfZ) {
  const RTFVector2D corners[4] = {{x - halfX, z - halfZ}, {x + halfX, z - halfZ}, {x + halfX, z + halfZ}, {x - halfX, z + halfZ}};
  return FloorBox::FromCorners(corners);
}
// A gurney at (12.5, 12) stands on the corner of four tiles.
FloorBox Gurney(float x, float z) { return Box(x, z, 0.35f, 1.0f); }

FloorPlan Room(std::vector<FloorBox> obstacles, float side = kSide) {
  FloorPlan plan;
  RoomFloor room;
  room.outline = {{0.0f, 0.0f}, {side, 0.0f}, {side, side}, {0.0f, side}};
  room.walls.assign(4, true);
  plan.rooms.push_back(room);
  plan.obstacles = std::move(obstacles);
  return plan;
}

// The mesh's polygons in an order of their own, to tell two meshes' floors apart whatever the order
// their tiles were made in.
using Corners = std::vector<std::tuple<float, float>>;
std::vector<Corners> FloorOf(const WalkableMesh& mesh) {
  std::vector<Corners> polygons;
  for (const std::vector<RTFVector2D>& polygon : mesh.Polygons()) {
    Corners corners;
    for (const RTFVector2D& p : polygon) corners.emplace_back(p.x, p.y);
    polygons.push_back(corners);
  }
  std::sort(polygons.begin(), polygons.end());
  return polygons;
}

std::vector<Corners> WholeFloor(const FloorPlan& plan, float clearance) {
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> whole = WalkableMesh::Build(plan, clearance, &why);
  EXPECT_TRUE(whole) << "a whole build";
  return whole ? FloorOf(*whole) : std::vector<Corners>{};
}

// The meshes made on the first plan of the level, as its load makes them.
struct Followed {
  WalkableMeshes meshes;
  explicit Followed(const FloorPlan& plan) {
    meshes.Follow(Level(0), plan, {});
    for (const auto& m : kMeshes) EXPECT_TRUE(meshes.MeshFor(m.clearance, m.use));
  }
  // Whether every mesh's floor is the one a whole build of the plan makes.
  void ExpectFloorOf(const FloorPlan& plan, const std::string& when) {
    for (const auto& m : kMeshes)
      EXPECT_TRUE(FloorOf(*meshes.MeshFor(m.clearance, m.use)) == WholeFloor(plan, m.clearance))
          << when << ", the mesh of clearance " << m.clearance;
  }
};

struct Change {
  const char* name;
  std::vector<std::vector<FloorBox>> plans;  // followed one after another, with no frame between
};

TEST(WalkableMeshes, AChangeIsMadeHalfATileAFrameOnTheOldFloorUntilItEndsAsAWholeBuild) {
  const Change changes[] = {
      {"a gurney parked", {{}, {Gurney(12.5f, 12.0f)}}},
      {"a gurney taken", {{Gurney(12.5f, 12.0f)}, {}}},
      {"a bed moved across the room", {{Box(3.0f, 3.0f, 0.5f, 1.0f)}, {Box(16.0f, 16.0f, 0.5f, 1.0f)}}},
      {"a gurney parked and taken before its tiles are in", {{}, {Gurney(12.5f, 12.0f)}, {}}},
      {"a gurney driven on before its tiles are in", {{}, {Gurney(6.0f, 10.0f)}, {Gurney(6.0f, 14.0f)}}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Followed level(Room(change.plans.front()));
    // The tiles each mesh makes again: those near every box that changed on the way, each once.
    std::vector<FloorBox> moved;
    for (const std::vector<FloorBox>& boxes : change.plans) moved.insert(moved.end(), boxes.begin(), boxes.end());
    size_t touched = 0;
    for (const auto& m : kMeshes) touched += level.meshes.MeshFor(m.clearance, m.use)->TilesNear(moved).size();
    const uint32_t generation = level.meshes.generation();
    for (size_t i = 1; i < change.plans.size(); ++i) level.meshes.Follow(Level(0), Room(change.plans[i]), {});
    EXPECT_EQ(level.meshes.queuedTiles(), touched);
    level.ExpectFloorOf(Room(change.plans.front()), "before a frame");
    level.meshes.MakeQueuedTiles(1);
    level.ExpectFloorOf(Room(change.plans.front()), "with a tile half made");
    size_t frames = 1;
    for (size_t queued = level.meshes.queuedTiles(); queued > 0; queued = level.meshes.queuedTiles(), ++frames) {
      level.meshes.MakeQueuedTiles(1);
      ASSERT_LE(queued - level.meshes.queuedTiles(), 1u) << "at most a tile made in frame " << frames;
    }
    EXPECT_EQ(frames, touched * 2 / tesk::actor::kTileHalvesPerStep) << "each tile made in two halves";
    level.ExpectFloorOf(Room(change.plans.back()), "once its tiles are made");
    EXPECT_EQ(level.meshes.generation(), generation) << "made in place";
  }
}

// Changes one after another with a few frames between, so that a change comes while a tile it
// touches is half made, or still queued from the change before.
TEST(WalkableMeshes, ChangesAFewFramesApartEndAsAWholeBuild) {
  const std::vector<std::vector<FloorBox>> plans = {
      {}, {Gurney(12.5f, 12.0f)}, {}, {Gurney(6.0f, 10.0f)}, {Gurney(6.0f, 14.0f)},
      {Gurney(12.5f, 12.0f), Gurney(6.0f, 14.0f)}, {}};
  for (int between = 1; between <= 5; ++between) {
    SCOPED_TRACE(std::to_string(between) + " frames apart");
    Followed level(Room(plans.front()));
    for (size_t i = 1; i < plans.size(); ++i) {
      level.meshes.Follow(Level(0), Room(plans[i]), {});
      for (int frame = 0; frame < between; ++frame) level.meshes.MakeQueuedTiles(1);
    }
    level.meshes.MakeAllQueued();
    level.ExpectFloorOf(Room(plans.back()), "once its tiles are made");
  }
}

// A plan is made on the floor as it stands: its mesh's queued tiles are made first, the half made
// one among them; the other meshes' wait for their frames.
TEST(WalkableMeshes, APlanMakesTheQueuedTilesOfItsOwnFloorFirst) {
  const FloorPlan empty = Room({}), parked = Room({Gurney(12.5f, 12.0f)});
  for (int framesBefore : {0, 1}) {
    SCOPED_TRACE(std::to_string(framesBefore) + " frames before the plan");
    Followed level(empty);
    level.meshes.Follow(Level(0), parked, {});
    for (int frame = 0; frame < framesBefore; ++frame) level.meshes.MakeQueuedTiles(1);
    const size_t queued = level.meshes.queuedTiles();
    const auto& walker = kMeshes[0];
    const auto& driver = kMeshes[1];
    level.meshes.MakeQueuedOf(walker.clearance, walker.use);
    EXPECT_EQ(level.meshes.queuedTiles(), queued - level.meshes.MeshFor(walker.clearance, walker.use)->TilesNear(parked.obstacles).size());
    EXPECT_TRUE(FloorOf(*level.meshes.MeshFor(walker.clearance, walker.use)) == WholeFloor(parked, walker.clearance));
    EXPECT_TRUE(FloorOf(*level.meshes.MeshFor(driver.clearance, driver.use)) == WholeFloor(empty, driver.clearance))
        << "the driver's floor as it was";
  }
}

TEST(WalkableMeshes, WhileTheLevelLoadsAChangeIsMadeAtOnceAndAfterItsFirstFrameQueued) {
  const FloorPlan empty = Room({}), parked = Room({Gurney(12.5f, 12.0f)});
  Followed level(empty);
  level.meshes.Follow(Level(0), parked, {});
  ASSERT_GT(level.meshes.queuedTiles(), 0u);
  level.meshes.LevelLoaded();
  EXPECT_EQ(level.meshes.queuedTiles(), 0u) << "what was queued is made with the load";
  level.ExpectFloorOf(parked, "loaded");
  level.meshes.Follow(Level(0), empty, {});
  EXPECT_EQ(level.meshes.queuedTiles(), 0u) << "the vehicles joining before the first frame";
  level.ExpectFloorOf(empty, "the vehicle gone before the first frame");
  level.meshes.MakeQueuedTiles(1);
  level.meshes.Follow(Level(0), parked, {});
  const size_t queued = level.meshes.queuedTiles();
  ASSERT_GT(queued, 2u) << "in play";
  level.meshes.MakeQueuedTiles(4);
  EXPECT_EQ(queued - level.meshes.queuedTiles(), 4 * tesk::actor::kTileHalvesPerStep / 2)
      << "a frame of four steps of the game's time makes a tile for every two halves";
  level.meshes.MakeAllQueued();
  EXPECT_EQ(level.meshes.queuedTiles(), 0u);
  level.ExpectFloorOf(parked, "all made, as at a save");
}

TEST(WalkableMeshes, AnotherLevelMakesTheMeshesAnewAndDropsTheQueuedTilesOfTheOld) {
  Followed level(Room({}));
  level.meshes.Follow(Level(0), Room({Gurney(12.5f, 12.0f)}), {});
  ASSERT_GT(level.meshes.queuedTiles(), 0u);
  const uint32_t generation = level.meshes.generation();
  const FloorPlan smaller = Room({Gurney(3.0f, 3.0f)}, 8.0f);
  level.meshes.Follow(Level(1), smaller, {});
  EXPECT_EQ(level.meshes.queuedTiles(), 0u);
  EXPECT_NE(level.meshes.generation(), generation);
  level.ExpectFloorOf(smaller, "on the other level");
  level.meshes.MakeQueuedTiles(1);
  level.ExpectFloorOf(smaller, "a frame on");
}

}  // namespace
