// Contacts as a driver meets them: no more than 16 in a pass, and the scene's obstacles probed over
// and over without a reference gained or lost.
#include <algorithm>
#include <cmath>

#include "actor_frame.h"
#include "kivo/scene/room_calls.h"
#include "vehicle_fixture.h"

namespace {

using namespace actortest;
namespace calls = kivo::actor;

RTFVector3D V(float x, float y, float z) { return RTFVector3D{x, y, z, 0}; }

using Contacts = VehicleTest;

// A wheelchair's pusher setting off ringed by people who stand about his chair, each within reach of
// its segment: he keeps a contact with each of them, 16 at the most.
TEST_F(Contacts, APassKeepsAtMostSixteenContacts) {
  const struct {
    int standing;
    uint32_t kept;
  } cases[] = {{15, 15}, {17, 16}};
  for (const auto& c : cases) {
    char pusher = 0;
    RTTeskActorWrapper* p = Character(&pusher, V(0, 0, 0));
    const uint32_t chair = AddWheelchair(V(0, 0, 0.5f));
    ASSERT_TRUE(p && chair != calls::kNoVehicle);
    Face(&pusher, 90.0f);
    ASSERT_EQ(Call(calls::kUseWheelchairN, &pusher, {Number(static_cast<int32_t>(chair)), Number(0)}), kRTSuccess);
    FrameAt(clock_ + 0.02f);  // he takes his place at the chair
    // The ring about the middle of his segment (from him 0.7 ahead), well within the two radii of it.
    const RTFVector3D at = tesk::actor::PositionOf(*p);
    const RTFVector3D forward = tesk::actor::ForwardOf(*p);
    const RTFVector3D middle = V(at.x + forward.x * 0.35f, 0, at.z + forward.z * 0.35f);
    std::vector<int> ring(c.standing);
    for (int i = 0; i < c.standing; ++i) {
      const float angle = 6.2831853f * i / c.standing;
      Walker(&ring[i], middle.x + 0.45f * std::cos(angle), middle.z + 0.45f * std::sin(angle));
    }
    Walk(&pusher, {at, V(at.x + forward.x * 3, 0, at.z + forward.z * 3)});
    FrameAt(clock_ + 0.02f);  // one step
    EXPECT_EQ(p->ContactCount, c.kept) << c.standing;
    const auto* first = static_cast<const RTTeskActorWrapper*>(p->Contacts[0].party);
    EXPECT_TRUE(first && first != p && first->VehicleMode == calls::kOnFoot) << "a contact is one of them";
    ASSERT_EQ(Destroy(&pusher), kRTSuccess);
    for (int& other : ring) ASSERT_EQ(Destroy(&other), kRTSuccess);
  }
}

// A crate in the walker's way: a thousand and more probes hit it, and it holds as many references
// after as before.
TEST_F(Contacts, ProbingAnObstacleKeepsItsReferences) {
  kivo::InstanceRef crate;
  ASSERT_NO_FATAL_FAILURE(AddCrate(Room(u"Ward"), V(2, 0, 0), V(-0.5f, 0, -0.5f), V(0.5f, 1, 0.5f), &crate));
  const uint32_t held = RefCount(crate.get());
  int a = 0;
  RTTeskActorWrapper* w = Walker(&a, 0, 0);
  Face(&a, 90);
  // The crate stands on the first of two segments: only a last segment is shortened at an obstacle.
  Walk(&a, {V(0, 0, 0), V(4, 0, 0), V(4, 0, 1)});
  // How far the walker's circle ever reaches into the crate's box (it bounces off, then finds its way
  // round).
  float deepest = 0;
  for (int frame = 0; frame < 300; ++frame) {  // 4 steps a frame
    FrameAt(clock_ + 0.1f);
    const RTFVector3D p = Position(w);
    const float reach = 0.5f + w->Radius;
    deepest = std::max(deepest, std::min(reach - std::fabs(p.x - 2), reach - std::fabs(p.z)));
    if (!w->Moving) Walk(&a, {p, V(4, 0, 0), V(4, 0, 1)});
  }
  EXPECT_LT(deepest, 0.05f) << "never through the crate";
  EXPECT_GT(Position(w).x, 2.5f) << "but round it";
  EXPECT_EQ(RefCount(crate.get()), held);
  ASSERT_EQ(kivo::room::RemoveNode(Room(u"Ward"), crate.get()), kRTSuccess);
}

}  // namespace
