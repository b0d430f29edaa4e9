#include "hand_hooks.h"

#include "hand_bones.h"
#include "kivo/articulated/articulated_calls.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using Hooking = RTSuccess (*)(RTInstance, RTBoneNode*, RTInstance);

// A hand node that was never attached (the first actor's, until it holds something) has nothing
// to hook: the player refuses it and the other hand goes on.
RTSuccess SetHooks(RTInstance self, ScriptObject object, Hooking hooking) {
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  HandBones bones;
  if (!wrapper || !wrapper->Skin || !wrapper->Animator || !FindHandBones(wrapper->Skin, &bones)) return kRTFailure;
  hooking(wrapper->Animator, bones.left, wrapper->LeftHandNode);
  hooking(wrapper->Animator, bones.right, wrapper->RightHandNode);
  return kRTSuccess;
}

}  // namespace

RTSuccess UnhookAttachments(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return SetHooks(self, object, kivo::articulated::UnhookNode);
}

RTSuccess HookAttachments(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return SetHooks(self, object, kivo::articulated::HookNode);
}

}  // namespace tesk::actor
