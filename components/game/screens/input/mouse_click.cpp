// MouseClick: the gates every press passes, then the first screen of the table whose test holds.
#include "click_routes.h"
#include "game_clock.h"
#include "perk_target.h"
#include "talk_staff_clicks.h"

namespace tesk::game {

namespace {

template <uint8_t Mode>
bool InMode(const GamePrivateData& game) {
  return game.ScreenMode == Mode;
}

bool DoctorMenuOpen(const GamePrivateData& game) { return game.doctorMenuOpen != 0; }
bool PatientMenuOpen(const GamePrivateData& game) { return game.patientMenuOpen != 0; }
bool AntidoteOpen(const GamePrivateData& game) { return game.antidoteOpen != 0; }

constexpr ClickRoute kRoutes[] = {
    {InMode<ScreenGenericDialog>, ClickGenericDialog},
    {InMode<ScreenConfirmation>, ClickConfirmation},
    {InMode<ScreenLoad>, ClickLoadScreen},
    {InMode<ScreenSave>, ClickSaveScreen},
    {InMode<ScreenMainMenu>, ClickMainMenu},
    {InMode<ScreenOptions>, ClickOptions},
    {InMode<ScreenStartGame>, ClickStartGame},
    {InMode<ScreenCharCreate>, ClickCharacterCreation},
    {InMode<ScreenGameMenu>, ClickGameMenu},
    {InMode<ScreenSecurity>, ClickSecurity},
    {InMode<ScreenBBallSetup>, ClickBBallSetup},
    {InMode<ScreenCurbside>, ClickCurbside},
    {InMode<ScreenCheat>, ClickCheatPanel},
    {DoctorMenuOpen, ClickDoctorMenu},
    {PatientMenuOpen, ClickPatientMenu},
    {InMode<ScreenTopics>, ClickTopics},
    {InMode<ScreenConversation>, ClickConversation},
    {AntidoteOpen, ClickAntidote},
    {InMode<ScreenPickStaff>, ClickPickStaff},
    {InMode<ScreenStaffMgt1>, ClickStaffManagement},
    {InMode<ScreenStaffMgt2>, ClickStaffManagement},
    {InMode<ScreenStaffMgt3>, ClickStaffManagement},
    {InMode<ScreenBetweenEpisodes>, ClickBetweenEpisodes},
};

}  // namespace

// The world clicks: with no actor menu open, only in the world's screen, and while the game is
// paused only for perk targeting; the clock and the timer dial take the clicks on them. The HUD's
// strips come with their screens.
RTSuccess FinalClickStage(RTInstance self, GamePrivateData& game, bool left, bool right, const ClickPress& press,
                          uint32_t handOff) {
  const bool menuOpen = game.doctorMenuOpen || game.patientMenuOpen;
  if (!menuOpen && (game.ScreenMode != ScreenWorld || (game.paused && !game.perkTargeting.active)))
    return kRTSuccess;
  if (handOff) game.menus.handOff = handOff;
  if (ClockOrDialTakesClick(game, press.x, press.y)) return kRTSuccess;
  PickPerkTarget(self, left ? 1 : 0, right ? 1 : 0, static_cast<uint32_t>(press.x), static_cast<uint32_t>(press.y));
  return kRTSuccess;
}

RTSuccess MouseClick(RTInstance self, uint32_t left, uint32_t right, int32_t x, int32_t y) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const GameLibrary& library = *game->library;
  if (library.loading || !library.started || game->moviePlaying) return kRTSuccess;
  const uint32_t handOff = game->menus.handOff;
  game->menus.handOff = 0;
  const ClickPress press{x, y};
  if (left) {
    for (const ClickRoute& route : kRoutes) {
      if (!route.test(*game)) continue;
      const RTSuccess result = route.handler(self, *game, press);
      if (result != kPressPassedOn) return result;
    }
  }
  return FinalClickStage(self, *game, left != 0, right != 0, press, handOff);
}

}  // namespace tesk::game
