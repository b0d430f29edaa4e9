/*
 * Reads and writes a pack's index: a byte length followed by 12-byte entries of key, offset and
 * length, each a stream uint32. Reading checks the length against the bytes left and every record
 * against the data that follows the index, reporting why through fault. PathKey turns a path into
 * its key by running each unit, low byte first, through the CRC.
 */
#include "kivo/support/pack_index.h"

#include <array>

#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"

namespace kivo {

namespace {

constexpr uint32_t kEntryBytes = 12;

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t crc = i << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    table[i] = crc;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();

}  // namespace

uint32_t Crc32Mpeg2(std::span<const uint8_t> bytes, uint32_t crc) {
  for (const uint8_t byte : bytes) crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
  return crc;
}

uint32_t PathKey(std::u16string_view path) {
  uint32_t crc = kCrcStart;
  for (char16_t unit : path) {
    const uint8_t bytes[] = {static_cast<uint8_t>(unit & 0xFF), static_cast<uint8_t>(unit >> 8)};
    crc = Crc32Mpeg2(bytes, crc);
  }
  return crc;
}

RTSuccess ReadPackIndex(RTInstance s, std::vector<PackEntry>* entries, const char16_t** fault) {
  const auto refuse = [fault](const char16_t* why) {
    if (fault) *fault = why;
    return kRTFailure;
  };
  uint32_t length = 0;
  uint32_t remaining = 0;
  if (!StreamReadUInt(s, &length) || !stream::Remaining(s, &remaining))
    return refuse(u"it is too short to hold an index");
  if (length % kEntryBytes != 0) return refuse(u"its index length is no multiple of 12 bytes");
  if (length > remaining) return refuse(u"its index runs past its end");
  // dataBytes counts what follows the index: 36 index bytes with 136 bytes left give 3 entries and
  // 100 data bytes.
  const uint32_t dataBytes = remaining - length;
  entries->clear();
  entries->reserve(length / kEntryBytes);
  for (uint32_t i = 0; i < length / kEntryBytes; ++i) {
    PackEntry entry{};
    if (!StreamReadUInt(s, &entry.key) || !StreamReadUInt(s, &entry.offset) || !StreamReadUInt(s, &entry.length))
      return refuse(u"its index cannot be read");
    // Tested by subtraction so that offset + length cannot wrap: with 100 data bytes, offset 90
    // and length 20 fail because 20 > 10.
    if (entry.offset > dataBytes || entry.length > dataBytes - entry.offset)
      return refuse(u"its index places a record past its end");
    entries->push_back(entry);
  }
  return kRTSuccess;
}

RTSuccess WritePackIndex(RTInstance s, const std::vector<PackEntry>& entries) {
  // The length written is what ReadPackIndex expects, 12 bytes per entry.
  if (!StreamWriteUInt(s, static_cast<uint32_t>(entries.size() * kEntryBytes))) return kRTFailure;
  for (const PackEntry& entry : entries)
    if (!StreamWriteUInt(s, entry.key) || !StreamWriteUInt(s, entry.offset) || !StreamWriteUInt(s, entry.length))
      return kRTFailure;
  return kRTSuccess;
}

}  // namespace kivo
