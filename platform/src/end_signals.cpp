#include "platform/end_signals.h"

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

volatile sig_atomic_t gEndSignal = 0;

void NoteEndSignal(int signal) { gEndSignal = signal; }

}  // namespace

void CatchEndSignals() {
  struct sigaction handler{};
  handler.sa_handler = NoteEndSignal;
  handler.sa_flags = SA_RESTART;
  sigemptyset(&handler.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &handler, nullptr);
}

int EndSignal() { return gEndSignal; }

}  // namespace platform
