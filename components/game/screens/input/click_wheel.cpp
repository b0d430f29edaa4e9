// The basketball colour wheel: the first press sets it running from the full ring toward empty,
// the second stops it and takes the shot at the value it reached.
#include "ball_portal.h"
#include "click_screens.h"
#include "game_context.h"
#include "hud_state.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr uint32_t kFullRing = 300;
constexpr int32_t kEmptyRingLevel = 10;  // wedge level 10 is ring position 0

// The HUD's colour wheel control, or the ball portal where it is drawn: the 800 layout's control
// is smaller than the portal, which leaves its green arc outside.
bool OnWheel(const GamePrivateData& game, const ClickPress& press) {
  return Is(HitControl(game.forms.hud, press.x, press.y), u"COLOR_WHEEL") || BallPortalUnder(game, press.x, press.y);
}

}  // namespace

RTSuccess ClickBBallPlay(RTInstance, GamePrivateData& game, const ClickPress& press) {
  if (!OnWheel(game, press)) return kPressPassedOn;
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
