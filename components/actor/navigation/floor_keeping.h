// A walker's step kept to the floor his plans are made on (walkable_meshes.h): where his velocity
// would take him off it, nearer a wall, a doorway's jamb or a prop than his clearance, it is turned
// along the floor's edge instead, so that steering round other people never presses him into a wall.
// One pressed a little off it (by others, or placed there) steps from its nearest point, back onto
// it. A walker farther off it (in a prop he was placed in), headed for a node he may enter, or whose
// floor has not been made yet steps as he steers.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

void KeepToWalkableFloor(const ActorControllerData& actor, RTTeskActorWrapper& w, float dt);

}  // namespace tesk::actor
