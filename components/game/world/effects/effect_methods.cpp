// The script's particle-effect methods and the actor component's FXActorRemove. A method that
// fails returns failure to the VM.
#include "effects.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/particles/part_man_calls.h"
#include "kivo/particles/particle_system_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/varno_controller/varno_controller_calls.h"

namespace tesk::game::method {

namespace {

// For example, 90 degrees gives about 1.5707963 radians.
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

// The actor record of a script actor, or null.
RTTeskActorWrapper* ActorRecord(const GamePrivateData& game, ScriptArguments& read, uint32_t index) {
  void* record = nullptr;
  const ScriptObject actor = read.Object(index);
  // Null when there is no actor argument, no effect actor component, or the lookup fails.
  if (!actor || !game.effects.effectActorComponent ||
      !kivo::varno_controller::FindNativeRecord(game.effects.effectActorComponent, actor, &record))
    return nullptr;
  return static_cast<RTTeskActorWrapper*>(record);
}

using Turn = RTSuccess (*)(RTInstance node, float radians);

// Turns the current effect's node by the first argument, given in degrees, using the rotation
// passed in. It fails without a game, a current effect or the argument.
RTSuccess TurnCurrent(RTInstance self, ScriptArguments read, Turn turn) {
  const std::optional<float> degrees = read.Real(0);
  GamePrivateData* game = RecordOf(self);
  EffectSlot* slot = game ? game->effects.currentEffect : nullptr;
  if (!slot || !degrees) return kRTFailure;
  return turn(slot->node, *degrees * kRadiansPerDegree);
}

}  // namespace

TESK_GAME_SCRIPT_METHOD(FXPlay) {
  GamePrivateData* game = RecordOf(self);
  uint32_t index = 0;
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* name = read.Text(0);
  const RTFVector3D* position = read.Vector(1);
  // The result gets the index whether or not the play succeeds. It stays 0 when FXPlayAt is never
  // reached.
  const bool played = game && name && position && FXPlayAt(*game, name, *position, &index);
  if (result) result->value.number = static_cast<int32_t>(index);
  return played ? kRTSuccess : kRTFailure;
}

TESK_GAME_SCRIPT_METHOD(FXSetActive) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<int32_t> effect = Arguments(__func__, count, arguments).Integer(0);
  // A negative integer is cast to unsigned, so -1 becomes 4294967295.
  const bool set = game && effect && FXSetActive(*game, static_cast<uint32_t>(*effect));
  // The result is 1 when the effect was set active, else 0.
  if (result) result->value.number = set ? 1 : 0;
  return set ? kRTSuccess : kRTFailure;
}

TESK_GAME_SCRIPT_METHOD(FXStop) {
  GamePrivateData* game = RecordOf(self);
  return game ? FXDeactivate(*game) : kRTFailure;
}

// The effect hangs on the actor's body, where he is seen: a gurney driver's root stays at the
// gurney while his body rides its seat behind it.
TESK_GAME_SCRIPT_METHOD(FXAttachActor) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  RTTeskActorWrapper* actor = ActorRecord(*game, read, 0);
  // attachedActor is recorded only after the attach succeeds, and FXActorRemove later looks for
  // it.
  if (!game->effects.currentEffect || !actor || !FXAttachToNode(*game, actor->BodyNode)) return kRTFailure;
  game->effects.currentEffect->attachedActor = actor;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(FXAttachNode) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  RTInstance node = NodeArgument(*game, read, 0);
  if (!game->effects.currentEffect || !node || !FXAttachToNode(*game, node)) return kRTFailure;
  // Cleared so that FXActorRemove does not detach this node-attached effect for an actor it held
  // earlier.
  game->effects.currentEffect->attachedActor = nullptr;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(FXSetSourceActor) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> index = read.Integer(0);
  RTTeskActorWrapper* actor = ActorRecord(*game, read, 1);
  EffectSlot* slot = game->effects.currentEffect;
  kivo::InstanceRef system;
  // The integer picks a system in the current effect's part manager, and that system's source
  // becomes the actor's body node.
  if (!slot || !actor || !index ||
      !kivo::part_man::GetSystem(slot->partMan, static_cast<uint32_t>(*index), system.out()) ||
      !kivo::particle_system::SetSourceNode(system.get(), actor->BodyNode))
    return kRTFailure;
  // The effect node itself attaches to the actor's root node, and attachedActor is left as it was.
  return FXAttachToNode(*game, actor->RootNode);
}

TESK_GAME_SCRIPT_METHOD(FXRoll) {
  return TurnCurrent(self, Arguments(__func__, count, arguments), kivo::tesk_scene_node::RotateRoll);
}
TESK_GAME_SCRIPT_METHOD(FXYaw) {
  return TurnCurrent(self, Arguments(__func__, count, arguments), kivo::tesk_scene_node::RotateYaw);
}
TESK_GAME_SCRIPT_METHOD(FXPitch) {
  return TurnCurrent(self, Arguments(__func__, count, arguments), kivo::tesk_scene_node::RotatePitch);
}

TESK_GAME_SCRIPT_METHOD(FXClearRotation) {
  GamePrivateData* game = RecordOf(self);
  return game ? FXClearRotation(*game) : kRTFailure;
}

RTSuccess FXActorRemove(RTInstance self, RTTeskActorWrapper* wrapper) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  // No actor has nothing attached: the effects attached to plain nodes hold a null actor too.
  if (!wrapper) return kRTSuccess;
  EffectState& fx = game->effects;
  // Slots are scanned from 1, so slot 0 is never detached here. Every slot attached to the actor
  // is detached and its actor cleared.
  for (uint32_t index = 1; index < fx.effectCount; ++index) {
    EffectSlot* slot = fx.effectSlots[index];
    if (slot->attachedActor != wrapper) continue;
    kivo::scene_node::Detach(slot->node);
    slot->attachedActor = nullptr;
  }
  return kRTSuccess;
}

}  // namespace tesk::game::method
