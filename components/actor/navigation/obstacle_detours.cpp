#include "obstacle_detours.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "floor_obstacles.h"
#include "ground_sweep.h"
#include "kivo/support/instance_ref.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_frame.h"
#include "wall_crossing.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr float kMargin = 0.05f;  // beyond the actor's radius
constexpr float kBeside = 0.01f;  // how far outside a box a point put beside it lies
constexpr float kLeeway = 0.1f;   // how far the boxes near him leave an actor from where he stands
constexpr float kUnreached = std::numeric_limits<float>::infinity();
// The sharpest turn a way round may ask of a vehicle, driven from its front with the rest trailing,
// where a wall nearer than kRoomToTurn leaves it no room to turn on the spot.
constexpr float kSharpestTurn = 1.3962634f;  // 80 degrees
constexpr float kRoomToTurn = 1.0f;
constexpr float kTurnCost = 0.5f;            // metres a radian, of a turn at either end of a way round

RTFVector3D Ground(const RTFVector2D& p) { return RTFVector3D{p.x, 0.0f, p.y, 0.0f}; }
float Apart(const RTFVector2D& a, const RTFVector2D& b) { return std::hypot(a.x - b.x, a.y - b.y); }

void AddWaysOut(const FloorBox& box, const RTFVector2D& p, std::vector<RTFVector2D>* ways) {
  RTFVector2D out[4];
  box.WaysOut(p, kBeside, out);
  ways->insert(ways->end(), std::begin(out), std::end(out));
}

// A corner of the way round: where it stands, the length of the shortest way found to it, and the
// corner it came from.
struct Corner {
  RTFVector2D at;
  float reached = kUnreached;
  int from = -1;
  bool settled = false;
  int onFloor = -1;  // -1 not yet asked
};

// How far the way bends from the one direction to the other, in radians (0 straight on).
float Bend(const RTFVector2D& in, const RTFVector2D& out) {
  return std::fabs(std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y));
}

// A leg to go round: its ends, and the path's points before and after it, where it has them.
struct Leg {
  RTFVector2D a, b;
  std::optional<RTFVector2D> before, after;
};

// The shortest way from the leg's start to its end round the grown boxes' corners (each just
// outside its box), every leg of it clear: its turns, in order, without the ends. A search by the
// least length so far plus the straight distance left, where a turn at either end from the path's
// way there counts kTurnCost a radian: of two ways about as long, the one that bends the path less.
bool FindWayRound(const ObstacleField& field, const Leg& leg, std::vector<RTFVector2D>* way) {
  std::vector<Corner> turns{Corner{leg.a, 0.0f}, Corner{leg.b}};
  for (const FloorBox& box : field.boxes())
    for (int i = 0; i < 4; ++i) {
      const RTFVector2D corner = box.Grown(kBeside).Corner(i);
      if (!field.Holds(corner)) turns.push_back(Corner{corner});
    }
  const auto open = [&](size_t i, size_t j) {
    Corner& to = turns[j];
    if (to.onFloor < 0) to.onFloor = j == 1 || field.OnFloor(to.at);
    return to.onFloor && field.LegClear(turns[i].at, to.at);
  };
  const auto cost = [&](size_t i, size_t j) {
    const RTFVector2D along = Minus(turns[j].at, turns[i].at);
    float bends = 0.0f;
    if (i == 0 && leg.before) bends += Bend(Minus(leg.a, *leg.before), along);
    if (j == 1 && leg.after) bends += Bend(along, Minus(*leg.after, leg.b));
    return std::hypot(along.x, along.y) + bends * kTurnCost;
  };
  for (;;) {
    size_t next = turns.size();
    float best = kUnreached;
    for (size_t i = 0; i < turns.size(); ++i)
      if (!turns[i].settled && turns[i].reached + Apart(turns[i].at, leg.b) < best) {
        best = turns[i].reached + Apart(turns[i].at, leg.b);
        next = i;
      }
    if (next == turns.size()) return false;
    if (next == 1) break;
    turns[next].settled = true;
    for (size_t j = 1; j < turns.size(); ++j) {
      const float length = turns[next].reached + cost(next, j);
      // No way through a corner that cannot come nearer the end than the way found to it already.
      if (turns[j].settled || length >= turns[j].reached || length + Apart(turns[j].at, leg.b) >= turns[1].reached ||
          !open(next, j))
        continue;
      turns[j].reached = length;
      turns[j].from = static_cast<int>(next);
    }
  }
  way->clear();
  for (int i = turns[1].from; i > 0; i = turns[i].from) way->push_back(turns[i].at);
  std::reverse(way->begin(), way->end());
  return !way->empty();
}

PathPoint PointAt(const RTFVector2D& at, const PathPoint& like, float width) {
  return PathPoint{at.x, 0.0f, at.y, like.w, width};
}

// The turn of the path at point k.
float TurnAt(const std::vector<PathPoint>& path, size_t k) {
  return Bend(Minus(FloorPoint(path[k]), FloorPoint(path[k - 1])), Minus(FloorPoint(path[k + 1]), FloorPoint(path[k])));
}

// The way round put in place of the leg that ends at point *end: the leg's start gives way where a
// leg from the point before it to the way's first turn is clear (LegClear), its end where one from
// the way's last turn to the point after it is; the path then turns toward the way round where it
// turned already, and leaves it so. *end becomes the index of the way's first turn. A vehicle cannot
// take a turn sharper than kSharpestTurn by a wall: a way with one, where the path now turns, is not
// taken (false, the path as it was).
bool TakeWayRound(const ObstacleField& field, const std::vector<RTFVector2D>& way, size_t* end,
                  std::vector<PathPoint>* path) {
  std::vector<PathPoint> tried = *path;
  size_t at = *end;
  const PathPoint start = tried[at - 1];
  const float width = std::min(start.width, tried[at].width);
  if (at >= 2 && field.LegClear(FloorPoint(tried[at - 2]), way.front())) tried.erase(tried.begin() + --at);
  if (at + 1 < tried.size() && field.LegClear(way.back(), FloorPoint(tried[at + 1]))) tried.erase(tried.begin() + at);
  std::vector<PathPoint> turns;
  for (const RTFVector2D& turn : way) turns.push_back(PointAt(turn, start, width));
  tried.insert(tried.begin() + at, turns.begin(), turns.end());
  if (field.DrivesVehicle())
    for (size_t k = std::max<size_t>(at, 2) - 1; k <= at + way.size() && k + 1 < tried.size(); ++k)
      if (TurnAt(tried, k) > kSharpestTurn && field.WallNear(FloorPoint(tried[k]), kRoomToTurn)) return false;
  *path = std::move(tried);
  *end = at;
  return true;
}

}  // namespace

ObstacleField::ObstacleField(RTInstance tree, const RTTeskActorWrapper& w, const RTFVector3D& from)
    : tree_(tree), w_(w) {
  List* rooms = nullptr;
  if (!scene_tree::GetRoomList(tree, &rooms)) return;
  const float clearance = w.Radius + kMargin;
  const RTFVector2D at = FloorPoint(from);
  for (RTInstance room : ListItems<RTInstanceRecord>(rooms)) {
    if (!RoomTakesPart(room)) continue;
    ForEachObstacle(room, w.TargetNode, [&](const FloorBox& box) {
      // A box he stands nearer to grows only so far as leaves him room to set off (kLeeway), or not
      // at all; one he stands in is left out.
      const float apart = box.RoomTo(at);
      if (apart > 2.0f * kFloorTouch) boxes_.push_back(box.Grown(std::clamp(apart - kLeeway, 0.0f, clearance)));
    });
  }
}

bool ObstacleField::Holds(const RTFVector2D& p) const {
  return std::any_of(boxes_.begin(), boxes_.end(), [&](const FloorBox& box) { return box.Holds(p); });
}

std::optional<float> ObstacleField::EntryAlong(const RTFVector2D& a, const RTFVector2D& b) const {
  std::optional<float> first;
  for (const FloorBox& box : boxes_)
    if (const std::optional<float> entry = box.EntryAlong(a, b); entry && (!first || *entry < *first)) first = entry;
  return first;
}

bool ObstacleField::LineClear(const RTFVector2D& a, const RTFVector2D& b) const {
  return !EntryAlong(a, b) && !WallBetween(a, b);
}

bool ObstacleField::LegClear(const RTFVector2D& a, const RTFVector2D& b) const {
  return LineClear(a, b) && !SphereMeetsWall(tree_, w_, w_.Radius, Ground(a), Ground(b));
}

bool ObstacleField::DrivesVehicle() const { return VehicleSegmentLength(w_.VehicleMode) != 0.0f; }

bool ObstacleField::OnFloor(const RTFVector2D& p) const {
  const RTFVector3D at = Ground(p);
  InstanceRef room;
  return scene_tree::GetRoomByPoint(tree_, &at, room.out()) && room.get();
}

bool ObstacleField::WallBetween(const RTFVector2D& a, const RTFVector2D& b) const {
  return tesk::actor::WallBetween(tree_, Ground(a), Ground(b));
}

bool ObstacleField::WallNear(const RTFVector2D& p, float reach) const {
  return tesk::actor::WallNear(tree_, Ground(p), reach);
}

bool FreePoint(const ObstacleField& field, RTFVector3D* point) {
  const RTFVector2D p = FloorPoint(*point);
  if (!field.Holds(p)) return true;
  std::vector<RTFVector2D> ways;
  for (const FloorBox& box : field.boxes())
    if (box.Holds(p)) AddWaysOut(box, p, &ways);
  for (size_t i = 0, direct = ways.size(); i < direct; ++i)
    for (const FloorBox& box : field.boxes())
      if (box.Holds(ways[i])) AddWaysOut(box, ways[i], &ways);
  std::sort(ways.begin(), ways.end(),
            [&](const RTFVector2D& a, const RTFVector2D& b) { return Apart(a, p) < Apart(b, p); });
  for (const RTFVector2D& way : ways)
    if (!field.Holds(way) && field.OnFloor(way) && !field.WallBetween(p, way)) {
      point->x = way.x;
      point->z = way.y;
      return true;
    }
  return false;
}

bool KeepOutOfObstacles(const ObstacleField& field, std::vector<PathPoint>* path) {
  bool changed = false;
  std::vector<RTFVector2D> way;
  for (size_t i = 1; i < path->size(); ++i) {
    PathPoint& end = (*path)[i];
    RTFVector3D at{end.x, end.y, end.z, end.w};
    const bool free = FreePoint(field, &at);
    const bool moved = at.x != end.x || at.z != end.z;
    end.x = at.x;
    end.z = at.z;
    const PathPoint start = (*path)[i - 1];
    const float endWidth = end.width;
    const RTFVector2D a = FloorPoint(start), b = FloorPoint(end);
    const std::optional<float> entry = field.EntryAlong(a, b);
    // A point moved out of a box may have left the leg to it across a wall: it goes round as well.
    if (free && !entry && !(moved && field.WallBetween(a, b))) {
      changed = changed || moved;
      continue;
    }
    changed = true;
    Leg leg{a, b, std::nullopt, std::nullopt};
    if (i >= 2) leg.before = FloorPoint((*path)[i - 2]);
    if (i + 1 < path->size()) leg.after = FloorPoint((*path)[i + 1]);
    if (free && FindWayRound(field, leg, &way) && TakeWayRound(field, way, &i, path)) {
      i += way.size();
      continue;
    }
    // No way round: the path ends where the leg first meets a box, a little short of it.
    const float length = Apart(a, b);
    const float share = entry && length > 0.0f ? std::max(*entry - kBeside / length, 0.0f) : 0.0f;
    const RTFVector2D stop{a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share};
    path->resize(i);
    path->push_back(PointAt(stop, start, endWidth));
    break;
  }
  return changed;
}

}  // namespace tesk::actor
