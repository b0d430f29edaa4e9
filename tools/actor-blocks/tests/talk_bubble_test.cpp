// A character's talk bubble and spoken texts through its block: a gossip mid-rise and a named
// gambit come back as they were saved, on the same path and with their heads found again by name;
// the texts said come back with their times; a damaged bubble or text list is refused.
#include <string>
#include <tuple>
#include <vector>

#include "blocks_fixture.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/stream_values.h"
#include "move_progress.h"
#include "speech_text.h"
#include "spoken_texts.h"
#include "talk_bubble.h"
#include "wrapper_block.h"

namespace blockstest {
namespace {

namespace calls = kivo::actor;
namespace r = kivo::rasterizer;
using actorblocks::NumberCell;
using actorblocks::ObjectCell;
using actorblocks::TextCell;

std::u16string TextOf(const char16_t* text) { return text ? text : u""; }

// Everything of the wrapper that the overlay drawing draws a bubble from.
struct Bubble {
  RTBool gambit = 0, gossip = 0;
  uint32_t kind = 0, subKind = 0, icon = 0, headShot = 0, head1 = 0, head2 = 0;
  std::vector<float> numbers;  // progress, rate, last step's time, then the path's points
  std::vector<std::u16string> texts;  // the gambit's name, the gossip's lines and names

  bool operator==(const Bubble&) const = default;
};

void PrintTo(const Bubble& b, std::ostream* out) {
  *out << "{flags " << b.gambit << b.gossip << " kind " << b.kind << '/' << b.subKind << '/' << b.icon << " heads "
       << b.headShot << ' ' << b.head1 << ' ' << b.head2 << " numbers";
  for (float n : b.numbers) *out << ' ' << n;
  *out << " texts " << b.texts.size() << '}';
}

Bubble BubbleOf(const RTTeskActorWrapper& w) {
  Bubble b{w.GambitActive, w.GossipActive, w.GambitKind, w.GambitSubKind, w.GambitIcon, w.HeadShotId,
           w.GossipHead1,  w.GossipHead2,    {w.GambitProgress, w.GambitRate, w.GambitLastTime}, {}};
  for (const RTFVector3D& point : {w.GambitStart, w.GambitEnd, w.GossipP2, w.GossipP3})
    b.numbers.insert(b.numbers.end(), {point.x, point.y, point.z});
  b.texts = {TextOf(w.HeadShotData), TextOf(w.GossipText1), TextOf(w.GossipText2), TextOf(w.GossipText3),
             TextOf(w.GossipName1),  TextOf(w.GossipName2)};
  return b;
}

class TalkBubbles : public BlocksTest {
 protected:
  // Heads are textures, which the rasterizer makes only in a drawing context: this world has none
  // of its own, so the suite gives it one for the rest of the process.
  static void SetUpTestSuite() {
    kivo::InstanceRef rasterizer;
    ASSERT_TRUE(world().core().GetFirstInstanceByString(nullptr, u"RTRasterizer", rasterizer.out(), 1, nullptr));
    const uint32_t descriptor[r::kDescriptorWords] = {0, 0, 0, 64, 64, 32, 24, 8, 0, 0, 0, 1};
    r::WindowContext context = nullptr;
    ASSERT_TRUE(r::CreateWindowContext(rasterizer.get(), nullptr, descriptor, &context));
  }
  void SetUp() override {
    BlocksTest::SetUp();
    BuildTalkers();
  }
  // The two walkers of the empty scene, the first talking to the second.
  void BuildTalkers() {
    world().Clear();
    Build("empty");
    speaker_ = static_cast<Symbol>(world().Actors()[0]->ScriptObject);
    hearer_ = static_cast<Symbol>(world().Actors()[1]->ScriptObject);
  }
  RTTeskActorWrapper* Speaker() { return world().Actors()[0]; }
  uint32_t Head(const char16_t* name, RTBool alternate) {
    uint32_t texture = 0;
    calls::RetrieveHead(controller(), name, alternate, &texture);
    return texture;
  }
  bool Gossip(const char16_t* name1, const char16_t* name2) {
    return world().Call(calls::kSendGossip, speaker_,
                        {ObjectCell(hearer_), TextCell(u"Did you hear"), TextCell(u"about the new"),
                         TextCell(u"night shift?"), TextCell(name1), TextCell(name2), Real(3.0f), NumberCell(1)});
  }
  bool NamedGambit(const char16_t* name) {
    return world().Call(calls::kSendGambit, speaker_,
                        {ObjectCell(hearer_), NumberCell(11), NumberCell(2), NumberCell(0), TextCell(name), Real(2.0f),
                         NumberCell(1)});
  }
  // The staff's heads come into the cache with the first drawing or the first bubble read, and this
  // world draws nothing: a gossip read once brings them.
  void LoadHeads() {
    ASSERT_TRUE(Gossip(u"Norcross", u"Lockhart")) << ::testing::PrintToString(Messages());
    ASSERT_TRUE(Read(Write(tesk::actor::kWrapperBlockVersion))) << ::testing::PrintToString(Messages());
    BuildTalkers();
    ASSERT_NE(Head(u"Lockhart", 1), Head(u"Lockhart", 0)) << "Lockhart has an alternate head";
  }
  // The speaker's bubble after a save and a load.
  Bubble RoundTrip() {
    const WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);
    EXPECT_TRUE(Read(written)) << ::testing::PrintToString(Messages());
    return BubbleOf(*Speaker());
  }
  static varno::RTVarnoCallArg Real(float value) {
    varno::RTVarnoCallArg cell{};
    cell.type = varno::kTypeReal;
    cell.value.real = value;
    return cell;
  }

  Symbol speaker_ = nullptr;
  Symbol hearer_ = nullptr;
};

// Norcross has no alternate head, so asking for one gives the primary; Lockhart's is its own.
TEST_F(TalkBubbles, AGossipMidRiseComesBackOnItsPathWithItsHeads) {
  LoadHeads();
  ASSERT_TRUE(Gossip(u"Norcross", u"Lockhart")) << ::testing::PrintToString(Messages());
  RTTeskActorWrapper* w = Speaker();
  w->GambitProgress = 0.4f;
  w->GambitLastTime = 12.5f;
  ASSERT_EQ(w->GossipHead1, Head(u"Norcross", 0));
  ASSERT_EQ(w->GossipHead2, Head(u"Lockhart", 1));
  const Bubble saved = BubbleOf(*w);
  // The hearer steps away: the bubble keeps the path it was sent on.
  const RTFMatrix4x4& hearer = world().Actors()[1]->Frame;
  RTFVector3D away{hearer.m[3][0] + 1.0f, hearer.m[3][1], hearer.m[3][2], 0.0f};
  ASSERT_TRUE(world().Call(calls::kSetPosition, hearer_, {actorblocks::VectorCell(&away)}));
  world().Settle();
  EXPECT_EQ(RoundTrip(), saved);
  EXPECT_NE(saved.head1, 0u);
}

TEST_F(TalkBubbles, ANamedGambitComesBackWithItsAlternateHead) {
  LoadHeads();
  ASSERT_TRUE(NamedGambit(u"Marlowe")) << ::testing::PrintToString(Messages());
  RTTeskActorWrapper* w = Speaker();
  w->GambitProgress = 0.25f;
  ASSERT_NE(w->HeadShotId, 0u);
  ASSERT_EQ(w->HeadShotId, Head(u"Marlowe", 1));
  ASSERT_NE(w->HeadShotId, Head(u"Marlowe", 0));
  const Bubble saved = BubbleOf(*w);
  EXPECT_EQ(RoundTrip(), saved);
}

// The texts newest first, each with the clock it was said at and its duration.
std::vector<std::tuple<std::u16string, float, float>> SpokenOf(const RTTeskActorWrapper& w) {
  std::vector<std::tuple<std::u16string, float, float>> spoken;
  for (const tesk::actor::SpeechText* speech : kivo::ListItems<tesk::actor::SpeechText>(w.SpeechList))
    spoken.emplace_back(TextOf(speech->Text), speech->StartTime, speech->Duration);
  return spoken;
}

TEST_F(TalkBubbles, TheTextsACharacterSaidComeBackWithTheirTimes) {
  ASSERT_TRUE(world().Call(calls::kSay, speaker_, {TextCell(u"Who is next?"), Real(1000.0f)}));
  ASSERT_TRUE(world().Call(calls::kSay, speaker_, {TextCell(u"Nurse!"), Real(0.0f)}));
  auto* first = static_cast<tesk::actor::SpeechText*>(Speaker()->SpeechList->last->data);
  first->StartTime = 3006.5f;
  const auto said = SpokenOf(*Speaker());
  ASSERT_EQ(said.size(), 2u);
  RoundTrip();
  EXPECT_EQ(SpokenOf(*Speaker()), said);
}

// Each damage put into the speaker's bubble or its spoken texts, found from the block's end: the
// block is refused with a message and leaves no character.
TEST_F(TalkBubbles, ADamagedBubbleIsRefused) {
  ASSERT_TRUE(Gossip(u"Norcross", u"Lockhart"));
  const std::string block = Write(tesk::actor::kWrapperBlockVersion).characters[0];
  kivo::InstanceRef bubble = tesk::testing::MemoryStreamWith("");
  ASSERT_TRUE(tesk::actor::WriteTalkBubble(controller(), *Speaker(), bubble.get()));
  const size_t bubbleBytes = tesk::testing::MemoryStreamBytes(bubble.get()).size();
  kivo::InstanceRef spoken = tesk::testing::MemoryStreamWith("");
  ASSERT_TRUE(tesk::actor::WriteSpokenTexts(*Speaker(), spoken.get()));
  kivo::InstanceRef progress = tesk::testing::MemoryStreamWith("");
  ASSERT_TRUE(tesk::actor::WriteMoveProgress(*Speaker(), progress.get()));
  constexpr size_t kTurnAndIdles = 4 + 4 + 4 + 1;  // the items before the move's progress, which ends the block
  const size_t start = block.size() - tesk::testing::MemoryStreamBytes(progress.get()).size() - kTurnAndIdles -
                       bubbleBytes - tesk::testing::MemoryStreamBytes(spoken.get()).size();
  // From the bubble's start: the two flags, the fixed values, the empty gambit name's length and
  // its alternate byte, then the first gossip line's length.
  constexpr size_t kAlternate = 2 + 3 * 4 + 3 * 4 + 4 * 12 + 4;
  constexpr size_t kFirstLine = kAlternate + 1;
  const struct {
    const char* what;
    size_t at;
    std::string bytes;
  } damages[] = {
      {"a gambit flag of 2", 0, std::string(1, '\x02')},
      {"a gossip flag of 255", 1, std::string(1, '\xff')},
      {"an alternate byte of 7", kAlternate, std::string(1, '\x07')},
      {"a line longer than the block", kFirstLine, std::string("\xf0\xff\xff\x0f", 4)},
      {"four spoken texts", bubbleBytes, std::string("\x04\0\0\0", 4)},
  };
  world().Clear();
  ASSERT_NE(ReadCharacter(block), nullptr) << "whole, it reads: " << ::testing::PrintToString(Messages());
  world().Clear();
  for (const auto& damage : damages) {
    std::string damaged = block;
    damaged.replace(start + damage.at, damage.bytes.size(), damage.bytes);
    Messages();
    EXPECT_EQ(ReadCharacter(damaged), nullptr) << damage.what;
    EXPECT_FALSE(Messages().empty()) << damage.what;
    EXPECT_TRUE(world().Actors().empty()) << damage.what;
  }
}

}  // namespace
}  // namespace blockstest
