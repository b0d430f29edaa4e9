// The doctor menu's presses: its panels, the info panel, the orders and the treatment list, talk,
// relieve, the capture dog, security and basketball, each reported to the script; the menu closes
// after most of them.
#include "actor_menus.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/numeric.h"
#include "list_box.h"
#include "menu_controls.h"
#include "menu_screens.h"
#include "perk_swap.h"
#include "screen_controls.h"
#include "world_lists.h"

namespace tesk::game {

namespace {

// The other class that the order entry accepts besides kStaffOnly. With any other class, a press
// on DM_ORDER does nothing and leaves the menu open.
constexpr int32_t kStaffOnly = 255;  // "staffClass" of a doctor who treats
constexpr int32_t kOrderableClass = 2;
constexpr int32_t kInfoDrop = 160;  // the info panel opens this far below the menu

// The treatment of the picked row of "DM_TREAT_LIST" (row N: choice N), or null.
ScriptObject PickedTreatment(const GamePrivateData& game, const gui::TeskListBox* list) {
  // A missing list counts as no pick. The negative check comes before the cast to unsigned, so -1
  // is never passed on as a huge row index.
  const int32_t row = list ? list->GetSelectedIndex() : -1;
  void* choice = nullptr;
  if (row < 0 || !kivo::ListDataAt(game.treatmentChoices, static_cast<uint32_t>(row), &choice)) return nullptr;
  return static_cast<ScriptObject>(choice);
}

}  // namespace

// Plays the OK sound, then raises the player's OnCalledSecurity event with the actor, then the
// actor's own CallSecurityOnMe event, in that order.
void CallSecurity(GamePrivateData& game, ScriptObject actor) {
  PlayInterfaceSound(game, u"INTERFACE_OK");
  RaisePlayerEvent(game, u"OnCalledSecurity", {actor});
  RaiseEventOn(game, actor, u"CallSecurityOnMe");
}

// Marks the wrapper's doctor or patient tooltip as shown at the current clock. In info-request
// mode the wrapper is only flagged and both tip wrappers are cleared. Otherwise only the wrapper
// of the matching kind becomes the tip, anchored at the menu's x and kInfoDrop below its y: a menu
// at y 200 puts the tip at 360. A null menu anchors the tip at 0, 160.
void OpenActorInfo(GamePrivateData& game, RTTeskActorWrapper* wrapper, bool doctor, const gui::TeskForm* menu) {
  wrapper->ToolTipTime = static_cast<float>(game.gameClock);
  (doctor ? wrapper->ShowDoctorToolTip : wrapper->ShowPatientToolTip) = 1;
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  if (game.infoRequestMode) {
    wrapper->InfoRequested = 1;
    game.doctorTipWrapper = game.patientTipWrapper = nullptr;
    return;
  }
  game.doctorTipWrapper = doctor ? wrapper : nullptr;
  game.patientTipWrapper = doctor ? nullptr : wrapper;
  game.tipShownAt = kivo::FloatToInt<uint32_t>(game.gameClock);
  game.tipX = menu ? menu->GetX() : 0;
  game.tipY = (menu ? menu->GetY() : 0) + kInfoDrop;
}

RTSuccess ClickDoctorMenu(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  gui::TeskForm* form = game.forms.doctorMenu;
  const std::u16string hit = HitControl(form, press.x, press.y);
  // A press that lands on no control closes the menu and lifts the pause. It reports
  // kPressPassedOn instead of kRTSuccess.
  if (hit.empty()) {
    game.doctorMenuOpen = 0;
    method::UnPauseC(self);
    return kPressPassedOn;
  }
  // An actor removed while its menu was open takes the menu with it, as the patient menu does.
  const ScriptObject actor = game.selectedActor;
  if (!actor) {
    game.doctorMenuOpen = 0;
    method::UnPauseC(self);
    return kRTSuccess;
  }
  // Greyed entries in this list swallow the press silently. Other greyed controls, such as DM_DOG
  // or DM_SECURITY, are not stopped here and still act.
  if (IsGreyed(form, hit.c_str()) &&
      IsAny(hit, {u"DM_ORDER", u"DM_INTERACT", u"DM_TRADE_PERK", u"DM_TALK_WITH", u"DM_RELIEVE", u"DM_TREAT"}))
    return kRTSuccess;
  const int32_t staffClass = NumberOrZero(game, actor, u"staffClass");
  if (Is(hit, u"DM_ORDER")) {
    if (staffClass != kStaffOnly && staffClass != kOrderableClass) return kRTSuccess;
    PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
    ShowPanel(form, u"DM_ORDER_PANEL", true);
    ShowPanel(form, u"DM_INTERACT_PANEL", false);
  } else if (Is(hit, u"DM_INTERACT")) {
    PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
    ShowPanel(form, u"DM_ORDER_PANEL", false);
    ShowPanel(form, u"DM_INTERACT_PANEL", true);
  } else if (Is(hit, u"DM_INFO")) {
    // The info entry closes the menu and unpauses even when the actor has no wrapper in the actor
    // list.
    if (RTTeskActorWrapper* wrapper = WrapperOfObject(game.lists.actorList, actor))
      OpenActorInfo(game, wrapper, true, form);
    method::UnPauseC(self);
    game.doctorMenuOpen = 0;
  } else if (Is(hit, u"DM_TRADE_PERK")) {
    game.menus.perkSwap.partner = actor;
    game.menus.perkSwap.receiveMode = 0;
    // The pause is taken before the perk swap screen opens, and the menu flag drops only after it.
    method::PauseC(self);
    OpenPerkSwapScreen(self);
    game.doctorMenuOpen = 0;
  } else if (Is(hit, u"DM_TALK_WITH")) {
    PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
    RaisePlayerEvent(game, u"DoConverseWith", {actor});
    game.doctorMenuOpen = 0;
  } else if (Is(hit, u"DM_RELIEVE")) {
    PlayInterfaceSound(game, u"INTERFACE_OK");
    // A newbie reached through a HUD patient is relieved for that patient; otherwise the actor
    // itself is relieved. The pause is lifted only when menuPaused says the menu took it itself
    // (see SetRelieve).
    if (game.selectedActorPatient)
      RaisePlayerEvent(game, u"RelieveNewbie", {game.selectedActorPatient, actor});
    else
      RaisePlayerEvent(game, u"Relieve", {actor});
    game.doctorMenuOpen = 0;
    if (game.menuPaused) method::UnPauseC(self);
    game.menuPaused = 0;
  } else if (Is(hit, u"DM_TREAT")) {
    // Unlike the other entries, a class other than kStaffOnly returns failure here and leaves the
    // menu open.
    if (staffClass != kStaffOnly) return kRTFailure;
    PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
    RaiseEventOn(game, actor, u"OnOrderTreat");
    game.doctorMenuOpen = 0;
  } else if (Is(hit, u"DM_TREAT_LIST")) {
    // With no pick the menu stays open. With a pick, DoOrderTreat carries the treatment and the
    // actor, and then the same OnOrderTreat that the plain treat entry raises follows.
    const ScriptObject choice = PickedTreatment(game, Control<gui::TeskListBox>(form, u"DM_TREAT_LIST"));
    if (!choice) return kRTSuccess;
    RaiseEventOn(game, actor, u"DoOrderTreat", {choice, actor});
    RaiseEventOn(game, actor, u"OnOrderTreat");
    game.doctorMenuOpen = 0;
  } else if (Is(hit, u"DM_DOG")) {
    PlayInterfaceSound(game, u"INTERFACE_OK");
    RaiseEventOn(game, actor, u"DoCaptureDog");
    game.doctorMenuOpen = 0;
    // The dog entry closes the menu and lifts the pause in the same step.
    method::UnPauseC(self);
  } else if (Is(hit, u"DM_SECURITY")) {
    CallSecurity(game, actor);
    game.doctorMenuOpen = 0;
  } else if (Is(hit, u"DM_BASKETBALL")) {
    PlayInterfaceSound(game, u"INTERFACE_OK");
    RaisePlayerEvent(game, u"DoInviteBBall", {actor});
    game.doctorMenuOpen = 0;
  }
  // A hit on a control not named above falls through with success and the menu left open.
  return kRTSuccess;
}

}  // namespace tesk::game
