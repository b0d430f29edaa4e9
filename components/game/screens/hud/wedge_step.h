// The steady movement of a portal's ring of wedges: each drawn frame the ring's position moves
// toward its target by the whole step times passed since its last step, and the trend check after
// the drawing remembers which way it last moved (the needle shows it).
#pragma once

#include "game_record.h"

namespace tesk::game {

inline constexpr uint32_t kRingPositions = 300;

// When reaching 300 turns a portal number of 1 into 0: while the ring rises (the problem portals),
// or whichever way it last moved (the ball portal).
enum class NumberDrop { kWhileRising, kAlways };

// Moves WedgePos toward WedgeTarget by the whole WedgeStepSeconds passed since WedgeStepTime, at
// most to the target, and stamps the clock when it moved. A step time that is not a positive
// finite number jumps to the target. Reaching 300 turns a portal number of 1 into 0 as `drop` says.
void StepWedge(RTTeskActorWedgeData& ring, double clock, NumberDrop drop = NumberDrop::kWhileRising);
// WedgeTrend 0 when the position fell since the last check, 1 when it rose; the last position
// follows. An unmoved ring keeps both.
void CheckWedgeTrend(RTTeskActorWedgeData& ring);

}  // namespace tesk::game
