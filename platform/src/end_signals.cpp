/*
 * Records SIGINT and SIGTERM rather than letting them end the process. CatchEndSignals installs a
 * handler that stores the signal's number. The main thread polls it with EndSignal, which gives 0
 * until one arrives and then the latest caught.
 */
#include "platform/end_signals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

// Written by whichever thread the signal reaches, read by the main thread.
std::atomic<int> gEndSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

void NoteEndSignal(int signal) { gEndSignal.store(signal, std::memory_order_relaxed); }

}  // namespace

void CatchEndSignals() {
  struct sigaction handler{};
  handler.sa_handler = NoteEndSignal;
  // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
  // EINTR.
  handler.sa_flags = SA_RESTART;
  sigemptyset(&handler.sa_mask);
  sigset_t ends;
  sigemptyset(&ends);
  for (int signal : {SIGINT, SIGTERM}) {
    sigaction(signal, &handler, nullptr);
    sigaddset(&ends, signal);
  }
  // Unblocks both signals for the calling thread in case an inherited mask holds them back.
  pthread_sigmask(SIG_UNBLOCK, &ends, nullptr);
}

int EndSignal() { return gEndSignal.load(std::memory_order_relaxed); }

}  // namespace platform
