// The walkable meshes a level's people and vehicles walk and drive on, made when the level loads so
// that no frame of play makes them.
#pragma once

namespace tesk::actor {

class WalkableMeshes;

// Makes, on the plan the meshes follow, a walker's mesh, a gurney driver's and a wheelchair pusher's,
// and the floors the two vehicles turn on.
void MakeMeshesOfPlay(WalkableMeshes& meshes);

}  // namespace tesk::actor
