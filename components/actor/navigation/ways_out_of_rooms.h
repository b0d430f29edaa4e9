// How far at least a way across the floor runs from a point to an end, by the edges between rooms it
// must cross: a way out of a room other than the end's leaves it through one of its edges onto
// another room's floor, and goes on from edge to edge, each two in turn edges of one room, into the
// end's room. The least such run, edge to edge by the nearest points of each two, is a bound no way
// is shorter than (the straight line alone passes through walls), and a straight leg from one point
// to another shortens it by no more than the leg's length: the guess of a search by corners that
// stays exact while it leaves rooms off the way sooner.
#pragma once

#include <vector>

#include "floor_boxes.h"

namespace tesk::actor {

// An edge between the floors of two rooms (each named by a mesh polygon's flags): where a way passes
// from the one to the other.
struct RoomEdge {
  FloorBox line;  // a box of no breadth
  unsigned short rooms[2];
  bool Joins(unsigned short room) const { return rooms[0] == room || rooms[1] == room; }
};

class WaysOutOfRooms {
 public:
  // Over the edges given (those a way may cross), to `end` in the room `endRoom`.
  WaysOutOfRooms(std::vector<RoomEdge> edges, unsigned short endRoom, const RTFVector2D& end);
  // At least how far a way runs from p, in `room`, to the end: 0 in the end's room; FLT_MAX where no
  // edge given leads from the room toward it.
  float AtLeast(const RTFVector2D& p, unsigned short room) const;

 private:
  std::vector<RoomEdge> edges_;
  std::vector<float> toEnd_;  // each edge's least run to the end
  unsigned short endRoom_;
};

}  // namespace tesk::actor
