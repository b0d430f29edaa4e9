// The pointer over the patient bar: the hovered position of the player's and the newbies' patients,
// and of the newbies without a patient at the bar's right end. The layout is the bar's: 50-pixel
// slots about the screen's centre, the newbies' patients right of a 50-pixel gap. The arrow shows
// over a drawn slot only. Not while the game is paused or the script hides the HUD.
#include <algorithm>
#include <cmath>

#include "pointer_groups.h"
#include "patient_strip.h"

namespace tesk::game {

namespace {

// Only the bar's tracked positions of real patients take a flag.
bool Tracked(const PatientStrip& bar, int32_t i) { return i >= 0 && i < bar.count && i < int32_t{kPatientBarPlaces}; }

void ClearRows(PatientBarHover& hover) {
  std::fill(std::begin(hover.row), std::end(hover.row), 0u);
  std::fill(std::begin(hover.rowNewbie), std::end(hover.rowNewbie), 0u);
}

// False when the pointer lies left of the first slot of the newbies' layout: the move ends.
bool HoverPatients(PointerMove& move, const PatientStrip& bar) {
  PatientBarHover& hover = move.game.patientBarHover;
  const int32_t x = move.x;
  const int32_t y = move.y;
  if (!OnPatientStrip(bar, x, y)) {
    ClearRows(hover);
    return true;
  }
  if (SlotUnder(move.game, bar, x, y) >= 0) TakeCursor(move, kArrowCursor);
  if (!bar.newbies) {
    if (y >= kStripUpperBand) return true;
    const int32_t i = StripCell(x, bar.left);
    ClearRows(hover);
    if (Tracked(bar, i)) hover.row[i] = 1;
    return true;
  }
  const bool rightOfGap = x > bar.centre + kStripHalfCell;
  if (!rightOfGap && x >= bar.centre - kStripHalfCell) return true;
  const int32_t i = StripCell(x, bar.left) - (rightOfGap && bar.right < bar.count ? 1 : 0);
  if (i < 0) return false;
  for (int32_t other = 0; other < int32_t{kPatientBarPlaces}; ++other)
    if (other != i) hover.row[other] = hover.rowNewbie[other] = 0;
  if (!Tracked(bar, i)) return true;
  hover.row[i] = 1;
  if (rightOfGap && y < kStripUpperBand)
    hover.rowNewbie[i] = 1;
  else if (!rightOfGap && y > kStripUpperBand)
    hover.row[i] = 0;
  else
    hover.rowNewbie[i] = 0;
  return true;
}

// The newbies without a patient, one slot each right of the newbies' patients.
void HoverFreeNewbies(PointerMove& move, const PatientStrip& bar) {
  PatientBarHover& hover = move.game.patientBarHover;
  const uint32_t tracked = TrackedNewbies(move.game);
  std::fill(std::begin(hover.newbie), std::end(hover.newbie), uint8_t{0});
  if (!OnNewbieStrip(move.game, bar, move.x, move.y)) return;
  const int32_t j = StripCell(move.x, NewbieStripLeft(bar));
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
  if (move.game.paused || move.game.hudHidden) return kGoOn;
  const PatientStrip bar = StripLayout(move.game);
  if (!HoverPatients(move, bar)) return kRTSuccess;
  HoverFreeNewbies(move, bar);
  return kGoOn;
}

}  // namespace tesk::game
