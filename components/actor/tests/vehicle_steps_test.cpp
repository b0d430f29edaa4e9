// The driving steps of the wheelchair, the gurney and the ambulance on a straight path, as
// functions on a wrapper the test sets up: the stop at the end, the wheel's blend, the speed's
// floors and the ambulance's own speed, a largest angle of 0, and the wheelchair's and the gurney's
// turn on the spot toward a target outside their steering cone, kept while they back out and, beyond
// their cone, while they stand turning, and measured afresh on a new path.
#include "vehicle_steps.h"

#include <cmath>
#include <functional>

#include "actor_frame.h"
#include "kivo/support/core_memory.h"
#include "navigation_fixture.h"
#include "path_store.h"

namespace {

using namespace actortest;
using kivo::PathPoint;
namespace actor = tesk::actor;
using Step = std::function<RTSuccess(RTTeskActorWrapper&, float)>;

constexpr float kDegrees = 3.14159265f / 180.0f;

// The heading `degrees` from +z toward +x.
RTFVector3D Heading(float degrees) { return At(std::sin(degrees * kDegrees), 0, std::cos(degrees * kDegrees)); }

// Along +x from the origin, 10 long; the driver stands on it at x, heading `degrees` from +z toward
// the path (0: the path lies to its side), at half a unit per second.
RTTeskActorWrapper Driver(float x, float largest, float degrees = 0.0f) {
  RTTeskActorWrapper w{};
  actor::SetHeading(&w.Frame, Heading(degrees));
  actor::SetRow(&w.Frame, actor::kPositionRow, At(x, 0, 0));
  w.PathPoints = static_cast<PathPoint*>(kivo::CoreAlloc(2 * sizeof(PathPoint)));
  w.PathPoints[0] = PathPoint{0, 0, 0, 0, 0.5f};
  w.PathPoints[1] = PathPoint{10, 0, 0, 0, 0.5f};
  w.PathPointCount = 2;
  w.PathLength = 10.0f;
  w.MaxSpeed = 1.0f;
  w.MaxSteering = 0.6f;
  w.SlowingDistance = 1.0f;
  w.SteeringConstraint = largest;
  w.Velocity = kivo::Vec3Scale(Heading(degrees), 0.5f);
  w.Speed = 0.5f;
  w.Steering = At(9, 9, 9);
  w.DesiredVehicleSpeed = -1.0f;
  w.Moving = w.MoveAnimation = w.LookAtPointPending = 1;
  return w;
}

class VehicleSteps : public NavigationTest {};

TEST_F(VehicleSteps, EachVariantBlendsTheWheelAndChoosesItsSpeed) {
  // The target lies along the path (+x), on the driver's side (side = up x forward): the turn's sign
  // is +1, and turn = 3 x the largest angle x the share across, clamped to it. The wheelchair and the
  // gurney head 20 degrees off the path, within their cone; the ambulance, and a chair whose largest
  // angle is 0, straight across it.
  const struct {
    const char* what;
    Step step;
    float x, dt, largest, degrees, startWheel;
    float wheel;    // after one step
    float desired;  // the speed steered for
    bool stored;
    float scale;
  } cases[] = {
      {"wheelchair", actor::ProcessNavigationWheelchair, 2, 0.03f, 30, 70, 0, 6.0f, 0.8f, true, 0.2f},
      {"gurney", actor::ProcessNavigationGurney, 2, 0.03f, 30, 70, 0, 5.4f, 0.82f, true, 0.2f},
      {"ambulance, a short step", actor::ProcessNavigationAmbulance, 2, 0.03f, 30, 0, 0, 2.7f, 0.8f, false, 1.0f},
      {"ambulance, a long step", actor::ProcessNavigationAmbulance, 2, 0.5f, 30, 0, 0, 30.0f, 0.8f, false, 1.0f},
      {"ambulance, near the end", actor::ProcessNavigationAmbulance, 9, 0.03f, 30, 0, 0, 2.7f, 0.1f, false, 1.0f},
      // Within the slowing distance (1) the speed falls as the square root of the way left: 0.8 x
      // sqrt(0.5), then 0.8 x sqrt(0.08), a brisk end rather than a speed halved with each halving.
      {"wheelchair near the end", actor::ProcessNavigationWheelchair, 9.5f, 0.03f, 30, 70, 0, 6.0f, 0.5657f, true,
       0.2f},
      {"gurney 8 cm from the end", actor::ProcessNavigationGurney, 9.92f, 0.03f, 30, 70, 0, 5.4f, 0.2319f, true, 0.2f},
      // A wheel turned far: 1 - 26 / 30 and 1 - 25.9 / 30 fall below the floors.
      {"wheelchair, its floor", actor::ProcessNavigationWheelchair, 2, 0.03f, 30, 70, 25, 26.0f, 0.4f, true, 0.2f},
      {"gurney, its floor", actor::ProcessNavigationGurney, 2, 0.03f, 30, 70, 25, 25.9f, 0.2f, true, 0.2f},
      {"wheelchair, a largest angle of 0", actor::ProcessNavigationWheelchair, 2, 0.03f, 0, 0, 0, 0.0f, 1.0f, true,
       0.2f},
  };
  for (const auto& c : cases) {
    RTTeskActorWrapper w = Driver(c.x, c.largest, c.degrees);
    w.WheelAngle = c.startWheel;
    EXPECT_EQ(c.step(w, c.dt), kRTSuccess) << c.what;
    EXPECT_EQ(w.TurnOnTheSpot, 0.0f) << c.what;
    EXPECT_NEAR(w.WheelAngle, c.wheel, 1e-4f) << c.what;
    const RTFVector3D forward = Heading(c.degrees);
    EXPECT_NEAR(kivo::Vec3Dot(w.Steering, forward), (c.desired - 0.5f) * w.MaxSteering * c.scale, 1e-4f) << c.what;
    EXPECT_NEAR(kivo::Vec3Dot(w.Steering, actor::Row(w.Frame, actor::kSideRow)), 0.0f, 1e-5f) << c.what;
    EXPECT_FALSE(std::isnan(w.Steering.z)) << c.what;
    EXPECT_NEAR(w.DesiredVehicleSpeed, c.stored ? c.desired : -1.0f, 1e-4f) << c.what;
    EXPECT_EQ(w.Moving, 1u) << c.what;
    kivo::CoreFree(w.PathPoints);
  }
}

TEST_F(VehicleSteps, AChairOrGurneyTurnsOnTheSpotTowardATargetOutsideItsCone) {
  // The target lies along the path (+x). A turn begun goes the shorter way, keeps its way round
  // while the target lies behind, and ends within 5 degrees of it or once it has crossed the
  // forward within the cone; the ambulance, a vehicle pushed
  // backwards and one whose largest angle is 0 drive on.
  const struct {
    const char* what;
    Step step;
    float degrees, largest, turning;  // the heading, the largest angle, the turn already begun
    bool reverse;
    float turn;  // the turn left after the step, in radians (0: it drives)
  } cases[] = {
      {"a gurney, the target across", actor::ProcessNavigationGurney, 0, 50, 0, false, 1.5708f},
      {"a wheelchair, the target across", actor::ProcessNavigationWheelchair, 0, 30, 0, false, 1.5708f},
      {"a gurney, the target behind the other side", actor::ProcessNavigationGurney, 260, 50, 0, false, -2.9671f},
      {"a gurney, within its cone", actor::ProcessNavigationGurney, 45, 50, 0, false, 0.0f},
      {"a turn keeps its way round", actor::ProcessNavigationGurney, 260, 50, 3.0f, false, 3.3161f},
      {"a turn within 5 degrees ends", actor::ProcessNavigationGurney, 86, 50, 0.2f, false, 0.0f},
      {"a turn beyond 5 degrees goes on", actor::ProcessNavigationGurney, 84, 50, 0.2f, false, 0.1047f},
      {"a turn past its target within the cone ends", actor::ProcessNavigationGurney, 110, 50, 0.5f, false, 0.0f},
      {"the ambulance", actor::ProcessNavigationAmbulance, 0, 30, 0, false, 0.0f},
      {"a gurney pushed backwards", actor::ProcessNavigationGurney, 0, 50, 0, true, 0.0f},
      {"a largest angle of 0", actor::ProcessNavigationGurney, 0, 0, 0, false, 0.0f},
  };
  for (const auto& c : cases) {
    RTTeskActorWrapper w = Driver(2, c.largest, c.degrees);
    w.TurnOnTheSpot = c.turning;
    w.MoveReverse = c.reverse ? 1 : 0;
    w.WheelAngle = 10.0f;
    EXPECT_EQ(c.step(w, 0.03f), kRTSuccess) << c.what;
    EXPECT_NEAR(w.TurnOnTheSpot, c.turn, 1e-3f) << c.what;
    if (c.turn != 0.0f) {
      // It brakes to a stand, its wheel turning toward a full lock the way round.
      EXPECT_EQ(w.DesiredVehicleSpeed, 0.0f) << c.what;
      EXPECT_NEAR(w.Steering.x, -w.Velocity.x * w.MaxSteering * 0.2f, 1e-5f) << c.what;
      EXPECT_NEAR(w.Steering.z, -w.Velocity.z * w.MaxSteering * 0.2f, 1e-5f) << c.what;
      EXPECT_EQ(w.WheelAngle > 10.0f, c.turn > 0.0f) << c.what;
    }
    EXPECT_EQ(w.Moving, 1u) << c.what;
    kivo::CoreFree(w.PathPoints);
  }
}

class TurnOnTheSpot : public NavigationTest {};

TEST_F(TurnOnTheSpot, ATurnBeyondTheConeIsKeptWhileItBacksOutOrStandsTurning) {
  // The gurney heads along the path (+x), its target straight ahead, with a turn still to make.
  // Backing out along its track with a turn beyond its cone (50 degrees) still to make, the target
  // can have come ahead only by another leg of its path coming nearest: it keeps the turn. Turning
  // on the spot about its middle or its far end swings its placement round, and the target measured
  // from there moves on with it: standing, a turn left beyond its cone is kept as the turning step
  // left it. Driving on, or with a turn within its cone left, the turn is measured again: it ends,
  // and it drives.
  const struct {
    const char* what;
    bool backing;
    float speed;
    float turning;  // the turn it had still to make, in radians
    float turn;     // the turn left after the step (0: it drives)
  } cases[] = {
      {"backing, a turn of 60 degrees left", true, 0.5f, 1.0472f, 1.0472f},
      {"backing, a turn of 11 degrees left", true, 0.5f, 0.2f, 0.0f},
      {"driving, a turn of 60 degrees left", false, 0.5f, 1.0472f, 0.0f},
      {"standing, a turn of 60 degrees left", false, 0.0f, 1.0472f, 1.0472f},
      {"standing, a turn of 120 degrees the other way left", false, 0.0f, -2.0944f, -2.0944f},
      {"standing, a turn of 11 degrees left", false, 0.0f, 0.2f, 0.0f},
  };
  for (const auto& c : cases) {
    RTTeskActorWrapper w = Driver(2, 50, 90);
    w.Speed = c.speed;
    w.TurnOnTheSpot = c.turning;
    w.Track.backing = c.backing ? 1 : 0;
    EXPECT_EQ(actor::ProcessNavigationGurney(w, 0.03f), kRTSuccess) << c.what;
    EXPECT_NEAR(w.TurnOnTheSpot, c.turn, 1e-4f) << c.what;
    kivo::CoreFree(w.PathPoints);
  }
}

// A gurney stopped while it turned on the spot keeps the turn it had left. A drive on a new path, or
// begun again on the one it has (FinalizePath, StartMoving), measures its first turn afresh, the
// shorter way round: kept, a turn the other way round (as a target that came behind leaves it) would
// swing its front the long way round its middle, away from the end of a short path.
class TurnOnANewPath : public NavigationTest {};

TEST_F(TurnOnANewPath, TheFirstTurnGoesTheShorterWayRound) {
  const struct {
    const char* what;
    std::function<void(RTTeskActorWrapper&)> begin;
  } cases[] = {
      {"a new path stored",
       [](RTTeskActorWrapper& w) {
         auto* points = static_cast<PathPoint*>(kivo::CoreAlloc(2 * sizeof(PathPoint)));
         points[0] = PathPoint{0, 0, 0, 0, 0.5f};
         points[1] = PathPoint{10, 0, 0, 0, 0.5f};
         actor::StorePath(w, points, 2, At(10, 0, 0));
       }},
      {"a move begun again on its path", actor::RestartHeadway},
  };
  for (const auto& c : cases) {
    // Heading 260 degrees from the path (+x), the target behind it on the other side: -170 degrees
    // the shorter way, where the turn left from before goes the other way round.
    RTTeskActorWrapper w = Driver(2, 50, 260);
    w.TurnOnTheSpot = 3.0f;
    c.begin(w);
    EXPECT_EQ(actor::ProcessNavigationGurney(w, 0.03f), kRTSuccess) << c.what;
    EXPECT_NEAR(w.TurnOnTheSpot, -2.9671f, 1e-3f) << c.what;
    kivo::CoreFree(w.PathPoints);
  }
}

TEST_F(VehicleSteps, WithinTwoHundredthsOfTheEndTheyStopWithoutSteering) {
  for (auto step :
       {actor::ProcessNavigationWheelchair, actor::ProcessNavigationGurney, actor::ProcessNavigationAmbulance}) {
    RTTeskActorWrapper w = Driver(9.99f, 30);
    EXPECT_EQ(step(w, 0.03f), kRTSuccess);
    EXPECT_EQ(std::make_tuple(w.Moving, w.MoveAnimation, w.LookAtPointPending), std::make_tuple(0u, 0u, 0u));
    EXPECT_EQ(std::make_tuple(w.Steering.x, w.Steering.z, w.WheelAngle), std::make_tuple(9.0f, 9.0f, 0.0f));
    kivo::CoreFree(w.PathPoints);
  }
}

}  // namespace
