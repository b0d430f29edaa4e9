// actor_art OUT_DIR
// Draws the actor overlays' images as PNG files "<RESOURCE>.png" in OUT_DIR, for
// RTTeskActor.resource.json to pack:
// - "GLOWJINGLE" (64 x 64): the glow rings' band, drawn added to what lies beneath (black shows
//   nothing). A ring's bottom edge takes v = 1, the image's top row, so the glow is brightest at
//   the top and fades to black at the bottom, in soft vertical streaks.
// - "PLUSIMAGE" (64 x 64): the green plus of a floatie, outlined white, on a clear ground.
// - "DISP_CIRCLE" (128 x 128): the ring drawn round an actor on the floor, white on a clear ground
//   (tinted as it is drawn).
#include "canvas.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace tesk::art;

Canvas Glow() {
  constexpr int kSide = 64;
  constexpr float kStreaks = 4.0f;
  Canvas glow(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float fade = 1.0f - static_cast<float>(y) / (kSide - 1);
      const float streak = 0.75f + 0.25f * std::cos(static_cast<float>(x) / kSide * 6.2831853f * kStreaks);
      const float level = fade * fade * streak;
      const Rgba tint = Mix({120, 220, 255, 255}, {255, 240, 160, 255}, static_cast<float>(x) / (kSide - 1));
      glow.Set(x, y, Mix({0, 0, 0, 255}, tint, level));
    }
  return glow;
}

Canvas Plus() {
  constexpr int kSide = 64;
  Canvas plus(kSide, kSide);
  plus.Fill(22, 6, 20, 52, kWhite);
  plus.Fill(6, 22, 52, 20, kWhite);
  plus.Fill(25, 9, 14, 46, {40, 200, 70, 255});
  plus.Fill(9, 25, 46, 14, {40, 200, 70, 255});
  return plus;
}

Canvas Circle() {
  constexpr int kSide = 128;
  Canvas circle(kSide, kSide);
  circle.Ring(kSide / 2.0f, kSide / 2.0f, 52.0f, 62.0f, kWhite);
  return circle;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: actor_art OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const struct {
    const char* name;
    Canvas image;
  } images[] = {{"GLOWJINGLE", Glow()}, {"PLUSIMAGE", Plus()}, {"DISP_CIRCLE", Circle()}};
  for (const auto& made : images) {
    const std::filesystem::path file = folder / (std::string(made.name) + ".png");
    if (!made.image.Write(file)) {
      std::fprintf(stderr, "actor_art: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
