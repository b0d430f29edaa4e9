// Tesk's command line: the limits of a headless run, where the debug output goes, and the help.
#pragma once

#include <optional>
#include <string>

#include "game_form.h"

namespace tesk {

struct CommandLine {
  RunLimits limits;
  std::filesystem::path input;  // the input file to play (empty: none)
  bool verbose = false;  // the debug output on standard error instead of the debug log
  bool help = false;
};

// What the arguments ask for, or nothing with `error` naming the first argument refused and why.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string* error);

// The usage line: a refused command line gets it on standard error after its error, --help before
// kOptions.
inline constexpr char kUsage[] =
    "usage: Tesk [--frames N] [--step MS] [--screenshot FILE.png] [--input FILE] [--verbose] [--help]\n";
// What the program does and a line for each option.
inline constexpr char kOptions[] =
    "Plays the game in its window until the window closes.\n"
    "  --frames N           closes the window after N passes of the game's message pump (1 or more)\n"
    "  --step MS            the clock moves MS milliseconds (1 to 1000) each pass of the message pump\n"
    "                       instead of following real time, so a run plays the same however fast it goes;\n"
    "                       the sounds follow that clock on a silent device\n"
    "  --screenshot FILE    writes the last frame shown into the PNG file FILE when --frames, the input\n"
    "                       file's quit or its wait-line giving up ends the run; a run that ends otherwise\n"
    "                       leaves no file there (an earlier run's goes as the run starts)\n"
    "  --input FILE         plays the input file FILE (keys and pointer, a command per pass; see\n"
    "                       docs/input-files.md); a refused file ends the run at once with exit code 64\n"
    "  --verbose            the debug output on standard error instead of the debug log\n"
    "  --help               prints this help and ends\n"
    "The debug output goes to the file $TESK_DEBUG_LOG names, else to $XDG_STATE_HOME/tesk/tesk-debug.log\n"
    "(~/.local/state/tesk/tesk-debug.log), made afresh each run; the game's prints go to standard output.\n"
    "Exit codes: 0 the game ended, 1 the core or the program's resources did not start, 2 the game did\n"
    "not start, 3 the game crashed, 4 the frame limit came before the input file's end, 5 another Tesk\n"
    "runs already, 64 a refused option or input file, 128 + N signal N ended the run (SIGINT 130,\n"
    "SIGTERM 143: once the game runs, either closes the window as the player does).\n";

}  // namespace tesk
