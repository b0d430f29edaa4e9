// The staged tree as a new user meets it: every tool the README runs is one that ./tesk setup
// stages; the staged drive c links the Kivo root and the game's sound folder relatively, so that a
// copy of the staged folder keeps to itself. The program of such a copy, started with no
// environment at all and a fresh home, finds its content from where it stands and plays offscreen,
// its options staying in its game folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "build_paths.h"
#include "host/fenced_blocks.h"
#include "host/png_image.h"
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

// A copy of the staged folder as a user makes one: its folders and links as they are, its files
// linked (the program copied, so that it stands in the copy; the options copied, so that a run
// writes nothing into the staged tree; the component list and the error log left out, so that the
// core makes its own), and its registry file naming the copy's roots.
class StagedCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    Copy(Stage(), tree());
    std::string registry = tesk::testing::ReadFile(Stage() / "registry.ini");
    const std::string stage = Stage().string();
    for (size_t at = registry.find(stage); at != std::string::npos; at = registry.find(stage, at))
      registry.replace(at, stage.size(), tree().string());
    tesk::testing::WriteFile(tree() / "registry.ini", registry);
    fs::create_directories(home());
  }

  fs::path tree() const { return dir_.path() / "stage"; }
  fs::path home() const { return dir_.path() / "home"; }
  fs::path debugLog() const { return home() / ".local/state/tesk/tesk-debug.log"; }
  fs::path shot() const { return dir_.path() / "shot.png"; }

  // The copy's program as a desktop launcher starts it: no environment but a home (and the
  // sanitizers' settings: leaks are not looked for, as in every whole-program run).
  CommandOutcome PlayAlone(int frames) const {
    return tesk::testing::RunCommand(
        "cd / && env -i HOME=" + Quoted(home().string()) +
            " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
            Quoted((tree() / "game/Tesk").string()) + " --frames " + std::to_string(frames) + " --step 16 --screenshot " + Quoted(shot().string()),
        dir_.path());
  }

 private:
  static void Copy(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
      const fs::path name = entry.path().filename();
      if (entry.is_symlink()) {
        fs::copy_symlink(entry.path(), to / name);
      } else if (entry.is_directory()) {
        Copy(entry.path(), to / name);
      } else if (name == "Tesk" || name == "tesk.ini") {
        fs::copy_file(entry.path(), to / name);
      } else if (name != "kivoreg.db" && name != "kivo-error-log.txt" && name != "registry.ini") {
        fs::create_symlink(entry.path(), to / name);
      }
    }
  }

  tesk::testing::TempDir dir_;
};

TEST_F(StagedCopy, TheProgramAloneFindsItsContentAndPlaysOffscreen) {
  const std::string options = tesk::testing::ReadFile(tree() / "game/tesk.ini");
  const CommandOutcome run = PlayAlone(120);
  const std::string log = tesk::testing::ReadFile(debugLog());
  ASSERT_EQ(run.status, 0) << run.err << log;
  // No display: the frames are drawn offscreen, the start menu's last.
  const tesk::testing::PngImage image = tesk::testing::PngImage::Load(shot());
  ASSERT_EQ(image.width, 1024);
  ASSERT_EQ(image.height, 768);
  EXPECT_GT(image.LitPixels(), image.rgba.size() / 4 / 20) << "a twentieth of the pixels lit at least";
  EXPECT_EQ(log.find("[FAILED]"), std::string::npos) << "the store, the fonts, the sound bank and the classes found\n"
                                                     << log;
  EXPECT_EQ(tesk::testing::ReadFile(tree() / "game/tesk.ini"), options);
  // The home holds the debug log and nothing else: no drive, no options, no saves.
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home()))
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), home()).string());
  EXPECT_EQ(files, std::set<std::string>{".local/state/tesk/tesk-debug.log"});
}

}  // namespace
