// The sound bank's entries as the reader takes them: a file name that leaves the audio folder is
// refused with a message naming its sound, and a name given twice is found under the name rule
// (only the low byte of each unit, ASCII case folded, a unit whose low byte is 0 ending the name).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/sound_bank.h"

namespace {

using kivo::audio::BankEntry;
using ::testing::HasSubstr;

bool Read(const std::vector<BankEntry>& entries, std::vector<BankEntry>* read, std::string* error) {
  return kivo::audio::ReadSoundBank(kivo::audio::WriteSoundBank(entries), read, error);
}

TEST(SoundBankEntries, AFileThatLeavesTheAudioFolderIsRefusedNamingItsSound) {
  const std::string refused[] = {
      "/etc/passwd",
      "\\\\server\\share\\x.wav",
      "..",
      "../x.wav",
      "sub/../../x.wav",
      "sub\\..\\..\\x.wav",
      "sub/..",
      "C:x.wav",
      "c:\\windows\\x.wav",
      std::string("a.wav\0/../x", 11),
  };
  for (const std::string& file : refused) {
    std::vector<BankEntry> read = {{u"kept", "kept.wav", 1}};
    std::string error;
    EXPECT_FALSE(Read({{u"fine", "fine.wav", 1}, {u"Bad", file, 1}}, &read, &error)) << file;
    EXPECT_THAT(error, HasSubstr("the file of the sound \"Bad\" leaves the audio folder at byte")) << file;
    EXPECT_EQ(read.size(), 1u) << file << ": the entries are untouched";
  }
  const std::string accepted[] = {"beep.wav", "sub/hum.ogg", "sub\\hum.ogg", "./beep.wav",
                                  "..wav",    "a..b/c..",    "ab:c.wav"};
  for (const std::string& file : accepted) {
    std::vector<BankEntry> read;
    std::string error;
    EXPECT_TRUE(Read({{u"good", file, 1}}, &read, &error)) << file << ": " << error;
  }
}

TEST(SoundBankEntries, ANameGivenTwiceIsFoundAsTheNameRuleComparesNames) {
  struct Case {
    std::u16string first;
    std::u16string second;
    bool twice;
  };
  const Case cases[] = {
      {u"beep", u"BEEP", true},           {u"beep", u"\u0162eep", true},  // only the low byte counts
      {u"beep\u0100tail", u"Beep", true},                                 // a unit whose low byte is 0 ends the name
      {u"beep", u"beep2", false},         {u"\u00e0", u"\u00c0", false},  // only ASCII letters fold
  };
  for (const Case& c : cases) {
    std::vector<BankEntry> entries;
    for (int i = 0; i < 500; ++i)
      entries.push_back({u"sound" + std::u16string(1, u'a' + i % 26) + char16_t(u'0' + i / 26), "s.wav", 1});
    entries.push_back({c.first, "a.wav", 1});
    entries.push_back({c.second, "b.wav", 1});
    std::vector<BankEntry> read;
    std::string error;
    EXPECT_EQ(Read(entries, &read, &error), !c.twice) << error;
    if (c.twice) EXPECT_THAT(error, HasSubstr("a sound name given twice"));
  }
}

}  // namespace
