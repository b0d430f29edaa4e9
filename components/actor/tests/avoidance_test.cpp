// The two avoidance behaviours of the script in the test environment: the actors in the way and
// the end of the floor ahead.
#include "avoidance.h"

#include <cmath>

#include "actor_frame.h"
#include "navigation_fixture.h"

namespace {

using namespace actortest;
namespace actor = tesk::actor;
namespace calls = kivo::actor;

// Normalises (x, z) onto the floor plane; Unit(0.8, 0.6) already has length 1 and comes back as it
// is.
RTFVector3D Unit(float x, float z) {
  const float length = std::hypot(x, z);
  return At(x / length, 0, z / length);
}

class Avoidance : public NavigationTest {
 protected:
  // A character at the point heading along (x, z) at the speed.
  RTTeskActorWrapper* Walker(int* object, RTFVector3D at, RTFVector3D heading, float speed) {
    // A null from Place is passed on, so callers check the result.
    RTTeskActorWrapper* w = Place(object, at);
    if (!w) return nullptr;
    // The heading is set in the frame, and the velocity is the heading scaled by the speed, so the
    // walker is moving at that speed.
    actor::SetHeading(&w->Frame, heading);
    w->Velocity = At(heading.x * speed, 0, heading.z * speed);
    w->Speed = speed;
    w->Moving = 1;
    return w;
  }
  static void ExpectVector(const RTFVector3D& v, float x, float y, float z, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-5f) << what;
    EXPECT_NEAR(v.y, y, 1e-5f) << what;
    EXPECT_NEAR(v.z, z, 1e-5f) << what;
  }

  // The addresses of these slots name the characters made in each test.
  int objects_[3] = {};
};

// The other actor starts 0.5 ahead and 0.6 to the side, heading (0.8, 0.6), onto the walker's
// path. It is steered around only when it is slower than the walker; going as fast, it gives 0 and
// leaves the steering unwritten.
TEST_F(Avoidance, TheScriptsActorAvoidanceLetsAFasterActorGoingTheSameWayBe) {
  const struct {
    const char* what;
    bool present;
    float theirSpeed;
    RTSuccess result;
    bool steered;
  } cases[] = {
      {"nobody in the way", false, 1.0f, 1, false},
      {"the same way, as fast", true, 1.0f, 0, false},
      {"the same way, slower", true, 0.5f, 1, true},
  };
  for (const auto& c : cases) {
    RTTeskActorWrapper* w = Walker(&objects_[0], At(-4, 0, 0), Unit(1, 0), 1.0f);
    RTTeskActorWrapper* other = Walker(&objects_[1], At(-3.5f, 0, -0.6f), Unit(0.8f, 0.6f), c.theirSpeed);
    ASSERT_TRUE(w && other) << c.what;
    // The other actor counts as a neighbour only when it is appended to the walker's free list,
    // which the query list then points to.
    if (c.present) kivo::ListAppend(w->FreeNeighbourList, other);
    w->NeighbourQueryList = w->FreeNeighbourList;
    // Seeded with 7s, so an x still at 7 shows no steering was written.
    RTFVector3D steering = At(7, 7, 7);
    EXPECT_EQ(actor::SteerForAvoidActors(*w, 2.0f, &steering), c.result) << c.what;
    EXPECT_EQ(steering.x != 7.0f, c.steered) << c.what;
    if (c.steered) {
      EXPECT_GT(steering.x, 0.0f) << c.what;
    }
    // The query list only borrowed the free list, so it is cleared before both actors are
    // destroyed for the next case.
    w->NeighbourQueryList = nullptr;
    Destroy(&objects_[0]);
    Destroy(&objects_[1]);
  }
}

TEST_F(Avoidance, TheScriptsObstacleAvoidanceIsThreeQuartersOfTheForwardSteering) {
  RTTeskActorWrapper* w = Walker(&objects_[0], At(-5, 0, 0.5f), Unit(-1, 0), 1.0f);
  ASSERT_NE(w, nullptr);
  RTFVector3D out = At(7, 7, 7);
  Cell time = Real(0.5f);
  Cell result{};
  result.value.vector = &out;
  // Calls the level's script method on the walker's symbol with one argument, the time 0.5, and
  // the result points at out.
  ASSERT_EQ(kivo::CallMethod(controller(), calls::kLevel, calls::kSteerToAvoidObstacles,
                             reinterpret_cast<varno::RTVarnoSymbol*>(&objects_[0]), 1u, &time, &result, nullptr),
            kRTSuccess);
  // With the wall 1 ahead along -x, the steering is three quarters of MaxSteering along -x.
  ExpectVector(out, -0.75f * w->MaxSteering, 0, 0, "a wall 1 ahead");
  // Three ahead is too far, so the direct call fails.
  MoveTo(w, &objects_[0], At(-3, 0, 0.5f));
  RTFVector3D far{};
  EXPECT_EQ(actor::SteerForAvoidObstacles(actor(), *w, 0.5f, &far), kRTFailure) << "a wall 3 ahead";
}

}  // namespace
