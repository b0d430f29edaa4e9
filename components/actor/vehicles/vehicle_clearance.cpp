#include "vehicle_clearance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "actor_frame.h"
#include "degrees.h"
#include "kivo/support/matrix.h"
#include "on_foot.h"
#include "path_geometry.h"
#include "vehicle_confines.h"
#include "vehicle_footprint.h"
#include "vehicle_frame.h"
#include "vehicle_manoeuvre.h"
#include "vehicle_steps.h"
#include "vehicle_track.h"
#include "walk_ending.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr float kBackingSpeed = 0.3f;  // metres per second
constexpr float kStraightWheel = 5.0f;  // degrees: a wheel turned less heads straight on
constexpr float kSmallTurn = 0.1f;      // radians: a turn begun toward the wheel's side, which the
                                        // next driving step measures again
constexpr float kTurnPiece = 0.17f;     // radians: the pieces a whole turn is tried in
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kWayAhead = 1.0f;           // how far along its way a backing vehicle's hind end looks
constexpr float kOnWay = 1e-3f;
// How far straight on a vehicle whose turn on the spot is not clear where it stands looks for where
// it is, and in what steps.
constexpr float kMostDriveOnToTurn = 1.5f;
constexpr float kDriveOnProbe = 0.1f;
// How far from its start a vehicle without room to turn backs along its way at most: a plan's way
// reaches room to turn within a few metres of where the vehicle stands (vehicle_turns.h).
constexpr float kMostBackingOnWay = 8.0f;
constexpr float kCameNearer = 0.1f;

// What a driving step changes besides the frame, kept to try the step again another way.
struct DriveState {
  float speed;
  RTFVector3D angularVelocity;
  float wheel;
  void Restore(RTTeskActorWrapper& w) const {
    w.Speed = speed;
    w.AngularVelocity = angularVelocity;
    w.WheelAngle = wheel;
  }
};

void Wedge(RTTeskActorWrapper& w) {
  StopShort(w, StopReason::kWedged);
  w.MoveAnimation = 0;
  w.LookAtPointPending = 0;
  w.TurnOnTheSpot = 0;
}

void Stop(RTTeskActorWrapper& w) {
  w.Velocity = RTFVector3D{};
  w.Acceleration = RTFVector3D{};
  w.SmoothedSteering = RTFVector3D{};
  w.AngularVelocity = RTFVector3D{};
  w.Speed = 0.0f;
}

// The points of its segment a vehicle turns on the spot about: its middle first, then its far end,
// its placement.
std::array<float, 3> PivotsOf(const RTTeskActorWrapper& w) {
  const float length = VehicleSegmentLength(w.VehicleMode);
  return {length * 0.5f, length, 0.0f};
}

// Whether a turn on the spot by `turn` is clear, from the frame, about the point of the segment
// `along` its heading, tried a piece of at most kTurnPiece at a time.
bool WholeTurnClear(const Confines& around, const RTTeskActorWrapper& w, const RTFMatrix4x4& frame, float along,
                    float turn) {
  const int pieces = static_cast<int>(std::ceil(std::fabs(turn) / kTurnPiece));
  RTFMatrix4x4 at = frame;
  for (int i = 1; i <= pieces; ++i) {
    const RTFMatrix4x4 next = FrameTurnedAbout(frame, along, turn * static_cast<float>(i) / pieces);
    if (!MoveClear(around, w, at, next)) return false;
    at = next;
  }
  return true;
}

// Whether a turn on the spot by `turn` is clear, from the frame, about one of its pivots.
bool TurnClearAboutAPivot(const Confines& around, const RTTeskActorWrapper& w, const RTFMatrix4x4& frame,
                          float turn) {
  for (const float along : PivotsOf(w))
    if (WholeTurnClear(around, w, frame, along, turn)) return true;
  return false;
}

// The frame of a step back along the way it came (its track), where that is clear: off the chord
// between two of its poses, which strays a little off the way it drove, by kTrackChord. A pose of
// the track it stands on is dropped (BackAlongTrack), whether it backs or not.
std::optional<RTFMatrix4x4> BackedOut(const Confines& around, RTTeskActorWrapper& w, const RTFMatrix4x4& from,
                                      float dt) {
  const std::optional<RTFMatrix4x4> backed = BackAlongTrack(w, kBackingSpeed * dt);
  if (!backed || !MoveClear(around, w, from, *backed, kTrackChord)) return std::nullopt;
  return backed;
}

void BackOutTo(RTTeskActorWrapper& w, const RTFMatrix4x4& backed) {
  w.Frame = backed;
  w.Speed = -kBackingSpeed;
  w.Track.backing = 1;
}

// Whether straight on along its heading, within kMostDriveOnToTurn and clear all the way, lies a
// place where its whole turn left (TurnOnTheSpot) is clear about one of its pivots: there, its far
// end has come out of a doorway or past a corner that stops the turn where it stands.
bool RoomToTurnStraightOn(const Confines& around, const RTTeskActorWrapper& w, const RTFMatrix4x4& from) {
  RTFMatrix4x4 at = from;
  for (float on = kDriveOnProbe; on <= kMostDriveOnToTurn; on += kDriveOnProbe) {
    const RTFMatrix4x4 ahead = MovedAlongHeading(from, on);
    if (!MoveClear(around, w, at, ahead)) return false;
    if (TurnClearAboutAPivot(around, w, ahead, w.TurnOnTheSpot)) return true;
    at = ahead;
  }
  return false;
}

// The frame a step of `by` back along its way takes the vehicle to: its hind end (a gurney's far
// end, a wheelchair's pusher) goes toward the point of its path kWayAhead beyond the hind end's
// nearest, and the rest of it follows in line, as a vehicle pulled by that end does. None once the
// hind end lies farther along the path than kMostBackingOnWay, or where that point lies ahead of it.
std::optional<RTFMatrix4x4> BackedAlongWay(const RTTeskActorWrapper& w, const RTFMatrix4x4& from, float by) {
  const float length = VehicleSegmentLength(w.VehicleMode);
  const float hind = std::min(length, 0.0f), front = std::max(length, 0.0f);
  const RTFVector3D hindAt = AlongSegment(from, hind), frontAt = AlongSegment(from, front);
  const float along = MapPointToPathDistance(w, hindAt);
  if (along > kMostBackingOnWay) return std::nullopt;
  RTFVector3D target{};
  MapPathDistanceToPoint(w, along + kWayAhead, &target);
  RTFVector2D toward{target.x - hindAt.x, target.z - hindAt.z};
  const float apart = std::hypot(toward.x, toward.y);
  const RTFVector3D forward = Row(from, kForwardRow);
  if (apart < kOnWay || toward.x * forward.x + toward.y * forward.z >= 0.0f) return std::nullopt;
  const RTFVector3D hindTo{hindAt.x + toward.x / apart * by, 0.0f, hindAt.z + toward.y / apart * by, 1.0f};
  RTFMatrix4x4 backed = from;
  SetHeading(&backed, RTFVector3D{frontAt.x - hindTo.x, 0.0f, frontAt.z - hindTo.z, 0.0f});
  const RTFVector3D heading = Row(backed, kForwardRow);
  SetRow(&backed, kPositionRow,
         RTFVector3D{hindTo.x - heading.x * hind, 0.0f, hindTo.z - heading.z * hind, 1.0f});
  return backed;
}

// The frame of a step of backing while its way lies behind it, where one is clear: along its way (its
// path), which leads to where it has room to turn; else along its heading, turning toward its way
// (about its placement, at the rate of its wheel at a full lock), straight back, or turning the other
// way.
std::optional<RTFMatrix4x4> BackedAway(const Confines& around, RTTeskActorWrapper& w, const RTFMatrix4x4& from,
                                       float dt) {
  const float toward = w.TurnOnTheSpot > 0.0f ? 1.0f : -1.0f;
  const float turn = RadiansOf(std::fabs(w.SteeringConstraint)) * dt;
  const float by = -kBackingSpeed * dt;
  std::optional<RTFMatrix4x4> ways[] = {BackedAlongWay(w, from, kBackingSpeed * dt),
                                        MovedAlongHeading(FrameTurnedAbout(from, 0.0f, toward * turn), by),
                                        MovedAlongHeading(from, by),
                                        MovedAlongHeading(FrameTurnedAbout(from, 0.0f, -toward * turn), by)};
  for (const std::optional<RTFMatrix4x4>& backed : ways)
    if (backed && MoveClear(around, w, from, *backed)) return backed;
  return std::nullopt;
}

// Backs away to the frame, off its track; a turn made while backing is taken off the turn still to make.
void BackAwayTo(RTTeskActorWrapper& w, const RTFMatrix4x4& from, const RTFMatrix4x4& backed) {
  w.TurnOnTheSpot -= TurnToward(from, Row(backed, kForwardRow));
  w.Frame = backed;
  w.Speed = -kBackingSpeed;
  ForgetTrack(w);
}

// A step straight along its heading at the backing speed, on (`way` 1) or back (-1), where it is
// clear; the way it edged kept for the next step.
bool Edge(const Confines& around, RTTeskActorWrapper& w, const RTFMatrix4x4& from, float dt, float way) {
  const RTFMatrix4x4 edged = MovedAlongHeading(from, way * kBackingSpeed * dt);
  if (!MoveClear(around, w, from, edged)) return false;
  w.Frame = edged;
  w.Speed = way * kBackingSpeed;
  w.Track.edged = way;
  return true;
}

// A step straight back along its heading, else straight on, at the backing speed, where one is
// clear: where nothing else is, it edges to where something may be, and it is not caught for good.
// Having edged in the step before, it goes on only the way it went: where that is not clear either,
// it stands caught between two places where nothing else is clear, and turning back it would shake
// to and fro between them.
bool EdgeBackOrOn(const Confines& around, RTTeskActorWrapper& w, const RTFMatrix4x4& from, float dt, float edgedBefore) {
  const float first = edgedBefore > 0.0f ? 1.0f : -1.0f;
  for (const float way : {first, -first}) {
    if (edgedBefore != 0.0f && way != edgedBefore) break;
    if (Edge(around, w, from, dt, way)) return true;
  }
  return false;
}

// How far ahead of its driver's placement the vehicle reaches: a wheelchair's seat before its
// pusher, a gurney's mattress before its front.
float ReachAhead(const RTTeskActorWrapper& w) {
  const float length = VehicleSegmentLength(w.VehicleMode);
  return length > 0.0f ? length + kOnFootRadius : kPlacementReach;
}

// How far along its path the vehicle has still to go.
float LeftOnPath(const RTTeskActorWrapper& w) { return w.PathLength - MapPointToPathDistance(w, PositionOf(w)); }

// Whether what stands straight ahead of the vehicle stands at its goal: the end of its path lies
// within the vehicle's own reach ahead of it.
bool GoalWithinReach(const RTTeskActorWrapper& w) { return LeftOnPath(w) <= ReachAhead(w); }

// Whether the end of its path lies straight ahead of the vehicle, within kStraightWheel of its heading.
bool GoalStraightAhead(const RTTeskActorWrapper& w) {
  RTFVector3D end{};
  MapPathDistanceToPoint(w, w.PathLength, &end);
  const RTFVector3D at = PositionOf(w);
  const RTFVector3D toward{end.x - at.x, 0.0f, end.z - at.z, 0.0f};
  return std::fabs(TurnToward(w.Frame, toward)) < RadiansOf(kStraightWheel);
}

// Whether the vehicle stands within kNearGoal of its path's end, come nearer it than its path's
// start: a vehicle held up where it stood when asked to drive so short a way has come no nearer, and
// its drive would end without a move.
bool NearItsEnd(RTTeskActorWrapper& w) {
  RTFVector3D start{}, end{};
  MapPathDistanceToPoint(w, 0.0f, &start);
  MapPathDistanceToPoint(w, w.PathLength, &end);
  const RTFVector3D at = PositionOf(w);
  const float left = std::hypot(end.x - at.x, end.z - at.z);
  return left <= kNearGoal && left < std::hypot(end.x - start.x, end.z - start.z) - kCameNearer;
}

// Ends the drive where it stands, as near its goal as its body lets it come by its driving steps;
// where that leaves it farther than kNearGoal from its path's end, a manoeuvre may take it nearer.
void EndNearGoal(const ActorControllerData& actor, RTTeskActorWrapper& w) {
  if (!NearItsEnd(w) && SeekManoeuvre(actor, w, HeldUp::kShortOfItsEnd)) return;
  EndDriveAtGoal(w);
}

}  // namespace

float AdvanceKeepingClear(const ActorControllerData& actor, RTTeskActorWrapper& w, float dt) {
  // Standing while its manoeuvre is searched for, it gathers nothing else.
  if (GoOnSeekingManoeuvre(actor, w)) return 0.0f;
  const Confines around(actor, w);
  if (Manoeuvring(w)) return FollowManoeuvre(around, w, dt);
  if (w.Moving && BesideItsEnd(w)) {
    EndNearGoal(actor, w);
    return 0.0f;
  }
  const bool backingOut = w.Track.backing;
  w.Track.backing = 0;
  const float edgedBefore = w.Track.edged;
  w.Track.edged = 0.0f;
  const RTFMatrix4x4 from = w.Frame;
  const float length = VehicleSegmentLength(w.VehicleMode);
  // Where a search on its way found none, it backs along its track and searches again once it may.
  if (w.Manoeuvre.backingToSearch) {
    if (!BacksToSearchAgain(w)) {
      if (SeekManoeuvre(actor, w, HeldUp::kOnItsWay)) return 0.0f;
    } else if (const std::optional<RTFMatrix4x4> out = BackedOut(around, w, from, dt)) {
      BackOutTo(w, *out);
      return 0.0f;
    } else {
      w.Manoeuvre.backingToSearch = 0;
    }
  }
  if (w.TurnOnTheSpot == 0.0f) {
    const DriveState before{w.Speed, w.AngularVelocity, w.WheelAngle};
    // The ways the step may go, the first that keeps clear taken: as steered, turning about its
    // placement, its far end or its middle; straight on, which makes it room to turn; its front
    // swung aside about the far end with the wheel at a full lock, the other way first, which slides
    // the front past a corner; its far end swung aside about the placement the same ways, which
    // takes it off a jamb it would brush past.
    const float lock = std::fabs(w.SteeringConstraint) * (w.WheelAngle > 0.0f ? -1.0f : 1.0f);
    const struct {
      float wheel, pivot;
    } ways[] = {{w.WheelAngle, 0.0f}, {w.WheelAngle, length}, {w.WheelAngle, length * 0.5f},
                {0.0f, 0.0f},         {lock, length},         {-lock, length},
                {lock, 0.0f},         {-lock, 0.0f}};
    for (const auto& way : ways) {
      w.WheelAngle = way.wheel;
      const float yawRate = AdvanceVehicleFrame(w, dt, false, way.pivot);
      w.WheelAngle = before.wheel;
      if ((&way == ways || VehicleMoves(w.Speed)) && MoveClear(around, w, from, w.Frame)) {
        RecordTrack(w);
        return yawRate;
      }
      w.Frame = from;
      before.Restore(w);
    }
    Stop(w);
    // Heading straight at what stands in its way at its goal, it has come as near as it can (its
    // wheel may still be turned from the bend before, and a turn on the spot would not bring it
    // nearer); so it has within kNoTurnNearEnd of its end where not even a small turn toward its way
    // is clear (where the driving step begins no turn on the spot, it would only back away from its
    // end to make room for one, and drive back to where it stands); its wheel turned, it turns on
    // the spot toward its way instead; heading straight at what stands in its way elsewhere, or
    // pushed backwards, it can go no further.
    const float smallTurn = w.WheelAngle > 0.0f ? kSmallTurn : -kSmallTurn;
    if (!w.MoveReverse && GoalWithinReach(w) &&
        (std::fabs(w.WheelAngle) < kStraightWheel || GoalStraightAhead(w) ||
         (LeftOnPath(w) < kNoTurnNearEnd && !TurnClearAboutAPivot(around, w, from, smallTurn))))
      EndNearGoal(actor, w);
    else if (std::fabs(w.WheelAngle) >= kStraightWheel && !w.MoveReverse)
      w.TurnOnTheSpot = smallTurn;
    else if (SeekManoeuvre(actor, w, HeldUp::kOnItsWay))
      return 0.0f;
    else if (const std::optional<RTFMatrix4x4> out = edgedBefore == 0.0f ? BackedOut(around, w, from, dt) : std::nullopt)
      BackOutTo(w, *out);
    else if (!EdgeBackOrOn(around, w, from, dt, edgedBefore))
      Wedge(w);
    return 0.0f;
  }
  const float yawRate = TurnOnTheSpotRate(w);
  const float step =
      std::min(std::fabs(yawRate) * dt, std::fabs(w.TurnOnTheSpot)) * (w.TurnOnTheSpot > 0.0f ? 1.0f : -1.0f);
  const std::array<float, 3> pivots = PivotsOf(w);
  // Backing out, it turns only once deeper along its track than an earlier back-out ended.
  const bool mayTurn = !backingOut || BackedOutDeeper(w);
  for (const float along : pivots)
    if (mayTurn && WholeTurnClear(around, w, from, along, w.TurnOnTheSpot)) {
      if (backingOut) EndBackOut(w);
      w.Frame = FrameTurnedAbout(from, along, step);
      w.TurnOnTheSpot -= step;
      RecordTrack(w);
      return yawRate;
    }
  Stop(w);
  // Where no whole turn is clear, it backs out the way it came (its track), which leads to where it
  // had room; without a way back, it backs along its heading while its way lies behind it, turning
  // toward its way where it can; but where a manoeuvre to its way is found, it takes that instead:
  // backing and turning by its steps alone, it may back far, or shake to and fro. Else it makes the
  // step of the turn about the first point clear for it. Moved either way, it is off its track.
  // Having edged in the step before, it edges on (Edge). Where nothing is clear, a manoeuvre found
  // takes it on before it stands wedged.
  // First, a vehicle trailing its far end (a gurney), come there along its track, whose whole turn is
  // clear a little straight on (its far end out of the doorway it stands across), edges on to there;
  // it goes on edging while it is, or backing away between the edges would shake it to and fro.
  if (length < 0.0f && edgedBefore >= 0.0f && !backingOut && w.Track.count > 0 &&
      RoomToTurnStraightOn(around, w, from) && Edge(around, w, from, dt, 1.0f)) {
    RecordTrack(w);
    return 0.0f;
  }
  if (edgedBefore == 0.0f) {
    const std::optional<RTFMatrix4x4> out = BackedOut(around, w, from, dt);
    const std::optional<RTFMatrix4x4> away =
        !out && std::fabs(w.TurnOnTheSpot) > kQuarterTurn ? BackedAway(around, w, from, dt) : std::nullopt;
    if ((out || away) && NearItsEnd(w)) {
      EndDriveAtGoal(w);
      return 0.0f;
    }
    if ((out || away) && SeekManoeuvre(actor, w, HeldUp::kOnItsWay)) return 0.0f;
    if (out) {
      BackOutTo(w, *out);
      return 0.0f;
    }
    if (away) {
      BackAwayTo(w, from, *away);
      return 0.0f;
    }
  }
  for (const float along : pivots) {
    const RTFMatrix4x4 turned = FrameTurnedAbout(from, along, step);
    if (!MoveClear(around, w, from, turned)) continue;
    w.Frame = turned;
    w.TurnOnTheSpot -= step;
    ForgetTrack(w);
    return yawRate;
  }
  if (!EdgeBackOrOn(around, w, from, dt, edgedBefore) && !SeekManoeuvre(actor, w, HeldUp::kOnItsWay)) Wedge(w);
  return 0.0f;
}

}  // namespace tesk::actor
