// Mark file, little-endian:
//
//   u32      version 0x10000 (not checked)
//   u32      magic 0xAB00C000
//   wstring  the player's name (at most 256 units)
//   ...      the character block (character_block.cpp)
//   u32      general experience
//   6 x u32  experience in each specialty
//   6 x u32  base skills
//   4 x u32  base dexterity, constitution, intelligence, charisma
//   u32      prestige
//   5 groups of dispositions (technicians, their subgroup, nurses, their subgroup, doctors), each
//            u32 group word, u32 count n, n x u32 values
//
// Doctor file, little-endian:
//
//   u32      n
//   n bytes  the character block, nothing after it
#include "carry_files.h"

#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "kivo/support/raise.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"

namespace tesk::game {

namespace {

constexpr uint32_t kMaxNameUnits = 256;

template <size_t N>
bool ReadWords(RTInstance stream, std::array<uint32_t, N>* words) {
  for (uint32_t& word : *words)
    if (!kivo::StreamReadUInt(stream, &word)) return false;
  return true;
}

bool ReadGroup(RTInstance stream, DispositionGroup* group) {
  uint32_t count = 0;
  if (!kivo::StreamReadUInt(stream, &group->word) || !kivo::StreamReadUInt(stream, &count) ||
      !kivo::StreamHolds(stream, uint64_t{count} * sizeof(uint32_t)))
    return false;
  group->values.resize(count);
  for (uint32_t& value : group->values)
    if (!kivo::StreamReadUInt(stream, &value)) return false;
  return true;
}

bool ReadName(RTInstance stream, std::u16string* name) {
  char16_t* read = nullptr;
  if (!kivo::StreamReadWStringBounded(stream, kMaxNameUnits, &read)) return false;
  *name = read ? read : u"";
  if (read) kivo::ModuleCore()->ArrayFree(nullptr, read);
  return true;
}

// The bytes as a stream of their own, positioned at their start.
bool Open(const uint8_t* bytes, size_t size, kivo::InstanceRef* stream) {
  return size <= UINT32_MAX && kivo::memory_stream::CreateWith(bytes, static_cast<uint32_t>(size), stream->out());
}

}  // namespace

RTSuccess ReadMarkFileFromBytes(const uint8_t* bytes, size_t size, MarkRecord* record) {
  kivo::InstanceRef stream;
  if (!Open(bytes, size, &stream)) return kRTFailure;
  RTInstance s = stream.get();
  uint32_t version = 0;
  uint32_t magic = 0;
  if (kivo::StreamReadUInt(s, &version) && kivo::StreamReadUInt(s, &magic) && magic != kMarkMagic) {
    kivo::RaiseFormatted(kivo::kLevelError, u"BMLoad: not a mark file (magic 0x%X)", magic);
    return kRTFailure;
  }
  MarkRecord read;
  const bool named = ReadName(s, &read.playerName);
  if (named && !ReadCharacterBlock(s, &read.character)) return kRTFailure;  // the block says why
  bool ok = named && kivo::StreamReadUInt(s, &read.expGeneral) && ReadWords(s, &read.expSpecific) &&
            ReadWords(s, &read.baseSkills) && ReadWords(s, &read.attributes) &&
            kivo::StreamReadUInt(s, &read.prestige);
  for (DispositionGroup& group : read.groups) ok = ok && ReadGroup(s, &group);
  if (!ok) {
    kivo::RaiseText(u"BMLoad: the mark file is cut short or damaged");
    return kRTFailure;
  }
  *record = std::move(read);
  return kRTSuccess;
}

RTSuccess ReadDoctorFileFromBytes(const uint8_t* bytes, size_t size, CharacterBlock* block) {
  kivo::InstanceRef stream;
  if (!Open(bytes, size, &stream)) return kRTFailure;
  uint32_t length = 0;
  uint32_t left = 0;
  if (!kivo::StreamReadUInt(stream.get(), &length) || !kivo::stream::Remaining(stream.get(), &left) ||
      left != length) {
    kivo::RaiseText(u"The doctor file's length does not match its character block");
    return kRTFailure;
  }
  CharacterBlock read;
  if (!ReadCharacterBlock(stream.get(), &read)) return kRTFailure;
  if (!kivo::stream::Remaining(stream.get(), &left) || left != 0) {
    kivo::RaiseText(u"The doctor file's length does not match its character block");
    return kRTFailure;
  }
  *block = std::move(read);
  return kRTSuccess;
}

}  // namespace tesk::game
