// The basketball colour wheel: the first press sets it running from the full ring toward empty,
// the second stops it and takes the shot at the value it reached.
#include "click_screens.h"
#include "game_context.h"
#include "hud_state.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr uint32_t kFullRing = 300;
constexpr int32_t kEmptyRingLevel = 10;  // wedge level 10 is ring position 0

}  // namespace

RTSuccess ClickBBallPlay(RTInstance, GamePrivateData& game, const ClickPress& press) {
  if (!Is(HitControl(game.forms.hud, press.x, press.y), u"COLOR_WHEEL")) return kPressPassedOn;
  BBallWheel& wheel = game.bballWheel;
  RTTeskActorWedgeData& ring = game.ProblemPortals[0];
  if (!wheel.aiming) {
    ring.WedgePos = ring.WedgeTarget = kFullRing;
    wheel.aiming = 1;
    ChangeWedgeC(game, kEmptyRingLevel, wheel.seconds);
    return kPressPassedOn;
  }
  ring.WedgeTarget = ring.WedgePos;
  wheel.lastShot = static_cast<int32_t>(ring.WedgePos);
  wheel.aiming = 0;
  RaisePlayerEvent(game, u"DoTakeShot", {wheel.lastShot});
  return kPressPassedOn;
}

}  // namespace tesk::game
