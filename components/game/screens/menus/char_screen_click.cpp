// A press on the character screen: colours, skin tone, stars, the camera's close-up, the outfit,
// the scrubs, the gender, OK and cancel.
#include <string_view>

#include "char_screen.h"
#include "color_box.h"
#include "doctor_files.h"
#include "edit_box.h"
#include "form.h"
#include "game_context.h"
#include "icon.h"
#include "kivo/skin/tesk_skin_calls.h"
#include "kivo/support/stream_calls.h"
#include "menu_screens.h"
#include "panel.h"
#include "progress_bar.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

namespace skin = kivo::tesk_skin;
namespace scripting = varno::scripting;

// These are the outline and tint colours for boxes and icons not chosen (grey) and chosen (white).
// FemaleChosen reads a tint's red channel back, so kChosen.r must stay 1.0 and kUnchosen.r must
// differ from it.
constexpr gui::Colour kUnchosen = {0.65f, 0.65f, 0.65f, 0.0f};
constexpr gui::Colour kChosen = {1.0f, 1.0f, 1.0f, 0.0f};

// A kind ties the substring found in a hit colour box's name to the screen field that box sets,
// and to the panel child index where that kind's ten boxes start.
struct SwatchKind {
  const char16_t* name;
  RTFColorRGB RTTeskGameCharScreen::*colour;
  uint32_t firstChild;
};
// With kFirstSwatchChild 3 and ten per kind, hair boxes are panel children 3 to 12, eye 13 to 22
// and scrubs 23 to 32. This matches ResetSwatchOutlines' default of 30 children from 3.
constexpr SwatchKind kHairSwatches = {u"CD_CRE_COLR_HAIR", &RTTeskGameCharScreen::hairColour, kFirstSwatchChild};
constexpr SwatchKind kEyeSwatches = {u"CD_CRE_COLR_EYE", &RTTeskGameCharScreen::eyeColour,
                                     kFirstSwatchChild + kSwatchesPerKind};
constexpr SwatchKind kScrubsSwatches = {u"CD_CRE_COLR_SCRB", &RTTeskGameCharScreen::scrubsColour,
                                        kFirstSwatchChild + 2 * kSwatchesPerKind};

struct StarButtons {
  const char16_t* minus;
  const char16_t* plus;
  CharAttribute attribute;
};
constexpr StarButtons kStarButtons[] = {
    {u"CD_PER_PBR_INT_MIN_ICN", u"CD_PER_PBR_INT_PLS_ICN", kIntelligence},
    {u"CD_PER_PBR_DEX_MIN_ICN", u"CD_PER_PBR_DEX_PLS_ICN", kDexterity},
    {u"CD_PER_PBR_CON_MIN_ICN", u"CD_PER_PBR_CON_PLS_ICN", kConstitution},
    {u"CD_PER_PBR_CHM_MIN_ICN", u"CD_PER_PBR_CHM_PLS_ICN", kCharisma},
};

// EnterCloseUp passes this pair to MoveCamera and LeaveCloseUp passes its negation, so the two
// moves cancel out. The closeUp flag keeps either one from being applied twice in a row.
constexpr float kCloseUpBack = -1.45f;
constexpr float kCloseUpUp = 0.7f;

// This is a substring test, so any control whose name contains the part matches; the else-if order
// in CharScreenClick decides between overlapping names.
bool Contains(const std::u16string& hit, const char16_t* part) { return hit.find(part) != std::u16string::npos; }

// A hit that is not a colour box changes nothing. Only this kind's ten outlines are reset, so the
// other two kinds keep their highlighted box.
void PickSwatch(RTTeskGameCharScreen& screen, const SwatchKind& kind, const std::u16string& hit) {
  gui::TeskColorBox* box = Control<gui::TeskColorBox>(screen.form, hit.c_str());
  if (!box) return;
  ResetSwatchOutlines(screen, kind.firstChild, kSwatchesPerKind);
  box->SetOutline(kChosen);
  screen.*kind.colour = box->GetColor();
  ApplyToModel(screen);
}

// The tone indexes kToneIcons, so it must be 0 to 2; CharScreenClick passes only those.
void PickTone(RTTeskGameCharScreen& screen, uint32_t tone) {
  screen.skinTone = tone;
  ApplyToModel(screen);
  TintChosen(screen, kToneIcons, kToneIcons[tone]);
}

void ToggleScrubs(RTTeskGameCharScreen& screen) {
  screen.scrubsWorn = screen.scrubsWorn ? 0 : 1;
  ApplyToModel(screen);
}

// Moves one star between the pool and the bar; a plus on a full bar or an empty pool, or a minus
// on an empty bar, changes nothing.
void MoveStar(RTTeskGameCharScreen& screen, CharAttribute attribute, bool plus) {
  // For example, a plus with the pool at 2 and a bar at 3 of capacity 5 leaves the pool at 1 and
  // the bar at 4. The screen's count is read back from the bar after the move.
  gui::TeskProgressBar* bar = screen.bars[attribute];
  gui::TeskProgressBar* pool = screen.pool;
  if (!bar || !pool) return;
  gui::TeskProgressBar* from = plus ? pool : bar;
  gui::TeskProgressBar* to = plus ? bar : pool;
  // The source must hold a star and the target must be below its capacity.
  if (from->GetMax() <= 0 || to->GetMax() >= to->GetCapacity()) return;
  from->SetMax(from->GetMax() - 1);
  to->SetMax(to->GetMax() + 1);
  screen.stars[attribute] = static_cast<uint32_t>(bar->GetMax());
  UpdateAffinities(screen);
}

// The outfit index wraps around. With 4 variants, up from 3 gives 0 and down from 0 gives 3.
// Nothing happens without a model or when the body reports no variants.
void StepVariant(RTTeskGameCharScreen& screen, bool up) {
  uint32_t count = 0;
  if (!screen.model.get() || !skin::GetVariantCount(screen.model.get(), kOutfitGroup, &count) || count == 0) return;
  const int32_t last = static_cast<int32_t>(count) - 1;
  if (up) screen.variant = screen.variant >= last ? 0 : screen.variant + 1;
  else screen.variant = screen.variant <= 0 ? last : screen.variant - 1;
  ApplyToModel(screen);
}

// Nothing changes when the body cannot be found.
void PickGender(RTTeskGameCharScreen& screen, bool female) {
  // On success the new body is shown, and the outfit goes back to 0 because the other body's
  // variant count can differ.
  if (!ChooseModel(screen, female ? kFemaleDoctor : kMaleDoctor)) return;
  ShowModel(screen);
  screen.variant = 0;
  ApplyToModel(screen);
  TintChosen(screen, kGenderIcons, kGenderIcons[female ? 1 : 0]);
}

// This builds a string constant for the scripting system and writes it as the whole attribute. The
// const_cast is there only because the value struct holds a non-const pointer.
bool WriteText(GamePrivateData& game, ScriptObject object, const char16_t* name, const char16_t* text) {
  varno::RTVarnoConstantValue value{};
  value.type = varno::kTypeString;
  value.value.text = const_cast<char16_t*>(text);
  return scripting::SymbolWriteAttribute(game.varno, game.vm, object, name, scripting::kWholeAttribute, &value);
}

bool FemaleChosen(const RTTeskGameCharScreen& screen) {
  const gui::TeskIcon* icon = Control<gui::TeskIcon>(screen.form, u"CD_CRE_GEN_FEM_ICN");
  return icon && gui::TeskIconGetColor(icon).r == 1.0f;
}

// The block goes into a fresh memory stream, which is rewound to 0 so SaveDoctorFile reads it from
// the start. A failure at any step only reports and does not stop Accept.
void SaveCharacter(GamePrivateData& game, RTTeskGameCharScreen& screen) {
  kivo::InstanceRef stream;
  if (!kivo::memory_stream::Create(stream.out()) || !CharScreenStreamOut(screen, stream.get()) ||
      !kivo::stream::Seek(stream.get(), 0) || !SaveDoctorFile(game, screen.name.c_str(), stream.get()))
    Report(u"Cannot save out character");
}

// Accept returns 0 and saves nothing when the scripting system or the player object is missing, or
// when stars are still left in the pool.
int32_t Accept(RTTeskGameCharScreen& screen, GamePrivateData& game) {
  if (!game.varno) {
    Report(u"Couldn't retrieve Varno!! [character creation]");
    return 0;
  }
  const ScriptObject player = ReadObject(game, game.gameObject, u"GamePlayer");
  if (!player) {
    Report(u"Couldn't retrieve player Varno object!! [character creation]");
    return 0;
  }
  if (screen.pool && screen.pool->GetMax() > 0) {
    OpenConfirmationScreenC(screen.game, game, u"Please spend all of your personality stars to continue.");
    return 0;
  }
  // Each base attribute gets the bar's score, for example 4 stars give 110.
  WriteNumber(game, player, u"baseChm", AttributeScore(screen.stars[kCharisma]));
  WriteNumber(game, player, u"baseInt", AttributeScore(screen.stars[kIntelligence]));
  WriteNumber(game, player, u"baseCon", AttributeScore(screen.stars[kConstitution]));
  WriteNumber(game, player, u"baseDex", AttributeScore(screen.stars[kDexterity]));
  WriteFlag(game, player, u"gender", FemaleChosen(screen));
  WriteFlag(game, player, u"bScrubs", screen.scrubsWorn != 0);
  // An empty or missing typed name becomes "Unnamed" and is kept in screen.name, so the player
  // attribute and the saved file use the same name.
  const char16_t* typed = screen.nameBox ? screen.nameBox->GetText() : nullptr;
  screen.name = typed && *typed ? typed : kUnnamed;
  WriteText(game, player, u"playerName", screen.name.c_str());
  SaveCharacter(game, screen);
  PlayInterfaceSound(game, u"INTERFACE_OK");
  LeaveCloseUp(screen);
  return 1;
}

}  // namespace

void EnterCloseUp(RTTeskGameCharScreen& screen) {
  if (screen.closeUp) return;
  MoveCamera(screen, kCloseUpBack, kCloseUpUp);
  screen.closeUp = true;
}

void LeaveCloseUp(RTTeskGameCharScreen& screen) {
  if (!screen.closeUp) return;
  MoveCamera(screen, -kCloseUpBack, -kCloseUpUp);
  screen.closeUp = false;
}

// Names are compared by content, not by pointer, so a chosen name from any source matches its
// icon.
void TintChosen(const RTTeskGameCharScreen& screen, std::span<const char16_t* const> icons, const char16_t* chosen) {
  for (const char16_t* name : icons)
    if (gui::TeskIcon* icon = Control<gui::TeskIcon>(screen.form, name))
      gui::TeskIconSetColor(icon, std::u16string_view(name) == chosen ? kChosen : kUnchosen);
}

// A missing panel does nothing, and children in the range that are not colour boxes are skipped.
void ResetSwatchOutlines(const RTTeskGameCharScreen& screen, uint32_t first, uint32_t count) {
  const gui::TeskPanel* panel = Control<gui::TeskPanel>(screen.form, u"CD_CRE_COLR_PNL");
  if (!panel) return;
  for (uint32_t i = first; i < first + count; ++i)
    if (gui::TeskColorBox* box = gui::OfKind<gui::TeskColorBox>(panel->ChildAt(i))) box->SetOutline(kUnchosen);
}

// The hit is the pressed control's name. An empty name, or no game record, ends the press with 0.
int32_t CharScreenClick(RTTeskGameCharScreen& screen, int32_t x, int32_t y, uint32_t buttons) {
  GamePrivateData* game = RecordOf(screen.game);
  const std::u16string hit = HitControl(screen.form, x, y, buttons);
  if (!game || hit.empty()) return 0;
  // OK and cancel play their own sounds further down, so only other presses play the main click.
  if (!IsAny(hit, {u"CD_CANCEL", u"CD_OK"})) PlayInterfaceSound(*game, u"INTERFACE_MAINCLICK");
  // At most one swatch or tone is picked per press. The eye and hair tests run before the tone
  // icons and the scrubs swatches.
  if (Contains(hit, kHairSwatches.name)) PickSwatch(screen, kHairSwatches, hit);
  else if (Contains(hit, kEyeSwatches.name)) PickSwatch(screen, kEyeSwatches, hit);
  else if (Contains(hit, u"CD_CRE_ETHN_BLK_ICN")) PickTone(screen, 1);
  else if (Contains(hit, u"CD_CRE_ETHN_WHT_ICN")) PickTone(screen, 0);
  else if (Contains(hit, u"CD_CRE_ETHN_BRN_ICN")) PickTone(screen, 2);
  else if (Contains(hit, kScrubsSwatches.name)) PickSwatch(screen, kScrubsSwatches, hit);
  for (const StarButtons& buttonsOf : kStarButtons) {
    if (Is(hit, buttonsOf.minus)) MoveStar(screen, buttonsOf.attribute, false);
    if (Is(hit, buttonsOf.plus)) MoveStar(screen, buttonsOf.attribute, true);
  }
  if (Is(hit, u"CD_DBX_CUS_ICN")) EnterCloseUp(screen);
  if (Is(hit, u"CD_DBX_FBS_ICN")) LeaveCloseUp(screen);
  if (IsAny(hit, {u"CD_DBX_UBL_ICN", u"CD_DBX_UBR_ICN"})) StepVariant(screen, Is(hit, u"CD_DBX_UBR_ICN"));
  if (IsAny(hit, {u"CD_DBX_LBL_ICN", u"CD_DBX_LBR_ICN"})) ToggleScrubs(screen);
  // A gender press returns at once, so it never reaches the OK or cancel checks.
  if (IsAny(hit, {u"CD_CRE_GEN_FEM_ICN", u"CD_CRE_GEN_MAL_ICN"})) {
    PickGender(screen, Is(hit, u"CD_CRE_GEN_FEM_ICN"));
    return 0;
  }
  if (Is(hit, u"CD_OK")) return Accept(screen, *game);
  // Cancel only puts the camera back to the full body and reports -1. It does not restore any
  // choices here.
  if (Is(hit, u"CD_CANCEL")) {
    PlayInterfaceSound(*game, u"INTERFACE_CANCEL");
    LeaveCloseUp(screen);
    return -1;
  }
  return 0;
}

}  // namespace tesk::game
