// The system's name comparison (WideStrEqualNoCase) on views, for code that compares, hashes or
// sets apart names without copying them into terminated texts: only the low byte of each unit
// counts, 'A'-'Z' fold to lower case, and a unit whose low byte is 0 ends the name.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kivo {

// What the comparison sees of a unit: its low byte, 'A'-'Z' folded to lower case (0 ends a name).
inline char WideNameByte(char16_t unit) {
  const char byte = static_cast<char>(unit & 0xFF);
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + ('a' - 'A')) : byte;
}

// The name up to the unit that ends it.
inline std::u16string_view WideNameCompared(std::u16string_view name) {
  const auto end = std::find_if(name.begin(), name.end(), [](char16_t unit) { return WideNameByte(unit) == 0; });
  return name.substr(0, static_cast<size_t>(end - name.begin()));
}

// Hash and equality for sets and maps of names under the comparison. The hash is SipHash-1-3 of
// the bytes the comparison sees, under a key drawn once per process: names come from files, and a
// fixed hash lets a file choose names that all collide, which makes a set of n of them cost n^2.
// Its values differ from run to run; nothing may keep them or depend on the order they give.
struct WideNameHash {
  size_t operator()(std::u16string_view name) const;
};
struct WideNameEqual {
  bool operator()(std::u16string_view a, std::u16string_view b) const {
    a = WideNameCompared(a);
    b = WideNameCompared(b);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return WideNameByte(x) == WideNameByte(y); });
  }
};

}  // namespace kivo
