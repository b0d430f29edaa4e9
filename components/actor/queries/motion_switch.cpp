/*
 * TranslateToAnim switches a character to a new motion while keeping its pelvis where it stands in
 * the world. It reads the pelvis's world position at the current game time under the old motion,
 * cuts to the new motion with the animator's tween set to zero (CutTo), reads the pelvis again,
 * and shifts the root node's translation by the difference. PelvisAt poses the skin at a given
 * time before it reads the pelvis bone. Both readings use one copied root matrix and one time, so
 * only the change of motion separates them.
 */
#include "motion_switch.h"

#include "actor_state.h"
#include "animation/animation_methods.h"
#include "helpers/actor_frame.h"
#include "kivo/articulated/articulated_calls.h"
#include "kivo/scene/bone_model_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/numeric.h"
#include "kivo/support/raise.h"
#include "kivo/support/vector.h"
#include "tesk/game_slots.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr char16_t kPelvis[] = u"Bip01 Pelvis";

// The pelvis in world space as the player poses the skin at the frame time, placed by the root's
// world matrix.
bool PelvisAt(const RTTeskActorWrapper& w, RTInstance skin, const RTBoneNode* pelvis, uint32_t milliseconds,
              const RTFMatrix4x4& root, RTFVector3D* world) {
  const RTFMatrix4x4* bone = nullptr;
  // PoseAt runs first so that GetNodeTM reads the pelvis as posed at this time, not as left by the
  // last pose.
  if (!articulated::PoseAt(w.Animator, skin, milliseconds) || !bone_model::GetNodeTM(skin, pelvis, &bone)) return false;
  Mat4TransformPoint(root, TranslationOf(*bone), world);
  return true;
}

// The play step with the blend of a change of motion left out for this switch.
bool CutTo(RTInstance self, RTTeskActorWrapper* w, uint32_t motion, RTBool looping) {
  float tween = 0;
  // The current tween is saved before it is zeroed; when it cannot be read or zeroed, no motion is
  // played and the switch fails.
  if (!rigid::GetTween(w->Animator, &tween) || !rigid::SetTween(w->Animator, 0)) return false;
  const bool played = PlayMotionC(self, w, motion, looping) != 0;
  // The saved tween is put back whether or not the play succeeded, so later changes of motion
  // blend as before.
  rigid::SetTween(w->Animator, tween);
  return played;
}

}  // namespace

RTSuccess TranslateToAnim(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> motion = read.Integer(0);
  const std::optional<int32_t> looping = read.Integer(1);
  ActorControllerData* actor = StateOf(self);
  RTTeskActorWrapper* w = WrapperOf(self, object);
  const RTFMatrix4x4* placed = nullptr;
  if (!actor || !w || !motion || !looping || !w->Animator || !w->Skin ||
      !scene_node::GetWorldMatrix(w->RootNode, &placed))
    return kRTFailure;
  RTInstance skin = w->Skin;
  // The matrix is copied once so that both pelvis readings are placed by the same root transform,
  // even though the root node is moved at the end.
  const RTFMatrix4x4 root = *placed;
  float now = 0;
  if (actor->game) game::call::GetCurrentTimeC(actor->game, &now);
  // Game seconds become milliseconds, e.g. 2.5 s gives 2500; without a game, now stays 0 and both
  // poses are taken at time 0.
  const uint32_t milliseconds = FloatToInt<uint32_t>(static_cast<long double>(now) * 1000);
  RTBoneNode* pelvis = nullptr;
  if (!bone_model::GetNode(skin, kPelvis, &pelvis)) {
    RaiseText(u"***Cannot find pelvis bone!***");
    RaiseText(w->SkinName ? w->SkinName : u"");
    return kRTFailure;
  }
  RTFVector3D before{}, after{};
  // The order is required: before is read under the old motion, the cut plays the new one, and
  // after is read at the same time and root, so the two differ only by the motion.
  if (!PelvisAt(*w, skin, pelvis, milliseconds, root, &before) ||
      !CutTo(self, w, static_cast<uint32_t>(*motion), *looping ? 1 : 0) ||
      !PelvisAt(*w, skin, pelvis, milliseconds, root, &after))
    return kRTFailure;
  // The root's movement still pending from this frame's steps is kept, with the jump added.
  const RTFMatrix4x4* local = nullptr;
  RTFVector3D pending{};
  if (!scene_node::GetLocalMatrix(w->RootNode, &local) || !tesk_scene_node::GetVelocity(w->RootNode, &pending))
    return kRTFailure;
  // Worked example: local translation (3,0,5), pending (0.1,0,0), pelvis before (4,1,5) and after
  // (4.4,1,5) give (3.1,0,5) + (-0.4,0,0) = (2.7,0,5), which pulls the pelvis back to where it
  // stood.
  const RTFVector3D moved = Vec3Add(Vec3Add(TranslationOf(*local), pending), Vec3Subtract(before, after));
  // The node is refreshed after the new translation is set; the call fails if either step fails.
  return scene_node::SetTranslation(w->RootNode, &moved) && tesk_scene_node::RefreshNode(w->RootNode) ? kRTSuccess
                                                                                                       : kRTFailure;
}

}  // namespace tesk::actor
