/*
 * Script methods that start overlay effects on the controller's state. LevelUp turns the level-up
 * flag on and reshapes the glow rings through ResetGlowRings. AddPlusFloatie claims an idle
 * floatie, gives it the plus image and places it above the actor's body node.
 */
#include "effect_methods.h"

#include <algorithm>

#include "actor_state.h"
#include "floatie_drawing.h"
#include "glow_rings.h"
#include "kivo/scene/scene_node_calls.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

constexpr uint32_t kLargestPlusStep = 3;
constexpr float kPlusSizeStep = 0.1f;
constexpr float kPlusLife = 3.5f;
constexpr float kPlusRise = 2.0f;

}  // namespace

RTSuccess LevelUp(RTInstance self, ScriptObject, uint32_t, Cell*, Cell*, VM) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  actor->levelUpActive = 1;
  ResetGlowRings(self);
  return kRTSuccess;
}

RTSuccess AddPlusFloatie(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  ActorControllerData* actor = StateOf(self);
  const RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  if (!actor || !wrapper) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> requested = read.Integer(0);
  if (read.refused()) return kRTFailure;
  // Steps above 3 are cut to 3, so the largest size is 0.3, and a missing argument reads as step
  // 0.
  const uint32_t step = std::min(static_cast<uint32_t>(requested.value_or(0)), kLargestPlusStep);
  Floatie** idle = std::find_if(std::begin(actor->floaties), std::end(actor->floaties),
                                [](const Floatie* floatie) { return floatie && !floatie->active; });
  // When no slot holds an inactive floatie, the call still succeeds and adds nothing.
  if (idle == std::end(actor->floaties)) return kRTSuccess;
  Floatie& floatie = **idle;
  SetFloatieTexture(&floatie, actor->images.plus);
  floatie.active = 1;
  const RTFMatrix4x4* world = nullptr;
  // Row 3 of the world matrix holds the translation. Without a body node or matrix, the floatie
  // keeps the position it had.
  if (wrapper->BodyNode && kivo::scene_node::GetWorldMatrix(wrapper->BodyNode, &world) && world) {
    floatie.position.x = world->m[3][0];
    floatie.position.y = world->m[3][1] + kPlusRise;
    floatie.position.z = world->m[3][2];
  }
  // The rise starts from rest, and StepFloatie then speeds it up each frame.
  floatie.riseSpeed = 0.0f;
  floatie.size = static_cast<float>(step) * kPlusSizeStep;
  floatie.life = kPlusLife;
  return kRTSuccess;
}

}  // namespace tesk::actor
