// The controller's floaties: images that rise over an actor and fade (AddPlusFloatie fills them).
#pragma once

#include "actor_state.h"

namespace tesk::actor {

// A zeroed floatie of core memory: inactive, no texture.
RTSuccess CreateFloatie(Floatie** floatie);
// Frees the controller's floaties.
void FreeFloaties(ActorControllerData& actor);

}  // namespace tesk::actor
