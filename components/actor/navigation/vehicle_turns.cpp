#include "vehicle_turns.h"

#include <algorithm>
#include <cmath>

#include "actor_frame.h"
#include "degrees.h"
#include "doorway_passes.h"
#include "vehicle_frame.h"
#include "vehicle_track.h"

namespace tesk::actor {

namespace {

// How far along its way before and after a corner a vehicle's turn there is measured: the least its
// driving step looks ahead.
constexpr float kTurnSpan = 1.0f;
constexpr float kShiftStep = 0.1f;
// How far before a sharp corner a vehicle's front may stand as its turn there is judged, and how
// far (radians) off the way in it may face: it faces along it, or a little off it, or along the way
// its body trails back over.
constexpr float kTurnsFrom[] = {0.3f, 0.6f};
constexpr float kTurnsOff[] = {0.0f, 0.1f, -0.1f};
// The poses on along the way that a turn judged may come to: from a length past the corner, so far on.
constexpr float kOnwardSpan = 1.0f;
constexpr float kOnwardSpacing = 0.25f;
constexpr float kWhereItStands = 0.3f;
// The room a vehicle needs turning, short of its half length: it turns about whichever of its
// segment's middle, far end or placement has room, and its driving step swings it while it moves
// (found driving the sample's gurney across the sample hospital).
constexpr float kTurnAllowance = 0.3f;
// The most legs a sharp corner driven round is rounded into.
constexpr int kMostRoundingLegs = 3;
constexpr float kInsideCone = 0.02f;  // radians
// The most corners the ways on from the corners given room may add: a corner moved on to turn may
// find its way on back through the corner it left, which needs room again, for ever.
constexpr size_t kMostAddedCorners = 32;
// How far on from a goal without room to turn a vehicle looks for room to turn, and in what steps.
constexpr float kMostDriveOn = 3.0f;
constexpr float kDriveOnStep = 0.5f;
// How far back along its way to a goal without room to turn a vehicle leaving it backs at most to
// such room: its driving step backs out along its track (vehicle_track.h), which keeps the latest
// 16 m it drove straight, less where it turned (out of Exam 1's south-west corner, along its south
// strip, a gurney backs some 5 m; out of the strip behind Main Exam's beds, to its west end, some 6 m).
constexpr float kMostBackOut = 8.0f;
// A turn sharper than about 135 degrees (its directions' dot product below kReversal) turns the
// vehicle back on its way: its steering makes none of it while it moves, and it turns on the spot
// through the whole of it, so the floor its whole sweep needs must be there, more than its room to
// turn measures. The sweep is measured at heading steps of kSweepStep (radians).
constexpr float kReversal = -0.7f;
constexpr float kSweepStep = 0.17f;
// How far from where the vehicle stands its track's latest pose may lie, and how far apart the points
// of a way back along the track lie.
constexpr float kOnTrack = 0.3f;
constexpr float kBackOutSpacing = 0.5f;

RTFVector2D Ahead(const RTFVector2D& p, const RTFVector2D& direction, float by) {
  return RTFVector2D{p.x + direction.x * by, p.y + direction.y * by};
}

// The point `by` along the way from its point i (back along it for a negative one), its ends at the
// most.
RTFVector2D Along(const std::vector<RTFVector2D>& way, size_t i, float by) {
  const int step = by < 0.0f ? -1 : 1;
  float left = std::fabs(by);
  RTFVector2D at = way[i];
  for (size_t j = i; (step < 0 ? j > 0 : j + 1 < way.size()); j += step) {
    const RTFVector2D& next = way[j + step];
    const float leg = Apart(at, next);
    if (leg >= left) return Ahead(at, Unit(at, next), left);
    left -= leg;
    at = next;
  }
  return at;
}

// Whether the segment from a to b crosses a doorway's line between its jambs.
bool Straddles(const std::vector<FloorBox>& doorways, const RTFVector2D& a, const RTFVector2D& b) {
  for (const FloorBox& doorway : doorways)
    if (CrossesDoorway(a, b, doorway)) return true;
  return false;
}

// Whether the floor of room to turn holds the point; never without one.
bool RoomToTurnAt(const WalkableMesh* turning, const RTFVector2D& p) { return turning && turning->OnFloor(p); }

// Whether a vehicle standing at `at` can go straight along `in` to a place where the middle of its
// segment, `middle` along `in`, has room to turn.
bool CanDriveOnToTurn(const WalkableMesh& floor, const WalkableMesh* turning, const RTFVector2D& at,
                      const RTFVector2D& in, float middle) {
  for (float on = kDriveOnStep; on <= kMostDriveOn; on += kDriveOnStep) {
    const RTFVector2D ahead = Ahead(at, in, on);
    if (!floor.LineClear(at, ahead)) return false;
    if (RoomToTurnAt(turning, Ahead(ahead, in, middle))) return true;
  }
  return false;
}

// The angle (radians) from one direction to another, signed the way Turned turns.
float AngleBetween(const RTFVector2D& a, const RTFVector2D& b) {
  return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
}

// Whether a vehicle standing at `at` heading along `in` can turn on the spot to head along `out`,
// about the middle of its segment, its far end or its placement: its placement, middle and far end
// keep to its floor at every step of the turn, as a body as broad as the floor's clearance.
bool TurnSweepsFloor(const WalkableMesh& floor, float length, const RTFVector2D& at, const RTFVector2D& in,
                     const RTFVector2D& out) {
  const float angle = AngleBetween(in, out);
  const int steps = static_cast<int>(std::ceil(std::fabs(angle) / kSweepStep));
  for (const float pivot : {0.5f * length, length, 0.0f}) {
    const RTFVector2D about = Ahead(at, in, pivot);
    bool clear = true;
    for (int step = 1; step <= steps && clear; ++step) {
      const float turned = angle * static_cast<float>(step) / static_cast<float>(steps);
      const RTFVector2D heading = Turned(in, turned);
      for (const float along : {0.0f, 0.5f * length, length})
        clear = clear && floor.OnFloor(Ahead(about, heading, along - pivot));
    }
    if (clear) return true;
  }
  return false;
}

// The length of the way up to its point i.
float LengthTo(const std::vector<RTFVector2D>& way, size_t i) {
  float length = 0.0f;
  for (size_t k = 1; k <= i; ++k) length += Apart(way[k - 1], way[k]);
  return length;
}

// Whether a vehicle standing at the way's point i, the middle of its segment `middle` along its
// heading (behind it: negative), backs along the way within kMostBackOut to where its middle has room
// to turn.
bool BacksOutToRoomToTurn(const WalkableMesh* turning, const std::vector<RTFVector2D>& way, size_t i, float middle) {
  for (float back = 0.0f; back <= std::min(kMostBackOut, LengthTo(way, i)); back += kDriveOnStep)
    if (RoomToTurnAt(turning, Along(way, i, middle - back))) return true;
  return false;
}

// The way with the vehicle's track before its start (its placements, oldest first): the way it came
// to where it stands, which it backs out along as it backs along its way.
std::vector<RTFVector2D> TrackThenWay(const RTTeskActorWrapper& w, const std::vector<RTFVector2D>& way) {
  std::vector<RTFVector2D> tracked;
  for (uint32_t k = 0; k < w.Track.count; ++k) {
    const VehiclePose& pose = w.Track.poses[TrackSlot(w.Track, k)];
    const RTFVector2D at{pose.x, pose.z};
    if (tracked.empty() || Apart(tracked.back(), at) >= kOnTheFloor) tracked.push_back(at);
  }
  if (!tracked.empty() && Apart(tracked.back(), way.front()) < kOnTheFloor) tracked.pop_back();
  tracked.insert(tracked.end(), way.begin(), way.end());
  return tracked;
}

// Whether a vehicle driving on past the way's point i, the middle of its segment `middle` along its
// heading (behind it: negative) trailing along the way, brings its middle to room to turn within
// its length on.
bool DrivesRoundToRoomToTurn(const WalkableMesh* turning, const std::vector<RTFVector2D>& way, size_t i, float middle) {
  for (float on = 0.0f; on <= 2.0f * std::fabs(middle); on += kShiftStep)
    if (RoomToTurnAt(turning, Along(way, i, on + middle))) return true;
  return false;
}

// The way with its sharp corner i, come to along `in`, rounded into legs kTurnSpan long that each turn
// within the steering cone (cosine `cone`) until the way on lies within it too, where the vehicle's
// middle, trailing along the rounded way, comes to room to turn within its length past the corner;
// the corner moved on along `in` as far as the floor lets such a rounding start (the farther on,
// the less its body, cutting inside the turn, swings across what it rounds); none where none does.
std::optional<std::vector<RTFVector2D>> RoundedCorner(const WalkableMesh& floor, const WalkableMesh* turning,
                                                      const std::vector<RTFVector2D>& way, size_t i,
                                                      const RTFVector2D& in, float cone, float middle) {
  // Just inside the cone, so that the rounded corners count as within it.
  const float most = std::acos(cone) - kInsideCone;
  std::optional<std::vector<RTFVector2D>> found;
  for (float shift = 0.0f; shift <= kMostCornerShift; shift += kShiftStep) {
    const RTFVector2D at = Ahead(way[i], in, shift);
    if (!floor.OnFloor(at) || !floor.LineClear(way[i], at)) break;
    // On to the farthest later point it sees, past the corners near the one it left (those round
    // the same edge), crossing no doorway.
    size_t on = i + 1;
    for (size_t j = i + 2; j < way.size(); ++j) {
      if (Apart(way[j - 1], way[i]) > kMostCornerShift || Straddles(floor.doorways(), way[j - 2], way[j - 1])) break;
      if (floor.LineClear(at, way[j])) on = j;
    }
    // Each leg turns toward the point on by as much of the cone as it needs, until the turn left
    // onto it lies within the cone.
    std::vector<RTFVector2D> rounded(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(i));
    rounded.push_back(at);
    RTFVector2D heading = Unit(way[i - 1], at), p = at;
    for (int leg = 0; leg < kMostRoundingLegs && std::fabs(AngleBetween(heading, Unit(p, way[on]))) > most; ++leg) {
      const float left = AngleBetween(heading, Unit(p, way[on]));
      heading = Turned(heading, std::copysign(most, left));
      const RTFVector2D next = Ahead(p, heading, kTurnSpan);
      if (!floor.OnFloor(next) || !floor.LineClear(p, next)) break;
      rounded.push_back(p = next);
    }
    if (std::fabs(AngleBetween(heading, Unit(p, way[on]))) > most || !floor.LineClear(p, way[on])) continue;
    rounded.insert(rounded.end(), way.begin() + static_cast<std::ptrdiff_t>(on), way.end());
    if (DrivesRoundToRoomToTurn(turning, rounded, i, middle)) found = std::move(rounded);
  }
  return found;
}

// Whether the way up to its point i passes a place with room to turn.
bool ReachesRoomToTurn(const WalkableMesh* turning, const std::vector<RTFVector2D>& way, size_t i) {
  for (size_t k = 1; k <= i; ++k) {
    const float length = Apart(way[k - 1], way[k]);
    for (float along = 0.0f; along <= length; along += kDriveOnStep)
      if (RoomToTurnAt(turning, Ahead(way[k - 1], Unit(way[k - 1], way[k]), along))) return true;
  }
  return false;
}

}  // namespace

float TurningRoom(const RTTeskActorWrapper& w) {
  return std::fabs(VehicleSegmentLength(w.VehicleMode)) * 0.5f - kTurnAllowance;
}

bool GiveRoomToTurn(const RTTeskActorWrapper& w, const WalkableMesh& floor, const WalkableMesh* turning,
                    const RTFVector2D& start, bool drivingRound, std::vector<RTFVector2D>* corners,
                    RTFVector2D* caught) {
  const float cone = std::cos(RadiansOf(std::fabs(w.SteeringConstraint)));
  const float middle = VehicleSegmentLength(w.VehicleMode) * 0.5f;
  std::vector<RTFVector2D> way{start};
  way.insert(way.end(), corners->begin(), corners->end());
  size_t added = 0;
  for (size_t i = 1; i < way.size(); ++i) {
    const bool goal = i + 1 == way.size();
    const RTFVector2D in = Unit(Along(way, i, -kTurnSpan), way[i]);
    if (!goal) {
      // Where it stands it turns as it can, and so it does, backing and turning, until its way first
      // reaches room to turn; but no farther on than its length: a strip it drives along to a turn
      // at its end is no place it stands.
      if (Apart(way[i], start) < kWhereItStands ||
          (!ReachesRoomToTurn(turning, way, i) && LengthTo(way, i) <= 2.0f * std::fabs(middle)))
        continue;
      const RTFVector2D out = Unit(way[i], Along(way, i, kTurnSpan));
      if (in.x * out.x + in.y * out.y >= cone) continue;
    }
    // Whether a turn from there back onto the way on, if it is one, has the floor its sweep needs.
    const auto turnFits = [&](const RTFVector2D& at) {
      if (Apart(at, way[i + 1]) < kOnTheFloor) return true;
      const RTFVector2D onward = Unit(at, way[i + 1]);
      return in.x * onward.x + in.y * onward.y >= kReversal || TurnSweepsFloor(floor, 2.0f * middle, at, in, onward);
    };
    // On along the way it comes, as far as the floor and a clear line from the corner before allow,
    // or else back along it (a corner only), until the middle of its segment has room to turn.
    std::optional<RTFVector2D> roomy, clearOfDoorways;
    bool canGoOn = true, canGoBack = !goal;
    for (float shift = 0.0f; shift <= (goal ? kMostGoalShift : kMostCornerShift) && !roomy && (canGoOn || canGoBack);
         shift += kShiftStep) {
      for (const bool ahead : {true, false}) {
        if (roomy || !(ahead ? canGoOn : canGoBack) || (!ahead && shift == 0.0f)) continue;
        const RTFVector2D at = ahead ? Ahead(way[i], in, shift) : Along(way, i, -shift);
        if (shift > 0.0f && ahead && (!floor.OnFloor(at) || !floor.LineClear(way[i - 1], at))) {
          canGoOn = false;
          continue;
        }
        if (!ahead && Apart(at, way[i - 1]) < kShiftStep) canGoBack = false;
        // At its goal it must not stand across a doorway, where it could only leave the way it came;
        // it stands where it has room to turn round if it can, else where it can drive straight on
        // to such room (never in a dead end it could not leave).
        const bool straddles = goal && Straddles(floor.doorways(), at, Ahead(at, in, 2.0f * middle));
        if (goal && !straddles && !clearOfDoorways &&
            CanDriveOnToTurn(floor, turning, at, in, middle))
          clearOfDoorways = at;
        // Moved back, it turns before the corner: where its way on is no straight line, that way
        // bends round the same corner again, which would need room again, and so on for ever.
        if (RoomToTurnAt(turning, Ahead(at, in, middle)) && !straddles && (goal || turnFits(at)) &&
            (ahead || floor.LineClear(at, way[i + 1])))
          roomy = at;
      }
    }
    // Failing that, a corner goes aside to the nearest floor where its middle has room, off the line
    // of the way, if it reaches it straight from the corner before.
    if (!roomy && !goal && turning)
      if (const std::optional<RTFVector2D> room = turning->Nearest(Ahead(way[i], in, middle), kMostCornerShift)) {
        const RTFVector2D at = Ahead(*room, in, -middle);
        if (floor.OnFloor(at) && floor.LineClear(way[i - 1], at) && turnFits(at)) roomy = at;
      }
    if (!roomy) roomy = clearOfDoorways;
    // Failing that too, it drives round the corner as it can, steering, where its middle, trailing
    // along the way, comes to room to turn within its length on: it turns there what is left; or else
    // round the corner rounded into turns its steering makes, where its middle so comes to room:
    // out of a strip into floor with room only past the strip's side, a turn on the spot at the
    // corner would swing its body against the strip's walls.
    if (!roomy && !goal && drivingRound && DrivesRoundToRoomToTurn(turning, way, i, middle) && turnFits(way[i]))
      roomy = way[i];
    if (!roomy && !goal && drivingRound)
      if (std::optional<std::vector<RTFVector2D>> rounded = RoundedCorner(floor, turning, way, i, in, cone, middle)) {
        way = std::move(*rounded);
        roomy = way[i];
      }
    // A goal with no room to turn near it stays where it is where the vehicle can leave it as it
    // came, backing straight out or along its way there, and on along the track it came to where it
    // stands by, to room to turn, or where its way there from where it stands passes no such room: it
    // leaves the goal as it would leave where it stands, and stands no worse.
    const auto backsOut = [&] {
      const std::vector<RTFVector2D> tracked = TrackThenWay(w, way);
      return BacksOutToRoomToTurn(turning, tracked, i + tracked.size() - way.size(), middle);
    };
    if (!roomy && goal &&
        (CanDriveOnToTurn(floor, turning, way[i], RTFVector2D{-in.x, -in.y}, -middle) || backsOut() ||
         (!ReachesRoomToTurn(turning, way, i) && !Straddles(floor.doorways(), way[i], Ahead(way[i], in, 2.0f * middle)))))
      roomy = way[i];
    // A sharp corner without room within kMostGoalShift of the goal ends the way instead, as near the
    // goal as a goal moved on could be, where it passes as a goal.
    if (!roomy && !goal && Apart(way[i], way.back()) <= kMostGoalShift) {
      way.resize(i + 1);
      --i;
      continue;
    }
    if (!roomy) {
      *caught = way[i];
      return false;
    }
    if (goal || floor.LineClear(*roomy, way[i + 1])) {
      way[i] = *roomy;
      continue;
    }
    const std::optional<FloorWay> onward = floor.Way(*roomy, way[i + 1], {});
    if (!onward || (added += onward->corners.size() - 1) > kMostAddedCorners) {
      *caught = way[i];
      return false;
    }
    way[i] = *roomy;
    way.insert(way.begin() + static_cast<std::ptrdiff_t>(i) + 1, onward->corners.begin(), onward->corners.end() - 1);
  }
  corners->assign(way.begin() + 1, way.end());
  return true;
}

std::vector<TrackPoint> BackOutWay(const RTTeskActorWrapper& w, const WalkableMesh* turning) {
  const float length = VehicleSegmentLength(w.VehicleMode);
  std::vector<TrackPoint> way;
  for (uint32_t k = w.Track.count; k-- > 0;) {
    const VehiclePose& pose = w.Track.poses[TrackSlot(w.Track, k)];
    // A track that does not run from where it stands is none it backs along.
    if (way.empty() && Apart(pose, PoseOf(w.Frame), length) > kOnTrack) return {};
    const RTFVector2D at{pose.x, pose.z};
    const bool room = RoomToTurnAt(turning, Ahead(at, RTFVector2D{pose.forwardX, pose.forwardZ}, 0.5f * length));
    if (way.empty() || Apart(at, way.back().at) >= kBackOutSpacing || (room && !way.back().roomToTurn))
      way.push_back({at, room});
  }
  return way;
}

std::optional<CornerTurn> CornerItCannotTurn(const RTTeskActorWrapper& w, const WalkableMesh* turning,
                                              const RTFVector2D& start, const std::vector<RTFVector2D>& corners,
                                              const std::function<bool(const CornerTurn&)>& turnsRound) {
  const float cone = std::cos(RadiansOf(std::fabs(w.SteeringConstraint)));
  const float length = std::fabs(VehicleSegmentLength(w.VehicleMode));
  std::vector<RTFVector2D> way{start};
  way.insert(way.end(), corners.begin(), corners.end());
  const float whole = LengthTo(way, way.size() - 1);
  // A turn made brings it onto the way on as far as its length: the corners up to there are the same
  // turn's. Set off backing, against its way, it comes to no corner within twice its length front
  // first: it backs and turns there as it can.
  const RTFVector3D forward = Row(w.Frame, kForwardRow);
  const RTFVector2D first = Unit(start, way[1]);
  float turnedUntil = forward.x * first.x + forward.z * first.y < 0.0f ? 2.0f * length : kWhereItStands;
  for (size_t i = 1; i + 1 < way.size(); ++i) {
    const float before = LengthTo(way, i);
    if (before < turnedUntil) continue;
    const RTFVector2D in = Unit(Along(way, i, -kTurnSpan), way[i]);
    const RTFVector2D out = Unit(way[i], Along(way, i, kTurnSpan));
    if (Dot(in, out) >= cone || RoomToTurnAt(turning, Along(way, i, 0.5f * length))) continue;
    const float on = std::min(length, whole - before);
    CornerTurn turn{way[i], in, {}, {}, on < length};
    for (const float back : kTurnsFrom) {
      const RTFVector2D fromAt = Along(way, i, -back);
      for (const float off : kTurnsOff) turn.from.push_back({fromAt, Turned(in, off)});
      turn.from.push_back({fromAt, Unit(Along(way, i, -back - length), fromAt)});
    }
    for (float onward = on; onward <= std::min(on + kOnwardSpan, whole - before); onward += kOnwardSpacing) {
      const RTFVector2D at = Along(way, i, onward);
      turn.onward.push_back({at, Unit(Along(way, i, onward - kShiftStep), at)});
    }
    if (!turnsRound(turn)) return turn;
    turnedUntil = before + on;
  }
  return std::nullopt;
}

std::optional<std::vector<RTFVector2D>> WayKeepingRoomToTurn(const FloorPlan& plan, const WalkableMesh& floor,
                                                             const WalkableMesh& turning, const RTFVector2D& start,
                                                             const RTFVector2D& goal,
                                                             const std::vector<int32_t>& groups) {
  // A vehicle whose ends swing less far than its breadth reaches (the wheelchair) has room to turn
  // wherever its own floor lets it stand; the way across keeps to that floor, never to a thinner one.
  const WalkableMesh& across = turning.clearance() < floor.clearance() ? floor : turning;
  const std::optional<RTFVector2D> from = across.NearestInItsRoom(plan, start, kMostReachToRoom);
  const std::optional<RTFVector2D> to = across.NearestInItsRoom(plan, goal, kMostReachToRoom);
  if (!from || !to) return std::nullopt;
  const std::optional<FloorWay> legs[] = {floor.Way(start, *from, groups), across.Way(*from, *to, groups),
                                          floor.Way(*to, goal, groups)};
  std::vector<RTFVector2D> corners;
  RTFVector2D last = start;
  for (const std::optional<FloorWay>& leg : legs) {
    if (!leg) return std::nullopt;
    for (const RTFVector2D& corner : leg->corners)
      if (Apart(corner, last) >= kOnTheFloor) corners.push_back(last = corner);
  }
  if (corners.empty()) corners.push_back(goal);
  return corners;
}

}  // namespace tesk::actor
