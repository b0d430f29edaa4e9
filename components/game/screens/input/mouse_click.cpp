// MouseClick: the gates every press passes, then the first screen of the table whose test holds.
#include "click_routes.h"
#include "click_screens.h"
#include "info_screen.h"
#include "perk_swap.h"
#include "talk_staff_clicks.h"

namespace tesk::game {

namespace {

// A route test that holds in exactly one screen mode; each instantiation is a plain function, so
// it fits the constexpr table below.
template <uint8_t Mode>
bool InMode(const GamePrivateData& game) {
  return game.ScreenMode == Mode;
}

// These routes test the actor-menu and antidote flags rather than the screen mode. An open doctor
// or patient menu therefore takes a left press before the info, topics, conversation and world
// routes listed after it.
bool DoctorMenuOpen(const GamePrivateData& game) { return game.doctorMenuOpen != 0; }
bool PatientMenuOpen(const GamePrivateData& game) { return game.patientMenuOpen != 0; }
bool AntidoteOpen(const GamePrivateData& game) { return game.antidoteOpen != 0; }

// The perk swap screen and the info screen take every press while they are open; a press the
// perk swap screen refuses is still taken.
RTSuccess ClickPerkSwap(RTInstance self, GamePrivateData&, const ClickPress& press) {
  HandlePerkSwapClick(self, press.x, press.y);
  return kRTSuccess;
}

RTSuccess ClickInfoScreen(RTInstance self, GamePrivateData&, const ClickPress& press) {
  ExpScreenClick(self, press.x, press.y);
  return kRTSuccess;
}

// Routes are tried from top to bottom, and more than one test can hold at once. The first handler
// that returns anything but kPressPassedOn ends the click. For example, ClickBBallPlay always
// passes the press on, so a basketball press still reaches FinalClickStage.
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
    {InMode<ScreenPerkSwap>, ClickPerkSwap},
    {DoctorMenuOpen, ClickDoctorMenu},
    {PatientMenuOpen, ClickPatientMenu},
    {InMode<ScreenInfo>, ClickInfoScreen},
    {InMode<ScreenTopics>, ClickTopics},
    {InMode<ScreenConversation>, ClickConversation},
    {AntidoteOpen, ClickAntidote},
    {InMode<ScreenPickStaff>, ClickPickStaff},
    {InMode<ScreenStaffMgt1>, ClickStaffManagement},
    {InMode<ScreenStaffMgt2>, ClickStaffManagement},
    {InMode<ScreenStaffMgt3>, ClickStaffManagement},
    {InMode<ScreenBetweenEpisodes>, ClickBetweenEpisodes},
    {InMode<ScreenSpecials>, ClickSpecials},
    {InMode<ScreenWarning>, ClickWarning},
    {InMode<ScreenTutorialCont>, ClickTutorialContinue},
    {InMode<ScreenEpilogue>, ClickEpilogue},
    {InMode<ScreenFire>, ClickFire},
    {InMode<ScreenWorld>, ClickHud},
    {InMode<ScreenBBallPlay>, ClickBBallPlay},
};

}  // namespace

RTSuccess MouseClick(RTInstance self, uint32_t left, uint32_t right, int32_t x, int32_t y) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const GameLibrary& library = *game->library;
  // No record is a failure. Loading, a library not yet started, or a playing movie drop the press
  // and report success.
  if (library.loading || !library.started || game->moviePlaying) return kRTSuccess;
  // The pending hand-off is cleared on every press. It is written back only when FinalClickStage
  // reaches that step, so a route that takes the press discards it.
  const uint32_t handOff = game->menus.handOff;
  game->menus.handOff = 0;
  const ClickPress press{x, y};
  // Only a left press goes through the table; a press of the right button alone goes straight to
  // the final stage.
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
