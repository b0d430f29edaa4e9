#include "release_vehicle.h"

#include "actor_frame.h"
#include "actor_state.h"
#include "carrying.h"
#include "driver_pose.h"
#include "game_link.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/raise.h"
#include "on_foot.h"
#include "path_store.h"
#include "vehicle_nodes.h"
#include "vehicle_placement.h"
#include "vehicle_track.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;
using namespace kivo::actor;

constexpr float kDriverBehind = 2.3461031f;  // the length of the ambulance driver's seat offset in x-z
constexpr float kGurneyBehind = 2.7353948f;  // the length of the ambulance's gurney seat offset in x-z
constexpr float kWalkingSteering = 20.0f;    // the maximum steering a wrapper starts with

// The vehicle's root stands free in the room under it, placed where it was drawn; returns that
// world matrix.
RTFMatrix4x4 StandVehicleFree(RTInstance tree, RTInstance root) {
  const RTFMatrix4x4 world = WorldMatrixOf(root);
  StandInRoomAt(tree, root, TranslationOf(world));
  scene_node::SetLocalMatrix(root, &world);
  return world;
}

// The actor's body hangs on its own root again.
void TakeBackBody(RTTeskActorWrapper& w) {
  scene_node::Detach(w.BodyNode);
  scene_node::AddChild(w.RootNode, w.BodyNode);
}

// The driver or pusher walks again, with the mass of one on foot and no mount offset. Nothing of the
// drive stays for the next vehicle: a turn on the spot under way, the wheel's angle, the lagged yaw
// rate, the speed steered for, the standstill measure and the track all start again.
void StepOff(RTTeskActorWrapper& w) {
  WalkAgain(w);
  w.Mass = 1.0f;
  MoveNodeTo(w.MountNode, RTFVector3D{});
  w.WheelAngle = 0.0f;
  w.AngularVelocity = RTFVector3D{};
  w.DesiredVehicleSpeed = 0.0f;
  RestartHeadway(w);
  ForgetTrack(w);
}

// The point `distance` behind a matrix's translation along its forward row.
RTFVector3D Behind(const RTFMatrix4x4& world, float distance) {
  return Vec3Subtract(TranslationOf(world), Vec3Scale(Row(world, kForwardRow), distance));
}

void LeaveAmbulance(RTInstance tree, RTTeskActorWrapper& w) {
  VehicleRecord& ambulance = *w.Ambulance;
  if (w.AmbulanceSeat == 0) {
    const RTFMatrix4x4 world = StandVehicleFree(tree, ambulance.root);
    TakeBackBody(w);
    MoveNodeTo(w.RootNode, Behind(world, kDriverBehind));
    StepOff(w);
    w.VehicleMode = kOnFoot;
    w.MaxSteering = kWalkingSteering;
  } else if (w.AmbulanceSeat == 1 && w.Vehicle) {
    const RTInstance gurney = w.Vehicle->root;
    const RTFMatrix4x4 world = StandVehicleFree(tree, gurney);
    RTFVector3D behind = Behind(world, kGurneyBehind);
    behind.y = 0.0f;
    MoveNodeTo(gurney, behind);
  } else {
    return;
  }
  FreeSeat(ambulance, static_cast<uint32_t>(w.AmbulanceSeat));
  w.Ambulance = nullptr;
  w.AmbulanceSeat = -1;
}

// A rider's root stands free at the place it was drawn.
RTFMatrix4x4 StandRiderFree(RTInstance tree, RTTeskActorWrapper& w) {
  const RTFMatrix4x4 world = WorldMatrixOf(w.RootNode);
  StandInRoomAt(tree, w.RootNode, TranslationOf(world));
  MoveNodeTo(w.RootNode, TranslationOf(world));
  return world;
}

void LeaveGurneyBed(RTInstance tree, RTTeskActorWrapper& w, const RTFMatrix4x4& gurney) {
  const RTFMatrix4x4 world = StandRiderFree(tree, w);
  RTFMatrix4x4 frame = gurney;
  SetRow(&frame, kPositionRow, Row(world, kPositionRow));
  RTFMatrix4x4 quarterTurn;
  Mat4RotationY(&quarterTurn, kHalfPi);
  Mat4Multiply(frame, quarterTurn, &w.Frame);
  w.ViewDirectionSet = 1;
}

void LeaveVehicle(RTInstance tree, RTTeskActorWrapper& w) {
  VehicleRecord& vehicle = *w.Vehicle;
  switch (w.VehicleMode) {
    case kGurneyDriver: {
      const RTFMatrix4x4 seat = WorldMatrixOf(vehicle.positions[0].node);
      StandVehicleFree(tree, vehicle.root);
      TakeBackBody(w);
      MoveNodeTo(w.RootNode, TranslationOf(seat));
      StepOff(w);
      w.PaddedRadius = kOnFootPaddedRadius;
      w.SlowingDistance = w.MaxSpeed;
      w.PlanPathOption = 0;
      SetArmsActive(w, 0);
      FreeSeat(vehicle, 0);
      break;
    }
    case kOnGurney:
      LeaveGurneyBed(tree, w, WorldMatrixOf(vehicle.root));
      FreeSeat(vehicle, 1);
      break;
    case kWheelchairPusher:
      StandVehicleFree(tree, vehicle.root);
      StepOff(w);
      w.SlowingDistance = w.MaxSpeed;
      FreeSeat(vehicle, 0);
      break;
    case kWheelchairRider:
      w.Frame = StandRiderFree(tree, w);
      FreeSeat(vehicle, 1);
      break;
    default:
      break;
  }
  w.Vehicle = nullptr;
  w.VehicleMode = kOnFoot;
}

}  // namespace

RTSuccess ReleaseVehicle(RTInstance self, RTTeskActorWrapper* wrapper) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !wrapper) return kRTFailure;
  RTTeskActorWrapper& w = *wrapper;
  if (!w.Ambulance && !w.Vehicle) return kRTSuccess;
  EnsureGame(*actor);
  const InstanceRef tree = SceneTreeOf(*actor);
  if (!tree.get()) {
    RaiseFormatted(kLevelError, u"RTTeskActorVehicle::ReleaseVehicle(): Got a NULL scene tree.");
    return kRTFailure;
  }
  if (w.Ambulance) {
    LeaveAmbulance(tree.get(), w);
    return kRTSuccess;
  }
  if (w.VehicleMode == kCarrier || w.VehicleMode == kCarried) return EndCarry(*actor, w);
  LeaveVehicle(tree.get(), w);
  return kRTSuccess;
}

void ReleaseEveryVehicle(RTInstance self, RTTeskActorWrapper* wrapper) {
  for (int pass = 0; pass < 2 && wrapper && (wrapper->Vehicle || wrapper->Ambulance); ++pass)
    ReleaseVehicle(self, wrapper);
}

RTSuccess ReleaseVehicleN(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  RTTeskActorWrapper* w = WrapperOf(self, object);
  if (!w) return kRTFailure;
  if (!ReleaseVehicle(self, w))
    RaiseFormatted(kLevelError, u"RTTeskActor::ReleaseVehicle(): Unable to release vehicle!");
  return kRTSuccess;
}

}  // namespace tesk::actor
