/*
 * Seats characters on pooled wheelchairs and gurneys, and picks the pooled vehicle that a click
 * ray meets. The script entry points CanUse*N and Use*N read a handle and a seat, look the vehicle
 * up in the actor's pool, and work on the calling script object's wrapper. CanUse*N only reports
 * whether the vehicle may be used. Use*N hands it to UseWheelchairC or UseGurneyC, which check the
 * kind, the active flag and the seat, then move scene nodes so the vehicle rides under its
 * driver's carry node or a rider sits in a seat. The Find*Clicked functions test a ray against
 * each pooled vehicle's box.
 */
#include "vehicle_seats.h"

#include <cfloat>
#include <optional>

#include "actor_frame.h"
#include "actor_state.h"
#include "driver_pose.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/raise.h"
#include "kivo/support/vector.h"
#include "node_ray.h"
#include "on_foot.h"
#include "vehicle_making.h"
#include "vehicle_nodes.h"
#include "vehicle_pool.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;
using namespace kivo::actor;

constexpr float kHalfTurn = 1.5707964f;
constexpr uint32_t kTypeBool = 6;

bool InUse(const VehicleRecord& v, int32_t seat) { return v.positions[seat].state == kPositionInUse; }


// Ties the wrapper to the vehicle in the given mode and counts it among the vehicle's users; every
// successful seating path ends here.
void TakeVehicle(RTTeskActorWrapper& w, VehicleRecord& v, VehicleMode mode) {
  w.Vehicle = &v;
  w.VehicleMode = mode;
  ++v.users;
}

// Seat 0 of a wheelchair. The chair's root leaves its room (reported, but carried on, when it had
// none), is detached, set at the origin and hung under the pusher's carry node, so it moves with
// the pusher. The pusher's steering, radius, slowing distance and mass are then set for pushing.
void PushWheelchair(RTTeskActorWrapper& w, VehicleRecord& v) {
  v.positions[0].state = kPositionInUse;
  if (!LeaveContainerRoom(v.root))
    RaiseText(u"RTTeskActor::UseWheelchairC(): Vehicle root node should have a container room.");
  scene_node::Detach(v.root);
  PlaceAtOrigin(v.root, 0.0f);
  scene_node::AddChild(w.CarryNode, v.root);
  TakeVehicle(w, v, kWheelchairPusher);
  w.SteeringConstraint = 50.0f;
  w.Radius = kDriverRadius;
  w.SlowingDistance = 1.5f;
  w.Mass = 2.0f;
  scene_node::SetForwardOffset(w.MountNode, 0.7f);
}

// A rider's root leaves its room for the seat, turned `yaw` about the vertical; its frame the turn.
void Ride(RTTeskActorWrapper& w, VehiclePosition& seat, float yaw, const char16_t* noRoom) {
  seat.state = kPositionInUse;
  if (!LeaveContainerRoom(w.RootNode)) RaiseText(noRoom);
  AttachToSeat(seat, w.RootNode);
  PlaceAtOrigin(w.RootNode, yaw);
  // A zero yaw gives the identity frame, as the wheelchair rider's does; the gurney's bed passes
  // -kHalfTurn instead.
  if (yaw == 0.0f)
    Mat4Identity(&w.Frame);
  else
    Mat4RotationY(&w.Frame, yaw);
}

// Seat 0 of a gurney. Its world matrix is read first, while its root still stands in its room,
// because once the root hangs at the origin under the carry node its placement follows the driver.
// The driver's frame takes that matrix and the driver's root moves to the gurney's old position p,
// so the gurney stays where it stood while the body node sits on seat 0.
void DriveGurney(RTTeskActorWrapper& w, VehicleRecord& v) {
  v.positions[0].state = kPositionInUse;
  RTFVector3D p{};
  const RTFMatrix4x4* world = nullptr;
  if (scene_node::GetWorldMatrix(v.root, &world) && world) {
    p = Row(*world, kPositionRow);
    w.Frame = *world;
  }
  // p stays at the origin when the world matrix cannot be read, so that case is reported here too.
  if (Vec3Distance(p, RTFVector3D{}) <= 1.0f)
    RaiseText(u"[WARNING]: RTTeskActor::UseGurneyC(): The vehicle root position is close to the origin.");
  w.ViewDirectionSet = 1;
  if (!LeaveContainerRoom(v.root))
    RaiseText(u"RTTeskActor::UseGurneyC(): Vehicle root node should have a container room. "
           u"[RTTESKACTOR_GURNEY_POSITION_DRIVER]");
  scene_node::Detach(v.root);
  PlaceAtOrigin(v.root, 0.0f);
  scene_node::AddChild(w.CarryNode, v.root);
  scene_node::Detach(w.BodyNode);
  PlaceAtOrigin(w.BodyNode, 0.0f);
  AttachToSeat(v.positions[0], w.BodyNode);
  MoveNodeTo(w.RootNode, p);
  TakeVehicle(w, v, kGurneyDriver);
  w.Mass = 3.0f;
  w.SteeringConstraint = 50.0f;
  w.Radius = kDriverRadius;
  w.PaddedRadius = 0.65f;
  w.SlowingDistance = 2.5f;
  w.PlanPathOption = 1;
  SetArmsActive(w, 1);
}

// Refusals of the gurney's seats, reported; null when the seat may be taken.
const char16_t* SeatRefusal(const RTTeskActorWrapper& w, const VehicleRecord& v, int32_t seat) {
  // A taken seat is reported before the character's own vehicle, so a character who already holds
  // a vehicle gets the in-use message when the seat is also taken.
  if (seat == 0 && InUse(v, 0))
    return u"RTTeskActorVehicle::UseGurneyC(): Position is already in use! [RTTESKACTOR_GURNEY_POSITION_DRIVER]";
  if (seat == 0 && w.Vehicle)
    return u"RTTeskActorVehicle::UseGurneyC(): Actor is already using a vehicle? [RTTESKACTOR_GURNEY_POSITION_DRIVER]";
  if (seat == 1 && InUse(v, 1))
    return u"RTTeskActorVehicle::UseGurneyC(): Position is already in use! [RTTESKACTOR_GURNEY_POSITION_BED]";
  if (seat == 1 && w.Vehicle)
    return u"RTTeskActorVehicle::UseGurneyC(): Actor is already using a vehicle? [RTTESKACTOR_GURNEY_POSITION_BED]";
  return nullptr;
}

// The answer of CanUse*N: a pooled vehicle's active flag; for the characters the full test applies
// to, also the kind, a free seat 1 and no vehicle in use.
RTSuccess CanUse(RTInstance self, ScriptObject object, ScriptArguments read, Cell* result, VehicleKind kind,
                 bool (*fullTest)(int32_t firstWord)) {
  const ActorControllerData* actor = StateOf(self);
  const std::optional<int32_t> handle = read.Integer(0);
  // A refused argument read fails before any wrapper is looked up.
  if (read.refused()) return kRTFailure;
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    const VehicleRecord* v = actor && handle ? PooledVehicle(*actor, static_cast<uint32_t>(*handle)) : nullptr;
    // The answer starts from the active flag alone; a missing handle, or one not in the pool,
    // answers false.
    bool answer = v && v->active;
    // Only characters whose AvoidPriority passes fullTest (0 or 1 for wheelchairs; 0, 1 or 3 for
    // gurneys) are also held to the kind, a free seat 1 and having no vehicle. For any other
    // character, an active vehicle of any kind answers true.
    if (v && fullTest(w.AvoidPriority) && (v->kind != kind || InUse(*v, 1) || w.Vehicle)) answer = false;
    // Without a result cell, nothing is written.
    if (!result) return;
    result->type = kTypeBool;
    result->value.word = answer ? 1 : 0;
  });
}

bool WheelchairTest(int32_t firstWord) { return firstWord == 0 || firstWord == 1; }
bool GurneyTest(int32_t firstWord) { return firstWord == 0 || firstWord == 1 || firstWord == 3; }

using UseC = RTSuccess (*)(RTInstance, RTTeskActorWrapper&, VehicleRecord&, int32_t);

RTSuccess Use(RTInstance self, ScriptObject object, ScriptArguments read, UseC use, const char16_t* notFound,
              const char16_t* refused) {
  const ActorControllerData* actor = StateOf(self);
  const std::optional<int32_t> handle = read.Integer(0);
  const std::optional<int32_t> seat = read.Integer(1);
  if (read.refused()) return kRTFailure;
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    VehicleRecord* v = actor && handle ? PooledVehicle(*actor, static_cast<uint32_t>(*handle)) : nullptr;
    if (!v)
      RaiseText(notFound);
    else if (!use(self, w, *v, seat.value_or(-1)))
      RaiseText(refused);
  });
}

// The nearest pooled record that the ray meets by `box` (the earlier of two as near), and its pool
// index; a null record when none.
struct Hit {
  VehicleRecord* record = nullptr;
  uint32_t index = 0;
};

template <class Box>
Hit Nearest(const ActorControllerData& actor, const RTFVector3D& origin, const RTFVector3D& direction, Box&& box) {
  Hit best;
  float nearest = FLT_MAX;
  uint32_t at = 0;
  for (VehicleRecord* v : ListItems<VehicleRecord>(actor.vehicles)) {
    const std::optional<float> t = box(*v, origin, direction);
    // Only a strictly nearer hit replaces the best, so of two equal distances the earlier record
    // is kept. at counts every record, met or not, so index is the record's place in the pool:
    // misses, 2.0, 2.0 give index 1.
    if (t && *t < nearest) {
      nearest = *t;
      best = Hit{v, at};
    }
    ++at;
  }
  return best;
}

}  // namespace

// Inactive vehicles are refused for both seats. Seat 0 is the pusher and needs a wheelchair, a
// free seat and a character without a vehicle. Any seat other than 0 or 1 fails here without a
// report, unlike in UseGurneyC, which reports each refusal.
RTSuccess UseWheelchairC(RTInstance, RTTeskActorWrapper& w, VehicleRecord& v, int32_t seat) {
  if (!v.active) return kRTFailure;
  if (seat == 0) {
    if (v.kind != kWheelchairKind || InUse(v, 0) || w.Vehicle) return kRTFailure;
    PushWheelchair(w, v);
    return kRTSuccess;
  }
  if (seat != 1 || InUse(v, 1) || w.Vehicle) return kRTFailure;
  Ride(w, v.positions[1], 0.0f,
       u"RTTeskActor::UseWheelchairC(): Actor root node should have a container room (unless it was from a save "
       u"game).");
  TakeVehicle(w, v, kWheelchairRider);
  return kRTSuccess;
}

// Checks run in this order: kind, active flag, seat range, then SeatRefusal, each reported before
// failing. The bed rider is laid on seat 1 turned -kHalfTurn about the vertical.
RTSuccess UseGurneyC(RTInstance, RTTeskActorWrapper& w, VehicleRecord& v, int32_t seat) {
  if (v.kind != kGurneyKind) {
    RaiseText(u"RTTeskActorVehicle::UseGurneyC(): Vehicle is not a gurney!");
    return kRTFailure;
  }
  if (!v.active) {
    RaiseText(u"RTTeskActorVehicle::UseGurneyC(): Vehicle is marked as inactive!");
    return kRTFailure;
  }
  if (seat != 0 && seat != 1) {
    RaiseFormatted(kLevelError, u"RTTeskActorVehicle::UseGurneyC(): Position index not valid! (%d)", seat);
    return kRTFailure;
  }
  if (const char16_t* refusal = SeatRefusal(w, v, seat)) {
    RaiseText(refusal);
    return kRTFailure;
  }
  if (seat == 0) {
    DriveGurney(w, v);
    return kRTSuccess;
  }
  Ride(w, v.positions[1], -kHalfTurn,
       u"RTTeskActor::UseGurneyC(): Actor root node should have a container room (unless it was from a save game). "
       u"[RTTESKACTOR_GURNEY_POSITION_BED]");
  TakeVehicle(w, v, kOnGurney);
  return kRTSuccess;
}

RTSuccess CanUseWheelchairN(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  return CanUse(self, object, Arguments(__func__, count, arguments), result, kWheelchairKind, WheelchairTest);
}

RTSuccess CanUseGurneyN(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  return CanUse(self, object, Arguments(__func__, count, arguments), result, kGurneyKind, GurneyTest);
}

RTSuccess UseWheelchairN(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  return Use(self, object, Arguments(__func__, count, arguments), UseWheelchairC,
             u"RTTeskActorVehicle::UseWheelchairN(): Wheelchair handle was not found in vehicle pool.",
             u"RTTeskActorVehicle::UseWheelchairN(): Unable to use wheelchair.");
}

RTSuccess UseGurneyN(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  return Use(self, object, Arguments(__func__, count, arguments), UseGurneyC,
             u"RTTeskActorVehicle::UseGurneyN(): Vehicle handle was not found in vehicle pool.",
             u"RTTeskActorVehicle::UseGurneyN(): Unable to use gurney.");
}

// A wheelchair is picked by the bounding box of the entity on its loaded model's root. A vehicle
// whose model root has no entity or no box is skipped.
RTSuccess FindWheelchairClicked(RTInstance self, const RTFVector3D* origin, const RTFVector3D* direction,
                                uint32_t* handle) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !origin || !direction || !handle) return kRTFailure;
  const Hit best = Nearest(
      *actor, *origin, *direction,
      [](const VehicleRecord& v, const RTFVector3D& o, const RTFVector3D& d) -> std::optional<float> {
        const RTInstance modelRoot = static_cast<const LoadedModel*>(v.model)->modelRoot;
        InstanceRef carried;
        RTFVector3D min{}, max{};
        if (!scene_node::GetEntity(modelRoot, carried.out()) || !carried.get() ||
            !renderable::GetBoundingBox(carried.get(), &min, &max))
          return std::nullopt;
        return RayMeetsNodeBox(modelRoot, o, d, min, max);
      });
  if (!best.record) return kRTFailure;
  *handle = HandleOf(*actor, best.record);
  return kRTSuccess;
}

// A gurney is picked by the bounds of its root node, and its pool index, not a handle, is written.
RTSuccess FindGurneyClicked(RTInstance self, const RTFVector3D* origin, const RTFVector3D* direction, uint32_t* index) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !origin || !direction || !index) return kRTFailure;
  const Hit best = Nearest(*actor, *origin, *direction,
                           [](const VehicleRecord& v, const RTFVector3D& o, const RTFVector3D& d) -> std::optional<float> {
                             RTFVector3D min{}, max{};
                             if (!scene_node::GetBounds(v.root, &min, &max)) return std::nullopt;
                             return RayMeetsNodeBox(v.root, o, d, min, max);
                           });
  if (!best.record) return kRTFailure;
  *index = best.index;
  return kRTSuccess;
}

}  // namespace tesk::actor
