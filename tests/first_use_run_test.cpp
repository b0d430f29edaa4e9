// A new player's first runs of the staged game: refused options named one a line, a tesk.ini with
// values the game cannot use started on its defaults with a line each (random bytes set aside),
// missing content and a class that does not compile named with its path on the terminal, and a
// screenshot of a window on an X server that holds the frame.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"
#include "kivo/support/pack_index.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::CommandOutcome;
using tesk::testing::Quoted;

// Enough passes for the game to start and show its first frames.
constexpr int kFrames = 60;

// The game binary inside the staged tree; each test runs it from its own staged copy or temporary
// folder.
fs::path Program() { return tesk::BuildPath(TESK_STAGE_DIR) / "game/Tesk"; }

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
  // Splits on '\n' with no empty piece after a final newline: "a\nb\n" and "a\nb" both give {"a",
  // "b"}, and empty text gives no lines, so counts of lines equal counts of messages.
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    // With no further newline the rest of the text is the last line and the loop ends at the
    // text's size.
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST(FirstUseRun, ARefusedOptionIsNamedBeforeTheUsageAndNothingStarts) {
  tesk::testing::TempDir dir;
  const std::string usage =
      "usage: Tesk [--frames N] [--step MS] [--screenshot FILE.png] [--input FILE] [--verbose] [--help]";
  // Each refused argument set must end with status 64, write nothing to standard output, and write
  // exactly two lines to standard error: one starting "Tesk: " that quotes the arguments, then the
  // usage.
  for (const char* arguments : {"--frames 0", "--frames -5", "--frames abc", "--step 0", "--step 99999", "--bogus"}) {
    SCOPED_TRACE(arguments);
    const CommandOutcome run =
        tesk::testing::RunCommand("env TESK_DEBUG_LOG=" + Quoted((dir.path() / "debug.log").string()) + " " +
                                      Quoted(Program().string()) + " " + arguments,
                                  dir.path());
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines[0].rfind("Tesk: ", 0), 0u) << run.err;
    EXPECT_NE(lines[0].find(arguments), std::string::npos) << run.err;
    EXPECT_EQ(lines[1], usage);
    // No debug log may appear in the folder, which the test takes as the game having refused its
    // arguments before starting anything.
    EXPECT_FALSE(fs::exists(dir.path() / "debug.log"));
  }
}

TEST(FirstUseRun, AnOptionsFileTheGameCannotUseStartsOnItsDefaultsWithALineEach) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  // Every value here is one the game must refuse: too wide, too short, an unknown driver, a volume
  // below range, a word and a volume above range.
  tesk::testing::WriteFile(staged.game() / "tesk.ini",
                           "[Video Resolution]\nWidth=99999\nHeight=5\nFull Screen=0\n[Video Driver]\nDriver=7\n"
                           "[Audio]\nMaster Volume=-3\nEffects Volume=abc\nMusic Volume=21\n");
  const CommandOutcome run = staged.Play({}, staged.dir() / "shot.png", kFrames);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> named;
  // Each line is cut before " is not a value" so only the file, section and key=value are
  // compared; the expected list also fixes their order to the file's order.
  for (const std::string& line : Lines(run.err)) named.push_back(line.substr(0, line.find(" is not a value")));
  EXPECT_EQ(named, (std::vector<std::string>{
                       "Tesk: tesk.ini: [Video Resolution] Width=99999", "Tesk: tesk.ini: [Video Resolution] Height=5",
                       "Tesk: tesk.ini: [Video Driver] Driver=7", "Tesk: tesk.ini: [Audio] Master Volume=-3",
                       "Tesk: tesk.ini: [Audio] Effects Volume=abc", "Tesk: tesk.ini: [Audio] Music Volume=21"}))
      << run.err;
  // A 1024 x 768 shot shows the game started on the default resolution, not on Width=99999 and
  // Height=5.
  const tesk::testing::PngImage shot = tesk::testing::PngImage::Load(staged.dir() / "shot.png");
  EXPECT_EQ(shot.width, 1024);
  EXPECT_EQ(shot.height, 768);
  // The next start finds the defaults in the file and says nothing.
  const CommandOutcome again = staged.Play({}, staged.dir() / "shot.png", kFrames);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err, "");
}

TEST(FirstUseRun, AnOptionsFileOfRandomBytesIsSetAsideWithOneLineAndTheGameStartsOnTheDefaults) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  // The explicit length of 12 keeps the bytes after the embedded "\x00" and the literal's
  // terminating null byte, which the constructor taking no length would drop.
  const std::string random("\x01\xff\x93[\x00=\x7f\n\x80=\x81", 12);
  tesk::testing::WriteFile(staged.game() / "tesk.ini", random);
  const CommandOutcome run = staged.Play({}, staged.dir() / "shot.png", kFrames);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_EQ(lines[0].rfind("Tesk: tesk.ini: ", 0), 0u) << run.err;
  EXPECT_NE(lines[0].find("is not an options file"), std::string::npos) << run.err;
  // The unreadable file is moved aside byte for byte under the name tesk.ini.damaged, not deleted.
  EXPECT_EQ(tesk::testing::ReadFile(staged.game() / "tesk.ini.damaged"), random);
  const tesk::testing::PngImage shot = tesk::testing::PngImage::Load(staged.dir() / "shot.png");
  EXPECT_EQ(shot.width, 1024);
  EXPECT_EQ(shot.height, 768);
}

// The staged store without the index entry of one instance: the instance is gone, the rest stays.
std::string StoreWithout(const fs::path& store, std::u16string_view path) {
  // The store starts with a 4-byte index length in bytes, read in host byte order, followed by
  // 12-byte entries whose first 4 bytes are a key; everything after the index is copied unchanged.
  const std::string bytes = tesk::testing::ReadFile(store);
  uint32_t length = 0;
  std::memcpy(&length, bytes.data(), 4);
  const uint32_t key = kivo::PathKey(path);
  std::string index;
  // Keeps each entry whose key differs from the path's key: an index of 36 bytes with one match
  // leaves 24.
  for (uint32_t at = 4; at < 4 + length; at += 12) {
    uint32_t entryKey = 0;
    std::memcpy(&entryKey, bytes.data() + at, 4);
    if (entryKey != key) index += bytes.substr(at, 12);
  }
  // Exactly one entry must match; a path with no entry or with two fails here.
  EXPECT_EQ(index.size() + 12, length) << "one entry left out";
  const auto shorter = static_cast<uint32_t>(index.size());
  // Writes the new length in the same host byte order that memcpy read it in, then the kept
  // entries, then the bytes that followed the old index.
  return std::string(reinterpret_cast<const char*>(&shorter), 4) + index + bytes.substr(4 + length);
}

TEST(FirstUseRun, MissingContentIsNamedWithItsPathOnTheTerminal) {
  const fs::path stage = tesk::BuildPath(TESK_STAGE_DIR);
  struct Missing {
    const char* what;
    int status;
    void (*remove)(const tesk::testing::StagedGame& staged);
    std::string (*named)(const tesk::testing::StagedGame& staged);  // the terminal's line
  };
  // Each row breaks one part of a fresh staged game and gives the exit status it expects: 2 where
  // the game cannot start, 0 where it goes on without the part, like the sound bank and the font.
  const Missing rows[] = {
      {"the store", 2,
       [](const tesk::testing::StagedGame& staged) { fs::remove(staged.kivo() / "store/root.kivopack"); },
       [](const tesk::testing::StagedGame& staged) {
         return "Tesk: the instance store c:/usr/kivo/store/root.kivopack (" +
                (staged.driveC() / "usr/kivo/store/root.kivopack").string() +
                ") is missing or cannot be opened; the game cannot start";
       }},
      {"a store cut short", 2,
       [](const tesk::testing::StagedGame& staged) {
         const fs::path store = staged.kivo() / "store/root.kivopack";
         const std::string bytes = tesk::testing::ReadFile(store);
         // The store is a symbolic link (the font row reads it with read_symlink), so it is
         // removed first and the cut copy is written as a new file in this staged copy.
         fs::remove(store);
         // 40000 bytes is the size the expected message quotes as what the pack holds.
         tesk::testing::WriteFile(store, bytes.substr(0, 40000));
       },
       [](const tesk::testing::StagedGame& staged) {
         return "Tesk: the instance store c:/usr/kivo/store/root.kivopack (" +
                (staged.driveC() / "usr/kivo/store/root.kivopack").string() +
                ") is damaged: its index places a record past its end (the pack holds 40000 bytes); the game cannot "
                "start";
       }},
      {"the sound bank", 0,
       [](const tesk::testing::StagedGame& staged) {
         // An empty audio folder removes the bank but keeps the folder in place.
         fs::remove(staged.game() / "audio");
         fs::create_directory(staged.game() / "audio");
       },
       [](const tesk::testing::StagedGame& staged) {
         return "Tesk: the sound bank " + (staged.game() / "audio/tesk.bank").string() +
                " cannot be read; no sound plays";
       }},
      {"a class", 2,
       [](const tesk::testing::StagedGame& staged) { fs::remove(staged.game() / "classes/tesk/nurse.varno"); },
       [](const tesk::testing::StagedGame& staged) {
         const std::string classes = staged.game().string() + "/classes";
         return "Tesk: the game's script " + classes + "/tesk/teskgame.varno does not compile: [VARNO] The class " +
                "Nurse is in none of the class folders (" + classes + "/, " + classes + "/tesk/)";
       }},
      {"a class that does not compile", 2,
       [](const tesk::testing::StagedGame& staged) {
         tesk::testing::WriteFile(staged.game() / "classes/tesk/nurse.varno",
                                  "Nurse is Staff;\n\nmethod m() {\n  x = 1\n}\n");
       },
       [](const tesk::testing::StagedGame& staged) {
         const std::string classes = staged.game().string() + "/classes";
         return "Tesk: the game's script " + classes + "/tesk/teskgame.varno does not compile: [PARSE ERROR] " +
                "parse error, expecting `END_STATEMENT' in file: " + classes + "/tesk/Nurse.varno, on line: 5";
       }},
      {"a font", 0,
       [](const tesk::testing::StagedGame& staged) {
         const fs::path store = staged.kivo() / "store/root.kivopack";
         // Reads through the link's target, since the staged store is a link into the stage.
         const std::string without = StoreWithout(fs::read_symlink(store), u"Root:Fonts:Verdana");
         fs::remove(store);
         tesk::testing::WriteFile(store, without);
       },
       [](const tesk::testing::StagedGame&) {
         return std::string("Tesk: the font Root:Fonts:Verdana is not in the instance store");
       }},
  };
  for (const Missing& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh staged copy for each row, so one row's damage never reaches the next.
    tesk::testing::StagedGame staged{stage};
    row.remove(staged);
    const CommandOutcome run = staged.Play({}, staged.dir() / "shot.png", kFrames);
    EXPECT_EQ(run.status, row.status) << run.err;
    const std::string line = row.named(staged);
    // Surrounding the text with newlines makes the match a whole line, including the first line of
    // standard error.
    EXPECT_NE(("\n" + run.err).find("\n" + line + "\n"), std::string::npos) << run.err;
    // The debug log must hold the same line, marked "[FAILED] ".
    EXPECT_NE(tesk::testing::ReadFile(staged.debugLog()).find("[FAILED] " + line + "\n"), std::string::npos);
  }
}

// An X server of its own (Xvfb), ended with the test.
class XServer {
 public:
  explicit XServer(const fs::path& dir) {
    const fs::path display = dir / "display.txt";
    // Xvfb writes its display number to descriptor 3, sent here to display.txt; it runs in the
    // background and echo $! prints its process id.
    const CommandOutcome started =
        tesk::testing::RunCommand("Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>" +
                                      Quoted(display.string()) + " >/dev/null 2>&1 & echo $!",
                                  dir);
    pid_ = std::atoi(started.out.c_str());
    // Polls every 50 ms, 200 times at most (10 s), until the file holds a whole line; on timeout
    // display_ stays empty and the test stops at its assertion.
    for (int wait = 0; wait < 200 && display_.empty(); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const std::string number = tesk::testing::ReadFile(display);
      if (!number.empty() && number.back() == '\n') display_ = ":" + number.substr(0, number.size() - 1);
    }
  }
  ~XServer() {
    // An empty or unreadable process id parses as 0, and then nothing is signalled.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  const std::string& display() const { return display_; }

 private:
  int pid_ = 0;
  std::string display_;
};

TEST(FirstUseRun, AWindowsScreenshotHoldsItsFrame) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  const XServer server(staged.dir());
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  const fs::path shot = staged.dir() / "window.png";
  const CommandOutcome run = tesk::testing::RunCommand(
      "cd " + Quoted(staged.game().string()) + " && env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=" +
          server.display() + " TESK_DEBUG_LOG=" + Quoted(staged.debugLog().string()) +
          " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" TESK_REGISTRY=" +
          Quoted(staged.registry().string()) + " TESK_DRIVE_C=" + Quoted(staged.driveC().string()) +
          " XDG_RUNTIME_DIR=" + Quoted(staged.runtime().string()) + " ALSOFT_DRIVERS=null " +
          Quoted(Program().string()) + " --frames 150 --step 16 --screenshot " + Quoted(shot.string()),
      staged.dir());
  ASSERT_EQ(run.status, 0) << run.err << tesk::testing::ReadFile(staged.debugLog());
  // The game must not have fallen back to drawing offscreen on this display.
  EXPECT_EQ(tesk::testing::ReadFile(staged.debugLog()).find("the window is offscreen"), std::string::npos);
  const tesk::testing::PngImage image = tesk::testing::PngImage::Load(shot);
  ASSERT_EQ(image.width, 1024);
  ASSERT_EQ(image.height, 768);
  // rgba holds four bytes for each pixel, so at 1024 x 768 at least 39321 of the 786432 pixels
  // must be lit.
  EXPECT_GT(image.LitPixels(), image.rgba.size() / 4 / 20) << "a twentieth of the pixels lit at least";
}

// A display named that cannot be opened is an error, not a silent run offscreen.
TEST(FirstUseRun, ADisplayThatCannotBeOpenedIsAnError) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  // Display :59999 has no server behind it, so opening the window must fail.
  const CommandOutcome run = tesk::testing::RunCommand(
      "cd " + Quoted(staged.game().string()) + " && env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:59999" +
          " TESK_DEBUG_LOG=" + Quoted(staged.debugLog().string()) +
          " TESK_REGISTRY=" + Quoted(staged.registry().string()) + " TESK_DRIVE_C=" + Quoted(staged.driveC().string()) +
          " XDG_RUNTIME_DIR=" + Quoted(staged.runtime().string()) + " " + Quoted(Program().string()) + " --frames 5",
      staged.dir());
  // The run must end with status 1 and give the reason on standard error, not run on offscreen.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Cannot open the main window: the display DISPLAY=:59999 cannot be opened ("),
            std::string::npos)
      << run.err;
}

}  // namespace
