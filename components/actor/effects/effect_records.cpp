/*
 * Allocates and frees the controller's overlay effect records: an array of six glow rings of 16
 * segments, and the floaties. A failure part way through is undone by FreeOverlayEffects.
 */
#include "effect_records.h"

#include "floatie.h"
#include "glow_ring.h"
#include "kivo/support/core_memory.h"

namespace tesk::actor {

namespace {

constexpr uint32_t kRingCount = 6;
constexpr uint32_t kRingSegments = 16;

}  // namespace

bool MakeEffectRecords(ActorControllerData& actor) {
  if (actor.rings) return false;
  actor.rings = static_cast<GlowRing*>(kivo::CoreAlloc(sizeof(GlowRing) * kRingCount));
  bool made = actor.rings != nullptr;
  for (uint32_t i = 0; made && i < kRingCount; ++i) {
    made = CreateGlowRing(kRingSegments, &actor.rings[i]);
    // ringCount counts only the rings that were made, so the undo frees exactly those.
    if (made) actor.ringCount = i + 1;
  }
  // Once anything has failed, the && stops any further floatie from being created.
  for (Floatie*& floatie : actor.floaties) made = made && CreateFloatie(&floatie);
  if (!made) {
    FreeOverlayEffects(actor);
    return false;
  }
  actor.nextFloatie = 0;
  return true;
}

void FreeOverlayEffects(ActorControllerData& actor) {
  for (uint32_t i = 0; i < actor.ringCount; ++i) FreeGlowRing(&actor.rings[i]);
  kivo::CoreFree(actor.rings);
  actor.rings = nullptr;
  actor.ringCount = 0;
  for (Floatie*& floatie : actor.floaties) {
    kivo::CoreFree(floatie);
    floatie = nullptr;
  }
}

}  // namespace tesk::actor
