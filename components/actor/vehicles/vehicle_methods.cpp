/*
 * Reads a vehicle's placement from the rows of its root's world matrix, sets the root's
 * translation and facing, and maps between pool handles, pool indices and records for native
 * callers and scripts. The getters share WorldOf and WriteRow, which report a null vehicle under
 * the calling method's name and fail quietly when the node gives no matrix or the output pointer
 * is null. The script forms find the controller state with StateOf and go through the pool or the
 * level's GetVehicleN method, writing only the value word of their result cell.
 */
#include "vehicle_methods.h"

#include <cmath>

#include "actor_frame.h"
#include "actor_state.h"
#include "degrees.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/raise.h"
#include "kivo/support/vector.h"
#include "tesk/game_slots.h"
#include "vehicle_pool.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;


// The root's world matrix; null (reported under the method's name) for a null vehicle.
const RTFMatrix4x4* WorldOf(VehicleRecord* vehicle, const char16_t* method) {
  const RTFMatrix4x4* world = nullptr;
  // A vehicle whose node yields no world matrix fails here without a report; only a null vehicle
  // is raised.
  if (vehicle && scene_node::GetWorldMatrix(vehicle->root, &world) && world) return world;
  if (!vehicle) RaiseFormatted(kLevelError, u"RTTeskActor::%s(): NULL vehicle.", method);
  return nullptr;
}

// Copies one row of the world matrix: the position, forward or side row, as the three getters
// choose; the output is left untouched on any failure.
RTSuccess WriteRow(VehicleRecord* vehicle, const char16_t* method, FrameRow row, RTFVector3D* out) {
  const RTFMatrix4x4* world = WorldOf(vehicle, method);
  if (!world || !out) return kRTFailure;
  *out = Row(*world, row);
  return kRTSuccess;
}

}  // namespace

RTSuccess GetVehiclePositionC(RTInstance, VehicleRecord* vehicle, RTFVector3D* position) {
  return WriteRow(vehicle, u"GetVehiclePositionC", kPositionRow, position);
}

RTSuccess GetVehicleAheadVectorC(RTInstance, VehicleRecord* vehicle, RTFVector3D* ahead) {
  return WriteRow(vehicle, u"GetVehicleAheadVectorC", kForwardRow, ahead);
}

RTSuccess GetVehicleRightVectorC(RTInstance, VehicleRecord* vehicle, RTFVector3D* right) {
  return WriteRow(vehicle, u"GetVehicleRightVectorC", kSideRow, right);
}

RTSuccess SetVehiclePositionC(RTInstance, VehicleRecord* vehicle, const RTFVector3D* position) {
  if (!vehicle) {
    RaiseFormatted(kLevelError, u"RTTeskActor::SetVehiclePositionC(): NULL vehicle.");
    return kRTFailure;
  }
  // A null position fails without a report, unlike a null vehicle.
  return position ? scene_node::SetTranslation(vehicle->root, position) : kRTFailure;
}

RTSuccess VehicleLocalToWorldC(RTInstance, VehicleRecord* vehicle, const RTFVector3D* local, RTFVector3D* world) {
  const RTFMatrix4x4* placed = WorldOf(vehicle, u"VehicleLocalToWorldC");
  if (!placed || !local || !world) return kRTFailure;
  // Transformed as a point, so the root's world translation is added to the rotated local offset.
  Mat4TransformPoint(*placed, *local, world);
  return kRTSuccess;
}

RTSuccess SetVehicleOrientationC(RTInstance, VehicleRecord* vehicle, float degrees) {
  const RTFMatrix4x4* local = nullptr;
  if (!vehicle) {
    RaiseFormatted(kLevelError, u"RTTeskActor::SetVehicleOrientationC(): NULL vehicle.");
    return kRTFailure;
  }
  if (!scene_node::GetLocalMatrix(vehicle->root, &local) || !local) return kRTFailure;
  const float a = RadiansOf(degrees);
  // The copy keeps the local matrix's position row; only the side, up and forward rows are
  // replaced, so any tilt or scale on them is dropped.
  RTFMatrix4x4 m = *local;
  // Forward is (sin a, 0, cos a): 0 degrees gives +z and 90 gives +x.
  RTFVector3D forward{std::sin(a), 0.0f, std::cos(a), 0.0f};
  Vec3Normalize(&forward);
  forward.w = 0.0f;
  const RTFVector3D up{0.0f, 1.0f, 0.0f, 0.0f};
  RTFVector3D side{};
  // up × forward: for forward (0,0,1) this is (1,0,0), so at 0 degrees the side row points along
  // +x.
  Vec3Cross(up, forward, &side);
  SetRow(&m, kSideRow, side);
  SetRow(&m, kUpRow, up);
  SetRow(&m, kForwardRow, forward);
  return scene_node::SetLocalMatrix(vehicle->root, &m);
}

RTSuccess GetVehicleN(RTInstance self, uint32_t handle, VehicleRecord** vehicle) {
  // The output is nulled before the lookup, so a caller sees null on every failure past this
  // check.
  if (!vehicle) return kRTFailure;
  *vehicle = nullptr;
  const ActorControllerData* actor = StateOf(self);
  *vehicle = actor ? PooledVehicle(*actor, handle) : nullptr;
  return *vehicle ? kRTSuccess : kRTFailure;
}

RTSuccess GetPooledVehicle(RTInstance self, uint32_t index, VehicleRecord** vehicle) {
  if (!vehicle) return kRTFailure;
  *vehicle = nullptr;
  const ActorControllerData* actor = StateOf(self);
  void* record = nullptr;
  // ListDataAt fails for an index past the end, which covers an index of any size.
  if (!actor || !kivo::ListDataAt(actor->vehicles, index, &record)) return kRTFailure;
  *vehicle = static_cast<VehicleRecord*>(record);
  return kRTSuccess;
}

RTSuccess GetVehicleIndex(RTInstance self, VehicleRecord* vehicle, uint32_t* index) {
  if (!index) return kRTFailure;
  *index = kivo::actor::kNoVehicle;
  const ActorControllerData* actor = StateOf(self);
  const std::optional<uint32_t> at = actor ? PoolIndexOf(*actor, vehicle) : std::nullopt;
  if (!at) return kRTFailure;
  *index = *at;
  return kRTSuccess;
}

RTSuccess GetVehicle(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  const ActorControllerData* actor = StateOf(self);
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    const std::optional<uint32_t> at = actor ? PoolIndexOf(*actor, w.Vehicle) : std::nullopt;
    // -1 for no controller state, no vehicle on the actor, or one not in the pool, as PoolIndexOf
    // gives nothing for a null record.
    if (result) result->value.number = at ? static_cast<int32_t>(*at) : -1;
  });
}

RTSuccess GetVehicleNode(RTInstance self, ScriptObject, uint32_t count, Cell* arguments, Cell* result, VM) {
  const ActorControllerData* actor = StateOf(self);
  const std::optional<int32_t> handle = Arguments(__func__, count, arguments).Integer(0);
  // A missing or non-integer first argument fails the call; every later failure below still
  // returns success.
  if (!handle) return kRTFailure;
  VehicleRecord* vehicle = nullptr;
  // The record is had through the level's GetVehicleN method rather than the pool directly; a
  // missing state, game or result cell, or an unknown handle, leaves the result alone.
  if (!actor || !actor->game || !result ||
      !CallMethod(self, kivo::actor::kLevel, kivo::actor::kGetVehicleN, static_cast<uint32_t>(*handle), &vehicle))
    return kRTSuccess;
  uint32_t node = kNoHandle;
  // The result word is written only when the game issues a scene handle for the root.
  if (game::call::IssueSceneHandle(actor->game, vehicle->root, &node)) result->value.word = node;
  return kRTSuccess;
}

}  // namespace tesk::actor
