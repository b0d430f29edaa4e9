// The cause of a failed start step (the game's classes that do not compile, a store that cannot read
// its pack), for the program to name on the terminal.
#pragma once

#include <string>
#include <string_view>

namespace tesk {

// While it lives, the reports raised through the program's core table go on as before, and the
// first failure report (at the error level or above) that starts with `start` is kept: the
// compiler's are marked "[VARNO]", "[PARSE ERROR]", "[SYNTAX ERROR]" and name the class or file.
// One at a time; nothing is watched before the core has started.
class FailureReportWatch {
 public:
  explicit FailureReportWatch(std::u16string_view start);
  ~FailureReportWatch();
  FailureReportWatch(const FailureReportWatch&) = delete;
  FailureReportWatch& operator=(const FailureReportWatch&) = delete;

  // The first such report raised, whole, or empty.
  const std::u16string& cause() const;
};

}  // namespace tesk
