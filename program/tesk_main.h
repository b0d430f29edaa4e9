// The game program's entry, in the library the executable loads (libtesk_game.so, beside it).
#pragma once

// The program as main would run it: its exit code.
extern "C" __attribute__((visibility("default"))) int TeskMain(int argc, char** argv);

namespace tesk {

inline constexpr char kGameLibrary[] = "libtesk_game.so";
inline constexpr char kGameEntry[] = "TeskMain";

}  // namespace tesk
