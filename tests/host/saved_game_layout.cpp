#include "host/saved_game_layout.h"

#include <cstdint>

#include "varno/call_cells.h"

namespace tesk::testing {

namespace {

constexpr char kSaveMagic[] = "Tesk1-SAVE";
constexpr uint32_t kSaveVersion = 0x10204;  // no statistics in the header; sealed with a checksum
constexpr size_t kCharacterFields = 9 * 4 + 1 + 7 * 4;  // after the character block's version
constexpr char kSnapshotTag[] = "VARNO";
constexpr uint32_t kVoicesVersion = 1;
constexpr size_t kVoiceFields = 5 * 4 + 1;  // after a voice's position and state
constexpr uint32_t kStopped = 1;
constexpr int kMusicLayers = 3;
constexpr size_t kLayerFields = 2 * 4 + 3 * 4;  // a layer's position, state and three floats

// The snapshot's stack tags, each with the type whose value it carries (an empty element carries
// none).
constexpr uint32_t kTagEmpty = 0;
constexpr struct {
  uint32_t tag;
  uint32_t type;
} kTagTypes[] = {{1, varno::kTypeNumber}, {2, varno::kTypeReal},  {3, varno::kTypeString},
                 {4, varno::kTypeVector3}, {6, varno::kTypeList}, {7, varno::kTypeBool},
                 {8, varno::kTypeCode},   {9, varno::kTypeDatabase}, {32, varno::kFirstClassType}};

// Little-endian items of the file from a place on; each is false past the end or on a value no
// writer writes.
class Cursor {
 public:
  Cursor(const std::string& bytes, size_t at) : bytes_(bytes), at_(at) {}
  size_t at() const { return at_; }

  bool Skip(size_t count) {
    if (count > bytes_.size() - at_) return false;
    at_ += count;
    return true;
  }
  bool Word(uint32_t* value = nullptr) {
    if (bytes_.size() - at_ < 4) return false;
    const auto byte = [&](size_t i) { return uint32_t{static_cast<uint8_t>(bytes_[at_ + i])}; };
    if (value) *value = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    at_ += 4;
    return true;
  }
  bool Byte(uint8_t* value = nullptr) {
    if (at_ == bytes_.size()) return false;
    if (value) *value = static_cast<uint8_t>(bytes_[at_]);
    ++at_;
    return true;
  }
  // A count of UTF-16 units, then as many and a terminator when the count is not 0; `text` takes
  // each unit's low byte (the names read here are ASCII).
  bool Text(std::string* text = nullptr) {
    uint32_t units = 0;
    if (!Word(&units) || (units > 0 && uint64_t{units} + 1 > (bytes_.size() - at_) / 2)) return false;
    if (text)
      for (uint32_t i = 0; i < units; ++i) *text += bytes_[at_ + 2 * i];
    return units == 0 || Skip((size_t{units} + 1) * 2);
  }
  // A stream copy: its byte count and its bytes.
  bool Code() {
    uint32_t size = 0;
    return Word(&size) && Skip(size);
  }
  bool CodedValue() {
    uint32_t type = 0;
    return Word(&type) && Value(type);
  }
  // What follows a value's type code.
  bool Value(uint32_t type) {
    uint32_t count = 0;
    switch (type) {
      case varno::kTypeNumber:
      case varno::kTypeReal:
        return Word();
      case varno::kTypeString:
        return Text();
      case varno::kTypeBool:
        return Byte();
      case varno::kTypeVector3:
        return Skip(12);
      case varno::kTypeCode:
        return Code();
      case varno::kTypeList:
        if (!Word(&count)) return false;
        for (uint32_t i = 0; i < count; ++i)
          if (!CodedValue()) return false;
        return true;
      case varno::kTypeDatabase:
        if (!Word() || !Word(&count)) return false;
        for (uint32_t i = 0; i < count; ++i)
          if (!Text() || !CodedValue()) return false;
        return true;
      default:
        return type >= varno::kFirstClassType && Word();  // an object's reference
    }
  }
  bool Element() {
    uint32_t tag = 0;
    if (!Word(&tag)) return false;
    if (tag == kTagEmpty) return true;
    for (const auto& carried : kTagTypes)
      if (carried.tag == tag) return Value(carried.type);
    return false;
  }
  // An attribute table: per entry its name, type, bound flag and whether a symbol follows: an
  // object (its type and reference) or a variable (its type, then its value under its code).
  bool Attributes() {
    uint32_t count = 0;
    if (!Word(&count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t symbol = 0;
      uint8_t object = 0;
      if (!Text() || !Word() || !Byte() || !Byte(&symbol)) return false;
      if (symbol && (!Byte(&object) || !Word() || !(object ? Word() : CodedValue()))) return false;
    }
    return true;
  }

 private:
  const std::string& bytes_;
  size_t at_;
};

// The header up to the body: the magic, version, scenario, clock, player, episode title,
// description and the character block.
bool SkipHeader(Cursor& file, std::string* why) {
  std::string magic;
  uint32_t version = 0;
  if (!file.Text(&magic) || magic != kSaveMagic || !file.Word(&version) || version != kSaveVersion) {
    *why = "not a saved game of version " + std::to_string(kSaveVersion);
    return false;
  }
  if (!file.Skip(8) || !file.Text() || !file.Text() || !file.Text() || !file.Word() || !file.Skip(kCharacterFields) ||
      !file.Text() || !file.Text()) {
    *why = "the header does not read";
    return false;
  }
  return true;
}

// The snapshot's tag and type names, then its first context up to its top frame's return position.
bool FindReturnPosition(Cursor& file, size_t* place, std::string* why) {
  std::string tag;
  uint32_t types = 0;
  if (!file.Text(&tag) || tag != kSnapshotTag || !file.Word() || !file.Word(&types)) {
    *why = "no snapshot after the header";
    return false;
  }
  for (uint32_t i = 0; i < types; ++i)
    if (!file.Text()) return *why = "the snapshot's type names do not read", false;
  uint32_t contexts = 0;
  uint32_t capacity = 0;
  uint32_t top = 0;
  if (!file.Word(&contexts) || contexts == 0 || !file.Word() || !file.Word() || !file.Element() || !file.Word() ||
      !file.Code() || !file.Word(&capacity) || !file.Word(&top)) {
    *why = "the snapshot's first context does not read";
    return false;
  }
  for (uint32_t i = 0; i <= top && i < capacity; ++i)
    if (!file.Element()) return *why = "the first context's operands do not read", false;
  uint32_t frames = 0;
  if (!file.Word(&frames) || frames == 0 || !file.Word() || !file.Text() || !file.Word() || !file.Attributes()) {
    *why = "the first context's top frame does not read";
    return false;
  }
  *place = file.at();
  return true;
}

// The voices' section read from `start`: its version and count, each voice, then the music's
// layers; whether it ends where the checksum begins.
bool VoicesEndAtTheChecksum(const std::string& bytes, size_t start, std::vector<SavedVoice>* voices) {
  Cursor file(bytes, start);
  uint32_t version = 0;
  uint32_t count = 0;
  if (!file.Word(&version) || version != kVoicesVersion || !file.Word(&count) || count > 1024) return false;
  voices->clear();
  for (uint32_t i = 0; i < count; ++i) {
    SavedVoice voice{};
    uint32_t state = 0;
    if (!file.Text(&voice.sound)) return false;
    voice.position = file.at();
    if (!file.Word() || !file.Word(&state) || !file.Skip(kVoiceFields)) return false;
    voice.sounding = state != kStopped;
    voices->push_back(voice);
  }
  for (int layer = 0; layer < kMusicLayers; ++layer)
    if (!file.Text() || !file.Skip(kLayerFields)) return false;
  return file.at() + 4 == bytes.size();
}

}  // namespace

std::optional<SavedGameLayout> ReadSavedGameLayout(const std::string& file, std::string* why) {
  Cursor cursor(file, 0);
  SavedGameLayout layout{};
  if (!SkipHeader(cursor, why) || !FindReturnPosition(cursor, &layout.returnPosition, why)) return std::nullopt;
  // The rows before the voices are not read: the voices' section is where one reads whole up to
  // the checksum, and only one place does.
  int found = 0;
  std::vector<SavedVoice> voices;
  for (size_t start = cursor.at(); start + 8 <= file.size(); ++start)
    if (VoicesEndAtTheChecksum(file, start, &voices) && found++ == 0) layout.voices = voices;
  if (found != 1) {
    *why = std::to_string(found) + " places read as the voices' section up to the checksum";
    return std::nullopt;
  }
  layout.checksum = file.size() - 4;
  return layout;
}

}  // namespace tesk::testing
