// Ways through doorways. What trails behind or runs ahead of a wheelchair's or gurney's driver swings
// wide of his own way where he turns; turning in a doorway, it would strike a jamb. So each doorway
// his way crosses is taken square on through its middle: the way runs to a point `reach` before the
// doorway, straight through it, to a point `reach` beyond, then on (no farther back than where the
// actor stands, who goes straight through from there, nor farther on than his goal). A doorway where
// those points are not on the floor, or where no way leads to and from them, keeps the way as it was.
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
                                               float reach);

}  // namespace tesk::actor
