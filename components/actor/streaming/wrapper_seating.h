// Where a character read from its block stands: in the room under its root, then back on the
// vehicle it used and in the ambulance. A vehicle that is gone or refuses the character leaves it
// on foot.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// The root placed at `root` and put in the room under it (room 0, reported, when none holds it),
// its placement nudged by (0, 0, 0.001) as movement pending for the next transform update. False
// without a scene tree or any room.
bool PlaceInRoom(ActorControllerData& actor, RTTeskActorWrapper& w, const RTFMatrix4x4& root);
// The vehicle reference block: the carried character's index for a carrier, else the pooled
// vehicle taken again. False for a damaged block.
bool ReadVehicleReference(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w,
                          RTInstance stream);
// The ambulance seat read as item 4 taken again.
void BoardAmbulance(RTInstance self, RTTeskActorWrapper& w);
// A character left with a riding mode but nothing to ride is on foot; a carrier waiting for its
// carried character's bind keeps its mode.
void SettleOnFoot(RTInstance self, RTTeskActorWrapper& w);

}  // namespace tesk::actor
