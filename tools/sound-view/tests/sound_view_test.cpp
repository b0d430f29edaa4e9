// sound-view as a user runs it from the staged tree: the sample's bank listed and a sound's levels,
// a damaged bank and a bad command line refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;
using ::testing::HasSubstr;

class SoundView : public ::testing::Test {
 protected:
  // Clearing TESK_REGISTRY and TESK_DEBUG_LOG keeps registry and logging settings from the
  // environment that runs the tests out of the tool. ALSOFT_DRIVERS=null selects OpenAL Soft's
  // null backend, so a sound renders without an audio device.
  void SetUp() override {
    unsetenv("TESK_REGISTRY");
    unsetenv("TESK_DEBUG_LOG");
    setenv("ALSOFT_DRIVERS", "null", 1);
  }
  // Only the tool path is quoted here, so callers must quote any path inside arguments themselves.
  // Every run starts in the test's own temporary folder.
  tesk::testing::CommandOutcome Run(const std::string& arguments) {
    return tesk::testing::RunCommand(
        Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools/sound-view").string()) + " " + arguments, files_.path());
  }
  tesk::testing::TempDir files_;
};

TEST_F(SoundView, ListsTheSampleBankAndRendersASound) {
  const std::string bank = (tesk::BuildPath(TESK_STAGE_DIR) / "game/audio/tesk.bank").string();
  // One run covers both jobs: the bank listing comes first, then the levels line for the sound
  // named after --play.
  const auto run = Run(Quoted(bank) + " --play INTERFACE_OK");
  ASSERT_EQ(run.status, 0) << run.err;
  // Each name must appear followed by a tab, which is how a listing line begins. A name that
  // merely occurs inside another name or a file name does not pass.
  for (const char* name : {"INTERFACE_OK",
                           "INTERFACE_CANCEL",
                           "INTERFACE_CHECKBOX",
                           "INTERFACE_CONV_POPUP",
                           "INTERFACE_CONV_STOP",
                           "INTERFACE_CONV_SYMPATHY",
                           "INTERFACE_CURBSIDE",
                           "INTERFACE_DRPATACTIVE",
                           "INTERFACE_GAMEOVER",
                           "INTERFACE_INFO",
                           "INTERFACE_MAINBACK",
                           "INTERFACE_MAINCANCEL",
                           "INTERFACE_MAINCLICK",
                           "INTERFACE_MOUSEOVER1",
                           "INTERFACE_PERKS",
                           "INTERFACE_PERKSWAP",
                           "INTERFACE_SPECABLITY",
                           "INTERFACE_STAR",
                           "INTERFACE_STAR_ELEMENT",
                           "INTERFACE_SWITCH1",
                           "env_secoff",
                           "env_secchgng",
                           "TESK_ENDING"})
    EXPECT_THAT(run.out, HasSubstr(std::string(name) + "\t")) << name;
  // A listing line holds five tab-separated fields: name, file, channel count, sample rate and
  // length in milliseconds.
  EXPECT_THAT(run.out, HasSubstr("INTERFACE_OK\tinterface_ok.wav\t1 channel\t22050 Hz\t150 ms\n"));
  EXPECT_THAT(run.out, HasSubstr("PROP_MONITOR_LOOP\tprop_monitor_loop.ogg\t1 channel\t22050 Hz\t1000 ms\n"));
  const size_t at = run.out.find("INTERFACE_OK: peak ");
  ASSERT_NE(at, std::string::npos) << run.out;
  double peak = 0.0;
  double rms = 0.0;
  int ms = 0;
  // All three fields must be parsed, so a changed wording of the levels line fails here rather
  // than leaving zeros behind.
  ASSERT_EQ(std::sscanf(run.out.c_str() + at, "INTERFACE_OK: peak %lf dBFS, rms %lf dBFS, %d ms", &peak, &rms, &ms), 3)
      << run.out;
  // A peak between -40 and 0 dBFS means the sound rendered audibly and below full scale. Its RMS
  // must lie below that peak. The length may be 120 to 180 ms.
  EXPECT_GT(peak, -40.0);
  EXPECT_LT(peak, 0.0);
  EXPECT_LT(rms, peak);
  EXPECT_NEAR(ms, 150, 30);
}

TEST_F(SoundView, RefusesADamagedBankAndABadCommandLine) {
  // The bank is five bytes long, so the version field that starts at byte 4 is cut short.
  tesk::testing::WriteFile(files_.path() / "bad.bank", "TBNK\x02");
  const auto damaged = Run(Quoted((files_.path() / "bad.bank").string()));
  // A damaged bank exits with status 1. A missing argument or an unknown option exits with 2.
  EXPECT_EQ(damaged.status, 1);
  EXPECT_THAT(damaged.err, HasSubstr("bad.bank: the file ends inside the version at byte 4"));
  EXPECT_EQ(Run("").status, 2);
  EXPECT_EQ(Run("x.bank --loud").status, 2);
}

}  // namespace
