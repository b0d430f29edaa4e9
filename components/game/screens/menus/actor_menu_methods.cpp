// The script methods around the actor menus: closing them, the talk menu and the two menu words.
#include "actor_menus.h"
#include "game_methods.h"
#include "hud_state.h"

namespace tesk::game {

uint32_t FitOnScreen(uint32_t at, uint32_t size, uint32_t screen) {
  if (uint64_t{at} + size <= screen) return at;
  return screen > size ? screen - size : 0;
}

namespace method {

TESK_GAME_SCRIPT_METHOD(ShowTalkMenu) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ApplyPrestigeWings(self, game->forms.conversationHud, false);
  game->ScreenMode = ScreenConversation;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(TurnOffMarkerMenus) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  game->doctorMenuOpen = 0;
  game->patientMenuOpen = 0;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetToxicOption) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  if (count > 0) game->toxicOption = arguments[0].value.word;
  return kRTSuccess;
}

// Whatever it is given: the actor calls it plainly, the script with its cells.
TESK_GAME_SCRIPT_METHOD(SetClickOnActor) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  game->clickOnActor = 1;
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
