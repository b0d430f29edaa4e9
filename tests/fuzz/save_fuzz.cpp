// Saved games and the files that outlive them: each input, as a whole file, is loaded over the
// running sample game (LoadSavedGameFromBytes: a refused or broken file brings the game back as it
// was, a sound one replaces it) and has its header read with the character block
// (ReadSaveHeaderFromBytes), and is read as a mark file and as a doctor file.
#include <cstdint>

#include "carry_files.h"
#include "fuzz_host.h"
#include "sample_game.h"
#include "tesk/game_slots.h"

// The sample game starts before the first input: what its start keeps for the process (the
// libraries it loads, the loader's tables grown for them) is then no input's leak.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tesk::fuzz::SampleGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tesk::fuzz;
  namespace game = tesk::game;
  if (size > UINT32_MAX) return 0;
  RTInstance sampleGame = SampleGame();
  const auto bytes = static_cast<uint32_t>(size);
  RunInput([&] { kivo::CallMethod(sampleGame, game::kLevel, game::kLoadSavedGameFromBytes, data, bytes); },
           LeftInstances::kCounted);
  RunInput([&] {
    game::SaveHeaderInfo info{};
    kivo::CallMethod(sampleGame, game::kLevel, game::kReadSaveHeaderFromBytes, data, bytes, &info, uint32_t{1});
    game::FreeSaveHeaderInfo(info);
  });
  RunInput([&] {
    game::MarkRecord mark;
    game::ReadMarkFileFromBytes(data, size, &mark);
  });
  RunInput([&] {
    game::CharacterBlock doctor;
    game::ReadDoctorFileFromBytes(data, size, &doctor);
  });
  return 0;
}
