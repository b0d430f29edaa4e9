// Writes made in order through the typed stream helpers, each only while all before it succeeded.
#pragma once

#include "kivo/support/stream_values.h"

namespace tesk::actor {

struct OrderedWrites {
  RTInstance stream;
  bool ok = true;

  OrderedWrites& U32(uint32_t value) { return Then([&] { return kivo::StreamWriteUInt(stream, value); }); }
  OrderedWrites& Byte(uint32_t value) { return Then([&] { return kivo::StreamWriteByte(stream, value); }); }
  OrderedWrites& Float(float value) { return Then([&] { return kivo::StreamWriteFloat(stream, value); }); }
  OrderedWrites& Vector(const RTFVector3D& value) { return Then([&] { return kivo::StreamWriteVector(stream, value); }); }
  OrderedWrites& Matrix(const RTFMatrix4x4& value) {
    return Then([&] { return kivo::StreamWriteMatrix4(stream, value); });
  }
  OrderedWrites& Text(const char16_t* value) { return Then([&] { return kivo::StreamWriteWString(stream, value); }); }
  OrderedWrites& Instance(RTInstance value) {
    return Then([&] { return kivo::StreamWriteInstanceRef(stream, value); });
  }
  // A write of the caller's (true when it succeeded), run only while the writes before it succeeded.
  template <class Write>
  OrderedWrites& Then(Write&& write) {
    if (ok) ok = write() != 0;
    return *this;
  }
};

}  // namespace tesk::actor
