#include "wide_corners.h"

#include <algorithm>

namespace tesk::actor {

namespace {

constexpr int kTries = 4;  // each try half the move of the one before

}  // namespace

std::vector<RTFVector2D> WidenCorners(const WalkableMesh& floor, const RTFVector2D& start,
                                      const std::vector<RTFVector2D>& corners, float room, float cone) {
  std::vector<RTFVector2D> widened = corners;
  RTFVector2D before = start;
  for (size_t i = 0; i + 1 < widened.size(); ++i) {
    const RTFVector2D corner = widened[i], after = widened[i + 1];
    const RTFVector2D in = Unit(before, corner), out = Unit(corner, after);
    // Into the turn: the way the heading swings. Half the turn's sine is half the length of in - out.
    const float swing = Apart(in, out);
    if (swing > 0.0f && in.x * out.x + in.y * out.y >= cone) {
      // The steering cuts no deeper than half the shorter leg lets it.
      const float cut = std::min(room, 0.5f * std::min(Apart(before, corner), Apart(corner, after)));
      const RTFVector2D into = Unit(in, out);
      for (float move = cut * swing * 0.5f, tries = 0; tries < kTries; move *= 0.5f, ++tries) {
        const RTFVector2D moved{corner.x - into.x * move, corner.y - into.y * move};
        if (floor.OnFloor(moved) && floor.LineClear(before, moved) && floor.LineClear(moved, after)) {
          widened[i] = moved;
          break;
        }
      }
    }
    before = widened[i];
  }
  return widened;
}

}  // namespace tesk::actor
