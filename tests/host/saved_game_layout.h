// Places in a saved game's file, found by reading it in the order the game writes it: the header,
// the VM's snapshot up to the first script context's top call frame, and from the end the rows the
// file closes with (the sound effects' voices, the music's three layers and the checksum). What a
// test compares two saves by: the words it expects to differ, named by what they hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tesk::testing {

// A voice of the saved sound effects: the bank name of its sound (empty for none), the offset of
// its play position (a u32) and whether it was sounding at the save.
struct SavedVoice {
  std::string sound;
  size_t position;
  bool sounding;
};

struct SavedGameLayout {
  // The offset of the return position (a u32) of the top call frame of the snapshot's first
  // context, the game's own.
  size_t returnPosition;
  std::vector<SavedVoice> voices;
  size_t checksum;  // the offset of the CRC-32, the file's last word
};

// The layout of a file of the current save version; none when it does not read that way (`why`
// then says where it stopped).
std::optional<SavedGameLayout> ReadSavedGameLayout(const std::string& file, std::string* why);

}  // namespace tesk::testing
