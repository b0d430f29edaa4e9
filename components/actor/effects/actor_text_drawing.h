// The screen-space overlays of a character, drawn by the game's frame after every actor's world
// overlays: gambit and gossip bubbles, tool tips, the name plate, the status icon, the patient menu
// request and the speech bubbles.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// Draws whether the actor is visible or not, and nothing while the game says the overlays do not
// show (a screen stands over the world), the upkeep going on: bubbles move and end, tool tips time
// out, speech ends, a patient menu asked for opens. A gambit or gossip bubble shows only while its
// speaker's head is in view. A tool tip past its time is cleared and ends the call (success); a
// missing name ends it with failure; the screen state is put back on every end.
RTSuccess ActorTextDrawing(RTInstance self, RTInstance cameraNode, RTTeskActorWrapper* wrapper);

}  // namespace tesk::actor
