#include "platform/heap.h"

#include <malloc.h>

#include <mutex>

namespace platform {

namespace {

// Free memory the heap's top keeps before the allocator gives any back: more than a frame or a
// script run frees at once (the GL driver frees blocks of tens of KiB while it draws), so freeing
// and taking them again costs no brk call and no page fault.
constexpr int kTrimThresholdBytes = 64 << 20;
// What each growth of the heap adds beyond the request; pages not yet touched cost nothing.
constexpr int kTopPadBytes = 16 << 20;
// Setting the two above turns off the allocator's own raising of its mapping threshold, which
// would leave every block over 128 KiB (a decoded image, a texture's pixels) a mapping of its own,
// unmapped when freed and faulted in afresh at the next one. The threshold is set where the
// allocator would have raised it to at most (32 MiB on 64-bit): such blocks come from the heap and
// are reused.
constexpr int kMmapThresholdBytes = 32 << 20;

}  // namespace

void KeepFreedHeap() {
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
    mallopt(M_TOP_PAD, kTopPadBytes);
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
  });
}

}  // namespace platform
