/*
 * Forwards the menus' calls to the character creation screen kept in the game record; each does
 * nothing while the record has no screen. The preview hook gets that screen's address as the panel
 * callback's integer argument, and CharacterPreviewHook casts it back.
 */
#include "character_screen.h"

#include "char_screen.h"
#include "form.h"
#include "panel.h"
#include "screen_controls.h"

namespace tesk::game {

void ResetCharacterScreen(GamePrivateData& game) {
  if (game.charScreen) CharScreenReset(*game.charScreen);
}

int32_t CharacterScreenClick(GamePrivateData& game, int32_t x, int32_t y) {
  return game.charScreen ? CharScreenClick(*game.charScreen, x, y, kPressButtons) : 0;
}

void CharScreenRenderPreview(GamePrivateData& game) {
  gui::TeskForm* form = game.forms.characterScreen;
  if (!form) return;
  // The form is moved to the origin before drawing, so it renders at (0, 0) wherever it was
  // placed.
  form->SetX(0);
  form->SetY(0);
  form->Draw(0, 0, game.rasterizer);
}

void CharacterPreviewHook(uintptr_t characterScreen) {
  if (characterScreen) CharScreenDrawPreview(*reinterpret_cast<RTTeskGameCharScreen*>(characterScreen));
}

void SetPreviewHook(GamePrivateData& game, gui::TeskForm* form, const char16_t* panel, bool installed) {
  gui::TeskPanel* target = Control<gui::TeskPanel>(form, panel);
  if (!target || !game.charScreen) return;
  // Not installed passes a null callback with the same argument.
  target->SetAfterDrawCallback(installed ? CharacterPreviewHook : nullptr, reinterpret_cast<uintptr_t>(game.charScreen));
}

void SnapshotCharacterPreview(GamePrivateData& game) {
  if (game.charScreen) CharScreenSnapshot(*game.charScreen);
}

void RestoreCharacterPreview(GamePrivateData& game) {
  if (game.charScreen) CharScreenRestore(*game.charScreen);
}

}  // namespace tesk::game
