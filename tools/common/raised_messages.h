// The errors the core is told of, printed by a tool on standard error.
#pragma once

#include "kivo/core_table.h"

namespace tesk {

// While it lives, every error raised through the core table is also printed on standard error, a
// line each; the core records it as before. Notes (below the error level) stay in the debug
// output. While compiling, a report raised twice in a row (the checker raises each of its reports
// twice) is printed once. Printing starts off: the class folders are raised as records when they
// are added, and those are no errors. A tool that shows them only when its work fails keeps them
// instead and prints the kept ones then.
class RaisedMessages {
 public:
  explicit RaisedMessages(CoreTable& core);
  ~RaisedMessages();
  RaisedMessages(const RaisedMessages&) = delete;
  RaisedMessages& operator=(const RaisedMessages&) = delete;

  void Print(bool on);
  void Compiling(bool on);
  // While keeping, the errors printing would show are kept in place of printed.
  void Keep(bool on);
  // The kept errors on standard error, in the order they came; then none is kept.
  void PrintKept();

 private:
  CoreTable& core_;
};

}  // namespace tesk
