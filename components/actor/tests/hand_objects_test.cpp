// Objects put in and taken out of a character's hands by name: emptying a hand, the refusals that
// leave the hand as it was, a body without hand nodes, and a held object following its hand bone
// frame by frame at its attach node's offset, also once unhooked and hooked again.
#include <gtest/gtest.h>

#include "kivo/scene/bone_model_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "movement_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;

// The attach node's offset: a quarter turn about y and a step off the bone.
constexpr float kOffset[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0.05f, -0.1f, 0.02f, 1};

// Fixture for the hand tests; each test starts with one actor, the "Doctor", already made on the
// address of actor_.
class HandObjects : public MovementTest {
 protected:
  // Adds a clipboard mesh with an attach node whose matrix equals kOffset, and a coffee mesh with
  // no attach node, so "coffee" finds its object but no node. It also adds the Swing motion used
  // to pose the bones.
  std::string MoreInstances() const override {
    return R"({"path": "Root:pendra_obj:assets:meshes:clipboard", "class": "RTMaterial", "material": {}},
      {"path": "Root:pendra_obj:assets:meshes:coffee", "class": "RTMaterial", "material": {}},
      {"path": "Root:pendra_obj:assets:AttachNodes:clipboard", "class": "RTTeskSceneNode",
       "node": {"matrix": [0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0.05, -0.1, 0.02, 1]}},
      {"path": "Root:Characters:Assets:Motions:DrProto_Swing", "class": "RTAnimTrack",
       "motion": {"skeleton": "body.json", "family": "swing.json"}})";
  }
  void SetUp() override {
    MovementTest::SetUp();
    // Stops when the base setup has failed fatally, so no actor is made on a broken host.
    if (HasFatalFailure()) return;
    ASSERT_EQ(Create(&actor_, u"Doctor"), kRTSuccess);
  }
  // Returns the entity set on a scene node and releases the reference GetEntity gave back at once,
  // so the pointer is only compared, never used.
  RTInstance Held(RTInstance node) {
    RTInstance entity = nullptr;
    kivo::scene_node::GetEntity(node, &entity);
    if (entity) core().ReleaseInstance(nullptr, entity);
    return entity;
  }
  // The hand node placed at the offset on the bone as the skin is posed, in the body's space and in
  // the world.
  void ExpectOnBone(RTTeskActorWrapper* w, RTInstance node, const char16_t* boneName, const char* what) {
    // The hand node's local matrix should be offset × bone, in the body's space. Its world matrix
    // should be that × the body node's world matrix. Vectors are rows, so the offset (translation
    // in elements 12 to 14) applies first.
    RTBoneNode* bone = nullptr;
    const RTFMatrix4x4 *boneWorld = nullptr, *local = nullptr, *world = nullptr, *body = nullptr;
    ASSERT_EQ(kivo::bone_model::GetNode(w->Skin, boneName, &bone), kRTSuccess);
    ASSERT_EQ(kivo::bone_model::GetNodeTM(w->Skin, bone, &boneWorld), kRTSuccess);
    ASSERT_EQ(kivo::scene_node::GetLocalMatrix(node, &local), kRTSuccess);
    ASSERT_EQ(kivo::scene_node::GetWorldMatrix(node, &world), kRTSuccess);
    ASSERT_EQ(kivo::scene_node::GetWorldMatrix(w->BodyNode, &body), kRTSuccess);
    RTFMatrix4x4 offset, expected, expectedWorld;
    std::copy(std::begin(kOffset), std::end(kOffset), &offset.m[0][0]);
    kivo::Mat4Multiply(offset, *boneWorld, &expected);
    kivo::Mat4Multiply(expected, *body, &expectedWorld);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column) {
        // Each of the 16 elements is checked within 1e-4, and the message names the hand and the
        // cell.
        EXPECT_NEAR(local->m[row][column], expected.m[row][column], 1e-4f) << what << " [" << row << "][" << column << "]";
        EXPECT_NEAR(world->m[row][column], expectedWorld.m[row][column], 1e-4f)
            << what << " in the world [" << row << "][" << column << "]";
      }
  }

  // Only the address of this char matters: it is the object the actor calls are made on.
  char actor_ = 0;
};

TEST_F(HandObjects, AnEmptyNameEmptiesTheHandAndAnUnknownObjectOrNodeLeavesIt) {
  RTTeskActorWrapper* w = WrapperOf(&actor_);
  ASSERT_TRUE(w);
  const struct {
    varno::NativeMethodSlot slot;
    RTInstance node;
    const char* noObject;
    const char* noNode;
  } hands[] = {{calls::kAttachLHObject, w->LeftHandNode, "Couldn't retrieve object to place in left hand",
                "Couldn't retrieve node to place in left hand!"},
               {calls::kAttachRHObject, w->RightHandNode, "Couldn't retrieve object to place in right hand",
                "Couldn't retrieve node to place in right hand!"}};
  // Each hand gets the same sequence: a sentinel entity, two refused names, then emptying.
  for (const auto& hand : hands) {
    ASSERT_TRUE(hand.node);
    // The scene tree is put in the hand as a non-null sentinel, so the refusals can be shown to
    // leave the hand untouched.
    ASSERT_EQ(kivo::scene_node::SetEntity(hand.node, tree()), kRTSuccess);
    // "teapot" has no mesh instance at all, so the object lookup fails first.
    EXPECT_EQ(Call(hand.slot, &actor_, {Text(u"teapot")}), kRTFailure) << hand.noObject;
    EXPECT_EQ(Logged(hand.noObject), 1u);
    // "coffee" has a mesh but no attach node, so the node lookup fails. Each message is logged
    // exactly once.
    EXPECT_EQ(Call(hand.slot, &actor_, {Text(u"coffee")}), kRTFailure) << hand.noNode;
    EXPECT_EQ(Logged(hand.noNode), 1u);
    EXPECT_EQ(Held(hand.node), tree()) << "the hand is left as it was";
    // An empty name succeeds and leaves the hand holding nothing.
    EXPECT_EQ(Call(hand.slot, &actor_, {Text(u"")}), kRTSuccess);
    EXPECT_EQ(Held(hand.node), nullptr);
    EXPECT_EQ(Call(hand.slot, &actor_), kRTSuccess) << "no name empties the hand too";
  }
}

TEST_F(HandObjects, ABodyWithoutHandNodesHoldsNothing) {
  RTTeskActorWrapper* w = WrapperOf(&actor_);
  ASSERT_TRUE(w);
  // An assembled body has no hand nodes.
  const RTInstance left = w->LeftHandNode, right = w->RightHandNode;
  // With the nodes cleared, even an empty name, which would otherwise just empty the hand, is
  // refused.
  w->LeftHandNode = w->RightHandNode = nullptr;
  EXPECT_EQ(Call(calls::kAttachLHObject, &actor_, {Text(u"clipboard")}), kRTFailure);
  EXPECT_EQ(Call(calls::kAttachRHObject, &actor_, {Text(u"")}), kRTFailure);
  // The nodes are restored so that teardown sees the actor as it was made.
  w->LeftHandNode = left;
  w->RightHandNode = right;
  // No actor was created on this address, so there is no wrapper for the calls to find.
  int stranger = 0;
  EXPECT_EQ(Call(calls::kAttachLHObject, &stranger, {Text(u"")}), kRTFailure) << "no wrapper";
  EXPECT_EQ(Call(calls::kAttachRHObject, &stranger, {Text(u"")}), kRTFailure);
}

// The first actor's hand nodes are bound when it first holds something, the next actor's when it
// is made: both follow.
TEST_F(HandObjects, AHeldObjectFollowsItsHandBoneEveryFrameAndStaysWhileUnhooked) {
  char nurse = 0;
  ASSERT_EQ(Create(&nurse, u"Nurse"), kRTSuccess);
  std::vector<RTTeskActorWrapper*> actors;
  // Each actor plays Swing from the slot number AddCustomAnimation returned, and holds the
  // clipboard in both hands.
  for (void* object : {static_cast<void*>(&actor_), static_cast<void*>(&nurse)}) {
    Cell swing{};
    ASSERT_EQ(Call(calls::kAddCustomAnimation, object, {Text(u"Swing")}, &swing), kRTSuccess);
    ASSERT_EQ(Call(calls::kPlayAnimation, object, {Number(swing.value.number), Number(1)}), kRTSuccess);
    ASSERT_EQ(Call(calls::kAttachLHObject, object, {Text(u"clipboard")}), kRTSuccess);
    ASSERT_EQ(Call(calls::kAttachRHObject, object, {Text(u"clipboard")}), kRTSuccess);
    actors.push_back(WrapperOf(object));
  }
  kivo::InstanceRef clipboard;
  ASSERT_EQ(core().GetInstanceByName(nullptr, u"Root:pendra_obj:assets:meshes:clipboard", clipboard.out(), 0),
            kRTSuccess);
  // The nurse is moved to (2, 0, 1) and turned 90 degrees, so its world matrix differs from its
  // body-space one.
  ASSERT_EQ(Place(&nurse, RTFVector3D{2, 0, 1, 0}), kRTSuccess);
  Face(&nurse, 90);
  for (float seconds : {0.1f, 0.35f, 0.6f, 0.85f}) {
    ASSERT_EQ(FrameAt(seconds), kRTSuccess);
    for (RTTeskActorWrapper* w : actors) {
      EXPECT_EQ(Held(w->LeftHandNode), clipboard.get());
      EXPECT_EQ(Held(w->RightHandNode), clipboard.get());
      // The draw time is in milliseconds, e.g. 0.35 s gives 350.
      DrawBody(w, static_cast<uint32_t>(seconds * 1000));
      ExpectOnBone(w, w->LeftHandNode, u"Bip01 L Hand", "left");
      ExpectOnBone(w, w->RightHandNode, u"Bip01 R Hand", "right");
    }
  }

  RTTeskActorWrapper* w = actors[0];
  const RTFMatrix4x4* local = nullptr;
  ASSERT_EQ(kivo::scene_node::GetLocalMatrix(w->LeftHandNode, &local), kRTSuccess);
  // The left hand's pose after the last frame (0.85 s) is copied, because the pointer's contents
  // change on later frames.
  const RTFMatrix4x4 unhookedAt = *local;
  ASSERT_EQ(Call(calls::kUnhookAttachments, &actor_), kRTSuccess);
  ASSERT_EQ(FrameAt(1.1f), kRTSuccess);
  DrawBody(w, 1100);
  ASSERT_EQ(kivo::scene_node::GetLocalMatrix(w->LeftHandNode, &local), kRTSuccess);
  // The comparison is exact rather than near: while unhooked, the pose at 1.1 s must be the very
  // one kept at 0.85 s.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(local->m[row][column], unhookedAt.m[row][column]) << "unhooked: it stays";
  // Once hooked again, both hands follow their bones at 1.3 s.
  ASSERT_EQ(Call(calls::kHookAttachments, &actor_), kRTSuccess);
  ASSERT_EQ(FrameAt(1.3f), kRTSuccess);
  DrawBody(w, 1300);
  ExpectOnBone(w, w->LeftHandNode, u"Bip01 L Hand", "hooked again");
  ExpectOnBone(w, w->RightHandNode, u"Bip01 R Hand", "hooked again");
}

TEST_F(HandObjects, HookingNeedsBothHandBones) {
  char stump = 0;
  // The Stump body is expected to lack the hand bones, so both unhooking and hooking are refused.
  ASSERT_EQ(Create(&stump, u"Stump"), kRTSuccess);
  EXPECT_EQ(Call(calls::kUnhookAttachments, &stump), kRTFailure);
  EXPECT_EQ(Call(calls::kHookAttachments, &stump), kRTFailure);
  int stranger = 0;
  // No actor was made on this address, so hooking finds no wrapper.
  EXPECT_EQ(Call(calls::kHookAttachments, &stranger), kRTFailure);
}

}  // namespace
}  // namespace actortest
