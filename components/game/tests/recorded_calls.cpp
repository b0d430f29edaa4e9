/*
 * Matches recorded call lines by how they start. It checks that wanted calls appear in order,
 * counts the lines that begin with a text, and collects the arguments each switch call last left.
 */
#include "recorded_calls.h"

namespace gametest {

bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& calls) {
  size_t next = 0;
  // Matching is greedy: a line can only satisfy the next wanted call, so {"A","B"} matches lines
  // A, X, B but not B, A. An empty list of calls is always in order.
  for (const std::string& line : lines)
    if (next < calls.size() && line.rfind(calls[next], 0) == 0) ++next;
  return next == calls.size();
}

size_t CountStarting(const std::vector<std::string>& lines, const std::string& start) {
  size_t count = 0;
  // An rfind at position 0 only tests a prefix, so an empty start counts every line.
  for (const std::string& line : lines) count += line.rfind(start, 0) == 0;
  return count;
}

std::map<std::string, std::string> SwitchesLeft(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> switches;
  for (const std::string& line : lines) {
    const size_t open = line.find('(');
    const size_t close = line.find(')', open);
    // A line without both parentheses is skipped.
    if (open == std::string::npos || close == std::string::npos) continue;
    const std::string name = line.substr(0, open);
    // A later call overwrites an earlier one, so EnableFog(1) followed by EnableFog(0) leaves "0".
    if (name.rfind("Enable", 0) == 0 || name == "SetOverlayMode")
      switches[name] = line.substr(open + 1, close - open - 1);
  }
  return switches;
}

}  // namespace gametest
