#include "wrapper_methods.h"

#include "actor_images.h"
#include "effects/highlight_hooks.h"
#include "game_link.h"
#include "hand_bones.h"
#include "kivo/scene/bone_model_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/raise.h"
#include "neighbour_links.h"
#include "release_vehicle.h"
#include "vezar_bodies.h"
#include "tesk/game_slots.h"
#include "wrapper_factory.h"
#include "wrapper_lookup.h"
#include "wrapper_teardown.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// No wrapper of the game's actor list keeps the one going as its target or among its neighbours
// (the avoidance steps read their neighbours' state).
void ForgetLinksTo(const ActorControllerData& actor, const RTTeskActorWrapper* going) {
  List* actors = nullptr;
  if (!game::call::GetActorList(actor.game, &actors)) return;
  for (RTTeskActorWrapper* other : ListItems<RTTeskActorWrapper>(actors)) {
    if (other->TargetActor == going) other->TargetActor = nullptr;
    ForgetNeighbour(*other, going);
  }
}

// Attaches the new wrapper to the object; a wrapper that cannot be attached is given back.
bool Attach(RTInstance self, ActorControllerData& actor, void* object, RTTeskActorWrapper* wrapper) {
  if (varno_controller::AttachNativeRecord(self, object, wrapper)) return true;
  LeaveQuadTree(actor, wrapper);
  FreeWrapper(self, wrapper);
  return false;
}

// Registers the attached wrapper with the game, which makes its head texture of the head render it
// has by then; the wrapper's nodes stand for the object (the render callbacks find the wrapper
// through them).
void Register(const ActorControllerData& actor, void* object, RTTeskActorWrapper* wrapper) {
  game::call::AddActor(actor.game, wrapper);
  game::call::AddNode(actor.game, wrapper->RootNode);
  tesk_scene_node::SetScriptObject(wrapper->RootNode, object);
  tesk_scene_node::SetScriptObject(wrapper->BodyNode, object);
}

}  // namespace

RTSuccess Create(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM vm) {
  ActorControllerData* actor = StateOf(self);
  const char16_t* skinName = Arguments(__func__, count, arguments).Text(0);
  if (!actor || !skinName || !EnsureGame(*actor)) return kRTFailure;
  if (RTTeskActorWrapper* wrapper = WrapperOf(self, object)) return ReleaseVehicle(self, wrapper);
  LoadActorImages(self);  // a missing image leaves its message; the actor is made all the same
  actor->vm = vm;
  RTTeskActorWrapper* wrapper = nullptr;
  if (!ActorWrapperFactory(self, &wrapper, skinName, nullptr, object) || !Attach(self, *actor, object, wrapper))
    return kRTFailure;
  Register(*actor, object, wrapper);
  return kRTSuccess;
}

RTSuccess CreateVezarE(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM vm) {
  ActorControllerData* actor = StateOf(self);
  ScriptArguments args = Arguments(__func__, count, arguments);
  const auto tone = static_cast<uint32_t>(args.Integer(0).value_or(0));
  const bool female = args.Integer(1).value_or(0) != 0;
  const bool adult = args.Integer(2).value_or(0) != 0;
  if (!actor || args.refused() || !EnsureGame(*actor)) return kRTFailure;
  actor->vm = vm;
  // An object that has its actor already keeps it, as with Create.
  if (RTTeskActorWrapper* wrapper = WrapperOf(self, object)) return ReleaseVehicle(self, wrapper);
  InstanceRef body;
  if (!ModuleCore()->GetInstanceByName(nullptr, VezarBodyPath(female, adult), body.out(), 0)) return kRTFailure;
  RTTeskActorWrapper* wrapper = nullptr;
  if (!ActorWrapperFactory(self, &wrapper, nullptr, body.get(), object)) return kRTFailure;
  // The tone is this actor's, beside the variants the factory chose.
  tesk_scene_node::BodyAppearance appearance{};
  RTBool has = 0;
  tesk_scene_node::GetAppearance(wrapper->BodyNode, &appearance, &has);
  appearance.tone = tone;
  tesk_scene_node::SetAppearance(wrapper->BodyNode, &appearance);
  if (!Attach(self, *actor, object, wrapper)) return kRTFailure;
  const std::u16string head = Format(u"Root:HeadRenders:%s.tga", VezarHeadName(tone, female, adult));
  if (!ModuleCore()->GetInstanceByName(nullptr, head.c_str(), &wrapper->HeadRender, 0))
    RaiseText(u"Create(). Can't retrieve the head render!");
  Register(*actor, object, wrapper);
  return kRTSuccess;
}

RTSuccess Destroy(RTInstance self, void* object) {
  ActorControllerData* actor = StateOf(self);
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  if (!wrapper) return kRTFailure;
  game::call::RemoveActor(actor->game, wrapper);
  game::call::RemoveNode(actor->game, wrapper->RootNode);
  game::call::RemovePatientC(actor->game, wrapper);
  ForgetLinksTo(*actor, wrapper);
  DestroyActorWrapper(self, wrapper);
  varno_controller::DetachNativeRecord(self, object);
  return kRTSuccess;
}

RTSuccess Reset(RTInstance self, RTTeskActorWrapper* wrapper) {
  return StateOf(self) && wrapper ? ReleaseVehicle(self, wrapper) : kRTFailure;
}

RTSuccess InitPlayer(RTInstance self, void* object) {
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  return wrapper ? InitPlayerC(self, wrapper) : kRTFailure;
}

RTSuccess InitPlayerC(RTInstance self, RTTeskActorWrapper* wrapper) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !actor->game || !wrapper) return kRTFailure;
  InstanceRef body;
  if (!game::call::GetPlayerEntity(actor->game, body.out()) || !body.get()) return kRTFailure;
  HandBones hands;
  if (!ModuleCore()->IsKindOfByName(nullptr, body.get(), bone_model::kClassName) ||
      !FindHandBones(body.get(), &hands)) {
    RaiseText(u"RTTeskActor::InitPlayerC(): the player's body is no skin with both hand bones; "
              u"the actor keeps its own");
    return kRTFailure;
  }
  if (!scene_node::SetEntity(wrapper->BodyNode, body.get())) return kRTFailure;
  // The body node wears no appearance of its own: the body shows its own settings, the created
  // doctor's choices.
  tesk_scene_node::SetAppearance(wrapper->BodyNode, nullptr);
  InstallHighlightHooks(self, *actor, body.get());
  AttachHands(wrapper->Animator, hands, wrapper->LeftHandNode, wrapper->RightHandNode);
  ModuleCore()->ReleaseInstance(nullptr, wrapper->Skin);
  wrapper->Skin = body.Take();
  return kRTSuccess;
}

RTSuccess ResetStates(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  SetHandEffectPending();
  // The world is freed: the next one's clock starts again at 0, as this controller's did.
  actor->lastFrameTime = 0.0;
  return kRTSuccess;
}

RTSuccess DestroyFromScript(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return Destroy(self, object);
}

RTSuccess InitPlayerFromScript(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return InitPlayer(self, object);
}

RTSuccess ResetStatesFromScript(RTInstance self, ScriptObject, uint32_t, Cell*, Cell*, VM) {
  return ResetStates(self);
}

}  // namespace tesk::actor
