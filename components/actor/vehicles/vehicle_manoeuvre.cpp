#include "vehicle_manoeuvre.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "actor_frame.h"
#include "floor_boxes.h"
#include "manoeuvre_search.h"
#include "path_geometry.h"
#include "vehicle_frame.h"
#include "vehicle_track.h"

namespace tesk::actor {

namespace {

using kivo::actor::kManoeuvrePoses;

constexpr float kPiece = 0.1f;        // the most a pose of the manoeuvre lies from the one before
constexpr float kOnWayWithin = 0.2f;  // how near its path's point a manoeuvre on brings the placement
constexpr float kOnWayHeading = 0.7f; // radians off the path's heading there
constexpr float kEndHeading = 0.08f;  // radians off the path's heading at its end
constexpr float kEndWithin = 0.1f;    // how near its path's end one to the end brings it
constexpr float kHeadingSpan = 0.1f;  // the span of path the heading there is taken over
// A manoeuvre on along the way that would end this near the path's end goes to the end: the driving
// steps would only end the drive where it left them.
constexpr float kEndRunIn = 1.0f;
// How far a vehicle moves (its placement or its far end) before it searches on its way again: a
// search that found nothing would find nothing again a step on. And how many searches on its way
// that find none it makes on a path: one shaking to and fro between two places would search at each.
constexpr float kSearchAgainApart = 0.3f;
constexpr uint32_t kMostFruitlessSearches = 16;
// The poses a search goes on from before it gives up, and a search again to the end facing any
// way after one facing as it comes in found none: together some 5-7 ms at most.
constexpr size_t kSearchExpansions = 150;
constexpr size_t kAnyHeadingExpansions = 100;

void EndManoeuvre(VehicleManoeuvre& m) {
  m.count = 0;
  m.next = 0;
}

// The direction of the path about the distance along it.
std::optional<RTFVector2D> PathHeading(RTTeskActorWrapper& w, float along) {
  RTFVector3D before{}, after{};
  MapPathDistanceToPoint(w, along - kHeadingSpan, &before);
  MapPathDistanceToPoint(w, std::min(along + kHeadingSpan, w.PathLength), &after);
  const RTFVector2D heading = Unit(FloorPoint(before), FloorPoint(after));
  if (heading.x == 0.0f && heading.y == 0.0f) return std::nullopt;
  return heading;
}

// The pose the manoeuvre goes to: kManoeuvreReach on along the path, facing along it there, within
// the steering cone, which the driving steps take on from; or, within kEndRunIn of its end, the end
// itself (*atEnd), facing as it comes in, as a driver leaves his vehicle, and not across the room;
// or facing any way where the driving steps would end its drive short of it.
PoseGoal GoalOnPath(RTTeskActorWrapper& w, HeldUp where, bool* atEnd) {
  const float on = MapPointToPathDistance(w, PositionOf(w)) + kManoeuvreReach;
  *atEnd = on > w.PathLength - kEndRunIn;
  RTFVector3D at{};
  MapPathDistanceToPoint(w, *atEnd ? w.PathLength : on, &at);
  if (!*atEnd) return PoseGoal{FloorPoint(at), kOnWayWithin, PathHeading(w, on), kOnWayHeading};
  if (where == HeldUp::kShortOfItsEnd) return PoseGoal{FloorPoint(at), kEndWithin, std::nullopt};
  return PoseGoal{FloorPoint(at), kEndWithin, PathHeading(w, w.PathLength), kEndHeading};
}

// Whether the vehicle's moves through the manoeuvre's frames, each from the one before, are clear
// by the whole check its steps make: the search held its pieces to the boxes alone, not to the
// scene's own sweep of the walls.
bool ClearThrough(const Confines& around, const RTTeskActorWrapper& w, const std::vector<RTFMatrix4x4>& frames) {
  RTFMatrix4x4 from = w.Frame;
  for (const RTFMatrix4x4& to : frames) {
    if (!MoveClear(around, w, from, to, kTrackChord)) return false;
    from = to;
  }
  return true;
}

}  // namespace

bool Manoeuvring(const RTTeskActorWrapper& w) { return w.Manoeuvre.next < w.Manoeuvre.count; }

bool BeginManoeuvre(const ActorControllerData& actor, RTTeskActorWrapper& w, HeldUp where) {
  VehicleManoeuvre& m = w.Manoeuvre;
  const float length = VehicleSegmentLength(w.VehicleMode);
  if (!w.Moving || w.MoveReverse || length == 0.0f || w.PathPointCount < 2) return false;
  if (where == HeldUp::kShortOfItsEnd) {
    if (m.searchedEnd) return false;
    m.searchedEnd = 1;
  } else {
    const VehiclePose here = PoseOf(w.Frame);
    if (m.fruitless >= kMostFruitlessSearches || (m.searched && Apart(here, m.searchedFrom, length) < kSearchAgainApart))
      return false;
    m.searched = 1;
    m.searchedFrom = here;
  }
  bool atEnd = false;
  const PoseGoal goal = GoalOnPath(w, where, &atEnd);
  // Its pieces are held to the walls' and obstacles' boxes, as its steps are; the manoeuvre found is
  // checked by its steps' whole check before it begins, and each step along it again.
  const Confines around(actor, w, kManoeuvreReach + kBeyondReach);
  const auto clear = [&](const RTFMatrix4x4& from, std::span<const RTFMatrix4x4> through) {
    ObstaclesNearVehicle::PlacedParts before = around.obstacles.Place(from);
    for (const RTFMatrix4x4& frame : through) {
      const ObstaclesNearVehicle::PlacedParts after = around.obstacles.Place(frame);
      if (around.obstacles.Deeper(before, after)) return false;
      before = after;
    }
    return true;
  };
  std::optional<std::vector<RTFMatrix4x4>> frames =
      SearchManoeuvre(w.Frame, length, goal, clear, kPiece, kManoeuvrePoses, kSearchExpansions);
  // Where it cannot come to its end facing as it comes in, it comes to it facing as it can.
  if (!frames && atEnd && goal.heading)
    frames = SearchManoeuvre(w.Frame, length, PoseGoal{goal.at, goal.within, std::nullopt}, clear, kPiece,
                             kManoeuvrePoses, kAnyHeadingExpansions);
  if (!frames || frames->empty() || !ClearThrough(around, w, *frames)) {
    m.fruitless += where == HeldUp::kOnItsWay;
    return false;
  }
  for (size_t i = 0; i < frames->size(); ++i) m.poses[i] = PoseOf((*frames)[i]);
  m.count = static_cast<uint32_t>(frames->size());
  m.next = 0;
  // The turn on the spot it was making is the manoeuvre's to make now: the driving steps measure
  // their turn again where it ends.
  w.TurnOnTheSpot = 0.0f;
  w.WheelAngle = 0.0f;
  return true;
}

float FollowManoeuvre(const Confines& around, RTTeskActorWrapper& w, float dt) {
  VehicleManoeuvre& m = w.Manoeuvre;
  const float length = VehicleSegmentLength(w.VehicleMode);
  const RTFMatrix4x4 from = w.Frame;
  bool reached = false;
  const RTFMatrix4x4 to = TowardPose(from, m.poses[m.next], kManoeuvreSpeed * dt, length, &reached);
  w.Velocity = RTFVector3D{};
  w.Speed = 0.0f;
  if (!MoveClear(around, w, from, to, kTrackChord)) {
    EndManoeuvre(m);
    w.AngularVelocity = RTFVector3D{};
    return 0.0f;
  }
  w.Frame = to;
  const RTFVector3D before = Row(from, kPositionRow), after = Row(to, kPositionRow);
  const RTFVector3D moved{after.x - before.x, 0.0f, after.z - before.z, 0.0f};
  w.Velocity = RTFVector3D{moved.x / dt, 0.0f, moved.z / dt, 0.0f};
  const float yawRate = TurnToward(from, Row(to, kForwardRow)) / dt;
  w.AngularVelocity = RTFVector3D{0.0f, yawRate, 0.0f, 0.0f};
  // A turn on the spot has no speed, as the driving steps' own: only a straight step rolls on or back.
  if (!VehicleTurns(yawRate)) {
    const RTFVector3D forward = Row(from, kForwardRow);
    w.Speed = (moved.x * forward.x + moved.z * forward.z) / dt;
  }
  RecordTrack(w);
  if (reached && ++m.next == m.count) EndManoeuvre(m);
  return yawRate;
}

}  // namespace tesk::actor
