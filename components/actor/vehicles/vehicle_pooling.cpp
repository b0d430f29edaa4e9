/*
 * Adds and removes pooled wheelchairs and gurneys, and holds their script objects. Add and Remove
 * do the work for both kinds, KindTexts giving each kind its creator and error texts. Add creates
 * the record, places its root at the point, puts it in the room there and pools it, undoing all of
 * this when any step fails; Remove requires the record pooled and in a room before unpooling and
 * destroying it. RemoveVehicle and RemoveAllVehicles also give up the script object a vehicle
 * holds through HoldVehicleObject, and the gurney reset rewinds its rigids and moves it back to
 * its local origin.
 */
#include "vehicle_pooling.h"

#include <vector>

#include "actor_state.h"
#include "game_link.h"
#include "kivo/rigid/rigid_calls.h"
#include "kivo/support/raise.h"
#include "release_vehicle.h"
#include "tesk/game_slots.h"
#include "varno/scripting_calls.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_making.h"
#include "vehicle_nodes.h"
#include "vehicle_placement.h"
#include "vehicle_pool.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// The creator and error texts of one pooled kind, so that one Add and one Remove serve both kinds.
struct KindTexts {
  RTSuccess (*create)(VehicleRecord**);
  const char16_t* cannotCreate;
  const char16_t* noRoom;
  const char16_t* notPooled;
  const char16_t* noContainer;
  const char16_t* notRemovedWithAll;
};

constexpr KindTexts kWheelchairTexts{
    CreateWheelchair, u"RTTeskActor::AddWheelchair(): Unable to create vehicle.",
    u"RTTeskActor::AddWheelchair(): Unable to get room by point.",
    u"RTTeskActor::RemoveWheelchair(): Unable to find wheelchair in the vehicle pool.",
    u"RTTeskActor::RemoveWheelchair(): Vehicle root node should have a container room.",
    u"RTTeskActor::RemoveAllVehicles(): Unable to remove wheelchair."};
constexpr KindTexts kGurneyTexts{CreateGurney, u"RTTeskActor::AddGurney(): Unable to create gurney vehicle.",
                                 u"RTTeskActor::AddGurney(): Unable to get room by point.",
                                 u"RTTeskActor::RemoveGurney(): Unable to find gurney in the vehicle pool.",
                                 u"RTTeskActor::RemoveGurney(): Vehicle root node should have a container room.",
                                 u"RTTeskActor::RemoveAllVehicles(): Unable to remove gurney."};

// The texts of a pooled kind; null for any other kind.
const KindTexts* TextsOf(kivo::actor::VehicleKind kind) {
  switch (kind) {
    case kivo::actor::kWheelchairKind:
      return &kWheelchairTexts;
    case kivo::actor::kGurneyKind:
      return &kGurneyTexts;
    default:
      return nullptr;
  }
}

RTSuccess Add(RTInstance self, const RTFVector3D* point, uint32_t* handle, const KindTexts& texts) {
  if (!handle) return kRTFailure;
  *handle = kivo::actor::kNoVehicle;
  ActorControllerData* actor = StateOf(self);
  if (!actor || !point) return kRTFailure;
  VehicleRecord* vehicle = nullptr;
  if (!texts.create(&vehicle)) {
    RaiseText(texts.cannotCreate);
    return kRTFailure;
  }
  // The root is placed at the point before the room is looked up and joined, so it stands there
  // when it joins.
  vehicle->active = 1;
  MoveNodeTo(vehicle->root, *point);
  // Its result is not checked; a missing game shows up below as an empty tree and so no room.
  EnsureGame(*actor);
  const InstanceRef tree = SceneTreeOf(*actor);
  // RoomAt falls back to room 0, raising noRoom; with no tree there is no room and the add fails.
  const InstanceRef room = tree.get() ? RoomAt(tree.get(), *point, texts.noRoom) : InstanceRef();
  // The vehicle is pooled only once its root has joined a room.
  const uint32_t made = room.get() && room::AddNode(room.get(), vehicle->root) ? PoolVehicle(*actor, vehicle)
                                                                                 : kivo::actor::kNoVehicle;
  // Undoing the add: the root leaves the room it joined and the record is destroyed, so a failed
  // add leaves nothing pooled or standing.
  if (made == kivo::actor::kNoVehicle) {
    if (room.get()) room::RemoveNode(room.get(), vehicle->root);
    DestroyVehicle(vehicle);
    return kRTFailure;
  }
  *handle = made;
  return kRTSuccess;
}

RTSuccess Remove(RTInstance self, VehicleRecord* vehicle, const KindTexts& texts) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  // The record must be in this controller's pool; a null record also fails here.
  if (!PoolIndexOf(*actor, vehicle)) {
    RaiseText(texts.notPooled);
    return kRTFailure;
  }
  // A root in no room fails the removal, leaving the vehicle pooled and alive.
  if (!LeaveContainerRoom(vehicle->root)) {
    RaiseText(texts.noContainer);
    return kRTFailure;
  }
  // Unpooled before it is destroyed, so no handle resolves to a freed record.
  UnpoolVehicle(*actor, vehicle);
  DestroyVehicle(vehicle);
  return kRTSuccess;
}

// The native reference of a vehicle on its script object given up.
void DropObject(const ActorControllerData& actor, void* object) {
  // Does nothing for a null object or when the controller has no script.
  if (object && actor.script)
    varno::scripting::CollectorReleaseObjectC(actor.script, static_cast<ScriptObject>(object));
}

// Every character of the game on a pooled vehicle leaves it (a gurney in the ambulance first
// leaves the ambulance, then its character the gurney).
void ReleasePooledRiders(RTInstance self, ActorControllerData& actor) {
  List* actors = nullptr;
  if (!EnsureGame(actor) || !game::call::GetActorList(actor.game, &actors)) return;
  // Each character is released at most twice, stopping once it has no vehicle or one outside the
  // pool, so a release that changes nothing cannot loop without end.
  for (RTTeskActorWrapper* w : ListItems<RTTeskActorWrapper>(actors))
    for (int pass = 0; pass < 2 && w->Vehicle && PoolIndexOf(actor, w->Vehicle); ++pass) ReleaseVehicle(self, w);
}

}  // namespace

RTSuccess AddWheelchair(RTInstance self, const RTFVector3D* point, uint32_t* handle) {
  return Add(self, point, handle, kWheelchairTexts);
}

RTSuccess AddGurney(RTInstance self, const RTFVector3D* point, uint32_t* handle) {
  return Add(self, point, handle, kGurneyTexts);
}

RTSuccess RemoveVehicle(RTInstance self, VehicleRecord* vehicle) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  if (!vehicle) {
    RaiseText(u"RTTeskActor::RemoveVehicle(): NULL vehicle.");
    return kRTFailure;
  }
  // A vehicle that still counts users is refused and stays pooled.
  if (vehicle->users > 0) {
    RaiseText(u"RTTeskActor::RemoveVehicle(): Vehicle is still in use?");
    return kRTFailure;
  }
  const auto kind = vehicle->kind;  // read before a removal frees the record
  void* object = vehicle->scriptObject;
  const KindTexts* texts = TextsOf(kind);
  // Only wheelchair and gurney kinds have texts; any other kind fails and is reported with its
  // kind number.
  const RTSuccess removed = texts ? Remove(self, vehicle, *texts) : kRTFailure;
  // The script object is given up only after a removal that succeeded, using the pointer read
  // before the record was freed.
  if (removed)
    DropObject(*actor, object);
  else
    RaiseFormatted(kLevelError, u"RTTeskActor::RemoveVehicle(): Failed to remove vehicle! (type == %d)",
                   static_cast<int32_t>(kind));
  return removed;
}

RTSuccess RemoveAllVehicles(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  ReleasePooledRiders(self, *actor);
  std::vector<VehicleRecord*> pooled;
  // Copied out first, as Remove takes records out of the list being walked.
  for (VehicleRecord* vehicle : ListItems<VehicleRecord>(actor->vehicles)) pooled.push_back(vehicle);
  // A vehicle whose rider could not be released is still in use: it stays pooled (reported), as
  // the rider would be left pointing at a freed record.
  for (VehicleRecord* vehicle : pooled) {
    const KindTexts* texts = TextsOf(vehicle->kind);
    // Kinds without texts are skipped without a report.
    if (!texts) continue;
    void* object = vehicle->scriptObject;  // read before a removal frees the record
    if (vehicle->users == 0 && Remove(self, vehicle, *texts))
      DropObject(*actor, object);
    else
      RaiseText(texts->notRemovedWithAll);
  }
  // The next world numbers its vehicles from 1, as the first did.
  RestartEmptyPool(*actor);
  // Success even where some vehicles stayed pooled; each of those was reported above.
  return kRTSuccess;
}

void HoldVehicleObject(const ActorControllerData& actor, VehicleRecord& vehicle, void* object) {
  // The new object is referenced before the old one is dropped, so holding the same object again
  // never drops its last reference in between; a null object just clears the hold.
  if (object && actor.script)
    varno::scripting::CollectorReferenceObjectC(actor.script, static_cast<ScriptObject>(object));
  DropObject(actor, vehicle.scriptObject);
  vehicle.scriptObject = object;
}

RTSuccess SetVehicleObject(RTInstance self, ScriptObject, uint32_t count, Cell* arguments, Cell*, VM) {
  ActorControllerData* actor = StateOf(self);
  ScriptArguments args = Arguments(__func__, count, arguments);
  const std::optional<int32_t> handle = args.Integer(0);
  // A null object is accepted and clears what the vehicle holds.
  const std::optional<ScriptObject> held = args.ObjectOrNull(1);
  // Bad arguments fail the call; an unknown handle succeeds with nothing done.
  if (!handle || !held) return kRTFailure;
  VehicleRecord* vehicle = actor ? PooledVehicle(*actor, static_cast<uint32_t>(*handle)) : nullptr;
  if (vehicle) HoldVehicleObject(*actor, *vehicle, *held);
  return kRTSuccess;
}

RTSuccess SetVehicleZone(RTInstance self, ScriptObject, uint32_t count, Cell* arguments, Cell*, VM) {
  ActorControllerData* actor = StateOf(self);
  ScriptArguments args = Arguments(__func__, count, arguments);
  const std::optional<int32_t> handle = args.Integer(0);
  const std::optional<int32_t> zone = args.Integer(1);
  if (!handle || !zone) return kRTFailure;
  VehicleRecord* vehicle = actor ? PooledVehicle(*actor, static_cast<uint32_t>(*handle)) : nullptr;
  // Stored unsigned, so a negative zone wraps: -1 becomes 4294967295.
  if (vehicle) vehicle->zone = static_cast<uint32_t>(*zone);
  return kRTSuccess;
}

RTSuccess ResetGurneyLocalSpaceC(RTInstance self, VehicleRecord* vehicle) {
  GurneyModel* gurney = vehicle ? GurneyOf(*vehicle) : nullptr;
  ActorControllerData* actor = StateOf(self);
  // Not a gurney, or no controller state: success with nothing done.
  if (!gurney || !actor) return kRTSuccess;
  const RTInstance root = gurney->loaded.modelRoot;
  // Every RTRigid copy of the tree, each of which its own node holds.
  const List* rigids = gurney->loaded.object ? gurney->loaded.object->rigids : nullptr;
  if (!rigids || !rigids->first) {
    RaiseFormatted(kLevelError, u"Node doesn't have a modifier list [hence no animations!]");
    return kRTSuccess;
  }
  // The rigids are rewound and the body and root moved to the origin before the transforms are
  // updated, so the bounds set after the update are taken from the rewound pose at the origin.
  for (RTInstance rigid : ListItems<RTInstanceRecord>(rigids)) rigid::Rewind(rigid);
  if (gurney->nodes[kGurneyBody]) MoveNodeTo(gurney->nodes[kGurneyBody], RTFVector3D{});
  MoveNodeTo(root, RTFVector3D{});
  if (const InstanceRef tree = SceneTreeOf(*actor); tree.get()) scene_tree::UpdateTransforms(tree.get(), 0);
  SetTreeBounds(*gurney->loaded.object, root);
  return kRTSuccess;
}

RTSuccess ResetGurneyLocalSpace(RTInstance self, ScriptObject, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<int32_t> handle = Arguments(__func__, count, arguments).Integer(0);
  if (!handle) return kRTFailure;
  VehicleRecord* vehicle = nullptr;
  // Looked up through the level's GetVehicleN method; an unknown handle is ignored, and the call
  // succeeds once an integer handle is given.
  if (CallMethod(self, kivo::actor::kLevel, kivo::actor::kGetVehicleN, static_cast<uint32_t>(*handle), &vehicle))
    ResetGurneyLocalSpaceC(self, vehicle);
  return kRTSuccess;
}

}  // namespace tesk::actor
