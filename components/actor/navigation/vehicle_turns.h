// Where a wheelchair or gurney turns on its way. At a corner sharper than its steering cone it stops
// and turns on the spot, about the middle of its segment (vehicle_clearance.h): the floor round that
// point must be clear by the room its ends sweep. A way with a corner where it is not would leave
// the vehicle caught there, so a plan refuses it.
#pragma once

#include <optional>
#include <vector>

#include "kivo/actor/actor_calls.h"
#include "walkable_mesh.h"

namespace tesk::actor {

// How far the vehicle's ends reach from the middle of its segment, and a margin: the clearance of
// the floor it can turn on.
float TurningRoom(const RTTeskActorWrapper& w);

// The first corner of the way from `start` through `corners` that turns sharper than the vehicle's
// steering cone (its way measured a metre before and after it, as its driving step looks ahead) where the middle of its segment, as it comes to the corner, stands off the floor
// `turning` (of TurningRoom's clearance; null: none); none where it may turn at each.
std::optional<RTFVector2D> CornerWithoutRoomToTurn(const RTTeskActorWrapper& w, const WalkableMesh* turning,
                                                   const RTFVector2D& start, const std::vector<RTFVector2D>& corners);

}  // namespace tesk::actor
