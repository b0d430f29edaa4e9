#include "platform/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

// What each growth of the heap reserves beyond the request; pages not yet touched cost nothing.
// The first growth's reservation holds everything a start loads (decoded images, the GL driver's
// textures), and huge pages are asked for over it.
constexpr size_t kTopPadBytes = size_t{128} << 20;
// Free memory at the heap's top that starts a trim: more than a frame or a script run frees at
// once (the GL driver frees blocks of tens of KiB while it draws), so freeing and taking them again
// costs no brk call and no page fault. A trim keeps the top pad.
constexpr size_t kTrimThresholdBytes = kTopPadBytes;
// Setting the two above turns off the allocator's own raising of its mapping threshold, which
// would leave every block over 128 KiB (a decoded image, a texture's pixels) a mapping of its own,
// unmapped when freed and faulted in afresh at the next one. The threshold is set where the
// allocator would have raised it to at most (32 MiB on 64-bit): such blocks come from the heap and
// are reused.
constexpr size_t kMmapThresholdBytes = size_t{32} << 20;
// A block larger than any free top the heap has before this is set up, so taking it grows the
// heap by the top pad.
constexpr size_t kGrowthBytes = size_t{1} << 20;
constexpr uintptr_t kHugePageBytes = uintptr_t{2} << 20;

// Asks for transparent huge pages over the heap's reservation, as the C library's own
// glibc.malloc.hugetlb=1 setting does (which only the environment a process starts with can give):
// memory touched for the first time then faults once per 2 MiB instead of once per 4 KiB, which on
// a virtual machine is most of what loading the textures of a start costs. Where the system grants
// huge pages only on request this makes the difference; where it never does, nothing changes. An
// allocator that does not take its memory from the heap (a sanitizer's) is left alone.
void AskHugePagesForHeap() {
  void* block = std::malloc(kGrowthBytes);
  const auto start = reinterpret_cast<uintptr_t>(block);
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t from = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const uintptr_t to = end & ~(kHugePageBytes - 1);
  if (block && start < end && from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  std::free(block);
}

}  // namespace

void KeepFreedHeap() {
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTrimThresholdBytes));
    mallopt(M_TOP_PAD, static_cast<int>(kTopPadBytes));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMmapThresholdBytes));
    AskHugePagesForHeap();
  });
}

}  // namespace platform
