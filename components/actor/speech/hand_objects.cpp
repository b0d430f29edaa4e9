/*
 * Puts a named mesh into an actor's left or right hand node and ties that node to the hand bone.
 * The two public steps and the two script methods all go through AttachHandObject, with a Hand
 * record choosing the node field, the bone and the messages. The mesh and its attach-node offset
 * are found by the same name in two folders, which Folder looks up on first need and keeps on the
 * controller's state. The hand changes only once the object, the offset and the bones are all
 * found.
 */
#include "hand_objects.h"

#include "actor_state.h"
#include "hand_bones.h"
#include "kivo/articulated/articulated_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "kivo/support/raise.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr char16_t kMeshFolder[] = u"Root:pendra_obj:assets:meshes";
constexpr char16_t kAttachNodeFolder[] = u"Root:pendra_obj:assets:AttachNodes";

// Member pointers let one routine serve both hands: `node` picks the wrapper's hand node and
// `bone` the matching field of HandBones.
struct Hand {
  RTInstance RTTeskActorWrapper::*node;
  RTBoneNode* HandBones::*bone;
  const char16_t* objectMissing;
  const char16_t* nodeMissing;
  bool takesOffset;  // the left hand's node also takes the offset as its own matrix
};

constexpr Hand kLeft{&RTTeskActorWrapper::LeftHandNode, &HandBones::left,
                     u"Couldn't retrieve object to place in left hand",
                     u"Couldn't retrieve node to place in left hand!", true};
constexpr Hand kRight{&RTTeskActorWrapper::RightHandNode, &HandBones::right,
                      u"Couldn't retrieve object to place in right hand",
                      u"Couldn't retrieve node to place in right hand!", false};

// The folder, looked up again when the controller did not find it when made.
RTInstance Folder(RTInstance self, RTInstance& held, const char16_t* path) {
  // The found instance is stored into the controller's field, so later calls skip the name lookup.
  // A failed lookup leaves it null and is tried again next time.
  if (!held) ModuleCore()->GetInstanceByName(self, path, &held, 0);
  return held;
}

InstanceRef ChildOf(RTInstance parent, const char16_t* name) {
  RTInstance child = nullptr;
  if (!parent || !ModuleCore()->FindChild(nullptr, parent, name, &child)) return InstanceRef();
  return InstanceRef(child);
}

RTSuccess AttachHandObject(RTInstance self, RTTeskActorWrapper* wrapper, const char16_t* name, const Hand& hand) {
  ActorControllerData* actor = StateOf(self);
  const RTInstance node = wrapper ? wrapper->*hand.node : nullptr;
  if (!actor || !node) return kRTFailure;
  // An empty or null name only takes the mesh off the node and leaves any bone attachment as it
  // was.
  if (!name || !*name) return scene_node::SetEntity(node, nullptr) ? kRTSuccess : kRTFailure;
  const InstanceRef object = ChildOf(Folder(self, actor->meshFolder, kMeshFolder), name);
  if (!object.get()) {
    RaiseText(hand.objectMissing);
    return kRTFailure;
  }
  const InstanceRef attachNode = ChildOf(Folder(self, actor->attachNodeFolder, kAttachNodeFolder), name);
  const RTFMatrix4x4* offset = nullptr;
  if (!attachNode.get() || !scene_node::GetLocalMatrix(attachNode.get(), &offset) || !offset) {
    RaiseText(hand.nodeMissing);
    return kRTFailure;
  }
  HandBones bones;
  // Every lookup that can fail comes before SetEntity, so a failure up to here leaves the hand
  // holding what it held.
  if (!wrapper->Skin || !wrapper->Animator || !FindHandBones(wrapper->Skin, &bones)) return kRTFailure;
  const RTFMatrix4x4 atTheBone = *offset;
  if (!scene_node::SetEntity(node, object.get())) return kRTFailure;
  // The copy of the attach node's local matrix is the offset from the bone at which the hand node
  // follows it.
  articulated::AttachNode(wrapper->Animator, bones.*hand.bone, &atTheBone, node);
  if (hand.takesOffset) scene_node::SetLocalMatrix(node, &atTheBone);
  return kRTSuccess;
}

RTSuccess AttachFromScript(RTInstance self, ScriptObject object, ScriptArguments read, const Hand& hand) {
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  if (!wrapper) return kRTFailure;
  return AttachHandObject(self, wrapper, read.Text(0), hand);
}

}  // namespace

RTSuccess AttachLeftHandObject(RTInstance self, RTTeskActorWrapper* wrapper, const char16_t* name) {
  return AttachHandObject(self, wrapper, name, kLeft);
}

RTSuccess AttachRightHandObject(RTInstance self, RTTeskActorWrapper* wrapper, const char16_t* name) {
  return AttachHandObject(self, wrapper, name, kRight);
}

RTSuccess AttachLHObject(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  return AttachFromScript(self, object, Arguments(__func__, count, arguments), kLeft);
}

RTSuccess AttachRHObject(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  return AttachFromScript(self, object, Arguments(__func__, count, arguments), kRight);
}

}  // namespace tesk::actor
