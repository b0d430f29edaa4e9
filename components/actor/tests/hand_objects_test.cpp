// Objects put in and taken out of a character's hands by name: emptying a hand, and the refusals
// that leave the hand as it was.
#include <gtest/gtest.h>

#include "kivo/scene/scene_node_calls.h"
#include "wrapper_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;

class HandObjects : public DoctorTest {
 protected:
  RTInstance Held(RTInstance node) {
    RTInstance entity = nullptr;
    kivo::scene_node::GetEntity(node, &entity);
    return entity;
  }
};

TEST_F(HandObjects, AnEmptyNameEmptiesTheHandAndAnUnknownObjectLeavesIt) {
  RTTeskActorWrapper* w = WrapperOf(&actor_);
  ASSERT_TRUE(w);
  const struct {
    varno::NativeMethodSlot slot;
    RTInstance node;
    const char* missing;
  } hands[] = {{calls::kAttachLHObject, w->LeftHandNode, "Couldn't retrieve object to place in left hand"},
               {calls::kAttachRHObject, w->RightHandNode, "Couldn't retrieve object to place in right hand"}};
  for (const auto& hand : hands) {
    ASSERT_TRUE(hand.node);
    ASSERT_EQ(kivo::scene_node::SetEntity(hand.node, tree()), kRTSuccess);
    EXPECT_EQ(Call(hand.slot, &actor_, {Text(u"teapot")}), kRTFailure) << hand.missing;
    EXPECT_EQ(Logged(hand.missing), 1u);
    EXPECT_EQ(Held(hand.node), tree()) << "the hand is left as it was";
    EXPECT_EQ(Call(hand.slot, &actor_, {Text(u"")}), kRTSuccess);
    EXPECT_EQ(Held(hand.node), nullptr);
    EXPECT_EQ(Call(hand.slot, &actor_), kRTSuccess) << "no name empties the hand too";
  }
}

TEST_F(HandObjects, AnObjectWithoutAWrapperHoldsNothing) {
  int stranger = 0;
  EXPECT_EQ(Call(calls::kAttachLHObject, &stranger, {Text(u"")}), kRTFailure);
  EXPECT_EQ(Call(calls::kAttachRHObject, &stranger, {Text(u"")}), kRTFailure);
}

}  // namespace
}  // namespace actortest
