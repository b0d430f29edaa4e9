// RTTeskActor: the definition record of the actor component. It has a record for each of the 177
// methods of actor_calls.h at its offset (CheckLocationForActors stands twice, as published: 178
// records), each returning "RTSuccess" with an empty parameter text but the two drawing methods';
// a method not built yet has a record with no function. The seven float properties copy one float
// in and out of the controller's record.
#include <array>
#include <iterator>

#include "animation/animation_methods.h"
#include "construction.h"
#include "effects/actor_drawing.h"
#include "effects/actor_text_drawing.h"
#include "effects/effect_methods.h"
#include "frame/process_frame.h"
#include "frame/signals.h"
#include "hit_tests/hit_test_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/component_kit.h"
#include "movement/path_methods.h"
#include "movement/placement_methods.h"
#include "movement/steering_methods.h"
#include "navigation/avoidance.h"
#include "navigation/path_planning.h"
#include "navigation/walking_step.h"
#include "queries/accessors.h"
#include "queries/extended_bounds.h"
#include "queries/nearby_actors.h"
#include "queries/placement_queries.h"
#include "queries/hand_hooks.h"
#include "queries/motion_switch.h"
#include "queries/visibility.h"
#include "vehicles/ambulance.h"
#include "vehicles/carrying.h"
#include "vehicles/release_vehicle.h"
#include "vehicles/vehicle_methods.h"
#include "vehicles/vehicle_pooling.h"
#include "vehicles/vehicle_seats.h"
#include "speech/gambits.h"
#include "streaming/vehicle_streams.h"
#include "streaming/wrapper_block.h"
#include "speech/hand_objects.h"
#include "speech/speaker_state.h"
#include "speech/speech_text.h"
#include "wrapper/wrapper_factory.h"
#include "wrapper/wrapper_methods.h"

namespace tesk::actor {

namespace {

using namespace kivo;
namespace calls = kivo::actor;

// Result text given to every published method record by RecordOf.
constexpr char16_t kResult[] = u"RTSuccess";
// Parameter text given only to the ActorDrawing and ActorTextDrawing records; every other record
// gets an empty parameter text.
constexpr char16_t kDrawingParameters[] = u"RTInstance ahCameraNode, RTTeskActorWrapper in apWrapper";

// One entry per method listed by KIVO_ACTOR_METHODS: its name as a UTF-16 literal and its offset
// in the method table.
struct Published {
  const char16_t* name;
  uint32_t offset;
};

// The macro expands once per method, prefixing u"" to the stringized name so it becomes a char16_t
// literal. The order of the macro's list is the order in which MakeRecords lays out the records.
constexpr Published kPublished[] = {
#define KIVO_ACTOR_PUBLISHED(name, offset, ...) {u"" #name, offset},
    KIVO_ACTOR_METHODS(KIVO_ACTOR_PUBLISHED)
#undef KIVO_ACTOR_PUBLISHED
};
// The table must hold exactly kMethodCount entries, because MakeRecords sizes its array from that
// count plus one duplicate and one end marker; any other count stops the build instead of
// overrunning or leaving gaps in the records.
static_assert(std::size(kPublished) == calls::kMethodCount);

// RetrieveHead clears the texture first so a caller sees 0 on any failure. It fails when the
// instance has no controller state; otherwise the shared head store does the lookup.
RTSuccess RetrieveHead(RTInstance self, const char16_t* key, RTBool alternate, uint32_t* texture) {
  if (texture) *texture = 0;
  return StateOf(self) ? Shared().heads.Retrieve(key, alternate, texture) : kRTFailure;
}

// The methods built so far.
const BuiltMethod kBuilt[] = {
    Built(calls::kCreate, Create),
    Built(calls::kCreateVezarE, CreateVezarE),
    Built(calls::kDestroy, Destroy, DestroyFromScript),
    Built(calls::kInitPlayer, InitPlayer, InitPlayerFromScript),
    Built(calls::kInitPlayerC, InitPlayerC),
    Built(calls::kSay, Say),
    Built(calls::kSendGambit, SendGambit),
    Built(calls::kSendGossip, SendGossip),
    Built(calls::kReleaseGambit, ReleaseGambit),
    Built(calls::kAttachLHObject, AttachLHObject),
    Built(calls::kAttachRHObject, AttachRHObject),
    Built(calls::kStartWonder, NoEffect),
    Built(calls::kStopWonder, NoEffect),
    Built(calls::kSetFloor, SetFloor),
    Built(calls::kGetFloor, GetFloor),
    Built(calls::kSetStaffer, SetStaffer),
    Built(calls::kAddMotion, AddMotion),
    Built(calls::kPlayAnimation, PlayAnimation),
    Built(calls::kAddCustomAnimation, AddCustomAnimation),
    Built(calls::kReplaceAnimation, ReplaceAnimation),
    Built(calls::kPlayOneShotAnimation, PlayOneShotAnimation),
    Built(calls::kStopAnimation, StopAnimation),
    Built(calls::kIsAnimationPlaying, IsAnimationPlaying),
    Built(calls::kSetAnimationTweenTime, SetAnimationTweenTime),
    Built(calls::kGetAnimationTweenTime, GetAnimationTweenTime),
    Built(calls::kSetAnimationPosition, SetAnimationPosition),
    Built(calls::kGetAnimationPosition, GetAnimationPosition),
    Built(calls::kSetAnimationRate, SetAnimationRate),
    Built(calls::kGetAnimationRate, GetAnimationRate),
    Built(calls::kSetIconColor, SetIconColor),
    Built(calls::kSetIconRadius, SetIconRadius),
    Built(calls::kActorWrapperFactory, ActorWrapperFactory),
    Built(calls::kReset, Reset),
    Built(calls::kResetStates, ResetStates, ResetStatesFromScript),
    Built(calls::kRetrieveHead, RetrieveHead),
    // Accessors.
    Built(calls::kSetTargetActor, SetTargetActor),
    Built(calls::kClearTargetActor, ClearTargetActor),
    Built(calls::kSetBoundingRadius, SetBoundingRadius),
    Built(calls::kGetBoundingRadius, GetBoundingRadius),
    Built(calls::kIsGoalInCorner, IsGoalInCorner),
    Built(calls::kIsGoalTooCloseToWall, IsGoalTooCloseToWall),
    Built(calls::kGetDistanceOnPathToGoal, GetDistanceOnPathToGoal),
    Built(calls::kGetDistanceToGoal, GetDistanceToGoal),
    Built(calls::kShowExclamationIcon, ShowExclamationIcon),
    Built(calls::kShowTalkIcon, ShowTalkIcon),
    Built(calls::kShowPerkIcon, ShowPerkIcon),
    Built(calls::kOpenActorPatientMenu, OpenActorPatientMenu),
    Built(calls::kEnableUFG, EnableUFG),
    Built(calls::kSetSlowingDistance, SetSlowingDistance),
    Built(calls::kGetSlowingDistance, GetSlowingDistance),
    Built(calls::kGetMass, GetMass),
    Built(calls::kSetMass, SetMass),
    Built(calls::kGetPathfollowingPredictionDistance, GetPathfollowingPredictionDistance),
    Built(calls::kSetPathfollowingPredictionDistance, SetPathfollowingPredictionDistance),
    Built(calls::kEnableIdles, EnableIdles),
    Built(calls::kIdlesEnabled, IdlesEnabled),
    Built(calls::kIsVisible, IsVisible),
    Built(calls::kGetLookAtPoint, GetLookAtPoint),
    Built(calls::kEnableLookAt, EnableLookAt),
    Built(calls::kGetVehicleMovementState, GetVehicleMovementState),
    Built(calls::kOpenPatientToolTip, OpenPatientToolTip),
    Built(calls::kCaptureVehicleMovementState, CaptureVehicleMovementState),
    Built(calls::kReleaseVehicleMovementState, ReleaseVehicleMovementState),
    Built(calls::kToggleDebuggingInfo, ToggleDebuggingInfo, ToggleDebuggingInfoFromScript),
    Built(calls::kSetVM, SetVM),
    Built(calls::kSetPlayer, SetPlayer),
    Built(calls::kHide, Hide),
    Built(calls::kShow, Show),
    Built(calls::kGetVehicleType, GetVehicleType),
    Built(calls::kSetTargetNode, SetTargetNode),
    // Queries.
    Built(calls::kLocalToWorld, LocalToWorld),
    Built(calls::kFixPosition, FixPosition),
    Built(calls::kGetNeighborhood, GetNeighborhood),
    Built(calls::kCheckLocationForActors, CheckLocationForActors),
    Built(calls::kEnableExtendedBV, EnableExtendedBV),
    Built(calls::kUnhookAttachments, UnhookAttachments),
    Built(calls::kHookAttachments, HookAttachments),
    Built(calls::kTranslateToAnim, TranslateToAnim),
    // Hit tests.
    Built(calls::kFindIntersection, FindIntersection),
    Built(calls::kCheckRayHitTest, CheckRayHitTest),
    Built(calls::kCheckCapsuleIntersection, CheckCapsuleIntersection),
    Built(calls::kSetWedgeData, SetWedgeData),
    Built(calls::kChangeWedgeData, SetWedgeData),
    // Placement, path and steering.
    Built(calls::kSetPosition, SetPosition),
    Built(calls::kGetPosition, GetPosition),
    Built(calls::kGetForwardVector, GetForwardVector),
    Built(calls::kGetSideVector, GetSideVector),
    Built(calls::kGetTargetVector, GetTargetVector),
    Built(calls::kSetViewDirection, SetViewDirection),
    Built(calls::kMoveTo, MoveTo),
    Built(calls::kFinalizePath, FinalizePath),
    Built(calls::kStartMoving, StartMoving),
    Built(calls::kStopMoving, StopMoving),
    Built(calls::kMoving, Moving),
    Built(calls::kGetNumPathNodes, GetNumPathNodes),
    Built(calls::kGetPathNodeN, GetPathNodeN),
    Built(calls::kGetNextPathNode, NoEffect),
    Built(calls::kGetIntersectingNode, NoEffect),
    Built(calls::kCloserToGoalThanProp, CloserToGoalThanProp),
    Built(calls::kSetMovementSpeed, SetMovementSpeed),
    Built(calls::kGetMovementSpeed, GetMovementSpeed),
    Built(calls::kSetMaxSteeringMagnitude, SetMaxSteeringMagnitude),
    Built(calls::kGetMaxSteeringMagnitude, GetMaxSteeringMagnitude),
    Built(calls::kSetSteeringConstraint, SetSteeringConstraint),
    Built(calls::kGetSteeringConstraint, GetSteeringConstraint),
    Built(calls::kSetSteeringVector, NoEffect),
    Built(calls::kSetVehicleMode, NoEffect),
    Built(calls::kGetFuturePosition, GetFuturePosition),
    Built(calls::kSteerToArrive, SteerToArrive),
    Built(calls::kSteerToSeek, SteerToSeek),
    Built(calls::kSteerToFlee, SteerToNothing),
    Built(calls::kSteerToPursue, SteerToNothing),
    Built(calls::kSteerToFollowPath, SteerToFollowPath),
    Built(calls::kLookAtPoint, LookAtPoint),
    Built(calls::kLookAtClosest, LookAtClosest),
    Built(calls::kLookAtNothing, LookAtNothing),
    Built(calls::kAuraAnimate, AuraAnimate),
    // Overlays and effects.
    Built(calls::kActorDrawing, ActorDrawing),
    Built(calls::kActorTextDrawing, ActorTextDrawing),
    Built(calls::kAddPlusFloatie, AddPlusFloatie),
    Built(calls::kLevelUp, LevelUp),
    Built(calls::kGetLastSteeringState, GetLastSteeringState),
    // Planning and avoidance.
    Built(calls::kReplanPath, ReplanPath),
    Built(calls::kSteerToAvoidObstacles, SteerToAvoidObstacles),
    Built(calls::kSteerToAvoidActors, SteerToAvoidActors),
    // The frame.
    Built(calls::kProcessC, ProcessC),
    Built(calls::kPrepareFloor, PrepareFloor),
    Built(calls::kProcess, Process),
    Built(calls::kSignal, Signal),
    Built(calls::kClearSignal, ClearSignal),
    Built(calls::kEnableCanMove, EnableCanMove),
    Built(calls::kCanMove, CanMove),
    // Vehicles.
    Built(calls::kAddWheelchair, AddWheelchair),
    Built(calls::kAddGurney, AddGurney),
    Built(calls::kFindWheelchairClicked, FindWheelchairClicked),
    Built(calls::kFindGurneyClicked, FindGurneyClicked),
    Built(calls::kCanUseWheelchairN, CanUseWheelchairN),
    Built(calls::kUseWheelchairN, UseWheelchairN),
    Built(calls::kCanUseGurneyN, CanUseGurneyN),
    Built(calls::kUseGurneyN, UseGurneyN),
    Built(calls::kResetGurneyLocalSpace, ResetGurneyLocalSpace),
    Built(calls::kRemoveVehicle, RemoveVehicle),
    Built(calls::kRemoveAllVehicles, RemoveAllVehicles),
    Built(calls::kGetVehiclePositionC, GetVehiclePositionC),
    Built(calls::kSetVehiclePositionC, SetVehiclePositionC),
    Built(calls::kGetVehicleAheadVectorC, GetVehicleAheadVectorC),
    Built(calls::kGetVehicleRightVectorC, GetVehicleRightVectorC),
    Built(calls::kVehicleLocalToWorldC, VehicleLocalToWorldC),
    Built(calls::kSetVehicleOrientationC, SetVehicleOrientationC),
    Built(calls::kGetVehicle, GetVehicle),
    Built(calls::kGetVehicleN, GetVehicleN),
    Built(calls::kGetPooledVehicle, GetPooledVehicle),
    Built(calls::kGetVehicleIndex, GetVehicleIndex),
    Built(calls::kGetVehicleNode, GetVehicleNode),
    Built(calls::kReleaseVehicle, ReleaseVehicleN),
    Built(calls::kSetVehicleObject, SetVehicleObject),
    Built(calls::kSetVehicleZone, SetVehicleZone),
    Built(calls::kCarry, Carry),
    Built(calls::kLetGo, LetGo),
    // The ambulance.
    Built(calls::kCreateAmbulance, CreateAmbulance),
    Built(calls::kShowAmbulance, ShowAmbulance),
    Built(calls::kHideAmbulance, HideAmbulance),
    Built(calls::kResetAmbulance, ResetAmbulance),
    Built(calls::kGetAmbulanceRecord, GetAmbulanceRecord),
    Built(calls::kUseAmbulance, UseAmbulance),
    Built(calls::kGetAmbulancePosition, GetAmbulancePosition),
    Built(calls::kSetAmbulancePosition, SetAmbulancePosition),
    Built(calls::kGetAmbulanceAheadVector, GetAmbulanceAheadVector),
    Built(calls::kGetAmbulanceSideVector, GetAmbulanceSideVector),
    Built(calls::kSetAmbulanceOrientation, SetAmbulanceOrientation),
    Built(calls::kAmbulanceLocalToWorld, AmbulanceLocalToWorld),
    Built(calls::kSetDriverInAmbulance, SetDriverInAmbulance),
    Built(calls::kSetDriverOutAmbulance, SetDriverOutAmbulance),
    // Saved games.
    Built(calls::kStreamVehiclesOut, StreamVehiclesOut),
    Built(calls::kStreamVehiclesIn, StreamVehiclesIn),
    Built(calls::kActorWrapperStreamOut, ActorWrapperStreamOut),
    Built(calls::kActorWrapperStreamIn, ActorWrapperStreamIn),
    Built(calls::kActorWrapperStreamInBind, ActorWrapperStreamInBind),
    Built(calls::kStreamVehiclesCheck, StreamVehiclesCheck),
    Built(calls::kActorWrapperStreamCheck, ActorWrapperStreamCheck),
};

// RecordOf starts from a declared record with the method's name, offset, result text and parameter
// text, then fills in each kBuilt entry with the same offset. A method with no kBuilt entry keeps
// a record without a function. The search scans the whole of kBuilt for each published method and
// does not stop at a match, so if two entries shared an offset the later one would be filled last.
RTMethodRecord RecordOf(const Published& method) {
  // Drawing methods are picked out by offset, not by name, so they get kDrawingParameters whether
  // or not they are built.
  const bool drawing = method.offset == calls::kActorDrawing || method.offset == calls::kActorTextDrawing;
  RTMethodRecord record = DeclaredMethod(method.name, method.offset, kResult, drawing ? kDrawingParameters : u"");
  for (const BuiltMethod& built : kBuilt)
    if (built.offset == method.offset) Fill(record, built);
  return record;
}

// The published records, CheckLocationForActors twice, then the end of the table.
constexpr size_t kRecordCount = calls::kMethodCount + 1;
// MakeRecords lays out one record per published method in kPublished order and writes
// CheckLocationForActors a second time right after the first. Example: 177 published methods give
// 178 records at indices 0 to 177, then the end marker at index 178, in an array of 179. The array
// fits only while CheckLocationForActors appears exactly once in kPublished.
std::array<RTMethodRecord, kRecordCount + 1> MakeRecords() {
  // Value-initialized, so any slot not written is zeroed rather than left indeterminate.
  std::array<RTMethodRecord, kRecordCount + 1> records{};
  size_t next = 0;
  for (const Published& method : kPublished) {
    records[next++] = RecordOf(method);
    if (method.offset == calls::kCheckLocationForActors) records[next++] = RecordOf(method);
  }
  // next equals kRecordCount here, the last slot, which the end marker fills to end the table.
  records[next] = kEndOfMethods;
  return records;
}
// Built once during static initialization; gDefinition below takes a pointer to its data, so this
// array must stay alive and in place for as long as the component is registered.
std::array<RTMethodRecord, kRecordCount + 1> gMethods = MakeRecords();

// One setter per float field, chosen at compile time through a pointer to a member of
// ActorProperties. It fails when the instance has no controller state or the value pointer is
// null; otherwise it copies a single float into the controller's properties.
template <float ActorProperties::*Field>
RTSuccess SetProperty(RTInstance self, const float* value) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !value) return kRTFailure;
  actor->properties.*Field = *value;
  return kRTSuccess;
}

// The getter mirrors the setter, with the same failures, copying the field out into the caller's
// float.
template <float ActorProperties::*Field>
RTSuccess GetProperty(RTInstance self, float* value) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !value) return kRTFailure;
  *value = actor->properties.*Field;
  return kRTSuccess;
}

// Pairs the setter and getter for one field under the given name, with the float property type.
// Both are cast to the common RTMethodFunc type the record stores.
template <float ActorProperties::*Field>
RTPropertyRecord Property(const char16_t* name) {
  return RTPropertyRecord{name, calls::kFloatPropertyType, reinterpret_cast<RTMethodFunc>(SetProperty<Field>),
                          reinterpret_cast<RTMethodFunc>(GetProperty<Field>)};
}

// The seven float properties, each tied to one field of ActorProperties, followed by a
// value-initialized record that ends the table.
RTPropertyRecord gProperties[] = {
    Property<&ActorProperties::lateralGain>(calls::kLateralGain),
    Property<&ActorProperties::brakingGain>(calls::kBrakingGain),
    Property<&ActorProperties::lateralSlowingMin>(calls::kLateralSlowingMin),
    Property<&ActorProperties::lateralSlowingMax>(calls::kLateralSlowingMax),
    Property<&ActorProperties::wheelchairWheelBlend>(calls::kWheelchairWheelBlend),
    Property<&ActorProperties::gurneyWheelBlend>(calls::kGurneyWheelBlend),
    Property<&ActorProperties::actorAvoidanceGain>(calls::kActorAvoidanceGain),
    {},
};

// The definition ties the component together: the actor class with the controller class as its
// parent, the object and slot table sizes, the method and property tables built above, and the
// construct and destroy functions for each instance.
const RTComponentDef gDefinition = MakeComponentDef({
    .className = calls::kClassName,
    .parentClassName = varno_controller::kClassName,
    .componentName = calls::kClassName,
    .description = u"Contains the base functionality that all TeskActors inherit.",
    .objectSize = calls::kObjectSize,
    .slotTableSize = calls::kSlotTableSize,
    .firstSlotTableOffset = calls::kLevel,
    .secondSlotTableOffset = calls::kOwnTable,
    .methods = gMethods.data(),
    .properties = gProperties,
    .construct = CreateActorInstance,
    .destroy = DestroyActorInstance,
});

}  // namespace

}  // namespace tesk::actor

KIVO_COMPONENT(tesk::actor::gDefinition)
