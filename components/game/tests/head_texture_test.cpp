// The portraits the game makes: a character registered with a head render has a texture of it, one
// without has none.
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "host/stream_bytes.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

class HeadTextures : public FrameTest {};

TEST_F(HeadTextures, ARegisteredActorHasATextureOfItsHeadRender) {
  const std::vector<uint8_t> png = tesk::testing::TinyPng();
  const kivo::InstanceRef face = tesk::testing::MemoryStreamWith(std::string(png.begin(), png.end()));
  RTTeskActorWrapper* faced = MakeWrapper(0.0f, 0.0f, 0.0f);
  RTTeskActorWrapper* faceless = MakeWrapper(1.0f, 0.0f, 0.0f);
  faced->ScriptObject = NewProbe();
  faceless->ScriptObject = NewProbe();
  faced->HeadRender = face.get();
  ASSERT_TRUE(tesk::game::call::AddActor(game(), faced));
  ASSERT_TRUE(tesk::game::call::AddActor(game(), faceless));
  faced->HeadRender = nullptr;  // the test's stream
  EXPECT_NE(faced->HeadTexture, 0u);
  EXPECT_EQ(faceless->HeadTexture, 0u);
}

}  // namespace
}  // namespace gametest
