// An environment that fails to load: the game still gets what the running game needs.
#include <gtest/gtest.h>

#include "environment_fixture.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

namespace game = tesk::game;

TEST_F(EnvironmentTest, AFailedLoadStillMakesTheRootCameraAndSpeechSourceAndTheGamePauses) {
  EXPECT_FALSE(Load(1)) << "no scene tree: the script learns of it";
  EXPECT_NE(record().rootNode, nullptr);
  EXPECT_NE(record().environment.cameraNode, nullptr);
  EXPECT_NE(record().environment.cameraLens, nullptr);
  EXPECT_NE(record().followNode, nullptr);
  EXPECT_NE(record().speechSource, nullptr);
  EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kPauseC), kRTSuccess);
  EXPECT_EQ(record().paused, 1u);
  EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kUnPauseC), kRTSuccess);
  EXPECT_EQ(record().paused, 0u);
  // A later load keeps what the failed one made.
  const RTInstance root = record().rootNode;
  ASSERT_TRUE(Load(0));
  EXPECT_EQ(record().rootNode, root);
}

}  // namespace
}  // namespace gametest
