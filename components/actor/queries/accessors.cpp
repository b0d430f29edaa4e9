/*
 * Implements the script's getters and setters on a character's wrapper and on the controller's
 * shared flags. Most go through OnWrapper, which finds the wrapper for the script object and runs
 * a lambda on it. The TESK_READ and TESK_WRITE macros stamp out the plain field accessors from the
 * three templates below. The vehicle movement state is a single claim held in controller data:
 * capture takes it only while it is free, and release frees it only for its owner.
 */
#include "accessors.h"

#include <string>
#include <type_traits>

#include "actor_state.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/support/handle_table.h"
#include "kivo/support/module_core.h"
#include "kivo/support/raise.h"
#include "tesk/game_slots.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

// Added to the radius a script sets, giving PaddedRadius: a radius of 0.5 pads to 0.55.
constexpr float kRadiusPadding = 0.05f;

// Reads a member through a member pointer. A float goes to the result's real; any other type is
// cast to a 32-bit integer. A null result writes nothing.
template <class Field>
RTSuccess Read(RTInstance self, ScriptObject object, Cell* result, Field RTTeskActorWrapper::*field) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    if (!result) return;
    if constexpr (std::is_same_v<Field, float>)
      result->value.real = w.*field;
    else
      result->value.number = static_cast<int32_t>(w.*field);
  });
}

// Takes the first argument as a real. An argument that isn't one refuses the call before the
// wrapper is looked up.
RTSuccess WriteReal(RTInstance self, ScriptObject object, ScriptArguments read, float RTTeskActorWrapper::*field) {
  const std::optional<float> value = read.Real(0);
  if (!value) return kRTFailure;
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) { w.*field = *value; });
}

// Any nonzero integer sets the flag, so 2 and -1 both store true.
RTSuccess WriteFlag(RTInstance self, ScriptObject object, ScriptArguments read, RTBool RTTeskActorWrapper::*field) {
  const std::optional<int32_t> value = read.Integer(0);
  if (!value) return kRTFailure;
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) { w.*field = *value != 0; });
}

}  // namespace

#define TESK_READ(name, field)                                                      \
  RTSuccess name(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) { \
    return Read(self, object, result, &RTTeskActorWrapper::field);                 \
  }
// Each generated setter passes its own method name to Arguments, as the hand-written methods pass
// __func__.
#define TESK_WRITE(name, writer, field)                                                              \
  RTSuccess name(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) { \
    return writer(self, object, Arguments(#name, count, arguments), &RTTeskActorWrapper::field);     \
  }
// The field, not the method name, decides what is read. GetDistanceToGoal reads PathLength and
// GetDistanceOnPathToGoal reads DistanceOnPath.
TESK_READ(GetBoundingRadius, Radius)
TESK_READ(IsGoalInCorner, GoalInCorner)
TESK_READ(IsGoalTooCloseToWall, GoalTooCloseToWall)
TESK_READ(GetDistanceOnPathToGoal, DistanceOnPath)
TESK_READ(GetDistanceToGoal, PathLength)
TESK_READ(GetSlowingDistance, SlowingDistance)
TESK_READ(GetMass, Mass)
TESK_READ(GetPathfollowingPredictionDistance, PredictionDistance)
TESK_READ(IsVisible, Visible)
TESK_WRITE(ShowExclamationIcon, WriteFlag, ShowExclamation)
TESK_WRITE(ShowTalkIcon, WriteFlag, ShowTalk)
TESK_WRITE(ShowPerkIcon, WriteFlag, ShowPerk)
TESK_WRITE(EnableLookAt, WriteFlag, LookAtEnabled)
TESK_WRITE(SetSlowingDistance, WriteReal, SlowingDistance)
TESK_WRITE(SetMass, WriteReal, Mass)
TESK_WRITE(SetPathfollowingPredictionDistance, WriteReal, PredictionDistance)
#undef TESK_READ
#undef TESK_WRITE

RTSuccess SetTargetActor(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  // The argument must itself resolve to a character wrapper. Anything else refuses the call and
  // keeps the old target.
  RTTeskActorWrapper* target = WrapperOf(self, Arguments(__func__, count, arguments).Object(0));
  if (!target) return kRTFailure;
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) { w.TargetActor = target; });
}

RTSuccess ClearTargetActor(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return OnWrapper(self, object, [](RTTeskActorWrapper& w) { w.TargetActor = nullptr; });
}

RTSuccess SetBoundingRadius(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<float> radius = Arguments(__func__, count, arguments).Real(0);
  if (!radius) return kRTFailure;
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    // Both radii are set together, so the padded one always follows a new radius.
    w.Radius = *radius;
    w.PaddedRadius = *radius + kRadiusPadding;
  });
}

RTSuccess OpenActorPatientMenu(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return OnWrapper(self, object, [](RTTeskActorWrapper& w) { w.PatientMenuRequest = 1; });
}

RTSuccess EnableUFG(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<int32_t> on = Arguments(__func__, count, arguments).Integer(0);
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  // Changing the mode of a rider would leave its vehicle links behind.
  if (!on || !wrapper || wrapper->Vehicle || wrapper->Ambulance) return kRTFailure;
  // Any nonzero argument selects the unfollowed group mode; zero puts the character back on foot.
  wrapper->VehicleMode = *on ? kivo::actor::kUnfollowedGroup : kivo::actor::kOnFoot;
  return kRTSuccess;
}

RTSuccess EnableIdles(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<int32_t> on = Arguments(__func__, count, arguments).Integer(0);
  if (!on) return kRTFailure;
  // Stored inverted, as IdlesDisabled, so an argument of 0 disables idles.
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) { w.IdlesDisabled = *on == 0; });
}

RTSuccess IdlesEnabled(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    if (result) result->value.number = w.IdlesDisabled ? 0 : 1;
  });
}

RTSuccess GetLookAtPoint(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  // Fails when no wrapper is found and also when the result can't take the vector.
  return wrapper && WriteVectorResult(result, wrapper->LookAtPoint) ? kRTSuccess : kRTFailure;
}

// The vehicle's kind; a character in the ambulance only, or on foot, leaves the result as it is.
RTSuccess GetVehicleType(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    if (w.Vehicle && result) result->value.number = w.Vehicle->kind;
  });
}

// The node comes as the number the game issued for it; 0 and 0xFFFFFFFF are none. A number that
// names no node is reported and changes nothing.
RTSuccess SetTargetNode(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<int32_t> handle = Arguments(__func__, count, arguments).Integer(0);
  const ActorControllerData* actor = StateOf(self);
  RTTeskActorWrapper* w = WrapperOf(self, object);
  if (!handle || !actor || !w) return kRTFailure;
  // The script's signed integer is reinterpreted, so a -1 from the script arrives as 0xFFFFFFFF.
  const uint32_t number = static_cast<uint32_t>(*handle);
  RTInstance node = nullptr;  // with the reference the game's answer carries
  // Any other number must resolve through the game to a non-null node. A missing game link refuses
  // too, and the old target stays.
  if (number != kivo::kNoHandle && number != kivo::kUnsetHandle &&
      (!actor->game || !game::call::ResolveSceneHandle(actor->game, number, &node) || !node)) {
    kivo::RaiseFormatted(kivo::kLevelError, u"RTTeskActor::SetTargetNode(): no scene node has the handle %u", number);
    return kRTFailure;
  }
  // The old node's held reference is released before it is replaced. A none number leaves the
  // target null.
  if (w->TargetNode) kivo::ModuleCore()->ReleaseInstance(nullptr, w->TargetNode);
  w->TargetNode = node;
  return kRTSuccess;
}

RTSuccess GetVehicleMovementState(RTInstance self, ScriptObject, uint32_t, Cell*, Cell* result, VM) {
  const ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  // Reads 1 while the state is free and 0 while some character holds it.
  if (result) result->value.number = static_cast<int32_t>(actor->vehicleMovementFree);
  return kRTSuccess;
}

RTSuccess OpenPatientToolTip(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const ActorControllerData* actor = StateOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> value = read.Integer(0);
  // Only a refusal by the argument reader fails the call. An absent integer just keeps
  // PatientToolTipValue as it was.
  if (read.refused()) return kRTFailure;
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    if (value) w.PatientToolTipValue = static_cast<uint32_t>(*value);
    // The call toggles the tool tip: an open one closes and keeps its time, and a closed one opens
    // stamped with the game clock.
    if (w.ShowPatientToolTip) {
      w.ShowPatientToolTip = 0;
      return;
    }
    float now = 0.0f;
    // Without a game link the tip opens at time 0.
    if (actor && actor->game) game::call::GetCurrentTimeC(actor->game, &now);
    w.ToolTipTime = now;
    w.ShowPatientToolTip = 1;
  });
}

RTSuccess CaptureVehicleMovementState(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  ActorControllerData* actor = StateOf(self);
  const RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  if (!actor || !wrapper) return kRTFailure;
  // The result stays 0 unless this call takes the state. A state already taken is not handed over,
  // not even to its own owner.
  if (result) result->value.number = 0;
  if (!actor->vehicleMovementFree) return kRTSuccess;
  actor->vehicleMovementOwner = object;
  actor->vehicleMovementFree = 0;
  if (result) result->value.number = 1;
  // A character without a skin name logs an empty name.
  kivo::RaiseFormatted(kivo::kLevelError,
                       u"RTTeskActor::CaptureVehicleMovementState(): %s has captured the movement state.",
                       std::u16string(wrapper->SkinName ? wrapper->SkinName : u""));
  return kRTSuccess;
}

RTSuccess ReleaseVehicleMovementState(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !WrapperOf(self, object)) return kRTFailure;
  // A release by another object, or when the state is already free, changes nothing and still
  // succeeds.
  if (!actor->vehicleMovementFree && actor->vehicleMovementOwner == object) {
    actor->vehicleMovementOwner = nullptr;
    actor->vehicleMovementFree = 1;
  }
  return kRTSuccess;
}

RTSuccess ToggleDebuggingInfo(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  // The subtraction flips the flag between 0 and 1.
  actor->debug = 1 - actor->debug;
  return kRTSuccess;
}

RTSuccess ToggleDebuggingInfoFromScript(RTInstance self, ScriptObject, uint32_t, Cell*, Cell*, VM) {
  return ToggleDebuggingInfo(self);
}

RTSuccess SetVM(RTInstance self, void* vm) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  // The pointer is stored as given, null included, and the same holds for SetPlayer.
  actor->vm = vm;
  return kRTSuccess;
}

RTSuccess SetPlayer(RTInstance self, void* player) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  actor->player = player;
  return kRTSuccess;
}

}  // namespace tesk::actor
