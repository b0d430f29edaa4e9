// Gambits and gossip: the bubble path over the speaker, the named gambit's head and name, the
// refusals, and the duration's guard.
#include <gtest/gtest.h>

#include <string>

#include "movement_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;

// An empty cell, passed where a name or a gossip's second name is left out.
Cell None() { return Cell{}; }

void ExpectPoint(const RTFVector3D& got, float x, float y, float z, const char* what) {
  EXPECT_NEAR(got.x, x, 1e-5f) << what;
  EXPECT_NEAR(got.y, y, 1e-5f) << what;
  EXPECT_NEAR(got.z, z, 1e-5f) << what;
}

class Gambits : public MovementTest {
 protected:
  // The speaker stands at the origin and the listener 4 m east of him. Every point the tests
  // expect follows from these places: a gossip's third point, (4, 2.5, 0), is 2.5 over the
  // listener.
  void SetUp() override {
    MovementTest::SetUp();
    if (HasFatalFailure()) return;
    speaker_ = Walker(&speakerObject_, 0.0f, 0.0f);
    listener_ = Walker(&listenerObject_, 4.0f, 0.0f);
    ASSERT_TRUE(speaker_ && listener_);
    // The frame at time 0 sets both walkers at their places before any gambit is sent.
    ASSERT_EQ(FrameAt(0.0f), kRTSuccess);
  }
  // SendGambit to the listener; the result cell's number into *answer.
  RTSuccess Gambit(int32_t kind, int32_t subKind, Cell name, float duration, int32_t* answer) {
    Cell result{};
    // The arguments are the listener, kind, subKind, the 2 that GambitIcon shows afterwards, the
    // name, the duration in seconds and 0.
    const RTSuccess done = Call(calls::kSendGambit, &speakerObject_,
                                {Object(&listenerObject_), Number(kind), Number(subKind), Number(2), name,
                                 Real(duration), Number(0)},
                                &result);
    *answer = result.value.number;
    return done;
  }
  // The three texts and the first name are fixed; only the second name and the duration change
  // between tests.
  RTSuccess Gossip(Cell name2, float duration) {
    return Call(calls::kSendGossip, &speakerObject_,
                {Object(&listenerObject_), Text(u"one"), Text(u"two"), Text(u"three"), Text(u"SMITH"), name2,
                 Real(duration), Number(0)});
  }

  char speakerObject_ = 0, listenerObject_ = 0;
  RTTeskActorWrapper* speaker_ = nullptr;
  RTTeskActorWrapper* listener_ = nullptr;
};

TEST_F(Gambits, IgnoredKindsOnlyEndTheGossip) {
  // Kinds 13 and 25 answer 1 and end a running gossip, but start no gambit and leave the stored
  // kind, 7, as it was.
  for (int32_t kind : {13, 25}) {
    speaker_->GossipActive = 1;
    speaker_->GambitKind = 7;
    int32_t answer = -1;
    EXPECT_EQ(Gambit(kind, 0, None(), 2.0f, &answer), kRTSuccess) << kind;
    EXPECT_EQ(answer, 1) << kind;
    EXPECT_EQ(speaker_->GossipActive, 0u) << kind;
    EXPECT_EQ(speaker_->GambitActive, 0u) << kind;
    EXPECT_EQ(speaker_->GambitKind, 7u) << kind;
  }
}

TEST_F(Gambits, AGambitRisesOverTheSpeakerAtTheRateOfItsDuration) {
  const struct {
    float duration;
    float rate;
  } cases[] = {{2.0f, 0.5f}, {0.0f, 0.2f}, {-1.0f, 0.2f}};
  for (const auto& c : cases) {
    int32_t answer = -1;
    ASSERT_EQ(Gambit(5, 0, None(), c.duration, &answer), kRTSuccess);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(speaker_->GambitActive, 1u);
    EXPECT_EQ(speaker_->GambitKind, 5u);
    EXPECT_EQ(speaker_->GambitIcon, 2u);
    EXPECT_FLOAT_EQ(speaker_->GambitRate, c.rate) << c.duration;
    EXPECT_EQ(speaker_->GambitProgress, 0.0f);
    // The bubble runs from 2.2 to 3.2 over the speaker's feet, whatever the duration.
    ExpectPoint(speaker_->GambitStart, 0.0f, 2.2f, 0.0f, "P0");
    ExpectPoint(speaker_->GambitEnd, 0.0f, 3.2f, 0.0f, "P1");
  }
}

TEST_F(Gambits, ANamedGambitNeedsANameAndShowsWithoutAHeadItCannotFind) {
  int32_t answer = -1;
  // Kind 11 with subKind 2 and no name is refused, logs its complaint, and starts nothing.
  EXPECT_EQ(Gambit(11, 2, None(), 3.0f, &answer), kRTFailure);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(speaker_->GambitActive, 0u);
  EXPECT_EQ(Logged("Gambit (with name) was sent, yet there was no name attached??"), 1u);

  ASSERT_EQ(Gambit(11, 3, Text(u"NOBODY"), 3.0f, &answer), kRTSuccess);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(speaker_->GambitActive, 1u);
  // No head is found for the name, so the id stays 0, yet the gambit shows and the name is stored.
  EXPECT_EQ(speaker_->HeadShotId, 0u);
  EXPECT_EQ(std::u16string(speaker_->HeadShotData), u"NOBODY");
  EXPECT_EQ(Logged("Couldn't retrieve head render for gambit!!!"), 1u);
  EXPECT_GE(Logged("NOBODY"), 1u);

  const std::u16string longName(80, u'a');
  ASSERT_EQ(Gambit(11, 3, Text(longName.c_str()), 3.0f, &answer), kRTSuccess);
  // Of an 80-character name, only the first 63 characters are stored.
  EXPECT_EQ(std::u16string(speaker_->HeadShotData), longName.substr(0, 63));
}

TEST_F(Gambits, AListenerWithoutAWrapperIsRefused) {
  // This object has no actor wrapper, so as listener both calls fail and no gambit starts.
  char stranger = 0;
  Cell result{};
  EXPECT_EQ(Call(calls::kSendGambit, &speakerObject_,
                 {Object(&stranger), Number(5), Number(0), Number(2), None(), Real(2.0f), Number(0)}, &result),
            kRTFailure);
  EXPECT_EQ(Call(calls::kSendGossip, &speakerObject_,
                 {Object(&stranger), Text(u"a"), Text(u"b"), Text(u"c"), Text(u"SMITH"), Text(u"SMITH"),
                  Real(2.0f), Number(0)}),
            kRTFailure);
  EXPECT_EQ(speaker_->GambitActive, 0u);
}

TEST_F(Gambits, GossipRunsFromBesideTheSpeakerToBesideTheListener) {
  ASSERT_EQ(Gossip(Text(u"NOBODY"), 2.0f), kRTSuccess);
  EXPECT_EQ(speaker_->GossipActive, 1u);
  // The path goes from 0.5 beside the speaker's feet, up to 2.5 over him, across to 2.5 over the
  // listener, and down to 0.5 past his feet.
  ExpectPoint(speaker_->GambitStart, -0.5f, 0.0f, 0.0f, "P0");
  ExpectPoint(speaker_->GambitEnd, 0.0f, 2.5f, 0.0f, "P1");
  ExpectPoint(speaker_->GossipP2, 4.0f, 2.5f, 0.0f, "P2");
  ExpectPoint(speaker_->GossipP3, 4.5f, 0.0f, 0.0f, "P3");
  EXPECT_FLOAT_EQ(speaker_->GambitRate, 0.5f);
  EXPECT_EQ(speaker_->GossipHead2, 0u);
  EXPECT_EQ(Logged("Couldn't retrieve head render for head shot 2!!!"), 1u);
  EXPECT_EQ(std::u16string(speaker_->GossipText3), u"three");
  EXPECT_EQ(std::u16string(speaker_->GossipName2), u"NOBODY");
}

TEST_F(Gambits, ASecondGossipReplacesTheStoredTextsAndItsDurationIsGuarded) {
  ASSERT_EQ(Gossip(Text(u"SMITH"), 2.0f), kRTSuccess);
  // The count of memory blocks after the first gossip must not change over two more gossips, so
  // each gossip frees the text copies it replaces.
  const uint32_t blocks = MemoryStats().first;
  for (float duration : {0.0f, -1.0f}) {
    ASSERT_EQ(Gossip(Text(u"SMITHF"), duration), kRTSuccess);
    EXPECT_FLOAT_EQ(speaker_->GambitRate, 0.2f) << duration;
  }
  EXPECT_EQ(MemoryStats().first, blocks) << "the first copies are freed";
  EXPECT_EQ(std::u16string(speaker_->GossipName2), u"SMITHF");
}

TEST_F(Gambits, GossipWithoutBothNamesEndsAGambitAndKeepsItsTexts) {
  ASSERT_EQ(Gossip(Text(u"SMITH"), 2.0f), kRTSuccess);
  int32_t answer = -1;
  ASSERT_EQ(Gambit(5, 0, None(), 2.0f, &answer), kRTSuccess);
  ASSERT_EQ(speaker_->GambitActive, 1u);
  // With no second name, the gossip fails and ends the gambit sent before it, but keeps the texts
  // of the earlier gossip.
  EXPECT_EQ(Gossip(None(), 2.0f), kRTFailure);
  EXPECT_EQ(Logged("Gossip (with name) was sent, yet there was no name attached??"), 1u);
  EXPECT_EQ(speaker_->GambitActive, 0u);
  EXPECT_EQ(std::u16string(speaker_->GossipText1), u"one");
  EXPECT_EQ(std::u16string(speaker_->GossipName2), u"SMITH");
}

TEST_F(Gambits, ReleaseGambitEndsBothBubbles) {
  // Both bubbles are set running by hand, so the one call is seen to end each of them.
  speaker_->GambitActive = speaker_->GossipActive = 1;
  ASSERT_EQ(Call(calls::kReleaseGambit, &speakerObject_), kRTSuccess);
  EXPECT_EQ(speaker_->GambitActive, 0u);
  EXPECT_EQ(speaker_->GossipActive, 0u);
}

}  // namespace
}  // namespace actortest
