// The cause of a failed compile of the game's classes, for the program to name on the terminal.
#pragma once

#include <string>

namespace tesk {

// While it lives, the reports raised through the program's core table go on as before, and the
// first of the compiler's failure reports (marked "[VARNO]", "[PARSE ERROR]", "[SYNTAX ERROR]"; they
// name the class or file) is kept. One at a time; nothing is watched before the core has started.
class CompileFailureWatch {
 public:
  CompileFailureWatch();
  ~CompileFailureWatch();
  CompileFailureWatch(const CompileFailureWatch&) = delete;
  CompileFailureWatch& operator=(const CompileFailureWatch&) = delete;

  // The first failure report raised, or empty.
  const std::u16string& cause() const;
};

}  // namespace tesk
