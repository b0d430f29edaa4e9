// A room's floor as a flat plan: the footprint's points as (x, -z), and the triangles that cover
// it, found by ear clipping.
#pragma once

#include <cstdint>
#include <vector>

#include "kivo/support/math_types.h"

namespace room {

struct FloorPlan {
  std::vector<RTFVector2D> outline;  // (x, -z) of each footprint point
  std::vector<uint32_t> triangles;   // three indices into `outline` a triangle
};

// Triangles of a simple polygon, three indices each, counter-clockwise whatever the polygon's
// winding. Every point is kept: a point on a straight run of edges (a doorway's side) becomes a
// corner of the triangles beside it, never a gap. Fewer than three points, or a polygon with no
// area, give none; where no ear can be found (a polygon that crosses itself), clipping stops.
std::vector<uint32_t> EarClip(const std::vector<RTFVector2D>& polygon);

// The plan of a footprint given as (x, y, z) points.
FloorPlan MakeFloorPlan(const std::vector<RTFVector3D>& footprint);

}  // namespace room
