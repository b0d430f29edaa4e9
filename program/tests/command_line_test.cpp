// Tesk's command line: the options it takes and the ones it refuses.
#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesk {
namespace {

// Puts the program name first, where argv holds it, so the tests list only options. A caller that
// passes no error string still has the refusal text written, into a local that is then discarded.
std::optional<CommandLine> Parse(std::vector<const char*> arguments, std::string* error = nullptr) {
  arguments.insert(arguments.begin(), "Tesk");
  std::string ignored;
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), error ? error : &ignored);
}

TEST(CommandLine, TakesEveryOptionInAnyOrder) {
  // With no options, every limit is zero and every text is empty: the values a run gets when it
  // passes none.
  const auto none = Parse({});
  ASSERT_TRUE(none);
  EXPECT_EQ(none->limits.frames, 0u);
  EXPECT_EQ(none->limits.clockStep, 0u);
  EXPECT_TRUE(none->limits.screenshot.empty());
  EXPECT_FALSE(none->verbose);
  EXPECT_FALSE(none->help);
  EXPECT_TRUE(none->input.empty());

  // Every option at once, in mixed order and with --help among them, is still taken whole.
  // 4294967295, the largest uint32_t value, is the highest --frames accepts.
  const auto all =
      Parse({"--verbose", "--screenshot", "shot.png", "--frames", "4294967295", "--input", "a.events", "--help",
             "--step", "1000"});
  ASSERT_TRUE(all);
  EXPECT_EQ(all->limits.frames, 4294967295u);
  EXPECT_EQ(all->limits.clockStep, 1000u);
  EXPECT_EQ(all->limits.screenshot, u"shot.png");
  EXPECT_TRUE(all->verbose);
  EXPECT_TRUE(all->help);
  EXPECT_EQ(all->input, "a.events");
}

// Each refusal names the argument it refused and what it wanted.
TEST(CommandLine, RefusesWhatItCannotUseAndSaysWhy) {
  // Each row pairs arguments with the exact refusal text. A missing value, a zero, a sign, a
  // suffix or a number past the range is refused, and a bare word or a lone "--" counts as an
  // unknown option.
  const struct {
    std::vector<const char*> arguments;
    const char* error;
  } refused[] = {
      {{"--frames"}, "--frames needs a number of passes: a whole number from 1 to 4294967295"},
      {{"--frames", "0"}, "--frames 0: a number of passes must be a whole number from 1 to 4294967295"},
      {{"--frames", "abc"}, "--frames abc: a number of passes must be a whole number from 1 to 4294967295"},
      {{"--frames", "5x"}, "--frames 5x: a number of passes must be a whole number from 1 to 4294967295"},
      {{"--frames", "-5"}, "--frames -5: a number of passes must be a whole number from 1 to 4294967295"},
      {{"--frames", "+3"}, "--frames +3: a number of passes must be a whole number from 1 to 4294967295"},
      {{"--frames", "4294967296"},
       "--frames 4294967296: a number of passes must be a whole number from 1 to 4294967295"},
      {{"--frames", "99999999999999999999999"},
       "--frames 99999999999999999999999: a number of passes must be a whole number from 1 to 4294967295"},
      {{"--step"}, "--step needs a number of milliseconds: a whole number from 1 to 1000"},
      {{"--step", "0"}, "--step 0: a number of milliseconds must be a whole number from 1 to 1000"},
      {{"--step", "99999"}, "--step 99999: a number of milliseconds must be a whole number from 1 to 1000"},
      {{"--step", "16ms"}, "--step 16ms: a number of milliseconds must be a whole number from 1 to 1000"},
      {{"--screenshot"}, "--screenshot needs a PNG file name"},
      {{"--screenshot", ""}, "--screenshot needs a PNG file name"},
      {{"--input"}, "--input needs an input file"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"shot.png"}, "unknown option shot.png"},
      {{"--verbose", "--"}, "unknown option --"},
  };
  for (const auto& row : refused) {
    // Names the row in any failure, which the loop alone would not show.
    SCOPED_TRACE(row.error);
    std::string error;
    EXPECT_FALSE(Parse(row.arguments, &error));
    EXPECT_EQ(error, row.error);
  }
}

// One line an option in the help, each naming its option first.
TEST(CommandLine, TheHelpHasALineForEveryOption) {
  // Each option is searched for at a line's start, indented by two spaces and followed by a space,
  // so a name inside another line's text does not count.
  const std::string help = kOptions;
  for (const char* option :
       {"\n  --frames N ", "\n  --step MS ", "\n  --screenshot FILE ", "\n  --input FILE ", "\n  --verbose ", "\n  --help "})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // The usage line is compared whole, since the program prints it before the options for --help
  // and after each refusal.
  EXPECT_EQ(std::string(kUsage),
            "usage: Tesk [--frames N] [--step MS] [--screenshot FILE.png] [--input FILE] [--verbose] [--help]\n");
}

}  // namespace
}  // namespace tesk
