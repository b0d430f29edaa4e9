// The saved games as the game's methods offer them: saving and loading a slot, the header of a
// slot's file, deleting a slot, and the load and header read over bytes in memory (slot -1 in
// messages), which the fuzzing and the tests feed directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kivo/types.h"
#include "tesk/save_header_info.h"

namespace tesk::game {

struct GamePrivateData;

// Writes the slot's file; a failure reports "Couldn't save the game out!" and leaves the slot's
// old file as it was.
RTSuccess SaveC(RTInstance self, int32_t slot, const char16_t* description);

// Replaces the running game by the slot's saved game. The whole file is read and its magic and
// version checked before the running game changes; a missing file changes nothing and says
// nothing. A later failure reports "Couldn't load save game slot (%d), stream position (%d)" and
// brings the running game back from the image taken before the load began (or frees the world to
// the front end's when there was none to take).
RTSuccess LoadC(RTInstance self, int32_t slot);
RTSuccess LoadSavedGameFromBytes(RTInstance self, const uint8_t* bytes, uint32_t size);

// The header of the slot's file into a zeroed info (the caller frees its texts); the flag also
// streams the character block into the character screen (without it the block is only checked).
RTSuccess ReadSaveHeader(RTInstance self, int32_t slot, SaveHeaderInfo* info, uint32_t characterBlock);
RTSuccess ReadSaveHeaderFromBytes(RTInstance self, const uint8_t* bytes, uint32_t size, SaveHeaderInfo* info,
                                  uint32_t characterBlock);

// The slot's file deleted; 0 when there was none or it could not go.
RTSuccess DeleteSaveSlotC(RTInstance self, int32_t slot);

// What keeps the slot's file from loading: nothing, no file, a file that is no whole saved game
// (or whose header does not read), or one of a newer version.
enum class SlotFault : uint32_t;
SlotFault CheckSaveSlot(RTInstance self, int32_t slot);

// The screens' save calls over the real saved games.
struct SaveCalls;
SaveCalls SavedGameCalls();

}  // namespace tesk::game
