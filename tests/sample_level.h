// The sample's level as its description lists its rooms, and pictures of it drawn by the staged
// scene-view out of the staged store: what the tests of the rooms' look share. The rooms are those
// the level's description references, so a room added to it later is looked at too.
#pragma once

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/png_image.h"

namespace tesk::testing {

struct LevelPoint {
  double x, y, z;
};

// A room of the level: its instance path, the first scenario that loads it (none: every room), its
// box's corners, whether the doctor walks into it (it has a pathfinding group), the height of its
// walls (none without "walls"), and its footprint (the box's rectangle when it gives none) with,
// for each edge from point i to the next, whether a wall stands on it (it is no opening).
struct LevelRoom {
  std::string path;
  std::optional<int> scenario;
  LevelPoint min, max;
  bool walkable = false;
  std::optional<double> wallHeight;
  std::vector<LevelPoint> footprint;  // y 0
  std::vector<bool> walls;
};

// The rooms the level's description references, each found among its instances (a test failure for
// each that is not).
std::vector<LevelRoom> SampleLevelRooms(const std::filesystem::path& description);

// scene-view's 640 x 480 picture of the level in the room's scenario, from a camera at `eye` looking
// at `at` (20 degrees either side of its axis up and down), written to `png` and read back; an
// empty image, with a test failure, when it is not drawn.
PngImage LevelPicture(const std::filesystem::path& stage, const LevelRoom& room, const LevelPoint& eye,
                      const LevelPoint& at, const std::filesystem::path& png);

inline constexpr int kLevelPictureWidth = 640;
inline constexpr int kLevelPictureHeight = 480;
// The tangent of half the angle the picture's height spans.
inline const double kLevelHalfHeight = std::tan(0.698132 / 2);

}  // namespace tesk::testing
