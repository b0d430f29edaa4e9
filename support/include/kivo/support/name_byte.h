// The system's name comparison (WideStrEqualNoCase) unit by unit, for code that compares or hashes
// names without copying them into terminated texts.
#pragma once

namespace kivo {

// What the comparison sees of a unit: its low byte, 'A'-'Z' folded to lower case (0 ends a name).
inline char WideNameByte(char16_t unit) {
  const char byte = static_cast<char>(unit & 0xFF);
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + ('a' - 'A')) : byte;
}

}  // namespace kivo
