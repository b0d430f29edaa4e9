// Tesk's executable. It needs the C library alone, so that its first instruction runs as soon as
// the process starts: that instruction holds SIGINT and SIGTERM back, and only then are the game
// program and the libraries it needs loaded (libtesk_game.so, found beside the executable), which
// takes a while. The program takes the signals as it begins (platform/end_signals.h): one that came
// while it loaded ends it in order, with its status and its line.
#include <dlfcn.h>

#include <csignal>
#include <cstdio>

#include "tesk_main.h"

int main(int argc, char** argv) {
  sigset_t ends;
  sigemptyset(&ends);
  sigaddset(&ends, SIGINT);
  sigaddset(&ends, SIGTERM);
  sigprocmask(SIG_BLOCK, &ends, nullptr);
  void* game = dlopen(tesk::kGameLibrary, RTLD_NOW | RTLD_GLOBAL);
  auto* entry = game ? reinterpret_cast<decltype(&TeskMain)>(dlsym(game, tesk::kGameEntry)) : nullptr;
  if (!entry) {
    std::fprintf(stderr, "Tesk: the game program cannot be loaded: %s\n", dlerror());
    return 1;
  }
  return entry(argc, argv);
}
