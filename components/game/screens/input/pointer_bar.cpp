// The pointer over the patient bar: the hovered position of the player's and the newbies' patients,
// and of the newbies without a patient at the bar's right end. The layout is the bar's: 50-pixel
// slots about the screen's centre, the newbies' patients right of a 50-pixel gap.
#include <algorithm>
#include <cmath>

#include "pointer_groups.h"
#include "patient_entry.h"

namespace tesk::game {

namespace {

constexpr int32_t kSlot = 50;
constexpr int32_t kHalfSlot = 25;
constexpr int32_t kBarTop = 15;
constexpr int32_t kBarBottom = 125;
constexpr int32_t kUpperBand = 70;  // the patients' portraits; the newbies' patients lie below
constexpr double kPerPixel = 0.02;  // slots per pixel

struct BarLayout {
  int32_t centre;
  int32_t count;  // patients on the bar
  int32_t right;  // of them, right of the centre gap
  bool newbies;
  int32_t left;
  int32_t rightEnd;
};

BarLayout Layout(const GamePrivateData& game) {
  BarLayout bar{};
  bar.centre = static_cast<int32_t>(game.screenWidth / 2);
  bar.count = static_cast<int32_t>(std::min<uint32_t>(PatientCount(game), INT32_MAX / kSlot));
  bar.right = std::clamp(game.newbiePatientCount, 0, INT32_MAX / kSlot);
  bar.newbies = game.lists.newbieList && game.lists.newbieList->count > 0;
  if (!bar.newbies) {
    const int32_t half = bar.count / 2 * kSlot + bar.count % 2 * kHalfSlot;
    bar.left = bar.centre - half;
    bar.rightEnd = bar.centre + half;
  } else if (bar.right < bar.count) {
    bar.left = bar.centre - kHalfSlot - (bar.count - bar.right) * kSlot;
    bar.rightEnd = bar.centre + bar.right * kSlot + kHalfSlot;
  } else {
    bar.left = bar.centre + kHalfSlot;
    bar.rightEnd = bar.centre + bar.right * kSlot + kHalfSlot;
  }
  return bar;
}

int32_t SlotUnder(int32_t x, int32_t left) { return static_cast<int32_t>(std::trunc((x - left) * kPerPixel)); }

// Only the bar's tracked positions of real patients take a flag.
bool Tracked(const BarLayout& bar, int32_t i) { return i >= 0 && i < bar.count && i < int32_t{kPatientBarPlaces}; }

void ClearRows(PatientBarHover& hover) {
  std::fill(std::begin(hover.row), std::end(hover.row), 0u);
  std::fill(std::begin(hover.rowNewbie), std::end(hover.rowNewbie), 0u);
}

// False when the pointer lies left of the first slot of the newbies' layout: the move ends.
bool HoverPatients(PointerMove& move, const BarLayout& bar) {
  PatientBarHover& hover = move.game.patientBarHover;
  const int32_t x = move.x;
  const int32_t y = move.y;
  if (!(bar.left < x && x < bar.rightEnd && kBarTop < y && y < kBarBottom)) {
    ClearRows(hover);
    return true;
  }
  if (!bar.newbies) {
    if (y >= kUpperBand) return true;
    const int32_t i = SlotUnder(x, bar.left);
    ClearRows(hover);
    if (Tracked(bar, i)) hover.row[i] = 1;
    TakeCursor(move, kArrowCursor);
    return true;
  }
  const bool rightOfGap = x > bar.centre + kHalfSlot;
  if (!rightOfGap && x >= bar.centre - kHalfSlot) return true;
  const int32_t i = SlotUnder(x, bar.left) - (rightOfGap && bar.right < bar.count ? 1 : 0);
  if (i < 0) return false;
  TakeCursor(move, kArrowCursor);
  for (int32_t other = 0; other < int32_t{kPatientBarPlaces}; ++other)
    if (other != i) hover.row[other] = hover.rowNewbie[other] = 0;
  if (!Tracked(bar, i)) return true;
  hover.row[i] = 1;
  if (rightOfGap && y < kUpperBand)
    hover.rowNewbie[i] = 1;
  else if (!rightOfGap && y > kUpperBand)
    hover.row[i] = 0;
  else
    hover.rowNewbie[i] = 0;
  return true;
}

// The newbies without a patient, one slot each right of the newbies' patients.
void HoverFreeNewbies(PointerMove& move, const BarLayout& bar) {
  PatientBarHover& hover = move.game.patientBarHover;
  const uint32_t tracked = std::min<uint32_t>(move.game.lists.newbieList ? move.game.lists.newbieList->count : 0,
                                              kTrackedNewbies);
  int32_t free = 0;
  for (uint32_t k = 0; k < tracked; ++k) free += hover.newbieHasPatient[k] ? 0 : 1;
  const int32_t left = bar.centre + bar.right * kSlot + kHalfSlot;
  const int32_t right = left + kSlot * free;
  std::fill(std::begin(hover.newbie), std::end(hover.newbie), uint8_t{0});
  if (!(left < move.x && move.x < right && kBarTop < move.y && move.y < kUpperBand)) return;
  const int32_t j = SlotUnder(move.x, left);
  int32_t seen = 0;
  for (uint32_t k = 0; k < tracked; ++k) {
    if (hover.newbieHasPatient[k]) continue;
    if (seen++ == j) {
      hover.newbie[k] = 1;
      TakeCursor(move, kArrowCursor);
    }
  }
}

}  // namespace

StepResult PointerOverPatientBar(PointerMove& move) {
  if (move.game.paused) return kGoOn;
  const BarLayout bar = Layout(move.game);
  if (!HoverPatients(move, bar)) return kRTSuccess;
  HoverFreeNewbies(move, bar);
  return kGoOn;
}

}  // namespace tesk::game
