/*
 * Counts the heap allocations made while counting is on: malloc, calloc and realloc add one to a
 * counter, then hand the request to the C library's own entry points, and free forwards uncounted.
 * When watching is on, each of the four also notes whether the heap top has moved since the last
 * check. Under the address sanitizer none of these replacements are built and AllocationsCounted
 * reports false, so callers check it before reading the count. The count keeps growing across
 * start and stop pairs until ResetAllocationCount clears it.
 */
#include "allocation_counter.h"

#include <unistd.h>

#include <cstddef>

#include "platform/address_sanitizer.h"

// The count stands in front of the C library's allocator.
#if !defined(TESK_ADDRESS_SANITIZER)
#define TESK_BENCH_COUNTS_ALLOCATIONS 1
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);
#endif

namespace {

bool gCounting = false;
uint64_t gAllocations = 0;
bool gWatchingTop = false;
void* gTop = nullptr;
uint64_t gTopMoves = 0;

// sbrk(0) reads the C library's record of the heap top: no system call.
[[maybe_unused]] void NoteHeapTop() {
  if (!gWatchingTop) return;
  void* top = sbrk(0);
  // Each change counts once, so a top that moves up and then back counts two moves.
  if (top != gTop) ++gTopMoves;
  gTop = top;
}

}  // namespace

#ifdef TESK_BENCH_COUNTS_ALLOCATIONS
extern "C" __attribute__((visibility("default"))) void* malloc(size_t bytes) {
  // Each call counts as one, whatever its size, so a realloc that shrinks a block also counts.
  if (gCounting) ++gAllocations;
  void* block = __libc_malloc(bytes);
  NoteHeapTop();
  return block;
}
extern "C" __attribute__((visibility("default"))) void* calloc(size_t count, size_t bytes) {
  if (gCounting) ++gAllocations;
  void* block = __libc_calloc(count, bytes);
  NoteHeapTop();
  return block;
}
extern "C" __attribute__((visibility("default"))) void* realloc(void* block, size_t bytes) {
  if (gCounting) ++gAllocations;
  void* moved = __libc_realloc(block, bytes);
  NoteHeapTop();
  return moved;
}
// A free may trim the heap's top.
extern "C" __attribute__((visibility("default"))) void free(void* block) {
  __libc_free(block);
  NoteHeapTop();
}
#endif

namespace tesk::bench {

bool AllocationsCounted() {
#ifdef TESK_BENCH_COUNTS_ALLOCATIONS
  return true;
#else
  return false;
#endif
}

void StartCountingAllocations() { gCounting = true; }
void StopCountingAllocations() { gCounting = false; }
uint64_t CountedAllocations() { return gAllocations; }
void ResetAllocationCount() { gAllocations = 0; }

void StartWatchingHeapTop() {
  // The current top is taken as the starting point, so only moves after this call are counted;
  // gTopMoves itself is not cleared here.
  gTop = sbrk(0);
  gWatchingTop = true;
}
void StopWatchingHeapTop() { gWatchingTop = false; }
uint64_t HeapTopMoves() { return gTopMoves; }

}  // namespace tesk::bench
