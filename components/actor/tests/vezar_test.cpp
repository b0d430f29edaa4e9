// Generic characters on assembled bodies: CreateVezarE, the head-render names by tone and body, and
// the appearance each actor of one body keeps for itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/skin/tesk_skin_calls.h"
#include "vezar_bodies.h"
#include "wrapper_fixture.h"

namespace actortest {

namespace {

using namespace kivo;

TEST(VezarBodies, BodiesAndHeadRendersBySexAgeAndTone) {
  const struct {
    uint32_t tone;
    bool female;
    bool adult;
    std::u16string body;
    std::u16string head;
  } cases[] = {
      {0, false, true, u"Root:MaleVezarE", u"Gen_Wht_Male"},
      {1, true, true, u"Root:FemaleVezarE", u"Gen_Blk_Female"},
      {2, false, false, u"Root:BoyVezarE", u"Gen_Brn_Boy"},
      {3, true, false, u"Root:GirlVezarE", u"Gen_Asn_Girl"},
      {5, true, true, u"Root:FemaleVezarE", u"Gen_Wht_Male"},
      {4, true, false, u"Root:GirlVezarE", u"Gen_Wht_Male"},
  };
  for (const auto& c : cases) {
    // The body path takes only sex and age, so one body serves every tone; each row checks it
    // against the expected path.
    EXPECT_EQ(tesk::actor::VezarBodyPath(c.female, c.adult), c.body);
    // The tone is streamed on a failure so the failing row names itself. Tones 0 to 3 give their
    // own colour with the body's word, while the rows for tones 5 and 4 expect "Gen_Wht_Male" even
    // for a woman and a girl.
    EXPECT_EQ(tesk::actor::VezarHeadName(c.tone, c.female, c.adult), c.head) << c.tone;
  }
}

// The pack holds the man's and the woman's bodies (not the boy's or the girl's), their parts and
// the head render "Gen_Wht_Male".
class VezarTest : public WrapperTest {
 protected:
  // Adds the pack's instances to those the base fixture loads, so the bodies, their parts and the
  // head render exist for every test here.
  std::string MoreInstances() const override { return VezarInstances(); }

  // The first wrapper of a test takes the hand effect: a named actor takes it here.
  void SetUp() override {
    WrapperTest::SetUp();
    // The base setup failed fatally, so there is nothing to create the doctor in; stopping here
    // keeps the failure from being hidden by later ones.
    if (HasFatalFailure()) return;
    ASSERT_EQ(Create(&doctor_, u"Doctor"), kRTSuccess);
    // The doctor's game calls are read here and dropped, so the calls each test checks are only
    // its own: the first test expects exactly one AddActor and one AddNode.
    GameCalls();
  }

  static tesk_scene_node::BodyAppearance AppearanceOf(const RTTeskActorWrapper* wrapper) {
    tesk_scene_node::BodyAppearance appearance{};
    RTBool has = 0;
    // A missing appearance fails the test without stopping it, and the zero-filled appearance is
    // returned, so later checks still run.
    EXPECT_EQ(tesk_scene_node::GetAppearance(wrapper->BodyNode, &appearance, &has), kRTSuccess);
    EXPECT_EQ(has, 1);
    return appearance;
  }

  // The calls of one draw of the actor's body for its body node.
  std::vector<std::string> Drawn(const RTTeskActorWrapper* wrapper) {
    RTSceneNodeEntityFrameInformation frame{};
    frame.node = wrapper->BodyNode;
    frame.rasterizer = rasterizer();
    frame.ambient = RTFColorRGB{1.0f, 1.0f, 1.0f, 1.0f};  // the colours show the parts' tone
    // Recording starts just before the single ProcessFrame call, so the returned calls belong to
    // this one draw and can be compared between actors.
    StartRecording();
    EXPECT_EQ(renderable::ProcessFrame(wrapper->Skin, 40, &frame), kRTSuccess);
    return Recorded();
  }

  int doctor_ = 0;
};

TEST_F(VezarTest, BuildsAnActorOnTheBodyOfItsSexAndAgeWithTheHeadOfItsTone) {
  int woman = 0;
  // Tone 5, female, adult: the body is "Root:FemaleVezarE" and, by the table above, the head is
  // "Gen_Wht_Male", which the pack holds.
  ASSERT_EQ(CreateVezarE(&woman, 5, true, true), kRTSuccess);
  const RTTeskActorWrapper* wrapper = WrapperOf(&woman);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(GameCalls(), (std::vector<std::string>{"AddActor()", "AddNode()"}));
  EXPECT_EQ(wrapper->AssembledBody, 1);
  EXPECT_EQ(std::u16string(wrapper->SkinName), u"Root:FemaleVezarE");
  EXPECT_EQ(HeldReferences("Root:FemaleVezarE"), 3) << "the wrapper's, its body node's and the highlight hooks'";
  EXPECT_EQ(wrapper->LeftHandNode, nullptr) << "a body's actor has no hand nodes";
  EXPECT_EQ(wrapper->RightHandNode, nullptr);
  ASSERT_NE(wrapper->HeadRender, nullptr) << "tone 5 takes the white man's head";
  EXPECT_NE(wrapper->HeadTexture, 0u) << "registered with its head render, which the game makes a texture of";
  EXPECT_EQ(Logged("Can't retrieve the head render"), 0u);
  const tesk_scene_node::BodyAppearance appearance = AppearanceOf(wrapper);
  EXPECT_EQ(appearance.tone, 5u);
  EXPECT_EQ(appearance.variants[1], 0u) << "one variant: always it";
  EXPECT_EQ(appearance.variants[2], 0u) << "no variant: the first";
  EXPECT_LT(appearance.variants[0], 3u);
  // Seeded with 9 so that a call that left it untouched would fail the check for 0.
  uint32_t own = 9;
  ASSERT_EQ(tesk_skin::GetSkinTone(wrapper->Skin, &own), kRTSuccess);
  EXPECT_EQ(own, 0u) << "the body's own tone is not the actor's";
  RTInstance part = nullptr;
  ASSERT_EQ(tesk_skin::GetFirstBodyPart(wrapper->Skin, &part), kRTSuccess);
  // The part is only fetched to show the body has parts, and it is handed back at once.
  core().ReleaseInstance(nullptr, part);

  int man = 0;
  // Tone 2 on a man asks for "Gen_Brn_Male", so the actor is made without a head render and the
  // message is logged once.
  ASSERT_EQ(CreateVezarE(&man, 2, false, true), kRTSuccess);
  EXPECT_EQ(WrapperOf(&man)->HeadRender, nullptr);
  EXPECT_EQ(WrapperOf(&man)->HeadTexture, 0u);
  EXPECT_EQ(Logged("Create(). Can't retrieve the head render!"), 1u) << "the pack has no Gen_Brn_Male";
}

TEST_F(VezarTest, AMissingBodyMakesNothingAndASecondCallKeepsTheFirstActor) {
  int girl = 0;
  // The pack has no girl's body, so creation fails before anything is added: no wrapper, no game
  // calls, no message.
  EXPECT_EQ(CreateVezarE(&girl, 0, true, false), kRTFailure);
  EXPECT_EQ(WrapperOf(&girl), nullptr);
  EXPECT_TRUE(GameCalls().empty());
  EXPECT_EQ(Logged("TeskActor.Initialize"), 0u) << "a missing body gives no message";

  int man = 0;
  ASSERT_EQ(CreateVezarE(&man, 1, false, true), kRTSuccess);
  const RTTeskActorWrapper* first = WrapperOf(&man);
  // A second call on the same object succeeds but keeps the first wrapper, and with it tone 1.
  ASSERT_EQ(CreateVezarE(&man, 3, true, true), kRTSuccess);
  EXPECT_EQ(WrapperOf(&man), first);
  EXPECT_EQ(GameCalls(), (std::vector<std::string>{"AddActor()", "AddNode()"})) << "once";
  EXPECT_EQ(AppearanceOf(first).tone, 1u);
}

TEST_F(VezarTest, ActorsOfOneBodyKeepTheirOwnAppearanceAndDrawInIt) {
  int light = 0, dark = 0;
  ASSERT_EQ(CreateVezarE(&light, 0, false, true), kRTSuccess);
  ASSERT_EQ(CreateVezarE(&dark, 1, false, true), kRTSuccess);
  const RTTeskActorWrapper* a = WrapperOf(&light);
  const RTTeskActorWrapper* b = WrapperOf(&dark);
  // Both men share one skin, yet each body node keeps its own tone.
  ASSERT_EQ(a->Skin, b->Skin) << "one body";
  EXPECT_EQ(AppearanceOf(a).tone, 0u) << "the second actor's tone is not the first's";
  EXPECT_EQ(AppearanceOf(b).tone, 1u);
  Drawn(a);  // the parts come from the store at the first draw
  const std::vector<std::string> first = Drawn(a);
  // The white ambient lets the drawn colours show each tone, so the two actors' draws differ.
  EXPECT_NE(Drawn(b), first);
  EXPECT_EQ(Drawn(a), first) << "drawing the other between changes nothing of the first";
}

}  // namespace

}  // namespace actortest
