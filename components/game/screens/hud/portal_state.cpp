// The script's side of the three problem portals: their problems, numbers and wedges. The portal
// drawing animates toward what is set here.
#include <cstdlib>

#include "game_context.h"
#include "game_methods.h"
#include "hud_state.h"

namespace tesk::game {

namespace {

// Level 0 maps to the whole 300-segment ring masked, and each level unmasks 30 more, so level 5
// sits at 150 and level 10 at 0.
constexpr int32_t kEmptyRing = 300;
constexpr int32_t kPositionsPerLevel = 30;
// Seconds that ChangeWedge takes off a move to level 0, so the ring empties that much sooner than
// the script asked.
constexpr float kLevelZeroShortening = 0.2f;

// The problem portal of the script's index, or null outside 0-2.
RTTeskActorWedgeData* ProblemPortal(GamePrivateData& game, int32_t index) {
  return index >= 0 && static_cast<uint32_t>(index) < kProblemPortalCount ? &game.ProblemPortals[index] : nullptr;
}

// Positions are unsigned: a value outside 0-10 wraps as the ring's words do.
uint32_t RingPosition(int32_t level) {
  return static_cast<uint32_t>(kEmptyRing) - static_cast<uint32_t>(kPositionsPerLevel) * static_cast<uint32_t>(level);
}

// The game clock narrowed to float, the type the portals' time stamps hold.
float Clock(const GamePrivateData& game) { return static_cast<float>(game.gameClock); }

// The wedge moves from where it is to the level's position over the duration; with nothing to
// move it stands there at once.
void ChangeWedgeOf(GamePrivateData& game, RTTeskActorWedgeData& portal, int32_t level, float duration) {
  portal.WedgeTarget = RingPosition(level);
  // The move starts now; only portal 0 also records when it should end.
  portal.WedgeStepTime = Clock(game);
  if (&portal == &game.ProblemPortals[0]) portal.WedgeEndTime = Clock(game) + duration;
  // Subtracting in 64 bits keeps a move toward a lower position from wrapping the unsigned values.
  // Example: from 300 to level 5's 150 over 3 s is 150 segments at 0.02 s each; a distance of 0
  // gives 0 instead of dividing by zero.
  const int64_t distance = std::abs(int64_t{portal.WedgeTarget} - int64_t{portal.WedgePos});
  portal.WedgeStepSeconds = distance == 0 ? 0.0f : duration / static_cast<float>(distance);
}

}  // namespace

// The native side's way to move portal 0, without the level-0 shortening that ChangeWedge applies.
void ChangeWedgeC(GamePrivateData& game, int32_t level, float duration) {
  ChangeWedgeOf(game, game.ProblemPortals[0], level, duration);
}

namespace method {

// A missing argument reads as 0, and refused arguments fail the call. A missing game record or an
// index outside 0-2 returns success with nothing changed.
TESK_GAME_SCRIPT_METHOD(SetPortalNumber) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> index = read.Integer(0);
  const std::optional<int32_t> number = read.Integer(1);
  if (read.refused()) return kRTFailure;
  RTTeskActorWedgeData* portal = game ? ProblemPortal(*game, index.value_or(0)) : nullptr;
  if (!portal) return kRTSuccess;
  portal->PortalNumber = number.value_or(0);
  portal->NumberTime = Clock(*game);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(ChangeWedge) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> index = read.Integer(0);
  const std::optional<int32_t> newLevel = read.Integer(1);
  const std::optional<float> seconds = read.Real(2);
  if (read.refused()) return kRTFailure;
  RTTeskActorWedgeData* portal = game ? ProblemPortal(*game, index.value_or(0)) : nullptr;
  if (!portal) return kRTSuccess;
  const int32_t level = newLevel.value_or(0);
  float duration = seconds.value_or(0.0f);
  if (level == 0) duration -= kLevelZeroShortening;
  ChangeWedgeOf(*game, *portal, level, duration);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetWedge) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> index = read.Integer(0);
  const std::optional<int32_t> level = read.Integer(1);
  if (read.refused()) return kRTFailure;
  RTTeskActorWedgeData* portal = game ? ProblemPortal(*game, index.value_or(0)) : nullptr;
  if (!portal) return kRTSuccess;
  portal->WedgeStepTime = Clock(*game);
  // Position, last position and target all take the level's position, so the ring jumps there with
  // nothing left to step.
  portal->WedgePos = portal->WedgeLastPos = portal->WedgeTarget = RingPosition(level.value_or(0));
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetProblem) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> index = read.Integer(0);
  const std::optional<int32_t> problem = read.Integer(1);
  if (read.refused()) return kRTFailure;
  RTTeskActorWedgeData* portal = game ? ProblemPortal(*game, index.value_or(0)) : nullptr;
  if (!portal) return kRTSuccess;
  // The value is stored one above the script's problem number, so the script's 0 is stored as 1
  // and -1 as 0.
  portal->Problem = static_cast<uint32_t>(problem.value_or(0)) + 1u;
  portal->ProblemAnim = 1;
  portal->ProblemAnimTime = Clock(*game);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetNumProblems) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> problems = read.Integer(0);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  // A negative count wraps to a large unsigned value. Only a count of 0 clears the shown problem
  // of every portal; any other count leaves them as they are.
  game->ProblemCount = static_cast<uint32_t>(problems.value_or(0));
  if (game->ProblemCount == 0)
    for (uint32_t i = 0; i < kProblemPortalCount; ++i) game->ProblemPortals[i].ShownProblem = 0;
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
