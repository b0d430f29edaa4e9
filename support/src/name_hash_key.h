// The key of the names' hash (name_rule.h), drawn once per process: the kernel's random bytes, else,
// where there are none to be had (no getrandom(2), a sandbox that refuses it, a pool not yet
// filled), a mix of the clocks, addresses and the process id. The draw never fails, so the hash
// works wherever the program starts; only the fallback's key is easier to guess.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kivo {

struct NameHashKey {
  uint64_t first;
  uint64_t second;
};

// Fills `size` bytes with random ones; false when it cannot.
using EntropySource = bool (*)(void* bytes, size_t size);

// The kernel's random bytes (getrandom(2), without waiting for a pool not yet filled).
bool KernelEntropy(void* bytes, size_t size);

// A key from the source, else the mix.
NameHashKey DrawNameHashKey(EntropySource source);

}  // namespace kivo
