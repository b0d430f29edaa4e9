// Damaged copies of a whole file, as a crash, a full disk or another program leaves them, for the
// tests of readers that must refuse them and change nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tesk::testing {

struct DamagedCopy {
  const char* what;
  std::string bytes;
};

// The file cut to 40 %; 400 bytes of its body flipped from `bodyAt`; an empty file; 16 bytes of
// its header flipped from `headerAt`; as many random bytes as the file has (the same each time).
std::vector<DamagedCopy> DamagedCopies(const std::string& file, size_t headerAt, size_t bodyAt);

// The bytes with `count` of them from `from` inverted (as far as there are any).
std::string Flipped(std::string bytes, size_t from, size_t count);

}  // namespace tesk::testing
