// RTArticulated: the motion player of a character's skin (see articulated_calls.h). The motion set
// is its RTRigid level's, which it changes in place.
#include <algorithm>

#include "articulated_state.h"
#include "kivo/scene/bone_model_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/raise.h"
#include "rigid_state.h"

namespace kivo::articulated {

namespace {

// The articulated level's state lives in its own word of the object; every method below fails
// while StateOf finds none.
RTSuccess Construct(RTInstance self) { return MakeState<ArticulatedState>(self, kStateWord) ? kRTSuccess : kRTFailure; }

// Ending the state drops the references its attachments hold on their nodes.
RTSuccess Destroy(RTInstance self) {
  EndState<ArticulatedState>(self, kStateWord);
  return kRTSuccess;
}

// The motion joins the RTRigid level's set, so SetMotion and Evaluate treat it like any other.
RTSuccess AddCustomMotion(RTInstance self, RTInstance motion, uint32_t* index) {
  return StateOf(self) ? rigid::AppendMotion(self, motion, index) : kRTFailure;
}

RTSuccess ReplaceMotion(RTInstance self, uint32_t index, RTInstance motion) {
  rigid::RigidState* player = rigid::StateOf(self);
  if (!player || !StateOf(self)) return kRTFailure;
  // Indices run from 0 to size - 1. With 3 motions, index 3 fails with "motion 3 of 3" and nothing
  // changes.
  if (index >= player->motions.size()) {
    RaiseFormatted(kLevelError, u"RTArticulated::ReplaceMotion(): motion %u of %u", index,
                   static_cast<uint32_t>(player->motions.size()));
    return kRTFailure;
  }
  if (!motion || !ModuleCore()->IsKindOfByName(nullptr, motion, motion::kClassName)) {
    RaiseFormatted(kLevelError, u"RTArticulated::ReplaceMotion(): the motion is no RTAnimTrack");
    return kRTFailure;
  }
  // A handle that does not resolve fails before the set is touched.
  if (!ModuleCore()->ResolveHandle(nullptr, motion)) return kRTFailure;
  // A blend from the motion given up would read it after it went.
  if (player->blend.from == player->motions[index].get()) player->blend = rigid::Blend{};
  // The InstanceRef assigned here gives up the one the index held.
  player->motions[index] = InstanceRef(motion);
  // The replaced current motion restarts: SpanOf sets motionTime to the new motion's start, and
  // the span's end is not used.
  if (index == player->current) {
    float end = 0;
    rigid::SpanOf(motion, &player->motionTime, &end);
  }
  return kRTSuccess;
}

RTSuccess GetMotionCount(RTInstance self, uint32_t* count) {
  const rigid::RigidState* player = rigid::StateOf(self);
  if (!player || !StateOf(self) || !count) return kRTFailure;
  *count = static_cast<uint32_t>(player->motions.size());
  return kRTSuccess;
}

RTSuccess GetMotionN(RTInstance self, uint32_t index, RTInstance* motion) {
  const rigid::RigidState* player = rigid::StateOf(self);
  // The out motion is nulled before any other check, so every later failure leaves it null.
  if (!motion) return kRTFailure;
  *motion = nullptr;
  // The handle must resolve before the motion is handed out.
  if (!player || !StateOf(self) || index >= player->motions.size() ||
      !ModuleCore()->ResolveHandle(nullptr, player->motions[index].get()))
    return kRTFailure;
  *motion = player->motions[index].get();
  return kRTSuccess;
}

RTSuccess GetSwitches(RTInstance self, RTBool* looping, RTBool* playing) {
  const rigid::RigidState* player = rigid::StateOf(self);
  if (!player || !StateOf(self) || !looping || !playing) return kRTFailure;
  *looping = player->looping;
  *playing = player->playing;
  return kRTSuccess;
}

// A node is attached at most once, so the first match is its only attachment.
std::vector<Attachment>::iterator AttachmentOf(ArticulatedState& state, RTInstance node) {
  return std::find_if(state.attachments.begin(), state.attachments.end(),
                      [&](const Attachment& attachment) { return attachment.node.get() == node; });
}

RTSuccess AttachNode(RTInstance self, RTBoneNode* bone, const RTFMatrix4x4* offset, RTInstance node) {
  ArticulatedState* state = StateOf(self);
  if (!state || !bone || !offset || !node || !ModuleCore()->IsKindOfByName(nullptr, node, scene_node::kClassName))
    return kRTFailure;
  // A node already attached only moves to the new bone and offset. Its hooked flag and kind stay,
  // and no second reference is taken.
  if (const auto attached = AttachmentOf(*state, node); attached != state->attachments.end()) {
    attached->bone = bone;
    attached->offset = *offset;
    return kRTSuccess;
  }
  if (!ModuleCore()->ResolveHandle(nullptr, node)) return kRTFailure;
  const bool teskNode = ModuleCore()->IsKindOfByName(nullptr, node, tesk_scene_node::kClassName) != 0;
  // A new attachment starts hooked, by the member's default.
  state->attachments.push_back(Attachment{bone, *offset, InstanceRef(node), teskNode});
  return kRTSuccess;
}

// The attachment of node to bone; end() when the node is not attached there.
std::vector<Attachment>::iterator AttachedAt(ArticulatedState& state, RTBoneNode* bone, RTInstance node) {
  // The node must be attached at exactly this bone. A node attached elsewhere counts as not
  // attached here.
  const auto attached = AttachmentOf(state, node);
  return attached != state.attachments.end() && attached->bone == bone ? attached : state.attachments.end();
}

RTSuccess DetachNode(RTInstance self, RTBoneNode* bone, RTInstance node) {
  ArticulatedState* state = StateOf(self);
  if (!state) return kRTFailure;
  const auto attached = AttachedAt(*state, bone, node);
  if (attached == state->attachments.end()) return kRTFailure;
  // Erasing drops the player's reference on the node.
  state->attachments.erase(attached);
  return kRTSuccess;
}

// Only the flag changes; the bone and offset stay for when the node is hooked again.
RTSuccess SetHooked(RTInstance self, RTBoneNode* bone, RTInstance node, bool hooked) {
  ArticulatedState* state = StateOf(self);
  if (!state) return kRTFailure;
  const auto attached = AttachedAt(*state, bone, node);
  if (attached == state->attachments.end()) return kRTFailure;
  attached->hooked = hooked;
  return kRTSuccess;
}

RTSuccess HookNode(RTInstance self, RTBoneNode* bone, RTInstance node) { return SetHooked(self, bone, node, true); }
RTSuccess UnhookNode(RTInstance self, RTBoneNode* bone, RTInstance node) { return SetHooked(self, bone, node, false); }

// Places every hooked node at its bone as the skin now poses it.
bool PlaceAttachments(const ArticulatedState& state, RTInstance skin) {
  for (const Attachment& attachment : state.attachments) {
    // An unhooked node keeps its last placement.
    if (!attachment.hooked) continue;
    const RTFMatrix4x4* bone = nullptr;
    RTFMatrix4x4 placement;
    // A bone whose matrix the skin cannot give stops the loop. The nodes after it stay unplaced,
    // and PoseAt fails.
    if (!bone_model::GetNodeTM(skin, attachment.bone, &bone)) return false;
    // The placement is offset times the bone's world matrix, which puts the node in the skin's
    // model space.
    Mat4Multiply(attachment.offset, *bone, &placement);
    scene_node::SetLocalMatrix(attachment.node.get(), &placement);
    // A game node of a moving kind would hold the placement's translation as pending movement until
    // the next transform update, and its world matrix, drawn this frame, would lag: place it now.
    if (attachment.teskNode) tesk_scene_node::RefreshNode(attachment.node.get());
  }
  return true;
}

// A chain not yet known is added, off and at the identity. So SetReachTarget(2, t) on a new chain
// gives {2, off, t} until SetReachActive turns it on.
Reach* ReachOf(ArticulatedState& state, int32_t chain) {
  for (Reach& reach : state.reaches)
    if (reach.chain == chain) return &reach;
  Reach added{chain, 0, {}};
  Mat4Identity(&added.target);
  return &state.reaches.emplace_back(added);
}

RTSuccess SetReachActive(RTInstance self, int32_t chain, RTBool active) {
  ArticulatedState* state = StateOf(self);
  // Negative chains are refused, so ReachOf never adds one.
  if (!state || chain < 0) return kRTFailure;
  ReachOf(*state, chain)->active = active ? 1 : 0;
  return kRTSuccess;
}

RTSuccess SetReachTarget(RTInstance self, int32_t chain, const RTFMatrix4x4* target) {
  ArticulatedState* state = StateOf(self);
  if (!state || chain < 0 || !target) return kRTFailure;
  ReachOf(*state, chain)->target = *target;
  return kRTSuccess;
}

RTSuccess GetReach(RTInstance self, int32_t chain, RTBool* active, RTFMatrix4x4* target) {
  ArticulatedState* state = StateOf(self);
  if (!state || !active || !target) return kRTFailure;
  // Unlike the setters, this adds no reach: a chain never set fails.
  for (const Reach& reach : state->reaches)
    if (reach.chain == chain) {
      *active = reach.active;
      *target = reach.target;
      return kRTSuccess;
    }
  return kRTFailure;
}

RTSuccess SetBoneTurn(RTInstance self, RTBoneNode* bone, const RTFMatrix4x4* turn) {
  ArticulatedState* state = StateOf(self);
  // A null bone clears the turn without a matrix. The old turn stays in the state but is unused
  // while turnedBone is null.
  if (!state || (bone && !turn)) return kRTFailure;
  state->turnedBone = bone;
  if (bone) state->turn = *turn;
  return kRTSuccess;
}

// On: the shared skin takes the player's active reaches and bone turn; off: those chains go off
// again and the bone back to its motion, so that no other character of the skin takes them.
void PoseSkin(const ArticulatedState& state, RTInstance skin, RTBool on) {
  for (const Reach& reach : state.reaches) {
    // Only active reaches touch the skin, so chains this player left off keep whatever the skin
    // has.
    if (!reach.active) continue;
    if (on) bone_model::SetIKTarget(skin, &reach.target, reach.chain);
    // The off pass turns the chain inactive but leaves its target on the skin; the next on pass
    // sets it again.
    bone_model::SetIKChainActive(skin, on, reach.chain);
  }
  if (state.turnedBone) {
    if (on)
      bone_model::ManipulateNode(skin, state.turnedBone, &state.turn);
    else
      bone_model::ResetNode(skin, state.turnedBone);
  }
}

// When evaluation fails or the skin is no bone model, the method returns before anything is posed,
// leaving the skin as it was.
RTSuccess PoseAt(RTInstance self, RTInstance skin, uint32_t milliseconds) {
  const ArticulatedState* state = StateOf(self);
  InstanceRef motion;
  if (!state || !skin || !ModuleCore()->IsKindOfByName(nullptr, skin, bone_model::kClassName) ||
      !rigid::Evaluate(self, milliseconds, motion.out()))
    return kRTFailure;
  // The skin is shared, so the reaches and turn are put on just for this deform and taken off
  // right after.
  PoseSkin(*state, skin, 1);
  bone_model::Deform(skin, motion.get());
  PoseSkin(*state, skin, 0);
  // Placing runs after the off pass, which the bones' deformed matrices survive. A failure here
  // comes after the skin is already deformed.
  return PlaceAttachments(*state, skin) ? kRTSuccess : kRTFailure;
}

// Each record binds a script name and signature to its function and slot offset. The list ends
// with kEndOfMethods.
RTMethodRecord gMethods[] = {
    Method(u"AddCustomMotion", AddCustomMotion, kAddCustomMotion, u"RTSuccess",
           u"RTInstance ahMotion, uint out opIndex"),
    Method(u"ReplaceMotion", ReplaceMotion, kReplaceMotion, u"RTSuccess", u"uint aIndex, RTInstance ahMotion"),
    Method(u"AttachNode", AttachNode, kAttachNode, u"RTSuccess",
           u"void* apBone, RTFMatrix4x4 in apOffset, RTInstance ahNode"),
    Method(u"DetachNode", DetachNode, kDetachNode, u"RTSuccess", u"void* apBone, RTInstance ahNode"),
    Method(u"PoseAt", PoseAt, kPoseAt, u"RTSuccess", u"RTInstance ahSkin, uint aMSTime"),
    Method(u"SetReachActive", SetReachActive, kSetReachActive, u"RTSuccess", u"sint aChain, RTBool abActive"),
    Method(u"SetReachTarget", SetReachTarget, kSetReachTarget, u"RTSuccess", u"sint aChain, RTFMatrix4x4 in apTarget"),
    Method(u"GetReach", GetReach, kGetReach, u"RTSuccess",
           u"sint aChain, RTBool out opbActive, RTFMatrix4x4 out opTarget"),
    Method(u"SetBoneTurn", SetBoneTurn, kSetBoneTurn, u"RTSuccess", u"void* apBone, RTFMatrix4x4 in apTurn"),
    Method(u"HookNode", HookNode, kHookNode, u"RTSuccess", u"void* apBone, RTInstance ahNode"),
    Method(u"UnhookNode", UnhookNode, kUnhookNode, u"RTSuccess", u"void* apBone, RTInstance ahNode"),
    Method(u"GetMotionCount", GetMotionCount, kGetMotionCount, u"RTSuccess", u"uint out opCount"),
    Method(u"GetMotionN", GetMotionN, kGetMotionN, u"RTSuccess", u"uint aIndex, RTInstance out ophMotion"),
    Method(u"GetSwitches", GetSwitches, kGetSwitches, u"RTSuccess", u"RTBool out opbLooping, RTBool out opbPlaying"),
    kEndOfMethods,
};

// The component derives from RTRigid. Its table lies at kLevel, after the rigid object, and its
// state word is past kOwnTable.
const RTComponentDef gDefinition = MakeComponentDef({
    .className = kClassName,
    .parentClassName = rigid::kClassName,
    .description = u"Plays one motion of a set over a character's skin and carries nodes on its bones",
    .objectSize = kObjectSize,
    .slotTableSize = kSlotTableSize,
    .firstSlotTableOffset = kLevel,
    .secondSlotTableOffset = kOwnTable,
    .methods = gMethods,
    .construct = Construct,
    .destroy = Destroy,
});

}  // namespace

}  // namespace kivo::articulated

// Registers the definition as this module's component.
KIVO_COMPONENT(kivo::articulated::gDefinition)
