/*
 * Reads and writes fixed-size values, strings and instance references on a stream through the
 * stream calls, in host memory order. Value reads go through ReadExactly, so a short read fails
 * rather than leaving part of a value. A string is a uint32 unit count followed, when that count
 * is nonzero, by the units and a terminator; reads trust the count only as far as the stream's
 * remaining bytes. The count, size and version helpers let callers refuse impossible headers
 * before allocating.
 */
#include "kivo/support/stream_values.h"

#include <bit>
#include <cstring>

#include "kivo/core_table.h"
#include "kivo/support/module_core.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/wide_string.h"

namespace kivo {

// The byte layout is little-endian only because the host is; the assert keeps the format fixed.
static_assert(std::endian::native == std::endian::little, "values are written in memory order");

namespace {

constexpr uint32_t kInstancePathUnits = 1024;

RTSuccess WriteBytes(RTInstance s, const void* data, uint32_t count, uint32_t* written = nullptr) {
  uint32_t moved = 0;
  const RTSuccess result = stream::Write(s, data, count, &moved);
  if (written) *written = moved;
  return result;
}

// Succeeds only when the call succeeds and every byte came.
bool ReadExactly(RTInstance s, void* data, uint32_t count) {
  uint32_t moved = 0;
  return stream::Read(s, data, count, &moved) && moved == count;
}

// A stored length is trusted only as far as the stream holds its units: a count beyond the
// remaining bytes (or beyond `maxUnits`) is refused before anything is allocated.
template <class Unit>
RTSuccess ReadText(RTInstance s, uint64_t maxUnits, Unit** text) {
  uint32_t length = 0;
  if (!StreamReadUInt(s, &length)) return kRTFailure;
  *text = nullptr;
  // A zero length gives a null text and success.
  if (length == 0) return kRTSuccess;
  // The size includes the stored terminator: 5 char16_t units take (5 + 1) * 2 = 12 bytes. It is
  // computed in 64 bits so a large count cannot wrap.
  const uint64_t bytes = (uint64_t{length} + 1) * sizeof(Unit);
  uint32_t remaining = 0;
  if (length > maxUnits || !stream::Remaining(s, &remaining) || bytes > remaining) return kRTFailure;
  void* block = nullptr;
  // Passing bytes <= remaining already keeps length + 1 within uint32.
  if (!ModuleCore()->ArrayAlloc(nullptr, sizeof(Unit), length + 1, &block, 0)) return kRTFailure;
  if (!ReadExactly(s, block, static_cast<uint32_t>(bytes))) {
    ModuleCore()->ArrayFree(nullptr, block);
    return kRTFailure;
  }
  *text = static_cast<Unit*>(block);
  (*text)[length] = 0;  // the stored terminator is not trusted
  return kRTSuccess;
}

template <size_t N>
RTSuccess WriteFloats(RTInstance s, const float (&values)[N]) {
  for (float v : values)
    if (!StreamWriteFloat(s, v)) return kRTFailure;
  return kRTSuccess;
}

}  // namespace

RTSuccess StreamWriteUInt(RTInstance s, uint32_t value) { return WriteBytes(s, &value, 4); }

RTSuccess StreamReadUInt(RTInstance s, uint32_t* value) {
  uint32_t word = 0;
  if (!ReadExactly(s, &word, 4)) return kRTFailure;
  *value = word;
  return kRTSuccess;
}

// Reports success even when the read fails, with *value then 0.
RTSuccess StreamReadUIntUnchecked(RTInstance s, uint32_t* value) {
  uint32_t word = 0;
  StreamReadUInt(s, &word);
  *value = word;
  return kRTSuccess;
}

RTSuccess StreamWriteBytes(RTInstance s, const void* data, uint32_t count) {
  uint32_t written = 0;
  return WriteBytes(s, data, count, &written) && written == count ? kRTSuccess : kRTFailure;
}

RTSuccess StreamReadBytes(RTInstance s, void* data, uint32_t count) {
  return ReadExactly(s, data, count) ? kRTSuccess : kRTFailure;
}

// Only the low 8 bits are written, so 300 goes out as 44.
RTSuccess StreamWriteByte(RTInstance s, uint32_t value) {
  const auto byte = static_cast<uint8_t>(value);
  uint32_t written = 0;
  return WriteBytes(s, &byte, 1, &written) && written == 1 ? kRTSuccess : kRTFailure;
}

RTSuccess StreamReadByte(RTInstance s, uint32_t* value) {
  uint8_t byte = 0;
  if (!ReadExactly(s, &byte, 1)) return kRTFailure;
  *value = byte;
  return kRTSuccess;
}

RTSuccess StreamWriteUInt8(RTInstance s, uint32_t value) { return StreamWriteByte(s, value); }

RTSuccess StreamReadUInt8(RTInstance s, uint8_t* value) { return ReadExactly(s, value, 1) ? kRTSuccess : kRTFailure; }

RTSuccess StreamWriteFloat(RTInstance s, float value) { return WriteBytes(s, &value, 4); }

// A short read fails: a truncated stream must not pass for a float.
RTSuccess StreamReadFloat(RTInstance s, float* value) { return ReadExactly(s, value, 4) ? kRTSuccess : kRTFailure; }

// Only x, y and z are stored; StreamReadVector leaves the fourth float as it was.
RTSuccess StreamWriteVector(RTInstance s, const RTFVector3D& v) { return WriteFloats(s, {v.x, v.y, v.z}); }

RTSuccess StreamReadVector(RTInstance s, RTFVector3D* v) {
  return StreamReadFloat(s, &v->x) && StreamReadFloat(s, &v->y) && StreamReadFloat(s, &v->z) ? kRTSuccess
                                                                                             : kRTFailure;
}

RTSuccess StreamWriteColor(RTInstance s, const RTFColorRGB& c) { return WriteFloats(s, {c.r, c.g, c.b}); }

RTSuccess StreamReadColor(RTInstance s, RTFColorRGB* c) {
  return StreamReadFloat(s, &c->r) && StreamReadFloat(s, &c->g) && StreamReadFloat(s, &c->b) ? kRTSuccess
                                                                                             : kRTFailure;
}

RTSuccess StreamWriteVector2D(RTInstance s, const RTFVector2D& v) { return WriteFloats(s, {v.x, v.y}); }

RTSuccess StreamReadVector2D(RTInstance s, RTFVector2D* v) {
  return StreamReadFloat(s, &v->x) && StreamReadFloat(s, &v->y) ? kRTSuccess : kRTFailure;
}

// Written column by column: m[0][0], m[1][0], m[2][0], m[3][0], then the next column;
// StreamReadMatrix4 reads in the same order.
RTSuccess StreamWriteMatrix4(RTInstance s, const RTFMatrix4x4& m) {
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      if (!StreamWriteFloat(s, m.m[row][column])) return kRTFailure;
  return kRTSuccess;
}

RTSuccess StreamReadMatrix4(RTInstance s, RTFMatrix4x4* m) {
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      if (!StreamReadFloat(s, &m->m[row][column])) return kRTFailure;
  return kRTSuccess;
}

// A zero length writes no units, which ReadText turns back into a null text; otherwise the
// terminator is written as well.
RTSuccess StreamWriteWString(RTInstance s, const char16_t* text) {
  const auto length = static_cast<uint32_t>(WideStrLen(text));
  if (!StreamWriteUInt(s, length)) return kRTFailure;
  if (length == 0) return kRTSuccess;
  return WriteBytes(s, text, (length + 1) * sizeof(char16_t));
}

RTSuccess StreamReadWString(RTInstance s, char16_t** text) { return ReadText(s, UINT32_MAX - 1, text); }

RTSuccess StreamReadWStringBounded(RTInstance s, uint32_t maxUnits, char16_t** text) {
  return ReadText(s, maxUnits, text);
}

RTSuccess StreamReadNarrowString(RTInstance s, char** text) { return ReadText(s, UINT32_MAX - 1, text); }

// A null instance goes out as a null string, which StreamReadInstanceRef reads back as a null
// instance; otherwise the instance's path is fetched into a buffer of kInstancePathUnits units.
RTSuccess StreamWriteInstanceRef(RTInstance s, RTInstance instance) {
  if (!instance) return StreamWriteWString(s, nullptr);
  char16_t path[kInstancePathUnits];
  if (!ModuleCore()->GetInstancePath(nullptr, instance, path, kInstancePathUnits)) return kRTFailure;
  return StreamWriteWString(s, path);
}

RTSuccess StreamReadInstanceRef(RTInstance s, RTInstance* instance) {
  char16_t* path = nullptr;
  // The bound leaves room for the terminator, so a path read back fits the buffer size the writer
  // used.
  if (!StreamReadWStringBounded(s, kInstancePathUnits - 1, &path)) return kRTFailure;
  if (!path) {
    *instance = nullptr;
    return kRTSuccess;
  }
  const RTSuccess found = ModuleCore()->GetInstanceByName(nullptr, path, instance, 0);
  ModuleCore()->ArrayFree(nullptr, path);
  return found;
}

// Writes the source's whole size as a uint32, then its bytes from the start, and on success leaves
// the source where it was; copying fewer bytes than the size fails.
RTSuccess StreamWriteStreamCopy(RTInstance destination, RTInstance source) {
  if (!destination || !source) return kRTFailure;
  uint32_t position = 0;
  uint32_t size = 0;
  uint32_t copied = 0;
  if (!stream::GetPosition(source, &position) || !stream::Seek(source, 0) || !stream::GetSize(source, &size) ||
      !StreamWriteUInt(destination, size) || !stream::WriteFromStream(destination, source, size, &copied) ||
      !stream::Seek(source, position))
    return kRTFailure;
  return copied == size ? kRTSuccess : kRTFailure;
}

// A stream that cannot report its remaining bytes passes, so the check refuses only what it can
// prove too long.
RTSuccess StreamHolds(RTInstance s, uint64_t bytes) {
  uint32_t remaining = 0;
  return !stream::Remaining(s, &remaining) || bytes <= remaining ? kRTSuccess : kRTFailure;
}

// The count times the smallest entry, in 64 bits, must fit what is left: 1000 entries of at least
// 12 bytes need 12000.
RTSuccess StreamReadCount(RTInstance s, uint32_t smallestEntryBytes, uint32_t* count) {
  return StreamReadUInt(s, count) && StreamHolds(s, uint64_t{*count} * smallestEntryBytes) ? kRTSuccess : kRTFailure;
}

// Any version up to newest is accepted, older ones included; *version is set only on success.
RTSuccess StreamReadVersion(RTInstance s, uint32_t newest, uint32_t* version) {
  uint32_t stored = 0;
  if (!StreamReadUInt(s, &stored) || stored > newest) return kRTFailure;
  *version = stored;
  return kRTSuccess;
}

}  // namespace kivo
