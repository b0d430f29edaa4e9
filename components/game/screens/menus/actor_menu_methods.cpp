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
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> option = read.Integer(0);
  if (!game || read.refused()) return kRTFailure;
  if (option) game->toxicOption = static_cast<uint32_t>(*option);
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
