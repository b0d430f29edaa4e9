// GetFloor: the floor of the room the actor stands in, not the number SetFloor stored.
#include <gtest/gtest.h>

#include "kivo/scene/scene_node_calls.h"
#include "movement_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;

// SetFloor stores 5 below, yet every case expects GetFloor to give the floor of the room that
// holds the root node, or 0 when no room holds it.
class Floor : public MovementTest {};

TEST_F(Floor, IsTheFloorOfTheRoomThatHoldsTheRootNode) {
  char actor = 0;
  RTTeskActorWrapper* w = Walker(&actor, 40.0f, 40.0f);
  ASSERT_TRUE(w);
  ASSERT_EQ(Call(calls::kSetFloor, &actor, {Number(5)}), kRTSuccess);
  const struct {
    RTFVector3D at;
    const char16_t* room;  // null: none
    int32_t floor;
  } cases[] = {{{40, 0, 40, 0}, nullptr, 0}, {{0, 0, 0, 0}, u"Ward", 0}, {{10, 0, 0, 0}, u"Hall", 1}};
  float seconds = 0;
  // Each case frames 0.1 s after the last, so the room and the floor are read after a frame at the
  // new place.
  for (const auto& c : cases) {
    ASSERT_EQ(Place(&actor, c.at), kRTSuccess);
    ASSERT_EQ(FrameAt(seconds += 0.1f), kRTSuccess);
    kivo::InstanceRef room;
    ASSERT_EQ(kivo::tesk_scene_node::GetNodeRoom(w->RootNode, room.out()), kRTSuccess);
    EXPECT_EQ(room.get(), c.room ? Room(c.room) : nullptr);
    Cell floor{};
    ASSERT_EQ(Call(calls::kGetFloor, &actor, {}, &floor), kRTSuccess);
    EXPECT_EQ(floor.value.number, c.floor) << c.at.x;
  }
  EXPECT_EQ(w->Floor, 5u) << "the stored number stays";
  // An object without an actor wrapper has no floor to report, so the call fails.
  int stranger = 0;
  EXPECT_EQ(Call(calls::kGetFloor, &stranger), kRTFailure);
}

}  // namespace
}  // namespace actortest
