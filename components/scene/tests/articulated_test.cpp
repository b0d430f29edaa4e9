// The motion player: its time advanced once per frame time at its rate, wrapped or held, the
// checked choice of motion, the blend into a new motion, the motions added or replaced by the
// articulated level, and its stream.
#include <cmath>
#include <string>

#include "host/stream_bytes.h"
#include "kivo/articulated/articulated_calls.h"
#include "kivo/rigid/rigid_calls.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/matrix.h"
#include "motion_fixture.h"
#include "skin_fixture.h"

namespace {

using namespace skintest;
using namespace kivo;
using tesk::testing::StreamBytes;

// Tests build motions with Ruler and players with Playing. Each Ruler call overwrites node_ with
// its motion's node, so At always checks the pose of the most recently built ruler. In every test
// that calls At, that ruler is the motion being played.
class Player : public SkinTest {
 protected:
  // A motion from 0 to 1 whose one node moves along x as fast as time goes, keyed beyond the end
  // (a looped lookup takes a last segment toward the first key): its position shows the time.
  RTInstance Ruler(const char16_t* name = nullptr, float start = 0, float end = 1) {
    RTInstance motion = NewMotion();
    if (name) {
      EXPECT_EQ(core().SetInstanceName(nullptr, motion, name), kRTSuccess);
    }
    // The keys sit at times 0, 2 and 3 with x equal to the time, so any time from 0 to 2
    // interpolates to itself. At 0.5, the node stands at x 0.5, between the keys (0, 0) and (2,
    // 2).
    const RTKeyPos keys[] = {motiontest::PosKey(0, 0, 0, 0), motiontest::PosKey(2, 2, 0, 0),
                             motiontest::PosKey(3, 3, 0, 0)};
    // Three keys for the node "Bone"; node_ receives the motion's node, replacing the one kept
    // from any earlier Ruler.
    EXPECT_EQ(motion::AddNode(motion, u"Bone", keys, nullptr, nullptr, 3, 0, 0, nullptr, nullptr, &node_), kRTSuccess);
    // The span runs from start to end (0 to 1 by default); the later tests show that SetMotion,
    // Play and ReplaceMotion begin a motion at its start.
    EXPECT_EQ(motion::SetInfo(motion, start, end), kRTSuccess);
    return motion;
  }
  RTInstance Playing(RTInstance motion, RTBool looping, float rate) {
    RTInstance player = New(articulated::kClassName);
    // Preset to 9, so the check below proves AppendMotion wrote the index; a new player's first
    // motion takes index 0.
    uint32_t index = 9;
    EXPECT_EQ(rigid::AppendMotion(player, motion, &index), kRTSuccess);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(rigid::SetLooping(player, looping), kRTSuccess);
    EXPECT_EQ(rigid::SetPlaying(player, 1), kRTSuccess);
    // The rate multiplies elapsed frame time: at a rate of 2, 250 ms advance the motion by 0.5.
    EXPECT_EQ(rigid::SetRate(player, rate), kRTSuccess);
    return player;
  }
  // The motion time after the evaluation at the frame time; the node must show it.
  float At(RTInstance player, uint32_t milliseconds) {
    InstanceRef motion;
    EXPECT_EQ(rigid::Evaluate(player, milliseconds, motion.out()), kRTSuccess);
    // Preset to -1, so an unwritten time fails; the node's x must equal the time because the ruler
    // maps time onto x.
    float time = -1;
    rigid::GetMotionTime(player, &time);
    EXPECT_NEAR(node_->position.position.x, time, 1e-6f) << "evaluated at the motion time";
    return time;
  }

  MotionNode* node_ = nullptr;
};

// Rate 2 over a looping span of 0 to 1. At 1000 ms the clock starts at 0, and 250 ms later the
// time is 0.5. The same frame time again adds nothing. Another 250 ms reaches 1.0, which wraps to
// 0, and 100 ms more gives 0.2.
TEST_F(Player, AdvancesOncePerFrameTimeAtItsRateAndWrapsALoop) {
  RTInstance player = Playing(Ruler(), 1, 2);
  EXPECT_EQ(At(player, 1000), 0.0f) << "the first frame time starts the clock";
  EXPECT_EQ(At(player, 1250), 0.5f);
  EXPECT_EQ(At(player, 1250), 0.5f) << "once per frame time";
  EXPECT_EQ(At(player, 1500), 0.0f) << "wrapped around the span";
  EXPECT_NEAR(At(player, 1600), 0.2f, 1e-6f);
  EXPECT_NEAR(At(player, 1500), 0.2f, 1e-6f) << "a frame time that went back counts as none";
  // Preset to 1, so the check proves that a looping player reports it is not done.
  RTBool done = 1;
  ASSERT_EQ(rigid::IsMotionDone(player, &done), kRTSuccess);
  EXPECT_EQ(done, 0u);

  // Once the player is stopped, 500 more ms leave the time at 0.2.
  ASSERT_EQ(rigid::SetPlaying(player, 0), kRTSuccess);
  EXPECT_NEAR(At(player, 2000), 0.2f, 1e-6f) << "held while not playing";
}

TEST_F(Player, AMotionThatDoesNotLoopHoldsAtItsEnd) {
  // Rate 1 and no looping. From 0.75, the frame at 0 ms only starts the clock. 500 ms later, 1.25
  // is held at the end 1.0, and the motion reports itself done.
  RTInstance player = Playing(Ruler(), 0, 1);
  ASSERT_EQ(rigid::SetMotionTime(player, 0.75f), kRTSuccess);
  At(player, 0);
  EXPECT_EQ(At(player, 500), 1.0f);
  RTBool done = 0;
  ASSERT_EQ(rigid::IsMotionDone(player, &done), kRTSuccess);
  EXPECT_EQ(done, 1u);
}

// A player among a node's modifiers: Play starts the motion at its start, and PlaceNode places the
// node at the motion's first node's transform in the frame of the placement it had when the player
// first played; a stopped player leaves it.
TEST_F(Player, PlaysFromTheStartAndPlacesItsNodeFromTheFirstPlacement) {
  // The span runs from 0.5 to 2, and the time is set to 1.75 while stopped. The later reading of
  // 0.5 therefore proves that Play restarts at the start rather than resuming.
  RTInstance player = Playing(Ruler(nullptr, 0.5f, 2.0f), 0, 1);
  ASSERT_EQ(rigid::SetPlaying(player, 0), kRTSuccess);
  ASSERT_EQ(rigid::SetMotionTime(player, 1.75f), kRTSuccess);
  RTFMatrix4x4 placement;
  Mat4Identity(&placement);
  Mat4SetTranslation(&placement, RTFVector3D{10, 0, 3, 0});
  // Preset to 9, so the check proves PlaceNode writes placed even when it leaves the placement
  // alone.
  RTBool placed = 9;
  ASSERT_EQ(rigid::PlaceNode(player, 0, &placement, &placed), kRTSuccess);
  EXPECT_EQ(placed, 0u) << "not playing";
  EXPECT_EQ(placement.m[3][0], 10.0f);

  ASSERT_EQ(rigid::Play(player, 1), kRTSuccess);
  float time = -1;
  rigid::GetMotionTime(player, &time);
  EXPECT_EQ(time, 0.5f) << "from the motion's start";
  // The first frame time after Play starts the clock at 0.5, so x is the first placement's 10 plus
  // the ruler's 0.5; z keeps its 3.
  ASSERT_EQ(rigid::PlaceNode(player, 1000, &placement, &placed), kRTSuccess);
  EXPECT_EQ(placed, 1u);
  EXPECT_NEAR(placement.m[3][0], 10.5f, 1e-5f);
  EXPECT_EQ(placement.m[3][2], 3.0f);
  // 500 ms later the time is 1.0, so x is 10 + 1.0 = 11; building on the previous result would
  // have given 11.5.
  ASSERT_EQ(rigid::PlaceNode(player, 1500, &placement, &placed), kRTSuccess);
  EXPECT_NEAR(placement.m[3][0], 11.0f, 1e-5f) << "from the first placement, not the last";

  // Play with 0 stops the player; the next PlaceNode writes nothing and the last pose, 11,
  // remains.
  ASSERT_EQ(rigid::Play(player, 0), kRTSuccess);
  ASSERT_EQ(rigid::PlaceNode(player, 1800, &placement, &placed), kRTSuccess);
  EXPECT_EQ(placed, 0u);
  EXPECT_NEAR(placement.m[3][0], 11.0f, 1e-5f) << "the pose stays";

  // The player holds only motion 0, so index 3 is refused; the next call shows the refusal does
  // not set the player playing.
  EXPECT_EQ(rigid::PlayNodeAnimation(player, 3, 1), kRTFailure) << "no motion 3";
  ASSERT_EQ(rigid::PlaceNode(player, 1900, &placement, &placed), kRTSuccess);
  EXPECT_EQ(placed, 0u) << "a refused motion starts nothing";
  EXPECT_EQ(rigid::PlayNodeAnimation(player, 0, 1), kRTSuccess);
  ASSERT_EQ(rigid::PlaceNode(player, 1900, &placement, &placed), kRTSuccess);
  EXPECT_EQ(placed, 1u);
}

TEST_F(Player, TheMotionIsChosenByACheckedIndex) {
  // A second ruler spanning 0.25 to 2 becomes motion 1. Choosing the current motion keeps its
  // time, while choosing another restarts at that motion's start. Index 2 is refused with a logged
  // count of 2 and leaves motion 1 current.
  RTInstance player = Playing(Ruler(), 1, 1);
  uint32_t index = 0;
  ASSERT_EQ(rigid::AppendMotion(player, Ruler(nullptr, 0.25f, 2), &index), kRTSuccess);
  EXPECT_EQ(index, 1u);
  ASSERT_EQ(rigid::SetMotionTime(player, 0.5f), kRTSuccess);
  ASSERT_EQ(rigid::SetMotion(player, 0), kRTSuccess);
  float time = 0;
  rigid::GetMotionTime(player, &time);
  EXPECT_EQ(time, 0.5f) << "the current motion again changes nothing";
  ASSERT_EQ(rigid::SetMotion(player, 1), kRTSuccess);
  rigid::GetMotionTime(player, &time);
  EXPECT_EQ(time, 0.25f) << "a new motion starts at its start";
  EXPECT_EQ(rigid::SetMotion(player, 2), kRTFailure);
  EXPECT_TRUE(Logged("RTRigid::SetMotion(): motion 2 of 2"));
  ASSERT_EQ(rigid::GetMotion(player, &index), kRTSuccess);
  EXPECT_EQ(index, 1u);
  // Only motions are accepted: a mesh and a null both fail.
  EXPECT_EQ(rigid::AppendMotion(player, NewMesh(), &index), kRTFailure);
  EXPECT_EQ(rigid::AppendMotion(player, nullptr, &index), kRTFailure);

  RTInstance empty = New(articulated::kClassName);
  // Preset to a live instance, so the check proves that a failed Evaluate clears its output.
  RTInstance motion = player;
  EXPECT_EQ(rigid::Evaluate(empty, 0, &motion), kRTFailure);
  EXPECT_EQ(motion, nullptr);
  // A player with no motions reports itself done.
  RTBool done = 0;
  ASSERT_EQ(rigid::IsMotionDone(empty, &done), kRTSuccess);
  EXPECT_EQ(done, 1u);
}

TEST_F(Player, AChangeOfMotionBlendsFromTheMotionLeftOverTheTweenTime) {
  RTInstance player = Playing(Ruler(), 1, 1);
  // The still motion holds x at 10 from time 0 to 1 and becomes motion 1.
  RTInstance still = NewMotion();
  const RTKeyPos keys[] = {motiontest::PosKey(0, 10, 0, 0), motiontest::PosKey(1, 10, 0, 0)};
  MotionNode* node = nullptr;
  ASSERT_EQ(motion::AddNode(still, u"Bone", keys, nullptr, nullptr, 2, 0, 0, nullptr, nullptr, &node), kRTSuccess);
  ASSERT_EQ(motion::SetInfo(still, 0, 1), kRTSuccess);
  uint32_t index = 0;
  ASSERT_EQ(rigid::AppendMotion(player, still, &index), kRTSuccess);

  // Preset to -1. A new player's tween is 0, and a negative or NaN tween is refused.
  float tween = -1;
  ASSERT_EQ(rigid::GetTween(player, &tween), kRTSuccess);
  EXPECT_EQ(tween, 0.0f) << "no blend when made";
  EXPECT_EQ(rigid::SetTween(player, -0.1f), kRTFailure);
  EXPECT_EQ(rigid::SetTween(player, std::nanf("")), kRTFailure);
  ASSERT_EQ(rigid::SetTween(player, 0.5f), kRTSuccess);
  ASSERT_EQ(rigid::GetTween(player, &tween), kRTSuccess);
  EXPECT_EQ(tween, 0.5f);

  // The ruler is evaluated at time 0.5 at 1000 ms before the switch, so 0.5 is the pose it leaves
  // behind.
  ASSERT_EQ(rigid::SetMotionTime(player, 0.5f), kRTSuccess);
  At(player, 1000);
  ASSERT_EQ(rigid::SetMotion(player, index), kRTSuccess);
  // Reads the still motion's own node, which the evaluation fills with the blended pose; the
  // evaluated motion is already the new one.
  const auto blended = [&](uint32_t milliseconds) {
    InstanceRef evaluated;
    EXPECT_EQ(rigid::Evaluate(player, milliseconds, evaluated.out()), kRTSuccess);
    EXPECT_EQ(evaluated.get(), still);
    return node->position.position.x;
  };
  // With a tween of 0.5 s, 0 ms in gives the old pose 0.5. At 250 ms, half the tween, the pose is
  // 0.5 × 0.5 + 0.5 × 10 = 5.25. At 500 ms the new motion's 10 stands alone.
  EXPECT_NEAR(blended(1000), 0.5f, 1e-5f) << "the pose of the motion left";
  EXPECT_NEAR(blended(1250), 5.25f, 1e-5f) << "halfway into the new motion; the old one held at 0.5";
  EXPECT_NEAR(blended(1500), 10.0f, 1e-5f) << "the new motion alone once the tween time has passed";
}

TEST_F(Player, CustomMotionsJoinTheSetAndAMotionIsReplacedInPlace) {
  RTInstance player = Playing(Ruler(), 1, 1);
  uint32_t index = 0;
  RTInstance custom = Ruler(nullptr, 0.25f, 2);
  // The custom motion joins at index 1, after the ruler that Playing added; once it is current,
  // the player holds one reference besides the test's.
  ASSERT_EQ(articulated::AddCustomMotion(player, custom, &index), kRTSuccess);
  EXPECT_EQ(index, 1u);
  ASSERT_EQ(rigid::SetMotion(player, index), kRTSuccess);
  EXPECT_EQ(RefCount(custom), 2u);

  RTInstance replacement = Ruler(nullptr, 0.5f, 2);
  // Replacing slot 1 drops the player's reference to the old motion and takes one on the new.
  // Since slot 1 is current, time restarts at the replacement's start of 0.5. At then confirms
  // that the replacement's node is the one that moves.
  ASSERT_EQ(articulated::ReplaceMotion(player, 1, replacement), kRTSuccess);
  EXPECT_EQ(RefCount(custom), 1u) << "the motion given up";
  EXPECT_EQ(RefCount(replacement), 2u);
  float time = 0;
  rigid::GetMotionTime(player, &time);
  EXPECT_EQ(time, 0.5f) << "the current motion, replaced, plays the new one from its start";
  EXPECT_EQ(At(player, 0), 0.5f);

  // Each refused call (an index past the 2 motions, a mesh, a null) leaves the replacement's
  // references unchanged.
  EXPECT_EQ(articulated::ReplaceMotion(player, 2, replacement), kRTFailure);
  EXPECT_TRUE(Logged("RTArticulated::ReplaceMotion(): motion 2 of 2"));
  EXPECT_EQ(articulated::ReplaceMotion(player, 0, NewMesh()), kRTFailure);
  EXPECT_EQ(articulated::AddCustomMotion(player, nullptr, &index), kRTFailure);
  EXPECT_EQ(RefCount(replacement), 2u);
}

TEST_F(Player, TellsItsMotionsInOrderAndItsSwitchesForASavedCharacter) {
  RTInstance walk = Ruler();
  RTInstance player = Playing(walk, 1, 1);
  uint32_t index = 0;
  RTInstance run = Ruler();
  ASSERT_EQ(rigid::AppendMotion(player, run, &index), kRTSuccess);
  uint32_t count = 0;
  ASSERT_EQ(articulated::GetMotionCount(player, &count), kRTSuccess);
  EXPECT_EQ(count, 2u);
  InstanceRef second;
  // GetMotionN hands out a reference of its own, held by the InstanceRef, on top of the test's and
  // the player's.
  ASSERT_EQ(articulated::GetMotionN(player, 1, second.out()), kRTSuccess);
  EXPECT_EQ(second.get(), run);
  EXPECT_EQ(RefCount(run), 3u) << "one for the caller";
  // Preset to a live motion, so the check proves that an index past the end clears the output.
  RTInstance beyond = walk;
  EXPECT_EQ(articulated::GetMotionN(player, 2, &beyond), kRTFailure);
  EXPECT_EQ(beyond, nullptr);
  ASSERT_EQ(rigid::SetLooping(player, 0), kRTSuccess);
  // Preset to 9, so both checks prove GetSwitches writes looping and playing.
  RTBool looping = 9, playing = 9;
  ASSERT_EQ(articulated::GetSwitches(player, &looping, &playing), kRTSuccess);
  EXPECT_EQ(looping, 0u);
  EXPECT_EQ(playing, 1u);
}

TEST_F(Player, StreamsItsMotionsByPathAndRefusesDamage) {
  // Named motions are streamed by path: the names Walk and Run give the paths Root:Walk and
  // Root:Run.
  RTInstance player = Playing(Ruler(u"Walk"), 1, 1.5f);
  uint32_t index = 0;
  ASSERT_EQ(rigid::AppendMotion(player, Ruler(u"Run"), &index), kRTSuccess);
  ASSERT_EQ(rigid::SetMotion(player, 1), kRTSuccess);
  ASSERT_EQ(rigid::SetMotionTime(player, 0.25f), kRTSuccess);
  // In order: version 1, the count 2, the two paths, current motion 1, two flag bytes both 1, rate
  // 1.5, motion time 0.25 and tween 0.
  const std::string expected =
      StreamBytes().U32(1).U32(2).Wide(u"Root:Walk").Wide(u"Root:Run").U32(1).U8(1).U8(1).F32(1.5f).F32(0.25f).F32(0).bytes();
  ASSERT_EQ(StreamedOut(player), expected);
  // A fresh player reads the bytes back and streams out the same bytes.
  RTInstance copy = New(articulated::kClassName);
  ASSERT_EQ(StreamIn(copy, expected), kRTSuccess);
  EXPECT_EQ(StreamedOut(copy), expected);

  // Builds a one-motion stream from a count, a path, a current motion, the first flag byte and a
  // tween, with rate 1 and time 0, so each case below damages a single field.
  const auto body = [](uint32_t count, const std::u16string& path, uint32_t current, uint8_t flag, float tween = 0) {
    return StreamBytes().U32(1).U32(count).Wide(path).U32(current).U8(flag).U8(1).F32(1).F32(0).F32(tween).bytes();
  };
  const struct {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"a newer version", StreamBytes().U32(2).bytes(), "no player of version 1 or older"},
      {"a count beyond the bytes left", body(100, u"Root:Walk", 0, 1), "the motion count is missing or larger"},
      {"a path of no motion", body(1, u"Root:Nowhere", 0, 1), "motion 1 of 1 names no RTAnimTrack"},
      {"a current motion beyond the set", body(1, u"Root:Walk", 1, 1), "the current motion 1 lies beyond the 1"},
      {"a flag of 2", body(1, u"Root:Walk", 0, 2), "the playing state is damaged"},
      {"a negative tween time", body(1, u"Root:Walk", 0, 1, -0.5f), "the playing state is damaged"},
  };
  // Every refused stream logs its reason and leaves the copy as it was, so the copy still streams
  // out the expected bytes.
  for (const auto& c : cases) {
    EXPECT_EQ(StreamIn(copy, c.bytes), kRTFailure) << c.what;
    EXPECT_TRUE(Logged(c.message)) << c.what;
    EXPECT_EQ(StreamedOut(copy), expected) << c.what;
  }
}

}  // namespace
