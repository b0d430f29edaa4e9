/*
 * Hashes a wide name with SipHash13 under a key drawn once per process on first use; each unit
 * goes through WideNameByte, stopping at the first unit mapped to zero.
 */
#include "kivo/support/name_rule.h"

#include "kivo/support/sip_hash.h"
#include "name_hash_key.h"

namespace kivo {

namespace {

const NameHashKey& ProcessKey() {
  static const NameHashKey key = DrawNameHashKey(KernelEntropy);
  return key;
}

}  // namespace

size_t WideNameHash::operator()(std::u16string_view name) const {
  const NameHashKey& key = ProcessKey();
  SipHash13 hash(key.first, key.second);
  for (char16_t unit : name) {
    const char byte = WideNameByte(unit);
    if (byte == 0) break;
    hash.Add(static_cast<uint8_t>(byte));
  }
  return hash.Finish();
}

}  // namespace kivo
