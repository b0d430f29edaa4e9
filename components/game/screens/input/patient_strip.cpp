/*
 * Lays out the patient bar's strips from the screen width, the patient count and the newbie
 * counts, then maps a pointer position to a patient slot or a free-newbie cell. StripLayout builds
 * a fresh PatientStrip on each call; SlotUnder, OnPatientStrip and OnNewbieStrip read it together
 * with the hover flags and the timer dial. Cells are found by truncating the pixel distance from a
 * strip's left edge times 0.02, one cell per 50 pixels.
 */
#include "patient_strip.h"

#include <algorithm>
#include <cmath>

#include "patient_entry.h"

namespace tesk::game {

namespace {

constexpr double kCellsPerPixel = 0.02;

}  // namespace

PatientStrip StripLayout(const GamePrivateData& game) {
  PatientStrip strip{};
  strip.centre = static_cast<int32_t>(game.screenWidth / 2);
  // Counts are clamped so that a count times kStripCell cannot overflow int32.
  strip.count = static_cast<int32_t>(std::min<uint32_t>(PatientCount(game), INT32_MAX / kStripCell));
  strip.right = std::clamp(game.newbiePatientCount, 0, INT32_MAX / kStripCell);
  strip.newbies = game.lists.newbieList && game.lists.newbieList->count > 0;
  if (!strip.newbies) {
    // Example: 3 patients with the centre at 400 gives half = 1*50 + 1*25 = 75, so the strip spans
    // 325 to 475.
    const int32_t half = strip.count / 2 * kStripCell + strip.count % 2 * kStripHalfCell;
    strip.left = strip.centre - half;
    strip.rightEnd = strip.centre + half;
  } else if (strip.right < strip.count) {
    // Example: 5 patients, 2 of them right, centre 400: left = 400 - 25 - 3*50 = 225 and rightEnd
    // = 400 + 100 + 25 = 525, leaving a 50-pixel gap about the centre.
    strip.left = strip.centre - kStripHalfCell - (strip.count - strip.right) * kStripCell;
    strip.rightEnd = strip.centre + strip.right * kStripCell + kStripHalfCell;
  } else {
    strip.left = strip.centre + kStripHalfCell;
    strip.rightEnd = strip.centre + strip.right * kStripCell + kStripHalfCell;
  }
  return strip;
}

// Truncation runs toward zero, so a point 30 pixels left of `left` gives -0.6 and then cell 0, not
// -1. Callers test OnPatientStrip first.
int32_t StripCell(int32_t x, int32_t left) { return static_cast<int32_t>(std::trunc((x - left) * kCellsPerPixel)); }

uint32_t TrackedNewbies(const GamePrivateData& game) {
  return std::min<uint32_t>(game.lists.newbieList ? game.lists.newbieList->count : 0, kTrackedNewbies);
}

int32_t FreeNewbies(const GamePrivateData& game) {
  const uint32_t tracked = TrackedNewbies(game);
  int32_t free = 0;
  for (uint32_t k = 0; k < tracked; ++k) free += game.patientBarHover.newbieHasPatient[k] ? 0 : 1;
  return free;
}

bool OnPatientStrip(const PatientStrip& strip, int32_t x, int32_t y) {
  return strip.left < x && x < strip.rightEnd && kStripTop < y && y < kStripBottom;
}

int32_t SlotUnder(const GamePrivateData& game, const PatientStrip& strip, int32_t x, int32_t y) {
  if (!OnPatientStrip(strip, x, y)) return -1;
  const int32_t column = StripCell(x, strip.left);
  int32_t position = -1;
  if (strip.right == 0 && !strip.newbies)
    position = y < kStripUpperBand ? column : -1;
  else if (x > strip.centre + kStripHalfCell)
    position = strip.count > strip.right ? column - 1 : column;
  else if (x < strip.centre - kStripHalfCell)
    position = y <= kStripUpperBand ? column : -1;
  const int64_t slotLeft = int64_t{strip.left} + int64_t{column} * kStripCell;
  // Any slot starting left of the dial's right extent is refused. The sum is computed in 64 bits
  // so that it cannot overflow.
  const bool underDial = int64_t{game.timerDial.centerX} + game.timerDial.radius > slotLeft;
  return position >= 0 && position < strip.count && !underDial ? position : -1;
}

bool OnNewbieStrip(const GamePrivateData& game, const PatientStrip& strip, int32_t x, int32_t y) {
  const int32_t left = NewbieStripLeft(strip);
  return left < x && x < left + kStripCell * FreeNewbies(game) && kStripTop < y && y < kStripUpperBand;
}

}  // namespace tesk::game
