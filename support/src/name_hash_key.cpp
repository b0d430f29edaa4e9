#include "name_hash_key.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "kivo/support/sip_hash.h"

namespace kivo {

namespace {

void AddWord(SipHash13& hash, uint64_t word) {
  for (int byte = 0; byte < 8; ++byte) hash.Add(static_cast<uint8_t>(word >> (8 * byte)));
}

// What differs between processes and between draws without the kernel's help: the clocks, where
// the stack and the code lie (address-space randomisation moves them) and the process id.
NameHashKey MixedKey() {
  const int onTheStack = 0;
  const auto steady = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto wall = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  SipHash13 hash(steady, wall);
  AddWord(hash, reinterpret_cast<uintptr_t>(&onTheStack));
  AddWord(hash, reinterpret_cast<uintptr_t>(&MixedKey));
  AddWord(hash, static_cast<uint64_t>(getpid()));
  const uint64_t first = hash.Finish();
  AddWord(hash, first);
  return {first, hash.Finish()};
}

}  // namespace

bool KernelEntropy(void* bytes, size_t size) {
  auto* at = static_cast<unsigned char*>(bytes);
  while (size > 0) {
    const ssize_t got = getrandom(at, size, GRND_NONBLOCK);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

NameHashKey DrawNameHashKey(EntropySource source) {
  NameHashKey key{};
  return source(&key, sizeof key) ? key : MixedKey();
}

}  // namespace kivo
