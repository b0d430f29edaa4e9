/*
 * Turns the program's arguments into a CommandLine by walking argv once from index 1, handing each
 * option to a helper that reads its value by moving the shared index forward. Numbers go through
 * NumberOption and PositiveNumber, and texts go through TextOption. Every refusal goes through
 * Refuse, which fills the error and returns false, so parsing stops at the first refused argument.
 * When an option is repeated, the later value overwrites the earlier one.
 */
#include "command_line.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/utf.h"

namespace tesk {

namespace {

// The largest uint32_t, so the cast in PositiveNumber never truncates a number that passed the
// range check.
constexpr unsigned long kMostFrames = 0xFFFFFFFFul;
// The upper bound of --step, in milliseconds.
constexpr unsigned long kLongestClockStep = 1000;

// A whole decimal number from 1 to `most`.
bool PositiveNumber(const char* text, unsigned long most, uint32_t* value) {
  char* end = nullptr;
  // strtoul sets errno only on failure, so a stale ERANGE left from earlier would otherwise refuse
  // a valid number.
  errno = 0;
  const unsigned long number = std::strtoul(text, &end, 10);
  // The isdigit test refuses what strtoul would accept: leading spaces, '+', '-' (so "-1" cannot
  // wrap to a huge value) and the empty string. "12x" stops end at 'x' and is refused, "0" is
  // refused, and "1001" is refused for --step.
  if (!std::isdigit(static_cast<unsigned char>(*text)) || *end != '\0' || errno == ERANGE || number == 0 ||
      number > most)
    return false;
  *value = static_cast<uint32_t>(number);
  return true;
}

// Returns false so that callers can refuse and return in one statement.
bool Refuse(std::string* error, std::string text) {
  *error = std::move(text);
  return false;
}

// The number after `option` (argv[*i]) into `value`; false with the error naming both.
bool NumberOption(int argc, const char* const* argv, int* i, unsigned long most, const char* what, uint32_t* value,
                  std::string* error) {
  const std::string option = argv[*i];
  const std::string range = "a whole number from 1 to " + std::to_string(most);
  // An option given last has no value; "--frames" alone gives "--frames needs a number of passes:
  // a whole number from 1 to 4294967295".
  if (*i + 1 >= argc) return Refuse(error, option + " needs " + what + ": " + range);
  // Moves the shared index onto the value, so the parser's loop goes on after it.
  const char* text = argv[++*i];
  if (!PositiveNumber(text, most, value)) return Refuse(error, option + " " + text + ": " + what + " must be " + range);
  return true;
}

// The text after `option` (argv[*i]); false with the error naming it.
bool TextOption(int argc, const char* const* argv, int* i, const char* what, std::string* value, std::string* error) {
  // An empty next argument is refused like a missing one; any other next argument, even one such
  // as "--verbose", is taken as the value.
  if (*i + 1 >= argc || argv[*i + 1][0] == '\0') return Refuse(error, std::string(argv[*i]) + " needs " + what);
  *value = argv[++*i];
  return true;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string* error) {
  CommandLine line;
  // Index 0, the program name, is skipped.
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    std::string text;
    bool taken = true;
    if (option == "--frames") {
      taken = NumberOption(argc, argv, &i, kMostFrames, "a number of passes", &line.limits.frames, error);
    } else if (option == "--step") {
      taken =
          NumberOption(argc, argv, &i, kLongestClockStep, "a number of milliseconds", &line.limits.clockStep, error);
    } else if (option == "--screenshot") {
      taken = TextOption(argc, argv, &i, "a PNG file name", &text, error);
      line.limits.screenshot = platform::FromUtf8(text);
    } else if (option == "--input") {
      taken = TextOption(argc, argv, &i, "an input file", &text, error);
      line.input = text;
    } else if (option == "--verbose") {
      line.verbose = true;
    } else if (option == "--help") {
      line.help = true;
    } else {
      taken = Refuse(error, "unknown option " + std::string(option));
    }
    // Only the first refusal is reported; the arguments after it are not looked at.
    if (!taken) return std::nullopt;
  }
  return line;
}

}  // namespace tesk
