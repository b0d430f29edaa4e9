// Ways through doorways. What trails behind or runs ahead of a wheelchair's or gurney's driver swings
// wide of his own way where he turns; turning in a doorway, it would strike a jamb. So each doorway
// his way crosses is taken square on through its middle: the way runs to a point `reach` before the
// doorway, straight through it, to a point `reach` and `runOn` beyond, then on (no farther back than
// where the actor stands, where his way crosses it from there or he stands before it within `reach`
// of it, and who goes straight through from there where the floor lets him; nor farther on than his
// goal, which he drives to straight from the point before the doorway where the floor lets him). The
// ways to and from those points are found as the way being squared was (the floor's shortest, or one kept to
// floor with room to turn), so that squaring keeps what it was found for. A doorway where those
// points are not on the floor, or where no way leads to and from them, keeps the way as it was.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "walkable_mesh.h"

namespace tesk::actor {

// Whether the leg from a to b passes through the doorway (a box of no breadth, as the mesh gives
// them), crossing its line between its jambs.
bool CrossesDoorway(const RTFVector2D& a, const RTFVector2D& b, const FloorBox& doorway);

// The corners after a of a way from a to b, its last b; none where none leads there.
using WayBetween = std::function<std::optional<std::vector<RTFVector2D>>(const RTFVector2D&, const RTFVector2D&)>;

// `between`, each way it finds kept and given again when the same two points are asked for: a
// vehicle's plan asks for many of its ways more than once as it tries one shape after another. For
// the span of one plan, on a floor that stays as it is.
WayBetween Remembering(WayBetween between);

// The way's corners after `start` (the last its goal), each doorway it crosses taken square on, the
// ways to and from the doorways found by `between`.
std::vector<RTFVector2D> SquareThroughDoorways(const WalkableMesh& floor, const RTFVector2D& start,
                                               const std::vector<RTFVector2D>& way, float reach, float runOn,
                                               const WayBetween& between);

}  // namespace tesk::actor
