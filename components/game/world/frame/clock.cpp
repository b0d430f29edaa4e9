// The game clock: seconds of real time scaled by the time dilation and stopped while the game is
// paused. The game time is half the clock.
#include "game_context.h"
#include "game_methods.h"
#include "kivo/support/format.h"

namespace tesk::game::method {

// Makes the core's current tick the reference, so the next AdvanceGameClock counts only the time
// after the reset.
void ResetGameClock(GamePrivateData& game) {
  game.lastTick = Now();
  game.gameClock = 0.0;
}

void SetGameTimeNative(GamePrivateData& game, float gameTime) {
  Report(kivo::Format(u"***GAME TIME SET TO (in C Code): %f******", static_cast<double>(gameTime)));
  // The clock stores twice the game time, to match GetGameTimeC's halving: setting 30 stores 60,
  // which reads back as 30.
  game.gameClock = static_cast<double>(gameTime) * 2.0;
}

// The millisecond difference is unsigned, so a wrap of the core's counter still counts right.
void AdvanceGameClock(GamePrivateData& game) {
  const uint32_t now = Now();
  // While paused, the reference moves to now, so elapsed is 0 and the clock stands still; resuming
  // adds no time for the pause.
  if (game.paused) game.lastTick = now;
  const uint32_t elapsed = now - game.lastTick;
  game.lastTick = now;
  // Milliseconds are scaled to seconds and by the dilation: 500 ms at dilation 2.0 adds 1.0. A
  // dilation of 0 stops the clock without pausing.
  game.gameClock += elapsed * 0.001 * game.timeDilation;
}

TESK_GAME_SCRIPT_METHOD(ResetGameTime) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ResetGameClock(*game);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(GetCurrentTime) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !result) return kRTFailure;
  // The script gets the clock itself, which is twice what GetGameTime returns.
  result->value.real = static_cast<float>(game->gameClock);
  return kRTSuccess;
}

RTSuccess GetCurrentTimeC(RTInstance self, float* time) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !time) return kRTFailure;
  *time = static_cast<float>(game->gameClock);
  return kRTSuccess;
}

// Gives the clock at full double precision, where the other getters give a float.
RTSuccess GetClockSeconds(RTInstance self, double* seconds) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !seconds) return kRTFailure;
  *seconds = game->gameClock;
  return kRTSuccess;
}

RTSuccess GetGameTimeC(RTInstance self, float* time) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !time) return kRTFailure;
  *time = static_cast<float>(game->gameClock * 0.5);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(GetGameTime) { return result ? GetGameTimeC(self, &result->value.real) : kRTFailure; }

TESK_GAME_SCRIPT_METHOD(SetGameTime) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<float> minutes = Arguments(__func__, count, arguments).Real(0);
  if (!game || !minutes) return kRTFailure;
  const float gameTime = *minutes;
  // This report comes before SetGameTimeNative's own, so a script call logs twice; the value
  // passes on unchanged and is doubled there.
  Report(kivo::Format(u"***GAME TIME SET TO (in VARNO Code): %f******", static_cast<double>(gameTime)));
  SetGameTimeNative(*game, gameTime);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetTimeDilation) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<float> dilation = Arguments(__func__, count, arguments).Real(0);
  if (!game || !dilation) return kRTFailure;
  game->timeDilation = *dilation;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetRelativeTimeDilation) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<float> factor = Arguments(__func__, count, arguments).Real(0);
  if (!game || !factor) return kRTFailure;
  // The factor compounds: two calls with 0.5 leave a quarter, and a factor of 0 holds the dilation
  // at 0 until SetTimeDilation sets it again.
  game->timeDilation *= *factor;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(GetTimeDilation) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !result) return kRTFailure;
  result->value.real = static_cast<float>(game->timeDilation);
  return kRTSuccess;
}

}  // namespace tesk::game::method
