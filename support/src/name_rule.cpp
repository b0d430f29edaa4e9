#include "kivo/support/name_rule.h"

#include <random>

#include "kivo/support/sip_hash.h"

namespace kivo {

namespace {

struct NameHashKey {
  uint64_t first;
  uint64_t second;
};

const NameHashKey& ProcessKey() {
  static const NameHashKey key = [] {
    std::random_device device;
    const auto word = [&device] { return uint64_t{device()} << 32 | device(); };
    return NameHashKey{word(), word()};
  }();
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
