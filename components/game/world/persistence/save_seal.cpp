/*
 * Seals a finished save by appending the CRC-32 (zlib's crc32_z) of the memory stream's bytes, and
 * checks a file's bytes before they are read. The check covers the magic string, a version no
 * newer than kSaveVersion and, from kSaveChecksum on, that the last four bytes equal the CRC of
 * every byte before them.
 */
#include "save_seal.h"

#include <zlib.h>

#include <string_view>

#include "game_context.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"
#include "save_file.h"

namespace tesk::game {

namespace {

constexpr uint32_t kChecksumBytes = 4;

// crc32_z(0, nullptr, 0) yields zlib's starting CRC, into which the bytes are folded in one pass;
// with size 0 the result is that starting value.
uint32_t Checksum(const uint8_t* bytes, uint32_t size) {
  return static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), bytes, size));
}

}  // namespace

bool SealSavedGame(RTInstance memoryStream) {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  // Buffer and size are taken before the write, so the checksum covers exactly the bytes already
  // written and never itself; a null buffer passes only for an empty stream.
  return kivo::memory_stream::GetBuffer(memoryStream, &bytes) && kivo::stream::GetSize(memoryStream, &size) &&
         (bytes || size == 0) && kivo::StreamWriteUInt(memoryStream, Checksum(bytes, size));
}

bool SavedGameIntact(const uint8_t* bytes, uint32_t size, uint32_t* version, uint32_t* position) {
  *version = 0;
  *position = 0;
  kivo::InstanceRef stream;
  if (!kivo::memory_stream::CreateWith(bytes, size, stream.out())) return false;
  char16_t* magic = nullptr;
  const bool ours = kivo::StreamReadWStringBounded(stream.get(), kSavedNameUnits, &magic) && magic &&
                    std::u16string_view(magic) == kSaveMagic;
  Core().ArrayFree(nullptr, magic);
  const bool known = ours && kivo::StreamReadUInt(stream.get(), version) && *version <= kSaveVersion;
  kivo::stream::GetPosition(stream.get(), position);
  // Versions older than kSaveChecksum carry no seal and pass on the header alone.
  if (!known || *version < kSaveChecksum) return known;
  if (size < *position + kChecksumBytes) return false;
  *position = size - kChecksumBytes;
  uint32_t sealed = 0;
  return kivo::stream::Seek(stream.get(), *position) && kivo::StreamReadUInt(stream.get(), &sealed) &&
         Checksum(bytes, *position) == sealed;
}

}  // namespace tesk::game
