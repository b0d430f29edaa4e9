// The patient bar's slots under a press of either button: a patient (or, over a newbie's patient,
// the newbie attending it) opens its menu with the right button and is walked to or handed to the
// script with the left; a newbie without a patient likewise. A menu opened here is the HUD bar's,
// not a world click's, whatever the last world click left in the record. A press between the slots
// goes on to the world.
#include "actor_menus.h"
#include "click_screens.h"
#include "game_context.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/list.h"
#include "patient_entry.h"
#include "patient_strip.h"
#include "screen_controls.h"
#include "world_lists.h"

namespace tesk::game {

namespace {

constexpr uint32_t kMenuTop = 61;           // the menus open below the strip's first row
constexpr uint32_t kLowerMenuTop = 111;     // ... or its second, for a newbie's patient
constexpr int32_t kDoctorPickBottom = 65;  // the newbie's part of a newbie's patient's cell

void PressPatient(RTInstance self, GamePrivateData& game, const PatientStrip& strip, bool left, bool right,
                  const ClickPress& press, const PatientListEntry& entry) {
  const ScriptObject patient = ObjectOf(entry.actor);
  const bool doctorPick = press.x > strip.centre + kStripHalfCell && press.y < kDoctorPickBottom && strip.newbies;
  const ScriptObject doctor = doctorPick ? ReadObject(game, patient, u"attendingDoc") : nullptr;
  if (doctorPick) {
    game.selectedActor = doctor;
    game.selectedActorPatient = patient;
  } else {
    game.selectedActor = patient;
  }
  const auto x = static_cast<uint32_t>(press.x);
  if (right) {
    game.clickOnActor = 0;
    if (doctorPick) {
      OpenDoctorMenu(self, x, kMenuTop, 0, 1);
    } else {
      game.doctorMenuOpen = 0;
      const bool upper = press.x < strip.centre - kStripHalfCell || !strip.newbies;
      OpenPatientMenu(self, x, upper ? kMenuTop : kLowerMenuTop, 0, game.toxicOption);
    }
  }
  if (!left) return;
  if (doctorPick)
    RaisePlayerEvent(game, u"OnNewbieIcon", {patient, doctor});
  else if (!NumberOrZero(game, patient, u"bIsInTesting"))
    RaisePlayerEvent(game, u"GoPatient", {patient});
  else
    game.selectedActor = nullptr;
}

// A press where the strip draws no slot is the world's.
bool ClickPatientStrip(RTInstance self, GamePrivateData& game, const PatientStrip& strip, bool left, bool right,
                       const ClickPress& press) {
  const int32_t position = SlotUnder(game, strip, press.x, press.y);
  if (position < 0) return false;
  const PatientListEntry* entry = PatientEntryAt(game, static_cast<uint32_t>(position));
  if (entry && !entry->isRemoved) PressPatient(self, game, strip, left, right, press, *entry);
  return true;
}

// The newbie of the visible cell: the newbies whose patient shows on the bar are skipped.
RTTeskActorWrapper* VisibleNewbie(const GamePrivateData& game, int32_t cell) {
  const uint32_t tracked = TrackedNewbies(game);
  int32_t seen = 0;
  uint32_t index = 0;
  for (RTTeskActorWrapper* newbie : kivo::ListItems<RTTeskActorWrapper>(game.lists.newbieList)) {
    if (index >= tracked) break;
    if (!game.patientBarHover.newbieHasPatient[index++] && seen++ == cell) return newbie;
  }
  return nullptr;
}

bool ClickNewbieStrip(RTInstance self, GamePrivateData& game, const PatientStrip& strip, bool left, bool right,
                      const ClickPress& press) {
  if (!OnNewbieStrip(game, strip, press.x, press.y)) return false;
  const ScriptObject newbie = ObjectOf(VisibleNewbie(game, StripCell(press.x, NewbieStripLeft(strip))));
  game.selectedActor = newbie;
  game.selectedActorPatient = nullptr;
  if (right) {
    game.clickOnActor = 0;
    OpenDoctorMenu(self, static_cast<uint32_t>(press.x), kMenuTop, 0, 1);
  }
  if (left) {
    RaisePlayerEvent(game, u"OnSelectedActor", {ReadObject(game, newbie, u"attendingDoc")});
    game.selectedActor = nullptr;
  }
  return true;
}

}  // namespace

bool ClickPatientStrips(RTInstance self, GamePrivateData& game, bool left, bool right, const ClickPress& press) {
  const PatientStrip strip = StripLayout(game);
  return ClickPatientStrip(self, game, strip, left, right, press) ||
         ClickNewbieStrip(self, game, strip, left, right, press);
}

}  // namespace tesk::game
