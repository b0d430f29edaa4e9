// The patient bar's strips at the top of the screen as the pointer and the clicks find them:
// 50-pixel cells about the screen's centre, the newbies' patients right of a 50-pixel gap, and
// the newbies without a patient right of those. The bar's drawing lays them out the same way.
#pragma once

#include <cstdint>

#include "game_record.h"

namespace tesk::game {

inline constexpr int32_t kStripCell = 50;
inline constexpr int32_t kStripHalfCell = 25;
inline constexpr int32_t kStripTop = 15;
inline constexpr int32_t kStripBottom = 125;  // two rows
inline constexpr int32_t kStripUpperBand = 70;  // the patients' portraits; the newbies' patients lie below

struct PatientStrip {
  int32_t centre;
  int32_t count;  // patients on the bar
  int32_t right;  // of them, right of the centre gap (the newbies' patients)
  bool newbies;
  int32_t left;      // the patient strip's edges
  int32_t rightEnd;
};

PatientStrip StripLayout(const GamePrivateData& game);
// The cell of the strip starting at `left` under the pointer's x.
int32_t StripCell(int32_t x, int32_t left);
// The newbies tracked by the bar (at most four), and the left edge of their strip.
uint32_t TrackedNewbies(const GamePrivateData& game);
inline int32_t NewbieStripLeft(const PatientStrip& strip) {
  return strip.centre + strip.right * kStripCell + kStripHalfCell;
}
// The tracked newbies without a patient on the bar: the cells of their strip.
int32_t FreeNewbies(const GamePrivateData& game);
// Whether the point lies strictly inside the patient strip (both rows), or the newbies' strip (the
// upper row).
bool OnPatientStrip(const PatientStrip& strip, int32_t x, int32_t y);
bool OnNewbieStrip(const GamePrivateData& game, const PatientStrip& strip, int32_t x, int32_t y);
// The bar position of the patient's slot drawn under the point, or -1 where the strip draws none: the
// gap between the player's patients and the newbies', the second row under the player's patients
// (the newbies' patients lie there), past the last patient and under the timer dial.
int32_t SlotUnder(const GamePrivateData& game, const PatientStrip& strip, int32_t x, int32_t y);

}  // namespace tesk::game
