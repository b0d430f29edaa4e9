// The world clicks, which both buttons reach: with no actor menu open only in the world's screen,
// and while the game is paused only for perk targeting. The timer dial's column and the patient
// strips take the presses on them; the rest goes to the 3-D world.
#include "click_routes.h"
#include "click_screens.h"
#include "perk_target.h"

namespace tesk::game {

RTSuccess FinalClickStage(RTInstance self, GamePrivateData& game, bool left, bool right, const ClickPress& press,
                          uint32_t handOff) {
  const bool menuOpen = game.doctorMenuOpen || game.patientMenuOpen;
  if (!menuOpen && (game.ScreenMode != ScreenWorld || (game.paused && !game.perkTargeting.active)))
    return kRTSuccess;
  if (left || right) {
    const TimerDial& dial = game.timerDial;
    if (int64_t{press.x} < int64_t{dial.centerX} + dial.radius) return kRTSuccess;
    if (ClickPatientStrips(self, game, left, right, press)) return kRTSuccess;
  }
  if (handOff) game.menus.handOff = handOff;
  PickPerkTarget(self, left ? 1 : 0, right ? 1 : 0, static_cast<uint32_t>(press.x), static_cast<uint32_t>(press.y));
  return kRTSuccess;
}

}  // namespace tesk::game
