// The character block: a created doctor's choices as the doctor file, the mark file and the saved
// games carry them (the layout is documented in character_block.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kivo/support/math_types.h"
#include "kivo/types.h"

namespace tesk::game {

// The four attributes in the order of the block's stars.
enum CharAttribute : uint32_t { kDexterity, kConstitution, kCharisma, kIntelligence, kAttributeCount };

struct CharacterBlock {
  RTFColorRGB hair{};
  RTFColorRGB eyes{};
  RTFColorRGB scrubs{};
  uint32_t scrubsWorn = 0;
  uint32_t variant = 0;
  std::array<uint32_t, kAttributeCount> stars{};
  uint32_t tone = 0;
  uint32_t pool = 0;
  std::u16string name;
  std::u16string modelPath;  // empty for none
};

RTSuccess WriteCharacterBlock(RTInstance stream, const CharacterBlock& block);
// Reads a whole block; a newer version or a damaged block is refused with a message.
RTSuccess ReadCharacterBlock(RTInstance stream, CharacterBlock* block);

}  // namespace tesk::game
