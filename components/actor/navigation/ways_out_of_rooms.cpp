/*
 * Builds, once per end, each room edge's least edge-to-edge run to the end with a Dijkstra search.
 * The lower bound for any point is then read off the edges of its room.
 */
#include "ways_out_of_rooms.h"

#include <algorithm>
#include <cfloat>
#include <utility>

namespace tesk::actor {

WaysOutOfRooms::WaysOutOfRooms(std::vector<RoomEdge> edges, unsigned short endRoom, const RTFVector2D& end)
    : edges_(std::move(edges)), toEnd_(edges_.size(), FLT_MAX), endRoom_(endRoom) {
  // Dijkstra's search from the end's room's edges, edge to edge through the rooms they join.
  std::vector<bool> done(edges_.size(), false);
  // Seeds the search: edges of the end's room start at their nearest distance to the end. All
  // other edges stay at FLT_MAX, meaning not yet reached.
  for (size_t e = 0; e < edges_.size(); ++e)
    if (edges_[e].Joins(endRoom)) toEnd_[e] = edges_[e].line.DistanceTo(end);
  for (;;) {
    size_t next = edges_.size();
    for (size_t e = 0; e < edges_.size(); ++e)
      if (!done[e] && toEnd_[e] != FLT_MAX && (next == edges_.size() || toEnd_[e] < toEnd_[next])) next = e;
    // No reached edge is left unsettled, so every reachable edge holds its least run.
    if (next == edges_.size()) break;
    done[next] = true;
    const RoomEdge& from = edges_[next];
    for (size_t e = 0; e < edges_.size(); ++e)
      if (!done[e] && (edges_[e].Joins(from.rooms[0]) || edges_[e].Joins(from.rooms[1])))
        toEnd_[e] = std::min(toEnd_[e], toEnd_[next] + Distance(from.line, edges_[e].line));
  }
}

float WaysOutOfRooms::AtLeast(const RTFVector2D& p, unsigned short room) const {
  if (room == endRoom_) return 0.0f;
  float least = FLT_MAX;
  for (size_t e = 0; e < edges_.size(); ++e)
    if (toEnd_[e] != FLT_MAX && edges_[e].Joins(room))
      least = std::min(least, edges_[e].line.DistanceTo(p) + toEnd_[e]);
  return least;
}

}  // namespace tesk::actor
