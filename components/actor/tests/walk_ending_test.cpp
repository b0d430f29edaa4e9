// How a walk ends that stops coming nearer its goal: a walker moved along his path at a steady
// speed, his headway kept after each step. One that comes 0.1 nearer within every four seconds walks
// on; one that does not (held, creeping or backing away) plans once more from where he stands and,
// still coming no nearer, stops and says why; one slow enough to outlast his walk's bound stops then.
// A driver has twelve seconds, his turning and backing counted in them.
#include "walk_ending.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "actor_frame.h"
#include "kivo/scene/scene_node_calls.h"
#include "navigation_fixture.h"
#include "path_planning.h"
#include "vehicle_fixture.h"

namespace {

using namespace actortest;
namespace actor = tesk::actor;

using WalkEnding = NavigationTest;

constexpr float kStep = 0.05f;

// Puts the walker at the point as his own step would, his move going on.
void Stand(RTTeskActorWrapper* w, const RTFVector3D& at) {
  actor::SetRow(&w->Frame, actor::kPositionRow, at);
  kivo::scene_node::SetTranslation(w->RootNode, &at);
  kivo::tesk_scene_node::ApplyMovement(w->RootNode);
}

// When a move, its headway kept after every step of kStep, planned again and when it stopped.
struct Ending {
  std::optional<float> planned, stopped;

  void KeepHeadway(RTInstance controller, const actor::ActorControllerData& data, RTTeskActorWrapper* w, float t) {
    actor::KeepHeadway(controller, data, *w, kStep);
    if (w->Replanned && !planned) planned = t;
    if (!w->Moving) stopped = t;
  }

  // Each within three steps of when it should have come, or neither where it should not.
  void Expect(std::optional<float> plansAgainAt, std::optional<float> stopsAt) const {
    EXPECT_EQ(planned.has_value(), plansAgainAt.has_value());
    if (planned && plansAgainAt) {
      EXPECT_NEAR(*planned, *plansAgainAt, 3 * kStep);
    }
    EXPECT_EQ(stopped.has_value(), stopsAt.has_value());
    if (stopped && stopsAt) {
      EXPECT_NEAR(*stopped, *stopsAt, 3 * kStep);
    }
  }
};

TEST_F(WalkEnding, AWalkThatComesNoNearerPlansOnceMoreThenStopsAndSaysWhy) {
  const std::string noHeadway = "it came no nearer its goal, and planning again did not help.";
  const std::string tooLong = "its move took longer than its bound.";
  const struct {
    const char* what;
    float speed;  // toward the goal, metres per second
    std::optional<float> plansAgainAt, stopsAt;
    const std::string& reason;
  } cases[] = {
      {"held where he stands", 0.0f, 4.0f, 8.0f, noHeadway},
      {"creeping, a centimetre a second", 0.01f, 4.0f, 8.0f, noHeadway},
      {"backing away from his goal", -0.05f, 4.0f, 8.0f, noHeadway},
      {"going well", 0.2f, std::nullopt, std::nullopt, noHeadway},
      // 0.1 nearer every 3.3 seconds, on a walk bound to 20 seconds and three times its length's.
      {"slower than his bound allows", 0.03f, std::nullopt, 0.0f, tooLong},
  };
  int object = 0;
  RTTeskActorWrapper* w = Place(&object, At(-4.5f, 0, 2));
  ASSERT_NE(w, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MoveTo(w, &object, At(-4.5f, 0, 2));
    RTFVector3D goal = At(-1, 0, 2);
    ASSERT_EQ(actor::PlanPath(controller(), actor(), *w, &goal, -1), kRTSuccess);
    w->Moving = 1;
    actor::BeginMoveBound(*w);
    const float bound = actor::MoveBound(w->PathLength, w->MaxSpeed);
    const float stopsAt = c.stopsAt == 0.0f ? bound : c.stopsAt.value_or(0.0f);
    const size_t said = Logged(c.reason);
    Ending ending;
    // Until he would come within 0.1 of his goal, 3.5 away.
    const float until = c.speed > 0.0f ? std::min(40.0f, 3.4f / c.speed) : 40.0f;
    for (float t = kStep; t < until && !ending.stopped; t += kStep) {
      Stand(w, At(-4.5f + c.speed * t, 0, 2));
      ending.KeepHeadway(controller(), actor(), w, t);
    }
    ending.Expect(c.plansAgainAt, c.stopsAt ? std::optional<float>(stopsAt) : std::nullopt);
    if (ending.stopped && c.stopsAt) {
      EXPECT_EQ(w->GoalInCorner, 1u);
      EXPECT_EQ(Logged(c.reason), said + 1) << "the reason given";
    }
    w->Moving = 0;
    w->GoalInCorner = 0;
  }
}

// The test environment's rooms with the pack's vehicles.
class DrivingEnding : public NavigationTest {
 protected:
  std::string MoreInstances() const override { return TestEnvironmentInstances() + ",\n" + VehicleInstances(); }
  void InstallMore(tesk::testing::CoreHost& host) override {
    InstallSceneTrees(host);
    NavigationTest::InstallMore(host);
  }
};

// A gurney's driver whose placement comes no nearer his goal, held, turning on the spot or backing,
// plans again after twelve seconds and stops twelve later; backing five seconds and then driving
// on toward his goal, nearer it than he was after ten, he goes on (on foot he would have planned
// again after four).
TEST_F(DrivingEnding, ADriverHasTwelveSecondsTurningAndBackingCounted) {
  const RTFVector3D start = At(-4.5f, 0, -2.5f), goal = At(-4.5f, 0, 2.5f);
  const struct {
    const char* what;
    float speed;       // toward the goal, metres per second
    float turning;     // radians per second
    float backingFor;  // seconds backing at the speed's size before driving on at it
    std::optional<float> plansAgainAt, stopsAt;
  } cases[] = {
      {"held where it stands", 0.0f, 0.0f, 0.0f, 12.0f, 24.0f},
      {"turning on the spot", 0.0f, 0.5f, 0.0f, 12.0f, 24.0f},
      {"backing away from the goal", -0.05f, 0.0f, 0.0f, 12.0f, 24.0f},
      // 0.75 back and 0.85 on again: the mark passed after 10.7 seconds.
      {"backing five seconds, then driving on", 0.15f, 0.0f, 5.0f, std::nullopt, std::nullopt},
  };
  char driver = 0;
  RTTeskActorWrapper* w = Place(&driver, start);
  ASSERT_NE(w, nullptr);
  uint32_t handle = kivo::actor::kNoVehicle;
  const RTFVector3D front = At(start.x, 0, start.z + 1.5f);
  ASSERT_EQ(kivo::actor::AddGurney(controller(), &front, &handle), kRTSuccess);
  ASSERT_EQ(Call(kivo::actor::kUseGurneyN, &driver, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
  const RTFVector3D placed = actor::PositionOf(*w);
  const std::string reason = "it came no nearer its goal, and planning again did not help.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MoveTo(w, &driver, placed);
    RTFVector3D to = goal;
    ASSERT_EQ(actor::PlanPath(controller(), actor(), *w, &to, 0), kRTSuccess);
    w->Moving = 1;
    actor::BeginMoveBound(*w);
    const size_t said = Logged(reason);
    Ending ending;
    float along = 0.0f;
    for (float t = kStep; t < 40.0f && !ending.stopped && along < 1.0f; t += kStep) {
      along += (t <= c.backingFor ? -std::fabs(c.speed) : c.speed) * kStep;
      Stand(w, At(placed.x, 0, placed.z + along));
      kivo::scene_node::SetEulerAngles(w->RootNode, 0.0f, c.turning * t, 0.0f);
      ending.KeepHeadway(controller(), actor(), w, t);
    }
    ending.Expect(c.plansAgainAt, c.stopsAt);
    if (ending.stopped && c.stopsAt) {
      EXPECT_EQ(Logged(reason), said + 1) << "the reason given";
    }
    w->Moving = 0;
    w->GoalInCorner = 0;
  }
}

}  // namespace
