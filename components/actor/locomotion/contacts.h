// The contact pass of every integration step of a moving driver: a test against each nearby actor
// fills the wrapper's contact list (at most 16 entries, refilled from empty; a contact found when it
// is full is dropped), then each standing actor touched is asked to make way. A driver is never
// moved by a contact: his wheelchair or gurney keeps out of the walls by its own step
// (vehicle_clearance.h), and the walkers keep out of it in their crowd (crowd_walking.h), which
// keeps them off the walls too. An actor whose script attribute "bIsAtBed" is true is never asked.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// Gathers and answers the step's contacts; 1 when there was one, else 0.
RTSuccess ResolveContacts(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, float dt);
// Records the visible nearby actors the actor touches in this step. None in a room flagged 0x80.
RTSuccess CheckActorContacts(RTTeskActorWrapper& w, float dt);

}  // namespace tesk::actor
