// The notices that close with one button: the warning, the tutorial's continue question, the
// epilogue and the fire question.
#include "click_screens.h"
#include "game_context.h"
#include "game_methods.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

// The episode is left through the game script's method; the super-power slots go free.
void LeaveEpisode(RTInstance self, GamePrivateData& game, const char16_t* method) {
  RunMethod(game, game.gameObject, method);
  PlayInterfaceSound(game, u"INTERFACE_OK");
  method::UnPauseC(self);
  FreeEquippedPowers(game);
}

}  // namespace

RTSuccess ClickWarning(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  if (!Is(HitControl(game.forms.warning, press.x, press.y), u"OK")) return kRTSuccess;
  game.ScreenMode = game.previousScreenMode;
  method::UnPauseC(self);
  PlayInterfaceSound(game, u"INTERFACE_OK");
  return kRTSuccess;
}

RTSuccess ClickTutorialContinue(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  if (!Is(HitControl(game.forms.tutorialContinue, press.x, press.y), u"TC_YES")) return kRTSuccess;
  LeaveEpisode(self, game, u"DoReturnToStartGame");
  game.previousScreenMode = ScreenWorld;
  game.ScreenMode = ScreenStartGame;
  return kRTSuccess;
}

RTSuccess ClickEpilogue(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  if (!Is(HitControl(game.forms.epilogue, press.x, press.y), u"MAIN_BUTTON")) return kRTSuccess;
  LeaveEpisode(self, game, u"DoReturnToMain");
  game.ScreenMode = ScreenWorld;
  return kRTSuccess;
}

RTSuccess ClickFire(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  const std::u16string hit = HitControl(game.forms.hestlowFire, press.x, press.y);
  if (!IsAny(hit, {u"FIRE_YES", u"FIRE_NO"})) return kRTSuccess;
  game.ScreenMode = ScreenWorld;
  method::UnPauseC(self);
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  RaisePlayerEvent(game, u"OnHestlowFireScreen", {Is(hit, u"FIRE_YES") ? 1 : 0});
  return kRTSuccess;
}

}  // namespace tesk::game
