// The debug output of the process, routed to a file of its own, read back piece by piece: what
// the actors said of a refused plan or a walk that stopped short since the last look.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sweep_judge.h"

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

// The planner's answer to a click as the reasons read (SweepLog::Reasons) give it: its refusal's
// reason as the reference names reasons, or, planned, whether it goes to the nearest floor of the
// goal's room instead.
Answer AnswerOf(bool planned, const std::string& reasons, std::vector<RTFVector2D> path);

}  // namespace tesk::testing
