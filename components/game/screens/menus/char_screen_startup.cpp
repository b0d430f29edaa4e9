// The character screen's construction, its defaults and the choices applied to the model.
#include "char_screen.h"
#include "character_screen.h"
#include "color_box.h"
#include "edit_box.h"
#include "form.h"
#include "game_context.h"
#include "icon.h"
#include "kivo/rigid/rigid_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/skin/tesk_skin_calls.h"
#include "kivo/support/stream_calls.h"
#include "panel.h"
#include "progress_bar.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

namespace skin = kivo::tesk_skin;

// These are 0 to 255 channel values scaled to the 0 to 1 range.
constexpr RTFColorRGB kStartHair = {215.0f / 255.0f, 219.0f / 255.0f, 140.0f / 255.0f, 0.0f};
constexpr RTFColorRGB kStartEyes = {0.0f, 122.0f / 255.0f, 224.0f / 255.0f, 0.0f};
constexpr RTFColorRGB kStartScrubs = {54.0f / 255.0f, 178.0f / 255.0f, 175.0f / 255.0f, 0.0f};

// Index a holds the bar for attribute a, because MoveStar and AdoptStars index screen.bars by
// CharAttribute. This order must therefore follow that enum's values.
constexpr const char16_t* kBarNames[kAttributeCount] = {u"CD_PER_PBR_DEX_PBR", u"CD_PER_PBR_CON_PBR",
                                                        u"CD_PER_PBR_CHM_PBR", u"CD_PER_PBR_INT_PBR"};

// Only the screen's fields change here. The bars, pool, edit box, icons and model are left to the
// callers.
void ResetChoices(RTTeskGameCharScreen& screen) {
  screen.hairColour = kStartHair;
  screen.eyeColour = kStartEyes;
  screen.scrubsColour = kStartScrubs;
  screen.variant = 0;
  screen.stars = {};
  screen.skinTone = 0;
  screen.name = kUnnamed;
  screen.scrubsWorn = 1;
}

}  // namespace

// The found instance replaces screen.model only when it is a skin and an assembled body. On any
// failure the previous model and path stay.
bool ChooseModel(RTTeskGameCharScreen& screen, const char16_t* path) {
  kivo::InstanceRef found;
  RTBool assembled = 0;
  if (!path || !Core().GetInstanceByName(nullptr, path, found.out(), 0) ||
      !Core().IsKindOfByName(nullptr, found.get(), skin::kClassName) ||
      !skin::IsAssembledBody(found.get(), &assembled) || !assembled)
    return false;
  screen.model = std::move(found);
  screen.modelPath = path;
  return true;
}

// Every call pushes all the choices, so each picker can change one field and then call this.
void ApplyToModel(const RTTeskGameCharScreen& screen) {
  RTInstance model = screen.model.get();
  if (!model) return;
  skin::SetDisplay(model, 1);
  skin::SetSkinTone(model, screen.skinTone);
  skin::SetVariant(model, kOutfitGroup, static_cast<uint32_t>(screen.variant));
  skin::SetSlotColor(model, skin::kHairSlot, &screen.hairColour);
  skin::SetSlotColor(model, skin::kEyesSlot, &screen.eyeColour);
  skin::SetSlotColor(model, skin::kScrubsSlot, &screen.scrubsColour);
  skin::SetScrubs(model, screen.scrubsWorn ? 1 : 0);
}

void CharScreenStartup(RTInstance self, GamePrivateData& game) {
  // The screen is stored in the record before any step can fail, so DestroyCharScreen frees it
  // even after a partial build.
  auto* screen = new RTTeskGameCharScreen{};
  game.charScreen = screen;
  screen->game = self;
  screen->form = game.forms.characterScreen;
  if (!kivo::memory_stream::Create(screen->snapshot.out()) || !BuildPreviewScene(*screen)) return;
  if (!ChooseModel(*screen, kMaleDoctor) ||
      !Core().GetInstanceByName(nullptr, kIdleMotion, screen->idleMotion.out(), 0) ||
      !Core().CreateInstanceByString(nullptr, u"RTArticulated", screen->articulated.out(), 0, 0))
    return;
  RTInstance idle = screen->articulated.get();
  uint32_t motion = 0;
  // The articulated becomes the character node's animator and plays the idle motion appended to
  // it, looping.
  kivo::tesk_scene_node::SetAnimator(screen->characterNode.get(), idle);
  kivo::rigid::AppendMotion(idle, screen->idleMotion.get(), &motion);
  kivo::rigid::SetMotion(idle, motion);
  kivo::rigid::SetLooping(idle, 1);
  kivo::rigid::SetPlaying(idle, 1);
  // The defaults are set and pushed to the model before the controls are looked up. The bars and
  // pool are left as the form has them until CharScreenReset.
  ResetChoices(*screen);
  ApplyToModel(*screen);
  ShowModel(*screen);
  for (uint32_t a = 0; a < kAttributeCount; ++a)
    screen->bars[a] = Control<gui::TeskProgressBar>(screen->form, kBarNames[a]);
  screen->pool = Control<gui::TeskProgressBar>(screen->form, u"CD_PER_PBR_PRS_PBR");
  screen->previewPanel = Control<gui::TeskPanel>(screen->form, u"CD_DBX_PNL");
  screen->nameBox = Control<gui::TeskEditBox>(screen->form, u"CD_CRE_NAM_EBX");
  // The panel draws the preview through CharacterPreviewHook after its own frame, with the
  // screen's address as the callback's data.
  if (screen->previewPanel)
    screen->previewPanel->SetAfterDrawCallback(CharacterPreviewHook, reinterpret_cast<uintptr_t>(screen));
  if (screen->form) {
    screen->form->SetX(0);
    screen->form->SetY(0);
  }
  screen->closeUp = false;
  screen->variant = 0;
}

// The pointer is cleared so later checks of game.charScreen see that no screen exists.
void DestroyCharScreen(GamePrivateData& game) {
  delete game.charScreen;
  game.charScreen = nullptr;
}

void CharScreenApply(RTTeskGameCharScreen& screen) {
  ApplyToModel(screen);
  if (screen.nameBox) screen.nameBox->SetText(screen.name.c_str());
}

// Bars are emptied and the pool is filled to 12, so all stars start unspent; Accept refuses until
// the pool is empty.
void CharScreenReset(RTTeskGameCharScreen& screen) {
  for (gui::TeskProgressBar* bar : screen.bars)
    if (bar) bar->SetMax(0);
  if (screen.pool) screen.pool->SetMax(kStarPool);
  if (screen.nameBox) screen.nameBox->SetText(kUnnamed);
  ResetChoices(screen);
  UpdateAffinities(screen);
  ResetSwatchOutlines(screen);
  // If the male body cannot be found, the model, the gender tints and the tone tints are left as
  // they were.
  if (!ChooseModel(screen, kMaleDoctor)) return;
  ApplyToModel(screen);
  ShowModel(screen);
  TintChosen(screen, kGenderIcons, u"CD_CRE_GEN_MAL_ICN");
  TintChosen(screen, kToneIcons, u"CD_CRE_ETHN_WHT_ICN");
}

}  // namespace tesk::game
