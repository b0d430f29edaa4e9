// The images, rings and floaties of the actor overlays, loaded once per controller into its record
// (ActorControllerData::images, sprites, rings, floaties): LoadActorImages.
#pragma once

#include "kivo/types.h"

namespace tesk::actor {

// Loads, while the glow texture is 0: the glow and plus textures of RTTeskActor's resources, the
// six glow rings (reset) and four floaties, then the conversation-topic, button, icon and
// portal-ball textures of RTTeskGame's, and fills the sprite block. A missing resource raises
// "RTTeskActor... Couldn't load <NAME> from resource!" and ends the load with 0, keeping what was
// made: once the glow texture exists the load is not tried again.
RTSuccess LoadActorImages(RTInstance self);

}  // namespace tesk::actor
