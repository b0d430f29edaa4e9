/*
 * Steers an actor away from walls, props and other actors. ProbeObstacles sweeps the actor's
 * sphere from where it stands toward where it will be in t, inside the room holding it. On a wall
 * or obstacle hit within 2.0 it writes a flat steering, or it stops the actor when side feelers
 * find the walls too close together. SteerToAvoidActorsC2 ranks neighbours by how soon they meet
 * the actor (FindThreat, built on OffPath and MeetsSooner and the nearest-approach predictions).
 * It then picks a side and a brake from how the two headings compare and scales them by speed
 * share, maximum steering and gain.
 */
#include "avoidance.h"

#include <algorithm>
#include <cfloat>
#include <optional>

#include "actor_frame.h"
#include "actor_vectors.h"
#include "game_link.h"
#include "ground_sweep.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "walk_ending.h"
#include "kivo/support/raise.h"
#include "kivo/support/vector.h"
#include "node_ray.h"
#include "steering.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr float kFarthestHit = 2.0f;
constexpr float kFeelerSpread = 0.3f;
constexpr float kNarrowestGap = 0.3f;
constexpr float kWallForward = 0.75f;
constexpr float kNodeForward = 0.7f;
// Room flag bit that turns actor avoidance off; InRoomWithoutAvoidance tests it.
constexpr uint32_t kNoAvoidance = 0x80;
using kivo::actor::kOnFoot;
constexpr float kWeakGain = 0.1f;
// About -cos 45°: headings within 45° of opposite count as head-on, and kSameWay marks headings
// within 45° of each other.
constexpr float kHeadOn = -0.707f;
constexpr float kSameWay = 0.707f;

// The part of v across the heading, pointing back from v to the heading's line: forward dot(v,
// forward) - v, normalised.
RTFVector3D AcrossToward(const RTFVector3D& v, const RTFVector3D& forward) {
  // Example: forward (0,0,1), v (2,0,3) gives (0,0,3) - (2,0,3) = (-2,0,0), normalised (-1,0,0).
  RTFVector3D lateral = Vec3Subtract(Vec3Scale(forward, Vec3Dot(v, forward)), v);
  Vec3Normalize(&lateral);
  return lateral;
}

// Whether both feelers, at ±0.3 to the side of the sweep, hit walls less than 0.3 apart.
bool Wedged(RTInstance tree, RTInstance room, const RTFVector3D& start, const RTFVector3D& sweep,
            const RTFVector3D& side) {
  const RTFVector3D left = Vec3Add(sweep, Vec3Scale(side, kFeelerSpread));
  const RTFVector3D right = Vec3Subtract(sweep, Vec3Scale(side, kFeelerSpread));
  float f1 = 0.0f, f2 = 0.0f;
  RTFVector3D point{};
  uint32_t wordA = 0;
  InstanceRef hit1, hit2;
  // A miss on either feeler means open space on that side, so not wedged; point and wordA are
  // scratch shared by both casts.
  if (!scene_tree::RayHitTest(tree, room, &start, &left, &f1, &point, &wordA, hit1.out()) ||
      !scene_tree::RayHitTest(tree, room, &start, &right, &f2, &point, &wordA, hit2.out()))
    return false;
  // f1 and f2 scale each feeler to its hit, so this is the squared gap between the hits; a 0.25
  // gap gives 0.0625 < 0.09, wedged.
  return Vec3LengthSquared(Vec3Subtract(Vec3Scale(right, f2), Vec3Scale(left, f1))) < kNarrowestGap * kNarrowestGap;
}

bool InRoomWithoutAvoidance(const RTTeskActorWrapper& w) {
  InstanceRef room;
  uint32_t flags = 0;
  // No room, or unreadable flags, leaves avoidance on.
  return tesk_scene_node::GetNodeRoom(w.RootNode, room.out()) && room.get() && room::GetFlags(room.get(), &flags) &&
         (flags & kNoAvoidance);
}

// The actor that threatens most: the one met soonest.
struct Threat {
  const RTTeskActorWrapper* actor = nullptr;
  // FLT_MAX so that the first meeting found is always sooner.
  float time = FLT_MAX;
  // Set for threats from FreeNeighbourList; on-foot threats from NeighbourList keep the value of
  // the threat they replace.
  bool weak = false;
};

// Whether `other`, moving as it does, lies surely off the path of the actor's sphere (of `radius`,
// at `own`, moving `ahead`): the quick part of MeetsSooner, inline in the scans, which rules out most
// of the neighbours.
inline bool OffPath(const RTFVector3D& own, const RTFVector3D& ahead, float radius, const RTTeskActorWrapper& other) {
  const RTFVector3D motion = MotionOf(other);
  // Motion relative to the other, so the other can be treated as standing still.
  const RTFVector3D relative{ahead.x - motion.x, ahead.y - motion.y, ahead.z - motion.z, 0.0f};
  return OutsideSweptPath(radius + other.PaddedRadius, own, relative, PositionOf(other));
}

// Whether `other` (not off the path), moving as it does, meets the actor (its sphere of `radius`
// moving `ahead`) and comes within `reach` of it sooner than the threat so far; the time into *time.
bool MeetsSooner(const RTTeskActorWrapper& w, float radius, const RTFVector3D& ahead, const RTTeskActorWrapper& other,
                 float k, float reach, const Threat& threat, float* time) {
  const RTFVector3D motion = MotionOf(other);
  // Cheap distance-from-line rejection before the swept-sphere test.
  if (FartherFromLine(radius + other.PaddedRadius, PositionOf(w), Vec3Subtract(ahead, motion), PositionOf(other)))
    return false;
  float travel = 0.0f;
  RTFVector3D contact{};
  if (!SweptSphereTest(radius, PositionOf(w), ahead, other.PaddedRadius, PositionOf(other), motion, 1.0f, &travel,
                       &contact))
    return false;
  // k scales the relative motion used for the time; a failure here leaves time 0.
  PredictNearestApproachTime(w, other, k, time);
  RTFVector3D atA{}, atB{};
  float distance = 0.0f;
  PredictNearestApproachPositions(&w, &other, *time, &atA, &atB, &distance);
  // A negative time means the nearest approach already lies behind them.
  return *time >= 0.0f && *time < threat.time && distance < reach;
}

// How far along `ahead` the actor (raised 0.3 off the floor) runs into the vehicle's bounds grown by
// its radius, in the frame of the vehicle's root.
std::optional<float> DistanceToVehicle(const RTTeskActorWrapper& w, const VehicleRecord& vehicle,
                                       const RTFVector3D& ahead) {
  RTFVector3D min{}, max{};
  if (!scene_node::GetBounds(vehicle.root, &min, &max)) return std::nullopt;
  RTFVector3D raised = PositionOf(w);
  raised.y += 0.3f;
  // Growing the box by the radius on every axis lets a ray from the actor's centre stand for its
  // sphere.
  const RTFVector3D grow{w.Radius, w.Radius, w.Radius, 0.0f};
  return RayMeetsNodeBox(vehicle.root, raised, ahead, Vec3Subtract(min, grow), Vec3Add(max, grow));
}

// Scans the lists for the soonest threat.
Threat FindThreat(const RTTeskActorWrapper& w, float range) {
  Threat threat;
  // Without a query list no neighbour is looked at and the empty threat is returned.
  if (!w.NeighbourQueryList) return threat;
  const RTFVector3D ahead = Vec3Scale(ForwardOf(w), range);
  const RTFVector3D own = PositionOf(w);
  float time = 0.0f;
  // Lower-ranked actors use the padded radius, k 0.75 and a reach of two padded radii; on-foot
  // higher-ranked ones below use the plain radius, k 2.5 and six radii.
  for (auto* other : ListItems<RTTeskActorWrapper>(w.FreeNeighbourList))
    if (!OffPath(own, ahead, w.PaddedRadius, *other) &&
        MeetsSooner(w, w.PaddedRadius, ahead, *other, 0.75f, 2.0f * w.PaddedRadius, threat, &time))
      threat = Threat{other, time, true};
  for (auto* other : ListItems<RTTeskActorWrapper>(w.NeighbourList)) {
    if (!other->Visible) continue;
    if (other->VehicleMode != kOnFoot) {
      // Vehicle is preferred, Ambulance is the fallback.
      const VehicleRecord* vehicle = other->Vehicle ? other->Vehicle : other->Ambulance;
      if (!vehicle || !vehicle->root) {
        RaiseFormatted(kLevelError,
                       u"RTTeskActor::SteerToAvoidActorsC2(): Actor is vehicle type, but does not have a valid "
                       u"vehicle data pointer.");
        continue;
      }
      const std::optional<float> distance = DistanceToVehicle(w, *vehicle, ahead);
      // The distance along `ahead` goes into the time slot and is ranked against meeting times.
      if (distance && *distance < threat.time) threat = Threat{other, *distance, false};
      continue;
    }
    if (!OffPath(own, ahead, w.Radius, *other) &&
        MeetsSooner(w, w.Radius, ahead, *other, 2.5f, 6.0f * w.Radius, threat, &time))
      threat = Threat{other, time, threat.weak};
  }
  return threat;
}

// +1 to pass on the side away from `toward` (relative to the actor), else -1.
float SideAwayFrom(const RTTeskActorWrapper& w, const RTFVector3D& toward) {
  // A target on the negative side of the side row, or on its line, gives +1.
  return Vec3Dot(Vec3Subtract(toward, PositionOf(w)), Row(w.Frame, kSideRow)) <= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

RTSuccess ProbeObstacles(const ActorControllerData& actor, RTTeskActorWrapper& w, float t, RTFVector3D* direction) {
  RTFVector3D future{};
  ComputeFuturePosition(w, t, &future);
  const InstanceRef tree = SceneTreeOf(actor);
  const RTFVector3D position = PositionOf(w);
  InstanceRef room;
  // Without a scene tree or a room at the actor's position there is nothing to probe.
  if (!tree.get() || !scene_tree::GetRoomByPoint(tree.get(), &position, room.out())) return kRTFailure;
  InstanceRef hitNode;
  const GroundSweep s = SweepActorSphere(tree.get(), room.get(), w, position, future, hitNode.out());
  // Only hits within 2.0 of the sweep start are avoided.
  if (!s.hit || s.distance > kFarthestHit) return kRTFailure;
  // The wedge test runs only for walls; stopping returns success with *direction left unwritten.
  if (s.wordA == room::kHitWall && Wedged(tree.get(), room.get(), s.start, s.move, Row(w.Frame, kSideRow))) {
    StopShort(w, StopReason::kWedged);
    return kRTSuccess;
  }
  const RTFVector3D forward = ForwardOf(w);
  const float most = w.MaxSteering;
  if (s.wordA == room::kHitWall) {
    // The lateral part points from the hit back across to the heading line, so the actor turns
    // away from the wall while keeping 0.75 of its steering forward.
    const RTFVector3D lateral = AcrossToward(Vec3Subtract(s.point, s.start), forward);
    *direction = Vec3Add(Vec3Scale(forward, most * kWallForward), Vec3Scale(lateral, most));
  } else if (s.wordA == room::kHitObstacle) {
    RTFVector3D away{s.point.x - position.x, 0.0f, s.point.z - position.z, 0.0f};
    // The forward part is removed from the horizontal offset to the hit, and that offset is
    // subtracted below, so the actor turns away from the obstacle.
    away = Vec3Subtract(away, Vec3Scale(forward, Vec3Dot(away, forward)));
    Vec3Normalize(&away);
    *direction = Vec3Subtract(Vec3Scale(forward, most * kNodeForward), Vec3Scale(away, most));
  } else {
    // Other hit kinds report success without writing a direction.
    return kRTSuccess;
  }
  // Steering is kept horizontal.
  direction->y = 0.0f;
  return kRTSuccess;
}

RTSuccess SteerToAvoidActorsC2(RTInstance, const ActorControllerData& actor, RTTeskActorWrapper& w, float range,
                               RTFVector3D* direction) {
  if (InRoomWithoutAvoidance(w)) return kRTFailure;
  const Threat threat = FindThreat(w, std::min(range, w.DistanceOnPath));
  // A threat that is the actor's own target is not avoided.
  if (!threat.actor || threat.actor == w.TargetActor) return kRTFailure;
  const RTTeskActorWrapper& other = *threat.actor;
  // Cosine of the angle between the two headings.
  const float q = Vec3Dot(ForwardOf(w), ForwardOf(other));
  float side = 0.0f, brake = 0.0f;
  if (q < kHeadOn) {
    RTFVector3D own{}, theirs{};
    float distance = 0.0f;
    PredictNearestApproachPositions(&w, &other, threat.time, &own, &theirs, &distance);
    // Head-on: pass on the side away from where the other will be at the meeting time.
    side = SideAwayFrom(w, theirs);
  } else if (q > kSameWay) {
    side = SideAwayFrom(w, PositionOf(other));
    // Same way: sidestep, and brake only when the threat came from NeighbourList.
    if (!threat.weak) brake = -1.0f;
  } else if (other.Speed <= w.Speed) {
    side = Vec3Dot(Row(w.Frame, kSideRow), MotionOf(other)) <= 0.0f ? 1.0f : -1.0f;
    brake = -1.0f;
  }
  const float gain = threat.weak ? kWeakGain : actor.properties.actorAvoidanceGain;
  // A maximum speed of 0 (set by a script) leaves no share of it to scale by.
  const float share = w.MaxSpeed != 0.0f ? w.Speed / w.MaxSpeed : 0.0f;
  const RTFVector3D turn = Vec3Add(Vec3Scale(ForwardOf(w), brake), Vec3Scale(Row(w.Frame, kSideRow), side));
  // Example: speed 2 of max 4 gives share 0.5; with MaxSteering 10 and weak gain 0.1 the turn is
  // scaled by 0.5.
  const RTFVector3D scaled = Vec3Scale(turn, share * w.MaxSteering * gain);
  direction->x = scaled.x;
  direction->y = scaled.y;
  direction->z = scaled.z;
  return kRTSuccess;
}

RTSuccess PredictNearestApproachTime(const RTTeskActorWrapper& a, const RTTeskActorWrapper& b, float k, float* time) {
  // Example: a still at 0 and b at x = 10 moving -1, k 1: s = 1, unit v (-1,0,0), a - b =
  // (-10,0,0), time = 10.
  const RTFVector3D v = Vec3Scale(Vec3Subtract(MotionOf(b), MotionOf(a)), k);
  const float s = Vec3Length(v);
  if (s == 0.0f) {
    *time = 0.0f;
    return kRTFailure;
  }
  *time = Vec3Dot(Vec3Scale(v, 1.0f / s), Vec3Subtract(PositionOf(a), PositionOf(b))) / s;
  return kRTSuccess;
}

RTSuccess PredictNearestApproachPositions(const RTTeskActorWrapper* a, const RTTeskActorWrapper* b, float time,
                                          RTFVector3D* atA, RTFVector3D* atB, float* distance) {
  // A null actor leaves every output unwritten.
  if (!a || !b) return kRTFailure;
  *atA = Vec3Add(PositionOf(*a), Vec3Scale(ForwardOf(*a), a->Speed * time));
  *atB = Vec3Add(PositionOf(*b), Vec3Scale(ForwardOf(*b), b->Speed * time));
  *distance = Vec3Distance(*atA, *atB);
  return kRTSuccess;
}

}  // namespace tesk::actor
