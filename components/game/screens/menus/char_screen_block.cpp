// The character block: the choices of the character screen as the doctor file, the mark file and
// the saved games carry them. Little-endian, field by field:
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
//   wstring  name (u32 length n, n + 1 UTF-16 units; at most 256 units)
//   wstring  the doctor body's instance path (at most 512 units; empty for none)
//
// The reader reads the whole block into a scratch copy and changes the screen only after the last
// field: a damaged block leaves it as it was.
#include <algorithm>
#include <cstdint>

#include "char_screen.h"
#include "game_context.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"
#include "progress_bar.h"

namespace tesk::game {

namespace {

constexpr uint32_t kBlockVersion = 0x500;
constexpr uint32_t kMaxNameUnits = 256;
constexpr uint32_t kMaxPathUnits = 512;

struct Block {
  RTFColorRGB hair{};
  RTFColorRGB eyes{};
  RTFColorRGB scrubs{};
  uint32_t scrubsWorn = 0;
  uint32_t variant = 0;
  std::array<uint32_t, kAttributeCount> stars{};
  uint32_t tone = 0;
  uint32_t pool = 0;
  std::u16string name;
  std::u16string modelPath;
};

// A text of at most `maxUnits` units; false when it cannot be read.
bool ReadText(RTInstance stream, uint32_t maxUnits, std::u16string* text) {
  char16_t* read = nullptr;
  if (!kivo::StreamReadWStringBounded(stream, maxUnits, &read)) return false;
  *text = read ? read : u"";
  if (read) Core().ArrayFree(nullptr, read);
  return true;
}

bool ReadBlock(RTInstance stream, Block* block) {
  if (!kivo::StreamHolds(stream, 9 * sizeof(float) + 1 + 7 * sizeof(uint32_t)) ||
      !kivo::StreamReadColor(stream, &block->hair) || !kivo::StreamReadColor(stream, &block->eyes) ||
      !kivo::StreamReadColor(stream, &block->scrubs) || !kivo::StreamReadByte(stream, &block->scrubsWorn) ||
      !kivo::StreamReadUInt(stream, &block->variant))
    return false;
  for (uint32_t& stars : block->stars)
    if (!kivo::StreamReadUInt(stream, &stars)) return false;
  return kivo::StreamReadUInt(stream, &block->tone) && kivo::StreamReadUInt(stream, &block->pool) &&
         ReadText(stream, kMaxNameUnits, &block->name) && ReadText(stream, kMaxPathUnits, &block->modelPath);
}

// The Block's choices on the screen, its bars and its model, in the order the model wants them.
void Adopt(RTTeskGameCharScreen& screen, Block&& block) {
  if (screen.pool) screen.pool->SetMax(static_cast<int32_t>(std::min<uint32_t>(block.pool, INT32_MAX)));
  for (uint32_t a = 0; a < kAttributeCount; ++a)
    if (screen.bars[a]) screen.bars[a]->SetMax(static_cast<int32_t>(std::min<uint32_t>(block.stars[a], INT32_MAX)));
  screen.hairColour = block.hair;
  screen.eyeColour = block.eyes;
  screen.scrubsColour = block.scrubs;
  screen.scrubsWorn = block.scrubsWorn ? 1 : 0;
  screen.stars = block.stars;
  screen.skinTone = block.tone;
  screen.variant = static_cast<int32_t>(block.variant);
  screen.name = std::move(block.name);
  // A path that names no doctor body (a foreign file's) shows the male doctor.
  if (!ChooseModel(screen, block.modelPath.c_str())) ChooseModel(screen, kMaleDoctor);
  ApplyToneAndVariant(screen);
  screen.closeUp = false;
  UpdateAffinities(screen);
  CharScreenApply(screen);
}

}  // namespace

RTSuccess CharScreenStreamOut(const RTTeskGameCharScreen& screen, RTInstance stream) {
  bool ok = kivo::StreamWriteUInt(stream, kBlockVersion) && kivo::StreamWriteColor(stream, screen.hairColour) &&
            kivo::StreamWriteColor(stream, screen.eyeColour) && kivo::StreamWriteColor(stream, screen.scrubsColour) &&
            kivo::StreamWriteByte(stream, screen.scrubsWorn) &&
            kivo::StreamWriteUInt(stream, static_cast<uint32_t>(screen.variant));
  for (uint32_t stars : screen.stars) ok = ok && kivo::StreamWriteUInt(stream, stars);
  const uint32_t pool = screen.pool ? static_cast<uint32_t>(screen.pool->GetMax()) : 0;
  ok = ok && kivo::StreamWriteUInt(stream, screen.skinTone) && kivo::StreamWriteUInt(stream, pool) &&
       kivo::StreamWriteWString(stream, screen.name.c_str()) && kivo::StreamWriteInstanceRef(stream, screen.model.get());
  return ok ? kRTSuccess : kRTFailure;
}

RTSuccess CharScreenStreamIn(RTTeskGameCharScreen& screen, RTInstance stream) {
  uint32_t version = 0;
  if (!kivo::StreamReadUInt(stream, &version)) {
    Report(u"RTTeskGameCharScreen::StreamIn() -- the character block is cut short");
    return kRTFailure;
  }
  if (version > kBlockVersion) {
    Report(u"RTTeskGameCharScreen::StreamIn() -- version is newer than reader!");
    return kRTFailure;
  }
  Block block;
  if (!ReadBlock(stream, &block)) {
    Report(u"RTTeskGameCharScreen::StreamIn() -- the character block is cut short");
    return kRTFailure;
  }
  Adopt(screen, std::move(block));
  return kRTSuccess;
}

void CharScreenSnapshot(RTTeskGameCharScreen& screen) {
  if (screen.snapshot.get() && kivo::stream::Seek(screen.snapshot.get(), 0))
    CharScreenStreamOut(screen, screen.snapshot.get());
}

void CharScreenRestore(RTTeskGameCharScreen& screen) {
  if (screen.snapshot.get() && kivo::stream::Seek(screen.snapshot.get(), 0))
    CharScreenStreamIn(screen, screen.snapshot.get());
}

}  // namespace tesk::game
