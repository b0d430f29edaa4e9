#include "crowd_walking.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>

#include "actor_frame.h"
#include "kivo/support/raise.h"
#include "kivo/support/vector.h"
#include "path_geometry.h"
#include "path_planning.h"
#include "make_way_place.h"
#include "people_circles.h"
#include "walk_ending.h"
#include "walkable_meshes.h"
#include "walking_step.h"

namespace tesk::actor {

namespace {

constexpr float kFinalApproach = 0.5f;   // the last stretch of a path he walks on his own
constexpr float kLegDone = 0.5f;         // a leg of a script's points is done this near its end
constexpr float kBrake = 2.0f;           // metres per second per second, on the last stretch
constexpr float kStartPace = 4.0f;       // metres per second per second, setting off on it
constexpr float kTurnsWithPace = 0.05f;  // metres per second: slower, his heading stays
constexpr float kSteeredAside = 0.25f;   // of his top speed: steering round others changes his pace by more
constexpr float kHeldReach = 0.3f;       // a walker who comes no nearer the end of his way by this ...
constexpr float kAskAside = 1.5f;        // ... for these seconds before he asks who stands in his way
constexpr float kAskReach = 4.0f;        // how far along his path he looks for who stands in his way
constexpr float kAskMargin = 0.1f;       // beyond the two bodies' radii
constexpr float kJustAhead = 0.5f;       // beyond that: whoever stands this near ahead is in his way
constexpr float kPassedBy = 1.5f;        // how far the one let pass must be from the one aside
constexpr float kMostYield = 6.0f;       // seconds one stands aside at the most
constexpr float kPointReach = 2.0f;      // how far off the floor a point of a script's list may lie
constexpr float kOntoTheFloor = 0.5f;

int KeyOf(float clearance) { return static_cast<int>(std::lround(clearance * 1000.0f)); }

RTFVector2D At(const RTTeskActorWrapper& w) { return FloorPoint(PositionOf(w)); }

void Place(RTTeskActorWrapper& w, const RTFVector2D& at) {
  RTFVector3D position = PositionOf(w);
  position.x = at.x;
  position.y = 0.0f;
  position.z = at.y;
  SetRow(&w.Frame, kPositionRow, position);
}

// Moves at the velocity: his pace and, once he goes fast enough to have one, his heading.
void TakeVelocity(RTTeskActorWrapper& w, const RTFVector2D& velocity) {
  w.Velocity = RTFVector3D{velocity.x, 0.0f, velocity.y, w.Velocity.w};
  w.Speed = std::hypot(velocity.x, velocity.y);
  if (w.Speed > kTurnsWithPace) SetHeading(&w.Frame, w.Velocity);
}

// Whether the actor is one the crowd walks: on foot, shown, following a path and not turning first
// to face it.
bool Walks(const RTTeskActorWrapper& w) {
  return !Rides(w.VehicleMode) && !Drives(w.VehicleMode) && w.Visible && w.Moving && !w.LookAtPointPending &&
         !w.LookAtClosestPending && HasPathSegment(w);
}

// The actor stands in the crowd as his circles.
void Stand(WalkerCrowd& crowd, const RTTeskActorWrapper& w) {
  uint32_t part = 0;
  for (const PeopleCircle& circle : CirclesOf(w)) crowd.Stand(&w, part++, CrowdBody{circle.at, circle.velocity, circle.radius, 0.0f});
}

// Whether every polygon of the walk's corridor is still the floor's: a vehicle parked or driven off,
// or a prop moved, makes the tiles it touches again.
bool CorridorStands(const WalkableMesh& floor, const std::vector<dtPolyRef>& corridor) {
  return std::all_of(corridor.begin(), corridor.end(), [&](dtPolyRef p) { return floor.Valid(p); });
}

// The rank of a walker in giving way: the player's 0, a doctor's 1, a patient's 2, anyone else's 3.
int Rank(const RTTeskActorWrapper& w) { return w.AvoidPriority >= 0 ? w.AvoidPriority : 3; }

// Whether `w` gives way to `other`: the lower rank does, and of two alike the later made.
bool YieldsTo(const RTTeskActorWrapper& w, const RTTeskActorWrapper& other) {
  return Rank(w) != Rank(other) ? Rank(w) > Rank(other) : w.Serial > other.Serial;
}

// Someone a step of the walker's would bring him into: one of his circles that the step comes nearer
// than the two touch, while the walker stands no nearer already (one placed inside another is let
// out of him).
struct Met {
  const RTTeskActorWrapper* other;
  PeopleCircle circle;
  float touch;
};
std::optional<Met> FirstMet(const std::vector<RTTeskActorWrapper*>& placed, const RTTeskActorWrapper& w,
                            const RTFVector2D& at, const RTFVector2D& next) {
  for (const RTTeskActorWrapper* other : placed) {
    if (other == &w) continue;
    for (const PeopleCircle& circle : CirclesOf(*other)) {
      const float touch = w.Radius + circle.radius;
      if (Apart(next, circle.at) < touch && Apart(next, circle.at) < Apart(at, circle.at) &&
          Apart(at, circle.at) >= touch)
        return Met{other, circle, touch};
    }
  }
  return std::nullopt;
}

// The step from `at` to `next` without its part toward the centre of the circle whose edge he stands
// at or beyond: it goes round the circle, never nearer its centre.
RTFVector2D AlongTheEdge(const RTFVector2D& at, const RTFVector2D& next, const RTFVector2D& centre) {
  const RTFVector2D inward = Unit(at, centre);
  const RTFVector2D step = Minus(next, at);
  const float in = std::max(Dot(step, inward), 0.0f);
  return RTFVector2D{next.x - inward.x * in, next.y - inward.y * in};
}

void EndWalk(RTTeskActorWrapper& w) {
  w.Moving = 0;
  w.LookAtPointPending = 0;
  w.MoveAnimation = 0;
  StopActor(w);
}

}  // namespace

struct Crowds::Walk {
  uint32_t serial = 0;
  uint32_t seen = 0;
  uint32_t wayNumber = 1;
  bool planned = false;
  std::vector<dtPolyRef> corridor;  // the plan's, or the leg's
  RTFVector2D end{};
  uint32_t legNode = 0;  // the node of a script's points the leg runs to (0: none yet)
  bool arriving = false;
  float nearest = FLT_MAX;  // the least way left he has come to
  float slowFor = 0.0f;     // seconds since he last came kHeldReach nearer than that
  float askedAt = 0.0f;  // his slow time when he last asked who stands in his way to make way
  // A walker who steps aside to let another pass: the walk he goes back to once the other has passed
  // (or kMostYield seconds after he has stepped aside).
  struct Yield {
    RTFVector3D goal;
    int32_t kind;
    const RTTeskActorWrapper* passing;
    bool aside = false;  // he stands aside, waiting
    float waited = 0.0f;
  };
  std::optional<Yield> yield;

  // Takes up a new way: the plan's corridor, or (not planned) none, his legs found as he goes; what
  // he came to on the way before is forgotten.
  void NewWay(bool isPlanned, std::vector<dtPolyRef> planCorridor) {
    ++wayNumber;
    planned = isPlanned;
    corridor = std::move(planCorridor);
    legNode = 0;
    arriving = false;
    nearest = FLT_MAX;
    slowFor = 0.0f;
    askedAt = 0.0f;
  }
};

Crowds::Crowds() = default;
Crowds::~Crowds() = default;

Crowds::Walk& Crowds::WalkOf(const RTTeskActorWrapper& w) {
  std::unique_ptr<Walk>& walk = walks_[&w];
  if (!walk || walk->serial != w.Serial) {
    walk = std::make_unique<Walk>();
    walk->serial = w.Serial;
  }
  return *walk;
}

void Crowds::GiveWay(const RTTeskActorWrapper& w, std::vector<dtPolyRef> corridor, const RTFVector2D& end) {
  Walk& walk = WalkOf(w);
  if (walk.yield && walk.yield->aside) walk.yield.reset();
  walk.NewWay(true, std::move(corridor));
  walk.end = end;
}

void Crowds::Forget(const RTTeskActorWrapper& w) {
  walks_.erase(&w);
  for (auto& [clearance, crowd] : crowds_)
    if (crowd) crowd->Leave(&w);
}

void Crowds::DropWay(const RTTeskActorWrapper& w) {
  Walk& walk = WalkOf(w);
  walk.yield.reset();
  walk.NewWay(false, {});
}

WalkerCrowd* Crowds::CrowdFor(WalkableMeshes& meshes, float clearance) {
  std::unique_ptr<WalkerCrowd>& crowd = crowds_[KeyOf(clearance)];
  if (!crowd)
    if (const WalkableMesh* floor = meshes.MeshFor(clearance, FloorUse::kWalking)) crowd = WalkerCrowd::Make(*floor);
  return crowd.get();
}

// The way the crowd walks him: his plan's corridor, or the leg of a script's points he is on (found
// across the floor when he starts it). False where none leads on.
bool Crowds::WayOf(const WalkerCrowd& crowd, const RTTeskActorWrapper& w, Walk& walk, CrowdWay* way) {
  if (!walk.planned) {
    const uint32_t node = std::max<uint32_t>({walk.legNode, w.PathNode, 1});
    if (node != walk.legNode || walk.corridor.empty()) {
      walk.legNode = node;
      walk.corridor.clear();
      ++walk.wayNumber;
      const WalkableMesh& floor = crowd.floor();
      const std::optional<RTFVector2D> from = floor.Nearest(At(w), kOntoTheFloor);
      const std::optional<RTFVector2D> to = floor.Nearest(FloorPoint(PathNodeAt(w, node)), kPointReach);
      const std::optional<FloorWay> leg = from && to ? floor.Way(*from, *to, {}) : std::nullopt;
      if (!leg) return false;
      walk.corridor = leg->polygons;
      walk.end = *to;
    }
  }
  way->corridor = walk.corridor;
  way->end = walk.end;
  return !way->corridor.empty();
}

void Crowds::Step(RTInstance self, const ActorControllerData& actor, kivo::List* actors, float dt) {
  asks_.clear();
  if (!actor.walkableMeshes || !actors) return;
  WalkableMeshes& meshes = *actor.walkableMeshes;
  if (meshes.generation() != generation_) {
    crowds_.clear();
    generation_ = meshes.generation();
  }
  const uint32_t pass = ++pass_;
  std::vector<RTTeskActorWrapper*> placed;
  for (RTTeskActorWrapper* w : kivo::ListItems<RTTeskActorWrapper>(actors))
    if (w->Visible && !Rides(w->VehicleMode)) placed.push_back(w);

  // Who walks in which crowd. One on his last stretch, or off the floor (pressed off it, or placed
  // there), walks straight on his own first.
  std::vector<std::pair<RTTeskActorWrapper*, WalkerCrowd*>> walkers;
  for (RTTeskActorWrapper* w : placed) {
    if (!Walks(*w)) continue;
    Walk& walk = WalkOf(*w);
    const WalkableMesh* floor = meshes.MeshFor(ClearanceOf(*w), FloorUse::kWalking);
    WalkerCrowd* crowd = floor ? CrowdFor(meshes, ClearanceOf(*w)) : nullptr;
    // The floor changed under his corridor: he goes on along his path's legs on the floor as it
    // stands, as a walk loaded from a save does.
    if (floor && walk.planned && !CorridorStands(*floor, walk.corridor)) DropWay(*w);
    if (walk.yield && walk.yield->aside) {
      WaitAside(self, actor, *w, walk, dt);
    } else if (!crowd) {
      StopShort(*w, StopReason::kNoWayOn);
    } else if (walk.arriving || !floor->OnFloor(At(*w))) {
      StepStraight(placed, *floor, meshes.plan(FloorUse::kWalking), *w, walk, dt);
      if (w->Moving) KeepHeadway(self, actor, *w, dt);
    } else {
      walkers.push_back({w, crowd});
    }
  }
  for (RTTeskActorWrapper* w : kivo::ListItems<RTTeskActorWrapper>(actors))
    if (const auto found = walks_.find(w); found != walks_.end()) found->second->seen = pass;
  std::erase_if(walks_, [&](const auto& entry) { return entry.second->seen != pass; });

  for (auto& [key, crowd] : crowds_) {
    if (!crowd) continue;
    for (RTTeskActorWrapper* w : placed) {
      const auto walker = std::find_if(walkers.begin(), walkers.end(), [&](const auto& e) { return e.first == w; });
      if (walker == walkers.end() || walker->second != crowd.get()) {
        Stand(*crowd, *w);
        continue;
      }
      Walk& walk = *walks_[w];
      CrowdWay way;
      if (!WayOf(*crowd, *w, walk, &way)) {
        StopShort(*w, StopReason::kNoWayOn);
        Stand(*crowd, *w);
        continue;
      }
      crowd->Walk(w, CrowdBody{At(*w), FloorPoint(w->Velocity), w->Radius, w->MaxSpeed}, walk.wayNumber, way);
    }
    crowd->Step(dt);
  }

  for (auto& [w, crowd] : walkers) {
    if (!w->Moving) continue;
    const std::optional<WalkerCrowd::Stepped> stepped = crowd->SteppedOf(w);
    if (!stepped) {
      StopShort(*w, StopReason::kNoWayOn);
      continue;
    }
    FollowStep(self, actor, placed, *w, *walks_[w], *stepped, dt);
  }
}

void Crowds::FollowStep(RTInstance self, const ActorControllerData& actor,
                        const std::vector<RTTeskActorWrapper*>& placed, RTTeskActorWrapper& w, Walk& walk,
                        const WalkerCrowd::Stepped& stepped, float dt) {
  Place(w, stepped.at);
  TakeVelocity(w, stepped.velocity);
  PathProgress progress;
  float outside = 0.0f;
  RTFVector3D nearest{};
  MapPointToPathTracked(w, PositionOf(w), &outside, &nearest, &progress);
  const float steered = Apart(stepped.velocity, stepped.desired);
  w.SteeringState = steered > kSteeredAside * w.MaxSpeed ? kAvoidingActor : kFollowingPath;
  const uint32_t last = w.PathPointCount - 1;
  // A leg done, the next is found from where he stands (WayOf); his last stretch is the last leg's.
  if (!walk.planned && walk.legNode < last && Apart(stepped.at, walk.end) < kLegDone) {
    ++walk.legNode;
    walk.corridor.clear();
  } else if ((walk.planned || walk.legNode >= last) && stepped.toEnd <= kFinalApproach) {
    walk.arriving = true;
  }
  KeepHeadway(self, actor, w, dt);
  if (w.DistanceOnPath < walk.nearest - kHeldReach) {
    walk.nearest = w.DistanceOnPath;
    walk.slowFor = 0.0f;
  } else {
    walk.slowFor += dt;
  }
  AskAside(self, actor, placed, w, walk);
}

// The walker steps aside off the other's way, to go on with his walk once the other has passed;
// false where he finds no place to step to, or already does.
bool Crowds::StepAside(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w,
                       const RTTeskActorWrapper& passing) {
  Walk& walk = WalkOf(w);
  if (walk.yield) return false;
  const std::optional<RTFVector3D> place = MakeWayPlace(actor, w, passing);
  if (!place) return false;
  const Walk::Yield yield{w.Goal, w.PlanKind, &passing};
  RTFVector3D goal = *place;
  if (!PlanPath(self, actor, w, &goal, kOwnKind)) return false;
  WalkOf(w).yield = yield;
  return true;
}

// A walker aside waits until the one he let pass is past him (or moves no more), then goes on with
// his walk as planned again from where he stands.
void Crowds::WaitAside(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, Walk& walk,
                       float dt) {
  Walk::Yield& yield = *walk.yield;
  yield.waited += dt;
  StopActor(w);
  const bool gone = std::none_of(walks_.begin(), walks_.end(), [&](const auto& entry) { return entry.first == yield.passing; }) ||
                    !yield.passing->Moving || Apart(At(*yield.passing), At(w)) > kPassedBy;
  if (!gone && yield.waited < kMostYield) return;
  RTFVector3D goal = yield.goal;
  const int32_t kind = yield.kind;
  walk.yield.reset();
  if (!PlanPath(self, actor, w, &goal, kind)) return StopShort(w, StopReason::kNoWayOn);
  BeginMoveBound(w);
}

// Come no nearer for a while, a walker asks everyone standing in his way ahead to make way, and again
// each time as long again has passed.
void Crowds::AskAside(RTInstance self, const ActorControllerData& actor,
                      const std::vector<RTTeskActorWrapper*>& placed, RTTeskActorWrapper& w, Walk& walk) {
  if (walk.slowFor < walk.askedAt) walk.askedAt = 0.0f;
  if (!w.Moving || walk.slowFor < walk.askedAt + kAskAside) return;
  walk.askedAt = walk.slowFor;
  const std::vector<FloorSegment> ahead = WayAhead(w, kAskReach);
  for (RTTeskActorWrapper* other : placed) {
    if (other == &w || Drives(other->VehicleMode)) continue;
    const float reach = w.Radius + other->Radius + kAskMargin;
    const RTFVector2D apart = Minus(At(*other), At(w));
    const bool justAhead = Apart(At(*other), At(w)) < reach + kJustAhead &&
                           apart.x * w.Velocity.x + apart.y * w.Velocity.z >= 0.0f;
    const bool inTheWay = justAhead || std::any_of(ahead.begin(), ahead.end(), [&](const FloorSegment& leg) {
                            return FloorBox::Segment(leg.a, leg.b).DistanceTo(At(*other)) < reach;
                          });
    if (!inTheWay) continue;
    if (!other->Moving) {
      asks_.push_back(MakeWayAsk{other, &w});
    } else if (Walks(*other)) {
      // Two walkers in each other's way: the one of lower rank steps aside for the other.
      const bool yields = YieldsTo(w, *other);
      if (!StepAside(self, actor, yields ? w : *other, yields ? *other : w)) StepAside(self, actor, yields ? *other : w, yields ? w : *other);
    }
  }
}

// A step straight on his own: on his last stretch, toward the path's end at his pace, slowing at
// his brake to stand there, kept to the floor; off the floor, onto its nearest point in his room,
// never beyond a wall (where his plan's first step goes). He waits while someone is where the step
// would take him, unless he stands inside him already (placed there): waiting, he would never get
// back onto the floor, where the crowd takes him out of the other. On his last stretch he steps
// round one who stands there, who would never move on, and ends beside one who stands on its end.
void Crowds::StepStraight(const std::vector<RTTeskActorWrapper*>& placed, const WalkableMesh& floor,
                          const FloorPlan& plan, RTTeskActorWrapper& w, Walk& walk, float dt) {
  if (dt <= 0.0f) return;
  const RTFVector2D at = At(w);
  const bool onFloor = floor.OnFloor(at);
  std::optional<RTFVector2D> end = FloorPoint(PathNodeAt(w, w.PathPointCount - 1));
  if (!walk.arriving) {
    end = floor.NearestInItsRoom(plan, at, kPointReach);
  } else if (!w.TargetNode && !floor.OnFloor(*end)) {
    // A script's last point off the floor: he ends at the nearest floor his width stands on.
    if (const std::optional<RTFVector2D> onFloor = floor.Nearest(*end, kPointReach)) end = onFloor;
  }
  if (!end) return StopShort(w, StopReason::kNoWayOn);
  const float left = Apart(at, *end);
  // His last stretch is braking where BrakeAtGoal is set (every plan sets it), else arriving.
  w.SteeringState = !walk.arriving ? kFollowingPath : w.BrakeAtGoal ? kBraking : kArriving;
  const float tolerance = std::max(w.ArrivalTolerance, kOnTheFloor);
  if (walk.arriving && left <= tolerance) return Arrived(w, walk, *end);
  const float pace = std::min({w.MaxSpeed, std::sqrt(2.0f * kBrake * left), std::fabs(w.Speed) + kStartPace * dt});
  const RTFVector2D toward = Unit(at, *end);
  const float step = std::min(pace * dt, left);
  const bool keptToFloor = walk.arriving && onFloor && !w.TargetNode;
  const auto kept = [&](const RTFVector2D& to) {
    const std::optional<RTFVector2D> moved = keptToFloor ? floor.MoveAlong(at, to) : std::nullopt;
    return moved ? *moved : to;
  };
  RTFVector2D next = kept(RTFVector2D{at.x + toward.x * step, at.y + toward.y * step});
  std::optional<Met> met = FirstMet(placed, w, at, next);
  if (met && walk.arriving && !met->other->Moving) {
    // Someone standing on his goal: beside him is as near as he comes.
    if (Apart(*end, met->circle.at) < met->touch) return Arrived(w, walk, at);
    // Someone standing beside his way to it never moves on: he steps round him, along his edge.
    next = kept(AlongTheEdge(at, next, met->circle.at));
    met = FirstMet(placed, w, at, next);
  }
  // Anyone else he would touch he waits for.
  if (met) return TakeVelocity(w, RTFVector2D{});
  Place(w, next);
  TakeVelocity(w, RTFVector2D{(next.x - at.x) / dt, (next.y - at.y) / dt});
  if (walk.arriving && Apart(next, *end) <= tolerance) Arrived(w, walk, *end);
}

void Crowds::Arrived(RTTeskActorWrapper& w, Walk& walk, const RTFVector2D& end) {
  Place(w, end);
  walk.arriving = false;
  if (walk.yield) {
    walk.yield->aside = true;
    StopActor(w);
    return;
  }
  EndWalk(w);
}

}  // namespace tesk::actor
