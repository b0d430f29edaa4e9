// The minimap: a top-down plan of the hospital's named rooms on three levels (0 the ambulance
// level, 1 the ground floor, 2 the second floor), built from the scene's rooms at each environment
// load, with the actors as squares and the overlay image laid over it at half opacity. The player
// hovers a room to see its name and clicks a point to hand its world position to the script; the
// script flashes named rooms, and the flash words travel in the save game.
#pragma once

#include <cstdint>

#include "kivo/types.h"

namespace tesk::game {

struct GamePrivateData;

// Builds the minimap for the environment just loaded, into the screen rectangle given: the
// previous minimap is released first. 0 when the overlay image cannot be loaded or made a texture;
// the minimap then draws, hovers and picks nothing.
RTSuccess LoadMiniMapOverlay(RTInstance game, uint32_t x, uint32_t y, uint32_t width, uint32_t height);
// Draws the current level into the screen rectangle (pixels, y from the top); always 1.
RTSuccess DrawMiniMap(RTInstance game, float x, float y, float width, float height);
// Marks every entry, of every level, whose rooms hold the world point under the pointer; always 1.
RTSuccess UpdateMiniMapHover(RTInstance game, float x, float y);
// Raises "OnSelectedPosition" with the world point under the pointer: 1 when raised, 0 over no
// room or one that cannot be clicked.
RTSuccess PickMiniMapPosition(RTInstance game, float x, float y);
// The current level (0, 1 or 2; others change nothing) with the switch's sound.
void SelectMiniMapLevel(RTInstance game, int32_t level);
// The named entry's flash word (exact name, letter case counts); 0 when no entry has the name.
RTSuccess SetMiniMapEntryFlash(RTInstance game, const char16_t* name, uint32_t value);
// Flash, phase and phase time of every entry to 0; 1.
RTSuccess ResetMiniMapEntries(RTInstance game);
// The save game's block: a flash byte and a phase byte per entry, in table order. 0 on a null
// stream or at the first byte that does not move; the later entries stay untouched.
RTSuccess StreamOutMiniMapFlags(RTInstance game, RTInstance stream);
RTSuccess StreamInMiniMapFlags(RTInstance game, RTInstance stream);
// The block read past as StreamInMiniMapFlags reads it, changing no entry; false when it is cut
// short.
bool SkipMiniMapFlags(RTInstance stream);
// Frees the geometry, the primitive lists and the overlay texture (the game's end).
void ReleaseMiniMap(GamePrivateData& game);

}  // namespace tesk::game
