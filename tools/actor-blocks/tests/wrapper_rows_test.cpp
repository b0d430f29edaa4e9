// Rows of a character's block: the path, the hands, the carry, the target and the motions as
// written and read, the room it lands in and the speech flag of its script object.
#include <algorithm>
#include <cstring>

#include "blocks_fixture.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/articulated/articulated_calls.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "move_progress.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"
#include "wrapper_block.h"

namespace blockstest {
namespace {

namespace calls = kivo::actor;
using actorblocks::TextCell;
using tesk::testing::StreamBytes;

std::string Tail(const std::string& bytes, size_t count) { return bytes.substr(bytes.size() - count); }

bool Holds(const std::string& bytes, const std::string& part) { return bytes.find(part) != std::string::npos; }

class WrapperRows : public BlocksTest {
 protected:
  RTTeskActorWrapper* First() { return world().Actors().front(); }
  // The entity's instance name that the hand node shows; empty for none.
  std::string Held(RTInstance hand) {
    kivo::InstanceRef entity;
    char16_t name[64] = {};
    if (!kivo::scene_node::GetEntity(hand, entity.out()) || !entity.get()) return "";
    world().core().GetInstanceName(nullptr, entity.get(), name, 63);
    return std::string(name, name + std::char_traits<char16_t>::length(name));
  }
  // The move's progress as the block's end holds it.
  static std::string ProgressOf(const RTTeskActorWrapper& w) {
    kivo::InstanceRef progress = tesk::testing::MemoryStreamWith("");
    EXPECT_TRUE(tesk::actor::WriteMoveProgress(w, progress.get()));
    return tesk::testing::MemoryStreamBytes(progress.get());
  }
  varno::RTVarnoConstantValue SpeechItem(Symbol object, uint32_t element, uint32_t type) {
    varno::RTVarnoConstantValue value{};
    varno::scripting::SymbolReadAttribute(world().script(), world().vm(), object, u"fSpeechItem", element, type,
                                          &value);
    return value;
  }
};

TEST_F(WrapperRows, APathKeepsItsPointsAndWidthsButNotTheFourthFloat) {
  Build("empty");
  RTTeskActorWrapper* w = First();
  void* block = nullptr;
  ASSERT_TRUE(world().core().ArrayAlloc(nullptr, sizeof(kivo::PathPoint), 2, &block, 1));
  auto* points = static_cast<kivo::PathPoint*>(block);
  points[0] = kivo::PathPoint{1, 0, 2, 7, 0.5f};
  points[1] = kivo::PathPoint{3, 0, 4, 7, 0.25f};
  w->PathPoints = points;
  w->PathPointCount = 2;
  ASSERT_TRUE(Read(Write(tesk::actor::kWrapperBlockVersion))) << ::testing::PrintToString(Messages());
  const RTTeskActorWrapper& read = *First();
  ASSERT_EQ(read.PathPointCount, 2u);
  for (uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read.PathPoints[i].x, i ? 3.0f : 1.0f);
    EXPECT_EQ(read.PathPoints[i].z, i ? 4.0f : 2.0f);
    EXPECT_EQ(read.PathPoints[i].width, i ? 0.25f : 0.5f);
    EXPECT_EQ(read.PathPoints[i].w, 0.0f) << "not carried";
  }
}

TEST_F(WrapperRows, AHeldObjectComesBackInItsHandAndOneHandNodeWritesTwoZeros) {
  Build("empty");
  RTTeskActorWrapper* w = First();
  ASSERT_TRUE(world().Call(calls::kAttachLHObject, static_cast<Symbol>(w->ScriptObject), {TextCell(u"coffee")}));
  ASSERT_EQ(Held(w->LeftHandNode), "coffee");
  WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);
  // The hands come last but for the byte that says the character wears no appearance of its own,
  // the two that say it shows no talk bubble, the count of its spoken texts, its wheel angle, its
  // idle cycle and its move's progress.
  const RTTeskActorWrapper& idles = *First();
  StreamBytes tail;
  tail.U8(1).Wide(u"coffee").U8(0).U8(0).U8(0).U8(0).U32(0).F32(0.0f);
  tail.U32(idles.IdleMotion).F32(idles.IdleSwitchTime).U8(static_cast<uint8_t>(idles.IdleVariation));
  tail.Raw(ProgressOf(idles));
  EXPECT_EQ(Tail(written.characters[0], tail.bytes().size()), tail.bytes());

  const RTInstance right = w->RightHandNode;
  w->RightHandNode = nullptr;
  const std::string oneHand = Write(tesk::actor::kWrapperBlockVersion).characters[0];
  w->RightHandNode = right;
  EXPECT_EQ(Tail(oneHand, 2 + 1 + 2 + 4 + 4 + 9 + ProgressOf(idles).size()).substr(0, 13), std::string(13, '\0'));

  ASSERT_TRUE(Read(written)) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Held(First()->LeftHandNode), "coffee");
  EXPECT_EQ(Held(First()->RightHandNode), "");
}

TEST_F(WrapperRows, ACarrierWritesTheCarriedIndexAndCarriesItAgainAtTheBind) {
  Build("carry");
  const WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);
  const auto reference = [](int32_t index) {
    return StreamBytes().U8(1).U32(0x600).U32(calls::kCarryKind).U32(static_cast<uint32_t>(index)).bytes();
  };
  EXPECT_TRUE(Holds(written.characters[0], reference(1))) << "the carrier names the carried";
  EXPECT_TRUE(Holds(written.characters[1], reference(-1))) << "the carried names no vehicle";
  ASSERT_TRUE(Read(written)) << ::testing::PrintToString(Messages());
  const std::vector<std::string> report = actorblocks::Report(world());
  EXPECT_NE(std::find(report.begin(), report.end(), "actor 0 mode 8 vehicle -1 ambulance-seat -1 target -1 carrying 1"),
            report.end());
  EXPECT_NE(std::find(report.begin(), report.end(), "actor 1 mode 9 vehicle -1 ambulance-seat -1 target -1 carrying -1"),
            report.end());
}

TEST_F(WrapperRows, ATargetBeyondTheListIsReportedAndClearedAndTheLoadGoesOn) {
  Build("one");
  RTTeskActorWrapper beyond{};
  beyond.SaveIndex = 99;
  First()->TargetActor = &beyond;
  const WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);
  First()->TargetActor = nullptr;
  ASSERT_TRUE(Read(written)) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(Raised("RTTeskActor::BindTargetActor(): Unable to bind target actor."));
  EXPECT_EQ(First()->TargetActor, nullptr);
  EXPECT_EQ(First()->TargetActorIndex, -1) << "not left to be followed";
}

TEST_F(WrapperRows, AnUnknownMotionFailsTheBlockAndACurrentMotionBeyondTheSetOnlyWarns) {
  Build("empty");
  WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);
  const std::u16string motions = u"Motions:";
  const std::string wide(reinterpret_cast<const char*>(motions.data()), motions.size() * 2);
  std::string unknown = written.characters[0];
  const size_t at = unknown.find(wide);
  ASSERT_NE(at, std::string::npos);
  unknown[at] = 'N';
  world().Clear();
  ASSERT_TRUE(ReadVehicles(written.vehicles));
  EXPECT_EQ(ReadCharacter(unknown), nullptr);
  EXPECT_TRUE(Raised("Could not find motion specified"));

  Build("empty");
  uint32_t index = 0;
  kivo::InstanceRef walk;
  ASSERT_TRUE(kivo::articulated::GetMotionN(First()->Animator, 0, walk.out()));
  ASSERT_TRUE(kivo::articulated::AddCustomMotion(First()->Animator, walk.get(), &index));
  ASSERT_TRUE(kivo::rigid::SetMotion(First()->Animator, index));
  written = Write(0x500);  // the factory's motions, one fewer
  Messages();
  ASSERT_TRUE(Read(written)) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(Raised("[WARNING] Animation out of bounds on articulated!"));
}

TEST_F(WrapperRows, ARootOutsideEveryRoomIsReportedAndLandsInRoomZero) {
  Build("empty");
  RTFVector3D far{100, 0, 100, 0};
  kivo::scene_node::SetTranslation(First()->RootNode, &far);
  kivo::tesk_scene_node::ApplyMovement(First()->RootNode);
  ASSERT_TRUE(Read(Write(tesk::actor::kWrapperBlockVersion)));
  EXPECT_TRUE(Raised("RTTeskActor::RTTeskActorWrapperStreamIn(): Unable to get room by point."));
  kivo::InstanceRef tree, room, first;
  tesk::game::GetSceneTree(world().game(), tree.out());
  tesk::scene_tree::GetRoomN(tree.get(), 0, first.out());
  kivo::tesk_scene_node::GetNodeRoom(First()->RootNode, room.out());
  EXPECT_EQ(room.get(), first.get());
}

TEST_F(WrapperRows, TheSpeechFlagIsSetInAListOfThreeAndALackingListFailsTheBlock) {
  Build("empty");
  Symbol three = static_cast<Symbol>(world().Actors()[0]->ScriptObject);
  Symbol two = static_cast<Symbol>(world().Actors()[1]->ScriptObject);
  const varno::RTVarnoConstantValue list = SpeechItem(two, varno::scripting::kWholeAttribute, varno::kTypeList);
  ASSERT_TRUE(varno::scripting::ListRemoveElementN(world().script(),
                                                   static_cast<varno::scripting::List>(list.value.pointer), 2));
  ASSERT_TRUE(Read(Write(tesk::actor::kWrapperBlockVersion))) << ::testing::PrintToString(Messages());
  EXPECT_EQ(SpeechItem(three, 2, varno::kTypeNumber).value.number, 1);
  uint32_t count = 0;
  const varno::RTVarnoConstantValue kept = SpeechItem(two, varno::scripting::kWholeAttribute, varno::kTypeList);
  varno::scripting::ListGetElementCount(world().script(), static_cast<varno::scripting::List>(kept.value.pointer),
                                        &count);
  EXPECT_EQ(count, 2u);

  world().Clear();
  Symbol vehicle = world().NewObject(u"Vehicle");
  ASSERT_TRUE(world().Call(calls::kCreate, vehicle, {TextCell(u"DrProto")}));
  const WrittenScene lacking = Write(tesk::actor::kWrapperBlockVersion);
  EXPECT_FALSE(Read(lacking));
  EXPECT_TRUE(Raised("RTTeskActor::RTTeskActorWrapperStreamIn(): The actor has no \"fSpeechItem\" list."));
  EXPECT_TRUE(world().Actors().empty());
}

// A load followed by a save before any frame gives the same blocks: every scene's characters and
// vehicles read back write what they were read from. Each character is set where a load used to
// change it: a doctor no longer listed (first word 1), a path planned since the seat was taken
// (option 0), a frame turned since; the scenes' riders, drivers and pushers never had their speed
// set (previous maximum speed 0), and every root's frame phase flips with each update.
TEST_F(WrapperRows, EverySceneReadBackBeforeAFrameWritesTheSameBlocks) {
  for (const std::string& scene : actorblocks::SceneNames()) {
    world().Clear();
    Build(scene);
    for (RTTeskActorWrapper* w : world().Actors()) {
      w->AvoidPriority = 1;
      w->PlanPathOption = 0;
      kivo::Mat4RotationY(&w->Frame, 0.25f);
    }
    const WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);
    ASSERT_TRUE(Read(written)) << scene << ::testing::PrintToString(Messages());
    const WrittenScene again = Write(tesk::actor::kWrapperBlockVersion);
    EXPECT_EQ(again.vehicles, written.vehicles) << scene;
    ASSERT_EQ(again.characters.size(), written.characters.size()) << scene;
    for (size_t i = 0; i < written.characters.size(); ++i)
      EXPECT_EQ(again.characters[i], written.characters[i]) << scene << " character " << i;
  }
}

// A track or manoeuvre of more poses than a wrapper keeps, or a manoeuvre's next pose or a back-out's
// end beyond its poses, fails the block, found from the block's end (the empty track's and
// manoeuvre's items end it); the poses a count names are there.
TEST_F(WrapperRows, ATrackOrManoeuvreBeyondItsPosesFailsTheBlock) {
  Build("empty");
  const std::string block = Write(tesk::actor::kWrapperBlockVersion).characters[0];
  constexpr size_t kManoeuvre = 4 + 4 + 1 + 16 + 4 + 1 + 1;  // count, next, flag, pose, count, two flags
  constexpr size_t kTrack = kManoeuvre + 4 + 1 + 4 + 4;      // count, flag, edged, back-out end
  const auto word = [](uint32_t value) { return StreamBytes().U32(value).bytes(); };
  const std::string poses(161 * 16, '\0');
  const struct {
    const char* what;
    size_t fromEnd;
    std::string bytes;  // in place of the word there
  } damages[] = {
      {"a track of 161 poses", kTrack, word(161) + poses},
      {"a back-out's end at 162", kTrack - 9, word(162)},
      {"a manoeuvre of 161 poses", kManoeuvre, word(161) + poses},
      {"a manoeuvre going to its second pose of none", kManoeuvre - 4, word(1)},
  };
  world().Clear();
  ASSERT_NE(ReadCharacter(block), nullptr) << "whole, it reads: " << ::testing::PrintToString(Messages());
  for (const auto& damage : damages) {
    world().Clear();
    std::string damaged = block;
    damaged.replace(block.size() - damage.fromEnd, 4, damage.bytes);
    EXPECT_EQ(ReadCharacter(damaged), nullptr) << damage.what;
    EXPECT_TRUE(world().Actors().empty()) << damage.what;
  }
}

}  // namespace
}  // namespace blockstest
