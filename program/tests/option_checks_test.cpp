// The options file's values checked at start: each value the game cannot use is named on one line
// and replaced by its default in the file; good values and the file's other lines stay as they
// were. The window fits the display and the smallest form.
#include "option_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/temp_dir.h"

namespace tesk {
namespace {

TEST(OptionChecks, EachUnusableValueIsNamedAndReplacedByItsDefault) {
  const struct {
    const char* section;
    const char* line;   // as the file holds it
    const char* fixed;  // as the check leaves it (null: unchanged, no warning)
    const char* warning;
  } rows[] = {
      {"Video Resolution", "Width=99999", "Width=1024",
       "tesk.ini: [Video Resolution] Width=99999 is not a value the game can use (640 to 16384); "
       "it is set to 1024, the game's default"},
      {"Video Resolution", "Height=5", "Height=768",
       "tesk.ini: [Video Resolution] Height=5 is not a value the game can use (480 to 16384); "
       "it is set to 768, the game's default"},
      {"Video Resolution", "Width=abc", "Width=1024",
       "tesk.ini: [Video Resolution] Width=abc is not a value the game can use (640 to 16384); "
       "it is set to 1024, the game's default"},
      {"Video Resolution", "Full Screen=2", "Full Screen=1",
       "tesk.ini: [Video Resolution] Full Screen=2 is not a value the game can use (0 to 1); "
       "it is set to 1, the game's default"},
      {"Video Driver", "Driver=7", "Driver=1",
       "tesk.ini: [Video Driver] Driver=7 is not a value the game can use (0 to 1); "
       "it is set to 1, the game's default"},
      {"Audio", "Master Volume=-3", "Master Volume=20",
       "tesk.ini: [Audio] Master Volume=-3 is not a value the game can use (0 to 20); "
       "it is set to 20, the game's default"},
      {"Audio", "Effects Volume=", "Effects Volume=20",
       "tesk.ini: [Audio] Effects Volume= is not a value the game can use (0 to 20); "
       "it is set to 20, the game's default"},
      {"Audio", "Music Volume=99999999999", "Music Volume=20",
       "tesk.ini: [Audio] Music Volume=99999999999 is not a value the game can use (0 to 20); "
       "it is set to 20, the game's default"},
      {"Misc", "Clock=13", "Clock=12",
       "tesk.ini: [Misc] Clock=13 is not a value the game can use (12 or 24); it is set to 12, the game's default"},
      {"Misc", "Subtitles=x", "Subtitles=1",
       "tesk.ini: [Misc] Subtitles=x is not a value the game can use (0 to 1); it is set to 1, the game's default"},
      {"Video Resolution", "Width=640", nullptr, nullptr},
      {"Video Resolution", "Height=480", nullptr, nullptr},
      {"Video Driver", "Driver=0", nullptr, nullptr},
      {"Audio", "Master Volume=0", nullptr, nullptr},
      {"Audio", "Music Volume=20", nullptr, nullptr},
      {"Misc", "Clock=24", nullptr, nullptr},
      {"Misc", "Clock=12", nullptr, nullptr},
  };
  testing::TempDir dir;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    const std::string text = std::string("; the player's\n[") + row.section + "]\n" + row.line + "\n[Other]\nKey=x\n";
    testing::WriteFile(dir.path() / "tesk.ini", text);
    const std::vector<std::string> warnings = CheckOptionsFile(dir.path() / "tesk.ini");
    if (!row.fixed) {
      EXPECT_TRUE(warnings.empty());
      EXPECT_EQ(testing::ReadFile(dir.path() / "tesk.ini"), text);
      continue;
    }
    EXPECT_EQ(warnings, std::vector<std::string>{row.warning});
    EXPECT_EQ(testing::ReadFile(dir.path() / "tesk.ini"),
              std::string("; the player's\n[") + row.section + "]\n" + row.fixed + "\n[Other]\nKey=x\n");
  }
  // Random bytes are no options file: one line names it, and it is kept aside so that the game starts on the
  // defaults; a missing file is the defaults without a word.
  const std::string random("\x01\xff\x93[\x00=\x7f\n\x80=\x81", 12);
  testing::WriteFile(dir.path() / "tesk.ini", random);
  const std::string file = (dir.path() / "tesk.ini").string();
  EXPECT_EQ(CheckOptionsFile(dir.path() / "tesk.ini"),
            std::vector<std::string>{"tesk.ini: " + file + " is not an options file (it holds control bytes); it is " +
                                     "kept as " + file + ".damaged and the game starts on the defaults"});
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(testing::ReadFile(file + ".damaged"), random);
  EXPECT_TRUE(CheckOptionsFile(dir.path() / "tesk.ini").empty());
  // Tabs, line ends and bytes of other encodings are text.
  const std::string latin =
      "[Misc]\r\n\tName=Ren\xe9"
      "e\r\n";
  testing::WriteFile(dir.path() / "tesk.ini", latin);
  EXPECT_TRUE(CheckOptionsFile(dir.path() / "tesk.ini").empty());
  EXPECT_EQ(testing::ReadFile(dir.path() / "tesk.ini"), latin);
}

TEST(OptionChecks, TheWindowFitsTheDisplayAndTheSmallestForm) {
  const struct {
    int displayWidth, displayHeight, width, height, fittedWidth, fittedHeight;
  } rows[] = {
      {1920, 1080, 1024, 768, 1024, 768},                                     // fits
      {800, 600, 1024, 768, 800, 600},                                        // larger than the display
      {1920, 1080, 2560, 768, 1920, 768}, {1920, 1080, 99999, 5, 1920, 480},  // never below the smallest form
      {320, 200, 1024, 768, 640, 480},  // a display smaller than the smallest form: the smallest form
      {0, 0, 1280, 1024, 1280, 1024},   // no display size known
  };
  for (const auto& row : rows) {
    int width = row.width, height = row.height;
    const std::string warning = FitWindowToDisplay(row.displayWidth, row.displayHeight, &width, &height);
    EXPECT_EQ(width, row.fittedWidth) << row.width << " x " << row.height;
    EXPECT_EQ(height, row.fittedHeight) << row.width << " x " << row.height;
    EXPECT_EQ(warning.empty(), row.width == row.fittedWidth && row.height == row.fittedHeight) << warning;
  }
  int width = 1024, height = 768;
  EXPECT_EQ(FitWindowToDisplay(800, 600, &width, &height),
            "tesk.ini: a window of 1024 x 768 does not fit the display of 800 x 600; the window is 800 x 600");
}

}  // namespace
}  // namespace tesk
