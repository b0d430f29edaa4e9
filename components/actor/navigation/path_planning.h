// Path planning: the path from an actor's position to a goal, stored in its wrapper. It runs on the
// walkable mesh of the actor's clearance (his radius and a margin: walkable_mesh.h), so that no leg
// of it comes nearer a wall, a doorway's jamb or a prop than that: a goal off the mesh is moved to
// the nearest point of its own room's floor (never through a wall into another room; a goal in no
// room is refused), and an actor standing off it first steps onto it (onto his own room's floor). On foot, a straight line
// across the mesh gives a direct path of two nodes; otherwise the route planner of the actor's
// pathfinding kind searches its graph, first within the two rooms' node groups and then in every
// group (from outside every room: from the nearest node a straight leg reaches without meeting a
// wall), and the path is the shortest way across the mesh that keeps to the rooms of the route where
// it can. A goal with no floor of its room within reach, in a room walled all round (or from one),
// or that the mesh gives no way to (a place no gurney fits), is refused with a message.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// The kind a caller passes for a plan on the actor's own kind (PathfindingKind).
inline constexpr int32_t kOwnKind = -1;

// The pathfinding kind of a plan: the caller's when not -1, else by the vehicle mode (3 and 5 by
// the vehicle's zone 0, 1, 2 as 2, 6, 7; 7 as 3; 1 as 5), else the room's default. A zone outside
// 0..2 takes the room's default.
int32_t PathfindingKind(int32_t callerKind, uint32_t vehicleMode, int32_t vehicleZone, int32_t roomKind);

// Plans the wrapper's path to *goal, whose y becomes 0, on the graph of `kind` (-1: the actor's own). 1 when a path is
// stored: its nodes start at the position and end at the goal, the current node is 0, the total length is set,
// BrakeAtGoal 1 and MoveAnimation 0; the wrapper's goal is where the path ends (*goal too, where it was moved onto the
// floor). A refused plan (no container room, no scene tree, no walkable mesh, no room at the goal, no floor within
// reach of the goal or of the actor, no doorway between his room and the goal's, a first step onto the floor through a
// wall or past a prop nearer than his radius, no planner of the kind, no route, no way across the mesh, no room for a
// vehicle to turn) says why and changes nothing: the old path and a move under way on it go on. A goal in the box of
// the actor's target node is kept: the path's last leg runs into the box from the floor beside it.
RTSuccess PlanPath(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, RTFVector3D* goal,
                   int32_t kind);
// Script method: plans again to the wrapper's goal with the actor's own kind; the result cell 1 when
// a path was made, else 0.
RTSuccess ReplanPath(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

// Every actor, in the scene tree's order of the nodes filed around the point, that stands strictly
// within radius + its own radius of it, appended to `found` once; 1 when there is one, else 0.
RTSuccess FindActorsNearPoint(RTInstance self, const ActorControllerData& actor, const RTFVector3D& point, float radius,
                              kivo::List* found);

}  // namespace tesk::actor
