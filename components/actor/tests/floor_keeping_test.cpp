// A walker's step kept to his walkable floor, by the wall x = 0 between the test environment's rooms
// (open between z -1 and 1): a step into the wall stops his clearance short of it, one at a slant
// slides along it, one from a little off the floor steps back onto it, and steps through the
// doorway, along open floor, from deep inside a prop or toward a node he may enter are taken as
// steered.
#include "floor_keeping.h"

#include <gtest/gtest.h>

#include "actor_frame.h"
#include "navigation_fixture.h"
#include "path_planning.h"
#include "walkable_meshes.h"

namespace {

using namespace actortest;
namespace actor = tesk::actor;

using FloorKeeping = NavigationTest;

TEST_F(FloorKeeping, AStepThatWouldLeaveTheFloorSlidesAlongItsEdge) {
  constexpr float kStep = 0.1f;
  int object = 0;
  RTTeskActorWrapper* w = Place(&object, At(-1.5f, 0, 2.5f));
  ASSERT_NE(w, nullptr);
  // His first plan makes his floor.
  RTFVector3D goal = At(-1.5f, 0, -2.5f);
  ASSERT_EQ(actor::PlanPath(controller(), actor(), *w, &goal, -1), kRTSuccess);
  ASSERT_NE(actor().walkableMeshes->Made(actor::ClearanceOf(*w)), nullptr);
  const float edge = -actor::ClearanceOf(*w);
  const RTInstance enterable = Stored(kCabinet);
  const struct {
    const char* what;
    RTFVector3D at, velocity;
    bool towardANode;
    bool kept;  // the velocity as steered
    float mostX, leastZ;
  } cases[] = {
      {"into the wall, square on", At(-1, 0, 2.5f), At(10, 0, 0), false, false, edge + 0.02f, 2.48f},
      {"into the wall at a slant", At(-1, 0, 2.5f), At(10, 0, 5), false, false, edge + 0.02f, 2.9f},
      {"through the doorway", At(-1, 0, 0), At(10, 0, 0), false, true, 0, 0},
      {"along open floor", At(-2, 0, 2.5f), At(0, 0, -3), false, true, 0, 0},
      {"pressed a little off the floor, toward the wall", At(-0.25f, 0, 2.5f), At(1, 0, 0), false, false, edge + 0.02f,
       2.48f},
      {"from inside the cabinet", At(-3, 0, -2.5f), At(10, 0, 0), false, true, 0, 0},
      {"toward a node he may enter", At(-1, 0, 2.5f), At(10, 0, 0), true, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    actor::SetRow(&w->Frame, actor::kPositionRow, c.at);
    w->Velocity = c.velocity;
    w->TargetNode = c.towardANode ? enterable : nullptr;
    actor::KeepToWalkableFloor(actor(), *w, kStep);
    if (c.kept) {
      EXPECT_NEAR(w->Velocity.x, c.velocity.x, 1e-3f);
      EXPECT_NEAR(w->Velocity.z, c.velocity.z, 1e-3f);
      continue;
    }
    const float x = c.at.x + w->Velocity.x * kStep, z = c.at.z + w->Velocity.z * kStep;
    EXPECT_LE(x, c.mostX) << "he steps to x " << x;
    EXPECT_GE(z, c.leastZ) << "he steps to z " << z;
  }
  w->TargetNode = nullptr;
}

}  // namespace
