// The character block, little-endian, field by field:
//
//   u32      version 0x500 (a reader refuses 0x501 and later)
//   3 x f32  hair colour r, g, b
//   3 x f32  eye colour
//   3 x f32  scrubs colour
//   u8       scrubs worn (0 or 1)
//   u32      outfit variant
//   4 x u32  dexterity, constitution, charisma, intelligence stars
//   u32      skin tone
//   u32      stars left in the pool
//   wstring  name (u32 length n, then n + 1 UTF-16 units; at most 256 units)
//   wstring  the doctor body's instance path (at most 512 units; empty for none)
#include "character_block.h"

#include "kivo/support/module_core.h"
#include "kivo/support/raise.h"
#include "kivo/support/stream_values.h"

namespace tesk::game {

namespace {

constexpr uint32_t kBlockVersion = 0x500;
constexpr uint32_t kMaxNameUnits = 256;
constexpr uint32_t kMaxPathUnits = 512;
constexpr uint64_t kFixedBytes = 9 * sizeof(float) + 1 + 7 * sizeof(uint32_t);

bool ReadText(RTInstance stream, uint32_t maxUnits, std::u16string* text) {
  char16_t* read = nullptr;
  if (!kivo::StreamReadWStringBounded(stream, maxUnits, &read)) return false;
  *text = read ? read : u"";
  if (read) kivo::ModuleCore()->ArrayFree(nullptr, read);
  return true;
}

bool ReadFields(RTInstance stream, CharacterBlock* block) {
  if (!kivo::StreamHolds(stream, kFixedBytes) || !kivo::StreamReadColor(stream, &block->hair) ||
      !kivo::StreamReadColor(stream, &block->eyes) || !kivo::StreamReadColor(stream, &block->scrubs) ||
      !kivo::StreamReadByte(stream, &block->scrubsWorn) || !kivo::StreamReadUInt(stream, &block->variant))
    return false;
  for (uint32_t& stars : block->stars)
    if (!kivo::StreamReadUInt(stream, &stars)) return false;
  return kivo::StreamReadUInt(stream, &block->tone) && kivo::StreamReadUInt(stream, &block->pool) &&
         ReadText(stream, kMaxNameUnits, &block->name) && ReadText(stream, kMaxPathUnits, &block->modelPath);
}

}  // namespace

RTSuccess WriteCharacterBlock(RTInstance stream, const CharacterBlock& block) {
  bool ok = kivo::StreamWriteUInt(stream, kBlockVersion) && kivo::StreamWriteColor(stream, block.hair) &&
            kivo::StreamWriteColor(stream, block.eyes) && kivo::StreamWriteColor(stream, block.scrubs) &&
            kivo::StreamWriteByte(stream, block.scrubsWorn) && kivo::StreamWriteUInt(stream, block.variant);
  for (uint32_t stars : block.stars) ok = ok && kivo::StreamWriteUInt(stream, stars);
  ok = ok && kivo::StreamWriteUInt(stream, block.tone) && kivo::StreamWriteUInt(stream, block.pool) &&
       kivo::StreamWriteWString(stream, block.name.c_str()) &&
       kivo::StreamWriteWString(stream, block.modelPath.c_str());
  return ok ? kRTSuccess : kRTFailure;
}

RTSuccess ReadCharacterBlock(RTInstance stream, CharacterBlock* block) {
  uint32_t version = 0;
  CharacterBlock read;
  const bool versionRead = kivo::StreamReadUInt(stream, &version);
  if (versionRead && version > kBlockVersion) {
    kivo::RaiseText(u"RTTeskGameCharScreen::StreamIn() -- version is newer than reader!");
    return kRTFailure;
  }
  if (!versionRead || !ReadFields(stream, &read)) {
    kivo::RaiseText(u"RTTeskGameCharScreen::StreamIn() -- the character block is cut short or damaged");
    return kRTFailure;
  }
  *block = std::move(read);
  return kRTSuccess;
}

}  // namespace tesk::game
