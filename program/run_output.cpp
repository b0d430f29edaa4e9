/*
 * Writes the run's messages: the script's prints go to standard output, while warnings and
 * end-of-run notes go to standard error, each prefixed "Tesk: ". Every function that writes to
 * standard error first flushes standard output, so the two streams keep their order when they
 * share a terminal or a file.
 */
#include "run_output.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game_form.h"
#include "input_script.h"
#include "platform/debug_output.h"
#include "platform/paths.h"
#include "platform/utf.h"

namespace tesk {

std::filesystem::path RouteRunOutput(bool verbose) {
  return platform::RouteDebugOutput(verbose, platform::UserStateFile("tesk-debug.log"), platform::NamedLog::kAfresh);
}

void ClearLastFrame(const std::u16string& screenshot) {
  if (screenshot.empty()) return;
  std::error_code ignored;
  // The error is ignored, so a frame that is not there, or cannot be removed, does not stop the
  // run.
  std::filesystem::remove(platform::NativePath(screenshot), ignored);
}

// Flushed a line at a time, so that the prints and the messages on standard error keep their order.
void PrintScriptLine(const char16_t* text) {
  // A null text counts as empty, and a newline is added only when missing, so an empty text still
  // prints a blank line.
  std::string line = platform::ToUtf8(text ? text : u"");
  if (line.empty() || line.back() != '\n') line += '\n';
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

void ReportUnfinishedInput(const std::string& position, InputEnd end) {
  std::fflush(stdout);
  if (end == InputEnd::kFrameLimit)
    std::fprintf(stderr, "Tesk: the frame limit came before the input file's end: it stopped at %s\n",
                 position.c_str());
  else
    std::fprintf(stderr, "Tesk: the input file gave up at %s: its line did not come within %llu s\n",
                 position.c_str(), static_cast<unsigned long long>(kLongestLineWaitSeconds));
}

void ReportWarning(const std::string& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "Tesk: %s\n", text.c_str());
  platform::DebugOutput(platform::FromUtf8("Tesk: " + text));
}

void ReportRunError(int exitCode, const std::filesystem::path& debugLog) {
  std::string line;
  // With kExitEndSignal at 128, exit code 143 gives signal 15, abbreviated TERM, so the line reads
  // "signal 15 (SIGTERM) ended the run (exit code 143)". An unknown signal shows as "?", and a
  // code at or below kExitEndSignal is reported as a plain error.
  if (exitCode > kExitEndSignal) {
    const int signal = exitCode - kExitEndSignal;
    const char* name = sigabbrev_np(signal);
    line = "signal " + std::to_string(signal) + " (SIG" + (name ? name : "?") + ") ended the run";
  } else {
    line = "the run ended with an error";
  }
  line += " (exit code " + std::to_string(exitCode) + ")";
  // An empty path means the debug output went to standard error, so no log is named.
  if (!debugLog.empty()) line += "; the debug log is " + debugLog.string();
  std::fflush(stdout);
  std::fprintf(stderr, "Tesk: %s\n", line.c_str());
}

}  // namespace tesk
