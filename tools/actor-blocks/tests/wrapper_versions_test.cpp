// The characters' blocks of every version a reader takes: what the version carries comes back, what
// came after it is as the factory makes it; older and newer blocks are refused.
#include <cstring>

#include "blocks_fixture.h"
#include "kivo/articulated/articulated_calls.h"
#include "wrapper_block.h"

namespace blockstest {
namespace {

namespace calls = kivo::actor;
namespace block = tesk::actor;

// Values set apart from what the factory gives, so a test can tell a value carried by the block
// from a default: floor 3, motion slot 3 replaced, rate 2.
constexpr uint32_t kFloor = 3;
constexpr uint32_t kReplaced = 3;  // the motion every character has in place of the factory's
constexpr float kRate = 2.0f;

struct Character {
  uint32_t mode = 0, floor = 0;
  // The target as the world's index of TargetActor, -1 for none.
  int32_t target = -1;
  RTBool idlesOff = 0, talk = 0, visible = 0, looping = 0, playing = 0;
  RTInstance replaced = nullptr;  // the motion at kReplaced
  float rate = 0.0f;
};

class WrapperVersions : public BlocksTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  // Every item that came after 0x500 set apart from what the factory makes, and an older one.
  void SetApart() {
    kivo::InstanceRef walk;
    for (RTTeskActorWrapper* w : world().Actors()) {
      w->Floor = kFloor;
      w->IdlesDisabled = 1;
      w->ShowTalk = 1;
      // walk is reused for every actor, its out() refilled by each GetMotionN, and motion 0 is put
      // in slot kReplaced.
      ASSERT_TRUE(kivo::articulated::GetMotionN(w->Animator, 0, walk.out()));
      ASSERT_TRUE(kivo::articulated::ReplaceMotion(w->Animator, kReplaced, walk.get()));
      ASSERT_TRUE(kivo::rigid::SetLooping(w->Animator, 0));
      ASSERT_TRUE(kivo::rigid::SetRate(w->Animator, kRate));
    }
    // Only the last actor is hidden, so the visibility check sees both a visible and a hidden
    // character.
    ASSERT_TRUE(world().Call(calls::kHide, static_cast<Symbol>(world().Actors().back()->ScriptObject)));
  }
  Character Of(const RTTeskActorWrapper& w) {
    Character c;
    c.mode = w.VehicleMode;
    c.floor = w.Floor;
    c.target = world().IndexOf(w.TargetActor);
    c.idlesOff = w.IdlesDisabled;
    c.talk = w.ShowTalk;
    c.visible = w.Visible;
    kivo::articulated::GetSwitches(w.Animator, &c.looping, &c.playing);
    kivo::InstanceRef replaced;
    kivo::articulated::GetMotionN(w.Animator, kReplaced, replaced.out());
    c.replaced = replaced.get();
    kivo::rigid::GetRate(w.Animator, &c.rate);
    return c;
  }
  std::vector<Character> Characters() {
    std::vector<Character> all;
    for (const RTTeskActorWrapper* w : world().Actors()) all.push_back(Of(*w));
    return all;
  }
};

// For each version, items introduced at or after its threshold constant come back as set; newer
// items take factory values: target -1, idles and talk 0, visible 1, looping 1, rate 1. Floor and
// mode come back at every listed version.
TEST_P(WrapperVersions, TheItemsOfTheVersionComeBackAndTheNewerOnesAsTheFactoryMakesThem) {
  const uint32_t version = GetParam();
  Build("three");
  SetApart();
  const std::vector<Character> before = Characters();
  const WrittenScene written = Write(version);
  ASSERT_TRUE(Read(written)) << ::testing::PrintToString(Messages());
  const std::vector<Character> after = Characters();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE("character " + std::to_string(i));
    const Character& was = before[i];
    const Character& is = after[i];
    EXPECT_EQ(is.floor, kFloor);
    EXPECT_EQ(is.mode, was.mode);
    EXPECT_EQ(is.target, version >= block::kTargetFrom ? was.target : -1);
    EXPECT_EQ(is.idlesOff, version >= block::kIdlesFrom ? 1u : 0u);
    EXPECT_EQ(is.talk, version >= block::kIconsFrom ? 1u : 0u);
    EXPECT_EQ(is.visible, version >= block::kNodeFlagsFrom ? was.visible : 1u);
    const bool motions = version >= block::kMotionsFrom;
    // Slot kReplaced holds the same motion instance exactly when the version carries motions.
    EXPECT_EQ(is.replaced == was.replaced, motions) << "the motion set";
    EXPECT_EQ(is.looping, motions ? 0u : 1u);
    // Playing is 1 whatever the version.
    EXPECT_EQ(is.playing, 1u);
    EXPECT_EQ(is.rate, version >= block::kRateFrom ? kRate : 1.0f);
  }
  EXPECT_EQ(before.back().visible, 0u) << "the hidden one";
}

INSTANTIATE_TEST_SUITE_P(Versions, WrapperVersions,
                         ::testing::Values(0x500u, 0x600u, 0x700u, 0x705u, 0x800u, 0x900u, 0x10000u, 0x10001u,
                                           0x10002u, 0x10003u, 0x10004u, 0x10005u));

TEST_F(WrapperVersions, ABlockOlderThanTheOldestOrNewerThanTheNewestIsRefused) {
  Build("empty");
  const WrittenScene written = Write(block::kWrapperBlockVersion);
  const struct {
    uint32_t version;
    const char* message;
  } cases[] = {
      {block::kWrapperBlockVersion + 1, "(RTTeskActorWrapperStreamIn) Version of stream is newer than reader"},
      {0x4FF, "(RTTeskActorWrapperStreamIn) Version 1279 of stream is older than reader"},
  };
  world().Clear();
  for (const auto& c : cases) {
    std::string changed = written.characters[0];
    // Overwrites the block's first word, its version. 0x4FF is 1279, the number the older-than
    // message names, one below 0x500, the oldest version tested above.
    std::memcpy(changed.data(), &c.version, 4);
    Messages();
    EXPECT_EQ(ReadCharacter(changed), nullptr);
    EXPECT_TRUE(Raised(c.message)) << ::testing::PrintToString(Messages());
    // A refused character must not be left registered in the world.
    EXPECT_TRUE(world().Actors().empty()) << "not registered";
  }
}

}  // namespace
}  // namespace blockstest
