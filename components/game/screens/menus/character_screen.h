// The character creation screen as the menus call it (the screen itself: char_screen.h). Each does
// nothing before the start-up has made the screen.
#pragma once

#include <cstdint>

#include "game_record.h"

namespace tesk::game {

void ResetCharacterScreen(GamePrivateData& game);
// 1 after OK saved the character, -1 on cancel, 0 otherwise.
int32_t CharacterScreenClick(GamePrivateData& game, int32_t x, int32_t y);
// Draws the "MENU_CHAR_SCREEN" form at (0, 0); the frame's end presents it.
void CharScreenRenderPreview(GamePrivateData& game);
// The preview hook a panel runs after its frame, with the character screen as its argument.
void CharacterPreviewHook(uintptr_t characterScreen);
// Installs the hook on the panel (with the character screen), or takes it away.
void SetPreviewHook(GamePrivateData& game, gui::TeskForm* form, const char16_t* panel, bool installed);
// The snapshot keeps the player's character when the load screen opens from the in-game menu and
// before a save screen's rows show others; the restore brings it back before every save and when
// the load or save screen is cancelled.
void SnapshotCharacterPreview(GamePrivateData& game);
void RestoreCharacterPreview(GamePrivateData& game);

}  // namespace tesk::game
