// The generic yes/no dialog and the confirmation message that overlays another screen.
#include "game_methods.h"
#include "menu_screens.h"
#include "screen_controls.h"

namespace tesk::game {

void OpenConfirmationScreenC(RTInstance self, GamePrivateData& game, const char16_t* text) {
  game.previousScreenMode = game.ScreenMode;
  game.ScreenMode = ScreenConfirmation;
  method::PauseC(self);
  SetTextBox(game.forms.confirmation, u"TEXT_BOX", text);
}

RTSuccess ClickGenericDialog(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  const std::u16string hit = HitControl(game.forms.generic, press.x, press.y);
  const bool ok = Is(hit, u"OK");
  if (!ok && !Is(hit, u"CANCEL")) return kRTSuccess;
  RaisePlayerEvent(game, u"GenericDialogInput", {ok ? 1 : 0});
  PlayInterfaceSound(game, ok ? u"INTERFACE_OK" : u"INTERFACE_CANCEL");
  method::UnPauseC(self);
  game.ScreenMode = ScreenWorld;
  return kRTSuccess;
}

// OK returns to the screen below; a message over the options returns to the world. One over the
// save or the load screen gives it back its own previous mode, so that the player may pick another
// slot, and keeps the game paused under it (the start menu's load screen stands on no game).
RTSuccess ClickConfirmation(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  if (!Is(HitControl(game.forms.confirmation, press.x, press.y), u"OK")) return kRTSuccess;
  const uint8_t below = game.previousScreenMode;
  game.ScreenMode = below != game.ScreenMode ? below : uint8_t{ScreenWorld};
  if (below == ScreenOptions) game.ScreenMode = ScreenWorld;
  if (below == ScreenSave || below == ScreenLoad) game.previousScreenMode = game.menus.saveReturnScreenMode;
  const bool staysPaused = below == ScreenSave || (below == ScreenLoad && game.previousScreenMode != ScreenMainMenu) ||
                           below == ScreenInfo || below == ScreenSpecials;
  if (!staysPaused) method::UnPauseC(self);
  PlayInterfaceSound(game, u"INTERFACE_OK");
  RaisePlayerEvent(game, u"GenericConfirmationInput");
  return kRTSuccess;
}

}  // namespace tesk::game
