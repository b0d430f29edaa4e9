/*
 * Creates single zeroed floaties in core memory, and frees the controller's whole set, leaving
 * each slot null and the next floatie back at 0.
 */
#include "floaties.h"

#include "kivo/support/core_memory.h"

namespace tesk::actor {

RTSuccess CreateFloatie(Floatie** floatie) {
  if (!floatie) return kRTFailure;
  *floatie = static_cast<Floatie*>(kivo::CoreAlloc(sizeof(Floatie)));
  if (!*floatie) return kRTFailure;
  **floatie = Floatie{};
  return kRTSuccess;
}

void FreeFloaties(ActorControllerData& actor) {
  for (Floatie*& floatie : actor.floaties) {
    kivo::CoreFree(floatie);
    floatie = nullptr;
  }
  actor.nextFloatie = 0;
}

}  // namespace tesk::actor
