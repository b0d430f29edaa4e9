// The script's basketball methods: the mode and its ball portal, the scoreboard, the shot
// positions, shooting a recorded shot of an outcome and opening the shot editor. Without a court
// (no basketball object), an index outside 0..63 or a location the table lacks, the shot methods
// change nothing.
#include "basketball.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/support/format.h"
#include "kivo/support/random.h"
#include "menu_screens.h"
#include "screen_controls.h"
#include "shot_table.h"

namespace tesk::game {

namespace {

// Written into the first problem portal by EnterBBallMode as that portal's problem.
constexpr uint32_t kBallPortalProblem = 3;
// EnterBBallMode sets both the wedge's position and its target to this value, so the wedge starts
// with no distance left to its target.
constexpr uint32_t kRingStart = 300;

// One message for each outcome, indexed by ShotOutcome; the %d takes the location index exactly as
// the script passed it, negatives included.
constexpr const char16_t* kNoShotMessages[kShotOutcomeCount] = {
    u"Couldn't find a bad shot to take at this location (%d)", u"Couldn't find a miss shot to take at this location (%d)",
    u"Couldn't find a made shot to take at this location (%d)",
    u"Couldn't find a great shot to take at this location (%d)"};

// The location of the script's index, or null.
const ShotLocation* LocationOf(const RTTeskBBallShot* ball, int32_t index) {
  // A negative index, or no basketball object, gives null without calling ShotLocationAt, so a
  // negative index is never cast to a large unsigned one.
  return ball && index >= 0 ? ShotLocationAt(ball->locations, static_cast<uint32_t>(index)) : nullptr;
}

// Picks a recorded shot of the outcome at the location and launches it on the flight clock.
RTSuccess Shoot(RTInstance self, ScriptArguments read, ShotOutcome outcome) {
  GamePrivateData* game = RecordOf(self);
  // The argument is read before the check so that read.refused() covers it; a missing index falls
  // back to location 0.
  const std::optional<int32_t> location = read.Integer(0);
  if (!game || read.refused()) return kRTFailure;
  const int32_t index = location.value_or(0);
  // PickShot gets a fresh random real for each call, so repeated shots of one outcome at one
  // location can differ.
  const RecordedShot* shot = PickShot(LocationOf(game->basketball.get(), index), outcome, kivo::RandomReal());
  if (!shot) {
    // The outcome always comes from one of the four BBallShoot methods below, so it stays inside
    // the message table.
    Core().RaiseError(nullptr, kivo::Format(kNoShotMessages[outcome], index).c_str(), kivo::kLevelError);
    return kRTFailure;
  }
  // The flight starts at half the game clock, e.g. a game clock of 10.0 gives a start of 5.0. The
  // flight's kFlightSeconds are then counted on that halved clock. With a court that is not ready,
  // LaunchBBallShot does nothing, yet this still returns success.
  LaunchBBallShot(*game->basketball, shot->position, shot->p, shot->x, shot->y, game->gameClock * 0.5);
  return kRTSuccess;
}

void SetHudLabel(const GamePrivateData& game, const char16_t* name, const std::u16string& text) {
  SetLabel(game.forms.hud, name, text.c_str());
}

}  // namespace

// The panel is shown or hidden first, then the flag records the same choice as 1 or 0.
void SetScoreboardShown(GamePrivateData& game, bool shown) {
  ShowPanel(game.forms.hud, u"BBALL_PANEL", shown);
  game.BBallScoreboardShown = shown ? 1 : 0;
}

namespace method {

TESK_GAME_SCRIPT_METHOD(EnterBBallMode) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  // Both arguments are read before the refusal check; a missing arc or time falls back to 0.
  const std::optional<int32_t> arc = read.Integer(0);
  const std::optional<float> seconds = read.Real(1);
  if (!game || read.refused()) return kRTFailure;
  game->ScreenMode = ScreenBBallPlay;
  RTTeskActorWedgeData& portal = game->ProblemPortals[0];
  portal.Problem = kBallPortalProblem;
  portal.ProblemAnim = 1;
  // Stamps the portal's animation start with the game clock, narrowed to float.
  portal.ProblemAnimTime = static_cast<float>(game->gameClock);
  portal.WedgePos = portal.WedgeTarget = kRingStart;
  game->BBallArcDegrees = arc.value_or(0);
  // Entering the mode always starts with aiming off, whatever the last session left.
  game->bballWheel.aiming = 0;
  game->bballWheel.seconds = seconds.value_or(0.0f);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(ExitBBallMode) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  // Only the screen mode and aiming are reset; the portal, arc and wheel time keep their values.
  game->ScreenMode = ScreenWorld;
  game->bballWheel.aiming = 0;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(ShowBBallScoreboard) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  SetScoreboardShown(*game, true);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(HideBBallScoreboard) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  SetScoreboardShown(*game, false);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetPlayerBBallScore) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<int32_t> score = Arguments(__func__, count, arguments).Integer(0);
  // Only a missing score fails; the HUD label is left untouched in that case.
  if (!game || !score) return kRTFailure;
  SetHudLabel(*game, kScoreboardLabels[0], kivo::Format(u"%d", *score));
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetOpponentBBallScore) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<int32_t> score = Arguments(__func__, count, arguments).Integer(0);
  if (!game || !score) return kRTFailure;
  SetHudLabel(*game, kScoreboardLabels[1], kivo::Format(u"%d", *score));
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetBBallShotNumber) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> shot = read.Integer(0);
  const std::optional<int32_t> shots = read.Integer(1);
  if (!game || read.refused()) return kRTFailure;
  // Missing counts print as 0, e.g. shot 3 of 10 gives "3 of 10".
  SetHudLabel(*game, kScoreboardLabels[2], kivo::Format(u"%d of %d", shot.value_or(0), shots.value_or(0)));
  return kRTSuccess;
}

// The script's test for a court: 1 in the result while there is a basketball object, else 0.
TESK_GAME_SCRIPT_METHOD(ShootBall) {
  GamePrivateData* game = RecordOf(self);
  const RTSuccess court = game && game->basketball ? kRTSuccess : kRTFailure;
  // The result is optional; when it is given, it receives the same code that the method returns.
  if (result) result->value.number = static_cast<int32_t>(court);
  return court;
}

TESK_GAME_SCRIPT_METHOD(PresentBBallShot) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<int32_t> presented = Arguments(__func__, count, arguments).Integer(0);
  RTFVector3D at{};
  // Shot position 0 must be placeable by the hoop's matrix before anything changes, so a failure
  // leaves the screen mode as it was.
  if (!game || !presented || !game->basketball || !GetBBallShotPosition(&at, *game->basketball, 0)) return kRTFailure;
  game->ScreenMode = ScreenBBallSetup;
  game->shotEditor.presented = *presented;
  game->shotEditor.location = 0;
  // The event carries index 0 and its placed position, and it is raised before the shot list is
  // filled.
  RaiseGameEvent(*game, u"OnBBallSetPosition", {0, at});
  ListBBallShots(*game);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CloseBBallShot) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  game->ScreenMode = ScreenWorld;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(BBallGetShotPositionI) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<int32_t> index = Arguments(__func__, count, arguments).Integer(0);
  // A negative index is refused before the unsigned cast. The result must already point at a
  // vector, which is filled only on success.
  if (!game || !index || !game->basketball || *index < 0 || !result || !result->value.vector) return kRTFailure;
  return GetBBallShotPosition(result->value.vector, *game->basketball, static_cast<uint32_t>(*index)) ? kRTSuccess
                                                                                                      : kRTFailure;
}

TESK_GAME_SCRIPT_METHOD(BBallGetNumShotPositions) {
  if (!result) return kRTFailure;
  // The count is the fixed table size, answered even when no court exists.
  result->value.number = static_cast<int32_t>(kShotPositionCount);
  return kRTSuccess;
}

// The four shoot methods differ only in the outcome they pass to Shoot.
TESK_GAME_SCRIPT_METHOD(BBallShootBad) { return Shoot(self, Arguments(__func__, count, arguments), kShotBad); }
TESK_GAME_SCRIPT_METHOD(BBallShootMiss) { return Shoot(self, Arguments(__func__, count, arguments), kShotMiss); }
TESK_GAME_SCRIPT_METHOD(BBallShootMade) { return Shoot(self, Arguments(__func__, count, arguments), kShotMade); }
TESK_GAME_SCRIPT_METHOD(BBallShootGreat) { return Shoot(self, Arguments(__func__, count, arguments), kShotGreat); }

}  // namespace method

}  // namespace tesk::game
