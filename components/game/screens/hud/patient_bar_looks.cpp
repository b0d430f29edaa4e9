// The slots at rest: the compact look, and the large look of the slot under the pointer or of the
// player's current patient, with the hovered slot's name and problem labels.
#include <string>

#include "game_context.h"
#include "game_methods.h"
#include "gui_skin.h"
#include "hud_icons.h"
#include "kivo/actor/actor_calls.h"
#include "patient_bar_parts.h"
#include "patient_entry.h"
#include "patient_list.h"
#include "patient_script.h"
#include "varno/scripting_calls.h"

namespace tesk::game {

namespace {

constexpr int32_t kHoverFrameIcon = 65;
constexpr int32_t kSmallLabelWidth = 24;
constexpr int32_t kSmallLabelHeight = 19;
constexpr const char16_t* kLabelIcons[kSkillCount] = {u"CAR_LBL_ICON", u"TOX_LBL_ICON", u"NEU_LBL_ICON",
                                                      u"GEN_LBL_ICON", u"PED_LBL_ICON", u"ORT_LBL_ICON"};

// Positions at or past kPatientBarPlaces are never hovered, so their slots stay compact unless
// they hold the current patient.
bool RowHovered(const GamePrivateData& game, uint32_t position) {
  return position < kPatientBarPlaces && game.patientBarHover.row[position];
}

// Only read together with RowHovered: a newbie-row flag without the row flag has no effect.
bool NewbieRowHovered(const GamePrivateData& game, uint32_t position) {
  return position < kPatientBarPlaces && game.patientBarHover.rowNewbie[position];
}

// The bed shows white on the bed map while the pointer rests on its patient.
void MarkBed(PatientSlot& slot, bool marked) { WriteFlag(slot.game, slot.bed, u"bPlayerMO", marked); }

bool ForPlayer(const PatientSlot& slot) { return AttendedByPlayer(slot.game, slot.patient); }

// The specialty label of the problem code at (x, y): 24 x 19 on the 1024-wide skin, its own size
// on the others.
void DrawProblemLabel(RTInstance self, int32_t problem, int32_t x, int32_t y) {
  // Codes outside the label table draw nothing: -1 for no problem, or 10 when the several-problems
  // reading failed.
  if (problem < 0 || problem >= static_cast<int32_t>(kSkillCount)) return;
  // Variant 0 passes the fixed 24 x 19 size; other variants pass 0 x 0, so the icon keeps its own
  // size.
  const bool small = gui::GetSkinVariant() == 0;
  method::DrawMasterIcon(self, kLabelIcons[problem], x, y, small ? kSmallLabelWidth : 0,
                         small ? kSmallLabelHeight : 0);
}

void DrawProblemLabels(PatientSlot& slot, int32_t d) {
  GamePrivateData& game = slot.game;
  // A patient without this member reads 0 and takes the single-label path below.
  const int32_t known = NumberOrZero(game, slot.patient, u"numKnownProblems");
  // With at most one known problem, a patient in testing shows the LAB tag instead of a label;
  // otherwise a diagnosed patient gets one label at x + 13, 55 below d.
  if (known <= 1) {
    if (Flag(game, slot.patient, u"bIsInTesting"))
      DrawStatusTag(slot, u"LAB", d + 50, TagPlace::kCurrent);
    else if (slot.diagnosed)
      DrawProblemLabel(slot.self, slot.problem, slot.x + 13, d + 55);
    return;
  }
  // The first two labels sit side by side at x + 3 and x + 25; the third and any later ones are
  // all drawn at x + 16, 70 down, so a fourth covers the third.
  constexpr int32_t kPlaces[3][2] = {{3, 55}, {25, 55}, {16, 70}};
  for (int32_t k = 0; k < known; ++k) {
    int32_t code = 0;
    // Labels stop at the end of the list.
    if (!ReadWholeNumber(game, slot.patient, u"problemList", static_cast<uint32_t>(k), &code)) return;
    const int32_t(&place)[2] = kPlaces[k < 2 ? k : 2];
    DrawProblemLabel(slot.self, code, slot.x + place[0], d + place[1]);
  }
}

// The hover latch and the bed mark are cleared on every frame the slot is at rest, so a bed lit by
// an earlier hover goes back once the pointer leaves.
void DrawCompactLook(PatientSlot& slot) {
  slot.entry.hoverLatched = 0;
  MarkBed(slot, false);
  // For a newbie's entry at y = 15, the newbie sits at 15 and the patient part at 70.
  const int32_t drop = slot.newbie ? kNewbieDrop : 0;
  if (slot.newbie) DrawPart(slot.self, slot.newbie, kNewbieBlue, CompactPart(slot.x, slot.y));
  DrawPart(slot.self, slot.entry.actor, slot.colour, CompactPart(slot.x, slot.y + drop));
  DrawStatusTag(slot, StatusTag(slot.game, slot.patient), slot.y + 32 + drop, TagPlace::kCompact);
  // The nurse bar shows only for a patient the player attends, has a nurse and is not in testing.
  if (slot.entry.hasNurse && ForPlayer(slot) && !Flag(slot.game, slot.patient, u"bIsInTesting"))
    DrawNurseBar(slot, slot.x + 6, slot.y + 49);
}

// There are three layouts: the player's entry shows the patient large; with the pointer on the
// newbie, the newbie is large and the patient compact with its tag at y + 87; otherwise the newbie
// is compact and the patient large 55 lower.
void DrawLargeParts(PatientSlot& slot, bool onNewbie) {
  const int32_t x = slot.x, y = slot.y;
  if (!slot.newbie) {
    DrawPart(slot.self, slot.entry.actor, slot.colour, LargePart(x, y));
  } else if (onNewbie) {
    DrawPart(slot.self, slot.newbie, kNewbieBlue, LargePart(x, y));
    DrawPart(slot.self, slot.entry.actor, slot.colour, CompactPart(x, y + kNewbieDrop));
    DrawStatusTag(slot, StatusTag(slot.game, slot.patient), y + 87, TagPlace::kCompact);
  } else {
    DrawPart(slot.self, slot.newbie, kNewbieBlue, CompactPart(x, y));
    DrawPart(slot.self, slot.entry.actor, slot.colour, LargePart(x, y + kNewbieDrop));
  }
}

// The current patient's frame and tag follow the part that is large: y + 57 and y + 85 under a
// newbie, y + 2 and y + 35 otherwise.
void DrawCurrentUnhovered(PatientSlot& slot) {
  slot.entry.hoverLatched = 0;
  MarkBed(slot, false);
  const int32_t x = slot.x, y = slot.y;
  DrawHudIcon(slot.self, kFrameIcon, x + 1, y + (slot.newbie ? 57 : 2), -6, kHudIconUpright);
  DrawStatusTag(slot, StatusTag(slot.game, slot.patient), y + (slot.newbie ? 85 : 35), TagPlace::kCurrent);
  // Only the player's own entry (no newbie) gets the nurse bar in this look.
  if (slot.entry.hasNurse && !slot.newbie && !Flag(slot.game, slot.patient, u"bIsInTesting"))
    DrawNurseBar(slot, x + 5, y + 55);
}

// The latch means the bed's "bPlayerMO" is written once when a hover starts, not on every frame;
// the compact and current-unhovered looks clear it.
void DrawHovered(PatientSlot& slot, bool onNewbie) {
  if (!slot.entry.hoverLatched) {
    slot.entry.hoverLatched = 1;
    MarkBed(slot, true);
  }
  // d is the drop of the part under the pointer: 0 for the player's entry or a newbie's portrait,
  // and 55 for a newbie's patient part.
  const int32_t d = slot.newbie && !onNewbie ? kNewbieDrop : 0;
  DrawHudIcon(slot.self, kHoverFrameIcon, slot.x + 1, slot.y + 2 + d, -6, kHudIconUpright);
  const ScriptObject named =
      slot.newbie && onNewbie ? static_cast<ScriptObject>(slot.newbie->ScriptObject) : slot.patient;
  // The name is drawn at y = d, measured from the screen top rather than from the slot, with the
  // row colour's alpha: 0.75 undiagnosed, 1 diagnosed.
  DrawNameLabel(slot.game, ReadText(slot.game, named, u"name").c_str(), slot.x, d, slot.colour.a);
  // With a newbie and d of 0, the pointer is on the newbie's portrait, which has no problem
  // labels.
  if (slot.newbie && d == 0) return;
  DrawProblemLabels(slot, d);
}

}  // namespace

// A slot that is hovered or holds the current patient gets the large parts; every other slot gets
// the compact look.
void DrawSteadySlot(PatientSlot& slot) {
  const bool hovered = RowHovered(slot.game, slot.position);
  if (!hovered && !slot.current) {
    DrawCompactLook(slot);
    return;
  }
  // The pointer counts as on the newbie only when both the row flag and the newbie-row flag are
  // set for this position.
  const bool onNewbie = slot.newbie && hovered && NewbieRowHovered(slot.game, slot.position);
  DrawLargeParts(slot, onNewbie);
  if (hovered)
    DrawHovered(slot, onNewbie);
  else
    DrawCurrentUnhovered(slot);
}

void DrawFreeNewbie(RTInstance self, GamePrivateData& game, const RTTeskActorWrapper* newbie, int32_t x,
                    bool hovered) {
  constexpr int32_t y = kSlotTop;
  if (!hovered) {
    PartPlace place = CompactPart(x, y);
    // Without a portrait the square and the face sit a pixel higher.
    if (!newbie->HeadTexture) {
      place.squareY -= 1;
      place.faceY -= 1;
    }
    DrawPart(self, newbie, kNewbieBlue, place);
    return;
  }
  // A hovered free newbie is drawn large with its portrait frame, then the hover frame, then its
  // name at screen top with full alpha.
  PartPlace place = LargePart(x, y);
  place.framed = true;
  place.frameX = x + 1;
  place.frameY = y + 2;
  DrawPart(self, newbie, kNewbieBlue, place);
  DrawHudIcon(self, kHoverFrameIcon, x + 1, y + 2, -6, kHudIconUpright);
  DrawNameLabel(game, ReadText(game, static_cast<ScriptObject>(newbie->ScriptObject), u"name").c_str(), x, 0, 1.0f);
}

}  // namespace tesk::game
