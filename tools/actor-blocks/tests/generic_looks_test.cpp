// Generic characters' looks and portraits: each has a head texture from the moment it is made, and
// a saved game brings each character back in the parts and tone it wore, with a head texture,
// whatever the wrapper that the load makes first says of it.
#include <string>
#include <vector>

#include "blocks_fixture.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/skin/tesk_skin_calls.h"
#include "wrapper_block.h"

namespace blockstest {
namespace {

namespace node = kivo::tesk_scene_node;

struct Looks {
  RTBool own = 0;  // the body node wears an appearance of its own
  uint32_t tone = 0;
  std::vector<uint32_t> variants;
  RTInstance headRender = nullptr;

  bool operator==(const Looks&) const = default;
};

void PrintTo(const Looks& looks, std::ostream* out) {
  *out << "{own " << looks.own << " tone " << looks.tone << " variants";
  for (uint32_t variant : looks.variants) *out << ' ' << variant;
  *out << " head " << looks.headRender << '}';
}

Looks LooksOf(const RTTeskActorWrapper& w) {
  node::BodyAppearance appearance{};
  Looks looks;
  node::GetAppearance(w.BodyNode, &appearance, &looks.own);
  if (looks.own) {
    looks.tone = appearance.tone;
    looks.variants.assign(appearance.variants, appearance.variants + node::kPartGroupCount);
  }
  looks.headRender = w.HeadRender;
  return looks;
}

class GenericLooks : public BlocksTest {
 protected:
  // The generic scene, each generic character in the last variant of every part group of its
  // body: the random choice of a new character never gives it, so nothing comes back by chance.
  void BuildDressed() {
    Build("generic");
    for (RTTeskActorWrapper* w : world().Actors()) {
      node::BodyAppearance appearance{};
      RTBool own = 0;
      ASSERT_TRUE(node::GetAppearance(w->BodyNode, &appearance, &own));
      if (!own) continue;
      for (uint32_t group = 0; group < node::kPartGroupCount; ++group) {
        uint32_t count = 0;
        ASSERT_TRUE(kivo::tesk_skin::GetVariantCount(w->Skin, group, &count));
        appearance.variants[group] = count ? count - 1 : 0;
      }
      ASSERT_TRUE(node::SetAppearance(w->BodyNode, &appearance));
    }
  }
  std::vector<Looks> Everyone() {
    std::vector<Looks> all;
    for (const RTTeskActorWrapper* w : world().Actors()) all.push_back(LooksOf(*w));
    return all;
  }
};

TEST_F(GenericLooks, EveryGenericCharacterHasAHeadTextureFromItsFirstFrame) {
  for (int32_t tone = 0; tone < 4; ++tone)
    for (bool female : {false, true})
      for (bool adult : {false, true}) {
        SCOPED_TRACE("tone " + std::to_string(tone) + (female ? " female" : " male") + (adult ? " adult" : " child"));
        const Symbol object = world().NewGenericActor(RTFVector3D{1.0f + tone, 0.0f, female ? 1.5f : 3.0f, 0.0f},
                                                      tone, female, adult);
        ASSERT_NE(object, nullptr) << ::testing::PrintToString(Messages());
        const RTTeskActorWrapper* w = world().WrapperOf(object);
        EXPECT_NE(w->HeadRender, nullptr);
        EXPECT_NE(w->HeadTexture, 0u) << "made when the game registered it";
      }
}

// Every character read from one stream in turn: an appearance taken as present when it is not, or
// the other way round, would misread the next character's block or leave bytes after the last.
TEST_F(GenericLooks, ASavedGameBringsBackEachCharactersPartsToneAndHeadTexture) {
  BuildDressed();
  const std::vector<Looks> before = Everyone();
  ASSERT_EQ(before.size(), 4u);
  EXPECT_EQ(before[1].own, 0u) << "the walker wears its skin";
  const WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);
  for (bool customHead : {false, true}) {
    SCOPED_TRACE(customHead ? "read into wrappers marked custom-headed" : "read into wrappers as made");
    ASSERT_TRUE(Read(written, customHead)) << ::testing::PrintToString(Messages());
    EXPECT_EQ(Everyone(), before);
    for (const RTTeskActorWrapper* w : world().Actors()) EXPECT_NE(w->HeadTexture, 0u);
  }
}

// Blocks written before the appearance was always said to be there or not hold none: they read,
// whatever the wrappers are marked, and the generic characters wear the parts a new one is given.
TEST_F(GenericLooks, OlderBlocksAreReadWithoutAnAppearance) {
  BuildDressed();
  const std::vector<Looks> before = Everyone();
  for (uint32_t version : {0x10002u, 0x10003u}) {
    SCOPED_TRACE(version);
    ASSERT_TRUE(Read(Write(version), true)) << ::testing::PrintToString(Messages());
    const std::vector<Looks> after = Everyone();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].own, before[i].own) << i;
      EXPECT_EQ(after[i].headRender, before[i].headRender) << i;
      if (before[i].own) {
        EXPECT_NE(after[i].variants, before[i].variants) << i;
      }
    }
  }
}

}  // namespace
}  // namespace blockstest
