/*
 * Handles the controller's single ambulance record, which is kept in
 * ActorControllerData::ambulance, and the script methods that act on it. CreateAmbulance replaces
 * the record, emptying the old one first. ShowAmbulance places it in the room at a point and marks
 * it active. HideAmbulance and ResetAmbulance take it out of the world or empty its seats.
 * UseAmbulanceC puts a wrapper in seat 0 as the driver, or loads its gurney into seat 1, and sets
 * the wrapper's Ambulance and AmbulanceSeat to point back at the record. So the order is Create,
 * then Show, then Use, since a seat can be taken only while the ambulance is active.
 */
#include "ambulance.h"

#include "actor_frame.h"
#include "actor_state.h"
#include "game_link.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/raise.h"
#include "release_vehicle.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_making.h"
#include "vehicle_methods.h"
#include "vehicle_nodes.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;
using namespace kivo::actor;

// The driver's maximum steering of 10 is stored as 10 × 0.03 = 0.3.
constexpr float kStepsToStored = 0.03f;  // a maximum steering magnitude is stored times this
constexpr char16_t kNoRoomToTake[] = u"RTTeskActor::UseAmbulance(): Vehicle root node should have a container room.";


VehicleRecord* TheAmbulance(RTInstance self) {
  const ActorControllerData* actor = StateOf(self);
  return actor ? actor->ambulance : nullptr;
}

// Releases every character of the game whose ambulance it is; false when one could not be.
bool ReleaseRiders(RTInstance self, ActorControllerData& actor, const VehicleRecord* ambulance) {
  List* actors = nullptr;
  // With no game or no actor list there is nothing to release, and that counts as success.
  if (!EnsureGame(actor) || !game::call::GetActorList(actor.game, &actors)) return true;
  bool all = true;
  for (RTTeskActorWrapper* w : ListItems<RTTeskActorWrapper>(actors))
    if (w->Ambulance == ambulance && !ReleaseVehicle(self, w)) all = false;
  return all;
}

// The riders released, then whatever still hangs on a seat detached and each seat freed.
bool Empty(RTInstance self, ActorControllerData& actor, VehicleRecord& ambulance) {
  const bool released = ReleaseRiders(self, actor, &ambulance);
  // Seats already marked kNoPosition are skipped. Any node still attached to a seat is detached
  // before the seat is freed, which covers nodes no rider released.
  for (uint32_t seat = 0; seat < kVehiclePositions; ++seat) {
    if (ambulance.positions[seat].state == kNoPosition) continue;
    if (ambulance.positions[seat].attached) scene_node::Detach(ambulance.positions[seat].attached);
    FreeSeat(ambulance, seat);
  }
  return released;
}

// While driven the ambulance hangs under its driver, in no room.
bool Driven(const VehicleRecord& ambulance) { return ambulance.positions[0].state == kPositionInUse; }

void Hide(VehicleRecord& ambulance) {
  LeaveContainerRoom(ambulance.root);
  ambulance.active = 0;
}

RTSuccess Drive(RTTeskActorWrapper& w, VehicleRecord& ambulance) {
  VehiclePosition& seat = ambulance.positions[0];
  // The seat is marked in use first, so Driven reports this ambulance as driven from this point
  // on.
  seat.state = kPositionInUse;
  if (!LeaveContainerRoom(ambulance.root)) RaiseText(kNoRoomToTake);
  scene_node::Detach(ambulance.root);
  const RTFMatrix4x4* local = nullptr;
  // The ambulance's position is read before PlaceAtOrigin resets it. The driver's root is then
  // moved there, so the driver stands where the ambulance was. Without a local matrix the position
  // is the origin.
  const RTFVector3D stood =
      scene_node::GetLocalMatrix(ambulance.root, &local) && local ? TranslationOf(*local) : RTFVector3D{};
  PlaceAtOrigin(ambulance.root, 0.0f);
  // The ambulance is re-parented under the driver's carry node, so it moves with the driver and
  // belongs to no room.
  scene_node::AddChild(w.CarryNode, ambulance.root);
  AttachToSeat(seat, w.BodyNode);
  MoveNodeTo(w.RootNode, stood);
  w.VehicleMode = kAmbulanceDriver;
  w.Ambulance = &ambulance;
  w.AmbulanceSeat = 0;
  w.SteeringConstraint = 40.0f;
  w.Radius = 0.3f;
  w.Mass = 30.0f;
  w.MaxSteering = 10.0f * kStepsToStored;
  scene_node::SetForwardOffset(w.MountNode, 0.0f);
  return kRTSuccess;
}

RTSuccess Load(RTTeskActorWrapper& w, VehicleRecord& ambulance) {
  // Seat 1 takes the gurney the wrapper holds rather than the wrapper's own body. UseAmbulanceC
  // has already checked that the vehicle is a gurney.
  VehicleRecord& gurney = *w.Vehicle;
  VehiclePosition& seat = ambulance.positions[1];
  seat.state = kPositionInUse;
  if (!LeaveContainerRoom(gurney.root)) RaiseText(kNoRoomToTake);
  AttachToSeat(seat, gurney.root);
  PlaceAtOrigin(gurney.root, 0.0f);
  w.Ambulance = &ambulance;
  w.AmbulanceSeat = 1;
  return kRTSuccess;
}

// A row of the ambulance root's local placement into the result's vector.
RTSuccess WriteLocalRow(RTInstance self, Cell* result, FrameRow row) {
  const VehicleRecord* ambulance = TheAmbulance(self);
  const RTFMatrix4x4* local = nullptr;
  // With no ambulance or no local matrix the result is left as it was, and the call still
  // succeeds.
  if (ambulance && scene_node::GetLocalMatrix(ambulance->root, &local) && local)
    WriteVectorResult(result, Row(*local, row));
  return kRTSuccess;
}

// The driver's seat moved to `at` inside the model and turned `yaw` about the vertical.
RTSuccess PlaceDriverSeat(RTInstance self, const RTFVector3D& at, float yaw) {
  if (const VehicleRecord* ambulance = TheAmbulance(self)) {
    MoveNodeTo(ambulance->positions[0].node, at);
    scene_node::SetTurn(ambulance->positions[0].node, yaw);
  }
  return kRTSuccess;
}

}  // namespace

RTSuccess CreateAmbulance(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  VehicleRecord* old = actor->ambulance;
  // If the old ambulance cannot be emptied, the creation fails and the old record stays in place.
  if (old && !Empty(self, *actor, *old)) return kRTFailure;
  VehicleRecord* made = nullptr;
  // The new vehicle is made before the old one is destroyed, so a failed creation leaves the old
  // record (already emptied) in place.
  if (!CreateAmbulanceVehicle(&made)) return kRTFailure;
  if (old) {
    Hide(*old);
    DestroyVehicle(old);
  }
  actor->ambulance = made;
  return kRTSuccess;
}

RTSuccess ShowAmbulance(RTInstance self, const RTFVector3D* point) {
  ActorControllerData* actor = StateOf(self);
  VehicleRecord* ambulance = actor ? actor->ambulance : nullptr;
  if (!ambulance) {
    RaiseText(u"RTTeskActor::ShowAmbulance(): Ambulance was not created.");
    return kRTFailure;
  }
  if (!point) return kRTFailure;
  // A driven ambulance hangs under its driver, so it cannot be placed in a room.
  if (Driven(*ambulance)) {
    RaiseText(u"RTTeskActor::ShowAmbulance(): The ambulance is being driven.");
    return kRTFailure;
  }
  ambulance->active = 1;
  MoveNodeTo(ambulance->root, *point);
  EnsureGame(*actor);
  const InstanceRef tree = SceneTreeOf(*actor);
  if (!tree.get()) return kRTFailure;
  InstanceRef room;
  // The room is looked up from the same point the root was just moved to.
  if (!scene_tree::GetRoomByPoint(tree.get(), point, room.out()) || !room.get()) {
    RaiseText(u"RTTeskActor::AddAmbulance(): Unable to get room by point.");
    return kRTFailure;
  }
  // The root is taken out of any room it is in before it is added to the new one, so it never sits
  // in two rooms.
  LeaveContainerRoom(ambulance->root);
  return room::AddNode(room.get(), ambulance->root);
}

// A driven ambulance lets its riders out first, so that it leaves the world with them on foot.
RTSuccess HideAmbulance(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  VehicleRecord* ambulance = actor ? actor->ambulance : nullptr;
  if (!ambulance) {
    RaiseText(u"RTTeskActor::HideAmbulance(): Ambulance was not created.");
    return kRTFailure;
  }
  // Only a driven ambulance is emptied here, and if emptying fails it stays out in the world.
  if (Driven(*ambulance) && !Empty(self, *actor, *ambulance)) return kRTFailure;
  Hide(*ambulance);
  return kRTSuccess;
}

RTSuccess ResetAmbulance(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !actor->ambulance) {
    RaiseText(u"RTTeskActor::HideAmbulance(): Ambulance was not created.");
    return kRTFailure;
  }
  // The result of Empty is ignored: a rider that fails to release still leaves ResetAmbulance
  // succeeding.
  Empty(self, *actor, *actor->ambulance);
  return kRTSuccess;
}

RTSuccess GetAmbulanceRecord(RTInstance self, VehicleRecord** ambulance) {
  if (!ambulance) return kRTFailure;
  *ambulance = TheAmbulance(self);
  return *ambulance ? kRTSuccess : kRTFailure;
}

RTSuccess UseAmbulanceC(RTInstance self, RTTeskActorWrapper& w, int32_t seat) {
  VehicleRecord* ambulance = TheAmbulance(self);
  // A seat is refused when the ambulance is inactive, the seat is not 0 or 1, the seat is already
  // in use, or the wrapper already uses an ambulance. For example, a second driver asking for seat
  // 0 is refused while seat 0 is in use.
  if (!ambulance || !ambulance->active || (seat != 0 && seat != 1) ||
      ambulance->positions[seat].state == kPositionInUse || w.Ambulance)
    return kRTFailure;
  // Driving requires empty hands: a wrapper that holds any vehicle cannot take seat 0.
  if (seat == 0) return w.Vehicle ? kRTFailure : Drive(w, *ambulance);
  return w.Vehicle && w.Vehicle->kind == kGurneyKind ? Load(w, *ambulance) : kRTFailure;
}

RTSuccess UseAmbulance(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  RTTeskActorWrapper* w = WrapperOf(self, object);
  const std::optional<int32_t> seat = Arguments(__func__, count, arguments).Integer(0);
  // The call fails if the object has no wrapper or the first argument is not an integer.
  return w && seat ? UseAmbulanceC(self, *w, *seat) : kRTFailure;
}

RTSuccess GetAmbulancePosition(RTInstance self, ScriptObject, uint32_t, Cell*, Cell* result, VM) {
  return WriteLocalRow(self, result, kPositionRow);
}

RTSuccess GetAmbulanceAheadVector(RTInstance self, ScriptObject, uint32_t, Cell*, Cell* result, VM) {
  return WriteLocalRow(self, result, kForwardRow);
}

RTSuccess GetAmbulanceSideVector(RTInstance self, ScriptObject, uint32_t, Cell*, Cell* result, VM) {
  return WriteLocalRow(self, result, kSideRow);
}

RTSuccess SetAmbulancePosition(RTInstance self, ScriptObject, uint32_t count, Cell* arguments, Cell*, VM) {
  const VehicleRecord* ambulance = TheAmbulance(self);
  const RTFVector3D* at = Arguments(__func__, count, arguments).Vector(0);
  // A missing or mistyped vector fails the call. A valid vector with no ambulance succeeds and
  // changes nothing.
  if (!at) return kRTFailure;
  if (ambulance) MoveNodeTo(ambulance->root, *at);
  return kRTSuccess;
}

RTSuccess SetAmbulanceOrientation(RTInstance self, ScriptObject, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<float> degrees = Arguments(__func__, count, arguments).Real(0);
  if (!degrees) return kRTFailure;
  if (VehicleRecord* ambulance = TheAmbulance(self)) SetVehicleOrientationC(self, ambulance, *degrees);
  return kRTSuccess;
}

RTSuccess AmbulanceLocalToWorld(RTInstance self, ScriptObject, uint32_t count, Cell* arguments, Cell* result, VM) {
  const RTFVector3D* local = Arguments(__func__, count, arguments).Vector(0);
  if (!local) return kRTFailure;
  // The world point is written only into a vector the caller already supplied in the result cell.
  if (VehicleRecord* ambulance = TheAmbulance(self); ambulance && result && result->value.vector)
    VehicleLocalToWorldC(self, ambulance, local, result->value.vector);
  return kRTSuccess;
}

RTSuccess SetDriverInAmbulance(RTInstance self, ScriptObject, uint32_t, Cell*, Cell*, VM) {
  // Seat 0 is moved to its inside position and turned a quarter turn; SetDriverOutAmbulance below
  // moves it outside and turns it the opposite way.
  return PlaceDriverSeat(self, RTFVector3D{-0.596f, 0.0f, -1.33f, 0.0f}, kHalfPi);
}

RTSuccess SetDriverOutAmbulance(RTInstance self, ScriptObject, uint32_t, Cell*, Cell*, VM) {
  return PlaceDriverSeat(self, RTFVector3D{-0.022f, 0.0f, -2.346f, 0.0f}, -kHalfPi);
}

}  // namespace tesk::actor
