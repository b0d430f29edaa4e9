// The staged tree as a new user meets it: every tool the README runs is one that ./tesk setup
// stages; the staged drive c links the Kivo root and the game's sound folder relatively, and the
// staged registry names its roots relative to itself, so that a copy of the staged folder keeps to
// itself. The program of such a copy, its original moved away, started with no environment at all
// and a fresh home, finds its content from where it stands and plays offscreen, its options
// staying in its game folder; neither its original nor the build's own stage is read or written.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "build_paths.h"
#include "host/fenced_blocks.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::CommandOutcome;
using tesk::testing::Quoted;

fs::path Stage() { return tesk::BuildPath(TESK_STAGE_DIR); }

TEST(StagedTree, EveryToolTheReadmeRunsIsStagedBySetup) {
  std::set<std::string> staged;
  std::istringstream tools(TESK_PRODUCT_TOOLS);
  for (std::string tool; tools >> tool;) staged.insert(tool);
  const tesk::testing::ShellLines readme =
      tesk::testing::ShellCommands(tesk::testing::FencedBlocks(tesk::BuildPath(TESK_SOURCE_DIR) / "README.md"));
  ASSERT_FALSE(readme.commands.empty());
  for (const std::string& command : readme.commands)
    EXPECT_EQ(staged.count(command.substr(0, command.find(' '))), 1u) << command;
}

TEST(StagedTree, TheDriveLinksTheKivoRootAndTheSoundFolderRelatively) {
  const std::pair<const char*, fs::path> links[] = {{"usr/kivo", Stage() / "kivo"},
                                                    {"usr/brellin/audio", Stage() / "game/audio"}};
  for (const auto& [link, target] : links) {
    SCOPED_TRACE(link);
    const fs::path path = Stage() / "c" / link;
    ASSERT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::read_symlink(path).is_relative());
    EXPECT_TRUE(fs::equivalent(path, target));
  }
}

// The links of `folder` that lead out of it, a line each.
std::string LinksOut(const fs::path& folder) {
  std::string out;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_symlink()) continue;
    const fs::path target = (entry.path().parent_path() / fs::read_symlink(entry.path())).lexically_normal();
    const fs::path inside = target.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..") out += entry.path().string() + " -> " + target.string() + "\n";
  }
  return out;
}

// The files of `folder` (those changed since `since`, when given) that name one of `paths`, as the
// program writes a path (UTF-8, or UTF-16 as the core's own strings), a line each.
std::string FilesNaming(const fs::path& folder, const std::vector<fs::path>& paths,
                        std::optional<fs::file_time_type> since = std::nullopt) {
  std::vector<std::string> needles;
  for (const fs::path& path : paths) {
    const std::string text = path.string();
    std::string wide;
    for (const char c : text) wide += std::string{c, '\0'};
    needles.push_back(text);
    needles.push_back(wide);
  }
  std::string out;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_symlink() || !entry.is_regular_file() || (since && entry.last_write_time() < *since)) continue;
    const std::string bytes = tesk::testing::ReadFile(entry.path());
    for (const std::string& needle : needles)
      if (memmem(bytes.data(), bytes.size(), needle.data(), needle.size())) {
        out += entry.path().string() + "\n";
        break;
      }
  }
  return out;
}

// A copy of the staged folder as a user makes one, the original then moved away. The original
// is the test's own copy of the staged tree (the build's stays where it is, in use: nothing of the
// copy may lead to it); the tools are left out of both, as the game does not use them. Everything
// else is copied as it stands: the relative links, the registry file untouched, the component list
// and the error log.
class StagedCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    Copy(Stage(), original());
    Copy(original(), tree());
    fs::rename(original(), movedAway());
    fs::create_directories(home());
    fs::create_directories(runtime());
  }

  fs::path original() const { return dir_.path() / "stage"; }
  fs::path movedAway() const { return dir_.path() / "moved-away"; }
  fs::path tree() const { return dir_.path() / "copy"; }
  fs::path home() const { return dir_.path() / "home"; }
  fs::path runtime() const { return dir_.path() / "run"; }
  fs::path debugLog() const { return home() / ".local/state/tesk/tesk-debug.log"; }
  fs::path shot() const { return dir_.path() / "shot.png"; }

  // The copy's program as a desktop launcher starts it: no environment but a home and a runtime
  // folder of its own (the single-instance lock) (and the sanitizers' settings: leaks are not
  // looked for, as in every whole-program run).
  CommandOutcome PlayAlone(int frames) const {
    return tesk::testing::RunCommand(
        "cd / && env -i HOME=" + Quoted(home().string()) + " XDG_RUNTIME_DIR=" + Quoted(runtime().string()) +
            " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
            Quoted((tree() / "game/Tesk").string()) + " --frames " + std::to_string(frames) +
            " --step 16 --screenshot " + Quoted(shot().string()),
        dir_.path());
  }

  // Every entry under `folder` with its kind, size, time of change and link target, a line each.
  static std::string Listing(const fs::path& folder) {
    std::string listing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      struct stat status {};
      lstat(entry.path().c_str(), &status);
      listing += fs::relative(entry.path(), folder).string() + " " + std::to_string(status.st_mode) + " " +
                 std::to_string(status.st_size) + " " + std::to_string(status.st_mtim.tv_sec) + "." +
                 std::to_string(status.st_mtim.tv_nsec) +
                 (entry.is_symlink() ? " -> " + fs::read_symlink(entry.path()).string() : std::string()) + "\n";
    }
    return listing;
  }

 private:
  static void Copy(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    constexpr auto kAsTheyStand = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
      if (entry.path().filename() != "tools") fs::copy(entry.path(), to / entry.path().filename(), kAsTheyStand);
  }

  tesk::testing::TempDir dir_;
};

// The copy reads its own options (800 x 600 where the original has 1024 x 768), and writes its own
// error log and nothing into the original. Its core library gone, a start names that on the
// terminal.
TEST_F(StagedCopy, TheProgramAloneFindsItsContentAndPlaysOffscreen) {
  ASSERT_EQ(tesk::testing::ReadFile(tree() / "registry.ini"), tesk::testing::ReadFile(Stage() / "registry.ini"));
  std::string options = tesk::testing::ReadFile(tree() / "game/tesk.ini");
  for (const auto& [from, to] : {std::pair{"Width=1024", "Width=800"}, std::pair{"Height=768", "Height=600"}}) {
    const size_t at = options.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    options.replace(at, std::string(from).size(), to);
  }
  tesk::testing::WriteFile(tree() / "game/tesk.ini", options);
  tesk::testing::WriteFile(tree() / "kivo/kivo-error-log.txt", "the log before the run\n");
  const std::string before = Listing(movedAway());
  const fs::file_time_type start = fs::file_time_type::clock::now();
  const CommandOutcome run = PlayAlone(120);
  const std::string log = tesk::testing::ReadFile(debugLog());
  ASSERT_EQ(run.status, 0) << run.err << log;
  // No display: the frames are drawn offscreen, the start menu's last.
  const tesk::testing::PngImage image = tesk::testing::PngImage::Load(shot());
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 600);
  EXPECT_GT(image.LitPixels(), image.rgba.size() / 4 / 20) << "a twentieth of the pixels lit at least";
  EXPECT_EQ(log.find("[FAILED]"), std::string::npos) << "the store, the fonts, the sound bank and the classes found\n"
                                                     << log;
  EXPECT_EQ(tesk::testing::ReadFile(tree() / "game/tesk.ini"), options);
  const std::string errorLog = tesk::testing::ReadFile(tree() / "kivo/kivo-error-log.txt");
  EXPECT_EQ(errorLog.find("the log before the run"), std::string::npos) << errorLog;
  EXPECT_NE(errorLog.find("Past the code generation..."), std::string::npos) << errorLog;
  // Neither the original nor the build's stage was used: no link of the copy leads out of it, no
  // file of it (the logs the run wrote among them) nor the debug log names them, and every path
  // the run reported finding (its component libraries, its class folders) is the copy's. Nor
  // were they written: the original is as it was, and no file of the build's stage changed since
  // the start names the copy.
  EXPECT_EQ(LinksOut(tree()), "");
  EXPECT_EQ(FilesNaming(tree(), {Stage(), original()}), "");
  EXPECT_EQ(FilesNaming(home(), {Stage(), original()}), "");
  EXPECT_EQ(tesk::testing::UnmeantReports(log, tree()), "");
  EXPECT_EQ(Listing(movedAway()), before);
  EXPECT_EQ(FilesNaming(Stage(), {tree()}, start), "");
  EXPECT_FALSE(fs::exists(original()));
  // The home holds the debug log and nothing else: no drive, no options, no saves.
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home()))
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), home()).string());
  EXPECT_EQ(files, std::set<std::string>{".local/state/tesk/tesk-debug.log"});

  const fs::path core = tree() / "kivo/core/kivocore.so";
  fs::remove(core);
  const CommandOutcome broken = PlayAlone(1);
  EXPECT_EQ(broken.status, 1);
  const std::string reason = "Tesk: the Kivo core cannot be loaded: " + core.string() +
                             ": cannot open shared object file: No such file or directory; the game cannot start\n";
  EXPECT_NE(("\n" + broken.err).find("\n" + reason), std::string::npos) << broken.err;
}

}  // namespace
