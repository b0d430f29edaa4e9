/*
 * Gives the program its tick counts. MonotonicTicks reads the system's monotonic clock until
 * SetManualClock fixes a count, which AdvanceClock then moves on. UseRealClock switches back to
 * the system clock.
 */
#include "platform/clock.h"

#include <ctime>

namespace platform {

namespace {

bool gManual = false;
uint64_t gManualTicks = 0;

uint64_t ReadClock(clockid_t id) {
  timespec now{};
  clock_gettime(id, &now);
  return static_cast<uint64_t>(now.tv_sec) * kTicksPerSecond + static_cast<uint64_t>(now.tv_nsec);
}

}  // namespace

uint64_t MonotonicTicks() { return gManual ? gManualTicks : ReadClock(CLOCK_MONOTONIC); }

uint64_t SystemFileTime() {
  constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ull;
  return kUnixEpochAsFileTime + ReadClock(CLOCK_REALTIME) / 100;
}

void SetManualClock(uint64_t ticks) {
  gManual = true;
  gManualTicks = ticks;
}

// Adds to the manual count even while the real clock is in use. SetManualClock overwrites it
// before it can show.
void AdvanceClock(uint64_t ticks) { gManualTicks += ticks; }

void UseRealClock() { gManual = false; }

bool ClockIsManual() { return gManual; }

}  // namespace platform
