// The speech bubbles the actor component draws through the game: the tail on a group's first
// bubble, one alert icon at the first bubble's corner after the last, and the colour that is not
// used.
#include <gtest/gtest.h>

#include "hud_pieces_fixture.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

namespace game = tesk::game;

constexpr uint32_t kAlertTexture = 321;

class TextBubbles : public HudPiecesTest {
 protected:
  void SetUp() override {
    HudPiecesTest::SetUp();
    if (HasFatalFailure()) return;
    MasterIcons({{u"ALERT_ICON", 24, 24, kAlertTexture}});
  }
  // The calls of one bubble.
  std::vector<Call> Bubble(int32_t x, int32_t y, int32_t number, int32_t total,
                           RTFColorRGB colour = {0, 0.2f, 0.4f, 1}) {
    return Calls([&] {
      EXPECT_EQ(game::call::RenderTextBubble(game(), x, y, 230, 40, &colour, number, total), kRTSuccess);
    });
  }
};

TEST_F(TextBubbles, AGroupOfOneHasTheTailAndTheAlertIconAtItsCorner) {
  const std::vector<Call> first = Bubble(100, 200, 1, 1);
  const std::vector<Sprite> alerts = SpritesOf(first, kAlertTexture);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].x, 85);
  EXPECT_EQ(alerts[0].y, 180);
  EXPECT_EQ(record().AlertIconX, 85);
  EXPECT_EQ(record().AlertIconY, 180);
  // The same box without the tail draws less.
  const std::vector<Call> closed = Bubble(100, 200, 2, 3);
  EXPECT_GT(Quads(first).size(), Quads(closed).size());
}

TEST_F(TextBubbles, AGroupOfThreeHasOneAlertIconAtTheFirstBubblesCorner) {
  size_t alerts = 0;
  for (int32_t n = 1; n <= 3; ++n) {
    const std::vector<Sprite> drawn = SpritesOf(Bubble(300, 400 - 50 * n, n, 3), kAlertTexture);
    alerts += drawn.size();
    if (n < 3) continue;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, 285);
    EXPECT_EQ(drawn[0].y, 330);
  }
  EXPECT_EQ(alerts, 1u);
}

TEST_F(TextBubbles, TheColourGivenChangesNothing) {
  const std::vector<Call> blue = Bubble(10, 20, 1, 2, {0, 0, 1, 1});
  const std::vector<Call> red = Bubble(10, 20, 1, 2, {1, 0, 0, 0.5f});
  ASSERT_EQ(blue.size(), red.size());
  for (size_t i = 0; i < blue.size(); ++i) {
    EXPECT_EQ(blue[i].name, red[i].name) << i;
    EXPECT_EQ(blue[i].args, red[i].args) << blue[i].name;
  }
}

TEST_F(TextBubbles, WithoutTheAlertIconTheBubbleStillDraws) {
  MasterIcons({});
  const std::vector<Call> drawn = Bubble(100, 200, 1, 1);
  EXPECT_TRUE(SpritesOf(drawn, kAlertTexture).empty());
  EXPECT_FALSE(Quads(drawn).empty());
}

}  // namespace
}  // namespace gametest
