// Every room of the sample's level lit as its exam room is: each room, drawn from straight above by the
// staged scene-view out of the staged store in a scenario that holds it, shows its floor and props on
// average within 25 % as bright as the exam room's, which is lit. The rooms are those the level's
// description lists, so a room added to it later is seen too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/run_checks.h"
#include "host/temp_dir.h"
#include "sample_level.h"

namespace {

using tesk::testing::kLevelHalfHeight;
using tesk::testing::kLevelPictureHeight;
using tesk::testing::kLevelPictureWidth;
using tesk::testing::LevelRoom;

constexpr char kExamRoom[] = "Root:Tesk:Assets:Rooms:core-exam-2";
constexpr double kAspect = double(kLevelPictureWidth) / kLevelPictureHeight;

class SampleLighting : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("TESK_REGISTRY");
    unsetenv("TESK_DEBUG_LOG");
  }

  // The mean brightness of the room's floor and props, seen from straight above its middle, high enough
  // for its whole box to fit in the picture: the mean over the middle 90 % of where its box lies there.
  double Brightness(const LevelRoom& room) {
    const double x = (room.min.x + room.max.x) / 2, z = (room.min.z + room.max.z) / 2;
    const double halfX = (room.max.x - room.min.x) / 2, halfZ = (room.max.z - room.min.z) / 2;
    const double height = 1.02 * std::max(halfX / kAspect, halfZ) / kLevelHalfHeight;
    const tesk::testing::PngImage picture = tesk::testing::LevelPicture(
        tesk::BuildPath(TESK_STAGE_DIR), room, {x, height, z + 0.01}, {x, 0, z}, files_.path() / "room.png");
    if (picture.width == 0) return 0;
    const int across = int(0.9 * kLevelPictureWidth / 2 * halfX / (height * kLevelHalfHeight * kAspect));
    const int down = int(0.9 * kLevelPictureHeight / 2 * halfZ / (height * kLevelHalfHeight));
    return tesk::testing::Brightness(picture, kLevelPictureWidth / 2 - across, kLevelPictureHeight / 2 - down,
                                     2 * across, 2 * down);
  }

  tesk::testing::TempDir files_;
};

TEST_F(SampleLighting, EveryRoomIsAsBrightAsTheExamRoom) {
  const std::vector<LevelRoom> rooms = tesk::testing::SampleLevelRooms(tesk::BuildPath(SAMPLE_STORE_DESCRIPTION));
  ASSERT_FALSE(rooms.empty()) << "the level's rooms, from its description";
  const auto exam =
      std::find_if(rooms.begin(), rooms.end(), [](const LevelRoom& room) { return room.path == kExamRoom; });
  ASSERT_NE(exam, rooms.end());
  const double lit = Brightness(*exam);
  EXPECT_GT(lit, 128) << "the exam room, lit";
  for (const LevelRoom& room : rooms) EXPECT_NEAR(Brightness(room), lit, 0.25 * lit) << room.path;
}

}  // namespace
