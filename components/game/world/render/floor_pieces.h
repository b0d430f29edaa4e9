// A flat square laid on the floor cut to the floor under it: the parts of the square that lie on
// the floor's triangles, as triangles with the square's texture coordinates, so that a picture on
// the floor (the area-of-interest rings) stops at the floor's edge instead of spilling over the
// walls round it.
#pragma once

#include <cstdint>
#include <vector>

#include "kivo/support/math_types.h"

namespace tesk::game {

// A triangle of the floor, its corners (x, z) in the square's frame.
struct FloorTriangle {
  RTFVector2D corners[3];
};

// The square from (x0, z0) to (x1, z1) in its own frame, its texture coordinate (u0, v0) at (x0, z0)
// and (u1, v1) at (x1, z1), u running along x and v along z.
struct FloorSquare {
  float x0, z0, x1, z1;
  float u0, v0, u1, v1;
};

struct FloorPieces {
  std::vector<RTFVector3D> points;  // (x, height, z, 0)
  std::vector<RTFVector2D> coordinates;
  std::vector<uint32_t> triangles;  // three points a triangle, each turning as (x0, z0), (x0, z1), (x1, z1)
};

// The square at the height cut to the floor's triangles; the whole square (two triangles) when
// there is no floor to cut it to (`floor` null).
FloorPieces SquareOnFloor(const FloorSquare& square, float height, const std::vector<FloorTriangle>* floor);

}  // namespace tesk::game
