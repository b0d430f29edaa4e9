// The patient menu: which entries are greyed, which panels show, where it sits, and its list of
// doctors for a curbside consult.
#include "actor_menus.h"
#include "game_context.h"
#include "kivo/support/wide_string.h"
#include "menu_controls.h"
#include "panel.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr uint32_t kRoomForPanels = 208;  // wider than the screen's rest: the panels open to the left
// Offsets of the panels' X relative to the form: the left-hand values when the panels open to the
// left, the right-hand ones otherwise.
constexpr int32_t kCurbsideLeft = -157;
constexpr int32_t kBedMapGap = -3;
constexpr int32_t kCurbsideRight = 116;
constexpr int32_t kBedMapRight = 108;
// These four are ungreyed at each opening so greying from an earlier patient does not linger.
constexpr const char16_t* kMainEntries[] = {u"PM_CURBSIDE", u"PM_LAB_TEST", u"PM_MOVE_TO", u"PM_DECON"};

void Grey(const gui::TeskForm* form, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names) SetGreyed(form, name, true);
}

// Each rule greys its entries on top of the ones before.
void GreyEntries(GamePrivateData& game, const gui::TeskForm* form, ScriptObject patient) {
  // PM_DECON is greyed only by the testing rule below.
  for (const char16_t* name : kMainEntries) SetGreyed(form, name, false);
  if (NumberOrZero(game, patient, u"bIsInTesting")) Grey(form, {u"PM_LAB_TEST", u"PM_MOVE_TO", u"PM_DECON"});
  const ScriptObject attending = ReadObject(game, patient, u"attendingDoc");
  const std::u16string attendingName = ReadText(game, attending, u"name");
  // A patient attended by another doctor whose name is not "Unnamed Actor" (case ignored) and who
  // is not abandoned loses the consult, move and lab entries.
  if (attending != game.playerObject && !NumberOrZero(game, patient, u"bAbandoned") &&
      kivo::WideStrEqualNoCase(attendingName.c_str(), u"Unnamed Actor") != 0)
    Grey(form, {u"PM_CURBSIDE", u"PM_MOVE_TO", u"PM_LAB_TEST"});
  if (!NumberOrZero(game, patient, u"bIsConsultable")) Grey(form, {u"PM_CURBSIDE"});
  if (NumberOrZero(game, patient, u"bDiagnosisFailure")) Grey(form, {u"PM_MOVE_TO"});
  if (NumberOrZero(game, patient, u"bDiagnosed") || NumberOrZero(game, patient, u"bInTestingRoom"))
    Grey(form, {u"PM_LAB_TEST"});
  if (NumberOrZero(game, patient, u"bUsingDecon")) Grey(form, {u"PM_CURBSIDE", u"PM_MOVE_TO", u"PM_LAB_TEST"});
  if (NumberOrZero(game, patient, u"bNoBed")) Grey(form, {u"PM_MOVE_TO"});
}

void ShowPanels(RTInstance self, GamePrivateData& game, gui::TeskForm* form, ScriptObject patient, uint32_t x) {
  ShowPanel(form, u"PM_SECURITY_PANEL", false);
  // The decon panel shows only for a toxic patient; the bed map and curbside panel stay hidden
  // until their entries are pressed.
  ShowPanel(form, u"PM_DECON_PANEL", NumberOrZero(game, patient, u"bIsToxic"));
  ShowPanel(form, u"PM_MAIN_PANEL", true);
  ShowPanel(form, u"PM_BEDMAP", false);
  ShowPanel(form, u"PM_CURBSIDE_PANEL", false);
  FillCurbsideList(self);
  // The fitted x decides the side: on an 800-wide screen x = 650 gives 858 > 800, so the panels
  // open to the left. The sum is widened so it cannot wrap.
  if (uint64_t{x} + kRoomForPanels > game.screenWidth) {
    const gui::TeskIWidget* bedMap = AnyControl(form, u"PM_BEDMAP");
    // The bed map's right edge sits 3 units left of the menu.
    SetControlX(form, u"PM_BEDMAP", kBedMapGap - (bedMap ? bedMap->GetWidth() : 0));
    SetControlX(form, u"PM_CURBSIDE_PANEL", kCurbsideLeft);
  } else {
    SetControlX(form, u"PM_CURBSIDE_PANEL", kCurbsideRight);
    SetControlX(form, u"PM_BEDMAP", kBedMapRight);
  }
}

}  // namespace

RTSuccess OpenPatientMenu(RTInstance self, uint32_t x, uint32_t y, uint32_t security, uint32_t) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  // With the player's hands off, a menu opened by clicking an actor is refused.
  if (NumberOrZero(*game, game->playerObject, u"bHandsOff") && game->clickOnActor) return kRTFailure;
  const ScriptObject patient = game->selectedActor;
  if (!patient) return kRTSuccess;
  PlayInterfaceSound(*game, u"INTERFACE_DRPATACTIVE");
  game->patientMenuOpen = 1;
  game->doctorMenuOpen = 0;
  gui::TeskForm* form = game->forms.patientMenu;
  // Entries are greyed before the script's OnRightClickMenu event, which is raised only when the
  // menu came from clicking an actor.
  GreyEntries(*game, form, patient);
  if (game->clickOnActor)
    varno::scripting::RaiseEvent(game->varno, game->vm, patient, u"OnRightClickMenu", {patient});
  y = FitOnScreen(y, kPatientMenuHeight, game->screenHeight);
  x = FitOnScreen(x, kActorMenuWidth, game->screenWidth);
  PlaceForm(form, x, y);
  if (!security) {
    ShowPanels(self, *game, form, patient, x);
    return kRTSuccess;
  }
  // With a security value set, only the security panel is shown and the curbside list is not
  // refilled.
  for (const char16_t* name : {u"PM_MAIN_PANEL", u"PM_DECON_PANEL", u"PM_BEDMAP"}) ShowPanel(form, name, false);
  ShowPanel(form, u"PM_SECURITY_PANEL", true);
  return kRTSuccess;
}

}  // namespace tesk::game
