// The files that outlive a saved game: the doctor file (doctor_files.cpp) and the mark file
// (mark_files.cpp), both under the data root.
#pragma once

#include <string>

#include "game_record.h"

namespace tesk::game {

// The longest file name, in UTF-16 units with its terminator.
inline constexpr size_t kCarryPathUnits = 4096;

// The data root's file of that name, "c:/usr/<name>" without a data root; false when the name would
// leave the folder ("/" or "\") or the path would not fit kCarryPathUnits.
bool CarryFilePath(const GamePrivateData& game, const std::u16string& name, std::u16string* path);

// Writes "<name>.doctor": u32 n, then the n bytes of the source stream from its start. The file
// replaces an old one only once the whole copy went; false (nothing written) otherwise.
bool SaveDoctorFile(const GamePrivateData& game, const char16_t* name, RTInstance source);

}  // namespace tesk::game
