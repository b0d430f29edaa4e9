// A file read whole into memory before any of it is looked at, so that its reader checks all of it
// first and changes nothing for a file it refuses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tesk::game {

// The file's bytes. False when there is none (silently), or when it is larger than `maxBytes` or
// cannot be read whole, each reported as "<reader>: <path> ...".
bool ReadWholeFile(const std::u16string& path, uint32_t maxBytes, const char16_t* reader, std::vector<uint8_t>* bytes);

}  // namespace tesk::game
