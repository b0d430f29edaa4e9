// The records of the overlay effects that a controller keeps: the glow rings and the floaties.
#pragma once

#include "actor_state.h"

namespace tesk::actor {

// Six rings of 16 segments (not yet shaped), four idle floaties and the next floatie 0; false, with
// nothing kept, when there is no memory for them or the controller has them already.
bool MakeEffectRecords(ActorControllerData& actor);
// Frees the rings and floaties (the controller's destroy hook).
void FreeOverlayEffects(ActorControllerData& actor);

}  // namespace tesk::actor
