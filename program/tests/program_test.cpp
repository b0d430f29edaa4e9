/*
 * A per-test sandbox for running the Kivo loader and the built program. SetUp points the runtime,
 * drive C and state directories at the fixture's temporary directory, clears the fixture control
 * variables and records every cursor change into `cursors_`. Each test then calls Prepare before
 * touching `host_`: it builds the CoreHost with the requested components, installs the optional
 * fixture modules and rasterizer links, and writes the registry. Trace reads the host's debug log
 * back as "raise:" and fixture-call entries. RunProgram forks the staged program with its output
 * captured in files, and TearDown removes the observer and the directory variables.
 */
#include "program_test.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sstream>

#include "build_paths.h"
#include "platform/cursors.h"

namespace tesk::testing {

namespace {

// A raised-error line has the form "[ERROR RAISED]: (…) TEXT". Trace keeps only the TEXT after the
// first ") " that follows this prefix.
constexpr std::string_view kRaised = "[ERROR RAISED]: (";
// Lines a test component writes start with this prefix, and Trace keeps what follows it.
constexpr std::string_view kFixture = "fixture: ";

}  // namespace

void ProgramTest::SetUp() {
  // SDL's offscreen driver lets window and renderer code run with no display attached.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::filesystem::create_directories(runtimeDir());
  std::filesystem::create_directories(gameDir());
  // Both directories are created first, so the paths exported here already exist when anything
  // uses them.
  setenv("XDG_RUNTIME_DIR", runtimeDir().c_str(), 1);
  // The store pack that Prepare writes lies under dir_/c, which is the directory exported here.
  setenv("TESK_DRIVE_C", (dir_.path() / "c").c_str(), 1);
  // Where a run without $TESK_DEBUG_LOG keeps its debug log.
  setenv("XDG_STATE_HOME", stateDir().c_str(), 1);
  // setenv lasts for the whole process, so a control variable set by an earlier test would
  // otherwise reach this test's components and its forked program.
  unsetenv("PROGRAM_FIXTURE_FAIL");
  unsetenv("PROGRAM_FIXTURE_RUN");
  unsetenv("PROGRAM_FIXTURE_CRASH");
  unsetenv("PROGRAM_FIXTURE_PRINT");
  unsetenv("PROGRAM_FIXTURE_SIGNAL");
  // The lambda captures `this`, so TearDown must reset the observer before the fixture is
  // destroyed.
  platform::SetCursorObserver([this](int id) { cursors_.push_back(id); });
}

void ProgramTest::TearDown() {
  platform::SetCursorObserver(nullptr);
  // SDL_VIDEODRIVER is left set, and later tests overwrite it anyway.
  unsetenv("TESK_DRIVE_C");
  unsetenv("XDG_RUNTIME_DIR");
  unsetenv("XDG_STATE_HOME");
}

void ProgramTest::Prepare(const Layout& layout) {
  // These components are always present, and RTInstanceStore is added only when `layout.store` is
  // set.
  std::vector<std::string_view> components = {"RTComponent", "RTStream", "RTMemoryStream", "RTBrellinFileStream",
                                              "RTResource"};
  if (layout.store) {
    components.push_back("RTInstanceStore");
    // An empty pack (an index of no entries) where the program opens its store.
    const std::filesystem::path pack = dir_.path() / "c/usr/kivo/store/root.kivopack";
    std::filesystem::create_directories(pack.parent_path());
    WriteFile(pack, std::string(4, '\0'));
  }
  // Each call replaces `host_`. kivoRoot() depends on it, so the rasterizer links are made after
  // this line.
  host_ = std::make_unique<CoreHost>(components);
  const std::filesystem::path fixtures(tesk::BuildPath(PROGRAM_FIXTURE_DIR));
  if (layout.varno) host_->InstallComponent(fixtures / "program_fixture_varno.so");
  if (layout.game) host_->InstallComponent(fixtures / "program_fixture_game.so");
  if (layout.rasterizer) {
    const std::filesystem::path bin = kivoRoot() / "components/bin";
    std::filesystem::create_directories(bin);
    // Symlinks leave the built modules in place, so the tests always load the current build.
    for (const char* module : {"rtrasterizer.ogl", "rtrasterizer.pix"})
      std::filesystem::create_symlink(tesk::BuildPath(TESK_COMPONENT_DIR) / "bin" / module, bin / module);
  }
  std::string registry;
  // The Root value is the host root exactly as given. GetKivoRootPath appends "core/kivocore.so"
  // directly, so the root string must end with a separator.
  if (layout.kivoKey) registry += "[HKEY_LOCAL_MACHINE\\Software\\Ostrawen\\Kivo\\1.0]\nRoot=" + kivoRoot().string() + "\n";
  if (layout.teskKey) {
    registry += "[HKEY_LOCAL_MACHINE\\Software\\Brellin Interactive\\Tesk]\n";
    // Varno Paths is one semicolon-separated value naming classes and classes/tesk.
    if (layout.gameRoot) registry += "Root=" + gameDir().string() + "/\n";
    registry += "Varno Paths=" + gameDir().string() + "/classes;" + gameDir().string() + "/classes/tesk\n";
  }
  // The registry is written even when it is empty (both keys off), which replaces any earlier
  // content.
  host_->WriteRegistry(registry);
}

void ProgramTest::WriteOptions(std::string_view text) const { WriteFile(gameDir() / "tesk.ini", text); }

std::string ProgramTest::Options() const { return ReadFile(gameDir() / "tesk.ini"); }

// For example, "[ERROR RAISED]: (x) Boom" becomes "raise: Boom" and "fixture: RTTeskGame.Main()"
// becomes "RTTeskGame.Main()". Every other line, and any raised line without ") ", is dropped.
std::vector<std::string> ProgramTest::Trace() const {
  std::vector<std::string> trace;
  std::istringstream log(host_->DebugLog());
  std::string line;
  while (std::getline(log, line)) {
    // Calling rfind at position 0 is a starts-with test.
    if (line.rfind(kRaised, 0) == 0) {
      const size_t close = line.find(") ", kRaised.size());
      if (close != std::string::npos) trace.push_back("raise: " + line.substr(close + 2));
    } else if (line.rfind(kFixture, 0) == 0) {
      trace.push_back(line.substr(kFixture.size()));
    }
  }
  return trace;
}

ProcessResult ProgramTest::RunProgram(const std::vector<std::string>& arguments, int pendingSignal) const {
  ProcessResult result;
  const std::filesystem::path out = dir_.path() / "stdout.txt";
  const std::filesystem::path err = dir_.path() / "stderr.txt";
  const std::filesystem::path program = tesk::BuildPath(TESK_PROGRAM);
  // Everything up to execv runs in the child only. The parent goes straight on to waitpid.
  const pid_t child = fork();
  if (child == 0) {
    // The kernel sends SIGKILL to the child if the test process dies, and this setting stays in
    // force after execv.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The two files replace stdout and stderr, so the program's output is written into them.
    dup2(outFd, 1);
    dup2(errFd, 2);
    // Exit codes 126 (chdir failed) and 127 (execv failed) let a test tell a failed launch apart
    // from the program's own exit.
    if (chdir(gameDir().c_str()) != 0) _exit(126);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Blocked signals stay pending across execve, so the program receives the signal only when it
    // unblocks it.
    if (pendingSignal != 0) {
      sigset_t held;
      sigemptyset(&held);
      sigaddset(&held, pendingSignal);
      sigprocmask(SIG_BLOCK, &held, nullptr);
      raise(pendingSignal);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // However loaded the machine, the run takes the time it takes: a run that never ends is the test
  // driver's timeout to end, and the child dies with the test.
  int status = 0;
  // There is no timeout here. A run that never ends is stopped by the test driver.
  waitpid(child, &status, 0);
  result.exited = WIFEXITED(status);
  // exitCode stays -1 when the child was killed by a signal, and signal stays 0 for a normal exit.
  result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // The files are read only after the child has ended, so they hold all of its output.
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

// If no entry equals `first`, start is the end iterator and the result is empty.
std::vector<std::string> From(const std::vector<std::string>& trace, std::string_view first) {
  const auto start = std::find(trace.begin(), trace.end(), first);
  return std::vector<std::string>(start, trace.end());
}

// Only whole entries count, and a substring of an entry never matches.
bool Contains(const std::vector<std::string>& trace, std::string_view entry) {
  return std::find(trace.begin(), trace.end(), entry) != trace.end();
}

}  // namespace tesk::testing
