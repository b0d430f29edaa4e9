// The doctor file: the character block under the doctor's name, written when a character is
// created. Layout, little-endian:
//
//   u32      n, the block's length
//   n bytes  the character block (character_block.cpp)
#include "doctor_files.h"

#include "game_context.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"

namespace tesk::game {

bool CarryFilePath(const GamePrivateData& game, const std::u16string& name, std::u16string* path) {
  if (name.find_first_of(u"/\\") != std::u16string::npos) return false;
  *path = (game.dataRoot ? std::u16string(game.dataRoot) : std::u16string(u"c:/usr/")) + name;
  return path->size() < kCarryPathUnits;
}

bool SaveDoctorFile(const GamePrivateData& game, const char16_t* name, RTInstance source) {
  std::u16string path;
  if (!name || !CarryFilePath(game, std::u16string(name) + u".doctor", &path)) return false;
  kivo::InstanceRef file;
  // Released unclosed on a failed copy, the stream leaves any old file as it was.
  return Core().CreateInstanceByString(nullptr, u"RTBrellinFileStream", file.out(), 0, 1) &&
         kivo::file_stream::Open(file.get(), path.c_str(), kivo::file_stream::kWriteNew) &&
         kivo::StreamWriteStreamCopy(file.get(), source) && kivo::stream::Close(file.get());
}

}  // namespace tesk::game
