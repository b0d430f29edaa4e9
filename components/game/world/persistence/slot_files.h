// The save slots' files ("<data root>game<N>.save", "c:/usr/game<N>.save" without a data root) and
// the small services the save and the load share: the bounded debug print and the heap statistics
// log.
#pragma once

#include <string>

#include "game_record.h"
#include "kivo/support/format.h"

namespace tesk::game {

// The slot's file name; false when it would not fit a path (kCarryPathUnits).
bool SaveSlotPath(const GamePrivateData& game, int32_t slot, std::u16string* path);
// Opens the slot's file on the stream: mode 1 reads, mode 2 writes.
RTSuccess OpenSaveSlot(const GamePrivateData& game, RTInstance stream, int32_t slot, uint32_t mode);
// Deletes the slot's file; 0 when there is none or it cannot go.
RTSuccess DeleteSaveSlot(const GamePrivateData& game, int32_t slot);
// Whether anything lies at the slot's path, whatever it holds; one that cannot be looked at counts.
bool SaveSlotHasFile(const GamePrivateData& game, int32_t slot);

// Hands the text to the debug output, cut to 511 units.
void DebugPrintText(std::u16string text);
// Formats, then prints as DebugPrintText does.
template <class... Arguments>
void DebugPrintf(const char16_t* format, const Arguments&... arguments) {
  DebugPrintText(kivo::Format(format, arguments...));
}

// "[tag]**** Heap: ..." with the core's blocks and bytes and the VM's symbols, and their changes
// since the last call (the first call's changes are the values themselves).
void LogHeapStats(GamePrivateData& game, const char16_t* tag);

}  // namespace tesk::game
