// Arcs, thick lines and bordered discs of the HUD, in screen pixels ((0, 0) top left, y down).
// Each leaves the current colour white.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "kivo/support/math_types.h"
#include "kivo/types.h"

namespace tesk::game {

// One line strip through the points at whole degrees start .. end - 1 (none when start >= end)
// around the centre (its z kept); degree 0 lies straight below the centre. No closing vertex.
RTSuccess DrawCircleArc(RTInstance game, const RTFVector3D* centre, uint32_t start, uint32_t end, float radius,
                        float red, float green, float blue);
// `thickness` one-pixel segments from a to b, shifted along the diagonal by the offsets
// 1 - thickness / 2 .. thickness / 2 (even) or -thickness / 2 .. thickness / 2 (odd), with
// smoothing on around them.
RTSuccess DrawThickLine(RTInstance game, const RTFVector3D* a, const RTFVector3D* b, uint32_t thickness, float red,
                        float green, float blue);
struct RimPoint {
  float x;
  float y;
};
// The rim offsets of a circle: point i at the angle i x step, the running angle summed in a float
// and its cosine and sine taken in double, counter-clockwise from the right on the screen:
// (radius cos a, -radius sin a).
template <size_t N>
void CircleRim(double radius, double step, RimPoint (&rim)[N]) {
  float t = 0.0f;
  for (RimPoint& point : rim) {
    point = {static_cast<float>(std::cos(static_cast<double>(t)) * radius),
             static_cast<float>(std::sin(static_cast<double>(t)) * -radius)};
    t = static_cast<float>(t + step);
  }
}
// The 60 rim offsets of a disc: steps of 0.104719755.
inline constexpr int kRimPoints = 60;
void DiscRim(double radius, RimPoint (&rim)[kRimPoints]);
// Triangle `segment` (0-59) of a fan round (cx, cy) inside an open triangle batch: the corner, then
// rim points (segment + 15) mod 60 and the next; segment 0 lies just left of 12 o'clock, 59 just
// right of it.
void FanSegment(RTInstance rasterizer, float cornerX, float cornerY, float cx, float cy,
                const RimPoint (&rim)[kRimPoints], int segment);
// RTTeskGame::DrawBorderedCircle, a native entry of the game's method table: a disc of 60
// triangles in the colour, then rings at radius + 1 black, + 2 and + 3 white and + 4 black.
// Leaves blending and texturing off, lighting and depth test on.
RTSuccess DrawBorderedCircle(RTInstance game, uint32_t aCenterX, uint32_t aCenterY, int32_t aRadius, float aRed,
                             float aGreen, float aBlue);

}  // namespace tesk::game
