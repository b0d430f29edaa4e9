/*
 * Turns a save slot number into its file path through CarryFilePath, then opens, deletes or probes
 * that file. It also holds the bounded debug print and the heap log that save and load share.
 * LogHeapStats keeps its last counts in the game record, so each call reports the change since the
 * previous one.
 */
#include "slot_files.h"

#include <filesystem>
#include <system_error>

#include "doctor_files.h"
#include "game_context.h"
#include "kivo/support/list.h"
#include "kivo/support/stream_calls.h"
#include "platform/paths.h"

namespace tesk::game {

namespace {

constexpr size_t kDebugPrintUnits = 512;

}  // namespace

bool SaveSlotPath(const GamePrivateData& game, int32_t slot, std::u16string* path) {
  // Slot 3 gives the name "game3.save".
  return CarryFilePath(game, kivo::Format(u"game%d.save", slot), path);
}

RTSuccess OpenSaveSlot(const GamePrivateData& game, RTInstance stream, int32_t slot, uint32_t mode) {
  std::u16string path;
  return SaveSlotPath(game, slot, &path) && kivo::file_stream::Open(stream, path.c_str(), mode) ? kRTSuccess
                                                                                               : kRTFailure;
}

RTSuccess DeleteSaveSlot(const GamePrivateData& game, int32_t slot) {
  std::u16string path;
  if (!SaveSlotPath(game, slot, &path)) return kRTFailure;
  std::error_code error;
  // The error_code overload does not throw; it returns false both when no file exists and when
  // removal fails, and both become kRTFailure.
  return std::filesystem::remove(platform::NativePath(path), error) ? kRTSuccess : kRTFailure;
}

bool SaveSlotHasFile(const GamePrivateData& game, int32_t slot) {
  std::u16string path;
  if (!SaveSlotPath(game, slot, &path)) return false;
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as present; a lookup error
  // other than a missing file gives a type other than not_found, so that path counts too.
  return std::filesystem::symlink_status(platform::NativePath(path), error).type() !=
         std::filesystem::file_type::not_found;
}

void DebugPrintText(std::u16string text) {
  // Text of 512 units or more is cut to 511 (600 units become 511), which keeps text plus
  // terminator within 512.
  if (text.size() >= kDebugPrintUnits) text.resize(kDebugPrintUnits - 1);
  Core().DebugPrint(nullptr, text.c_str());
}

void LogHeapStats(GamePrivateData& game, const char16_t* tag) {
  uint32_t symbols = 0;
  uint32_t blocks = 0;
  uint32_t bytes = 0;
  // Without a VM the symbol count stays 0.
  if (game.varno && game.vm) varno::scripting::VMCollectorGetSymbolCount(game.varno, game.vm, &symbols);
  Core().GetMemoryStats(nullptr, &blocks, &bytes);
  // The changes are shown as signed numbers: the counts fall as well as rise.
  DebugPrintf(u"[%s]**** Heap: %d blocks, %d bytes, %d symbols. Delta: %d blocks, %d bytes, %d symbols", tag,
              blocks, bytes, symbols, static_cast<int32_t>(blocks - game.lastHeapBlocks),
              static_cast<int32_t>(bytes - game.lastHeapBytes), static_cast<int32_t>(symbols - game.lastSymbolCount));
  game.lastHeapBlocks = blocks;
  game.lastHeapBytes = bytes;
  game.lastSymbolCount = symbols;
}

}  // namespace tesk::game
