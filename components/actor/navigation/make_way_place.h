// Where a person asked to make way (Signal) steps to: the nearest place of his room that stands off
// the doorways, clear of the people standing and off the way the one asking is to walk (the next
// few metres of his path), by both their widths.
#pragma once

#include <optional>
#include <vector>

#include "actor_state.h"
#include "floor_boxes.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// The next `length` metres of the actor's path from where he stands (a leg from where he stands to
// itself where he has none left).
std::vector<FloorSegment> WayAhead(const RTTeskActorWrapper& w, float length);

// None where the level has no floor for his width, no such place lies near him, or he stands off
// that way already.
std::optional<RTFVector3D> MakeWayPlace(const ActorControllerData& actor, const RTTeskActorWrapper& standing,
                                        const RTTeskActorWrapper& asking);

}  // namespace tesk::actor
