/*
 * Installs a new path on a wrapper and resets the progress measures that depend on it.
 */
#include "path_store.h"

#include "kivo/support/core_memory.h"
#include "path_geometry.h"
#include "vehicle_track.h"

namespace tesk::actor {

void StorePath(RTTeskActorWrapper& w, kivo::PathPoint* points, uint32_t count, const RTFVector3D& goal) {
  kivo::CoreFree(w.PathPoints);
  w.PathPoints = points;
  w.PathPointCount = count;
  w.PathNode = 0;
  w.PathSegment = 0;
  // Measured after the points and count are in place, and before RestartHeadway copies it.
  w.PathLength = PathTotalLength(w);
  w.Goal = goal;
  w.MoveAnimation = 0;
  RestartHeadway(w);
}

void RestartHeadway(RTTeskActorWrapper& w) {
  w.DistanceOnPath = w.PathLength;
  w.HeadwayMark = w.PathLength;
  w.StandstillTime = 0.0f;
  w.TurnOnTheSpot = 0.0f;
  w.Manoeuvre = VehicleManoeuvre{};  // none under way, none searched for on this path
  ForgetBackOuts(w);
}

}  // namespace tesk::actor
