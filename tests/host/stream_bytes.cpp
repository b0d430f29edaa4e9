/*
 * Builds little-endian byte strings through chained calls, each appending to bytes_. ResourceFile
 * composes them into a resource file, and the memory-stream helpers move bytes into and out of
 * core streams.
 */
#include "host/stream_bytes.h"

#include <cstring>

#include "kivo/support/stream_calls.h"
#include "platform/utf.h"

namespace tesk::testing {

StreamBytes& StreamBytes::U32(uint32_t value) {
  // Low byte first: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return *this;
}

StreamBytes& StreamBytes::F32(float value) {
  uint32_t bits = 0;
  // memcpy takes the float's bit pattern, so 1.0f is written as 00 00 80 3F.
  std::memcpy(&bits, &value, 4);
  return U32(bits);
}

StreamBytes& StreamBytes::U8(uint8_t value) {
  bytes_.push_back(static_cast<char>(value));
  return *this;
}

StreamBytes& StreamBytes::Wide(const std::u16string& text) {
  // The length excludes the terminator: u"ab" gives 02 00 00 00, then 61 00 62 00 00 00.
  U32(static_cast<uint32_t>(text.size()));
  if (text.empty()) return *this;
  for (char16_t unit : text + u'\0') {
    U8(static_cast<uint8_t>(unit & 0xFF));
    U8(static_cast<uint8_t>(unit >> 8));
  }
  return *this;
}

StreamBytes& StreamBytes::Raw(const std::string& bytes) {
  bytes_ += bytes;
  return *this;
}

std::string ResourceFile(const std::vector<ResourceItem>& items) {
  StreamBytes file;
  file.U32(1).U32(static_cast<uint32_t>(items.size()));
  for (const ResourceItem& item : items)
    file.Wide(platform::FromUtf8(item.name)).U32(static_cast<uint32_t>(item.bytes.size())).Raw(item.bytes);
  return file.bytes();
}

kivo::InstanceRef MemoryStreamWith(const std::string& bytes) {
  kivo::InstanceRef stream;
  kivo::memory_stream::CreateWith(bytes.data(), static_cast<uint32_t>(bytes.size()), stream.out());
  return stream;
}

std::string MemoryStreamBytes(RTInstance stream) {
  uint32_t size = 0;
  const uint8_t* data = nullptr;
  // If either call fails, the marker text is returned instead of bytes.
  if (!kivo::stream::GetSize(stream, &size) || !kivo::memory_stream::GetBuffer(stream, &data)) return "<no stream>";
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace tesk::testing
