// RTTeskGameCharScreen: the character creation screen. It owns its form's found controls, the
// doctor model it shows and the current choices, which make up the character block that the
// doctor file and the saved games carry. The game's start-up builds it and the game destroys it;
// it points at the game without a reference, since one would keep the game alive.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "character_block.h"
#include "game_record.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/math_types.h"

namespace tesk::game {

namespace gui {
class TeskEditBox;
class TeskPanel;
class TeskProgressBar;
}  // namespace gui

struct RTTeskGameCharScreen {
  // The choices, in the order the character block stores them.
  RTFColorRGB hairColour;
  RTFColorRGB eyeColour;
  RTFColorRGB scrubsColour;
  int32_t variant = 0;
  std::array<uint32_t, kAttributeCount> stars{};
  uint32_t skinTone = 0;
  std::u16string name;
  uint32_t scrubsWorn = 1;

  RTInstance game = nullptr;  // no reference: the game owns the screen
  // The preview: a plain scene tree whose root holds the camera node, the character node (which
  // shows the model, posed by the articulated playing the idle motion) and the light node.
  kivo::InstanceRef scene;
  kivo::InstanceRef rootNode;
  kivo::InstanceRef cameraNode;
  kivo::InstanceRef characterNode;
  kivo::InstanceRef camera;
  kivo::InstanceRef light;
  kivo::InstanceRef lightNode;
  kivo::InstanceRef articulated;
  kivo::InstanceRef idleMotion;
  gui::TeskForm* form = nullptr;
  kivo::InstanceRef model;  // the doctor body shown and handed out as the player entity
  std::u16string modelPath;
  std::array<gui::TeskProgressBar*, kAttributeCount> bars{};
  gui::TeskProgressBar* pool = nullptr;
  gui::TeskPanel* previewPanel = nullptr;
  gui::TeskEditBox* nameBox = nullptr;
  kivo::InstanceRef snapshot;  // a private memory stream holding the choices around a visit
  bool snapshotTaken = false;
  bool closeUp = false;
};

inline constexpr char16_t kMaleDoctor[] = u"Root:MaleDocVezarE";
inline constexpr char16_t kFemaleDoctor[] = u"Root:FemaleDocVezarE";
inline constexpr char16_t kUnnamed[] = u"Unnamed";
inline constexpr uint32_t kStarPool = 12;
// The body's part group whose variants are the outfits.
inline constexpr uint32_t kOutfitGroup = 3;

inline constexpr char16_t kIdleMotion[] = u"Root:Characters:Assets:Motions:CharScreenIdle";

// Builds the screen into the record (game.charScreen). A failed step stops there with the screen
// as far as it came; the later operations check the parts they use.
void CharScreenStartup(RTInstance self, GamePrivateData& game);
void DestroyCharScreen(GamePrivateData& game);

// Back to a new character's defaults.
void CharScreenReset(RTTeskGameCharScreen& screen);
// 1 after OK saved the character, -1 on cancel, 0 otherwise.
int32_t CharScreenClick(RTTeskGameCharScreen& screen, int32_t x, int32_t y, uint32_t buttons);
// Re-applies the scrubs, the colours and the name to the model and the edit box.
void CharScreenApply(RTTeskGameCharScreen& screen);
// The star counts (and the affinities they give) shown in the bars.
void UpdateAffinities(RTTeskGameCharScreen& screen);
// A bar value of v stars counts as 10 v + 70.
inline int32_t AttributeScore(uint32_t stars) { return static_cast<int32_t>(stars) * 10 + 70; }

// The tone icons (light 0, dark 1, brown 2) and the gender icons (male, female).
inline constexpr const char16_t* kToneIcons[] = {u"CD_CRE_ETHN_WHT_ICN", u"CD_CRE_ETHN_BLK_ICN",
                                                 u"CD_CRE_ETHN_BRN_ICN"};
inline constexpr const char16_t* kGenderIcons[] = {u"CD_CRE_GEN_MAL_ICN", u"CD_CRE_GEN_FEM_ICN"};
// The icons of the set take the grey tint, the chosen one white.
void TintChosen(const RTTeskGameCharScreen& screen, std::span<const char16_t* const> icons, const char16_t* chosen);
// The colour boxes among the children of "CD_CRE_COLR_PNL" from `first` on, `count` of them, take
// the grey outline; children of other kinds are passed over.
inline constexpr uint32_t kSwatchesPerKind = 10;
inline constexpr uint32_t kFirstSwatchChild = 3;
void ResetSwatchOutlines(const RTTeskGameCharScreen& screen, uint32_t first = kFirstSwatchChild,
                         uint32_t count = 3 * kSwatchesPerKind);

// The model looked up by its instance path as the shown body (a reference of the screen's; the
// old one goes); false when the path names no assembled body.
bool ChooseModel(RTTeskGameCharScreen& screen, const char16_t* path);

// The preview's scene made and its camera placed; false when a part cannot be made.
bool BuildPreviewScene(RTTeskGameCharScreen& screen);
// Moves the camera along its back axis and up (a close-up moves it in and down).
void MoveCamera(const RTTeskGameCharScreen& screen, float back, float up);
// The camera moved in and down for a close-up, or back for the full body; each does nothing when
// the camera is there already.
void EnterCloseUp(RTTeskGameCharScreen& screen);
void LeaveCloseUp(RTTeskGameCharScreen& screen);
// The preview drawn into the current preview panel (the load screen's, else the screen's own) once
// its frame is drawn.
void CharScreenDrawPreview(RTTeskGameCharScreen& screen);
// The model shown by the character node, posed by the articulated.
void ShowModel(const RTTeskGameCharScreen& screen);

// The choices as the model's own settings: displayed, the skin tone, the outfit, the hair, eye and
// scrubs colours and the scrubs worn or not. The preview's node and the player's body node, which
// have no appearance of their own, show them.
void ApplyToModel(const RTTeskGameCharScreen& screen);

// The character block of the screen's choices, and the block's choices taken over: the bars, the
// name, the model (one that is no doctor body shows the male doctor) and the affinities.
CharacterBlock CharScreenBlock(const RTTeskGameCharScreen& screen);
void CharScreenAdopt(RTTeskGameCharScreen& screen, CharacterBlock&& block);
RTSuccess CharScreenStreamOut(const RTTeskGameCharScreen& screen, RTInstance stream);
// Changes the screen only once the whole block has been read.
RTSuccess CharScreenStreamIn(RTTeskGameCharScreen& screen, RTInstance stream);
void CharScreenSnapshot(RTTeskGameCharScreen& screen);
void CharScreenRestore(RTTeskGameCharScreen& screen);

}  // namespace tesk::game
