// What a saved game's header tells without loading the game: the load and save screens show it,
// and ReadSaveHeader fills it. The three texts are core array blocks the caller frees
// (FreeSaveHeaderInfo); each is null when the file has none, except the description, which reads
// "Unnamed Save" for a file written before saves had one.
#pragma once

#include <cstdint>

#include "kivo/support/core_arrays.h"

namespace tesk::game {

inline constexpr uint32_t kSaveStatisticCount = 10;

struct SaveHeaderInfo {
  uint32_t scenario;
  float gameTime;  // the saved game clock, seconds
  uint32_t statistics[kSaveStatisticCount];  // only the oldest files carry them
  char16_t* playerName;
  char16_t* episodeTitle;
  char16_t* description;
};

inline void FreeSaveHeaderInfo(SaveHeaderInfo& info) {
  kivo::FreeArray(info.playerName);
  kivo::FreeArray(info.episodeTitle);
  kivo::FreeArray(info.description);
}

}  // namespace tesk::game
