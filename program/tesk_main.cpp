// Tesk: the game program. It starts as a single instance, opens its main window, starts the core
// and runs the game script, whose VM calls back into the window's message pump. A start refused
// because another instance runs touches nothing of it: the guard comes before the debug output is
// routed (which starts the debug log afresh) and before the last frame of an earlier run is cleared.
// The executable (main.cpp) loads this library and runs TeskMain.
//
//   Tesk [--frames N] [--step MS] [--screenshot FILE.png] [--input FILE] [--verbose] [--help]
//
// Started without $TESK_REGISTRY or $TESK_DRIVE_C, the program takes those of the staged tree it
// stands in (platform/staged_tree.h). --frames closes the main window after N passes of the
// message pump (headless runs); with --screenshot the rasterizer first writes the last frame shown.
// --step moves the clock by a fixed step each pass instead of real time (repeatable runs). --input
// plays an input file (input_player.h). The debug output goes into the debug log, or with
// --verbose to standard error (run_output.h). Exit codes: 0 normal end, 1 the core or the program's
// resources did not start (the reason named on standard error), 2 the game did not start (its
// store missing or damaged among the causes), 3 the game crashed, 4 the frame limit came before the
// input file's end, 5 another instance already runs (nothing started), 64 bad arguments or a
// refused input file, 128 + N signal N (SIGINT, SIGTERM) ended the run: either, held back by the
// executable from its first instruction, is taken as TeskMain begins; once the game runs it closes
// the window as the player does, and one that came before ends the program before the game starts.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "animated_cursors.h"
#include "command_line.h"
#include "game_form.h"
#include "input_script.h"
#include "platform/debug_output.h"
#include "platform/end_signals.h"
#include "platform/single_instance.h"
#include "platform/staged_tree.h"
#include "platform/utf.h"
#include "report.h"
#include "run_output.h"

namespace {

constexpr int kExitUsage = 64;
constexpr char16_t kSingleInstanceGuard[] = u"Tesk: THE GAME";

int Run(const tesk::RunLimits& limits) {
  try {
    tesk::TGameForm form(limits, tesk::ProgramResourceFile());
    if (!form.GameFormCreate()) return form.exitCode();
    form.window()->Show();
    form.FormActivate();
    return form.exitCode();
  } catch (const std::exception& error) {
    tesk::ShowMessage(platform::FromUtf8(error.what()));
    return tesk::kExitCoreStartFailed;
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int TeskMain(int argc, char** argv) {
  platform::CatchEndSignals();
  platform::UseStagedTree();
  std::string refused;
  auto line = tesk::ParseCommandLine(argc, argv, &refused);
  if (!line) {
    std::fprintf(stderr, "Tesk: %s\n%s", refused.c_str(), tesk::kUsage);
    return kExitUsage;
  }
  if (line->help) {
    std::printf("%s%s", tesk::kUsage, tesk::kOptions);
    return 0;
  }
  if (!line->input.empty()) {
    std::string error;
    std::optional<tesk::InputScript> input = tesk::LoadInputScript(line->input, &error);
    if (!input) {
      std::fprintf(stderr, "Tesk: the input file is refused: %s\n", error.c_str());
      return kExitUsage;
    }
    line->limits.input = std::move(*input);
  }
  std::string unguarded;
  if (platform::CheckSecondInstance(kSingleInstanceGuard, &unguarded)) {
    // Not a success: a script that starts the game must see that this one did not run.
    tesk::ShowMessage(u"Another instance of Tesk is already running");
    return tesk::kExitAnotherInstance;
  }
  const std::filesystem::path log = tesk::RouteRunOutput(line->verbose);
  if (!unguarded.empty()) platform::DebugOutput(platform::FromUtf8(unguarded));
  tesk::ClearLastFrame(line->limits.screenshot);
  int code = platform::EndSignal() != 0 ? tesk::kExitNormal : Run(line->limits);
  // A signal ends the run with its status, unless the run failed otherwise first.
  if (code == tesk::kExitNormal && platform::EndSignal() != 0) code = tesk::kExitEndSignal + platform::EndSignal();
  if (code != tesk::kExitNormal) tesk::ReportRunError(code, log);
  return code;
}
