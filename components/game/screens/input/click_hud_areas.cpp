// The HUD's areas that no control of the HUD form covers: the curbside and hint icons at the right
// edge, the timed icons, the edict rows, the camera-rotation icons and the experience star, the
// empty perk slots, the timer dial and the clock. A press on one is the HUD's.
#include "click_screens.h"
#include "edge_icons.h"
#include "edict_rows.h"
#include "game_clock.h"
#include "game_context.h"
#include "hud_state.h"
#include "icon.h"
#include "notices.h"
#include "perk_icons.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr uint32_t kPerkSlots = 3;         // the empty slots shown below the active perks
constexpr int32_t kEmptyPerkX = 15;
constexpr int32_t kEmptyPerkSpacing = 70;  // from the middle of the screen down

bool IconTakes(gui::TeskIcon* icon, const ClickPress& press, uint32_t buttons = kHoverButtons) {
  return icon && icon->Mouse(0, 0, press.x, press.y, buttons);
}

// The first curbside request's doctor stops waiting for an answer.
bool ClickCurbsideIcon(GamePrivateData& game, const ClickPress& press) {
  if (!game.lists.curbsideList || !game.lists.curbsideList->first || game.menus.perkSwap.pending) return false;
  if (!IconTakes(PlaceEdgeIcon(game, kCurbsideIcon), press, kPressButtons)) return false;
  const auto* request = static_cast<const IncomingCurbsideEntry*>(game.lists.curbsideList->first->data);
  RunMethod(game, request->requester, u"StopWaitingForCurbsideResponse");
  return true;
}

// The oldest hint goes to the log and shows in the confirmation message, once.
bool ClickHintIcon(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  if (!game.lists.hintList || !game.lists.hintList->first || game.menus.perkSwap.pending) return false;
  if (!IconTakes(PlaceEdgeIcon(game, kHintIcon), press, kPressButtons)) return false;
  const std::u16string text = TakeFirstHint(game);
  PlayInterfaceSound(game, u"INTERFACE_CONV_SYMPATHY");
  AddLogLine(self, u"Hint", text.c_str());
  OpenConfirmationScreenC(self, game, text.c_str());
  return true;
}

bool ClickTimedIcons(const GamePrivateData& game, const ClickPress& press) {
  for (const ActivePerkEntry* perk : kivo::ListItems<ActivePerkEntry>(game.lists.activePerkList))
    if (IconTakes(perk->icon, press)) return true;
  for (gui::TeskIcon* icon : kivo::ListItems<gui::TeskIcon>(game.lists.boostIconList))
    if (icon && !icon->IsHidden() && IconTakes(icon, press)) return true;
  return false;
}

// The slots the active perks leave free, each at its place below the middle of the screen.
bool ClickEmptyPerkSlots(RTInstance self, const GamePrivateData& game, const ClickPress& press) {
  gui::TeskIcon* none = nullptr;
  GetPerkIconName(self, u"none", &none);
  if (!none) return false;
  const uint32_t active = game.lists.activePerkList ? game.lists.activePerkList->count : 0;
  for (uint32_t slot = active; slot < kPerkSlots; ++slot) {
    none->SetY(static_cast<int32_t>(game.screenHeight / 2) + kEmptyPerkSpacing * static_cast<int32_t>(slot));
    none->SetX(kEmptyPerkX);
    if (IconTakes(none, press)) return true;
  }
  return false;
}

}  // namespace

bool HudAreaTakesClick(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  return ClickCurbsideIcon(game, press) || ClickHintIcon(self, game, press) || ClickTimedIcons(game, press) ||
         EdictRowUnder(game, press.x, press.y) >= 0 || IconTakes(game.widgets.cameraRotateLeft, press) ||
         IconTakes(game.widgets.cameraRotateRight, press) || IconTakes(game.expStars.widget, press) ||
         ClickEmptyPerkSlots(self, game, press) || ClockOrDialTakesClick(game, press.x, press.y);
}

}  // namespace tesk::game
