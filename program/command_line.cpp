#include "command_line.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/utf.h"

namespace tesk {

namespace {

constexpr unsigned long kLongestClockStep = 1000;

// A whole decimal number from 1 to `most`.
bool PositiveNumber(const char* text, unsigned long most, uint32_t* value) {
  char* end = nullptr;
  const unsigned long number = std::strtoul(text, &end, 10);
  if (!std::isdigit(static_cast<unsigned char>(*text)) || *end != '\0' || number == 0 || number > most) return false;
  *value = static_cast<uint32_t>(number);
  return true;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
      if (!PositiveNumber(argv[++i], 0xFFFFFFFFul, &line.limits.frames)) return std::nullopt;
    } else if (std::strcmp(argv[i], "--step") == 0 && hasValue) {
      if (!PositiveNumber(argv[++i], kLongestClockStep, &line.limits.clockStep)) return std::nullopt;
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
      line.limits.screenshot = platform::FromUtf8(argv[++i]);
    } else if (std::strcmp(argv[i], "--input") == 0 && hasValue) {
      line.input = argv[++i];
    } else if (std::strcmp(argv[i], "--verbose") == 0) {
      line.verbose = true;
    } else if (std::strcmp(argv[i], "--help") == 0) {
      line.help = true;
    } else {
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace tesk
