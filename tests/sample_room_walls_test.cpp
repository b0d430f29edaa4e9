// The sample's rooms as the follow camera shows them: every room of the level that the doctor can
// walk into (a room with a pathfinding group) raises its walls, so that from over a neighbouring
// room it reads as a room, its far walls standing, and not as a bare floor whose edge is the end of
// the hospital. Each room's longest wall is looked at by the staged scene-view from a metre inside
// the room, a little below the wall's height: where the wall's top falls in the picture, the wall
// is drawn just below, and just above lies what stands beyond it (mostly the dark behind the
// scene: a line of sight there passes over every wall beyond), along the wall's width. The rooms
// are those the level's description lists, so a room added later is seen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/temp_dir.h"
#include "sample_level.h"

namespace {

using tesk::testing::kLevelHalfHeight;
using tesk::testing::kLevelPictureHeight;
using tesk::testing::kLevelPictureWidth;
using tesk::testing::LevelPoint;
using tesk::testing::LevelRoom;
using tesk::testing::PngImage;

constexpr double kBelowTheTop = 0.3;  // the eye's height under the wall's top
constexpr double kInside = 1.0;       // the eye's distance from the wall
constexpr int kBackground = 20;       // scene-view's clear colour, 0.08 of full
constexpr int kOff = 3;               // the rows looked at, this far below and above the wall's top

bool Background(const uint8_t* p) {
  return std::abs(p[0] - kBackground) <= 3 && std::abs(p[1] - kBackground) <= 3 && std::abs(p[2] - kBackground) <= 3;
}

// Whether two pixels lie apart as a lit wall from what stands beyond it: by more than 60 over red,
// green and blue.
bool Apart(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
}

// The room's longest wall: its ends.
std::pair<LevelPoint, LevelPoint> LongestWall(const LevelRoom& room) {
  std::pair<LevelPoint, LevelPoint> longest{};
  double length = 0;
  for (size_t edge = 0; edge < room.footprint.size(); ++edge) {
    const LevelPoint& a = room.footprint[edge];
    const LevelPoint& b = room.footprint[(edge + 1) % room.footprint.size()];
    if (room.walls[edge] && std::hypot(b.x - a.x, b.z - a.z) > length) {
      longest = {a, b};
      length = std::hypot(b.x - a.x, b.z - a.z);
    }
  }
  return longest;
}

class SampleRoomWalls : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("TESK_REGISTRY");
    unsetenv("TESK_DEBUG_LOG");
  }
  tesk::testing::TempDir files_;
};

TEST_F(SampleRoomWalls, EveryRoomTheDoctorWalksIntoRaisesItsWalls) {
  const std::vector<LevelRoom> rooms = tesk::testing::SampleLevelRooms(tesk::BuildPath(SAMPLE_STORE_DESCRIPTION));
  int walkable = 0;
  for (const LevelRoom& room : rooms) {
    if (!room.walkable) continue;
    ++walkable;
    ASSERT_TRUE(room.wallHeight) << room.path << ": walked into, no walls";
    const auto [a, b] = LongestWall(room);
    const double length = std::hypot(b.x - a.x, b.z - a.z);
    ASSERT_GT(length, 0) << room.path << ": no wall";
    // The eye a metre from the wall's middle towards the room's, level with the point looked at.
    const double height = room.min.y + *room.wallHeight - kBelowTheTop;
    const LevelPoint wall{(a.x + b.x) / 2, height, (a.z + b.z) / 2};
    const LevelPoint centre{(room.min.x + room.max.x) / 2, height, (room.min.z + room.max.z) / 2};
    double nx = (b.z - a.z) / length, nz = -(b.x - a.x) / length;
    if (nx * (centre.x - wall.x) + nz * (centre.z - wall.z) < 0) nx = -nx, nz = -nz;
    const LevelPoint eye{wall.x + kInside * nx, height, wall.z + kInside * nz};
    const PngImage picture =
        tesk::testing::LevelPicture(tesk::BuildPath(TESK_STAGE_DIR), room, eye, wall, files_.path() / "wall.png");
    if (picture.width == 0) continue;
    // Facing the wall, its top is a line across the picture; the columns that show the wall are
    // those within its half length of the middle.
    const int top = kLevelPictureHeight / 2 -
                    static_cast<int>(std::lround(kBelowTheTop / kInside / kLevelHalfHeight * kLevelPictureHeight / 2));
    const double halfWidth = kLevelHalfHeight * kLevelPictureWidth / kLevelPictureHeight;
    const int reach = static_cast<int>(std::min(1.0, length / 2 / kInside / halfWidth) * 0.9 * kLevelPictureWidth / 2);
    int columns = 0, edged = 0;
    for (int x = kLevelPictureWidth / 2 - reach; x <= kLevelPictureWidth / 2 + reach; x += 4, ++columns)
      edged += !Background(picture.At(x, top + kOff)) && Apart(picture.At(x, top + kOff), picture.At(x, top - kOff))
                   ? 1
                   : 0;
    EXPECT_GE(edged, columns * 9 / 10) << room.path << ": of " << columns << " columns across its longest wall, "
                                       << edged << " show the wall below its top (row " << top
                                       << ") and something else above";
  }
  EXPECT_GT(walkable, 1) << "the level's rooms, from its description";
}

}  // namespace
