// The experience star: SetGeneralExp's levels and stars, the shake, the level-up star, the level
// number and the sounds, over master icons made by the test.
#include <gtest/gtest.h>

#include <cmath>

#include "hud_pieces_fixture.h"
#include "icon.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

constexpr int32_t kSide = 40;
// At the 1024-wide screen the star is drawn at x 949 and y 80. The 800-wide case moves it to 730
// and 60.
constexpr double kStarX = 1024 - 75;
constexpr double kStarY = 80;
constexpr double kStarO = 400;  // EXP_STAR_n: 400 + n; EXP_STAR_FULL 410

class ExpStars : public HudPiecesTest {
 protected:
  // Virtual so that the 800-wide fixture can start the game at its own width.
  virtual uint32_t Width() const { return 1024; }
  void SetUp() override {
    HudPiecesTest::SetUp();
    // Stops here if the base setup already failed fatally, so that nothing runs on a half-built
    // game.
    if (HasFatalFailure()) return;
    StartGame(Width());  // the sound effects' voices: a sound not registered is named in the log
    StarIcons();
    RecordNumbers();
  }
  // Registers six 40×40 master icons: EXP_STAR_O on texture 400, EXP_STAR_1 to EXP_STAR_4 on
  // 401–404, and EXP_STAR_FULL on 410. The expression u'0' + n makes the digit character.
  void StarIcons() {
    std::vector<TestIcon> icons = {{u"EXP_STAR_O", kSide, kSide, 400}, {u"EXP_STAR_FULL", kSide, kSide, 410}};
    for (char16_t n = 1; n <= 4; ++n)
      icons.push_back({u"EXP_STAR_" + std::u16string(1, u'0' + n), kSide, kSide, 400u + n});
    MasterIcons(icons);
  }
  // The experience is passed to the script as a single number cell, and the call must succeed.
  void SetExp(int32_t experience) { ASSERT_EQ(CallScript(game::kSetGeneralExp, {NumberCell(experience)}), kRTSuccess); }
  std::vector<Sprite> Frame(double clock) {
    // The game clock is set before drawing, because the draw advances the shake and the grow
    // against it.
    record().gameClock = clock;
    const std::vector<Call> calls = Calls([&] { record().hudHooks.DrawExpStars(game()); });
    // The drawn icon answers the click dispatcher's hit test at its place.
    if (gui::TeskIcon* widget = record().expStars.widget) {
      EXPECT_NE(widget->Mouse(0, 0, widget->GetX() + 1, widget->GetY() + 1, 1), nullptr);
    }
    return Sprites(calls);
  }
  // Collects both sound names in log order. The parentheses stop "(INTERFACE_STAR)" from matching
  // inside "(INTERFACE_STAR_ELEMENT)".
  std::vector<std::string> Sounds() {
    std::vector<std::string> sounds;
    for (const std::string& line : LogLines())
      for (const char* name : {"(INTERFACE_STAR)", "(INTERFACE_STAR_ELEMENT)"}) {
        if (line.find(name) != std::string::npos) sounds.push_back(name);
      }
    return sounds;
  }
};

TEST_F(ExpStars, ExperienceGivesLevelsAndStars) {
  struct Row {
    uint32_t fromLevel;
    int32_t experience;
    uint32_t level, stars;
  } rows[] = {{1, 250, 2, 2}, {1, 210, 2, 5}, {2, 210, 2, 0}, {0, 100, 1, 5}, {0, 99, 0, 4}, {3, 399, 3, 4}};
  for (const Row& row : rows) {
    record().expStars.level = row.fromLevel;
    SetExp(row.experience);
    EXPECT_EQ(record().expStars.level, row.level) << row.experience;
    EXPECT_EQ(record().expStars.stars, row.stars) << row.experience;
  }
  SetExp(-20);
  EXPECT_EQ(record().expStars.level, 3u) << "negative experience changes nothing";
  EXPECT_GE(Logged("Negative experience -20 ignored"), 1u);
}

TEST_F(ExpStars, ACountChangeShakesTheStarTenSteps) {
  record().expStars.level = 2;
  // At level 2, an experience of 240 gives 40 / 20 = 2 stars.
  SetExp(240);
  Frame(1.0);  // the two stars come in with a shake: let it run out
  for (int frame = 1; frame <= 12; ++frame) Frame(1.0 + 0.02 * frame);
  ASSERT_EQ(record().expStars.anim, 0);
  const size_t before = Sounds().size();
  SetExp(250);
  EXPECT_EQ(Frame(2.0).at(0).x, kStarX) << "the same count plays and shakes nothing";
  EXPECT_EQ(Sounds().size(), before);

  // A third star means texture 403. The x offset starts at +3, alternates for ten more frames 0.02
  // apart, then returns to 0.
  SetExp(260);
  std::vector<double> offsets;
  for (int frame = 0; frame < 13; ++frame) {
    const std::vector<Sprite> drawn = Frame(3.0 + 0.02 * frame);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].texture, kStarO + 3);
    EXPECT_EQ(drawn[0].y, kStarY);
    offsets.push_back(drawn[0].x - kStarX);
  }
  EXPECT_EQ(offsets, (std::vector<double>{3, 3, -3, 3, -3, 3, -3, 3, -3, 3, -3, 0, 0}));
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), "(INTERFACE_STAR)");
}

TEST_F(ExpStars, ALevelUpGrowsAndShrinksOneCopyOfTheFullStar) {
  record().expStars.level = 2;
  SetExp(250);
  Frame(1.0);
  for (int frame = 1; frame <= 12; ++frame) Frame(1.0 + 0.02 * frame);
  // The block count is taken once the shake has run out. The grown copy must be freed again by the
  // end.
  const uint32_t blocks = LiveBlocks();
  SetExp(310);
  std::vector<double> grows;
  double clock = 2.0;
  for (int frame = 0; frame < 14; ++frame, clock += 0.06) {
    const std::vector<Sprite> drawn = Frame(clock);
    ASSERT_EQ(drawn.size(), 1u) << frame;
    const double grow = drawn[0].w - kSide;
    EXPECT_EQ(drawn[0].h, kSide + grow);
    // The grown star stays centred, with its position truncated. For example, a grow of 1 gives
    // trunc(949 − 0.5) = 948.
    EXPECT_EQ(drawn[0].x, std::trunc(kStarX - grow * 0.5));
    EXPECT_EQ(drawn[0].y, std::trunc(kStarY - grow * 0.5));
    grows.push_back(grow);
  }
  EXPECT_EQ(grows, (std::vector<double>{1, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_TRUE(Frame(clock).empty()) << "the end draws nothing";
  EXPECT_EQ(record().expStars.stars, 0u);
  EXPECT_EQ(record().expStars.levelUp, nullptr);
  EXPECT_EQ(record().expStars.widget, Icon(record().forms.icons, u"EXP_STAR_O"));
  EXPECT_EQ(Frame(clock + 0.06).at(0).texture, kStarO);
  EXPECT_EQ(LiveBlocks(), blocks) << "the copy went with the animation";
  // Only the copy grew: the master EXP_STAR_FULL icon is still 40 wide.
  EXPECT_EQ(Icon(record().forms.icons, u"EXP_STAR_FULL")->GetWidth(), kSide);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"(INTERFACE_STAR)", "(INTERFACE_STAR_ELEMENT)"}));
  EXPECT_EQ(record().expStars.level, 3u);
}

TEST_F(ExpStars, ALevelUpDuringAShakeStartsFromWhatIsLeftOfIt) {
  record().expStars.level = 2;
  SetExp(250);
  Frame(1.0);
  Frame(1.02);
  Frame(1.04);  // two shake steps: 8 left
  SetExp(310);
  const std::vector<Sprite> drawn = Frame(1.05);
  ASSERT_EQ(drawn.size(), 1u);
  // Entering the grow at step 9 of the 14 gives a grow of 5, the tenth value of the list above, so
  // the width is 45.
  EXPECT_EQ(drawn[0].w, kSide + 14 - 9) << "step 9: shrinking";
}

TEST_F(ExpStars, TheLevelNumberBesideTheStar) {
  struct Row {
    uint32_t level;
    std::vector<std::vector<int32_t>> numbers;
  } rows[] = {{0, {}},
              {5, {{5, 10, 949 + 40, 80 + 25, -12}}},
              {10, {{1, 10, 949 + 37, 105, -12}, {0, 10, 949 + 50, 105, -12}}},
              {19, {{1, 10, 949 + 37, 105, -12}, {9, 10, 949 + 50, 105, -12}}}};
  for (const Row& row : rows) {
    record().expStars.level = row.level;
    gNumbers.clear();
    Frame(0.0);
    EXPECT_EQ(gNumbers, row.numbers) << row.level;
  }
}

class ExpStarsAt800 : public ExpStars {
 protected:
  uint32_t Width() const override { return 800; }
};

TEST_F(ExpStarsAt800, TheStarStandsHigher) {
  const std::vector<Sprite> drawn = Frame(0.0);
  ASSERT_EQ(drawn.size(), 1u);
  // The 800-wide screen places the star at x 730, y 60.
  EXPECT_EQ(drawn[0].x, 800 - 70);
  EXPECT_EQ(drawn[0].y, 60);
}

TEST_F(ExpStars, TheResetClearsTheAnimationTimes) {
  record().expStars.animTime = 5.0f;
  record().stats.markers[1].stepTime = record().stats.markers[1].changeTime = 3.0f;
  // The reset must zero the star's animation time and both times of the second stat marker.
  ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kResetC), kRTSuccess);
  EXPECT_EQ(record().expStars.animTime, 0.0f);
  EXPECT_EQ(record().stats.markers[1].stepTime, 0.0f);
  EXPECT_EQ(record().stats.markers[1].changeTime, 0.0f);
}

}  // namespace
}  // namespace gametest
