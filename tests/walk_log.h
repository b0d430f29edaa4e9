// The sample doctor's walks as a run reports them: the points of its lines, the routes he is given
// (the debug log's "doctor route N <x, y, z>", node by node) and his places along them (each second
// of game time "doctor at <...>", and "doctor Moving 0 at <...>" where a walk ends).
#pragma once

#include <string>
#include <vector>

#include "kivo/support/math_types.h"

namespace tesk::testing {

// The point of a line "... <x, y, z>" (its last "<"); zero when it has none.
RTFVector3D PointIn(const std::string& line);
// The lines of the text that start with `head`, in order.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& head);
// The routes, in order, each the points of its nodes (a new route at each node 0).
std::vector<std::vector<RTFVector3D>> WalkRoutes(const std::string& debug);
// His places while walking and where each walk ended, in order.
std::vector<RTFVector3D> WalkPlaces(const std::string& debug);
// How far apart two points lie on the floor (x and z).
float Apart(const RTFVector3D& a, const RTFVector3D& b);

}  // namespace tesk::testing
