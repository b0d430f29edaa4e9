/*
 * Lays the staged game out again in a temporary folder and runs the game binary against it. The
 * constructor mirrors, links and copies the stage's pieces so that a run writes only inside that
 * folder. Play builds one shell command from environment settings and flags and runs it there.
 * SetScreenSize rewrites the copied tesk.ini, so it is meant to be called before Play.
 */
#include "host/staged_game.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tesk::testing {

namespace fs = std::filesystem;

namespace {

// Every file of `from` linked into real folders under `to`.
void Mirror(const fs::path& from, const fs::path& to) {
  // Directories become real folders and files become symlinks, so a file a run creates lands in
  // the temporary tree.
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    if (entry.is_directory()) {
      Mirror(entry.path(), to / entry.path().filename());
    } else {
      fs::create_symlink(entry.path(), to / entry.path().filename());
    }
  }
}

}  // namespace

StagedGame::StagedGame(const fs::path& stage) : stage_(stage) {
  fs::create_directories(kivo());
  fs::create_directory_symlink(stage / "kivo/core", kivo() / "core");
  Mirror(stage / "kivo/components", kivo() / "components");
  // Since Mirror made this entry a link, removing it deletes only the link and leaves the staged
  // file in place.
  fs::remove(kivo() / "components/kivoreg.db");
  fs::create_directories(kivo() / "store");
  fs::create_symlink(stage / "kivo/store/root.kivopack", kivo() / "store/root.kivopack");
  fs::create_directories(game() / "classes");
  // Copied rather than linked, so that SetScreenSize's edits of tesk.ini stay out of the staged
  // tree.
  fs::copy(stage / "game/classes", game() / "classes", fs::copy_options::recursive);
  fs::copy_file(stage / "game/tesk.ini", game() / "tesk.ini");
  fs::create_symlink(stage / "game/Tesk.resource", game() / "Tesk.resource");
  fs::create_directory_symlink(stage / "game/audio", game() / "audio");
  fs::create_directories(driveC() / "usr");
  fs::create_directory_symlink(kivo(), driveC() / "usr/kivo");
  fs::create_directories(runtime());
  const std::string classes = game().string() + "/classes";
  // Varno Paths joins the classes folder and its tesk subfolder with ';'.
  WriteFile(registry(), "[HKEY_LOCAL_MACHINE\\Software\\Ostrawen\\Kivo\\1.0]\nRoot=" + kivo().string() +
                            "/\n[HKEY_LOCAL_MACHINE\\Software\\Brellin Interactive\\Tesk]\nRoot=" + game().string() +
                            "/\nVarno Paths=" + classes + ";" + classes + "/tesk\n");
}

CommandOutcome StagedGame::Play(const fs::path& input, const fs::path& shot, int frames, const std::string& more,
                                RunClock clock, int stepMs) const {
  // The ${ASAN_OPTIONS:+...} expansion keeps any options already set and adds detect_leaks=0.
  // `more` is pasted in with no separator after it, so it must end with a space.
  const std::string environment =
      "env TESK_DEBUG_LOG=" + Quoted(debugLog().string()) + " " + more +
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" TESK_REGISTRY=" + Quoted(registry().string()) +
      " TESK_DRIVE_C=" + Quoted(driveC().string()) + " XDG_RUNTIME_DIR=" + Quoted(runtime().string()) +
      " SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ";
  // The --step flag goes only with the fixed clock, and --input only when a path is given.
  return RunCommand("cd " + Quoted(game().string()) + " && " + environment + Quoted((stage_ / "game/Tesk").string()) +
                        " --frames " + std::to_string(frames) +
                        (clock == RunClock::kFixedStep ? " --step " + std::to_string(stepMs) : std::string()) +
                        " --screenshot " + Quoted(shot.string()) +
                        (input.empty() ? std::string() : " --input " + Quoted(input.string())),
                    dir());
}

void StagedGame::SetScreenSize(int width, int height) const {
  const fs::path ini = game() / "tesk.ini";
  std::string settings = ReadFile(ini);
  // Each key's first occurrence is replaced up to its line's end, so "Width=1024" becomes
  // "Width=800". On a last line with no newline, the count comes out past the end and replace
  // stops at the string's end.
  for (const auto& [key, value] : {std::pair{"Width=", width}, std::pair{"Height=", height}}) {
    const size_t at = settings.find(key);
    // ASSERT returns from this function on failure, so the file is then left unwritten.
    ASSERT_NE(at, std::string::npos) << key;
    settings.replace(at, settings.find('\n', at) - at, key + std::to_string(value));
  }
  WriteFile(ini, settings);
}

}  // namespace tesk::testing
