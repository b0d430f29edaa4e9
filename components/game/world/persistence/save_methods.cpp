// The saved games' methods: the header of a slot's file or of bytes in memory, a slot's deletion,
// and the calls the load and save screens make (with whether a slot has a file at all).
#include "game_context.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "menu_state.h"
#include "save_file.h"
#include "save_games.h"
#include "slot_files.h"

namespace tesk::game {

namespace {

RTSuccess ReadHeaderFrom(RTInstance self, RTInstance stream, SaveHeaderInfo* info, uint32_t characterBlock) {
  GamePrivateData* game = RecordOf(self);
  uint32_t version = 0;
  return game && info && ReadSaveHeaderFrom(*game, stream, info, characterBlock != 0, &version) ? kRTSuccess
                                                                                                : kRTFailure;
}

RTSuccess HasFile(RTInstance self, int32_t slot) {
  const GamePrivateData* game = RecordOf(self);
  return game && SaveSlotHasFile(*game, slot) ? kRTSuccess : kRTFailure;
}

}  // namespace

RTSuccess ReadSaveHeader(RTInstance self, int32_t slot, SaveHeaderInfo* info, uint32_t characterBlock) {
  GamePrivateData* game = RecordOf(self);
  if (info) *info = SaveHeaderInfo{};
  kivo::InstanceRef stream;
  if (!game || !Core().CreateInstanceByString(nullptr, u"RTBrellinFileStream", stream.out(), 0, 1) ||
      !OpenSaveSlot(*game, stream.get(), slot, kivo::file_stream::kReadExisting))
    return kRTFailure;
  const RTSuccess read = ReadHeaderFrom(self, stream.get(), info, characterBlock);
  kivo::stream::Close(stream.get());
  return read;
}

RTSuccess ReadSaveHeaderFromBytes(RTInstance self, const uint8_t* bytes, uint32_t size, SaveHeaderInfo* info,
                                  uint32_t characterBlock) {
  if (info) *info = SaveHeaderInfo{};
  kivo::InstanceRef stream;
  if ((!bytes && size) || !kivo::memory_stream::CreateWith(bytes, size, stream.out())) return kRTFailure;
  return ReadHeaderFrom(self, stream.get(), info, characterBlock);
}

RTSuccess DeleteSaveSlotC(RTInstance self, int32_t slot) {
  GamePrivateData* game = RecordOf(self);
  return game ? DeleteSaveSlot(*game, slot) : kRTFailure;
}

SaveCalls SavedGameCalls() { return SaveCalls{ReadSaveHeader, HasFile, LoadC, SaveC, DeleteSaveSlotC}; }

}  // namespace tesk::game
