/*
 * Lets one character carry another by building a vehicle for the carry. CarryC checks both
 * characters, creates the vehicle and hangs its root on the carrier's CarryNode. It then seats the
 * carried character's root on seat 0 and records both in the vehicle's CarryLink. EndCarry finds
 * that link through either character and stands the carried one on the floor below where it hung.
 * It then frees the seat, detaches the vehicle and destroys it. The script calls Carry and LetGo
 * look up the wrappers and hand them on.
 */
#include "carrying.h"

#include "actor_frame.h"
#include "game_link.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/raise.h"
#include "on_foot.h"
#include "vehicle_making.h"
#include "vehicle_models.h"
#include "vehicle_nodes.h"
#include "vehicle_placement.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;
using namespace kivo::actor;

// The ambulance counts as a vehicle too.
bool OnAnyVehicle(const RTTeskActorWrapper& w) { return w.Vehicle || w.Ambulance; }

// The carry that `either` is part of; null when it is in none.
CarryLink* CarryOf(const RTTeskActorWrapper& either) {
  // A link counts only when both characters are recorded and seat 0 is in use.
  CarryLink* link = either.Vehicle ? CarryLinkOf(*either.Vehicle) : nullptr;
  return link && link->carrier && link->carried && either.Vehicle->positions[0].state == kPositionInUse ? link
                                                                                                        : nullptr;
}

// Clears only the vehicle and its mode; radii and steering are left as they are.
void WalkFree(RTTeskActorWrapper& w) {
  w.Vehicle = nullptr;
  w.VehicleMode = kOnFoot;
}

}  // namespace

RTSuccess CarryC(RTInstance, RTTeskActorWrapper& carrier, RTTeskActorWrapper& carried) {
  if (&carrier == &carried) {
    RaiseText(u"RTTeskActor::Carry(): An actor cannot carry itself.");
    return kRTFailure;
  }
  if (OnAnyVehicle(carrier) || OnAnyVehicle(carried)) {
    RaiseText(u"RTTeskActor::Carry(): The carrier or the carried actor already uses a vehicle.");
    return kRTFailure;
  }
  InstanceRef room;
  // Every refusal comes before any change, so a refused carry leaves both characters untouched.
  if (!tesk_scene_node::GetNodeRoom(carried.RootNode, room.out()) || !room.get()) {
    RaiseText(u"RTTeskActor::Carry(): Target wrapper root node should have a container room.");
    return kRTFailure;
  }
  VehicleRecord* vehicle = nullptr;
  if (!CreateCarryVehicle(&vehicle)) {
    RaiseText(u"RTTeskActor::Carry(): Unable to create carry vehicle.");
    return kRTFailure;
  }
  HangUnder(vehicle->root, carrier.CarryNode);
  carrier.Vehicle = vehicle;
  carrier.VehicleMode = kCarrier;
  carrier.SteeringConstraint = 120.0f;
  carrier.Radius = kDriverRadius;
  carrier.PaddedRadius = 0.65f;
  VehiclePosition& seat = vehicle->positions[0];
  seat.state = kPositionInUse;
  // The carried root leaves its room and hangs on the seat node at that node's origin, so it
  // follows the seat. Its Frame is reset to identity.
  LeaveContainerRoom(carried.RootNode);
  HangUnder(carried.RootNode, seat.node);
  PlaceAtOrigin(carried.RootNode, 0.0f);
  Mat4Identity(&carried.Frame);
  carried.Vehicle = vehicle;
  carried.VehicleMode = kCarried;
  *CarryLinkOf(*vehicle) = CarryLink{&carrier, &carried};
  return kRTSuccess;
}

RTSuccess EndCarry(const ActorControllerData& actor, RTTeskActorWrapper& either) {
  CarryLink* link = CarryOf(either);
  // The scene tree is fetched only inside a carry, so both kinds of failure return before any
  // change.
  const InstanceRef tree = link ? SceneTreeOf(actor) : InstanceRef();
  if (!tree.get()) return kRTFailure;
  VehicleRecord* vehicle = either.Vehicle;
  RTTeskActorWrapper& carrier = *link->carrier;
  RTTeskActorWrapper& carried = *link->carried;
  // The world matrix is read while the root still hangs on the seat. For example, a root at (3,
  // 1.2, 5) is stood at (3, 0, 5).
  const RTFMatrix4x4 carriedWorld = WorldMatrixOf(carried.RootNode);
  RTFVector3D floor = TranslationOf(carriedWorld);
  floor.y = 0.0f;
  StandInRoomAt(tree.get(), carried.RootNode, floor);
  MoveNodeTo(carried.RootNode, floor);
  carried.Frame = carriedWorld;
  carried.ViewDirectionSet = 1;
  vehicle->positions[0].state = kPositionFree;
  WalkFree(carried);
  // The vehicle root is detached from the carrier before the vehicle is destroyed.
  scene_node::Detach(vehicle->root);
  WalkFree(carrier);
  WalkAgain(carrier);
  // Only the padded radius is set back here, to the on-foot value.
  carrier.PaddedRadius = kOnFootPaddedRadius;
  DestroyVehicle(vehicle);
  return kRTSuccess;
}

RTSuccess Carry(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  RTTeskActorWrapper* carrier = WrapperOf(self, object);
  // The carried character is the script object in argument 0.
  RTTeskActorWrapper* carried = WrapperOf(self, Arguments(__func__, count, arguments).Object(0));
  return carrier && carried ? CarryC(self, *carrier, *carried) : kRTFailure;
}

RTSuccess LetGo(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  const ActorControllerData* actor = StateOf(self);
  RTTeskActorWrapper* carrier = WrapperOf(self, object);
  // Only the carrier can let go; a carried character's call fails.
  if (!actor || !carrier || carrier->VehicleMode != kCarrier) return kRTFailure;
  return EndCarry(*actor, *carrier);
}

}  // namespace tesk::actor
