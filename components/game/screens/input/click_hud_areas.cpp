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

bool IconUnder(gui::TeskIcon* icon, int32_t x, int32_t y) { return icon && icon->Mouse(0, 0, x, y, kHoverButtons); }

bool CurbsideIconUnder(const GamePrivateData& game, int32_t x, int32_t y) {
  return game.lists.curbsideList && game.lists.curbsideList->first && !game.menus.perkSwap.pending &&
         IconUnder(PlaceEdgeIcon(game, kCurbsideIcon), x, y);
}

bool HintIconUnder(const GamePrivateData& game, int32_t x, int32_t y) {
  return game.lists.hintList && game.lists.hintList->first && !game.menus.perkSwap.pending &&
         IconUnder(PlaceEdgeIcon(game, kHintIcon), x, y);
}

bool TimedIconUnder(const GamePrivateData& game, int32_t x, int32_t y) {
  for (const ActivePerkEntry* perk : kivo::ListItems<ActivePerkEntry>(game.lists.activePerkList))
    if (IconUnder(perk->icon, x, y)) return true;
  for (gui::TeskIcon* icon : kivo::ListItems<gui::TeskIcon>(game.lists.boostIconList))
    if (icon && !icon->IsHidden() && IconUnder(icon, x, y)) return true;
  return false;
}

// The slots the active perks leave free, each at its place below the middle of the screen.
bool EmptyPerkSlotUnder(RTInstance self, const GamePrivateData& game, int32_t x, int32_t y) {
  gui::TeskIcon* none = nullptr;
  GetPerkIconName(self, u"none", &none);
  if (!none) return false;
  const uint32_t active = game.lists.activePerkList ? game.lists.activePerkList->count : 0;
  for (uint32_t slot = active; slot < kPerkSlots; ++slot) {
    none->SetY(static_cast<int32_t>(game.screenHeight / 2) + kEmptyPerkSpacing * static_cast<int32_t>(slot));
    none->SetX(kEmptyPerkX);
    if (IconUnder(none, x, y)) return true;
  }
  return false;
}

// The first curbside request's doctor stops waiting for an answer.
void AnswerCurbsideRequest(GamePrivateData& game) {
  const auto* request = static_cast<const IncomingCurbsideEntry*>(game.lists.curbsideList->first->data);
  RunMethod(game, request->requester, u"StopWaitingForCurbsideResponse");
}

// The oldest hint goes to the log and shows in the confirmation message, once.
void ShowFirstHint(RTInstance self, GamePrivateData& game) {
  const std::u16string text = TakeFirstHint(game);
  PlayInterfaceSound(game, u"INTERFACE_CONV_SYMPATHY");
  AddLogLine(self, u"Hint", text.c_str());
  OpenConfirmationScreenC(self, game, text.c_str());
}

}  // namespace

HudArea HudAreaUnder(RTInstance self, const GamePrivateData& game, int32_t x, int32_t y) {
  if (CurbsideIconUnder(game, x, y)) return HudArea::kCurbsideIcon;
  if (HintIconUnder(game, x, y)) return HudArea::kHintIcon;
  const bool other = TimedIconUnder(game, x, y) || EdictRowUnder(game, x, y) >= 0 ||
                     IconUnder(game.widgets.cameraRotateLeft, x, y) ||
                     IconUnder(game.widgets.cameraRotateRight, x, y) || IconUnder(game.expStars.widget, x, y) ||
                     EmptyPerkSlotUnder(self, game, x, y) || ClockOrDialTakesClick(game, x, y);
  return other ? HudArea::kOther : HudArea::kNone;
}

bool HudAreaTakesClick(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  const HudArea area = HudAreaUnder(self, game, press.x, press.y);
  if (area == HudArea::kCurbsideIcon) AnswerCurbsideRequest(game);
  if (area == HudArea::kHintIcon) ShowFirstHint(self, game);
  return area != HudArea::kNone;
}

}  // namespace tesk::game
