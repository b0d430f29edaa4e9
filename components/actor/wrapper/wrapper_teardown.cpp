/*
 * Takes actor wrappers apart at two depths. FreeWrapper gives back whatever a wrapper holds and
 * copes with one that is only partly built, because every field is checked or nulled as it goes.
 * DestroyActorWrapper is for a wrapper the game knew: it first unlinks it from the quad tree, its
 * vehicles, the room, the game's effects, crowds and manoeuvre searches, then calls FreeWrapper.
 * The unlinking has to come first, since those steps still read the wrapper's nodes.
 */
#include "wrapper_teardown.h"

#include "crowd_walking.h"
#include "extended_bounds.h"
#include "gambits.h"
#include "game_link.h"
#include "hand_bones.h"
#include "kivo/articulated/articulated_calls.h"
#include "kivo/support/core_memory.h"
#include "kivo/support/raise.h"
#include "neighbour_links.h"
#include "release_vehicle.h"
#include "speech_text.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_manoeuvre.h"
#include "vehicle_nodes.h"

namespace tesk::actor {

namespace {

// Releases only a set field and then nulls it, so a field released once is skipped on any later
// pass.
void Release(RTInstance& held) {
  if (held) kivo::ModuleCore()->ReleaseInstance(nullptr, held);
  held = nullptr;
}

// Nulls the list once it is destroyed, so nothing reads the freed list through the wrapper.
void DestroyList(kivo::List*& list) {
  kivo::ListDestroy(list);
  list = nullptr;
}

}  // namespace

void LeaveQuadTree(ActorControllerData& actor, RTTeskActorWrapper* wrapper) {
  const kivo::InstanceRef tree = SceneTreeOf(actor);
  if (tree.get())
    scene_tree::QTRemoveNode(tree.get(), wrapper->RootNode);
  else
    kivo::RaiseFormatted(kivo::kLevelError, u"RTTeskActor::DestroyActorWrapper(): Failed to get scene tree reference!");
}

void FreeWrapper(RTInstance self, RTTeskActorWrapper* wrapper) {
  HandBones hands;
  // The hand nodes leave the bones before the animator and nodes are released. This needs the
  // skin's bones, so it is skipped when the skin or animator is missing or the bones are not
  // found.
  if (wrapper->Skin && wrapper->Animator && FindHandBones(wrapper->Skin, &hands)) {
    if (wrapper->LeftHandNode) kivo::articulated::DetachNode(wrapper->Animator, hands.left, wrapper->LeftHandNode);
    if (wrapper->RightHandNode) kivo::articulated::DetachNode(wrapper->Animator, hands.right, wrapper->RightHandNode);
  }
  // Runs while the wrapper still holds its nodes, before the loop below releases them.
  LeaveExtendedBVRoom(*wrapper);
  for (RTInstance* held :
       {&wrapper->BodyNode, &wrapper->Animator, &wrapper->RootNode, &wrapper->MountNode, &wrapper->CarryNode,
        &wrapper->LeftHandNode, &wrapper->RightHandNode, &wrapper->HandEmitterNode, &wrapper->HandParticleSystem,
        &wrapper->ExtendedBVNode, &wrapper->TargetNode, &wrapper->HeadRender, &wrapper->Skin})
    Release(*held);
  // The skin name is an array of the core, so it goes back through ArrayFree, not CoreFree.
  kivo::ModuleCore()->ArrayFree(nullptr, wrapper->SkinName);
  wrapper->SkinName = nullptr;
  kivo::CoreFree(wrapper->PathPoints);
  wrapper->PathPoints = nullptr;
  FreeNeighbourLinks(*wrapper);
  DestroyList(wrapper->NeighbourList);
  DestroyList(wrapper->FreeNeighbourList);
  DestroySpeechList(self, wrapper->SpeechList);
  FreeGossipTexts(wrapper);
  wrapper->SpeechList = nullptr;
  // The wrapper itself goes last; its pointer must not be used afterwards.
  kivo::CoreFree(wrapper);
}

RTSuccess DestroyActorWrapper(RTInstance self, RTTeskActorWrapper* wrapper) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !wrapper) return kRTFailure;
  LeaveQuadTree(*actor, wrapper);
  ReleaseEveryVehicle(self, wrapper);  // a vehicle must not keep a user that is gone
  // A rider released stands in a room again, which would keep its nodes.
  LeaveContainerRoom(wrapper->RootNode);
  // Without a game there are no effects to remove, so this step is skipped.
  if (actor->game) game::call::FXActorRemove(actor->game, wrapper);
  if (actor->crowds) actor->crowds->Forget(*wrapper);
  if (actor->manoeuvreSearches) actor->manoeuvreSearches->Forget(*wrapper);
  FreeWrapper(self, wrapper);
  return kRTSuccess;
}

}  // namespace tesk::actor
