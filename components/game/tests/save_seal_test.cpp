// A saved game's file damaged anywhere, by a cut, flipped bytes or bytes of another kind, is
// refused before any of it is read: the load reports the file damaged at the checksum's place (or
// not a saved game at its magic), the running game is untouched (its script heard no reset), the
// slot's file stays as it was and its header is not offered.
#include <gtest/gtest.h>

#include <string>

#include "host/damaged_copies.h"
#include "save_file.h"
#include "save_fixture.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

class SaveSeal : public SaveWorld {};

TEST_F(SaveSeal, ADamagedFileIsRefusedBeforeTheRunningGameChanges) {
  const std::string file = Written(game::kSaveVersion);
  const std::vector<Boundary> places = Boundaries();
  const uint32_t headerEnd = places[3].offset;
  ASSERT_EQ(places[3].after, "the header");
  constexpr char kDamaged[] = "LoadC(): the file is damaged: its checksum does not match its bytes.";
  constexpr char kNotOurs[] = "LoadC(): the file is not a saved game of a version this game reads.";
  constexpr uint32_t kVersionAt = 4 + sizeof(game::kSaveMagic);
  std::vector<tesk::testing::DamagedCopy> cases =
      tesk::testing::DamagedCopies(file, kVersionAt + 4, (headerEnd + file.size()) / 2);
  const char* const reasons[] = {kDamaged, kDamaged, kNotOurs, kDamaged, kNotOurs, kDamaged, kDamaged, kNotOurs};
  cases.push_back({"the checksum's last byte flipped", tesk::testing::Flipped(file, file.size() - 1, 1)});
  cases.push_back({"the checksum cut off", file.substr(0, file.size() - 4)});
  cases.push_back({"the version flipped", tesk::testing::Flipped(file, kVersionAt, 1)});
  ASSERT_EQ(cases.size(), std::size(reasons));
  const RunningGame before = Running();
  for (size_t i = 0; i < cases.size(); ++i) {
    const tesk::testing::DamagedCopy& c = cases[i];
    SCOPED_TRACE(c.what);
    MarkLog();
    EXPECT_EQ(LoadBytes(c.bytes), kRTFailure);
    EXPECT_EQ(LoggedSinceMark("Couldn't load save game slot (-1), stream position ("), 1u);
    EXPECT_EQ(LoggedSinceMark(reasons[i]), 1u);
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
