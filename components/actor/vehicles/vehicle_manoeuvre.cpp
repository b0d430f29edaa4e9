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

constexpr float kOnWayWithin = 0.2f;  // how near its path's point a manoeuvre on brings the placement
constexpr float kOnWayHeading = 0.7f; // radians off the path's heading there
constexpr float kEndHeading = 0.08f;  // radians off the path's heading at its end
constexpr float kEndWithin = 0.1f;    // how near its path's end one to the end brings it
constexpr float kHeadingSpan = 0.1f;  // the span of path the heading there is taken over
constexpr float kManoeuvreSpan = 1.5f;  // how far on past kManoeuvreReach a manoeuvre may join its path
constexpr float kGoalSpacing = 0.25f;   // between the poses on its path a manoeuvre may go to
// A manoeuvre on along the way that would end this near the path's end goes to the end: the driving
// steps would only end the drive where it left them.
constexpr float kEndRunIn = 1.0f;
// How far a vehicle moves (its placement or its far end) before it searches on its way again: a
// search that found nothing would find nothing again a step on. And how many searches on its way
// that find none it makes on a path: one shaking to and fro between two places would search at each.
constexpr float kSearchAgainApart = 0.3f;
constexpr uint32_t kMostFruitlessSearches = 16;
// The poses a search goes on from at each driving step while the vehicle stands (some 1 ms), and
// in all before it gives up (some 60 steps, a second: out of a room's corner a gurney's way may take
// thousands), and then again by finer cells, and, once a search on its way found none and it backed to
// search again, with arcs too (a quarter second each: a vehicle clicked elsewhere stands no longer than
// two seconds); and a search again to the end facing any way after one facing as it comes in found
// none, at once.
constexpr size_t kSearchPosesAStep = 100;
constexpr size_t kSearchExpansions = 6000;
constexpr size_t kFineExpansions = 1500;
constexpr size_t kArcExpansions = 1500;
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

// The poses the manoeuvre may go to: on its path from kManoeuvreReach on to kManoeuvreSpan farther,
// facing along it there, within the steering cone, which the driving steps take on from (a vehicle
// backed out of a dead end turns round where it has room, and takes its way on from there, not from
// a point it would have to come back to); or, within kEndRunIn of its end, the end itself (*atEnd),
// facing as it comes in, as a driver leaves his vehicle, and not across the room; or facing any way
// where the driving steps would end its drive short of it.
std::vector<PoseGoal> GoalsOnPath(RTTeskActorWrapper& w, HeldUp where, bool* atEnd) {
  const float on = MapPointToPathDistance(w, PositionOf(w)) + kManoeuvreReach;
  *atEnd = on > w.PathLength - kEndRunIn;
  RTFVector3D at{};
  if (*atEnd) {
    MapPathDistanceToPoint(w, w.PathLength, &at);
    if (where == HeldUp::kShortOfItsEnd) return {PoseGoal{FloorPoint(at), kEndWithin, std::nullopt}};
    return {PoseGoal{FloorPoint(at), kEndWithin, PathHeading(w, w.PathLength), kEndHeading}};
  }
  std::vector<PoseGoal> goals;
  const float last = std::min(on + kManoeuvreSpan, w.PathLength - kEndRunIn);
  for (float along = on; along <= last; along += kGoalSpacing) {
    MapPathDistanceToPoint(w, along, &at);
    goals.push_back(PoseGoal{FloorPoint(at), kOnWayWithin, PathHeading(w, along), kOnWayHeading});
  }
  return goals;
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

bool BacksToSearchAgain(RTTeskActorWrapper& w) {
  VehicleManoeuvre& m = w.Manoeuvre;
  if (m.backingToSearch &&
      Apart(PoseOf(w.Frame), m.searchedFrom, VehicleSegmentLength(w.VehicleMode)) >= kSearchAgainApart)
    m.backingToSearch = 0;
  return m.backingToSearch;
}

struct ManoeuvreSearches::UnderWay {
  uint32_t serial;
  RTFMatrix4x4 from;  // where the vehicle stands while it is searched for
  HeldUp where;
  bool atEnd;
  std::vector<PoseGoal> goals;
  // What its pieces are held to: the walls' and obstacles' boxes, as its steps are; the manoeuvre
  // found is checked by its steps' whole check before it begins, and each step along it again.
  std::unique_ptr<Confines> around;
  std::unique_ptr<ManoeuvreSearch> search;
  // The search's pass: by the usual cells, by kFinePoseCell, or with arcs among its steps.
  enum class Pass { kUsual, kFine, kArcs } pass = Pass::kUsual;

  // Whether it is the search of the vehicle standing where it stands, toward the goals its path
  // gives it now.
  bool Of(const RTTeskActorWrapper& w, const std::vector<PoseGoal>& now) const {
    const auto same = [](const PoseGoal& a, const PoseGoal& b) {
      return a.at.x == b.at.x && a.at.y == b.at.y && a.heading.has_value() == b.heading.has_value() &&
             (!a.heading || (a.heading->x == b.heading->x && a.heading->y == b.heading->y));
    };
    return serial == w.Serial && std::equal(&from.m[0][0], &from.m[0][0] + 16, &w.Frame.m[0][0]) &&
           std::equal(goals.begin(), goals.end(), now.begin(), now.end(), same);
  }
};

ManoeuvreSearches::ManoeuvreSearches() = default;
ManoeuvreSearches::~ManoeuvreSearches() = default;

void ManoeuvreSearches::Forget(const RTTeskActorWrapper& w) { underWay_.erase(&w); }

MoveCheck ClearOfBoxes(const ObstaclesNearVehicle& obstacles) {
  return [&obstacles](const RTFMatrix4x4& from, std::span<const RTFMatrix4x4> through) {
    ObstaclesNearVehicle::PlacedParts before = obstacles.Place(from);
    for (const RTFMatrix4x4& frame : through) {
      const ObstaclesNearVehicle::PlacedParts after = obstacles.Place(frame);
      if (obstacles.Deeper(before, after)) return false;
      before = after;
    }
    return true;
  };
}

namespace {

// Whether a new search may begin: to its end once a path, on its way once it has moved a little
// from where it last searched, and not after too many found none. Marks it searched for.
bool MaySearch(VehicleManoeuvre& m, const RTFMatrix4x4& frame, float length, HeldUp where) {
  if (where == HeldUp::kShortOfItsEnd) {
    if (m.searchedEnd) return false;
    m.searchedEnd = 1;
    return true;
  }
  const VehiclePose here = PoseOf(frame);
  if (m.fruitless >= kMostFruitlessSearches || (m.searched && Apart(here, m.searchedFrom, length) < kSearchAgainApart))
    return false;
  m.searched = 1;
  m.searchedFrom = here;
  return true;
}

void Begin(RTTeskActorWrapper& w, const std::vector<RTFMatrix4x4>& frames) {
  VehicleManoeuvre& m = w.Manoeuvre;
  for (size_t i = 0; i < frames.size(); ++i) m.poses[i] = PoseOf(frames[i]);
  m.count = static_cast<uint32_t>(frames.size());
  m.next = 0;
  // The turn on the spot it was making is the manoeuvre's to make now: the driving steps measure
  // their turn again where it ends.
  w.TurnOnTheSpot = 0.0f;
  w.WheelAngle = 0.0f;
}

}  // namespace

bool ManoeuvreSearches::GoOn(RTTeskActorWrapper& w, UnderWay& under) {
  if (under.search->GoOn(kSearchPosesAStep) == ManoeuvreSearch::State::kSearching) return true;
  const float length = VehicleSegmentLength(w.VehicleMode);
  // A search by the usual cells that found none is made again by finer ones. Where that finds none
  // too, after a search on its way found none before (it backed to search again), it is made with arcs
  // among its steps: a gurney facing along a 1.5-m strip past a doorway in its side, backing and
  // turning on the spot, comes into none of the doorway's poses, but steering round it does. Arcs are
  // kept to then, as they take a vehicle that finds its way without them elsewhere (turned round where
  // its way on has no room for the turn after).
  const auto searchAgain = [&](UnderWay::Pass pass, size_t expansions, float cell, ManoeuvreSteps steps) {
    under.pass = pass;
    under.search = std::make_unique<ManoeuvreSearch>(w.Frame, length, under.goals, ClearOfBoxes(under.around->obstacles),
                                                     kManoeuvrePiece, kManoeuvrePoses, expansions, cell, steps);
    return true;
  };
  const bool none = under.search->state() == ManoeuvreSearch::State::kNone;
  if (none && under.pass == UnderWay::Pass::kUsual)
    return searchAgain(UnderWay::Pass::kFine, kFineExpansions, kFinePoseCell, ManoeuvreSteps::kOnTheSpot);
  if (none && under.pass == UnderWay::Pass::kFine && w.Manoeuvre.fruitless > 0)
    return searchAgain(UnderWay::Pass::kArcs, kArcExpansions, kPoseCell, ManoeuvreSteps::kWithArcs);
  std::optional<std::vector<RTFMatrix4x4>> frames;
  if (under.search->state() == ManoeuvreSearch::State::kFound) frames = under.search->frames();
  // Where it cannot come to its end facing as it comes in, it comes to it facing as it can.
  if (!frames && under.atEnd && under.goals[0].heading)
    frames = SearchManoeuvre(w.Frame, length, {PoseGoal{under.goals[0].at, under.goals[0].within, std::nullopt}},
                             ClearOfBoxes(under.around->obstacles), kManoeuvrePiece, kManoeuvrePoses, kAnyHeadingExpansions);
  const bool found = frames && !frames->empty() && ClearThrough(*under.around, w, *frames);
  const HeldUp where = under.where;
  underWay_.erase(&w);
  w.Manoeuvre.backingToSearch = !found && where == HeldUp::kOnItsWay;
  if (!found) {
    w.Manoeuvre.fruitless += where == HeldUp::kOnItsWay;
    return false;
  }
  Begin(w, *frames);
  return true;
}

bool SeekManoeuvre(const ActorControllerData& actor, RTTeskActorWrapper& w, HeldUp where) {
  const float length = VehicleSegmentLength(w.VehicleMode);
  if (!actor.manoeuvreSearches || !w.Moving || w.MoveReverse || length == 0.0f || w.PathPointCount < 2 ||
      !MaySearch(w.Manoeuvre, w.Frame, length, where))
    return false;
  bool atEnd = false;
  std::vector<PoseGoal> goals = GoalsOnPath(w, where, &atEnd);
  auto around = std::make_unique<Confines>(actor, w, kManoeuvreReach + kBeyondReach);
  auto search = std::make_unique<ManoeuvreSearch>(w.Frame, length, goals, ClearOfBoxes(around->obstacles), kManoeuvrePiece,
                                                  kManoeuvrePoses, kSearchExpansions);
  ManoeuvreSearches& searches = *actor.manoeuvreSearches;
  std::unique_ptr<ManoeuvreSearches::UnderWay>& under = searches.underWay_[&w];
  under.reset(new ManoeuvreSearches::UnderWay{w.Serial, w.Frame, where, atEnd, std::move(goals), std::move(around),
                                              std::move(search)});
  return searches.GoOn(w, *under);
}

bool GoOnSeekingManoeuvre(const ActorControllerData& actor, RTTeskActorWrapper& w) {
  if (!actor.manoeuvreSearches) return false;
  ManoeuvreSearches& searches = *actor.manoeuvreSearches;
  const auto found = searches.underWay_.find(&w);
  if (found == searches.underWay_.end()) return false;
  ManoeuvreSearches::UnderWay& under = *found->second;
  // A search is gone on with only while the vehicle stands where it began, on the same path.
  bool atEnd = false;
  if (!w.Moving || w.MoveReverse || w.PathPointCount < 2 || !under.Of(w, GoalsOnPath(w, under.where, &atEnd))) {
    searches.underWay_.erase(found);
    return false;
  }
  return searches.GoOn(w, under);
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
