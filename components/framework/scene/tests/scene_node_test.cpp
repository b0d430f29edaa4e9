// The scene node stand-ins: placement, translation and world transform, child nodes, the entity,
// the obstacle box, the state word and quad item, and their streams (first-version node streams
// still read); and RTRenderable's defaults.
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/matrix.h"
#include "scene_test.h"

namespace {

using namespace scenetest;
using namespace kivo;

// Writes a matrix column by column, each float as its 4 raw bytes, which is the order the node
// stream uses. Comparing these bytes tells -0 from +0 and matches NaN with NaN, which float
// comparison would not.
std::string Floats(const RTFMatrix4x4& m) {
  std::string bytes;
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) bytes.append(reinterpret_cast<const char*>(&m.m[row][column]), 4);
  return bytes;
}

// Row 3 holds the translation, which is where WorldPosition reads it.
RTFMatrix4x4 Translation(float x, float y, float z) {
  RTFMatrix4x4 m;
  Mat4Identity(&m);
  Mat4SetTranslation(&m, At(x, y, z));
  return m;
}

// The obstacle part of a node stream: no box, or the flag and the corners; and the modifier part
// of a node without modifiers.
const std::string kNoBox(1, '\0');
// A modifier count of 0.
const std::string kNoModifiers(4, '\0');
// The bytes of an RTSceneNode's part of an RTTeskSceneNode stream without entity, box or modifiers.
constexpr size_t kBareNodePart = 4 + 64 + 4 + 1 + 4;
// The box flag 1, then the minimum and the maximum corners: 25 bytes in all.
std::string Box(RTFVector3D min, RTFVector3D max) {
  return std::string(1, '\1') + Vector(min.x, min.y, min.z) + Vector(max.x, max.y, max.z);
}

class SceneNodes : public SceneTest {
 protected:
  // The world matrix's row 3 is the node's world position. When no matrix comes back, (-1, -1, -1)
  // is returned so that the check fails instead of dereferencing null.
  RTFVector3D WorldPosition(RTInstance node) {
    const RTFMatrix4x4* world = nullptr;
    EXPECT_EQ(scene_node::GetWorldMatrix(node, &world), kRTSuccess);
    return world ? At(world->m[3][0], world->m[3][1], world->m[3][2]) : At(-1, -1, -1);
  }
  // Walks the first child and then its siblings. Each child handed out carries a reference, so the
  // next sibling is fetched before that child is released; releasing first would leave no node to
  // ask.
  std::vector<std::u16string> ChildNodes(RTInstance node) {
    std::vector<std::u16string> names;
    RTInstance child = nullptr;
    EXPECT_EQ(scene_node::GetFirstChild(node, &child), kRTSuccess);
    while (child) {
      names.push_back(NameOf(child));
      RTInstance next = nullptr;
      EXPECT_EQ(scene_node::GetNextSibling(child, &next), kRTSuccess);
      core().ReleaseInstance(nullptr, child);
      child = next;
    }
    return names;
  }
  // A plain RTSceneNode (no derived level's part in its stream) at the identity placement.
  InstanceRef MakePlainNode() {
    InstanceRef node;
    EXPECT_EQ(core().CreateInstanceByString(nullptr, scene_node::kClassName, node.out(), 0, 1), kRTSuccess);
    return node;
  }
  // *has, and the corners when it is 1.
  RTBool ObstacleBox(RTInstance node, RTFVector3D* min, RTFVector3D* max) {
    // The value is seeded with 9, so a call that never wrote it fails the 0 and 1 checks.
    RTBool has = 9;
    EXPECT_EQ(scene_node::GetObstacleBox(node, &has, min, max), kRTSuccess);
    return has;
  }
};

TEST_F(SceneNodes, TheWorldMatrixIsThePlacementTimesTheParentMatrix) {
  InstanceRef node = MakeNode(u"Arm", At(1, 2, 3));
  EXPECT_TRUE(Same(WorldPosition(node.get()), At(1, 2, 3))) << "the identity parent at the start";
  RTFMatrix4x4 parent;
  // The parent turns a quarter turn about y and then moves 10 along x.
  Mat4RotationY(&parent, kHalfPi);
  Mat4SetTranslation(&parent, At(10, 0, 0));
  ASSERT_EQ(scene_node::ApplyParentMatrix(node.get(), &parent), kRTSuccess);
  const RTFVector3D world = WorldPosition(node.get());
  EXPECT_NEAR(world.x, 10 + 3, 1e-5f);  // (1, 2, 3) turned about y: x' = z, z' = -x
  EXPECT_NEAR(world.z, -1, 1e-5f);
  const RTFMatrix4x4 moved = Translation(0, 0, 5);
  ASSERT_EQ(scene_node::SetLocalMatrix(node.get(), &moved), kRTSuccess);
  // The new placement moves (0, 0, 5). The turn maps z to x, so world x is 10 + 5 = 15.
  EXPECT_NEAR(WorldPosition(node.get()).x, 15, 1e-5f) << "a new placement keeps the parent";

  const RTFMatrix4x4* inverse = nullptr;
  const RTFMatrix4x4* worldMatrix = nullptr;
  ASSERT_EQ(scene_node::GetInverseWorldMatrix(node.get(), &inverse), kRTSuccess);
  ASSERT_EQ(scene_node::GetWorldMatrix(node.get(), &worldMatrix), kRTSuccess);
  RTFMatrix4x4 product;
  // World times inverse must give the identity to within rounding.
  Mat4Multiply(*worldMatrix, *inverse, &product);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);
  RTFMatrix4x4 flat;
  // An all-zero placement makes the world matrix singular.
  std::memset(&flat, 0, sizeof flat);
  ASSERT_EQ(scene_node::SetLocalMatrix(node.get(), &flat), kRTSuccess);
  EXPECT_EQ(scene_node::GetInverseWorldMatrix(node.get(), &inverse), kRTFailure) << "no inverse";
}

// Under the identity parent (that of every room-level node) the world matrix is the product's,
// bit for bit: a -0 placement entry comes out +0, an infinite one spreads NaN over its row.
TEST_F(SceneNodes, TheWorldMatrixUnderTheIdentityIsTheProductsBitForBit) {
  const float kInfinity = std::numeric_limits<float>::infinity();
  InstanceRef node = MakePlainNode();
  RTFMatrix4x4 identity;
  Mat4Identity(&identity);
  RTFMatrix4x4 parent = Translation(1, 0, 0);
  ASSERT_EQ(scene_node::ApplyParentMatrix(node.get(), &parent), kRTSuccess);
  // Giving the identity after a translation must replace that parent, not combine with it.
  ASSERT_EQ(scene_node::ApplyParentMatrix(node.get(), &identity), kRTSuccess) << "the identity given again";
  RTFMatrix4x4 turned;
  Mat4RotationY(&turned, 0.5f);
  // The translation's x is -0.
  Mat4SetTranslation(&turned, At(-0.0f, 2.5f, -3));
  RTFMatrix4x4 negativeZeros = Translation(-0.0f, -0.0f, 4);
  // The -0 is put into the upper block as well, not only into the translation.
  negativeZeros.m[0][1] = -0.0f;
  RTFMatrix4x4 infinite = Translation(kInfinity, 1, 2);
  for (const RTFMatrix4x4& local : {turned, negativeZeros, infinite}) {
    ASSERT_EQ(scene_node::SetLocalMatrix(node.get(), &local), kRTSuccess);
    const RTFMatrix4x4* world = nullptr;
    ASSERT_EQ(scene_node::GetWorldMatrix(node.get(), &world), kRTSuccess);
    RTFMatrix4x4 product;
    Mat4Multiply(local, identity, &product);
    // Compared through Floats, so a difference in the sign of a zero, or in where NaN appears,
    // fails the check.
    EXPECT_EQ(Floats(*world), Floats(product));
  }
}

TEST_F(SceneNodes, ATranslationReplacesRowThreeAndKeepsTheRest) {
  InstanceRef node = MakePlainNode();
  RTFMatrix4x4 turned;
  Mat4RotationY(&turned, 0.5f);
  turned.m[3][3] = 7;  // a translation row that is not (x, y, z, 1) yet
  ASSERT_EQ(scene_node::SetLocalMatrix(node.get(), &turned), kRTSuccess);
  const RTFMatrix4x4 parent = Translation(10, 0, 0);
  // The parent is set after the placement, so SetTranslation must keep it.
  ASSERT_EQ(scene_node::ApplyParentMatrix(node.get(), &parent), kRTSuccess);
  const RTFVector3D to = At(1, 2, 3);
  ASSERT_EQ(scene_node::SetTranslation(node.get(), &to), kRTSuccess);

  const RTFMatrix4x4* local = nullptr;
  ASSERT_EQ(scene_node::GetLocalMatrix(node.get(), &local), kRTSuccess);
  RTFMatrix4x4 expected = turned;
  Mat4SetTranslation(&expected, to);
  // Only row 3 may change: the rotation rows stay bit-identical, and row 3 becomes (1, 2, 3, 1),
  // as Mat4SetTranslation writes it.
  EXPECT_EQ(std::memcmp(local, &expected, sizeof expected), 0);
  EXPECT_EQ(local->m[3][3], 1.0f);
  // The local (1, 2, 3) plus the parent's 10 along x gives (11, 2, 3).
  EXPECT_TRUE(Same(WorldPosition(node.get()), At(11, 2, 3))) << "the world matrix follows";
  EXPECT_EQ(scene_node::SetTranslation(node.get(), nullptr), kRTFailure);
}

TEST_F(SceneNodes, AForwardOffsetMovesOnlyTheTranslationsZAndATurnIsAYaw) {
  InstanceRef node = MakePlainNode();
  const RTFVector3D at = At(1, 2, 3);
  ASSERT_EQ(scene_node::SetTranslation(node.get(), &at), kRTSuccess);
  ASSERT_EQ(scene_node::SetForwardOffset(node.get(), 0.7f), kRTSuccess);
  // The offset replaces the translation's z of 3 with 0.7, leaving x and y alone.
  EXPECT_TRUE(Same(WorldPosition(node.get()), At(1, 2, 0.7f)));
  ASSERT_EQ(scene_node::SetTurn(node.get(), 0.5f), kRTSuccess);
  // Pitch and roll are seeded with 1, so the checks for 0 show they were written.
  float pitch = 1, yaw = 0, roll = 1;
  ASSERT_EQ(scene_node::GetEulerAngles(node.get(), &pitch, &yaw, &roll), kRTSuccess);
  EXPECT_FLOAT_EQ(yaw, 0.5f);
  EXPECT_EQ(pitch, 0.0f);
  EXPECT_EQ(roll, 0.0f);
  EXPECT_TRUE(Same(WorldPosition(node.get()), At(1, 2, 0.7f))) << "the turn keeps the translation";
}

TEST_F(SceneNodes, KeepTheirOwnBoundsAndAModifierListTheirOwnerSets) {
  InstanceRef node = MakePlainNode();
  RTFVector3D min = At(9, 9, 9), max = At(9, 9, 9);
  ASSERT_EQ(scene_node::GetBounds(node.get(), &min, &max), kRTSuccess);
  // The box starts with both corners at the origin.
  EXPECT_TRUE(Same(min, At(0, 0, 0)) && Same(max, At(0, 0, 0))) << "a zero box until set";
  const RTFVector3D low = At(-1, 0, -2), high = At(1, 3, 2);
  ASSERT_EQ(scene_node::SetBounds(node.get(), &low, &high), kRTSuccess);
  ASSERT_EQ(scene_node::GetBounds(node.get(), &min, &max), kRTSuccess);
  EXPECT_TRUE(Same(min, low) && Same(max, high));
  InstanceRef a = MakePlainNode(), b = MakePlainNode();
  ASSERT_EQ(scene_node::AddModifier(node.get(), a.get()), kRTSuccess);
  const RTInstance list[] = {b.get(), a.get()};
  // The list replaces the one made by AddModifier and keeps the order given, so b comes first.
  ASSERT_EQ(scene_node::SetModifierList(node.get(), list, 2), kRTSuccess);
  const RTInstance* held = nullptr;
  uint32_t count = 0;
  ASSERT_EQ(scene_node::GetModifierList(node.get(), &held, &count), kRTSuccess);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(held[0], b.get());
  uint32_t references = 0;
  core().GetRefCount(nullptr, a.get(), &references);
  EXPECT_EQ(references, 2u) << "one reference of the node's, however often the list names it";
  const RTInstance withNull[] = {a.get(), nullptr};
  // A null entry refuses the whole list.
  EXPECT_EQ(scene_node::SetModifierList(node.get(), withNull, 2), kRTFailure);
  ASSERT_EQ(scene_node::RemoveModifier(node.get(), b.get()), kRTSuccess);
  EXPECT_EQ(scene_node::RemoveModifier(node.get(), b.get()), kRTFailure) << "held no more";
  ASSERT_EQ(scene_node::GetModifierCount(node.get(), &count), kRTSuccess);
  // Only a is left after b is removed.
  EXPECT_EQ(count, 1u);
  core().GetRefCount(nullptr, b.get(), &references);
  // Removing b gave back the node's reference, leaving only the test's.
  EXPECT_EQ(references, 1u);
}

// Yaw turns about the vertical after the pitch: a node pitched down by a quarter turn keeps its z
// axis's height whichever way it faces, and the angles read back as they were set.
TEST_F(SceneNodes, EulerAnglesPitchAboutTheNodeAndYawAboutTheVertical) {
  InstanceRef node = MakePlainNode();
  const RTFVector3D translation = At(1, 2, 3);
  ASSERT_EQ(scene_node::SetTranslation(node.get(), &translation), kRTSuccess);
  struct Case {
    float pitch;
    float yaw;
    float roll;
  };
  // An eighth turn of pitch under three yaws, then two mixed sets that include roll; every case
  // stays within the pitch range where the angles can be read back.
  for (const Case& c : {Case{-0.7853982f, 0.0f, 0.0f}, Case{-0.7853982f, 1.5707964f, 0.0f},
                        Case{-0.7853982f, 3.0f, 0.0f}, Case{-0.5f, -2.0f, 0.25f}, Case{0.3f, 1.0f, -1.0f}}) {
    ASSERT_EQ(scene_node::SetEulerAngles(node.get(), c.pitch, c.yaw, c.roll), kRTSuccess);
    const RTFMatrix4x4* local = nullptr;
    ASSERT_EQ(scene_node::GetLocalMatrix(node.get(), &local), kRTSuccess);
    // The z axis's height depends on the pitch alone: at pitch -0.785 it is sin(0.785), about
    // 0.707, at every yaw.
    EXPECT_NEAR(local->m[2][1], -std::sin(c.pitch), 1e-6f) << c.yaw;
    // At pitch -0.785 and yaw 1.5708 this is 0.707 * 1, about 0.707.
    EXPECT_NEAR(local->m[2][0], std::cos(c.pitch) * std::sin(c.yaw), 1e-6f) << c.yaw;
    EXPECT_EQ(local->m[3][1], 2.0f) << "the translation stays";
    float pitch = 9, yaw = 9, roll = 9;
    ASSERT_EQ(scene_node::GetEulerAngles(node.get(), &pitch, &yaw, &roll), kRTSuccess);
    EXPECT_NEAR(pitch, c.pitch, 1e-5f);
    EXPECT_NEAR(yaw, c.yaw, 1e-5f);
    EXPECT_NEAR(roll, c.roll, 1e-5f);
  }
}

TEST_F(SceneNodes, KeepAnObstacleBoxUntilItIsTakenAway) {
  InstanceRef node = MakePlainNode();
  RTFVector3D min = At(9, 9, 9), max = At(9, 9, 9);
  // Without a box the corners are not written, so they keep their 9s.
  EXPECT_EQ(ObstacleBox(node.get(), &min, &max), 0u);
  EXPECT_TRUE(Same(min, At(9, 9, 9)) && Same(max, At(9, 9, 9))) << "no corners without a box";

  const RTFVector3D low = At(-1, 0, -2), high = At(1, 2, 2);
  ASSERT_EQ(scene_node::SetObstacleBox(node.get(), &low, &high), kRTSuccess);
  const RTFVector3D flat = At(-1, 0, -2);  // min = max on every axis is a box
  ASSERT_EQ(scene_node::SetObstacleBox(node.get(), &flat, &flat), kRTSuccess);
  ASSERT_EQ(scene_node::SetObstacleBox(node.get(), &low, &high), kRTSuccess);
  const struct {
    const char* what;
    RTFVector3D min;
  } refused[] = {{"x", At(2, 0, -2)},
                 {"y", At(-1, 3, -2)},
                 {"z", At(-1, 0, 3)},
                 {"NaN", At(std::numeric_limits<float>::quiet_NaN(), 0, -2)}};
  for (const auto& c : refused) {
    EXPECT_EQ(scene_node::SetObstacleBox(node.get(), &c.min, &high), kRTFailure) << c.what;
    ASSERT_EQ(ObstacleBox(node.get(), &min, &max), 1u) << c.what;
    EXPECT_TRUE(Same(min, low) && Same(max, high)) << c.what << ": the box is kept";
  }
  // Either null corner removes the box; the next steps show both ways.
  ASSERT_EQ(scene_node::SetObstacleBox(node.get(), &low, nullptr), kRTSuccess);
  EXPECT_EQ(ObstacleBox(node.get(), &min, &max), 0u) << "a null corner takes the box away";
  ASSERT_EQ(scene_node::SetObstacleBox(node.get(), &low, &high), kRTSuccess);
  ASSERT_EQ(scene_node::SetObstacleBox(node.get(), nullptr, &high), kRTSuccess);
  EXPECT_EQ(ObstacleBox(node.get(), &min, &max), 0u);
}

TEST_F(SceneNodes, StreamTheirObstacleBoxAndReadAFirstVersionStreamWithoutOne) {
  InstanceRef node = MakePlainNode();
  const RTFVector3D low = At(-1, 0, -2), high = At(1, 2, 2);
  ASSERT_EQ(scene_node::SetObstacleBox(node.get(), &low, &high), kRTSuccess);
  // A version-2 node stream: the identity placement, an empty entity path and the box.
  const std::string withBox = U32(2) + Floats(Translation(0, 0, 0)) + WString(u"") + Box(low, high);
  // The node writes version 3, which adds the modifier count at the end, so the version word is
  // swapped and kNoModifiers is appended.
  EXPECT_EQ(StreamedOut(node.get()), U32(3) + withBox.substr(4) + kNoModifiers);

  InstanceRef copy = MakePlainNode();
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(withBox).get()), kRTSuccess);
  RTFVector3D min{}, max{};
  ASSERT_EQ(ObstacleBox(copy.get(), &min, &max), 1u);
  EXPECT_TRUE(Same(min, low) && Same(max, high));

  // Version 1 has neither a box flag nor a modifier count.
  const std::string first = U32(1) + Floats(Translation(4, 5, 6)) + WString(u"");
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(first).get()), kRTSuccess);
  EXPECT_EQ(ObstacleBox(copy.get(), &min, &max), 0u) << "a first-version node carries no box";
  // Streamed out again, the node uses version 3 with an explicit "no box" and no modifiers.
  EXPECT_EQ(StreamedOut(copy.get()), U32(3) + Floats(Translation(4, 5, 6)) + WString(u"") + kNoBox + kNoModifiers);
}

TEST_F(SceneNodes, RefuseADamagedObstacleBoxWhole) {
  InstanceRef node = MakePlainNode();
  const RTFVector3D low = At(-1, 0, -2), high = At(1, 2, 2);
  ASSERT_EQ(scene_node::SetObstacleBox(node.get(), &low, &high), kRTSuccess);
  const std::string before = StreamedOut(node.get());
  // The placement differs from the node's, so a partly applied stream would show in the bytes
  // written out.
  const std::string head = U32(2) + Floats(Translation(7, 8, 9)) + WString(u"");
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no box flag", head},
      {"a box flag other than 0 or 1", head + std::string(1, '\2')},
      {"a cut box", (head + Box(low, high)).substr(0, head.size() + 13)},
      {"a box whose minimum lies above its maximum", head + Box(high, low)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(component::StreamIn(node.get(), component::kStreamWhole, StreamOf(c.bytes).get()), kRTFailure) << c.what;
    EXPECT_EQ(StreamedOut(node.get()), before) << c.what << ": the placement and the box are kept";
  }
  // One log line for each refused case: four.
  EXPECT_EQ(Occurrences("RTSceneNode::StreamIn(): the node's stream is damaged; the node is left as it was"),
            std::size(cases));
}

TEST_F(SceneNodes, ChildNodesAreTheChildInstancesThatAreNodes) {
  InstanceRef body = MakeNode(u"Body", At(0, 0, 0));
  InstanceRef head = MakeNode(u"Head", At(0, 1, 0), body.get());
  InstanceRef note;
  // A plain RTComponent child is not a node, so the node walk skips it.
  ASSERT_EQ(core().CreateInstanceByString(body.get(), u"RTComponent", note.out(), 0, 1), kRTSuccess);
  InstanceRef plain;
  ASSERT_EQ(core().CreateInstanceByString(body.get(), scene_node::kClassName, plain.out(), 0, 0), kRTSuccess);
  ASSERT_EQ(core().SetInstanceName(nullptr, plain.get(), u"Hand"), kRTSuccess);
  // Only the two node children are listed, in the order they were made.
  EXPECT_EQ(ChildNodes(body.get()), (std::vector<std::u16string>{u"Head", u"Hand"}));
  EXPECT_TRUE(ChildNodes(head.get()).empty());
  // ChildNodes gave back each reference it was handed.
  EXPECT_EQ(RefCount(head.get()), 1u) << "every reference handed out came back";
}

TEST_F(SceneNodes, AddedNodesFollowTheChildInstancesAndMoveWhenAddedElsewhere) {
  InstanceRef body = MakeNode(u"Body", At(0, 0, 0));
  InstanceRef head = MakeNode(u"Head", At(0, 1, 0), body.get());
  InstanceRef left = MakeNode(u"Left", At(0, 0, 0));
  InstanceRef right = MakeNode(u"Right", At(0, 0, 0));
  ASSERT_EQ(scene_node::AddChild(body.get(), left.get()), kRTSuccess);
  ASSERT_EQ(scene_node::AddChild(body.get(), right.get()), kRTSuccess);
  // Adding again succeeds and leaves a single entry.
  EXPECT_EQ(scene_node::AddChild(body.get(), right.get()), kRTSuccess) << "added once";
  EXPECT_EQ(scene_node::AddChild(body.get(), head.get()), kRTSuccess) << "a child instance is one already";
  // Head, the child instance, comes first, then the added nodes in the order they were added.
  EXPECT_EQ(ChildNodes(body.get()), (std::vector<std::u16string>{u"Head", u"Left", u"Right"}));
  EXPECT_EQ(RefCount(left.get()), 2u);

  // Adding a node that another node holds moves it: it leaves body and goes under head.
  ASSERT_EQ(scene_node::AddChild(head.get(), left.get()), kRTSuccess);
  EXPECT_EQ(ChildNodes(body.get()), (std::vector<std::u16string>{u"Head", u"Right"}));
  EXPECT_EQ(ChildNodes(head.get()), (std::vector<std::u16string>{u"Left"}));
  EXPECT_EQ(RefCount(left.get()), 2u) << "moved with the reference it had";

  InstanceRef mesh;
  ASSERT_EQ(core().CreateInstanceByString(nullptr, renderable::kClassName, mesh.out(), 0, 1), kRTSuccess);
  InstanceRef other = MakeNode(u"Other", At(0, 0, 0));
  InstanceRef foot = MakeNode(u"Foot", At(0, 0, 0), other.get());
  // Refused in turn: null, a renderable that is no node, the node itself, and a node that is
  // another node's child instance.
  for (RTInstance refused : {static_cast<RTInstance>(nullptr), mesh.get(), body.get(), foot.get()})
    EXPECT_EQ(scene_node::AddChild(body.get(), refused), kRTFailure);
  // Left is under body, so adding body under left would make a cycle.
  EXPECT_EQ(scene_node::AddChild(left.get(), body.get()), kRTFailure) << "a node above it";
  EXPECT_EQ(ChildNodes(body.get()), (std::vector<std::u16string>{u"Head", u"Right"}));

  InstanceRef wrist = MakeNode(u"Wrist", At(0, 0, 0));
  ASSERT_EQ(scene_node::AddChild(body.get(), wrist.get()), kRTSuccess);
  ASSERT_EQ(scene_node::Detach(wrist.get()), kRTSuccess);
  EXPECT_EQ(RefCount(wrist.get()), 1u) << "the node it left gave its reference back";
  // Detaching a node that was added to nothing is no error.
  EXPECT_EQ(scene_node::Detach(wrist.get()), kRTSuccess) << "a node added to none stays as it is";
  EXPECT_EQ(scene_node::Detach(head.get()), kRTSuccess);
  EXPECT_EQ(ChildNodes(body.get()), (std::vector<std::u16string>{u"Head", u"Right"}))
      << "a child instance stays where the instance tree placed it";

  // After both releases, left and right each hold only the test's reference again.
  head.Reset();
  body.Reset();
  EXPECT_EQ(RefCount(left.get()), 1u) << "the node it was added to let go of it";
  EXPECT_EQ(RefCount(right.get()), 1u);
}

// Not only at the next transform update: a node added to another stands where that one's world
// matrix puts it, and a node detached stands by its own placement, as a room's node does.
TEST_F(SceneNodes, AddedAndDetachedNodesTakeTheirNewParentsMatrixAtOnce) {
  InstanceRef carrier = MakeNode(u"Carrier", At(4, 0, 3));
  InstanceRef load = MakeNode(u"Load", At(0, 0, -1));
  ASSERT_EQ(scene_node::AddChild(carrier.get(), load.get()), kRTSuccess);
  // The carrier's (4, 0, 3) plus the load's (0, 0, -1) gives (4, 0, 2) at once.
  EXPECT_TRUE(Same(WorldPosition(load.get()), At(4, 0, 2)));
  ASSERT_EQ(scene_node::Detach(load.get()), kRTSuccess);
  EXPECT_TRUE(Same(WorldPosition(load.get()), At(0, 0, -1)));
}

TEST_F(SceneNodes, AnAddedNodeReleasedByForceLeavesItsNode) {
  InstanceRef body = MakeNode(u"Body", At(0, 0, 0));
  InstanceRef hand = MakeNode(u"Hand", At(0, 0, 0));
  ASSERT_EQ(scene_node::AddChild(body.get(), hand.get()), kRTSuccess);
  // Take hands the reference over, so the InstanceRef does not release it a second time.
  ASSERT_EQ(core().ForceReleaseInstance(nullptr, hand.Take()), kRTSuccess);
  EXPECT_TRUE(ChildNodes(body.get()).empty());
}

TEST_F(SceneNodes, HoldTheirEntityAndStreamItsPath) {
  InstanceRef node = MakeNode(u"Lamp", At(1, 2, 3));
  InstanceRef folder = MakeFolder(u"Meshes");
  InstanceRef mesh;
  ASSERT_EQ(core().CreateInstanceByString(folder.get(), renderable::kClassName, mesh.out(), 0, 0), kRTSuccess);
  ASSERT_EQ(core().SetInstanceName(nullptr, mesh.get(), u"Bulb"), kRTSuccess);
  ASSERT_EQ(scene_node::SetEntity(node.get(), mesh.get()), kRTSuccess);
  // The node holds one reference besides the test's.
  EXPECT_EQ(RefCount(mesh.get()), 2u);

  // The node's part is version 3, the placement, the entity's path, no box and no modifiers. The
  // state part that follows is version 2, the word 0 and an empty animator path.
  const std::string expected =
      U32(3) + Floats(Translation(1, 2, 3)) + WString(u"Root:Meshes:Bulb") + kNoBox + kNoModifiers + U32(2) + U32(0) +
      WString(u"");
  EXPECT_EQ(StreamedOut(node.get()), expected) << "the node's part, then the state word's";

  InstanceRef copy = MakeNode(u"Copy", At(0, 0, 0));
  // The copy reads only the path and looks the entity up later.
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(expected).get()), kRTSuccess);
  EXPECT_EQ(StreamedOut(copy.get()), expected);
  RTInstance entity = nullptr;
  ASSERT_EQ(scene_node::GetEntity(copy.get(), &entity), kRTSuccess);
  EXPECT_EQ(entity, mesh.get()) << "looked up by its path when asked for";
  core().ReleaseInstance(nullptr, entity);
  // The test, the node and the copy each hold one reference: 3.
  EXPECT_EQ(RefCount(mesh.get()), 3u);
  copy.Reset();
  // The copy is gone, and clearing the node's entity gives back the last extra reference, leaving
  // 1.
  ASSERT_EQ(scene_node::SetEntity(node.get(), nullptr), kRTSuccess);
  EXPECT_EQ(RefCount(mesh.get()), 1u);
}

// At shutdown the core destroys Root's children last first, so the entity made after its node
// goes first; the node then lets go of an entity already destroyed, which must do no harm.
TEST_F(SceneNodes, AnEntityDestroyedBeforeItsNodeAtShutdownIsLetGoOfSafely) {
  RTInstance node = nullptr, bulb = nullptr;  // left to the shutdown
  ASSERT_EQ(core().CreateInstanceByString(nullptr, scene_node::kClassName, &node, 0, 1), kRTSuccess);
  ASSERT_EQ(core().CreateInstanceByString(nullptr, renderable::kClassName, &bulb, 0, 1), kRTSuccess);
  // The test passes only if the shutdown that follows does not fail on the order in which these
  // two go.
  ASSERT_EQ(scene_node::SetEntity(node, bulb), kRTSuccess);
}

TEST_F(SceneNodes, KeepTheirStateWordAndQuadItem) {
  InstanceRef node = MakeNode(u"Walker", At(0, 0, 0));
  uint32_t word = 1;
  ASSERT_EQ(tesk_scene_node::GetStateWord(node.get(), &word), kRTSuccess);
  EXPECT_EQ(word, 0u);
  ASSERT_EQ(tesk_scene_node::SetStateWord(node.get(), 0x00050061), kRTSuccess);
  ASSERT_EQ(tesk_scene_node::GetStateWord(node.get(), &word), kRTSuccess);
  EXPECT_EQ((word & tesk_scene_node::kKindBits) >> tesk_scene_node::kKindShift, 6u);
  // The quad item is kept as a bare pointer and handed back unchanged.
  int item = 0;
  ASSERT_EQ(tesk_scene_node::SetQuadItem(node.get(), &item), kRTSuccess);
  void* back = nullptr;
  ASSERT_EQ(tesk_scene_node::GetQuadItem(node.get(), &back), kRTSuccess);
  EXPECT_EQ(back, &item);
  // The offset skips the version, the 64 matrix bytes, the empty entity path's 4 bytes, the box
  // flag and the modifier count; what follows is the state part, and the quad item is not in it.
  EXPECT_EQ(StreamedOut(node.get()).substr(kBareNodePart), U32(2) + U32(0x00050061) + WString(u""));
}

// None until set; a negative radius is refused and keeps the sphere; cleared, none again; not streamed.
TEST_F(SceneNodes, KeepASphereUntilItIsCleared) {
  InstanceRef node = MakeNode(u"Pair", At(0, 0, 0));
  // The stream is taken before any sphere is set, for the comparison below.
  const std::string bare = StreamedOut(node.get());
  RTFVector3D offset = At(9, 9, 9);
  float radius = 9.0f;
  ASSERT_EQ(tesk_scene_node::GetSphere(node.get(), &offset, &radius), kRTSuccess);
  EXPECT_TRUE(Same(offset, At(0, 0, 0)));
  EXPECT_EQ(radius, 0.0f);
  const RTFVector3D up = At(0, 0.5f, 0);
  ASSERT_EQ(tesk_scene_node::SetSphere(node.get(), &up, 0.75f), kRTSuccess);
  EXPECT_EQ(tesk_scene_node::SetSphere(node.get(), &up, -1.0f), kRTFailure);
  ASSERT_EQ(tesk_scene_node::GetSphere(node.get(), &offset, &radius), kRTSuccess);
  EXPECT_TRUE(Same(offset, up));
  EXPECT_EQ(radius, 0.75f);
  EXPECT_EQ(StreamedOut(node.get()), bare);
  ASSERT_EQ(tesk_scene_node::ClearSphere(node.get()), kRTSuccess);
  ASSERT_EQ(tesk_scene_node::GetSphere(node.get(), &offset, &radius), kRTSuccess);
  EXPECT_TRUE(Same(offset, At(0, 0, 0)));
  EXPECT_EQ(radius, 0.0f);
}

// A turn about the node's own axis leaves the translation and the pending movement; a refresh
// applies the movement at once and passes the world matrix down to the nodes below.
TEST_F(SceneNodes, TurnAboutTheirOwnAxesAndRefreshAtOnce) {
  InstanceRef node = MakeNode(u"Effect", At(1, 2, 3));
  InstanceRef below = MakeNode(u"System", At(0, 1, 0));
  ASSERT_EQ(scene_node::AddChild(node.get(), below.get()), kRTSuccess);
  ASSERT_EQ(tesk_scene_node::SetStateWord(node.get(), 0x59), kRTSuccess);  // a moving kind, 5
  const RTFVector3D to = At(4, 2, 3);
  // For this kind the new translation is held as movement still to come.
  ASSERT_EQ(scene_node::SetTranslation(node.get(), &to), kRTSuccess);
  EXPECT_TRUE(Same(WorldPosition(node.get()), At(1, 2, 3))) << "the movement waits";
  const float quarter = 1.5707963f;
  // A quarter turn of roll maps x onto y: row 0 gains y = 1, and row 1 gains x = -1.
  ASSERT_EQ(tesk_scene_node::RotateRoll(node.get(), quarter), kRTSuccess);
  const RTFMatrix4x4* local = nullptr;
  ASSERT_EQ(scene_node::GetLocalMatrix(node.get(), &local), kRTSuccess);
  EXPECT_NEAR(local->m[0][1], 1.0f, 1e-6f) << "x turned onto y";
  EXPECT_NEAR(local->m[1][0], -1.0f, 1e-6f);
  ASSERT_EQ(tesk_scene_node::RotatePitch(node.get(), quarter), kRTSuccess);
  ASSERT_EQ(tesk_scene_node::RotateYaw(node.get(), -quarter), kRTSuccess);
  // The refresh applies the held move to (4, 2, 3) and passes the world matrix down to the child.
  ASSERT_EQ(tesk_scene_node::RefreshNode(node.get()), kRTSuccess);
  EXPECT_TRUE(Same(WorldPosition(node.get()), At(4, 2, 3))) << "moved now";
  ASSERT_EQ(scene_node::GetLocalMatrix(node.get(), &local), kRTSuccess);
  RTFVector3D up = At(0, 1, 0);
  // The child's (0, 1, 0) turned by the node's rotation is where it must stand relative to (4, 2,
  // 3).
  Mat4RotateVector(*local, up, &up);
  const RTFVector3D followed = WorldPosition(below.get());
  EXPECT_NEAR(followed.x, 4 + up.x, 1e-5f) << "the node below follows";
  EXPECT_NEAR(followed.y, 2 + up.y, 1e-5f);
  EXPECT_NEAR(followed.z, 3 + up.z, 1e-5f);
  RTFVector3D pending = At(9, 9, 9);
  ASSERT_EQ(tesk_scene_node::GetVelocity(node.get(), &pending), kRTSuccess);
  // The refresh consumed the held movement, so none is left.
  EXPECT_TRUE(Same(pending, At(0, 0, 0)));
}

TEST_F(SceneNodes, HoldTheirAnimatorAndStreamItsPath) {
  InstanceRef node = MakeNode(u"Walker", At(0, 0, 0));
  InstanceRef folder = MakeFolder(u"Players");
  InstanceRef player;
  ASSERT_EQ(core().CreateInstanceByString(folder.get(), u"RTComponent", player.out(), 0, 0), kRTSuccess);
  ASSERT_EQ(core().SetInstanceName(nullptr, player.get(), u"Walk"), kRTSuccess);
  // held is seeded with the player, so the null check shows GetAnimator wrote it.
  RTInstance held = player.get();
  ASSERT_EQ(tesk_scene_node::GetAnimator(node.get(), &held), kRTSuccess);
  EXPECT_EQ(held, nullptr);
  ASSERT_EQ(tesk_scene_node::SetAnimator(node.get(), player.get()), kRTSuccess);
  EXPECT_EQ(RefCount(player.get()), 2u);
  const std::string written = StreamedOut(node.get());
  // The state part is version 2, the word 0 and the animator's path.
  EXPECT_EQ(written.substr(kBareNodePart), U32(2) + U32(0) + WString(u"Root:Players:Walk"));

  InstanceRef copy = MakeNode(u"Copy", At(0, 0, 0));
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(written).get()), kRTSuccess);
  EXPECT_EQ(StreamedOut(copy.get()), written) << "the path kept until it is asked for";
  ASSERT_EQ(tesk_scene_node::GetAnimator(copy.get(), &held), kRTSuccess);
  EXPECT_EQ(held, player.get());
  core().ReleaseInstance(nullptr, held);
  // The test, the node and the copy each hold one reference: 3.
  EXPECT_EQ(RefCount(player.get()), 3u);

  // A stream of version 1 has no player: the copy lets its own go.
  const std::string older = written.substr(0, kBareNodePart) + U32(1) + U32(0);
  // The state part is version 1 with the word 0, so it carries no animator path.
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(older).get()), kRTSuccess);
  ASSERT_EQ(tesk_scene_node::GetAnimator(copy.get(), &held), kRTSuccess);
  EXPECT_EQ(held, nullptr);
  ASSERT_EQ(tesk_scene_node::SetAnimator(node.get(), nullptr), kRTSuccess);
  // The copy dropped its animator on the version-1 stream, and the node drops its own here,
  // leaving only the test's reference.
  EXPECT_EQ(RefCount(player.get()), 1u);
}

// Modifiers stream by their paths and are looked up when first asked for, ahead of those added
// since; a path that names nothing is reported and left out, a damaged modifier part refused.
TEST_F(SceneNodes, StreamTheirModifiersByPath) {
  InstanceRef node = MakePlainNode();
  InstanceRef folder = MakeFolder(u"Players");
  InstanceRef swing, sway;
  ASSERT_EQ(core().CreateInstanceByString(folder.get(), u"RTComponent", swing.out(), 0, 0), kRTSuccess);
  ASSERT_EQ(core().SetInstanceName(nullptr, swing.get(), u"Swing"), kRTSuccess);
  ASSERT_EQ(core().CreateInstanceByString(folder.get(), u"RTComponent", sway.out(), 0, 0), kRTSuccess);
  ASSERT_EQ(core().SetInstanceName(nullptr, sway.get(), u"Sway"), kRTSuccess);
  ASSERT_EQ(scene_node::AddModifier(node.get(), swing.get()), kRTSuccess);
  // A version-3 node at the identity, with an empty entity path and no box; the modifier part
  // follows.
  const std::string head = U32(3) + Floats(Translation(0, 0, 0)) + WString(u"") + kNoBox;
  // Two paths; the second names no instance.
  const std::string written = head + U32(2) + WString(u"Root:Players:Swing") + WString(u"Root:Nowhere");
  ASSERT_EQ(component::StreamIn(node.get(), component::kStreamWhole, StreamOf(written).get()), kRTSuccess);
  EXPECT_EQ(RefCount(swing.get()), 1u) << "the streamed-in node let its own modifier go";
  EXPECT_EQ(StreamedOut(node.get()), written) << "the paths kept until they are asked for";
  // Added before any look-up, so sway lands after the streamed modifiers once they are resolved.
  ASSERT_EQ(scene_node::AddModifier(node.get(), sway.get()), kRTSuccess);
  const RTInstance* modifiers = nullptr;
  uint32_t count = 0;
  // This first request resolves the paths. Swing comes first, sway after it, and Root:Nowhere is
  // logged once and dropped.
  ASSERT_EQ(scene_node::GetModifierList(node.get(), &modifiers, &count), kRTSuccess);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(modifiers[0], swing.get());
  EXPECT_EQ(modifiers[1], sway.get());
  EXPECT_EQ(Occurrences("RTSceneNode: there is no modifier Root:Nowhere; the node goes without it"), 1u);
  // Once resolved, the missing path is no longer streamed.
  EXPECT_EQ(StreamedOut(node.get()), head + U32(2) + WString(u"Root:Players:Swing") + WString(u"Root:Players:Sway"));

  const std::string before = StreamedOut(node.get());
  // A count of 5 with only one path, an empty path, and a path length of 40 followed by only 2
  // bytes.
  for (const std::string& damaged : {head + U32(5) + WString(u"Root:Players:Swing"), head + U32(1) + WString(u""),
                                     head + U32(1) + U32(40) + "ab"}) {
    EXPECT_EQ(component::StreamIn(node.get(), component::kStreamWhole, StreamOf(damaged).get()), kRTFailure);
    EXPECT_EQ(StreamedOut(node.get()), before);
  }
  // Releasing the node gives back its references on both modifiers.
  node.Reset();
  EXPECT_EQ(RefCount(swing.get()), 1u);
  EXPECT_EQ(RefCount(sway.get()), 1u);
}

TEST_F(SceneNodes, ADamagedStreamLeavesTheNodeAsItWas) {
  InstanceRef node = MakeNode(u"Walker", At(4, 5, 6));
  ASSERT_EQ(tesk_scene_node::SetStateWord(node.get(), 0x70), kRTSuccess);
  const std::string before = StreamedOut(node.get());
  // A version-1 node (no box flag), then a version-1 state part holding only the word.
  const std::string other = U32(1) + Floats(Translation(7, 8, 9)) + WString(u"") + U32(1) + U32(0x11);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a newer node", U32(4) + other.substr(4)},
      {"a cut matrix", other.substr(0, 40)},
      {"a cut path", U32(1) + Floats(Translation(7, 8, 9)) + U32(30) + "ab"},
      {"a newer state word", other.substr(0, other.size() - 8) + U32(3) + U32(0x11)},
      {"no state word", other.substr(0, other.size() - 4)},
      {"a cut player path", other.substr(0, other.size() - 8) + U32(2) + U32(0x11) + U32(20) + "ab"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(component::StreamIn(node.get(), component::kStreamWhole, StreamOf(c.bytes).get()), kRTFailure) << c.what;
    EXPECT_EQ(StreamedOut(node.get()), before) << c.what << ": the placement and the state word are kept";
  }
  // The intact stream is accepted, so each refusal above comes from its damage alone.
  EXPECT_EQ(component::StreamIn(node.get(), component::kStreamWhole, StreamOf(other).get()), kRTSuccess);
}

TEST_F(SceneNodes, ARenderableHasNothingToDraw) {
  InstanceRef renderable;
  ASSERT_EQ(core().CreateInstanceByString(nullptr, renderable::kClassName, renderable.out(), 0, 1), kRTSuccess);
  RTFVector3D min = At(9, 9, 9), max = At(9, 9, 9);
  float radius = 9;
  RTBool alpha = 9;
  uint32_t stages = 0;
  ASSERT_EQ(renderable::GetBoundingBox(renderable.get(), &min, &max), kRTSuccess);
  ASSERT_EQ(renderable::GetBoundingSphere(renderable.get(), &radius), kRTSuccess);
  ASSERT_EQ(renderable::HasAlpha(renderable.get(), &alpha), kRTSuccess);
  ASSERT_EQ(renderable::GetStageCount(renderable.get(), &stages), kRTSuccess);
  EXPECT_TRUE(Same(min, At(0, 0, 0)) && Same(max, At(0, 0, 0)));
  EXPECT_EQ(radius, 0.0f);
  EXPECT_EQ(alpha, 0u);
  // A bare renderable reports a single stage.
  EXPECT_EQ(stages, 1u);
  EXPECT_EQ(renderable::ProcessFrame(renderable.get(), 0, nullptr), kRTSuccess);
  // A renderable streams its version word alone.
  EXPECT_EQ(StreamedOut(renderable.get()), U32(1));
  EXPECT_EQ(component::StreamIn(renderable.get(), component::kStreamWhole, StreamOf(U32(2)).get()), kRTFailure);
  EXPECT_TRUE(Logged("RTRenderable::StreamIn(): the stream holds no version of 1 or older"));
}

}  // namespace
