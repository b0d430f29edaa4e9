// Where a run's output goes. The debug output (the core's raised errors and every debug print)
// goes into the debug log: the file $TESK_DEBUG_LOG names, else the user's state folder's
// tesk-debug.log, either made afresh; with --verbose it goes to standard error as the debug output
// otherwise does. The game script's prints go to standard output (and stay in the debug output,
// as every print does). A run that ends in error says so on standard error, naming the log. The
// run owns its debug log and its last frame only once it holds the single-instance lock: a start
// refused because another game runs leaves that game's files as they are.
#pragma once

#include <filesystem>
#include <string>

namespace tesk {

// Decided once, before anything is written; returns the debug log (empty: standard error).
std::filesystem::path RouteRunOutput(bool verbose);

// The last frame an earlier run left at the screenshot's path (none given: empty) goes, so that the
// file holds this run's last frame or nothing.
void ClearLastFrame(const std::u16string& screenshot);

// The VM's print callback: the text on standard output as a line.
void PrintScriptLine(const char16_t* text);

// The note on standard error when the input file ends before its end: the pass limit came, or a
// wait-line's line did not come in time; `position` names the command it stopped at.
enum class InputEnd { kFrameLimit, kLineNeverCame };
void ReportUnfinishedInput(const std::string& position, InputEnd end);

// A warning line on standard error (and in the debug output): something the run does otherwise than
// asked.
void ReportWarning(const std::string& text);

// The note on standard error at the end of a run with a non-zero exit code: the signal that ended
// it (an exit code above kExitEndSignal) or an error, and the debug log.
void ReportRunError(int exitCode, const std::filesystem::path& debugLog);

}  // namespace tesk
