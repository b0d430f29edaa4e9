// The two files that outlive a saved game, read from their bytes without touching a game: the mark
// file, which carries the player from one game to the next, and the doctor file, a created
// doctor's character block (both layouts are documented in carry_files.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "character_block.h"

namespace tesk::game {

inline constexpr uint32_t kMarkVersion = 0x10000;
inline constexpr uint32_t kMarkMagic = 0xAB00C000;
inline constexpr uint32_t kMarkSkills = 6;  // the specialties
inline constexpr uint32_t kDispositionGroups = 5;

struct DispositionGroup {
  uint32_t word = 0;  // written by the script, not used
  std::vector<uint32_t> values;
};

struct MarkRecord {
  std::u16string playerName;
  CharacterBlock character;
  uint32_t expGeneral = 0;
  std::array<uint32_t, kMarkSkills> expSpecific{};
  std::array<uint32_t, kMarkSkills> baseSkills{};
  std::array<uint32_t, 4> attributes{};  // dexterity, constitution, intelligence, charisma
  uint32_t prestige = 0;
  std::array<DispositionGroup, kDispositionGroups> groups;
};

// Each refuses damaged bytes (cut short, another magic, a count past the end, a refused character
// block) with a message and leaves the record as it was.
RTSuccess ReadMarkFileFromBytes(const uint8_t* bytes, size_t size, MarkRecord* record);
RTSuccess ReadDoctorFileFromBytes(const uint8_t* bytes, size_t size, CharacterBlock* block);

}  // namespace tesk::game
