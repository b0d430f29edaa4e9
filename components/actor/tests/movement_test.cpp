// Characters moved frame by frame: the frame entry's clock rules, placement, headings, the script
// methods' bounds, a walk along a path from its first turn to its stop, and the idle cycle. (Walkers
// among others and at walls: crowd_walking_test.cpp.)
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/vector.h"
#include "movement_fixture.h"
#include "tesk/game_standin_calls.h"
#include "tesk/scene/scene_tree_calls.h"

namespace {

using namespace actortest;
namespace calls = kivo::actor;

constexpr uint32_t kTurning = 5;
constexpr uint32_t kArriving = 1;

RTFVector3D V(float x, float y, float z) { return RTFVector3D{x, y, z, 0}; }

float Ground(const RTFVector3D& a, const RTFVector3D& b) { return std::hypot(a.x - b.x, a.z - b.z); }

using Movement = MovementTest;

TEST_F(Movement, TheFrameMovesOnlyForwardInTimeAndAtMostFiveSeconds) {
  int a = 0;
  RTTeskActorWrapper* w = Walker(&a, 0, 0);
  Walk(&a, {V(0, 0, 0), V(0, 0, 4)});
  ASSERT_EQ(FrameAt(1.0f), kRTSuccess);
  EXPECT_EQ(Controller().frameCounter, 1u);
  const RTFVector3D moved = Position(w);
  EXPECT_GT(moved.z, 0.0f);

  ASSERT_EQ(FrameAt(1.0f), kRTSuccess);
  EXPECT_EQ(Controller().frameCounter, 1u) << "the same clock again changes nothing";

  const struct {
    const char* what;
    float clock;
    bool logged;
  } stills[] = {
      {"the clock set back", 0.5f, false},
      {"more than five seconds", 0.5f + 5.01f, true},
  };
  uint32_t frames = 1;
  for (const auto& c : stills) {
    ASSERT_EQ(FrameAt(c.clock), kRTSuccess);
    EXPECT_EQ(Controller().frameCounter, ++frames) << c.what;
    EXPECT_EQ(Controller().lastFrameTime, c.clock) << c.what;
    EXPECT_EQ(Position(w).z, moved.z) << c.what << ": nothing moves";
  }
  EXPECT_EQ(Logged("************ Too much time elapsed in TeskActor."), 0u) << "debug output, not the log";
  EXPECT_NE(host_.DebugLog().find("************ Too much time elapsed in TeskActor."), std::string::npos);
  ASSERT_EQ(FrameAt(clock_ + 0.1f), kRTSuccess);
  EXPECT_GT(Position(w).z, moved.z) << "the next frame measures from the skipped one";
}

// A world freed and made anew starts its clock at 0 again: after the states are reset, a frame
// measures from 0, as a new controller's first frame does, and no clock is reported gone back.
TEST_F(Movement, AfterTheStatesAreResetTheFramesMeasureFromAClockOfZero) {
  int a = 0;
  RTTeskActorWrapper* w = Walker(&a, 0, 0);
  Walk(&a, {V(0, 0, 0), V(0, 0, 4)});
  ASSERT_EQ(FrameAt(3.0f), kRTSuccess);
  ASSERT_EQ(calls::ResetStates(controller()), kRTSuccess);
  const RTFVector3D before = Position(w);
  ASSERT_EQ(FrameAt(0.1f), kRTSuccess);
  EXPECT_GT(Position(w).z, before.z) << "the new world's first tenth of a second";
  EXPECT_EQ(host_.DebugLog().find("The game clock went back"), std::string::npos);
}

// A frame's time is the difference of the clock's readings at its full precision: 16-ms frames move a
// walker alike, frame by frame, at a clock of 0 and late in a long game (8,000 s, where a float has
// steps of 1/2048 s, and 90,000 s). Each walker starts as if the last frame ran at its start time.
using FrameClock = MovementTest;
TEST_F(FrameClock, SixteenMillisecondFramesMoveAWalkerAlikeAtAnyClock) {
  const double starts[] = {0.0, 8000.0, 90000.0};
  constexpr int kFrames = 8;
  int objects[std::size(starts)] = {};
  std::vector<float> reference;
  for (size_t i = 0; i < std::size(starts); ++i) {
    const float x = -3.0f + 3.0f * static_cast<float>(i);
    RTTeskActorWrapper* w = Walker(&objects[i], x, 0);
    Walk(&objects[i], {V(x, 0, 0), V(x, 0, 4)});
    Controller().lastFrameTime = starts[i];
    for (int frame = 1; frame <= kFrames; ++frame) {
      const double clock = starts[i] + 0.016 * frame;
      ASSERT_EQ(tesk::game_standin::SetClock(game(), clock), kRTSuccess);
      ASSERT_EQ(calls::ProcessC(controller()), kRTSuccess);
      tesk::scene_tree::UpdateTransforms(tree(), static_cast<uint32_t>(clock * 1000.0));
      const float walked = Position(w).z;
      if (i == 0)
        reference.push_back(walked);
      else
        EXPECT_NEAR(walked, reference[frame - 1], 1e-6f) << "frame " << frame << " after " << starts[i] << " s";
    }
  }
  EXPECT_GT(reference.back(), 0.03f) << "the reference walker walks";
}

TEST_F(Movement, PlacementPutsTheActorOnTheFloorOfItsRoom) {
  int a = 0;
  RTTeskActorWrapper* w = Walker(&a, 0, 0);
  ASSERT_EQ(Place(&a, V(2, 1.7f, 3)), kRTSuccess);
  EXPECT_EQ(Position(w).y, 0.0f);
  EXPECT_EQ(Position(w).x, 2.0f);
  EXPECT_EQ(w->Frame.m[3][1], 0.0f);
  kivo::InstanceRef room;
  ASSERT_EQ(kivo::tesk_scene_node::GetNodeRoom(w->RootNode, room.out()), kRTSuccess);
  EXPECT_EQ(room.get(), Room(u"Ward"));
  room.Reset();
  ASSERT_EQ(Place(&a, V(2, 0, 3)), kRTSuccess) << "the same room again";

  ASSERT_EQ(Place(&a, V(50, 0, 50)), kRTSuccess);
  EXPECT_EQ(Logged("Position <50.00, 0.00, 50.00> could not be classified in a room."), 1u);
  EXPECT_EQ(Position(w).x, 2.0f);
}

TEST_F(Movement, AHeadingSetTakesEffectAtTheNextFrameWithoutBlending) {
  int a = 0;
  RTTeskActorWrapper* w = Walker(&a, 0, 0);
  Face(&a, 90);
  ASSERT_EQ(FrameAt(0.1f), kRTSuccess);
  const RTFMatrix4x4& m = RootMatrix(w);
  EXPECT_NEAR(m.m[2][0], 1, 1e-6f);
  EXPECT_NEAR(m.m[2][2], 0, 1e-6f);
  EXPECT_NEAR(m.m[0][0], 0, 1e-6f);
  EXPECT_NEAR(m.m[0][2], -1, 1e-6f);
  EXPECT_EQ(w->ViewDirectionSet, 0u);
}

TEST_F(Movement, ScriptMethodsKeepTheirBounds) {
  int a = 0;
  RTTeskActorWrapper* w = Walker(&a, 0, 0);
  const struct {
    RTFVector3D goal;
    RTSuccess returned;
  } goals[] = {{V(0.5f, 0, -0.9f), kRTFailure}, {V(1, 0, 0), kRTSuccess}, {V(0.5f, 0, 1), kRTSuccess}};
  for (const auto& c : goals) {
    RTFVector3D goal = c.goal;
    Cell result{};
    EXPECT_EQ(Call(calls::kMoveTo, &a, {Vector(&goal)}, &result), c.returned) << goal.x << ", " << goal.z;
    EXPECT_EQ(result.value.number, c.returned) << "without a list an accepted goal is planned";
  }
  EXPECT_EQ(Logged("The goal position doesn't seem right?  goal = <0.50, 0.00, -0.90>"), 1u);

  Cell result{};
  ASSERT_EQ(Call(calls::kSetMaxSteeringMagnitude, &a, {Real(20)}), kRTSuccess);
  ASSERT_EQ(Call(calls::kGetMaxSteeringMagnitude, &a, {}, &result), kRTSuccess);
  EXPECT_NEAR(result.value.real, 20.0f, 1e-5f);
  ASSERT_EQ(Call(calls::kSetMovementSpeed, &a, {Real(2)}), kRTSuccess);
  EXPECT_EQ(w->MaxSpeed, 2.0f);
  EXPECT_EQ(w->PreviousMaxSpeed, 1.1f);

  GivePath(w, {V(1, 2, 3), V(4, 5, 6), V(7, 8, 9)});
  const struct {
    int32_t n;
    RTFVector3D expected;
  } nodes[] = {{1, V(4, 5, 6)}, {3, V(0, 0, 0)}, {-1, V(0, 0, 0)}};
  for (const auto& c : nodes) {
    const RTFVector3D node = VectorResult(calls::kGetPathNodeN, &a, {Number(c.n)});
    EXPECT_EQ(node.x, c.expected.x) << c.n;
    EXPECT_EQ(node.z, c.expected.z) << c.n;
  }
  RTFVector3D from = V(1, 2, 3), to = V(3, 2, 7);
  ASSERT_EQ(FrameAt(4.0f), kRTSuccess);
  ASSERT_EQ(Call(calls::kAuraAnimate, &a, {Vector(&from), Vector(&to), Real(2), Number(7)}), kRTSuccess);
  const tesk::actor::Aura& aura = Controller().aura;
  EXPECT_EQ(aura.active, 1u);
  EXPECT_EQ(aura.startTime, 4.0f);
  EXPECT_EQ(aura.endTime, 6.0f);
  EXPECT_EQ(aura.velocity[0], 1.0f);
  EXPECT_EQ(aura.velocity[2], 2.0f);
  EXPECT_EQ(aura.fadeRate, -0.5f);
  EXPECT_EQ(aura.position[1], 2.0f);
  EXPECT_EQ(aura.value, 7u);
  const RTFVector3D flee = VectorResult(calls::kSteerToFlee, &a, {Vector(&w->Goal)});
  EXPECT_EQ(flee.x + flee.y + flee.z + flee.w, 0.0f);
}

// The prop comes as the number the game issued for its node.
TEST_F(Movement, APointIsCloserToTheGoalThanAPropOrNot) {
  int a = 0;
  Walker(&a, 0, 0);
  kivo::InstanceRef prop;
  ASSERT_EQ(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, prop.out(), 0, 1), kRTSuccess);
  const RTFVector3D at{3, 0, 0, 0};
  ASSERT_EQ(kivo::scene_node::SetTranslation(prop.get(), &at), kRTSuccess);
  uint32_t handle = 0;
  ASSERT_EQ(tesk::game_standin::IssueSceneHandle(game(), prop.get(), &handle), kRTSuccess);
  RTFVector3D goal = V(0, 0, 0);
  const struct {
    RTFVector3D point;
    int32_t closer;
  } cases[] = {{V(1, 0, 0), 1}, {V(0, 0, -3), 0}, {V(4, 0, 0), 0}};
  for (auto c : cases) {
    Cell result{};
    ASSERT_EQ(Call(calls::kCloserToGoalThanProp, &a,
                   {Number(static_cast<int32_t>(handle)), Vector(&c.point), Vector(&goal)}, &result),
              kRTSuccess);
    EXPECT_EQ(result.value.number, c.closer) << c.point.x << ", " << c.point.z;
  }
  RTFVector3D point = V(1, 0, 0);
  EXPECT_EQ(Call(calls::kCloserToGoalThanProp, &a, {Number(99), Vector(&point), Vector(&goal)}), kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor::CloserToGoalThanProp(): no scene node has the handle 99"), 1u);
}

// From standing it turns toward the second node, walks, arrives and stops near the end, on the floor
// all the way, and crosses into the other room.
TEST_F(Movement, AWalkerTurnsWalksArrivesAndStops) {
  int a = 0;
  RTTeskActorWrapper* w = Walker(&a, 2, -3);
  const RTFVector3D end = V(8, 0, 2);
  Walk(&a, {V(2, 0, -3), V(8, 0, -3), end});
  EXPECT_EQ(w->LookAtPointPending, 1u) << "a turn toward node 1 first";
  std::vector<uint32_t> states;
  float highest = 0;
  for (int frame = 1; frame <= 60 * 25 && w->Moving; ++frame) {
    FrameAt(frame / 60.0f);
    if (states.empty() || states.back() != w->SteeringState) states.push_back(w->SteeringState);
    highest = std::max(highest, std::fabs(Position(w).y));
  }
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), kTurning);
  EXPECT_EQ(states.back(), kArriving);
  EXPECT_EQ(w->Moving, 0u);
  EXPECT_EQ(w->MoveAnimation, 0u);
  EXPECT_LT(Ground(Position(w), end), 0.2f);
  EXPECT_EQ(highest, 0.0f);
  kivo::InstanceRef room;
  ASSERT_EQ(kivo::tesk_scene_node::GetNodeRoom(w->RootNode, room.out()), kRTSuccess);
  EXPECT_EQ(room.get(), Room(u"Hall"));
  Cell result{};
  ASSERT_EQ(Call(calls::kGetLastSteeringState, &a, {}, &result), kRTSuccess);
  EXPECT_EQ(result.value.number, static_cast<int32_t>(kArriving));
}

TEST_F(Movement, ASecondOfWalkingCoversTheSameGroundAtAnyFrameRate) {
  std::vector<float> covered;
  for (const float rate : {60.0f, 15.0f}) {
    int a = 0;
    RTTeskActorWrapper* w = Walker(&a, -3, -4);
    Walk(&a, {V(-3, 0, -4), V(-3, 0, 4)});
    const float start = clock_;
    FrameAt(start + 0.5f);  // the turn toward a node straight ahead ends at once
    const RTFVector3D from = Position(w);
    Frames(1.0f / rate, start + 1.5f);
    covered.push_back(Ground(Position(w), from));
    ASSERT_EQ(Destroy(&a), kRTSuccess);
  }
  EXPECT_GT(covered[0], 0.5f);
  EXPECT_NEAR(covered[0], covered[1], 0.01f);
}

// The player at the origin, a doctor (rank 1) beside it in x and a third walker beside it in z,
// their neighbourhoods built by one frame.
class RankedNeighbours : public Movement {
 protected:
  void SetUp() override {
    Movement::SetUp();
    p = Walker(&player_, 0, 0);
    d = Walker(&doctor_, 1, 0);
    o = Walker(&other_, 0, 1);
    p->AvoidPriority = 0;
    d->AvoidPriority = 1;
    ASSERT_EQ(FrameAt(0.1f), kRTSuccess);
  }

  using Listed = std::vector<const RTTeskActorWrapper*>;
  using Set = std::set<const RTTeskActorWrapper*>;
  // The wrappers of a list, in order, and as a set.
  static Listed ListedIn(kivo::List* list) {
    Listed wrappers;
    for (const RTTeskActorWrapper* w : kivo::ListItems<RTTeskActorWrapper>(list)) wrappers.push_back(w);
    return wrappers;
  }
  static Set SetOf(kivo::List* list) {
    const Listed wrappers = ListedIn(list);
    return Set(wrappers.begin(), wrappers.end());
  }

  int player_ = 0, doctor_ = 0, other_ = 0;
  RTTeskActorWrapper* p = nullptr;
  RTTeskActorWrapper* d = nullptr;
  RTTeskActorWrapper* o = nullptr;
};

// Each actor's neighbours split into those it steers around and those it does not.
TEST_F(RankedNeighbours, SplitByRank) {
  EXPECT_EQ(SetOf(p->NeighbourList), Set{});
  EXPECT_EQ(SetOf(p->FreeNeighbourList), (Set{d, o}));
  EXPECT_EQ(SetOf(d->NeighbourList), Set{p});
  EXPECT_EQ(SetOf(d->FreeNeighbourList), Set{o});
  EXPECT_EQ(SetOf(o->NeighbourList), (Set{p, d}));
  EXPECT_EQ(SetOf(o->FreeNeighbourList), Set{});
  for (RTTeskActorWrapper* w : {p, d, o})
    EXPECT_EQ(SetOf(w->NeighbourQueryList), (Set{p, d, o})) << "the nearby actors, the actor itself among them";
}

// The ranked lists hold the actor's own links: a destroyed neighbour leaves them, an entry someone
// else appended is freed at the next ranking, and that ranking lists the neighbours left.
TEST_F(RankedNeighbours, ADestroyedNeighbourLeavesTheListsAndTheNextFrameRanksAfresh) {
  ASSERT_EQ(kivo::ListAppend(d->FreeNeighbourList, o), kRTSuccess);
  ASSERT_EQ(Destroy(&player_), kRTSuccess);  // the first of every neighbourhood: the first link
  EXPECT_EQ(ListedIn(d->NeighbourList), Listed{});
  EXPECT_EQ(ListedIn(d->FreeNeighbourList), (Listed{o, o}));
  EXPECT_EQ(ListedIn(o->NeighbourList), Listed{d});
  ASSERT_EQ(FrameAt(0.2f), kRTSuccess);
  EXPECT_EQ(ListedIn(d->NeighbourList), Listed{});
  EXPECT_EQ(ListedIn(d->FreeNeighbourList), Listed{o});
  EXPECT_EQ(ListedIn(o->NeighbourList), Listed{d});
  EXPECT_EQ(ListedIn(o->FreeNeighbourList), Listed{});
}

// The blocking query: 3 from a standing receiver, or a moving one that yields to a sender ranking
// below it; 2 from one that keeps its way. Each type answers once until cleared.
TEST_F(RankedNeighbours, ABlockingQueryAsksWhetherTheReceiverGivesWay) {
  const struct {
    const char* what;
    RTTeskActorWrapper* sender;
    RTBool moving;
    RTBool canMove;
    uint32_t answer;
  } cases[] = {
      {"standing", o, 0, 1, 3},
      {"moving, the sender ranks below", o, 1, 1, 3},
      {"moving, the sender is the player", p, 1, 1, 2},
      {"moving, but it cannot move", o, 1, 0, 2},
  };
  for (const auto& c : cases) {
    d->Moving = c.moving;
    d->CanMove = c.canMove;
    d->SignalFlags[0] = 0;
    uint32_t answer = 0;
    ASSERT_EQ(calls::Signal(controller(), d, c.sender, 0, &answer), kRTSuccess);
    EXPECT_EQ(answer, c.answer) << c.what;
    ASSERT_EQ(calls::Signal(controller(), d, c.sender, 0, &answer), kRTSuccess);
    EXPECT_EQ(answer, 3u) << c.what << ": latched";
  }
  EXPECT_EQ(calls::Signal(controller(), d, o, 2, nullptr), kRTFailure) << "no such type";
}

// A rider (here in a wheelchair) is held still and has no neighbourhood.
TEST_F(Movement, ARiderIsHeldStill) {
  int rider = 0, near = 0;
  RTTeskActorWrapper* r = Walker(&rider, 0, 0);
  Walker(&near, 1, 0);
  GivePath(r, {V(0, 0, 0), V(3, 0, 0)});
  r->VehicleMode = 6;
  r->Moving = 1;
  r->Velocity = V(1, 0, 0);
  r->LookAtPointPending = 1;
  ASSERT_EQ(FrameAt(0.1f), kRTSuccess);
  EXPECT_EQ(r->Moving, 0u);
  EXPECT_EQ(r->Velocity.x, 0.0f);
  EXPECT_EQ(r->LookAtPointPending, 0u);
  EXPECT_EQ(Position(r).x, 0.0f);
  EXPECT_EQ(r->FreeNeighbourList->count + r->NeighbourList->count, 0u) << "the actor beside it not listed";
}

TEST_F(Movement, ThePlayerCyclesItsIdlesAndOthersHoldTheNeutralOne) {
  int player = 0, other = 0, still = 0;
  RTTeskActorWrapper* p = Walker(&player, -3, -3);
  RTTeskActorWrapper* o = Walker(&other, 3, 3);
  RTTeskActorWrapper* s = Walker(&still, 3, -3);
  p->AvoidPriority = 0;
  s->IdlesDisabled = 1;
  std::vector<uint32_t> shown;
  for (int frame = 1; frame <= 60; ++frame) {
    FrameAt(frame * 0.5f);
    if (shown.empty() || shown.back() != CurrentMotion(p)) shown.push_back(CurrentMotion(p));
    EXPECT_EQ(CurrentMotion(o), 44u);
    EXPECT_EQ(CurrentMotion(s), s->MotionIdle);
  }
  EXPECT_EQ(shown, (std::vector<uint32_t>{44, 42, 44, 39, 44, 40}));
}

}  // namespace
