// The controller's walkable meshes kept to its level as it stands (walkable_meshes.h): its floor
// plan, the wheelchairs and gurneys standing without a driver among the obstacles, gathered again
// once a frame where an obstacle box of the scene or a parked vehicle has changed, or the level
// itself.
#pragma once

#include "actor_state.h"

namespace tesk::actor {

// Follows the level's floor plan where it may have changed since the last time.
void FollowFloorPlan(const ActorControllerData& actor);
// The same once a frame, and makes again the next of the floor's tiles that changes have queued.
void FollowFloorPlanInFrame(const ActorControllerData& actor);
// Follows the level's floor plan as it stands now, and makes the meshes of the clearances that its
// people and vehicles walk and drive on: at a level's load, so that no frame of play makes them.
void FollowLoadedLevel(const ActorControllerData& actor);

}  // namespace tesk::actor
