#include "ways_out_of_rooms.h"

#include <algorithm>
#include <cfloat>
#include <utility>

namespace tesk::actor {

namespace {

float ToSegment(const RTFVector2D& p, const RTFVector2D& a, const RTFVector2D& b) {
  const RTFVector2D ab = Minus(b, a), ap = Minus(p, a);
  const float squared = ab.x * ab.x + ab.y * ab.y;
  const float t = squared > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / squared, 0.0f, 1.0f) : 0.0f;
  return Apart(p, RTFVector2D{a.x + ab.x * t, a.y + ab.y * t});
}

// How near the two edges come: 0 where they cross.
float Between(const RoomEdge& p, const RoomEdge& q) {
  const int pa = Side(p.a, p.b, q.a), pb = Side(p.a, p.b, q.b), qa = Side(q.a, q.b, p.a), qb = Side(q.a, q.b, p.b);
  if (pa * pb < 0 && qa * qb < 0) return 0.0f;
  return std::min({ToSegment(p.a, q.a, q.b), ToSegment(p.b, q.a, q.b), ToSegment(q.a, p.a, p.b), ToSegment(q.b, p.a, p.b)});
}

}  // namespace

WaysOutOfRooms::WaysOutOfRooms(std::vector<RoomEdge> edges, unsigned short endRoom, const RTFVector2D& end)
    : edges_(std::move(edges)), toEnd_(edges_.size(), FLT_MAX), endRoom_(endRoom) {
  // Dijkstra's search from the end's room's edges, edge to edge through the rooms they join.
  std::vector<bool> done(edges_.size(), false);
  for (size_t e = 0; e < edges_.size(); ++e)
    if (edges_[e].Joins(endRoom)) toEnd_[e] = ToSegment(end, edges_[e].a, edges_[e].b);
  for (;;) {
    size_t next = edges_.size();
    for (size_t e = 0; e < edges_.size(); ++e)
      if (!done[e] && toEnd_[e] != FLT_MAX && (next == edges_.size() || toEnd_[e] < toEnd_[next])) next = e;
    if (next == edges_.size()) break;
    done[next] = true;
    const RoomEdge& from = edges_[next];
    for (size_t e = 0; e < edges_.size(); ++e)
      if (!done[e] && (edges_[e].Joins(from.rooms[0]) || edges_[e].Joins(from.rooms[1])))
        toEnd_[e] = std::min(toEnd_[e], toEnd_[next] + Between(from, edges_[e]));
  }
}

float WaysOutOfRooms::AtLeast(const RTFVector2D& p, unsigned short room) const {
  if (room == endRoom_) return 0.0f;
  float least = FLT_MAX;
  for (size_t e = 0; e < edges_.size(); ++e)
    if (toEnd_[e] != FLT_MAX && edges_[e].Joins(room))
      least = std::min(least, ToSegment(p, edges_[e].a, edges_[e].b) + toEnd_[e]);
  return least;
}

}  // namespace tesk::actor
