// The patient menu's presses: the patient's info, the curbside consult and its doctors, moving to
// a bed, the lab, decontamination and security, each reported to the script.
#include "actor_menus.h"
#include "bed_lookup.h"
#include "form_drawing.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/wide_string.h"
#include "list_box.h"
#include "menu_controls.h"
#include "menu_screens.h"
#include "screen_controls.h"
#include "world_lists.h"

namespace tesk::game {

namespace {

void Close(RTInstance self, GamePrivateData& game) {
  game.patientMenuOpen = 0;
  method::UnPauseC(self);
}

// A patient has something to show once diagnosed (or failed), until treated or dead.
bool HasInfo(GamePrivateData& game, ScriptObject patient) {
  if (NumberOrZero(game, patient, u"bTreated") || NumberOrZero(game, patient, u"bIsDead")) return false;
  return NumberOrZero(game, patient, u"bDiagnosed") || NumberOrZero(game, patient, u"bDiagnosisFailure");
}

// A consult is asked only for a consultable patient of the player's or of no named doctor.
bool Consultable(GamePrivateData& game, ScriptObject patient) {
  if (!NumberOrZero(game, patient, u"bIsConsultable")) return false;
  const ScriptObject attending = ReadObject(game, patient, u"attendingDoc");
  return attending == game.playerObject ||
         kivo::WideStrEqualNoCase(ReadText(game, attending, u"name").c_str(), u"Unnamed Actor") == 0;
}

// The doctor of the picked row of "PM_CURBSIDE_LIST" (row N: candidate N), or null.
ScriptObject PickedConsultant(const GamePrivateData& game, gui::TeskListBox* list) {
  const int32_t row = list ? list->GetSelectedIndex() : -1;
  kivo::ListLink* link = nullptr;
  if (row < 0 || !game.curbsideCandidates || !kivo::ListElementAt(game.curbsideCandidates, row, &link) || !link ||
      !link->data)
    return nullptr;
  return static_cast<ScriptObject>(static_cast<RTTeskActorWrapper*>(link->data)->ScriptObject);
}

}  // namespace

RTSuccess ClickPatientMenu(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  gui::TeskForm* form = game.forms.patientMenu;
  const std::u16string hit = HitControl(form, press.x, press.y);
  if (hit.empty()) {
    Close(self, game);
    return kPressPassedOn;
  }
  const ScriptObject patient = game.selectedActor;
  if (!patient) {
    Close(self, game);
    return kRTSuccess;
  }
  if (IsAny(hit, {u"PM_INFO", u"PM_CURBSIDE", u"PM_MOVE_TO", u"PM_LAB_TEST"}) && IsGreyed(form, hit.c_str()))
    return kRTSuccess;
  if (Is(hit, u"PM_INFO")) {
    if (!HasInfo(game, patient)) return kRTSuccess;
    if (RTTeskActorWrapper* wrapper = WrapperOfObject(game.lists.actorList, patient))
      OpenActorInfo(game, wrapper, false, form);
    ShowPanel(form, u"PM_BEDMAP", false);
    ShowPanel(form, u"PM_CURBSIDE_PANEL", false);
    Close(self, game);
  } else if (Is(hit, u"PM_CURBSIDE")) {
    ShowPanel(form, u"PM_BEDMAP", false);
    if (!Consultable(game, patient)) return kRTSuccess;
    PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
    ShowPanel(form, u"PM_CURBSIDE_PANEL", true);
    RaisePlayerEvent(game, u"OnCurbsideMenu");
  } else if (Is(hit, u"PM_MOVE_TO")) {
    PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
    ShowPanel(form, u"PM_BEDMAP", true);
    ShowPanel(form, u"PM_CURBSIDE_PANEL", false);
    method::UnPauseC(self);
    RaisePlayerEvent(game, u"OnMoveToMenu");
  } else if (Is(hit, u"PM_LAB_TEST")) {
    if (!NumberOrZero(game, patient, u"bDiagnosed")) {
      PlayInterfaceSound(game, u"INTERFACE_OK");
      RaiseEventOn(game, patient, u"GoToTesting");
    }
    Close(self, game);
  } else if (Is(hit, u"PM_DECON")) {
    PlayInterfaceSound(game, u"INTERFACE_OK");
    RaiseEventOn(game, patient, u"DoUseDeconChamber");
    game.patientMenuOpen = 0;
  } else if (Is(hit, u"PM_CURBSIDE_LIST")) {
    gui::TeskListBox* list = Control<gui::TeskListBox>(form, u"PM_CURBSIDE_LIST");
    const ScriptObject doctor = PickedConsultant(game, list);
    if (!doctor) return kRTSuccess;
    RaisePlayerEvent(game, u"DoRequestConsult", {patient, doctor});
    ShowPanel(form, u"PM_CURBSIDE_PANEL", false);
    list->DeselectAll();
    Close(self, game);
  } else if (Is(hit, u"PM_BEDMAP_UNDERLAY")) {
    // The bed map is drawn at the underlay's place; a box pressed there sends the patient to its bed.
    const gui::TeskIWidget* underlay = FormWidget(form, u"PM_BEDMAP_UNDERLAY");
    MiniBedMapClick(self, static_cast<uint32_t>(underlay->AbsoluteX()), static_cast<uint32_t>(underlay->AbsoluteY()),
                    static_cast<uint32_t>(press.x), static_cast<uint32_t>(press.y), 1);
    return kRTSuccess;
  } else if (Is(hit, u"PM_SECURITY")) {
    CallSecurity(game, patient);
    game.patientMenuOpen = 0;
  }
  return kRTSuccess;
}

}  // namespace tesk::game
