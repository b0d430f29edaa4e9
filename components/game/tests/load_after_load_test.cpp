// A load after other loads replaces the game whole. A late game holding a staffer who runs a
// context of his own (as the sample's coach does once started) is loaded, saved, its save loaded
// and saved again, all between two passes of the script as a player's loads and saves come; then
// a game saved before he came is loaded and saved: the file is the one that game writes when loaded
// in a fresh game, which never played it (a game of another clock, prestige and pace than a fresh
// one's, so that nothing of the running game stands in for what the file should bring). A damaged
// file refused after that leaves the game byte for byte, also when its load got as far as the late
// game's snapshot.
#include <algorithm>

#include "save_file.h"
#include "save_fixture.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

constexpr uint32_t kUnsealed = game::kSaveChecksum - 1;

class LoadAfterLoad : public SaveWorld {
 protected:
  // The staffer "Coach" in the game object's member "stranger", started on a context of his own
  // and run a pass.
  void BringTheCoach() {
    const scripting::Symbol coach = NewProbe();
    SetText(coach, u"lastName", u"Coach");
    SetNumber(coach, u"staffClass", 2);
    ASSERT_TRUE(Keep(u"stranger", coach));
    RunOnePass(coach);
  }

  // The early game: played on to another clock, its prestige raised and its pace doubled.
  void PlayTheEarlyGame() {
    record().gameClock = 456.5;
    record().prestige = 250;
    record().timeDilation = 2.0;
  }

  // Where a group of rows that SaveC reports ends in the running game's file of the version.
  uint32_t After(uint32_t version, const std::string& report) {
    for (const Boundary& place : Boundaries(version))
      if (place.after == report) return place.offset;
    ADD_FAILURE() << "no report " << report;
    return 0;
  }
};

bool HoldsTheCoach(const std::string& file) {
  const std::u16string name = u"Coach";
  return file.find(std::string(reinterpret_cast<const char*>(name.data()), name.size() * 2)) != std::string::npos;
}

void ExpectSameFile(const std::string& saved, const std::string& expected, const std::string& what) {
  const auto differ = std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end());
  EXPECT_TRUE(saved == expected) << what << ": " << saved.size() << " bytes against " << expected.size()
                                 << ", first difference at byte " << (differ.first - saved.begin());
}

TEST_F(LoadAfterLoad, TheEarlierGameLoadedAfterTheLateOnesSavesWhatAFreshGameSavesAndARefusalChangesNothing) {
  PlayTheEarlyGame();
  const std::string early = Written(game::kSaveVersion);
  ASSERT_FALSE(HoldsTheCoach(early));

  BringTheCoach();
  const std::string late = Written(game::kSaveVersion);
  ASSERT_TRUE(HoldsTheCoach(late)) << "the late game writes its staffer";
  // A late file read until its timers, then refused for the bytes cut off after them.
  const std::string lateCut = Written(kUnsealed).substr(0, After(kUnsealed, "SaveC(): Timers complete"));

  ASSERT_EQ(LoadBytes(late), kRTSuccess);
  const std::string resaved = Written(game::kSaveVersion);
  ASSERT_TRUE(HoldsTheCoach(resaved));
  ASSERT_EQ(LoadBytes(resaved), kRTSuccess);
  ExpectSameFile(Written(game::kSaveVersion), resaved, "the late game's save loaded and saved");
  ASSERT_EQ(LoadBytes(early), kRTSuccess);
  const std::string after = Written(game::kSaveVersion);
  EXPECT_FALSE(HoldsTheCoach(after)) << "the staffer of the games loaded before is saved";

  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"the earlier file with a byte of its body changed",
       early.substr(0, early.size() / 2) + char(early[early.size() / 2] ^ 1) + early.substr(early.size() / 2 + 1)},
      {"the late file cut after its timers", lateCut},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.what);
    const RunningGame before = Running();
    EXPECT_EQ(LoadBytes(d.bytes), kRTFailure);
    ExpectLoadEnded();
    ExpectRunning(before);
  }

  StartAfresh();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(record().prestige, 250u) << "a fresh game is not the early one";
  ASSERT_EQ(LoadBytes(early), kRTSuccess);
  ExpectSameFile(after, Written(game::kSaveVersion),
                 "the earlier game loaded after the late ones, then in a fresh game");
}

}  // namespace
