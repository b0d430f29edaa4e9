// Reads made in order through the typed stream helpers, each only while all before it succeeded;
// every read needs all of its bytes.
#pragma once

#include <cstdint>

#include "kivo/support/stream_values.h"

namespace tesk::actor {

struct OrderedReads {
  RTInstance stream;
  bool ok = true;

  OrderedReads& U32(uint32_t& value) { return Then([&] { return kivo::StreamReadUInt(stream, &value); }); }
  OrderedReads& I32(int32_t& value) {
    uint32_t word = 0;
    Then([&] { return kivo::StreamReadUInt(stream, &word); });
    if (ok) value = static_cast<int32_t>(word);
    return *this;
  }
  OrderedReads& Byte(uint32_t& value) { return Then([&] { return kivo::StreamReadByte(stream, &value); }); }
  // A byte that must be 0 or 1: anything else is no flag, and the block is out of step.
  OrderedReads& Flag(uint32_t& value) { return Byte(value).Then([&] { return value <= 1; }); }
  OrderedReads& Float(float& value) { return Then([&] { return kivo::StreamReadFloat(stream, &value); }); }
  OrderedReads& Vector(RTFVector3D& value) { return Then([&] { return kivo::StreamReadVector(stream, &value); }); }
  OrderedReads& Matrix(RTFMatrix4x4& value) { return Then([&] { return kivo::StreamReadMatrix4(stream, &value); }); }
  // A text of at most `maxUnits` units (by default as many as the stream holds), as a core array
  // the caller frees; null when empty.
  OrderedReads& Text(char16_t*& value, uint32_t maxUnits = UINT32_MAX - 1) {
    return Then([&] { return kivo::StreamReadWStringBounded(stream, maxUnits, &value); });
  }
  // A step of the caller's (true when it succeeded), run only while the reads before it succeeded.
  template <class Step>
  OrderedReads& Then(Step&& step) {
    if (ok) ok = step() != 0;
    return *this;
  }
};

}  // namespace tesk::actor
