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

// Hash and equality for sets and maps of names under the comparison.
struct WideNameHash {
  size_t operator()(std::u16string_view name) const {
    size_t hash = 0;
    for (char16_t unit : WideNameCompared(name)) hash = hash * 131 + static_cast<uint8_t>(WideNameByte(unit));
    return hash;
  }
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
