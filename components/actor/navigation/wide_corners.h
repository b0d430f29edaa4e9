// Corners a walker can take. A walker following his path turns toward a point some way along it,
// so he cuts inside each corner by a share of that: at a corner beside a doorway's jamb or a prop's
// edge, which the mesh's way runs right by, he would touch it. Each corner of a way is moved out of
// its turn, away from what it turns round, by as much as the floor allows up to the room his cut
// takes, so that he passes it with his path's clearance still.
#pragma once

#include <vector>

#include "walkable_mesh.h"

namespace tesk::actor {

// The corners of the way from `start` (its last point the goal, which stays), each moved out of
// its turn by up to `room` (at most half its shorter leg) times the sine of half the turn, where the
// floor holds the corner moved
// and the straight legs to and from it. A corner whose turn's cosine is below `cone` stays: a
// vehicle stops and turns on the spot there, and cuts nothing.
std::vector<RTFVector2D> WidenCorners(const WalkableMesh& floor, const RTFVector2D& start,
                                      const std::vector<RTFVector2D>& corners, float room, float cone);

}  // namespace tesk::actor
