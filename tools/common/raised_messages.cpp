/*
 * Splices PrintAndRaise into the core table's RaiseError, saving the core's own function and
 * restoring it on destruction. Every call is passed on to the saved function. Errors at or above
 * the error level are also printed, kept, or skipped as an immediate repeat while compiling. The
 * flags and saved function are file-scope globals shared by all instances.
 */
#include "raised_messages.h"

#include <cstdio>
#include <string>
#include <vector>

#include "kivo/support/raise.h"
#include "platform/utf.h"
#include "tool_frame.h"

namespace tesk {

namespace {

RTSuccess (*gCoreRaiseError)(RTInstance, const char16_t*, uint32_t) = nullptr;
bool gPrint = false;
bool gCompiling = false;
bool gKeep = false;
std::string gLastPrinted;
std::vector<std::string> gKept;

RTSuccess PrintAndRaise(RTInstance context, const char16_t* text, uint32_t level) {
  if (text && gPrint && level >= kivo::kLevelError) {
    std::string line = platform::ToUtf8(text);
    // A missing newline is added, so each error ends its own line and a repeat compares equal to
    // the line before it.
    if (line.empty() || line.back() != '\n') line += '\n';
    if (gKeep)
      gKept.push_back(line);
    else if (!gCompiling || line != gLastPrinted)
      PrintError("%s", line.c_str());
    // Recorded in every branch, so the repeat check compares with the last error seen, whether it
    // was printed or kept.
    gLastPrinted = line;
  }
  return gCoreRaiseError(context, text, level);
}

}  // namespace

RaisedMessages::RaisedMessages(CoreTable& core) : core_(core) {
  gCoreRaiseError = core.RaiseError;
  core.RaiseError = PrintAndRaise;
}

RaisedMessages::~RaisedMessages() { core_.RaiseError = gCoreRaiseError; }

void RaisedMessages::Print(bool on) { gPrint = on; }

void RaisedMessages::Compiling(bool on) {
  gCompiling = on;
  gLastPrinted.clear();
}

void RaisedMessages::Keep(bool on) { gKeep = on; }

void RaisedMessages::PrintKept() {
  for (const std::string& line : gKept) PrintError("%s", line.c_str());
  gKept.clear();
}

}  // namespace tesk
