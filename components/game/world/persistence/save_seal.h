// The check a saved game's file carries from kSaveChecksum on: the CRC-32 of every byte before it,
// as its last four bytes. A file cut short or changed anywhere is known damaged before any of it
// is read into the running game, and before a slot list offers it as a saved game.
#pragma once

#include <cstdint>

#include "kivo/types.h"

namespace tesk::game {

// The largest saved game a reader takes.
inline constexpr uint32_t kMaxSaveBytes = 64u << 20;

// Appends the checksum of the memory stream's bytes; false when the stream refuses it.
bool SealSavedGame(RTInstance memoryStream);

// Whether the bytes are a whole saved game as far as can be known before reading its rows: our
// magic, a version this reader knows, and from kSaveChecksum on, the checksum of every byte before
// it at its end. `version` gets the file's version; `position` the stream position of a refusal
// (the end of the header's magic or version, or the checksum's place).
bool SavedGameIntact(const uint8_t* bytes, uint32_t size, uint32_t* version, uint32_t* position);

}  // namespace tesk::game
