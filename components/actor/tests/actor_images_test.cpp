// The overlay images a controller loads at its first Create: the glow and plus textures of its own
// resources, the rings and floaties, the game's five images and the sprite block over them.
#include <gtest/gtest.h>

#include <algorithm>

#include "actor_state.h"
#include "effects/glow_rings.h"
#include "host/stream_bytes.h"
#include "host/temp_dir.h"
#include "kivo/support/component_kit.h"
#include "wrapper_fixture.h"

namespace actortest {

namespace {

using tesk::actor::ActorControllerData;
using tesk::testing::ResourceItem;

// Loading follows this order: with ICONS_B missing, PORTAL_BALLS_A after it stays unloaded too.
constexpr const char* kGameImages[] = {"CONV_TOPICS", "LEFT_BUTTONS", "RIGHT_BUTTONS", "ICONS_B", "PORTAL_BALLS_A"};

// The controller's resources hold both of its images; the game's every image but the one left out.
class ActorImagesTest : public WrapperTest {
 protected:
  // The name left out of the game's resource; the default leaves none out.
  virtual std::string MissingGameImage() const { return ""; }

  void InstallMore(tesk::testing::CoreHost& host) override {
    WrapperTest::InstallMore(host);
    const std::vector<ResourceItem> own = {{"GLOWJINGLE", Tga(0, 255, 255)}, {"PLUSIMAGE", Tga(0, 255, 0)}};
    std::vector<ResourceItem> game;
    for (const char* name : kGameImages)
      if (name != MissingGameImage()) game.push_back({name, Tga(255, 0, 0)});
    tesk::testing::WriteFile(host.root() / "components/RTTeskActor.resource", tesk::testing::ResourceFile(own));
    tesk::testing::WriteFile(host.root() / "components/RTTeskGame.resource", tesk::testing::ResourceFile(game));
  }

  const ActorControllerData& Record() {
    // The controller's shared data under kStateWord, which every actor created on it uses.
    return *kivo::StateIn<ActorControllerData>(controller(), kivo::actor::kStateWord);
  }

  size_t TexturesMade() {
    // Counts the recorded lines that begin with the texture creation call, whatever their
    // arguments.
    const std::vector<std::string> calls = Recorded();
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [](const std::string& line) {
      return line.starts_with("CreateTextureFromImage(");
    }));
  }
};

TEST_F(ActorImagesTest, LoadOnceAtTheFirstCreateAndFillTheSpriteBlock) {
  int first = 0, second = 0;
  StartRecording();
  ASSERT_EQ(Create(&first, u"Doctor"), kRTSuccess);
  ASSERT_EQ(Create(&second, u"Nurse"), kRTSuccess);
  // Both actors share one controller, so the second Create adds no textures to the first one's
  // seven.
  EXPECT_EQ(TexturesMade(), 7u) << "glow, plus and the game's five, once";

  const ActorControllerData& actor = Record();
  for (uint32_t texture : {actor.images.glow, actor.images.plus, actor.images.conversationTopics,
                           actor.images.leftButtons, actor.images.rightButtons, actor.images.icons,
                           actor.images.portalBalls})
    EXPECT_NE(texture, 0u);
  // Slot 0's corners are texture coordinates checked within 1e-6; the other slots are checked only
  // by texture.
  const tesk::actor::Sprite& slot0 = actor.sprites[0];
  EXPECT_EQ(slot0.texture, actor.images.rightButtons);
  EXPECT_NEAR(slot0.corners[0].x, 0.507812f, 1e-6);
  EXPECT_NEAR(slot0.corners[0].y, 0.769531f, 1e-6);
  EXPECT_NEAR(slot0.corners[2].x, 0.773438f, 1e-6);
  EXPECT_NEAR(slot0.corners[2].y, 0.5625f, 1e-6);
  EXPECT_EQ(actor.sprites[6].texture, actor.images.portalBalls);
  EXPECT_EQ(actor.sprites[10].texture, actor.images.icons);
  EXPECT_EQ(actor.sprites[7].texture, 0u) << "slot 7 stays empty";

  ASSERT_EQ(actor.ringCount, 6u);
  // Radius grows by 0.05 per ring and height is 0.5/(i+1)+0.5: ring 0 is 0.5 by 1.0, ring 1 is
  // 0.55 by 0.75.
  for (uint32_t i = 0; i < actor.ringCount; ++i) {
    EXPECT_EQ(actor.rings[i]->SegmentCount, 16u);
    EXPECT_FLOAT_EQ(actor.rings[i]->Radius, 0.5f + 0.05f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(actor.rings[i]->Height, 0.5f / static_cast<float>(i + 1) + 0.5f);
  }
  for (const tesk::actor::Floatie* floatie : actor.floaties) {
    ASSERT_NE(floatie, nullptr);
    EXPECT_EQ(floatie->active, 0);
  }
  EXPECT_EQ(Logged("Couldn't load"), 0u);
}

class MissingIconsTest : public ActorImagesTest {
 protected:
  std::string MissingGameImage() const override { return "ICONS_B"; }
};

TEST_F(MissingIconsTest, ReportsTheImageKeepsWhatCameBeforeAndIsNotRetried) {
  int first = 0, second = 0;
  StartRecording();
  ASSERT_EQ(Create(&first, u"Doctor"), kRTSuccess) << "the actor is made all the same";
  ASSERT_EQ(Create(&second, u"Doctor"), kRTSuccess);
  // Loading stops at the missing image, and the second Create does not try again, so the count
  // stays at five.
  EXPECT_EQ(TexturesMade(), 5u) << "glow, plus, topics and both buttons, once";
  EXPECT_EQ(Logged("RTTeskActor... Couldn't load ICONS_B from resource!"), 1u);
  const ActorControllerData& actor = Record();
  EXPECT_NE(actor.images.glow, 0u);
  EXPECT_NE(actor.images.plus, 0u);
  EXPECT_EQ(actor.images.icons, 0u);
  EXPECT_EQ(actor.images.portalBalls, 0u);
  EXPECT_EQ(actor.sprites[0].texture, 0u) << "the block is filled only at the end";
}

}  // namespace

}  // namespace actortest
