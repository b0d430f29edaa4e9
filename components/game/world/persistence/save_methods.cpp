// The saved games' methods: the header of a slot's file or of a file's bytes in memory, a slot's
// deletion, and the calls the load and save screens make (with what keeps a slot from loading).
// A header is read only from a file that is whole (SavedGameIntact), so that a damaged file is
// never offered as a saved game.
#include <string>
#include <vector>

#include "game_context.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "menu_state.h"
#include "save_file.h"
#include "save_games.h"
#include "save_seal.h"
#include "slot_files.h"
#include "whole_file.h"

namespace tesk::game {

namespace {

RTSuccess ReadHeaderOfFile(RTInstance self, const uint8_t* bytes, uint32_t size, SaveHeaderInfo* info,
                           uint32_t characterBlock) {
  GamePrivateData* game = RecordOf(self);
  uint32_t version = 0;
  uint32_t position = 0;
  kivo::InstanceRef stream;
  return game && info && (bytes || size == 0) && SavedGameIntact(bytes, size, &version, &position) &&
                 kivo::memory_stream::CreateWith(bytes, size, stream.out()) &&
                 ReadSaveHeaderFrom(*game, stream.get(), info, characterBlock != 0, &version)
             ? kRTSuccess
             : kRTFailure;
}

}  // namespace

SlotFault CheckSaveSlot(RTInstance self, int32_t slot) {
  const GamePrivateData* game = RecordOf(self);
  if (!game || !SaveSlotHasFile(*game, slot)) return SlotFault::kMissing;
  std::u16string path;
  std::vector<uint8_t> bytes;
  if (!SaveSlotPath(*game, slot, &path) || !ReadWholeFile(path, kMaxSaveBytes, u"CheckSaveSlot", &bytes))
    return SlotFault::kDamaged;
  uint32_t version = 0;
  uint32_t position = 0;
  if (!SavedGameIntact(bytes.data(), static_cast<uint32_t>(bytes.size()), &version, &position))
    return version > kSaveVersion ? SlotFault::kNewer : SlotFault::kDamaged;
  SaveHeaderInfo info{};
  const RTSuccess header = ReadHeaderOfFile(self, bytes.data(), static_cast<uint32_t>(bytes.size()), &info, 0);
  FreeSaveHeaderInfo(info);
  return header ? SlotFault::kNone : SlotFault::kDamaged;
}

RTSuccess ReadSaveHeader(RTInstance self, int32_t slot, SaveHeaderInfo* info, uint32_t characterBlock) {
  GamePrivateData* game = RecordOf(self);
  if (info) *info = SaveHeaderInfo{};
  std::u16string path;
  std::vector<uint8_t> bytes;
  if (!game || !SaveSlotPath(*game, slot, &path) || !ReadWholeFile(path, kMaxSaveBytes, u"ReadSaveHeader", &bytes))
    return kRTFailure;
  return ReadHeaderOfFile(self, bytes.data(), static_cast<uint32_t>(bytes.size()), info, characterBlock);
}

RTSuccess ReadSaveHeaderFromBytes(RTInstance self, const uint8_t* bytes, uint32_t size, SaveHeaderInfo* info,
                                  uint32_t characterBlock) {
  if (info) *info = SaveHeaderInfo{};
  return ReadHeaderOfFile(self, bytes, size, info, characterBlock);
}

RTSuccess DeleteSaveSlotC(RTInstance self, int32_t slot) {
  GamePrivateData* game = RecordOf(self);
  return game ? DeleteSaveSlot(*game, slot) : kRTFailure;
}

SaveCalls SavedGameCalls() { return SaveCalls{ReadSaveHeader, CheckSaveSlot, LoadC, SaveC, DeleteSaveSlotC}; }

}  // namespace tesk::game
