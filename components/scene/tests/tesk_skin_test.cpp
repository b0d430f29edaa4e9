// RTTeskSkin: posed by the motion player of the node it is drawn for, its bones drawn under the
// node's world matrix; drawn as it stands without a player; its stream.
#include <algorithm>
#include <string>

#include "host/stream_bytes.h"
#include "kivo/articulated/articulated_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/skin/tesk_skin_calls.h"
#include "skin_fixture.h"
#include "software_rasterizer.h"

namespace {

using namespace skintest;
using namespace kivo;
using Lines = std::vector<std::string>;

// The recorded push of the node's world matrix as Node places it: identity except for the
// translation 5, 0, 0 in entries 12 to 14. The trailing "-> 1" is the call's recorded return
// value.
const std::string kNodeWorld = "PushWorldMatrix([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1]) -> 1";
// The identity push that opens the drawing of the bones in model space. The tests take its absence
// to mean that no bones were drawn.
const std::string kModelSpace = "PushWorldMatrix([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]) -> 1";

// Each test starts from a skin of the tesk skin class with one vertex at the origin and one bone,
// "Root", at identity. Lifting Root by 1 puts the vertex at (0, 1, 0), so the vertex follows the
// bone fully.
class TeskSkin : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    if (HasFatalFailure()) return;
    window_.Open(host_);
    skin_ = NewSkin({V(0, 0, 0)}, {}, tesk_skin::kClassName);
    const RTFMatrix4x4 identity = Identity();
    AddBone(skin_, u"Root", nullptr, identity, identity, {{0, 1}});
    // Turns on the drawing of the bones, which shows in a draw as the kModelSpace push. The tests
    // find that push only when the node has a player.
    ASSERT_EQ(bone_model::SetRenderBone(skin_, 1), kRTSuccess);
  }
  void TearDown() override {
    window_.Close();
    SkinTest::TearDown();
  }

  // A game node at x = 5 whose player plays a motion that lifts the root by 1.
  RTInstance PlayingNode() {
    // The motion holds only Root, raised by 1, so a pose from it moves the skin's one vertex to
    // (0, 1, 0).
    RTInstance motion = NewMotion();
    AddNode(motion, u"Root", nullptr, Translation(0, 1, 0));
    // Kept in player_ so tests can attach nodes and set turns on it. A second call replaces it, so
    // player_ is the player of the latest node.
    player_ = New(articulated::kClassName);
    RTInstance player = player_;
    uint32_t index = 0;
    // index receives the motion's slot, which is unused here. SetPlaying starts the motion so that
    // a draw poses the skin.
    EXPECT_EQ(rigid::AppendMotion(player, motion, &index), kRTSuccess);
    EXPECT_EQ(rigid::SetPlaying(player, 1), kRTSuccess);
    RTInstance node = Node(tesk_scene_node::kClassName);
    // The animator link is what lets a draw for this node pose the shared skin.
    EXPECT_EQ(tesk_scene_node::SetAnimator(node, player), kRTSuccess);
    return node;
  }
  RTInstance Node(const char16_t* className) {
    RTInstance node = New(className);
    // Every node stands at x = 5, the translation that kNodeWorld expects in the draw.
    const RTFMatrix4x4 placement = Translation(5, 0, 0);
    EXPECT_EQ(scene_node::SetLocalMatrix(node, &placement), kRTSuccess);
    return node;
  }
  // The calls of one draw of the skin for the node.
  Lines Drawn(RTInstance node, float ambient = 0.0f) {
    // Zeroed so that every field the helper does not set starts empty.
    RTSceneNodeEntityFrameInformation frame{};
    // Alpha stays 1 whatever the ambient. The AssembledBody tests draw with 1, so their uncoloured
    // groups record as white.
    frame.ambient = RTFColorRGB{ambient, ambient, ambient, 1.0f};
    frame.node = node;
    frame.rasterizer = window_.rasterizer();
    // Recording starts just before the draw, so the returned calls belong only to this draw.
    window_.StartRecording();
    EXPECT_EQ(renderable::ProcessFrame(skin_, 40, &frame), kRTSuccess);
    return window_.Recorded();
  }

  tesk::testing::OffscreenWindow window_;
  RTInstance skin_ = nullptr;
  RTInstance player_ = nullptr;  // the player of the last PlayingNode
};

TEST_F(TeskSkin, IsPosedByItsNodesPlayerAndItsBonesLieOnTheNode) {
  const Lines lines = Drawn(PlayingNode());
  // At least the two pushes, plus the pops that the checks below step through.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], kNodeWorld) << "the bones are drawn under the node's world matrix";
  EXPECT_EQ(lines[1], kModelSpace);
  const auto pops = std::count(lines.begin(), lines.end(), "PopWorldMatrix() -> 1");
  // The search starts past the two pushes and stops at the first pop, the one for the bones' model
  // space. The line after it must be the second pop.
  const auto second = std::find(lines.begin() + 2, lines.end(), "PopWorldMatrix() -> 1") + 1;
  ASSERT_NE(second, lines.end());
  EXPECT_EQ(*second, "PopWorldMatrix() -> 1") << "the node's matrix goes once the bones are drawn";
  EXPECT_EQ(*(second + 1), kNodeWorld) << "then the mesh draws itself under it";
  // Three pops in all: the model space, the node world after the bones, and the node world the
  // mesh pushed for itself.
  EXPECT_EQ(pops, 3);
  // Tolerance 0: the posed vertex must sit exactly at the motion's lift.
  ExpectNear(Vertices(skin_)[0], V(0, 1, 0), 0);
}

TEST_F(TeskSkin, PlacesTheNodesItsPlayerCarriesOnTheBonesAsPosed) {
  RTInstance node = PlayingNode();
  RTBoneNode* root = nullptr;
  ASSERT_EQ(bone_model::GetNode(skin_, u"Root", &root), kRTSuccess);
  RTInstance hand = New(tesk_scene_node::kClassName);
  RTInstance held = New(tesk_scene_node::kClassName);
  const RTFMatrix4x4 offset = Translation(0, 0, 2);
  ASSERT_EQ(articulated::AttachNode(player_, root, &offset, hand), kRTSuccess);
  ASSERT_EQ(articulated::AttachNode(player_, root, &offset, held), kRTSuccess);
  // Attaching takes a reference, so held counts both its creator's and the player's. Detaching
  // gives the player's reference back.
  EXPECT_EQ(RefCount(held), 2u);
  ASSERT_EQ(articulated::DetachNode(player_, root, held), kRTSuccess);
  EXPECT_EQ(RefCount(held), 1u);
  EXPECT_EQ(articulated::DetachNode(player_, root, held), kRTFailure) << "attached no more";
  // A null bone is refused as well.
  EXPECT_EQ(articulated::AttachNode(player_, nullptr, &offset, held), kRTFailure);
  EXPECT_EQ(articulated::AttachNode(player_, root, &offset, NewMaterial()), kRTFailure) << "no scene node";

  // The draw poses the skin and, with it, places every node still attached to Root.
  Drawn(node);
  const RTFMatrix4x4* placement = nullptr;
  // The hand's local matrix is set in the skin's model space. It carries the lifted bone and the
  // offset, but not the node's x of 5.
  ASSERT_EQ(scene_node::GetLocalMatrix(hand, &placement), kRTSuccess);
  ExpectNear(TranslationOf(*placement), V(0, 1, 2));  // the offset on the lifted bone
  const RTFMatrix4x4* still = nullptr;
  ASSERT_EQ(scene_node::GetLocalMatrix(held, &still), kRTSuccess);
  // The draw does not move held once it is detached, so it stays at the origin.
  ExpectNear(TranslationOf(*still), V(0, 0, 0));
}

TEST_F(TeskSkin, TakesTheBoneTurnOfThePlayerItPosesForAndOnlyWhileItDoes) {
  // Each node gets its own player. player_ ends up as turned's, so the turn below belongs to
  // turned alone.
  RTInstance other = PlayingNode();
  RTInstance turned = PlayingNode();
  RTBoneNode* root = nullptr;
  ASSERT_EQ(bone_model::GetNode(skin_, u"Root", &root), kRTSuccess);
  const RTFMatrix4x4 turn = Translation(0, 0, 3);
  ASSERT_EQ(articulated::SetBoneTurn(player_, root, &turn), kRTSuccess);
  Drawn(turned);
  // The turn takes the place of the motion's lift for Root, giving (0, 0, 3) rather than (0, 1,
  // 3).
  ExpectNear(Vertices(skin_)[0], V(0, 0, 3), 0);
  // Preset to 1, so a call that wrote nothing would fail the check.
  RTBool custom = 1;
  ASSERT_EQ(bone_model::GetCustom(skin_, root, &custom), kRTSuccess);
  EXPECT_EQ(custom, 0) << "the shared skin is left as the motion poses it";
  Drawn(other);  // another character's player has no turn
  ExpectNear(Vertices(skin_)[0], V(0, 1, 0), 0);
  // A null bone and a null matrix clear the turn.
  ASSERT_EQ(articulated::SetBoneTurn(player_, nullptr, nullptr), kRTSuccess);
  Drawn(turned);  // the turn taken away
  ExpectNear(Vertices(skin_)[0], V(0, 1, 0), 0);
  RTBool active = 1;
  RTFMatrix4x4 target;
  EXPECT_EQ(articulated::GetReach(player_, 0, &active, &target), kRTFailure) << "a chain it was never given";
  // Activating chain 0 is what makes GetReach accept it.
  ASSERT_EQ(articulated::SetReachActive(player_, 0, 1), kRTSuccess);
  ASSERT_EQ(articulated::GetReach(player_, 0, &active, &target), kRTSuccess);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(target.m[0][0], 1.0f) << "at the identity until given a target";
}

TEST_F(TeskSkin, ItsPlayerPosesItForAFrameTimeAndAnUnhookedNodeStaysWhereItWasPlaced) {
  // Only player_ is used here. PoseAt below poses the skin directly, with no node and no draw.
  PlayingNode();
  RTInstance higher = NewMotion();
  AddNode(higher, u"Root", nullptr, Translation(0, 2, 0));
  uint32_t lifted = 0;
  // lifted receives the second motion's index for SetMotion below.
  ASSERT_EQ(rigid::AppendMotion(player_, higher, &lifted), kRTSuccess);
  RTBoneNode* root = nullptr;
  ASSERT_EQ(bone_model::GetNode(skin_, u"Root", &root), kRTSuccess);
  RTInstance hand = New(tesk_scene_node::kClassName);
  const RTFMatrix4x4 offset = Translation(0, 0, 2);
  ASSERT_EQ(articulated::AttachNode(player_, root, &offset, hand), kRTSuccess);
  const auto handAt = [&] {
    const RTFMatrix4x4* placement = nullptr;
    EXPECT_EQ(scene_node::GetLocalMatrix(hand, &placement), kRTSuccess);
    return TranslationOf(*placement);
  };

  // Each later PoseAt passes a later time: 40, 80, then 120.
  ASSERT_EQ(articulated::PoseAt(player_, skin_, 40), kRTSuccess);
  ExpectNear(Vertices(skin_)[0], V(0, 1, 0), 0);
  ExpectNear(handAt(), V(0, 1, 2));
  EXPECT_EQ(articulated::UnhookNode(player_, nullptr, hand), kRTFailure) << "not attached to that bone";
  EXPECT_EQ(articulated::HookNode(player_, root, New(tesk_scene_node::kClassName)), kRTFailure) << "not attached";
  // Unhooking keeps the node attached with its offset, but poses no longer move it.
  ASSERT_EQ(articulated::UnhookNode(player_, root, hand), kRTSuccess);
  // Switches to the motion that lifts Root by 2.
  ASSERT_EQ(rigid::SetMotion(player_, lifted), kRTSuccess);
  ASSERT_EQ(articulated::PoseAt(player_, skin_, 80), kRTSuccess);
  ExpectNear(Vertices(skin_)[0], V(0, 2, 0), 0);
  ExpectNear(handAt(), V(0, 1, 2));  // unhooked: it stays
  // HookNode accepts only a node that is still attached, as the refused call above shows.
  ASSERT_EQ(articulated::HookNode(player_, root, hand), kRTSuccess);
  ASSERT_EQ(articulated::PoseAt(player_, skin_, 120), kRTSuccess);
  ExpectNear(handAt(), V(0, 2, 2));  // hooked again, at the offset it kept

  RTInstance idle = New(articulated::kClassName);
  EXPECT_EQ(articulated::PoseAt(idle, skin_, 160), kRTFailure) << "no motion";
  EXPECT_EQ(articulated::PoseAt(player_, NewMaterial(), 160), kRTFailure) << "no skin";
  // Neither failed pose touched the skin, so the vertex keeps the lift of 2.
  ExpectNear(Vertices(skin_)[0], V(0, 2, 0), 0);
}

// A plain scene node, a game node without a player, and one whose "player" is of another class.
TEST_F(TeskSkin, WithoutAPlayerItDrawsItsListsAsTheyStand) {
  // An animator of another class is accepted when set. At draw time it counts as no player.
  RTInstance strange = Node(tesk_scene_node::kClassName);
  ASSERT_EQ(tesk_scene_node::SetAnimator(strange, NewMaterial()), kRTSuccess);
  // The three nodes are a game node without an animator, a plain scene node, and the strange one.
  for (RTInstance node : {Node(tesk_scene_node::kClassName), Node(scene_node::kClassName), strange}) {
    const Lines lines = Drawn(node);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kNodeWorld);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), kModelSpace), lines.end()) << "no bones";
    // The vertex stays at its rest position, the origin.
    ExpectNear(Vertices(skin_)[0], V(0, 0, 0), 0);
  }
}

TEST_F(TeskSkin, StreamsTheSkinsBodyAndAVersionOfItsOwn) {
  RTInstance material = NewMaterial();
  // Both skins get the same material and bone, so their streams differ only by what the tesk skin
  // adds.
  ASSERT_EQ(poly_model::SetMaterialList(skin_, &material, 1), kRTSuccess);
  RTInstance plain = NewSkin({V(0, 0, 0)});
  ASSERT_EQ(poly_model::SetMaterialList(plain, &material, 1), kRTSuccess);
  const RTFMatrix4x4 identity = Identity();
  AddBone(plain, u"Root", nullptr, identity, identity, {{0, 1}});
  const std::string written = StreamedOut(skin_);
  // The tesk skin writes the plain skin's stream, then version 3 as four bytes, then a zero byte:
  // no body follows.
  ASSERT_EQ(written, StreamedOut(plain) + tesk::testing::StreamBytes().U32(3).U8(0).bytes()) << "no body";

  RTInstance copy = NewSkin({}, {}, tesk_skin::kClassName);
  ASSERT_EQ(StreamIn(copy, written), kRTSuccess);
  EXPECT_EQ(StreamedOut(copy), written);
  std::string newer = written;
  // Index size minus 5 is the first of the version's four bytes. Setting it to 4 gives the newer
  // version that the logged line refuses.
  newer[newer.size() - 5] = 4;
  EXPECT_EQ(StreamIn(copy, newer), kRTFailure);
  EXPECT_TRUE(Logged("RTTeskSkin::StreamIn(): the stream holds no version of 3 or older"));
  // The refused stream leaves copy as it was.
  EXPECT_EQ(StreamedOut(copy), written);
  // The trailing byte, which version 1 lacks, is dropped, and the same version byte as above is
  // set to 1.
  std::string first = written.substr(0, written.size() - 1);
  first[first.size() - 4] = 1;
  ASSERT_EQ(StreamIn(copy, first), kRTSuccess) << "version 1: a plain skin";
  // A version 1 stream reads as the plain skin it holds and is written back in the version 3 form.
  EXPECT_EQ(StreamedOut(copy), written);
}

// A body over five mesh groups, each one triangle: group 0 bare, the first part group's two
// variants groups 1 and 2 (the hair slot), the fourth's one variant group 3 (the scrubs slot),
// group 4 the street clothes; tones and parts.
class AssembledBody : public TeskSkin {
 protected:
  void SetUp() override {
    TeskSkin::SetUp();
    if (HasFatalFailure()) return;
    // One material per group: group n draws with material n, which is how Groups names each draw.
    const RTInstance materials[] = {NewMaterial(), NewMaterial(), NewMaterial(), NewMaterial(), NewMaterial()};
    ASSERT_EQ(poly_model::SetMaterialList(skin_, materials, 5), kRTSuccess);
    for (uint32_t group = 0; group < 5; ++group) {
      // The fourth argument puts triangle n in group n.
      RTPrimitive* triangle = meshtest::NewPrimitive(Rasterizer(), rasterizer::kTriangleList, group, {0, 0, 0});
      ASSERT_EQ(poly_model::AddPrimitive(skin_, rasterizer::kTriangleList, triangle), kRTSuccess);
    }
    const uint32_t one = 1, two = 2, three = 3, four = 4, hair[] = {1, 2};
    // Part group 0 gets two one-group variants: variant 0 draws group 1 and variant 1 draws group
    // 2.
    ASSERT_EQ(tesk_skin::AddPartVariant(skin_, 0, &one, 1), kRTSuccess);
    ASSERT_EQ(tesk_skin::AddPartVariant(skin_, 0, &two, 1), kRTSuccess);
    ASSERT_EQ(tesk_skin::AddPartVariant(skin_, 3, &three, 1), kRTSuccess);
    // &three + 1 with a count of 0 is never read. Part group 1 gets a variant with no groups.
    EXPECT_EQ(tesk_skin::AddPartVariant(skin_, 1, &three + 1, 0), kRTSuccess) << "an empty variant";
    const uint32_t past[] = {1, 5};
    // Group 5 lies past groups 0 to 4.
    EXPECT_EQ(tesk_skin::AddPartVariant(skin_, 2, past, 2), kRTFailure) << "a group past the mesh's";
    EXPECT_EQ(tesk_skin::SetSlotGroups(skin_, tesk_skin::kEyesSlot, past, 2), kRTFailure) << "a group past the mesh's";
    ASSERT_EQ(tesk_skin::SetSlotGroups(skin_, tesk_skin::kHairSlot, hair, 2), kRTSuccess);
    ASSERT_EQ(tesk_skin::SetSlotGroups(skin_, tesk_skin::kScrubsSlot, &three, 1), kRTSuccess);
    ASSERT_EQ(tesk_skin::SetStreetGroups(skin_, &four, 1), kRTSuccess);
    // Tone n gets red 0.1 × n, green 0.5 and blue 0.25. Block writes the same three floats for
    // each tone.
    for (uint32_t tone = 0; tone < tesk_skin::kToneCount; ++tone) {
      const RTFColorRGB colour{0.1f * static_cast<float>(tone), 0.5f, 0.25f, 0.0f};
      ASSERT_EQ(tesk_skin::SetToneColor(skin_, tone, &colour), kRTSuccess);
    }
    ASSERT_EQ(tesk_skin::SetBodyParts(skin_, u"Root:Bare", u""), kRTSuccess);
    // With variant 1 of part group 0 chosen, the body's own appearance draws group 2.
    ASSERT_EQ(tesk_skin::SetVariant(skin_, 0, 1), kRTSuccess);
    ASSERT_EQ(tesk_skin::SetSkinTone(skin_, 2), kRTSuccess);
  }

  // The body's block as it is written: its groups, tones, part paths and own appearance, then
  // (but for version 2) its colour slots and street clothes.
  static tesk::testing::StreamBytes Block(uint32_t firstVariants = 2, uint32_t groupIndex = 2,
                                          uint32_t ownVariant = 1, uint32_t streetCount = 1, bool slots = true) {
    tesk::testing::StreamBytes block;
    // The leading 1 is the flag byte that the "no flag" case replaces with 2. firstVariants stands
    // where the first part group's variant count is written, and groupIndex where its second
    // variant's group is written, so the damage cases can push either past its limit.
    block.U8(1).U32(firstVariants).U32(1).U32(1).U32(1).U32(groupIndex).U32(1).U32(0).U32(0).U32(1).U32(1).U32(3);
    for (uint32_t tone = 0; tone < tesk_skin::kToneCount; ++tone)
      block.F32(0.1f * static_cast<float>(tone)).F32(0.5f).F32(0.25f);
    // ownVariant stands for the first part group's chosen variant. Block(2, 2, 2) uses it to ask
    // for a variant the group lacks.
    block.Wide(u"Root:Bare").Wide(u"").U32(2).U32(ownVariant).U32(0).U32(0).U32(0);
    // streetCount stands where the number of street groups is written, before the single group 4.
    if (slots) block.U32(2).U32(1).U32(2).U32(0).U32(1).U32(3).U32(streetCount).U32(4);
    return block;
  }

  // What the draw gives each group, in order: "draw <group>", and each change of the vertex colours.
  static Lines Groups(const Lines& lines) {
    Lines groups;
    for (const std::string& line : lines) {
      // Colour changes are kept whole. A draw keeps only what follows the 9 characters of
      // "material " up to the next comma, so "material 3, ..." gives "draw 3".
      if (line.starts_with("SetColorArray(")) groups.push_back(line);
      const size_t material = line.find("material ");
      if (line.starts_with("DrawPrimitive(") && material != std::string::npos)
        groups.push_back("draw " + line.substr(material + 9, line.find(',', material) - material - 9));
    }
    return groups;
  }
};

TEST_F(AssembledBody, WritesItsBlockAndRefusesADamagedOneWhole) {
  const std::string written = StreamedOut(skin_);
  const std::string block = Block().bytes();
  ASSERT_GT(written.size(), block.size());
  // head is the skin's stream up to and including the version: everything before the body's block.
  const std::string head = written.substr(0, written.size() - block.size());
  ASSERT_EQ(written.substr(head.size()), block);
  RTInstance copy = NewSkin({}, {}, tesk_skin::kClassName);
  ASSERT_EQ(StreamIn(copy, written), kRTSuccess);
  EXPECT_EQ(StreamedOut(copy), written);

  const struct {
    const char* what;
    std::string block;
  } damaged[] = {
      {"cut in its groups", block.substr(0, 14)},
      {"cut in its tones", block.substr(0, 60)},
      {"cut in its own appearance", block.substr(0, block.size() - 3)},
      {"a variant count past what the stream holds", Block(0x7FFFFFF).bytes()},
      {"more variants than allowed", Block(65).bytes()},
      {"a group index past the skin's groups", Block(2, 5).bytes()},
      {"an own variant the group lacks", Block(2, 2, 2).bytes()},
      {"no flag", std::string(1, '\x02') + block.substr(1)},
      {"cut in its colour slots", block.substr(0, block.size() - 20)},
      {"a street count past what the stream holds", Block(2, 2, 1, 2).bytes()},
      {"a street count past the skin's groups", Block(2, 2, 1, 6).bytes()},
  };
  // Each damaged block is refused, and copy still streams out the first body, so a failed read
  // changes nothing.
  for (const auto& c : damaged) {
    EXPECT_EQ(StreamIn(copy, head + c.block), kRTFailure) << c.what;
    EXPECT_EQ(StreamedOut(copy), written) << c.what << ": nothing of it stays";
  }
  EXPECT_TRUE(Logged("RTTeskSkin::StreamIn(): the assembled body is damaged"));

  std::string second = head + Block(2, 2, 1, 1, false).bytes();
  // head ends with the version's four bytes. Setting the first of them to 2 makes a version 2
  // stream.
  second[head.size() - 4] = 2;
  ASSERT_EQ(StreamIn(copy, second), kRTSuccess) << "version 2: no colour slots or street clothes";
  // Four zero counts: written back in the current version, the lists that version 2 lacked come
  // out empty.
  const std::string none = tesk::testing::StreamBytes().U32(0).U32(0).U32(0).U32(0).bytes();
  EXPECT_EQ(StreamedOut(copy), head + Block(2, 2, 1, 1, false).bytes() + none);
}

// The body's own colours, scrubs switch and display flag, for a node without an appearance; a node
// with one draws the body in its materials' colours and its scrubs.
TEST_F(AssembledBody, ItsOwnColoursAndClothesShowOnANodeWithoutAnAppearance) {
  // With an ambient of 1, an uncoloured group records as white.
  const std::string white = "SetColorArray([1: (1, 1, 1, 1)]) -> 1";
  const std::string hair = "SetColorArray([1: (0.5, 0.25, 1, 1)]) -> 1";
  RTInstance own = Node(tesk_scene_node::kClassName);
  RTInstance dressed = Node(tesk_scene_node::kClassName);
  // Tone 0 with variant 0 in every part group, so the dressed node draws group 1 for the first
  // part group.
  const tesk_scene_node::BodyAppearance appearance{0, {0, 0, 0, 0}};
  ASSERT_EQ(tesk_scene_node::SetAppearance(dressed, &appearance), kRTSuccess);
  // The body's own appearance draws group 0 bare, group 2 from variant 1 and group 3 as the
  // scrubs. Street group 4 is left out while the scrubs are on.
  EXPECT_EQ(Groups(Drawn(own, 1.0f)), Lines({white, "draw 0", "draw 2", "draw 3"})) << "materials' colours";

  const RTFColorRGB colour{0.5f, 0.25f, 1.0f, 0.0f};
  // Colours the hair slot, which holds groups 1 and 2.
  ASSERT_EQ(tesk_skin::SetSlotColor(skin_, tesk_skin::kHairSlot, &colour), kRTSuccess);
  EXPECT_EQ(tesk_skin::SetSlotColor(skin_, tesk_skin::kColourSlotCount, &colour), kRTFailure);
  const Lines dressedLines = {white, "draw 0", "draw 1", "draw 3"};
  // Only group 2, which is in the hair slot, takes the slot's colour. White comes back for group
  // 3.
  EXPECT_EQ(Groups(Drawn(own, 1.0f)), Lines({white, "draw 0", hair, "draw 2", white, "draw 3"}));
  EXPECT_EQ(Groups(Drawn(dressed, 1.0f)), dressedLines) << "the node's appearance, uncoloured";
  // Turns the scrubs off for the body's own appearance only.
  ASSERT_EQ(tesk_skin::SetScrubs(skin_, 0), kRTSuccess);
  EXPECT_EQ(Groups(Drawn(own, 1.0f)), Lines({white, "draw 0", hair, "draw 2", white, "draw 4"}))
      << "the street clothes in place of the scrubs";
  EXPECT_EQ(Groups(Drawn(dressed, 1.0f)), dressedLines);
  ASSERT_EQ(tesk_skin::SetDisplay(skin_, 0), kRTSuccess);
  EXPECT_EQ(Groups(Drawn(own, 1.0f)), Lines()) << "not displayed";
  EXPECT_EQ(Groups(Drawn(dressed, 1.0f)), dressedLines);
  // The colouring and hiding are applied per draw, so the mesh's own group flags stay 0.
  const PolyModelState* mesh = poly_model::StateOf(skin_);
  for (uint32_t group = 0; group < mesh->materialCount; ++group) {
    EXPECT_EQ(mesh->groups[group].coloured, 0u) << group << ": the mesh is left as it was";
    EXPECT_EQ(mesh->groups[group].hidden, 0u) << group;
  }
}

TEST_F(AssembledBody, DrawsTheGroupsOfTheAppearanceItWearsForTheNode) {
  // Counts draw calls of both kinds, one for each drawn group.
  const auto drawsOf = [](const Lines& lines) {
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("DrawPrimitive(") || line.starts_with("DrawStrips(");
    });
  };
  uint32_t count = 0;
  ASSERT_EQ(tesk_skin::GetVariantCount(skin_, 0, &count), kRTSuccess);
  EXPECT_EQ(count, 2u);
  // Part group 2 was never given a variant, since its AddPartVariant was refused.
  ASSERT_EQ(tesk_skin::GetVariantCount(skin_, 2, &count), kRTSuccess);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(tesk_skin::SetVariant(skin_, 0, 2), kRTFailure) << "a variant it does not have";
  RTInstance own = Node(tesk_scene_node::kClassName);
  RTInstance dressed = Node(tesk_scene_node::kClassName);
  // Tone 1, and variant 5 for the fourth part group, which has only variant 0.
  tesk_scene_node::BodyAppearance appearance{1, {0, 0, 0, 5}};
  ASSERT_EQ(tesk_scene_node::SetAppearance(dressed, &appearance), kRTSuccess);
  const Lines ownLines = Drawn(own);
  const Lines dressedLines = Drawn(dressed);
  EXPECT_EQ(drawsOf(ownLines), 3) << "groups 0, 2 and 3";
  EXPECT_EQ(drawsOf(dressedLines), 2) << "groups 0 and 1: the fourth part group has no variant 5";
  // A second draw of the same appearance records the same calls.
  EXPECT_EQ(Drawn(own), ownLines) << "the same appearance draws the same";
  tesk_scene_node::BodyAppearance read{};
  RTBool has = 0;
  ASSERT_EQ(tesk_scene_node::GetAppearance(dressed, &read, &has), kRTSuccess);
  EXPECT_EQ(has, 1);
  // The appearance reads back as it was set, variant 5 included, even though the draw found
  // nothing for it.
  EXPECT_EQ(read.variants[3], 5u);
  ASSERT_EQ(tesk_scene_node::GetAppearance(own, &read, &has), kRTSuccess);
  EXPECT_EQ(has, 0);
  RTInstance part = nullptr;
  EXPECT_EQ(tesk_skin::GetFirstBodyPart(skin_, &part), kRTFailure) << "no instance at its path";
  EXPECT_EQ(part, nullptr);
}

}  // namespace
