// The right-click menus of a character: the doctor menu (staff members) and the patient menu,
// prepared for the selected actor each time they open, and the list of doctors offered for a
// curbside consult. The click dispatcher answers the clicks on their controls.
#pragma once

#include <cstdint>

#include "form.h"
#include "game_record.h"

namespace tesk::game {

// The placement of both menus: the corner moves in from the right and bottom edges so that a
// menu of that size fits, and never past 0 on a screen smaller than the menu.
inline constexpr uint32_t kActorMenuWidth = 100;
inline constexpr uint32_t kDoctorMenuHeight = 182;
inline constexpr uint32_t kPatientMenuHeight = 190;
uint32_t FitOnScreen(uint32_t at, uint32_t size, uint32_t screen);

// Opens the doctor menu for the selected actor at the pixel: 1 when it opened or there is no
// selected actor, 0 when it is refused (a world click in hands-off mode, or "bNoRightClick"), in
// which case nothing changes. `security` shows the security panel alone; `fromHud` marks a menu
// asked for from the HUD bar.
RTSuccess OpenDoctorMenu(RTInstance self, uint32_t x, uint32_t y, uint32_t security, uint32_t fromHud);
// Opens the patient menu for the selected actor, as the doctor menu; `decon` is not consulted:
// the decontamination panel follows "bIsToxic". Also the method at 0x3d0, called with these
// plain values (a script cannot bind it: it declares a parameter list).
RTSuccess OpenPatientMenu(RTInstance self, uint32_t x, uint32_t y, uint32_t security, uint32_t decon);

// The info panel of the actor's wrapper opens where the menu stood, 160 pixels lower, as the
// doctor's (`doctor`) or the patient's, the other panel closed; the wrapper notes the time. In the
// info-request mode the wrapper is marked instead and both panels close.
void OpenActorInfo(GamePrivateData& game, RTTeskActorWrapper* wrapper, bool doctor, const gui::TeskForm* menu);

// The security entries: "OnCalledSecurity" on the player with the actor, then "CallSecurityOnMe"
// on the actor, with the OK sound.
void CallSecurity(GamePrivateData& game, ScriptObject actor);

// Refills the patient menu's "PM_CURBSIDE_LIST" and the candidates with the doctors who can take
// the selected patient's specialty; 0 when the specialty is outside 0..10 (the list stays empty).
RTSuccess FillCurbsideList(RTInstance self);
// Orders the doctors' wrappers by their skill in the specialty, highest first, equals kept in
// order (exchanging the data of neighbours).
void SortCurbsideCandidates(GamePrivateData& game, kivo::List* candidates, int32_t specialty);
// A doctor leaving the world leaves the candidates and takes its row of "PM_CURBSIDE_LIST" with it
// (the rows below move up, the selection stays on its row); the last one leaves "None Available".
void ForgetCurbsideCandidate(GamePrivateData& game, const RTTeskActorWrapper* doctor);

}  // namespace tesk::game
