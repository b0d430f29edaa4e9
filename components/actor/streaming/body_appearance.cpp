/*
 * Saves and restores a body node's own appearance. The block holds a presence byte, then, when
 * present, two instance references, the tone and four variants packed two per word by Pair. The
 * read side unpacks into a BodyAppearance and applies it only when `apply` is set.
 */
#include "body_appearance.h"

#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_values.h"
#include "ordered_reads.h"
#include "ordered_writes.h"

namespace tesk::actor {

namespace {

using kivo::tesk_scene_node::BodyAppearance;

constexpr uint32_t kHalf = 16;
constexpr uint32_t kHalfMask = 0xFFFF;
static_assert(kivo::tesk_scene_node::kPartGroupCount == 4, "two variants to a word");

// The low variant goes in the lower 16 bits and the high one in the upper: Pair(3, 5) is
// 0x00050003.
uint32_t Pair(uint32_t low, uint32_t high) { return (low & kHalfMask) | (high << kHalf); }

}  // namespace

RTSuccess WriteBodyAppearance(const RTTeskActorWrapper& w, RTInstance stream) {
  BodyAppearance appearance{};
  RTBool has = 0;
  OrderedWrites out{stream};
  // If the appearance can't be fetched, the write stops with `has` still 0 and reports failure.
  out.Then([&] { return kivo::tesk_scene_node::GetAppearance(w.BodyNode, &appearance, &has); }).Byte(has);
  if (!has) return out.ok ? kRTSuccess : kRTFailure;
  kivo::InstanceRef body;
  kivo::scene_node::GetEntity(w.BodyNode, body.out());
  out.Instance(body.get()).Instance(w.HeadRender).U32(appearance.tone);
  const uint32_t* variants = appearance.variants;
  out.U32(Pair(variants[0], variants[1])).U32(Pair(variants[2], variants[3]));
  return out.ok ? kRTSuccess : kRTFailure;
}

RTSuccess ReadBodyAppearance(const RTTeskActorWrapper& w, RTInstance stream, bool apply) {
  uint32_t has = 0;
  OrderedReads in{stream};
  if (!in.Flag(has).ok) return kRTFailure;
  // Without an appearance of its own, the node's is cleared by passing null.
  if (!has) return !apply || kivo::tesk_scene_node::SetAppearance(w.BodyNode, nullptr);
  kivo::InstanceRef body, head;
  uint32_t tone = 0, first = 0, second = 0;
  // Read past: the factory already gave the node its body, and the head render came in earlier.
  in.Then([&] { return kivo::StreamReadInstanceRef(stream, body.out()); });
  in.Then([&] { return kivo::StreamReadInstanceRef(stream, head.out()); }).U32(tone).U32(first).U32(second);
  if (!in.ok) return kRTFailure;
  // Unpacking 0x00050003 gives variants 3 and 5.
  const BodyAppearance appearance{tone, {first & kHalfMask, first >> kHalf, second & kHalfMask, second >> kHalf}};
  return !apply || kivo::tesk_scene_node::SetAppearance(w.BodyNode, &appearance);
}

}  // namespace tesk::actor
