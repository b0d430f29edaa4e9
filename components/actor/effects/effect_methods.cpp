#include "effect_methods.h"

#include <algorithm>

#include "actor_state.h"
#include "effect_records.h"
#include "floatie.h"
#include "game_link.h"
#include "glow_ring.h"
#include "kivo/scene/scene_node_calls.h"
#include "tesk/game_slots.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

constexpr uint32_t kLargestPlusStep = 3;
constexpr float kPlusSizeStep = 0.1f;
constexpr float kPlusLife = 3.5f;
constexpr float kPlusRise = 2.0f;

}  // namespace

bool MakeOverlayEffects(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !MakeEffectRecords(*actor)) return false;
  ResetGlowRings(*actor);
  if (actor->game) game::call::GetCurrentTimeC(actor->game, &actor->ringStartTime);
  return true;
}

RTSuccess ResetGlowRings(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  ResetGlowRings(*actor);
  return kRTSuccess;
}

void ResetGlowRings(ActorControllerData& actor) {
  for (uint32_t i = 0; i < actor.ringCount && actor.rings; ++i)
    ShapeGlowRing(&actor.rings[i], 0.5f + 0.05f * static_cast<float>(i), 0.5f / static_cast<float>(i + 1) + 0.5f);
  if (EnsureGame(actor)) game::call::GetGameTimeC(actor.game, &actor.ringStartTime);
}

RTSuccess LevelUp(RTInstance self, ScriptObject, uint32_t, Cell*, Cell*, VM) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  actor->levelUpActive = 1;
  ResetGlowRings(*actor);
  return kRTSuccess;
}

RTSuccess AddPlusFloatie(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  ActorControllerData* actor = StateOf(self);
  const RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  if (!actor || !wrapper) return kRTFailure;
  const uint32_t step = std::min(static_cast<uint32_t>(ScriptArguments(count, arguments).Integer(0).value_or(0)),
                                 kLargestPlusStep);
  Floatie** idle = std::find_if(std::begin(actor->floaties), std::end(actor->floaties),
                                [](const Floatie* floatie) { return floatie && !floatie->active; });
  if (idle == std::end(actor->floaties)) return kRTSuccess;
  Floatie& floatie = **idle;
  SetFloatieTexture(&floatie, actor->images.plus);
  floatie.active = 1;
  const RTFMatrix4x4* world = nullptr;
  if (wrapper->BodyNode && kivo::scene_node::GetWorldMatrix(wrapper->BodyNode, &world) && world) {
    floatie.position.x = world->m[3][0];
    floatie.position.y = world->m[3][1] + kPlusRise;
    floatie.position.z = world->m[3][2];
  }
  floatie.riseSpeed = 0.0f;
  floatie.size = static_cast<float>(step) * kPlusSizeStep;
  floatie.life = kPlusLife;
  return kRTSuccess;
}

}  // namespace tesk::actor
