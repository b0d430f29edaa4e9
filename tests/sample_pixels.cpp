/*
 * Sorts a pixel's bytes, red p[0], green p[1] and blue p[2], into kinds using fixed thresholds and
 * ratios. CountPixels then counts the pixels of a shot's rectangle that match either of two kinds.
 */
#include "sample_pixels.h"

#include <algorithm>

namespace tesk::testing {

bool Scrubs(const uint8_t* p) { return p[1] > 40 && p[1] > 1.8 * p[0] && p[2] > 1.5 * p[0] && p[2] < 1.1 * p[1]; }

bool DarkSkin(const uint8_t* p) {
  return p[0] > 30 && p[0] < 130 && p[0] > 1.25 * p[1] && p[0] < 2.0 * p[1] && p[1] > 1.2 * p[2];
}

bool LightTile(const uint8_t* p) { return std::min({p[0], p[1], p[2]}) > 150 && p[2] > 0.85 * std::max(p[0], p[1]); }

bool BlueGreyTile(const uint8_t* p) { return p[2] > p[0] && p[1] > p[0] + 8 && p[1] < 1.3 * p[0]; }

int CountPixels(const PngImage& shot, const ShotRect& rect, PixelKind kind, PixelKind orKind) {
  int count = 0;
  // The rectangle is clipped to the image: x -5 with width 10 counts columns 0 to 4 only. A null
  // orKind leaves kind alone deciding.
  for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, shot.height); ++y)
    for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.width, shot.width); ++x)
      count += kind(shot.At(x, y)) || (orKind && orKind(shot.At(x, y))) ? 1 : 0;
  return count;
}

}  // namespace tesk::testing
