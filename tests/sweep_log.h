// The debug output of the process, routed to a file of its own, read back piece by piece: what
// the actors said of a refused plan or a walk that stopped short since the last look.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tesk::testing {

class SweepLog {
 public:
  // Routes the process's debug output ($TESK_DEBUG_LOG) to a new file of its own.
  SweepLog();
  ~SweepLog();
  SweepLog(const SweepLog&) = delete;
  SweepLog& operator=(const SweepLog&) = delete;

  // Passes over what has been written so far.
  void Skip();
  // The reasons given since the last look: the refusals of plans and the stops short of a goal,
  // their numbers left out so that alike reasons read alike, one a line; empty for none.
  std::string Reasons();

 private:
  std::filesystem::path file_;
  std::string before_;  // $TESK_DEBUG_LOG before
  bool hadBefore_ = false;
  std::uintmax_t read_ = 0;
};

}  // namespace tesk::testing
