// The minimap's flash words: set by name from the script, cleared by the episode's reset, and
// carried in the save game as a flash byte and a phase byte per entry, in table order (76 bytes,
// no count and no version of their own).
#include <array>
#include <cstdint>
#include <string_view>

#include "game_record.h"
#include "kivo/support/stream_values.h"
#include "minimap.h"

namespace tesk::game {

RTSuccess SetMiniMapEntryFlash(RTInstance game, const char16_t* name, uint32_t value) {
  GamePrivateData* record = RecordOf(game);
  if (!record || !name || !record->miniMap.built) return kRTFailure;
  for (MiniMapEntry& entry : record->miniMap.entries)
    if (std::u16string_view(entry.name) == name) {
      entry.flash = value;
      return kRTSuccess;
    }
  return kRTFailure;
}

RTSuccess ResetMiniMapEntries(RTInstance game) {
  GamePrivateData* record = RecordOf(game);
  if (!record) return kRTFailure;
  for (MiniMapEntry& entry : record->miniMap.entries) {
    entry.flash = entry.flashPhase = 0;
    entry.phaseTime = 0.0f;
  }
  return kRTSuccess;
}

RTSuccess StreamOutMiniMapFlags(RTInstance game, RTInstance stream) {
  GamePrivateData* record = RecordOf(game);
  if (!record || !stream) return kRTFailure;
  for (const MiniMapEntry& entry : record->miniMap.entries)
    if (!kivo::StreamWriteByte(stream, entry.flash) || !kivo::StreamWriteByte(stream, entry.flashPhase))
      return kRTFailure;
  return kRTSuccess;
}

RTSuccess StreamInMiniMapFlags(RTInstance game, RTInstance stream) {
  GamePrivateData* record = RecordOf(game);
  if (!record || !stream) return kRTFailure;
  for (MiniMapEntry& entry : record->miniMap.entries)
    if (!kivo::StreamReadByte(stream, &entry.flash) || !kivo::StreamReadByte(stream, &entry.flashPhase))
      return kRTFailure;
  return kRTSuccess;
}

bool SkipMiniMapFlags(RTInstance stream) {
  std::array<uint8_t, 2 * kMiniMapEntryCount> bytes{};
  return stream && kivo::StreamReadBytes(stream, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace tesk::game
