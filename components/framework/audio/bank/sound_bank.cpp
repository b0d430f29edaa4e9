/*
 * Parses and writes the sound bank image laid out in sound_bank.h. ReadSoundBank walks the bytes
 * with a BankCursor. It reads the header, bounds the entry count by the bytes left, then reads
 * each entry with ReadEntry and adds its name to a SoundNames set to catch repeats. Every failure
 * goes through Fail, which records the message with the cursor's position. Entries are built in a
 * local vector and moved into *entries only once the whole image passes, so *entries is untouched
 * on failure. WriteSoundBank emits the same layout without checks.
 */
#include "sound_bank.h"

#include <algorithm>
#include <cstring>

namespace kivo::audio {

namespace {

constexpr char kMagic[4] = {'T', 'B', 'N', 'K'};
// The smallest entry is 12 bytes: a name length, one UTF-16 unit, a file name length, one file
// byte and the channel byte. ReadSoundBank divides the bytes left by this to bound the entry
// count.
constexpr size_t kSmallestEntry = 4 + 2 + 4 + 1 + 1;

// Reads the bank's bytes front to back; every take checks what is left first.
class BankCursor {
 public:
  explicit BankCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t at() const { return at_; }
  size_t left() const { return bytes_.size() - at_; }
  bool Take(void* out, size_t count) {
    if (count > left()) return false;
    std::memcpy(out, bytes_.data() + at_, count);
    at_ += count;
    return true;
  }
  bool TakeU32(uint32_t* value) {
    uint8_t b[4];
    if (!Take(b, 4)) return false;
    *value = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// Always returns false, so callers can return its result directly. For a bad value the byte is
// just past that value; for a failed Take it is where the read began.
bool Fail(std::string* error, const BankCursor& cursor, const char* what) {
  *error = std::string(what) + " at byte " + std::to_string(cursor.at());
  return false;
}

// The name for a message: its ASCII, other units as '?'.
std::string Shown(std::u16string_view name) {
  std::string shown;
  for (char16_t unit : name) shown.push_back(unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '?');
  return shown;
}

bool ReadEntry(BankCursor& cursor, BankEntry* entry, std::string* error) {
  uint32_t units = 0;
  if (!cursor.TakeU32(&units)) return Fail(error, cursor, "the file ends inside a name length");
  if (units == 0) return Fail(error, cursor, "an empty sound name");
  // Bounding units by half the bytes left guarantees every two-byte Take in the loop below has
  // data; for example, 10 bytes left allow at most 5 units.
  if (units > cursor.left() / 2) return Fail(error, cursor, "a name longer than the bytes left");
  entry->name.resize(units);
  for (char16_t& unit : entry->name) {
    uint8_t b[2];
    cursor.Take(b, 2);
    unit = static_cast<char16_t>(b[0] | b[1] << 8);
  }
  uint32_t bytes = 0;
  if (!cursor.TakeU32(&bytes)) return Fail(error, cursor, "the file ends inside a file name length");
  if (bytes == 0) return Fail(error, cursor, "an empty file name");
  if (bytes > cursor.left()) return Fail(error, cursor, "a file name longer than the bytes left");
  entry->file.resize(bytes);
  cursor.Take(entry->file.data(), bytes);
  if (!StaysInAudioFolder(entry->file))
    return Fail(error, cursor,
                ("the file of the sound \"" + Shown(entry->name) + "\" leaves the audio folder").c_str());
  uint8_t channels = 0;
  if (!cursor.Take(&channels, 1)) return Fail(error, cursor, "the file ends before a channel count");
  if (channels != 1 && channels != 2) return Fail(error, cursor, "a channel count other than 1 or 2");
  entry->channels = channels;
  return true;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  // Low byte first, the order TakeU32 reads.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

bool StaysInAudioFolder(std::string_view file) {
  const auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
  const bool driveLetter =
      file.size() >= 2 && file[1] == ':' && ((file[0] >= 'a' && file[0] <= 'z') || (file[0] >= 'A' && file[0] <= 'Z'));
  if (file.empty() || isSeparator(file.front()) || driveLetter || file.find('\0') != std::string_view::npos)
    return false;
  // Splits on '/' or '\\' and rejects any segment that is exactly "..". For "a/../b" the segments
  // are "a", "..", "b", and the second fails; "a..b" is one segment and passes. Running while
  // start <= size also visits a trailing empty segment.
  for (size_t start = 0; start <= file.size();) {
    const auto end = std::find_if(file.begin() + static_cast<std::ptrdiff_t>(start), file.end(), isSeparator);
    const size_t stop = static_cast<size_t>(end - file.begin());
    if (file.substr(start, stop - start) == "..") return false;
    start = stop + 1;
  }
  return true;
}

bool ReadSoundBank(std::span<const uint8_t> bytes, std::vector<BankEntry>* entries, std::string* error) {
  BankCursor cursor(bytes);
  char magic[4];
  if (!cursor.Take(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return Fail(error, cursor, "not a sound bank");
  uint32_t version = 0;
  if (!cursor.TakeU32(&version)) return Fail(error, cursor, "the file ends inside the version");
  if (version != kBankVersion) return Fail(error, cursor, "an unknown version");
  uint32_t count = 0;
  if (!cursor.TakeU32(&count)) return Fail(error, cursor, "the file ends inside the entry count");
  if (count > cursor.left() / kSmallestEntry) return Fail(error, cursor, "more entries than the bytes left hold");
  std::vector<BankEntry> read(count);  // never grows, so the names stay where the set sees them
  SoundNames names;
  for (BankEntry& entry : read) {
    if (!ReadEntry(cursor, &entry, error)) return false;
    // The repeat check runs after the entry is read, so the reported byte lies past the second
    // copy.
    if (!names.Add(entry.name)) return Fail(error, cursor, "a sound name given twice");
  }
  if (cursor.left() != 0) return Fail(error, cursor, "bytes after the last entry");
  *entries = std::move(read);
  return true;
}

std::vector<uint8_t> WriteSoundBank(std::span<const BankEntry> entries) {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  PutU32(out, kBankVersion);
  PutU32(out, static_cast<uint32_t>(entries.size()));
  for (const BankEntry& entry : entries) {
    PutU32(out, static_cast<uint32_t>(entry.name.size()));
    for (char16_t unit : entry.name) {
      // Two bytes per unit, low first, the order ReadEntry rebuilds.
      out.push_back(static_cast<uint8_t>(unit));
      out.push_back(static_cast<uint8_t>(unit >> 8));
    }
    PutU32(out, static_cast<uint32_t>(entry.file.size()));
    out.insert(out.end(), entry.file.begin(), entry.file.end());
    out.push_back(entry.channels);
  }
  return out;
}

}  // namespace kivo::audio
