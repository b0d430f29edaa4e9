// The sound bank: an index of named sounds over files in the audio folder. The format (all
// little-endian):
//
//   4 bytes   "TBNK"
//   u32       version, 1
//   u32       entry count
//   per entry:
//     u32     name length in UTF-16 units, at least 1
//     units   the name (no terminator)
//     u32     file name length in bytes, at least 1
//     bytes   the file, Latin-1, relative to the audio folder and inside it: not absolute (no
//             leading '/' or '\\', no drive letter), no ".." between separators ('/' or '\\'),
//             no zero byte
//     u8      channels the sound is decoded to: 1 or 2
//
// Every count and length is checked against the bytes left before anything is taken; a name
// occurs once (ignoring case, by the system's name rule); nothing may follow the last entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "kivo/support/name_rule.h"

namespace kivo::audio {

struct BankEntry {
  std::u16string name;
  std::string file;  // Latin-1
  uint8_t channels = 1;
};

inline constexpr uint32_t kBankVersion = 1;

// The entries of a bank image, or false with `error` saying what is wrong and at which byte.
bool ReadSoundBank(std::span<const uint8_t> bytes, std::vector<BankEntry>* entries, std::string* error);

// The bank image of the entries, which must keep the rules above (the writer does not check them).
std::vector<uint8_t> WriteSoundBank(std::span<const BankEntry> entries);

// Whether a file name stays inside the audio folder, as the reader requires.
bool StaysInAudioFolder(std::string_view file);

// The names of a bank's entries under the name rule (kivo/support/name_rule.h), each once; writers
// check with it before they write. It holds views of the names,
// which must stay where they are while it is used.
class SoundNames {
 public:
  // False, nothing added, when the set has the name already.
  bool Add(std::u16string_view name) { return names_.insert(name).second; }

 private:
  std::unordered_set<std::u16string_view, WideNameHash, WideNameEqual> names_;
};

}  // namespace kivo::audio
