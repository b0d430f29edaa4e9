// How a plan keeps a walk or a drive out of the rooms' obstacles (floor_obstacles.h): every box is
// grown by the actor's radius and a margin (a driver's radius takes in his vehicle), or by less
// where the actor stands nearer to it than that, so that he stands a little way clear of it. A point
// of the path inside a grown box is moved just out of it, and a leg that runs into one goes round
// the boxes' corners by the shortest way whose legs keep the actor off the walls; where there is
// none, the path ends just before the box.
#pragma once

#include <optional>
#include <vector>

#include "floor_boxes.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/navigation/navigation_calls.h"

namespace tesk::actor {

// A path point's place on the floor.
inline RTFVector2D FloorPoint(const kivo::PathPoint& p) { return RTFVector2D{p.x, p.z}; }

class ObstacleField {
 public:
  // The boxes of every room of the tree that takes part in hit tests, for the actor standing at
  // `from`: a box grows at most to 0.1 short of him, and one he stands in is left out, so that the
  // field never holds him where he is. The tree and the wrapper must outlive the field.
  ObstacleField(RTInstance tree, const RTTeskActorWrapper& w, const RTFVector3D& from);

  // Whether the point lies inside a grown box.
  bool Holds(const RTFVector2D& p) const;
  // Where the leg from a to b first runs into a grown box, as its share of the way; none when it
  // keeps out of them all.
  std::optional<float> EntryAlong(const RTFVector2D& a, const RTFVector2D& b) const;
  // Whether a wall stands between the two points, or nearer the point than `reach` (wall_crossing.h).
  bool WallBetween(const RTFVector2D& a, const RTFVector2D& b) const;
  bool WallNear(const RTFVector2D& p, float reach) const;
  // Whether the line from a to b runs into no grown box and crosses no wall.
  bool LineClear(const RTFVector2D& a, const RTFVector2D& b) const;
  // Whether a leg of a way round may run from a to b: its line is clear and the actor's sphere
  // swept along it meets no wall.
  bool LegClear(const RTFVector2D& a, const RTFVector2D& b) const;
  // Whether the actor drives a vehicle that trails behind him or that he pushes ahead.
  bool DrivesVehicle() const;
  // Whether the point lies on the floor of a room.
  bool OnFloor(const RTFVector2D& p) const;
  const std::vector<FloorBox>& boxes() const { return boxes_; }

 private:
  RTInstance tree_;
  const RTTeskActorWrapper& w_;
  std::vector<FloorBox> boxes_;
};

// A point inside a grown box moved to the nearest point just outside the boxes that a wall does
// not part from it and that lies in a room (the ways straight out of each box that holds it, and
// out of a box such a way leads into); true when the point is free, or was made so.
bool FreePoint(const ObstacleField& field, RTFVector3D* point);

// The path kept out of the grown boxes: each of its points after the first freed (FreePoint), and
// each leg that runs into a box replaced by the shortest way between its ends round the boxes'
// corners, each leg of it clear (LegClear); the leg's ends give way where the line past them is
// clear, so that the path turns toward the way round where it turned already, and leaves it so. A
// vehicle takes no way round that asks it to turn sharper than 80 degrees within a metre of a wall,
// where it has no room to turn on the spot. Where a point cannot be freed or a leg has no way round,
// the path ends just before the box it meets. True when the path changed.
bool KeepOutOfObstacles(const ObstacleField& field, std::vector<kivo::PathPoint>* path);

}  // namespace tesk::actor
