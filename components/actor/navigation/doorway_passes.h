// Ways through doorways. What trails behind or runs ahead of a wheelchair's or gurney's driver swings
// wide of his own way where he turns; turning in a doorway, it would strike a jamb.
// And a walker following his way cuts inside its corners, which the mesh's way takes right by the
// jambs. So each doorway a way crosses is taken square on: the way runs to a point `reach` before the
// doorway, straight through it, to a point `reach` beyond, then on (no farther back than where the
// actor stands, who goes straight through from there, nor farther on than his goal); it crosses the doorway where it
// did, but kept `inset` from the jambs (at its middle where the doorway is no wider than twice
// that). A doorway where those points are not on the floor, or where no way leads to and from them,
// keeps the way as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "walkable_mesh.h"

namespace tesk::actor {

// Whether the leg from a to b passes through the doorway (a box of no breadth, as the mesh gives
// them), crossing its line between its jambs.
bool CrossesDoorway(const RTFVector2D& a, const RTFVector2D& b, const FloorBox& doorway);

// The way's corners after `start` (the last its goal), each doorway it crosses taken square on.
std::vector<RTFVector2D> SquareThroughDoorways(const WalkableMesh& floor, const RTFVector2D& start,
                                               const std::vector<RTFVector2D>& way, const std::vector<int32_t>& groups,
                                               float reach, float inset);

}  // namespace tesk::actor
