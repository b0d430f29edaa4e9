// The debug output: one UTF-8 line per call, on standard error or into the file $TESK_DEBUG_LOG
// names, as RouteDebugOutput decided at the program's start.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

void DebugOutput(std::u16string_view text);

// A failure the user must see (a missing or damaged file, named with its path), headed by the running
// program's name: a line of the debug output marked "[FAILED] " (the mark that finds the failures
// among the log's reports) and, when
// the debug output is kept in a log file, the text on standard error too.
void ReportFailure(std::u16string_view text);

// Hears every debug output text as it is written, wherever it goes (one listener; an empty one
// removes it). Used by the program's scripted input to wait for a line.
using DebugOutputListener = std::function<void(std::u16string_view text)>;
void SetDebugOutputListener(DebugOutputListener listener);

// How a program takes the log $TESK_DEBUG_LOG names: emptied at its start, as Tesk takes the log of
// the run it records, or added to, as the tools and the benchmarks take it (./tesk bench empties
// its log once, and each benchmark program adds its lines).
enum class NamedLog { kAppend, kAfresh };

// Where a program's debug output goes, decided once at its start: on standard error when
// `toStandardError`; else into the file $TESK_DEBUG_LOG names, taken as `named` says; else into
// `ownLog`, started afresh (its folder made), which the variable then names for the programs this
// one starts. Returns the file, or an empty path for standard error (also when a log to start
// afresh cannot be written).
std::filesystem::path RouteDebugOutput(bool toStandardError, const std::filesystem::path& ownLog,
                                       NamedLog named = NamedLog::kAppend);

// A file of the user's state folder for Tesk's logs: $XDG_STATE_HOME/tesk/NAME, else
// ~/.local/state/tesk/NAME.
std::filesystem::path UserStateFile(std::string_view name);

}  // namespace platform
