// The world clicks, which both buttons reach: with no actor menu open only in the world's screen,
// and while the game is paused only for perk targeting. The HUD takes the presses of either button
// on it, the patient strips those on their slots (none while the script hides the HUD); the rest,
// wherever the HUD draws nothing, goes to the 3-D world.
#include "click_routes.h"
#include "click_screens.h"
#include "patient_strip.h"
#include "perk_target.h"

namespace tesk::game {

bool WorldClicksEndAt(const GamePrivateData& game, int32_t x, int32_t y) {
  if (game.hudHidden) return false;
  const PatientStrip strip = StripLayout(game);
  return SlotUnder(game, strip, x, y) >= 0 || OnNewbieStrip(game, strip, x, y);
}

RTSuccess FinalClickStage(RTInstance self, GamePrivateData& game, bool left, bool right, const ClickPress& press,
                          uint32_t handOff) {
  const bool menuOpen = game.doctorMenuOpen || game.patientMenuOpen;
  if (!menuOpen && (game.ScreenMode != ScreenWorld || (game.paused && !game.perkTargeting.active)))
    return kRTSuccess;
  if ((left || right) && !game.hudHidden) {
    // A left press on the HUD never comes here: the HUD's own route took it.
    if (right && game.ScreenMode == ScreenWorld && HudUnder(self, game, press.x, press.y)) return kRTSuccess;
    if (ClickPatientStrips(self, game, left, right, press)) return kRTSuccess;
  }
  if (handOff) game.menus.handOff = handOff;
  PickPerkTarget(self, left ? 1 : 0, right ? 1 : 0, static_cast<uint32_t>(press.x), static_cast<uint32_t>(press.y));
  return kRTSuccess;
}

}  // namespace tesk::game
