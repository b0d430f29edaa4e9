/*
 * Draws the HUD clock from time glyphs placed 80 pixels left of the screen's right edge, with one
 * of two offset tables chosen by skin. It records the alert flag, the last minute digit and the
 * left and bottom edges that ClockOrDialTakesClick later tests. DrawClockDigit reads the alert
 * flag, so DrawClock sets it before drawing any digit. A change in the minute's units digit also
 * refreshes the edicts' count-downs.
 */
#include "game_clock.h"

#include "clock_time.h"
#include "edict_rows.h"
#include "form_drawing.h"
#include "icon.h"
#include "master_glyphs.h"

namespace tesk::game {

namespace {

// Pixels right of (and the AM/PM row below) the clock's reference point.
struct ClockOffsets {
  int32_t row;         // A: the AM/PM row below y0
  int32_t amPm;        // B: "CLOCK_A"/"CLOCK_P"; "CLOCK_M" at 2B
  int32_t colon;       // C
  int32_t minuteTens;  // D
  int32_t minuteUnits;  // E
  int32_t minuteOne;   // F: the tens digit when it is 1
};
constexpr ClockOffsets kOffsets800 = {20, 15, 16, 25, 40, 30};
constexpr ClockOffsets kOffsetsOther = {30, 20, 18, 27, 48, 30};

constexpr int32_t kRightMargin = 80;
constexpr int32_t kTop = 10;
constexpr int32_t kColonDrop = 4;

constexpr const char16_t* kDigits[10] = {u"CLOCK_0", u"CLOCK_1", u"CLOCK_2", u"CLOCK_3", u"CLOCK_4",
                                         u"CLOCK_5", u"CLOCK_6", u"CLOCK_7", u"CLOCK_8", u"CLOCK_9"};

bool AlertMinute(const GamePrivateData& game, const ClockTime& time) {
  // True for the whole minute hh:00 of hour 6, and of hour 18 only when clockStyle is set.
  if (time.minute != 0) return false;
  return time.hour == 6 || (game.clockStyle && time.hour == 18);
}

// Hours right-aligned on x0: the tens 10 or 20 pixels left of the units.
void DrawHours(RTInstance self, uint32_t hour, int32_t x0, int32_t y0) {
  // The tens digit moves 10 pixels left per tens value: hour 12 puts its 1 at x0 - 10, and hour 23
  // puts its 2 at x0 - 20.
  if (hour >= 10) DrawClockDigit(self, hour / 10, x0 - 10 * static_cast<int32_t>(hour / 10), y0);
  DrawClockDigit(self, hour % 10, x0, y0);
}

}  // namespace

bool ClockOrDialTakesClick(const GamePrivateData& game, int32_t x, int32_t y) {
  // Uses the edges that the previous DrawClock left in the record.
  if (x > game.clock.left && y < game.clock.bottom) return true;
  const TimerDial& dial = game.timerDial;
  // The differences are taken in 64 bits so that a far-off point cannot overflow.
  const int64_t dx = int64_t{x} - dial.centerX, dy = int64_t{y} - dial.centerY;
  return dx > -dial.radius && dx < dial.radius && dy > -dial.radius && dy < dial.radius;
}

RTSuccess DrawClockDigit(RTInstance game, uint32_t digit, int32_t x, int32_t y) {
  const GamePrivateData* record = RecordOf(game);
  // A digit above 9 is refused before kDigits is indexed.
  if (!record || digit > 9) return kRTFailure;
  DrawMasterGlyph(*record, kDigits[digit], x, y, record->clock.alert != 0);
  return kRTSuccess;
}

RTSuccess DrawClock(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const ClockTime time = GetClockTime(*game);
  ClockWords& words = game->clock;
  words.alert = AlertMinute(*game, time) ? 1 : 0;
  const ClockOffsets& at = SkinIs800() ? kOffsets800 : kOffsetsOther;
  const int32_t x0 = static_cast<int32_t>(game->screenWidth) - kRightMargin;
  const int32_t y0 = kTop;
  DrawHours(self, time.hour, x0, y0);
  DrawMasterGlyph(*game, u"CLOCK_COLON", x0 + at.colon, y0 + kColonDrop, words.alert != 0);
  const uint32_t tens = time.minute / 10;
  const uint32_t units = time.minute % 10;
  // Minutes 10 to 19 place their tens digit at its own offset, 30 on both skins.
  DrawClockDigit(self, tens, x0 + (tens == 1 ? at.minuteOne : at.minuteTens), y0);
  DrawClockDigit(self, units, x0 + at.minuteUnits, y0);
  // The units digit changes once a minute, so the count-downs tick once a minute even though the
  // clock is drawn every frame.
  if (units != words.lastMinuteDigit) UpdateEdictCountdowns(self);
  words.lastMinuteDigit = units;
  words.bottom = y0 + at.row;
  // In the 12-hour form, the lower edge of the drawn M glyph replaces the default bottom of the
  // AM/PM row.
  if (!game->clockStyle) {
    if (const gui::TeskIcon* m = DrawMasterGlyph(*game, u"CLOCK_M", x0 + 2 * at.amPm, y0 + at.row))
      words.bottom = m->GetY() + m->GetHeight();
    DrawMasterGlyph(*game, time.isAm ? u"CLOCK_A" : u"CLOCK_P", x0 + at.amPm, y0 + at.row);
  }
  words.left = x0;
  return kRTSuccess;
}

}  // namespace tesk::game
