#include "clock_time.h"

#include "game_methods.h"
#include "kivo/support/format.h"
#include "kivo/support/numeric.h"
#include "kivo/support/wide_string.h"

namespace tesk::game {

namespace {

constexpr uint32_t kMinutesPerHour = 60;
constexpr uint32_t kFirstHour = 6;  // game minute 0 is 06:00

// (H + 6) mod 24 with H the whole hours since the start. Below game minute 3240 (12-hour) and
// 3960 (24-hour) this is the hour of the clock's ladders; from there on the days keep turning
// instead of running off the ladders' ends.
uint32_t HourOfDay(uint32_t minutes) { return (minutes / kMinutesPerHour + kFirstHour) % 24; }

}  // namespace

uint32_t ClockMinutes(float clock) { return kivo::FloatToInt<uint32_t>(clock / 2.0f); }

ClockTime GameTimeTo12Hour(float clock) {
  const uint32_t minutes = ClockMinutes(clock);
  const uint32_t hour = HourOfDay(minutes);
  const uint32_t shown = hour % 12;
  return {shown == 0 ? 12 : shown, minutes % kMinutesPerHour, hour < 12 ? 1u : 0u};
}

ClockTime GameTimeTo24Hour(float clock) {
  const uint32_t minutes = ClockMinutes(clock);
  return {HourOfDay(minutes), minutes % kMinutesPerHour, 1};
}

ClockTime GetClockTimeAt(const GamePrivateData& game, float clock) {
  return game.clockStyle ? GameTimeTo24Hour(clock) : GameTimeTo12Hour(clock);
}

ClockTime GetClockTime(const GamePrivateData& game) {
  return GetClockTimeAt(game, static_cast<float>(game.gameClock));
}

std::u16string ClockText(const GamePrivateData& game, float clock) {
  const ClockTime time = GetClockTimeAt(game, clock);
  const auto hour = static_cast<int32_t>(time.hour);
  const auto minute = static_cast<int32_t>(time.minute);
  return game.clockStyle ? kivo::Format(u"%d:%02d", hour, minute)
                         : kivo::Format(u"%d:%02d%s", hour, minute, time.isAm ? u"am" : u"pm");
}

namespace method {

// The argument's value word: 0 the 12-hour form, anything else the 24-hour form.
TESK_GAME_SCRIPT_METHOD(Set24HourClock) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<int32_t> style = Arguments(__func__, count, arguments).Integer(0);
  if (!game || !style) return kRTFailure;
  game->clockStyle = static_cast<uint32_t>(*style);
  return kRTSuccess;
}

// "6:00am" or, in the 24-hour form, "6:00": a new core text in the result cell, the VM's from then.
TESK_GAME_SCRIPT_METHOD(FormatGameTime) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !result) return kRTFailure;
  const std::u16string text = ClockText(*game, static_cast<float>(game->gameClock));
  char16_t* copy = nullptr;
  if (!kivo::WideStrDup(text.c_str(), &copy)) return kRTFailure;
  result->value.text = copy;
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
