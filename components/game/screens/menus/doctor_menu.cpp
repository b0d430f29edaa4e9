// The doctor menu: which of its panels show, which entries are greyed, hidden or inactive, and
// where it sits.
#include "actor_menus.h"
#include "button.h"
#include "form.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "menu_controls.h"
#include "panel.h"
#include "screen_controls.h"
#include "world_lists.h"

namespace tesk::game {

namespace {

constexpr int32_t kStaffOnly = 255;       // "staffClass" of a doctor who treats
constexpr int32_t kOrderableClass = 2;    // below it, no orders; at it, the relieve rule of newbies
constexpr uint32_t kRoomForPanels = 420;  // wider than the screen's rest: the panels open to the left
constexpr int32_t kPanelsLeft = -111;
constexpr int32_t kTreatPanelLeft = -218;
constexpr int32_t kPanelsRight = 108;
constexpr int32_t kTreatPanelRight = 116;
constexpr int32_t kDogPanelGap = 2;

using method::PauseC;

// Puts the capture-dog panel under the treat button (or in its place when that is hidden), for a
// newbie while the panel is enabled.
void ShowDogPanel(GamePrivateData& game, const gui::TeskForm* form, ScriptObject actor) {
  gui::TeskPanel* dog = Control<gui::TeskPanel>(form, u"DM_DOG_PANEL");
  if (!game.captureDogPanel || !dog || !WrapperOfObject(game.lists.newbieList, actor)) return;
  dog->SetVisible(1);
  if (const gui::TeskButton* treat = Control<gui::TeskButton>(form, u"DM_TREAT"))
    dog->SetY(treat->GetY() + (treat->IsHidden() ? 0 : treat->GetHeight() + kDogPanelGap));
}

void ShowTreatButton(const GamePrivateData& game, const gui::TeskForm* form, bool orderWork) {
  gui::TeskButton* treat = Control<gui::TeskButton>(form, u"DM_TREAT");
  if (!treat) return;
  const bool shown = orderWork && game.clickOnActor;
  treat->SetHidden(shown ? 0 : 1);
  if (shown)
    treat->Enable();
  else
    treat->Disable();
}

// Relieve: a treating senior, or a newbie picked through a patient on the HUD bar; a newbie whose
// patient the player attends while the newbie works and the player treats no one.
void SetRelieve(GamePrivateData& game, const gui::TeskForm* form, RTInstance self, ScriptObject actor) {
  SetGreyed(form, u"DM_RELIEVE", true);
  const int32_t staffClass = NumberOrZero(game, actor, u"staffClass");
  if (staffClass > kOrderableClass) {
    if (NumberOrZero(game, actor, u"treating")) {
      SetGreyed(form, u"DM_RELIEVE", false);
      // Only a pause of the menu's own is the relieve entry's to end.
      const bool wasPaused = game.paused;
      PauseC(self);
      game.menuPaused = !wasPaused && game.paused;
    }
    if (game.selectedActorPatient) SetGreyed(form, u"DM_RELIEVE", false);
  } else if (staffClass == kOrderableClass) {
    const ScriptObject patient = ReadObject(game, actor, u"currentPatient");
    const bool attended = patient && ReadObject(game, patient, u"attendingDoc") == game.playerObject;
    if (attended && NumberOrZero(game, actor, u"bWorking") && !NumberOrZero(game, game.playerObject, u"treating"))
      SetGreyed(form, u"DM_RELIEVE", false);
  }
}

}  // namespace

RTSuccess OpenDoctorMenu(RTInstance self, uint32_t x, uint32_t y, uint32_t security, uint32_t fromHud) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const ScriptObject actor = game->selectedActor;
  if (!actor) return kRTSuccess;
  const ScriptObject player = game->playerObject;
  if ((NumberOrZero(*game, player, u"bHandsOff") && game->clickOnActor) || NumberOrZero(*game, actor, u"bNoRightClick"))
    return kRTFailure;
  PlayInterfaceSound(*game, u"INTERFACE_DRPATACTIVE");
  if (game->clickOnActor)
    varno::scripting::RaiseEvent(game->varno, game->vm, actor, u"OnRightClickMenu", {actor});
  gui::TeskForm* form = game->forms.doctorMenu;
  SetGreyed(form, u"DM_INTERACT", false);
  SetGreyed(form, u"DM_ORDER", false);
  const bool orderWork = NumberOrZero(*game, actor, u"bOrderWork");
  const int32_t staffClass = NumberOrZero(*game, actor, u"staffClass");
  const bool busy = staffClass == kStaffOnly && NumberOrZero(*game, actor, u"treating");
  if (NumberOrZero(*game, actor, u"bSleeping") || busy || fromHud || NumberOrZero(*game, player, u"bInTreatState"))
    SetGreyed(form, u"DM_INTERACT", true);
  if (NumberOrZero(*game, actor, u"bNeverTakeOrders") || staffClass < kOrderableClass)
    SetGreyed(form, u"DM_ORDER", true);
  game->doctorMenuOpen = 1;
  game->patientMenuOpen = 0;
  game->menuPaused = 0;
  ShowPanel(form, u"DM_DOG_PANEL", false);
  ShowPanel(form, u"DM_TREAT_PANEL", false);
  y = FitOnScreen(y, kDoctorMenuHeight, game->screenHeight);
  x = FitOnScreen(x, kActorMenuWidth, game->screenWidth);
  PlaceForm(form, x, y);
  ShowPanel(form, u"DM_MAIN_PANEL", !security);
  ShowPanel(form, u"DM_SECURITY_PANEL", security);
  if (security) return kRTSuccess;
  ShowTreatButton(*game, form, orderWork);
  ShowDogPanel(*game, form, actor);
  if (NumberOrZero(*game, player, u"bHasFoodTray")) SetGreyed(form, u"DM_INTERACT", true);
  ShowPanel(form, u"DM_ORDER_PANEL", false);
  ShowPanel(form, u"DM_INTERACT_PANEL", false);
  const bool toTheLeft = uint64_t{x} + kRoomForPanels > game->screenWidth;
  SetControlX(form, u"DM_ORDER_PANEL", toTheLeft ? kPanelsLeft : kPanelsRight);
  SetControlX(form, u"DM_INTERACT_PANEL", toTheLeft ? kPanelsLeft : kPanelsRight);
  SetControlX(form, u"DM_TREAT_PANEL", toTheLeft ? kTreatPanelLeft : kTreatPanelRight);
  SetRelieve(*game, form, self, actor);
  return kRTSuccess;
}

}  // namespace tesk::game
