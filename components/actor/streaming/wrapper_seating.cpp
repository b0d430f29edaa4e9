/*
 * Restores where a character read from its block stands and what it rides. PlaceInRoom sets the
 * root to its saved matrix and files it in the room under that point. ReadVehicleReference reads
 * the vehicle sub-block and either records a carrier's carried index or seats the character again
 * on a pooled wheelchair or gurney, and BoardAmbulance retakes the ambulance seat. SettleOnFoot
 * then releases the vehicles of any character left with nothing to ride.
 */
#include "wrapper_seating.h"

#include "ambulance.h"
#include "game_link.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "kivo/support/raise.h"
#include "ordered_reads.h"
#include "release_vehicle.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_nodes.h"
#include "vehicle_placement.h"
#include "vehicle_seats.h"
#include "wrapper_block.h"

namespace tesk::actor {

namespace {

using namespace kivo;
using namespace kivo::actor;

// The seat a wheelchair or gurney user takes again by its mode: the rider and the bed's patient sit
// on seat 1, the pusher and the driver on seat 0.
RTSuccess TakeSeat(RTInstance self, RTTeskActorWrapper& w, VehicleRecord& vehicle) {
  // Anything that is not a wheelchair is treated as a gurney; ReadVehicleReference lets only these
  // two kinds through. For example, a kWheelchairRider takes seat 1 and a pusher takes seat 0.
  if (vehicle.kind == kWheelchairKind)
    return UseWheelchairC(self, w, vehicle, w.VehicleMode == kWheelchairRider ? 1 : 0);
  return UseGurneyC(self, w, vehicle, w.VehicleMode == kOnGurney ? 1 : 0);
}

void OnFoot(RTInstance self, RTTeskActorWrapper& w) {
  // Every vehicle is released before the mode changes, so none still holds the character.
  ReleaseEveryVehicle(self, &w);
  w.VehicleMode = kOnFoot;
}

}  // namespace

SeatedBody SeatedBody::Of(const RTTeskActorWrapper& w) {
  return {w.Frame,  w.Mass,         w.SteeringConstraint, w.MaxSteering,
          w.Radius, w.PaddedRadius, w.SlowingDistance,    w.PlanPathOption};
}

void SeatedBody::PutBack(RTTeskActorWrapper& w) const {
  w.Frame = frame;
  w.Mass = mass;
  w.SteeringConstraint = steeringConstraint;
  w.MaxSteering = maxSteering;
  w.Radius = radius;
  w.PaddedRadius = paddedRadius;
  w.SlowingDistance = slowingDistance;
  w.PlanPathOption = planPathOption;
}

// The root stands where it was saved at once: it is put in its room here, so it needs no movement
// for the transform update to find it, and a load leaves every character where it was.
bool PlaceInRoom(ActorControllerData& actor, RTTeskActorWrapper& w, const RTFMatrix4x4& root) {
  const RTFVector3D at{root.m[3][0], root.m[3][1], root.m[3][2], 0.0f};
  scene_node::SetLocalMatrix(w.RootNode, &root);
  tesk_scene_node::ApplyMovement(w.RootNode);
  EnsureGame(actor);
  const InstanceRef tree = SceneTreeOf(actor);
  if (!tree.get()) {
    RaiseText(u"RTTeskActor::RTTeskActorWrapperStreamIn(): Unable to get the scene tree.");
    return false;
  }
  const InstanceRef room =
      RoomAt(tree.get(), at, u"RTTeskActor::RTTeskActorWrapperStreamIn(): Unable to get room by point.");
  if (!room.get()) return false;
  // The root leaves any room it was in before the transforms update and it joins the room under
  // its point.
  LeaveContainerRoom(w.RootNode);
  scene_tree::UpdateTransforms(tree.get(), 0);
  return room::AddNode(room.get(), w.RootNode) != 0;
}

bool ReadVehicleReference(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w,
                          RTInstance stream, bool take) {
  uint32_t version = 0, kind = 0;
  int32_t reference = -1;
  OrderedReads in{stream};
  in.U32(version);
  // Only a version that was actually read is checked; a failed read is caught by the ok test on
  // the next line.
  if (in.ok && version > kVehicleReferenceVersion) {
    RaiseText(u"Stream is newer than reader");
    return false;
  }
  if (!in.U32(kind).I32(reference).ok) return false;
  // A check stops here, after the whole sub-block has been read.
  if (!take) return true;
  // Mirrors the writer: a carrier's reference is the carried character's save index, kept for a
  // later bind.
  if (kind == kCarryKind && w.VehicleMode == kCarrier) {
    w.CarriedActorIndex = reference;
    return true;
  }
  void* found = nullptr;
  // A negative reference, or one outside the pool, seats nobody yet still counts as success;
  // SettleOnFoot decides the rest.
  if (reference < 0 || !ListDataAt(actor.vehicles, static_cast<uint32_t>(reference), &found)) return true;
  auto* vehicle = static_cast<VehicleRecord*>(found);
  // Any other pooled kind marks the block as damaged.
  if (vehicle->kind != kWheelchairKind && vehicle->kind != kGurneyKind) return false;
  TakeSeat(self, w, *vehicle);
  return true;
}

void BoardAmbulance(RTInstance self, RTTeskActorWrapper& w) {
  if (!UseAmbulanceC(self, w, w.AmbulanceSeat)) OnFoot(self, w);
}

void SettleOnFoot(RTInstance self, RTTeskActorWrapper& w) {
  const bool awaitsCarried = w.VehicleMode == kCarrier && w.CarriedActorIndex >= 0;
  // For example, a carrier with CarriedActorIndex 3 keeps its mode until that character is bound.
  if (w.Vehicle || w.Ambulance || awaitsCarried || w.VehicleMode == kUnfollowedGroup) return;
  OnFoot(self, w);
}

}  // namespace tesk::actor
