/*
 * Tests the registry values read from the INI file that TESK_REGISTRY names. SetUp points the
 * variable at registry.ini in a fresh temporary folder, each test writes that file, and TearDown
 * unsets the variable. A key path is a section and a value is a name in it. The buffer size is
 * given in bytes, and each lookup returns one RegistryResult.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/temp_dir.h"
#include "platform/utf.h"

namespace {

using platform::ReadRegistryValue;
using platform::RegistryResult;

// The trailing backslash is absent from the file's section name, yet lookups with it still match.
constexpr char16_t kKivo[] = u"HKEY_LOCAL_MACHINE\\Software\\Ostrawen\\Kivo\\1.0\\";

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TESK_REGISTRY", (dir_.path() / "registry.ini").c_str(), 1); }
  void TearDown() override { unsetenv("TESK_REGISTRY"); }
  void Write(std::string_view contents) { tesk::testing::WriteFile(dir_.path() / "registry.ini", contents); }

  tesk::testing::TempDir dir_;
};

TEST_F(Registry, FindsValuesIgnoringCaseCommentsAndQuotes) {
  // Covers case-insensitive sections and names, "#" and ";" comment lines, and trimmed values,
  // where quotes keep the spaces inside them.
  Write("; installation roots\n"
        "[hkey_local_machine\\SOFTWARE\\Ostrawen\\Kivo\\1.0]\n"
        "# comment\n"
        "  root = /opt/kivo/  \n"
        "AdditionalPaths=\" /with spaces \"\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Brellin Interactive\\Tesk]\n"
        "Root=/opt/tesk/\n");
  std::u16string value;
  EXPECT_EQ(ReadRegistryValue(kKivo, u"Root", 256, value), RegistryResult::kOk);
  EXPECT_EQ(value, u"/opt/kivo/");
  EXPECT_EQ(ReadRegistryValue(kKivo, u"ADDITIONALPATHS", 512, value), RegistryResult::kOk);
  EXPECT_EQ(value, u" /with spaces ");
  EXPECT_EQ(ReadRegistryValue(u"HKEY_LOCAL_MACHINE\\Software\\Brellin Interactive\\Tesk", u"Root", 256, value),
            RegistryResult::kOk);
  EXPECT_EQ(value, u"/opt/tesk/");
}

TEST_F(Registry, ReportsMissingKeysValuesAndValuesTooLongForTheBuffer) {
  Write("[HKEY_LOCAL_MACHINE\\Software\\Ostrawen\\Kivo\\1.0]\nRoot=/" + std::string(126, 'r') + "\n");
  std::u16string value = u"unchanged";
  // The value is 127 UTF-16 units; with its terminator that is 128 units or 256 bytes, so 254 is
  // too small.
  EXPECT_EQ(ReadRegistryValue(kKivo, u"Root", 256, value), RegistryResult::kOk) << "127 units and a zero fit 256 bytes";
  EXPECT_EQ(ReadRegistryValue(kKivo, u"Root", 254, value), RegistryResult::kTooLong);
  EXPECT_EQ(ReadRegistryValue(kKivo, u"AdditionalPaths", 512, value), RegistryResult::kValueMissing);
  EXPECT_EQ(ReadRegistryValue(u"HKEY_LOCAL_MACHINE\\Software\\Other", u"Root", 512, value),
            RegistryResult::kKeyMissing);
  // With the file gone, the lookup reports the key missing.
  std::filesystem::remove(dir_.path() / "registry.ini");
  EXPECT_EQ(ReadRegistryValue(kKivo, u"Root", 256, value), RegistryResult::kKeyMissing);
}

// Paths starting "./" or "../", alone or as items of a list, name places beside the registry file,
// wherever the process runs; the buffer's limit holds for the path as read.
class RegistryPaths : public Registry {};

TEST_F(RegistryPaths, RelativePathsAreReadFromTheRegistryFilesFolder) {
  const std::string folder = dir_.path().string();
  // "./a/../b" is read as the folder's b, "game/" without a leading dot is kept as written, and
  // the empty last item stays.
  Write("[HKEY_LOCAL_MACHINE\\Software\\Ostrawen\\Kivo\\1.0]\nRoot=./kivo/\n"
        "AdditionalPaths=../extra;/opt/x;./a/../b;game/;\n");
  std::u16string value;
  ASSERT_EQ(ReadRegistryValue(kKivo, u"Root", 512, value), RegistryResult::kOk);
  EXPECT_EQ(value, platform::FromUtf8(folder + "/kivo/"));
  ASSERT_EQ(ReadRegistryValue(kKivo, u"AdditionalPaths", 512, value), RegistryResult::kOk);
  EXPECT_EQ(value, platform::FromUtf8(dir_.path().parent_path().string() + "/extra;/opt/x;" + folder + "/b;game/;"));
  // Two bytes for each unit of the resolved path plus its terminator, so two bytes fewer is too
  // long.
  const size_t fits = (folder.size() + std::string("/kivo/").size() + 1) * 2;
  EXPECT_EQ(ReadRegistryValue(kKivo, u"Root", fits, value), RegistryResult::kOk);
  EXPECT_EQ(ReadRegistryValue(kKivo, u"Root", fits - 2, value), RegistryResult::kTooLong);
}

TEST_F(Registry, FileFallsBackToTheUserConfigFolder) {
  // Without TESK_REGISTRY the file lies in tesk under XDG_CONFIG_HOME.
  unsetenv("TESK_REGISTRY");
  setenv("XDG_CONFIG_HOME", "/config", 1);
  EXPECT_EQ(platform::RegistryFilePath(), "/config/tesk/registry.ini");
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
