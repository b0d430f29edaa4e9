// The controller's walkable meshes kept to its level as it stands (walkable_meshes.h): its floor
// plan, the wheelchairs and gurneys standing without a driver among the obstacles, gathered again
// once a frame where an obstacle box of the scene or a parked vehicle has changed, or the level
// itself.
#pragma once

#include "actor_state.h"

namespace tesk::actor {

// Follows the level's floor plan where it may have changed since the last time, for a plan of the
// actor's: his floor's queued tiles are made first.
void FollowFloorPlan(const ActorControllerData& actor, const RTTeskActorWrapper& w);
// The same once a frame that moves the game's time on by `elapsed` seconds, and goes on making the
// floor's tiles that changes have queued: a part for each of the frame's sub-steps (at least one).
void FollowFloorPlanInFrame(const ActorControllerData& actor, float elapsed);
// Follows the level's floor plan as it stands now, and makes the meshes of the clearances that its
// people and vehicles walk and drive on: at a level's load, so that no frame of play makes them.
void FollowLoadedLevel(const ActorControllerData& actor);

}  // namespace tesk::actor
