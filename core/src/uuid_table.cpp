/*
 * Keeps one process-wide map from UUID to the instances entered under it, each list in the order
 * of entry, so that a lookup returns the newest entry and a removal takes out one given instance.
 * The table must be created before use, and every operation fails while it is absent. A UUID whose
 * last entry is removed drops out of the map, so a found list is never empty.
 */
#include "uuid_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <unordered_map>
#include <vector>

namespace kivo::core {

namespace {

bool SameUuid(const RTUUID& a, const RTUUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct UuidHash {
  size_t operator()(const RTUUID& uuid) const {
    uint64_t words[2];
    static_assert(sizeof uuid == sizeof words);
    std::memcpy(words, &uuid, sizeof words);
    // Each 64-bit half of the UUID is multiplied by its own odd constant and the two are combined,
    // so that both halves affect every bucket choice.
    const uint64_t mixed = words[0] * 0x9E3779B97F4A7C15ull ^ words[1] * 0xC2B2AE3D27D4EB4Full;
    // Folding the high bits down keeps them in play when size_t is narrower than 64 bits or the
    // map uses only the low bits.
    return static_cast<size_t>(mixed ^ (mixed >> 29));
  }
};
struct UuidEqual {
  bool operator()(const RTUUID& a, const RTUUID& b) const { return SameUuid(a, b); }
};

// The records of each UUID, oldest first.
using UuidTable = std::unordered_map<RTUUID, std::vector<RTInstance>, UuidHash, UuidEqual>;
UuidTable* gTable = nullptr;

}  // namespace

bool CreateUuidTable() {
  // Calling it again keeps the existing table; with nothrow, a failed allocation leaves gTable
  // null and the result false.
  if (!gTable) gTable = new (std::nothrow) UuidTable();
  return gTable != nullptr;
}

void DestroyUuidTable() {
  delete gTable;
  gTable = nullptr;
}

RTSuccess UuidTableInsert(const RTUUID& uuid, RTInstance instance) {
  if (!gTable) return kRTFailure;
  (*gTable)[uuid].push_back(instance);
  return kRTSuccess;
}

RTSuccess UuidTableLookup(const RTUUID& uuid, RTInstance* out) {
  if (!gTable) return kRTFailure;
  const auto found = gTable->find(uuid);
  if (found == gTable->end()) return kRTFailure;
  *out = found->second.back();
  return kRTSuccess;
}

RTSuccess UuidTableRemoveValue(const RTUUID& uuid, RTInstance instance) {
  if (!gTable) return kRTFailure;
  const auto found = gTable->find(uuid);
  if (found == gTable->end()) return kRTFailure;
  std::vector<RTInstance>& records = found->second;
  // The search runs from the back, so if the same instance was entered twice, the newer entry
  // goes.
  const auto at = std::find(records.rbegin(), records.rend(), instance);
  if (at == records.rend()) return kRTFailure;
  // prev(at.base()) turns the reverse iterator into the forward position of the same element.
  records.erase(std::prev(at.base()));
  if (records.empty()) gTable->erase(found);
  return kRTSuccess;
}

bool IsNilUuid(const RTUUID& uuid) {
  static constexpr RTUUID kNil{};
  return SameUuid(uuid, kNil);
}

}  // namespace kivo::core
