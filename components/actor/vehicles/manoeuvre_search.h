// The search for a manoeuvre of a wheelchair or gurney: the way its frame goes, by steps straight on
// or back and turns on the spot about a point of its segment, from where it stands to a pose that
// meets a goal, each step clear by the check it is given. The steps are those its driver makes
// where he has no room: straight (kManoeuvreMove) and turns of a sixteenth of a half turn about
// its middle, its far end or its placement. Poses are told apart by their placement to a tenth of a
// metre and their heading to the step's turn; the search (A*, by the way left to the goal) gives
// up after a bound of poses gone on from, some thirty microseconds each.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// How far a straight step of a manoeuvre goes.
inline constexpr float kManoeuvreMove = 0.2f;
struct PoseGoal {
  RTFVector2D at;                      // where the placement is to come ...
  float within;                        // ... this near
  std::optional<RTFVector2D> heading;  // the way it is to face there (none: any) ...
  float headingWithin = 0.0f;          // ... this near, in radians
};

// Whether the moves of the frame from `from` through each of `through` in turn (the short pieces of a
// step) are clear.
using MoveCheck = std::function<bool(const RTFMatrix4x4& from, std::span<const RTFMatrix4x4> through)>;

// The frames of the manoeuvre from `from` (not included) to a pose that meets the goal, each at
// most `piece` from the one before by its placement or its far end (the segment's `length` along
// its heading), at most `most` of them; none where the search finds none after going on from
// `expansions` poses.
std::optional<std::vector<RTFMatrix4x4>> SearchManoeuvre(const RTFMatrix4x4& from, float length, const PoseGoal& goal,
                                                         const MoveCheck& clear, float piece, size_t most,
                                                         size_t expansions);

}  // namespace tesk::actor
