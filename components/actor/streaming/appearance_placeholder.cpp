/*
 * Writes, and on reading skips, a fixed block of two null instance references and three words: the
 * assembled-body and custom-head values, then 0. Reading consumes the same five items and discards
 * them.
 */
#include "appearance_placeholder.h"

#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_values.h"
#include "ordered_writes.h"

namespace tesk::actor {

RTSuccess WriteAppearancePlaceholder(const RTTeskActorWrapper& wrapper, RTInstance stream) {
  OrderedWrites out{stream};
  out.Instance(nullptr).Instance(nullptr).U32(wrapper.AssembledBody).U32(wrapper.CustomHead).U32(0);
  return out.ok ? kRTSuccess : kRTFailure;
}

RTSuccess ReadAppearancePlaceholder(RTInstance stream) {
  kivo::InstanceRef first, second;
  uint32_t words[3] = {};
  // Each read runs only after the one before it succeeded, through the chain of &&.
  return kivo::StreamReadInstanceRef(stream, first.out()) && kivo::StreamReadInstanceRef(stream, second.out()) &&
                 kivo::StreamReadUInt(stream, &words[0]) && kivo::StreamReadUInt(stream, &words[1]) &&
                 kivo::StreamReadUInt(stream, &words[2])
             ? kRTSuccess
             : kRTFailure;
}

}  // namespace tesk::actor
