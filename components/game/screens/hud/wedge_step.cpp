#include "wedge_step.h"

#include <cmath>

#include "kivo/support/numeric.h"

namespace tesk::game {

namespace {

// Whole step times between the last step and the clock; a step time that is 0, negative or not
// finite takes the whole distance at once, and a clock behind the stamp takes none.
int64_t StepsDue(const RTTeskActorWedgeData& ring, double clock, int64_t distance) {
  const float seconds = ring.WedgeStepSeconds;
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return distance;
  const float elapsed = static_cast<float>(clock - static_cast<double>(ring.WedgeStepTime));
  const int64_t steps = kivo::FloatToInt<int64_t>(elapsed / seconds);
  return steps < 0 ? 0 : steps;
}

}  // namespace

void StepWedge(RTTeskActorWedgeData& ring, double clock, NumberDrop drop) {
  if (ring.WedgeTarget == ring.WedgePos) return;
  const int64_t difference = int64_t{ring.WedgeTarget} - int64_t{ring.WedgePos};
  const int64_t distance = std::abs(difference);
  int64_t steps = StepsDue(ring, clock, distance);
  if (steps > distance) steps = distance;
  const auto moved = static_cast<uint32_t>(steps);
  ring.WedgePos = difference > 0 ? ring.WedgePos + moved : ring.WedgePos - moved;
  if (steps > 0) ring.WedgeStepTime = static_cast<float>(clock);
  if (ring.WedgePos == kRingPositions && ring.PortalNumber == 1 &&
      (drop == NumberDrop::kAlways || ring.WedgeTrend != 0)) {
    ring.PortalNumber = 0;
    ring.NumberTime = static_cast<float>(clock);
  }
}

void CheckWedgeTrend(RTTeskActorWedgeData& ring) {
  if (ring.WedgePos == ring.WedgeLastPos) return;
  ring.WedgeTrend = ring.WedgePos > ring.WedgeLastPos ? 1 : 0;
  ring.WedgeLastPos = ring.WedgePos;
}

}  // namespace tesk::game
