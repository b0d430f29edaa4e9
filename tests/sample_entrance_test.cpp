// The sample's main entrance as the staged scene-view draws it out of the staged store: its two
// steel door leaves, child nodes of the entrance room's door nodes, close the doorway in every
// frame, and nothing of them stands at the exam room's corner, where the leaves' own placements
// would put them without their parents'.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_command.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

constexpr char kLevel[] = "Root:Tesk:Assets:TeskSceneTrees:TeskSceneTree1";

// scene-view's pictures: 640 x 480 on its clear colour, from a camera that sees 20 degrees either
// side of its axis up and down, and as far again times the picture's aspect across.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
const double kHalfHeight = std::tan(0.698132 / 2);
constexpr double kAspect = double(kWidth) / kHeight;
constexpr uint8_t kClear = 0x14;

struct Point {
  double x, y, z;
};

// A rectangle of the picture, in pixels.
struct Area {
  int left, top, right, bottom;
};

// A view from `eye` straight along +z, where the picture's right is -x.
struct View {
  Point eye;

  // The picture's part that shows the upright rectangle from `low` to `high` (at the z of `low`).
  Area Showing(const Point& low, const Point& high) const {
    const double distance = low.z - eye.z;
    const auto column = [&](double x) {
      return int(kWidth / 2 + (eye.x - x) / (distance * kHalfHeight * kAspect) * kWidth / 2);
    };
    const auto row = [&](double y) { return int(kHeight / 2 - (y - eye.y) / (distance * kHalfHeight) * kHeight / 2); };
    return Area{column(high.x), row(high.y), column(low.x), row(low.y)};
  }

  std::string Arguments() const {
    const auto point = [](double x, double y, double z) {
      return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
    };
    return " --eye " + point(eye.x, eye.y, eye.z) + " --at " + point(eye.x, eye.y, eye.z + 1);
  }
};

// The area shrunk by `margin` pixels on every side, away from the edges of what it shows.
Area Inside(const Area& area, int margin) {
  return Area{area.left + margin, area.top + margin, area.right - margin, area.bottom - margin};
}

// The pixels of the area left in the clear colour.
int ClearPixels(const tesk::testing::PngImage& picture, const Area& area) {
  int clear = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const uint8_t* pixel = picture.At(x, y);
      clear += pixel[0] == kClear && pixel[1] == kClear && pixel[2] == kClear;
    }
  return clear;
}

class SampleEntrance : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("TESK_REGISTRY");
    unsetenv("TESK_DEBUG_LOG");
  }

  // The view's pictures of two frames, 16 ms apart; those of the size scene-view draws.
  std::vector<tesk::testing::PngImage> Draw(const View& view) {
    constexpr int frames = 2;
    const fs::path png = files_.path() / "view.png";
    const auto run = tesk::testing::RunCommand(
        Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools/scene-view").string()) + " " +
            Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "kivo/store/root.kivopack").string()) + " " + kLevel +
            view.Arguments() + " --frames " + std::to_string(frames) + " --step 16 --png " + Quoted(png.string()),
        files_.path());
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<tesk::testing::PngImage> pictures;
    for (int frame = 0; frame < frames; ++frame) {
      pictures.push_back(tesk::testing::PngImage::Load(files_.path() / ("view-" + std::to_string(frame) + ".png")));
      if (pictures.back().width != kWidth || pictures.back().height != kHeight) {
        ADD_FAILURE() << "no picture of frame " << frame;
        pictures.pop_back();
      }
    }
    return pictures;
  }

  tesk::testing::TempDir files_;
};

// The leaves stand closed in the doorway, x 12.65 to 13.8 and 13.8 to 15, 2.4 high, in front of the
// wall at z 8.6, which is 1.5 high: seen from 4 in front at 2 high, their upper parts stand against
// the sky, where nothing else of the level does.
TEST_F(SampleEntrance, TheDoorLeavesCloseTheDoorwayInEveryFrame) {
  const View view{{13.8, 2.0, 4.45}};
  const Area left = Inside(view.Showing({12.65, 1.5, 8.45}, {13.8, 2.4, 8.45}), 8);
  const Area right = Inside(view.Showing({13.8, 1.5, 8.4}, {15.0, 2.4, 8.4}), 8);
  const std::vector<tesk::testing::PngImage> pictures = Draw(view);
  for (size_t frame = 0; frame < pictures.size(); ++frame) {
    EXPECT_EQ(ClearPixels(pictures[frame], left), 0) << "the left leaf, frame " << frame;
    EXPECT_EQ(ClearPixels(pictures[frame], right), 0) << "the right leaf, frame " << frame;
  }
}

// Without their parents' places the leaves would stand at x -1.15 to 1.2 on the exam room's wall at
// z 0, up to 2.4 high: seen from 3 before that wall at 2 high, the sky above it stays clear.
TEST_F(SampleEntrance, NoLeafStandsAtTheExamRoomsCornerInAnyFrame) {
  const View view{{0.0, 2.0, -3.0}};
  const Area corner = Inside(view.Showing({-1.15, 2.1, 0.0}, {1.2, 2.4, 0.0}), 4);
  const std::vector<tesk::testing::PngImage> pictures = Draw(view);
  for (size_t frame = 0; frame < pictures.size(); ++frame)
    EXPECT_EQ(ClearPixels(pictures[frame], corner), (corner.right - corner.left) * (corner.bottom - corner.top))
        << "frame " << frame;
}

}  // namespace
