/*
 * Builds five damaged versions of one file's bytes (truncated, body bytes inverted, emptied,
 * header bytes inverted, replaced by noise) for readers that must refuse each.
 */
#include "host/damaged_copies.h"

#include <random>

namespace tesk::testing {

namespace {

std::string RandomBytes(size_t count) {
  // The fixed seed makes the random copy identical on every run, so a failure repeats.
  std::mt19937 random(87);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

}  // namespace

std::string Flipped(std::string bytes, size_t from, size_t count) {
  // The loop stops at the string's end, so a range running past it inverts only the bytes that
  // exist, and a start beyond it inverts none.
  for (size_t i = from; i < from + count && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
  return bytes;
}

std::vector<DamagedCopy> DamagedCopies(const std::string& file, size_t headerAt, size_t bodyAt) {
  return {{"cut to 40 %", file.substr(0, file.size() * 2 / 5)},
          {"400 bytes of its body flipped", Flipped(file, bodyAt, 400)},
          {"an empty file", ""},
          {"16 bytes of its header flipped", Flipped(file, headerAt, 16)},
          {"random bytes", RandomBytes(file.size())}};
}

}  // namespace tesk::testing
