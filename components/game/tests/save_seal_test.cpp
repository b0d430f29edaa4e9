// A saved game's file damaged anywhere, by a cut, flipped bytes or bytes of another kind, is
// refused before any of it is read: the load reports the file damaged at the checksum's place (or
// not a saved game at its magic), the running game is untouched (its script heard no reset), the
// slot's file stays as it was and its header is not offered.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "save_file.h"
#include "save_fixture.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

std::string Flipped(std::string bytes, size_t from, size_t count) {
  for (size_t i = from; i < from + count && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
  return bytes;
}

std::string RandomBytes(size_t count) {
  std::mt19937 random(87);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

class SaveSeal : public SaveWorld {};

TEST_F(SaveSeal, ADamagedFileIsRefusedBeforeTheRunningGameChanges) {
  const std::string file = Written(game::kSaveVersion);
  const std::vector<Boundary> places = Boundaries();
  const uint32_t headerEnd = places[3].offset;
  ASSERT_EQ(places[3].after, "the header");
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  constexpr char kDamaged[] = "LoadC(): the file is damaged: its checksum does not match its bytes.";
  constexpr char kNotOurs[] = "LoadC(): the file is not a saved game of a version this game reads.";
  const Case cases[] = {
      {"cut to 40 %", file.substr(0, file.size() * 2 / 5), kDamaged},
      {"400 bytes flipped in the body", Flipped(file, (headerEnd + file.size()) / 2, 400), kDamaged},
      {"the header's description flipped", Flipped(file, headerEnd - 20, 8), kDamaged},
      {"the checksum's last byte flipped", Flipped(file, file.size() - 1, 1), kDamaged},
      {"the checksum cut off", file.substr(0, file.size() - 4), kDamaged},
      {"the version flipped", Flipped(file, 4 + sizeof(game::kSaveMagic), 1), kNotOurs},
      {"an empty file", "", kNotOurs},
      {"random bytes", RandomBytes(file.size()), kNotOurs},
  };
  const RunningGame before = Running();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkLog();
    EXPECT_EQ(LoadBytes(c.bytes), kRTFailure);
    EXPECT_EQ(LoggedSinceMark("Couldn't load save game slot (-1), stream position ("), 1u);
    EXPECT_EQ(LoggedSinceMark(c.reason), 1u);
    EXPECT_EQ(Heard(), "") << "the running game was reset";
    ExpectLoadEnded();
    ExpectRunning(before);
    game::SaveHeaderInfo info{};
    EXPECT_EQ(ReadHeader(c.bytes, &info), kRTFailure) << "a damaged file's header is not offered";
    game::FreeSaveHeaderInfo(info);

    tesk::testing::WriteFile(SlotFile(5), c.bytes);
    EXPECT_EQ(LoadSlot(5), kRTFailure);
    EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kReadSaveHeader, 5, &info, 0u), kRTFailure);
    EXPECT_EQ(tesk::testing::ReadFile(SlotFile(5)), c.bytes) << "the file is left as it was";
    ExpectRunning(before);
  }
  EXPECT_EQ(LoadBytes(file), kRTSuccess) << "the whole file loads";
}

}  // namespace
