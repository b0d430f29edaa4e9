#include "disposition_sector.h"

#include <algorithm>

namespace tesk::game {

namespace {

constexpr int32_t kLargestDisposition = 399;
constexpr int32_t kFullTurn = 100;
constexpr int32_t kPerLevel = 100;
constexpr double kStepSeconds = 0.001;

// Whether the sector runs the long way round this frame. A change of level runs it round, except
// into or out of level 0; a change of sign runs it round only while the short way would run
// against it (backwards below 0, forwards from below 0), so that once it has passed the top it
// goes on the short way.
bool Wraps(const GamePrivateData& game, int32_t previousLevel, int32_t level, int32_t target) {
  const int32_t shown = game.DispositionShown;
  if (previousLevel != level && (previousLevel == 0 || level == 0)) return false;
  if (game.Disposition >= 0) {
    if (previousLevel != level) return true;
    return game.PrevDisposition < 0 && shown > target;
  }
  if (previousLevel == level && (target == 0 || shown == 0)) return true;
  if (previousLevel < 0 && previousLevel > level) return true;
  return game.PrevDisposition >= 0 && shown < target;
}

// 0 and a full turn are the same place: the one becomes the other.
int32_t AcrossTheTop(int32_t shown) {
  if (shown == 0) return kFullTurn;
  return shown == kFullTurn ? 0 : shown;
}

void Step(GamePrivateData& game, int32_t target) {
  int32_t& shown = game.DispositionShown;
  if (!game.DispositionWrap) {
    shown += shown < target ? 1 : -1;
    return;
  }
  shown = AcrossTheTop(shown);
  shown += shown < target ? -1 : 1;
  shown = AcrossTheTop(shown);
}

}  // namespace

int32_t DispositionTarget(int32_t disposition) {
  const int32_t d = std::min(disposition, kLargestDisposition);
  int32_t target = d >= -200 && d < 200 ? d % 200 / 2 : d % kPerLevel;
  if (target < 0) target += kFullTurn;
  return target;
}

void StepDispositionSector(GamePrivateData& game) {
  RTTeskActorWedgeData& portal = game.ConversationPortal;
  const int32_t target = DispositionTarget(game.Disposition);
  const int32_t previousLevel = portal.PortalNumber;
  const int32_t level = game.Disposition / kPerLevel;
  portal.ShownNumber = previousLevel;
  portal.PortalNumber = level;
  if (!game.DispositionWrap) game.DispositionWrap = Wraps(game, previousLevel, level, target) ? 1 : 0;
  if (game.DispositionShown != target && game.gameClock - static_cast<double>(portal.WedgeStepTime) > kStepSeconds) {
    Step(game, target);
    portal.WedgeStepTime = static_cast<float>(game.gameClock);
  }
  int32_t& shown = game.DispositionShown;
  if (game.DispositionWrap && (shown == target || shown <= 0 || shown >= kFullTurn)) game.DispositionWrap = 0;
}

}  // namespace tesk::game
