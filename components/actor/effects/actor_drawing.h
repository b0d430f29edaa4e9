// The world-space overlays of a character, drawn by the game's frame after the world for every
// actor: the shadow disc, the disposition ring under staff, the player's level-up rings and plus
// floaties, and the navigation debug view.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// Draws nothing for an actor that is not visible or a controller without a game. Fails, with every
// matrix popped and the projection mode restored, when the shadow or ring image cannot be had.
RTSuccess ActorDrawing(RTInstance self, RTInstance cameraNode, RTTeskActorWrapper* wrapper);

}  // namespace tesk::actor
