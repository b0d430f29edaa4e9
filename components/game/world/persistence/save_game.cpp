// Saving a game into its slot. The game is written into memory (its checksum reads it back), then
// into the file stream, which writes a temporary file that replaces the slot's only when the stream
// closes cleanly: a save that fails anywhere releases the stream unclosed, and the slot keeps its
// old file.
#include "game_context.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "save_file.h"
#include "save_games.h"
#include "slot_files.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

bool WriteToSlot(RTInstance self, GamePrivateData& game, int32_t slot, const char16_t* description) {
  kivo::InstanceRef memory;
  kivo::InstanceRef file;
  kivo::InstanceRef actors;
  if (!kivo::memory_stream::Create(memory.out()) ||
      !Core().CreateInstanceByString(nullptr, u"RTBrellinFileStream", file.out(), 0, 1) ||
      !OpenSaveSlot(game, file.get(), slot, kivo::file_stream::kWriteNew) ||
      !Core().GetFirstInstanceByString(nullptr, u"RTTeskActor", actors.out(), 0, nullptr) || !actors.get())
    return false;
  SaveContext save{self, game, memory.get(), kSaveVersion, true, actors.get()};
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  uint32_t written = 0;
  return WriteSavedGame(save, description) && kivo::memory_stream::GetBuffer(memory.get(), &bytes) &&
         kivo::stream::GetSize(memory.get(), &size) && kivo::stream::Write(file.get(), bytes, size, &written) &&
         written == size && kivo::stream::Close(file.get());
}

}  // namespace

RTSuccess SaveC(RTInstance self, int32_t slot, const char16_t* description) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const bool saved = WriteToSlot(self, *game, slot, description);
  if (game->varno) scripting::VNDestroyPatchTable(game->varno);
  if (saved) return kRTSuccess;
  Report(u"Couldn't save the game out!");
  return kRTFailure;
}

}  // namespace tesk::game
