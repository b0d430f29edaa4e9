// The staged game laid out again in a temporary folder, so that a run writes nothing into the
// staged tree: a Kivo root of its own (the staged core; the component libraries linked one by one
// into real folders, without the component list, so that the core scans them; the staged store),
// a game directory (the classes and tesk.ini copied, the program's resources and the audio folder
// linked), a drive c whose usr/kivo is that root (the program opens its store at "c:/usr/kivo/store/root.kivopack"),
// a runtime folder and a registry file that names the roots and the class folders.
#pragma once

#include <filesystem>
#include <string>

#include "host/run_command.h"
#include "host/temp_dir.h"

namespace tesk::testing {

// The clock's step a frame: every run plays alike however long a frame takes.
constexpr int kClockStepMs = 16;

// How a run's clock moves: a fixed step a frame, or with real time (for what the program paces by
// real time itself: the loading screen, drawn while the game loads).
enum class RunClock { kFixedStep, kReal };

class StagedGame {
 public:
  explicit StagedGame(const std::filesystem::path& stage);

  const std::filesystem::path& dir() const { return dir_.path(); }
  std::filesystem::path kivo() const { return dir() / "kivo"; }
  std::filesystem::path game() const { return dir() / "game"; }
  std::filesystem::path driveC() const { return dir() / "c"; }
  std::filesystem::path runtime() const { return dir() / "run"; }
  std::filesystem::path registry() const { return dir() / "registry.ini"; }
  std::filesystem::path debugLog() const { return dir() / "debug.log"; }

  // Plays the staged Tesk headless in the game folder, as ./tesk run does, on the input file (an
  // empty path: none) for at most `frames` frames, the clock moving `stepMs` (kClockStepMs unless
  // given) a frame instead of following real time (the sounds too), so that the run plays the same
  // on any machine however loaded, unless `clock` says otherwise; its screenshot goes to `shot` and
  // the input's shots beside it, its debug output to debugLog().
  // `more` (variable settings) goes before the run's own. Under the sanitizers, leaks are not
  // looked for in the run: the GL driver loses small blocks it makes inside glTexImage2D, which
  // would fail every run that makes a texture; the libraries' own tests look for leaks of ours.
  CommandOutcome Play(const std::filesystem::path& input, const std::filesystem::path& shot, int frames,
                      const std::string& more = "", RunClock clock = RunClock::kFixedStep,
                      int stepMs = kClockStepMs) const;
  // The game's tesk.ini asks for a screen of the size; a test failure when it names none.
  void SetScreenSize(int width, int height) const;

 private:
  std::filesystem::path stage_;
  TempDir dir_;
};

}  // namespace tesk::testing
