/*
 * Runs the game inside one window. The constructor records the limits, switches to a manual clock
 * when a step is given and starts the input player. GameFormCreate opens the window, checks and
 * reads tesk.ini, reads the framework root from the registry, copies the rasterizer module, starts
 * the core and registers the cursors. The first FormActivate applies the display options, calls
 * StartGame, turns its result into an exit code and closes the form. ProcessPendingMessages is the
 * pump handed to the game: it plays one input command, handles window messages, then OnFrame moves
 * the clock and checks signals, the input's give-up and the pass limit.
 */
#include "game_form.h"

#include "animated_cursors.h"
#include "game_calls.h"
#include "game_paths.h"
#include "host_record.h"
#include "platform/ini_file.h"
#include "input_routing.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo_loader.h"
#include "option_checks.h"
#include "options.h"
#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/debug_output.h"
#include "platform/end_signals.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/utf.h"
#include "rasterizer_module.h"
#include "run_output.h"
#include "report.h"
#include "start_game.h"

namespace tesk {

namespace {

constexpr char16_t kCaption[] = u"Tesk 2003";
constexpr int kFormWidth = 1024;
constexpr int kFormHeight = 768;
// The buffer size, in bytes, for reading the registry's Root value.
constexpr uint32_t kRootValueBytes = 256;

// Lets the static pump and the input player's callbacks reach the live form.
TGameForm* gForm = nullptr;

int32_t SetScreenCursorById(uint32_t id) {
  platform::SetScreenCursor(static_cast<int32_t>(id));
  return 1;
}

// Where an input file's shots go: beside the screenshot, else into the user's state folder (never
// the current folder, which may be a source tree).
std::filesystem::path ShotFolder(const std::u16string& screenshot) {
  // With a screenshot of "out/last.png", shots go into "out".
  if (!screenshot.empty()) return platform::NativePath(screenshot).parent_path();
  std::filesystem::path folder = platform::UserStateFile("shots");
  std::error_code ignored;
  // A failure to create the folder is ignored here.
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

// The input file's saves and loads go to the running game (without one they fail); its quit ends
// the run.
GameCalls CallsOnTheRunningGame() {
  return {
      .save = [](int32_t slot, const std::u16string& description) {
        const HostRecord* host = Host();
        // False while there is no host or game yet, for example during the start.
        return host && host->game && game::SaveC(host->game, slot, description.c_str());
      },
      .load = [](int32_t slot) {
        const HostRecord* host = Host();
        return host && host->game && game::LoadC(host->game, slot);
      },
      .quit = [] {
        // After the form is destroyed gForm is null, so a late quit does nothing.
        if (gForm) gForm->EndRun();
      },
  };
}

}  // namespace

TGameForm::TGameForm(RunLimits limits, std::filesystem::path resourceFile)
    : limits_(std::move(limits)), resourceFile_(std::move(resourceFile)) {
  gForm = this;
  // The manual clock starts from the current monotonic ticks; OnFrame then moves it forward each
  // pass.
  if (limits_.clockStep) platform::SetManualClock(platform::MonotonicTicks());
  if (!limits_.input.empty()) {
    // Listening starts now, so that a wait-line also hears what the start writes.
    input_ = std::make_unique<InputPlayer>(std::move(limits_.input), ShotFolder(limits_.screenshot),
                                           CallsOnTheRunningGame());
  }
}

TGameForm::~TGameForm() {
  if (window_) window_->Destroy();
  // Cleared only if it still points at this form.
  if (gForm == this) gForm = nullptr;
  // Goes back to real time only when the constructor switched to the manual clock.
  if (limits_.clockStep) platform::UseRealClock();
}

bool TGameForm::GameFormCreate() {
  std::string error;
  window_ = platform::Window::Create(kCaption, kFormWidth, kFormHeight, &error);
  if (!window_) {
    ShowMessage(kivo::Format(u"Cannot open the main window: %s", error));
    exitCode_ = kExitCoreStartFailed;
    return false;
  }
  InstallHandlers();
  platform::SetScreenCursor(platform::kCursorNone);
  screenSaverWasActive_ = platform::ScreenSaverEnabled();

  // Warnings are reported first; the file is read below either way.
  for (const std::string& warning : CheckOptionsFile(platform::NativePath(JoinPath(GameRoot(), u"tesk.ini"))))
    ReportWarning(warning);
  platform::IniFile options(platform::NativePath(JoinPath(GameRoot(), u"tesk.ini")));
  const int32_t driver = options.ReadInteger(kVideoDriver, "Driver", 1);
  // Writing back what was read puts the default into the file when the key is missing, once
  // UpdateFile runs.
  options.WriteInteger(kVideoDriver, "Driver", driver);
  // Used only to tell RegisterAnimatedCursors whether the width is 800.
  const int32_t width = options.ReadInteger(kVideoResolution, "Width", kFormWidth);

  std::u16string frameworkRoot;
  switch (platform::ReadRegistryValue(std::u16string(u"HKEY_LOCAL_MACHINE\\") + kKivoKey, u"Root", kRootValueBytes,
                                      frameworkRoot)) {
    // A missing key is the only registry result that stops the start; any other failure goes on
    // with an empty root.
    case platform::RegistryResult::kKeyMissing:
      platform::ShowMessageBox(kKivoInitializationError,
                               kivo::Format(u"Cannot open Kivo Root Registry key (expected in): %s", kKivoKey));
      ReportKivoRootUnread(platform::RegistryResult::kKeyMissing, kRootValueBytes);
      // Closing gives back the screen saver state that was recorded just above.
      FormClose();
      exitCode_ = kExitCoreStartFailed;
      return false;
    case platform::RegistryResult::kOk:
      break;
    default:
      // Without a readable root there is no module to choose; the core start reports the root.
      frameworkRoot.clear();
      break;
  }
  if (!frameworkRoot.empty()) CopyRasterizerModule(frameworkRoot, driver);
  options.UpdateFile();

  flag_ = 0;
  // The video-capture object is only made; nothing uses it.
  capture_.state = 0;
  capture_.buffer = capture_.own;

  if (!StartKivo()) {
    ShowMessage(u"Couldn't start game -- check error log");
    exitCode_ = kExitCoreStartFailed;
    return false;
  }
  coreStarted_ = true;
  if (!RegisterAnimatedCursors(resourceFile_, width == 800, &error)) {
    ShowMessage(platform::FromUtf8(error));
    exitCode_ = kExitCoreStartFailed;
    return false;
  }
  platform::SetScreenCursor(kCursorWait);
  // The screen saver is turned off only if it was on; FormClose restores it.
  if (screenSaverWasActive_) platform::SetScreenSaverEnabled(false);
  return true;
}

void TGameForm::FormActivate() {
  // The flag is set before the game runs, so activations during the game return at once; nothing
  // runs if the core never started.
  if (StartFlag() || !coreStarted_) return;
  SetStartFlag();

  platform::IniFile options(OptionsFile());
  int32_t width = options.ReadInteger(kVideoResolution, "Width", kFormWidth);
  options.WriteInteger(kVideoResolution, "Width", width);
  int32_t height = options.ReadInteger(kVideoResolution, "Height", kFormHeight);
  options.WriteInteger(kVideoResolution, "Height", height);
  const int32_t fullScreen = options.ReadInteger(kVideoResolution, "Full Screen", 1);
  options.WriteInteger(kVideoResolution, "Full Screen", fullScreen);
  const int32_t depth = options.ReadInteger(kVideoResolution, "Depth", 32);
  options.WriteInteger(kVideoResolution, "Depth", depth);
  const std::string capturePath = options.ReadString(kVideoCapture, "Path", "c:\\");
  options.WriteString(kVideoCapture, "Path", capturePath);
  capturePath_ = platform::FromUtf8(capturePath);
  options.UpdateFile();

  if (fullScreen != 0) {
    const platform::FullScreenResult mode = window_->SetFullScreen(width, height, depth);
    window_->SetPosition(0, 0);
    if (mode == platform::FullScreenResult::kFailed)
      ShowMessage(u"Cannot run in fullscreen mode (ChangeDisplaySettings() -- failed)");
  } else {
    window_->SetPosition(0, 0);
  }
  SetCursorCallback(SetScreenCursorById);
  // The options file keeps what it asked for; this run's window fits the display.
  int displayWidth = 0, displayHeight = 0;
  if (!window_->DisplaySize(&displayWidth, &displayHeight)) displayWidth = displayHeight = 0;
  // The options file was already updated, so it keeps the asked size while this run uses the
  // fitted one.
  if (const std::string fitted = FitWindowToDisplay(displayWidth, displayHeight, &width, &height); !fitted.empty())
    ReportWarning(fitted);
  window_->SetClientSize(width, window_->height());
  window_->SetClientSize(width, height);

  const int32_t result = StartGame(window_->handle(), static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                   32, 24, ProcessPendingMessages);
  // A result of 0 gives exit 2 and -1 gives exit 3; any other result keeps the current code.
  if (result == 0) {
    ShowMessage(u"Game startup failed!");
    exitCode_ = kExitGameStartFailed;
  } else if (result == -1) {
    ShowMessage(u"Tesk has encountered an error. Please click OK to continue");
    exitCode_ = kExitGameCrashed;
  }
  // Only a normal exit becomes 4; a start failure or a crash wins over unfinished input.
  if (exitCode_ == kExitNormal && inputUnfinished_) exitCode_ = kExitInputUnfinished;
  FormClose();
}

void TGameForm::FormClose() {
  // closed_ makes a second close do nothing; OnFrame also reads it.
  if (closed_) return;
  closed_ = true;
  RequestQuit();
  // No taskbar to bring back here; the screen saver goes back to how it was.
  platform::SetScreenSaverEnabled(screenSaverWasActive_);
}

void TGameForm::InstallHandlers() {
  platform::WindowHandlers handlers;
  handlers.close = [this] { FormClose(); };
  handlers.activate = [this] { FormActivate(); };
  handlers.resize = [](int width, int height) {
    // Resize, press, move and wheel are forwarded only after the game has started; double click
    // and key down are always forwarded.
    if (StartFlag()) ForwardResize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  };
  handlers.mouseDown = [](platform::MouseButton, bool left, bool right, int x, int y) {
    if (StartFlag()) ForwardMouseDown(left, right, x, y);
  };
  handlers.mouseMove = [](bool left, bool right, int x, int y) {
    if (StartFlag()) ForwardMouseMove(left, right, x, y);
  };
  handlers.doubleClick = [] { ForwardDblClick(); };
  handlers.keyDown = [](uint32_t key, bool shift) { ForwardKeyDown(key, shift); };
  handlers.wheel = [](int x, int y, int delta) {
    if (StartFlag()) ForwardMouseWheel(x, y, delta);
  };
  window_->SetHandlers(std::move(handlers));
}

void TGameForm::ProcessPendingMessages() {
  // The input command goes first so that its events are handled in the same pass before OnFrame
  // counts it.
  if (gForm) gForm->PlayInput();
  platform::ProcessMessages();
  if (gForm) gForm->OnFrame();
}

void TGameForm::PlayInput() {
  if (input_ && window_) input_->Step(*window_);
}

void TGameForm::OnFrame() {
  // SIGINT or SIGTERM closes the window as the player does.
  if (platform::EndSignal() != 0 && !closed_) window_->PostClose();
  // A step of 16 moves the clock 16 × (kTicksPerSecond / 1000) ticks, using integer division.
  if (limits_.clockStep) platform::AdvanceClock(uint64_t{limits_.clockStep} * (platform::kTicksPerSecond / 1000));
  // inputUnfinished_ makes the give-up be reported once; the pass is not counted.
  if (input_ && input_->gaveUp() && !inputUnfinished_) {
    inputUnfinished_ = true;
    ReportUnfinishedInput(input_->Position(), InputEnd::kLineNeverCame);
    EndRun();
    return;
  }
  // frames 0 means no limit and no counting; with frames 3, the third pass ends the run, and later
  // passes do not match again.
  if (limits_.frames == 0 || ++pumps_ != limits_.frames) return;
  // Input still unfinished at the limit makes the exit 4 after the game returns.
  if (input_ && !input_->finished()) {
    inputUnfinished_ = true;
    ReportUnfinishedInput(input_->Position(), InputEnd::kFrameLimit);
  }
  EndRun();
}

void TGameForm::EndRun() {
  if (!limits_.screenshot.empty()) {
    HostRecord* host = Host();
    // A screenshot that fails is only logged; the window still closes.
    if (!host || !kivo::rasterizer::Screenshot(host->rasterizer, limits_.screenshot.c_str()))
      platform::DebugOutput(kivo::Format(u"No screenshot written to %s", limits_.screenshot));
  }
  window_->PostClose();
}

}  // namespace tesk
