// Field writers and readers with one interface, so that a row whose fields are listed once (a
// template over the two) writes and reads them in the same order. Reads check the bytes left first.
#pragma once

#include <cstdint>

#include "hud_records.h"
#include "kivo/support/math_types.h"
#include "kivo/support/stream_values.h"
#include "kivo/types.h"

namespace tesk::game {

struct SaveFieldWriter {
  RTInstance stream;
  bool Float(float& v) { return kivo::StreamWriteFloat(stream, v); }
  bool Byte(uint32_t& v) { return kivo::StreamWriteByte(stream, v ? 1 : 0); }
  bool U32(uint32_t& v) { return kivo::StreamWriteUInt(stream, v); }
  bool I32(int32_t& v) { return kivo::StreamWriteUInt(stream, static_cast<uint32_t>(v)); }
  bool Vector(RTFVector3D& v) { return kivo::StreamWriteVector(stream, v); }
  // r, g, b of a colour kept as four floats.
  bool Colour(float* rgba) { return kivo::StreamWriteColor(stream, RTFColorRGB{rgba[0], rgba[1], rgba[2], 0.0f}); }
};

struct SaveFieldReader {
  RTInstance stream;
  bool Float(float& v) { return kivo::StreamHolds(stream, 4) && kivo::StreamReadFloat(stream, &v); }
  bool Byte(uint32_t& v) { return kivo::StreamReadByte(stream, &v); }
  bool U32(uint32_t& v) { return kivo::StreamReadUInt(stream, &v); }
  bool I32(int32_t& v) {
    uint32_t word = 0;
    if (!kivo::StreamReadUInt(stream, &word)) return false;
    v = static_cast<int32_t>(word);
    return true;
  }
  bool Vector(RTFVector3D& v) { return kivo::StreamHolds(stream, 12) && kivo::StreamReadVector(stream, &v); }
  bool Colour(float* rgba) {
    RTFColorRGB colour{};
    if (!kivo::StreamHolds(stream, 12) || !kivo::StreamReadColor(stream, &colour)) return false;
    rgba[0] = colour.r;
    rgba[1] = colour.g;
    rgba[2] = colour.b;
    return true;
  }
};

// A portal's problem record: its sixteen fields in order, u32 shown problem, u32 problem, u32
// reserved, u32 number, u32 shown number, float number time, u32 wedge position, u32 last position,
// u32 target, float step time, float end time, float step seconds, byte trend, u32 problem
// animation, float its time, u32 number animation.
inline constexpr uint32_t kProblemRecordBytes = 15 * 4 + 1;
template <class Io>
bool VisitProblem(Io& io, RTTeskActorWedgeData& p) {
  return io.U32(p.ShownProblem) && io.U32(p.Problem) && io.U32(p.Reserved) && io.I32(p.PortalNumber) &&
         io.I32(p.ShownNumber) && io.Float(p.NumberTime) && io.U32(p.WedgePos) && io.U32(p.WedgeLastPos) &&
         io.U32(p.WedgeTarget) && io.Float(p.WedgeStepTime) && io.Float(p.WedgeEndTime) &&
         io.Float(p.WedgeStepSeconds) && io.Byte(p.WedgeTrend) && io.U32(p.ProblemAnim) &&
         io.Float(p.ProblemAnimTime) && io.U32(p.NumberAnim);
}

}  // namespace tesk::game
