// Stream contents for tests: bytes written by hand, field by field, in the little-endian wire
// form, and memory streams that hold or hand back such bytes (through a started core).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivo/support/instance_ref.h"
#include "kivo/types.h"

namespace tesk::testing {

class StreamBytes {
 public:
  StreamBytes& U32(uint32_t value);
  StreamBytes& F32(float value);
  StreamBytes& U8(uint8_t value);
  // The wide-string form: u32 length, then the units and a terminator (nothing more when empty).
  StreamBytes& Wide(const std::u16string& text);
  StreamBytes& Raw(const std::string& bytes);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// One named stream of a component's resource file.
struct ResourceItem {
  std::string name;
  std::string bytes;
};

// A resource file in the form RTResource streams: version 1, the count, then per stream its name
// and its bytes (u32 size first).
std::string ResourceFile(const std::vector<ResourceItem>& items);

// A new memory stream holding the bytes, at position 0 (null on failure).
kivo::InstanceRef MemoryStreamWith(const std::string& bytes);
// Everything a memory stream holds, or "<no stream>".
std::string MemoryStreamBytes(RTInstance stream);

}  // namespace tesk::testing
