#include "contacts.h"

#include <cmath>

#include "actor_frame.h"
#include "actor_vectors.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/vector.h"
#include "signals.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_frame.h"

namespace tesk::actor {

namespace {

using namespace kivo;
using kivo::actor::kContactActors;
using kivo::actor::kContactVehicleSegment;
using kivo::actor::kMaxContacts;

using kivo::actor::kOnFoot;
constexpr uint32_t kNoActorContacts = 0x80;

bool OnFoot(const RTTeskActorWrapper& w) { return w.VehicleMode == kOnFoot; }

bool Record(RTTeskActorWrapper& w, const ActorContact& contact) {
  if (w.ContactCount >= kMaxContacts) return false;
  w.Contacts[w.ContactCount++] = contact;
  return true;
}

// The segment of an actor not on foot.
void SegmentOf(const RTTeskActorWrapper& w, RTFVector3D* start, RTFVector3D* end) {
  *start = PositionOf(w);
  const RTFVector3D forward = Row(w.Frame, kForwardRow);
  const float length = VehicleSegmentLength(w.VehicleMode);
  *end = RTFVector3D{start->x + forward.x * length, start->y + forward.y * length, start->z + forward.z * length,
                     start->w};
}

// The centre p against the segment of the actor not on foot.
void TestSegment(RTTeskActorWrapper& w, RTTeskActorWrapper& other, const RTFVector3D& p,
                 const RTTeskActorWrapper& segmentOwner) {
  const float reach = w.Radius + other.Radius;
  const float length = std::fabs(VehicleSegmentLength(segmentOwner.VehicleMode));
  if (ApartBeyond(PositionOf(w), PositionOf(other),
                  reach + length * Vec3SumOfMagnitudes(Row(segmentOwner.Frame, kForwardRow))))
    return;
  RTFVector3D start{}, end{}, closest{};
  SegmentOf(segmentOwner, &start, &end);
  const float d2 = ClosestPointOnSegment(p, start, end, &closest);
  if (!(d2 < reach * reach)) return;
  RTFVector3D normal = Vec3Subtract(p, closest);
  Vec3Normalize(&normal);
  Record(w, ActorContact{&other, OnFoot(other) ? kContactActors : kContactVehicleSegment, d2, normal, {}});
}

// The actor's own part of the swept tests, the same against every other actor: its position, its
// movement over the step and its side of the quick test.
struct OwnSweep {
  RTFVector3D position;
  RTFVector3D movement;
  FirstSphere sphere;
};

OwnSweep OwnSweepOf(const RTTeskActorWrapper& w, float dt) {
  const RTFVector3D position = PositionOf(w);
  const RTFVector3D movement{w.Velocity.x * dt, 0.0f, w.Velocity.z * dt, 0.0f};
  return OwnSweep{position, movement, FirstSphereOf(w.Radius, position, movement)};
}

// The other actor's movement over the step.
RTFVector3D StepOf(const RTTeskActorWrapper& other, float dt) {
  const RTFVector3D motion = MotionOf(other);
  return RTFVector3D{motion.x * dt, 0.0f, motion.z * dt, 0.0f};
}

// Whether the other actor surely stays clear of the actor over the step: the quick part of
// TestSwept, inline in the scan, which it rules out most of the neighbours in.
[[gnu::always_inline]] inline bool SurelyClear(const OwnSweep& own, const RTTeskActorWrapper& other, float dt) {
  return SpheresCannotMeet(own.sphere, other.Radius, PositionOf(other), StepOf(other, dt), 1.0f);
}

// The exact part, for an actor the quick part keeps; out of line, so that the scan stays small.
[[gnu::noinline]] void TestSwept(RTTeskActorWrapper& w, const OwnSweep& own, RTTeskActorWrapper& other, float dt) {
  const RTFVector3D theirs = PositionOf(other);
  const RTFVector3D motion = MotionOf(other);
  const RTFVector3D b = StepOf(other, dt);
  const RTFVector3D relative = Vec3Subtract(w.Velocity, motion);
  float travel = 0.0f;
  RTFVector3D centre{};
  if (!SweptSphereTest(w.Radius, own.position, own.movement, other.Radius, theirs, b, 1.0f, &travel, &centre)) {
    // Actors found inside one another (placed so, or pressed in by another answer) touch however they
    // move, along the line between their centres.
    const RTFVector3D between{theirs.x - own.position.x, 0.0f, theirs.z - own.position.z, 0.0f};
    const float apart = Vec3Length(between);
    if (apart > 0.0f && apart < w.Radius + other.Radius)
      Record(w, ActorContact{&other, kContactActors, 0.0f, Vec3Scale(between, 1.0f / apart), relative});
    return;
  }
  RTFVector3D direction = relative;
  Vec3Normalize(&direction);
  const RTFVector3D heading = Row(other.Frame, kForwardRow);
  const float ahead = other.Speed * travel;
  RTFVector3D normal{theirs.x + heading.x * ahead - (own.position.x + direction.x * travel), 0.0f,
                     theirs.z + heading.z * ahead - (own.position.z + direction.z * travel), 0.0f};
  Vec3Normalize(&normal);
  Record(w, ActorContact{&other, kContactActors, 0.0f, normal, relative});
}

bool InRoomWithoutActorContacts(const RTTeskActorWrapper& w) {
  InstanceRef room;
  uint32_t flags = 0;
  return tesk_scene_node::GetNodeRoom(w.RootNode, room.out()) && room.get() && room::GetFlags(room.get(), &flags) &&
         (flags & kNoActorContacts);
}

}  // namespace

RTSuccess ResolveContacts(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, float dt) {
  w.ContactCount = 0;
  CheckActorContacts(w, dt);
  for (uint32_t i = 0; i < w.ContactCount; ++i) {
    auto& other = *static_cast<RTTeskActorWrapper*>(w.Contacts[i].party);
    if (!other.Moving) AskToMakeWay(self, actor, other, w);
  }
  return w.ContactCount ? kRTSuccess : kRTFailure;
}

RTSuccess CheckActorContacts(RTTeskActorWrapper& w, float dt) {
  if (InRoomWithoutActorContacts(w) || !w.NeighbourQueryList) return kRTSuccess;
  const OwnSweep own = OwnSweepOf(w, dt);
  const bool onFoot = OnFoot(w);
  for (RTTeskActorWrapper* other : ListItems<RTTeskActorWrapper>(w.NeighbourQueryList)) {
    if (other == &w || !other->Visible) continue;
    if (onFoot == OnFoot(*other)) {
      if (!SurelyClear(own, *other, dt)) TestSwept(w, own, *other, dt);
    } else if (onFoot) {
      TestSegment(w, *other, PositionOf(w), *other);
    } else {
      TestSegment(w, *other, PositionOf(*other), w);
    }
  }
  return kRTSuccess;
}

}  // namespace tesk::actor
