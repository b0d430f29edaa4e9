/*
 * Shared tool start-up: StartTool compacts argv in place, removing --help and --verbose, then
 * selects the staged tree's registry and routes the core's debug output. PrintError flushes
 * standard output before writing to standard error, so output sent to one place keeps its order.
 */
#include "tool_frame.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/debug_output.h"
#include "platform/staged_tree.h"

namespace tesk {

std::optional<int> StartTool(int& argc, char** argv, const ToolText& text) {
  bool help = false;
  bool verbose = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      help = true;
    } else if (std::strcmp(argv[i], "--verbose") == 0) {
      verbose = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  // Restores the null terminator after compaction: "tool --verbose a" leaves argc 2 and argv
  // {tool, a, null}.
  argv[argc] = nullptr;
  if (help) {
    std::printf("%s\n%s", text.usage, text.options);
    return 0;
  }
  platform::UseStagedTree();
  platform::RouteDebugOutput(verbose, "/dev/null");
  return std::nullopt;
}

int RefuseCommandLine(const ToolText& text) {
  PrintError("%s(--help tells more)\n", text.usage);
  return kExitUsage;
}

void PrintError(const char* format, ...) {
  std::fflush(stdout);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
}

}  // namespace tesk
