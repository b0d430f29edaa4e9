// Walkers in their crowd over the fixture's two rooms, sent along a script's points: two meeting
// head-on pass each other and arrive; a standing actor in the only way is asked once to make way, and
// one the floor leaves room beside is passed unasked; walkers never stand inside one another by more
// than a hair, at 60 frames a second and at 15; a walker placed inside another steps out onto free
// floor, never into a crate or through a wall; a walker sent into a wall walks along it and goes on.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kivo/scene/room_calls.h"
#include "movement_fixture.h"

namespace {

using namespace actortest;
namespace calls = kivo::actor;

constexpr uint32_t kAvoidingActor = 4;
constexpr float kOverlap = 0.05f;   // how far two walkers' circles may reach into each other
constexpr float kReached = 0.2f;    // how near its end a walk ends
constexpr char kShort[] = " short of its goal ";

RTFVector3D V(float x, float z) { return RTFVector3D{x, 0, z, 0}; }

float Ground(const RTFVector3D& a, const RTFVector3D& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class CrowdWalking : public MovementTest {
 protected:
  void TearDown() override {
    RemoveCrates();
    MovementTest::TearDown();
  }

  void RemoveCrates() {
    for (kivo::InstanceRef& crate : crates_) kivo::room::RemoveNode(Room(u"Ward"), crate.get());
    crates_.clear();
  }

  // Crates across the Ward and the Hall from z - depth / 2 to z + depth / 2, leaving a way `width`
  // wide about x = 0: the only way from the rooms' south to their north.
  void WallWithAWay(float z, float depth, float width) {
    const float half = width / 2;
    for (const auto& [from, to] : {std::pair{-5.0f, -half}, std::pair{half, 15.0f}}) {
      crates_.emplace_back();
      const float length = to - from;
      ASSERT_NO_FATAL_FAILURE(AddCrate(Room(u"Ward"), V(from + length / 2, z),
                                       RTFVector3D{-length / 2, 0, -depth / 2, 0},
                                       RTFVector3D{length / 2, 1, depth / 2, 0}, &crates_.back()));
    }
  }

  // The walker sets off from where he stands toward the goal, as a script's two points send him: the
  // crowd finds his way on the floor.
  void Send(void* object, RTFVector3D goal) { Walk(object, {Position(WrapperOf(object)), goal}); }

  // The least distance between two of the actors' circles' edges (negative: one reaches into the
  // other) over frames every `step` seconds until none moves or `seconds` have passed; `each` is
  // called after every frame.
  template <class Each>
  float ClosestUntilStill(const std::vector<RTTeskActorWrapper*>& actors, float step, float seconds, Each each) {
    float closest = 10.0f;
    for (const float until = clock_ + seconds; clock_ < until;) {
      FrameAt(clock_ + step);
      for (size_t i = 0; i < actors.size(); ++i)
        for (size_t j = i + 1; j < actors.size(); ++j)
          closest = std::min(closest, Ground(Position(actors[i]), Position(actors[j])) - actors[i]->Radius -
                                          actors[j]->Radius);
      each();
      if (std::none_of(actors.begin(), actors.end(), [](const RTTeskActorWrapper* w) { return w->Moving; })) break;
    }
    return closest;
  }
  float ClosestUntilStill(const std::vector<RTTeskActorWrapper*>& actors, float step, float seconds) {
    return ClosestUntilStill(actors, step, seconds, [] {});
  }

  std::vector<kivo::InstanceRef> crates_;
};

TEST_F(CrowdWalking, WalkersMeetingHeadOnPassEachOtherAndBothArrive) {
  const struct {
    const char* what;
    float way;  // the width of the way between crates at z = 0; 0: open floor
  } meetings[] = {{"on open floor", 0.0f}, {"in a way 2 m wide", 2.0f}};
  for (const auto& meeting : meetings) {
    SCOPED_TRACE(meeting.what);
    if (meeting.way > 0.0f) {
      ASSERT_NO_FATAL_FAILURE(WallWithAWay(0.0f, 1.0f, meeting.way));
    }
    int a = 0, b = 0;
    RTTeskActorWrapper* wa = Walker(&a, 0, -3);
    RTTeskActorWrapper* wb = Walker(&b, 0, 3);
    Send(&a, V(0, 3.5f));
    Send(&b, V(0, -3.5f));
    bool steered = false;
    const float closest = ClosestUntilStill({wa, wb}, 1 / 60.0f, 20.0f, [&] {
      steered = steered || wa->SteeringState == kAvoidingActor || wb->SteeringState == kAvoidingActor;
    });
    EXPECT_GT(closest, -kOverlap);
    EXPECT_TRUE(steered) << "the steering round the other is reported";
    EXPECT_EQ(wa->Moving + wb->Moving, 0u);
    EXPECT_LT(Ground(Position(wa), V(0, 3.5f)), kReached);
    EXPECT_LT(Ground(Position(wb), V(0, -3.5f)), kReached);
    EXPECT_EQ(Logged(kShort), 0u) << host_.ErrorLog();
    ASSERT_EQ(Destroy(&a), kRTSuccess);
    ASSERT_EQ(Destroy(&b), kRTSuccess);
    RemoveCrates();
  }
}

// The standing actor (a "Doctor" who never steps aside by himself) in a way between crates too narrow
// to pass him is asked to make way once; the request stays latched until the script clears it. The
// crowd never moves him.
TEST_F(CrowdWalking, AStandingActorInTheOnlyWayIsAskedOnceToMakeWay) {
  ASSERT_NO_FATAL_FAILURE(WallWithAWay(0.0f, 1.0f, 1.2f));
  int a = 0, b = 0;
  RTTeskActorWrapper* wa = Walker(&a, 0, -3);
  RTTeskActorWrapper* wb = Walker(&b, 0, 0);
  Send(&a, V(0, 3));
  EXPECT_GT(ClosestUntilStill({wa, wb}, 1 / 60.0f, 8.0f), -kOverlap);
  EXPECT_EQ(Ground(Position(wb), V(0, 0)), 0.0f) << "never pushed";
  EXPECT_EQ(wb->SignalFlags[1], 1u);
}

// One standing on open floor in the walker's straight way, dead ahead or a little aside, is passed
// without being asked, at 60 frames a second and at 15: the walker never stops before him long
// enough to ask, never reaches into him, and arrives.
TEST_F(CrowdWalking, AStandingActorTheFloorLeavesRoomBesideIsPassedWithoutBeingAsked) {
  for (const float aside : {0.0f, 0.3f}) {
    for (const float rate : {60.0f, 15.0f}) {
      SCOPED_TRACE(::testing::Message() << aside << " m aside at " << rate << " frames a second");
      int a = 0, b = 0;
      RTTeskActorWrapper* wa = Walker(&a, 0, -3);
      RTTeskActorWrapper* wb = Walker(&b, aside, 0);
      Send(&a, V(0, 3));
      EXPECT_GT(ClosestUntilStill({wa, wb}, 1 / rate, 8.0f), -kOverlap);
      EXPECT_EQ(wb->SignalFlags[1], 0u);
      EXPECT_EQ(wa->Moving, 0u);
      EXPECT_LT(Ground(Position(wa), V(0, 3)), kReached);
      EXPECT_EQ(Ground(Position(wb), V(aside, 0)), 0.0f) << "never pushed";
      EXPECT_EQ(Logged(kShort), 0u) << host_.ErrorLog();
      ASSERT_EQ(Destroy(&a), kRTSuccess);
      ASSERT_EQ(Destroy(&b), kRTSuccess);
    }
  }
}

// One standing beside a walker's last half metre, clear of its end but near enough its straight
// line that the walker's body would touch his, never moves on: the walker steps round him along his
// edge and arrives, at 60 frames a second and at 15, never reaching into him.
TEST_F(CrowdWalking, AStandingActorBesideTheLastStretchIsSteppedRound) {
  const struct {
    const char* what;
    RTFVector3D from, standing;  // the walk ends at (0, 0), 0.63 from the one standing
  } cases[] = {
      {"set off within the last stretch", V(0, -0.6f), V(0.56f, -0.3f)},
      {"come from afar", V(-0.2f, -3), V(0.45f, -0.45f)},
  };
  for (const auto& c : cases) {
    for (const float rate : {60.0f, 15.0f}) {
      SCOPED_TRACE(::testing::Message() << c.what << " at " << rate << " frames a second");
      int a = 0, b = 0;
      RTTeskActorWrapper* wa = Walker(&a, c.from.x, c.from.z);
      RTTeskActorWrapper* wb = Walker(&b, c.standing.x, c.standing.z);
      Send(&a, V(0, 0));
      EXPECT_GT(ClosestUntilStill({wa, wb}, 1 / rate, 12.0f), -kOverlap);
      EXPECT_EQ(wa->Moving, 0u);
      EXPECT_LT(Ground(Position(wa), V(0, 0)), kReached);
      EXPECT_EQ(Ground(Position(wb), c.standing), 0.0f) << "never pushed";
      EXPECT_EQ(Logged(kShort), 0u) << host_.ErrorLog();
      ASSERT_EQ(Destroy(&a), kRTSuccess);
      ASSERT_EQ(Destroy(&b), kRTSuccess);
    }
  }
}

// The make-way request's latch: asked again, he answers 3 and does nothing, until the script clears
// it; one that cannot move is stopped and his latch cleared at once.
TEST_F(CrowdWalking, AMakeWayRequestIsLatchedUntilTheScriptClearsIt) {
  ASSERT_EQ(calls::PrepareFloor(controller()), kRTSuccess);  // as the game does when its level has loaded
  int a = 0, b = 0;
  RTTeskActorWrapper* wa = Walker(&a, 0, -1);
  RTTeskActorWrapper* wb = Walker(&b, 0, 0);
  Send(&a, V(0, 3));
  uint32_t answer = 0;
  ASSERT_EQ(calls::Signal(controller(), wb, wa, 1, &answer), kRTSuccess);
  EXPECT_EQ(answer, 2u) << "asked: he steps aside";
  EXPECT_EQ(wb->SignalFlags[1], 1u);
  ASSERT_EQ(calls::Signal(controller(), wb, wa, 1, &answer), kRTSuccess);
  EXPECT_EQ(answer, 3u) << "latched";
  EXPECT_EQ(Call(calls::kClearSignal, &b, {Number(2)}), kRTFailure);
  EXPECT_EQ(wb->SignalFlags[1], 1u);
  ASSERT_EQ(Call(calls::kClearSignal, &b, {Number(1)}), kRTSuccess);
  EXPECT_EQ(wb->SignalFlags[1], 0u);
  EXPECT_EQ(calls::Signal(controller(), wb, nullptr, 1, &answer), kRTFailure);

  wb->CanMove = 0;
  wb->Velocity = V(1, 0);
  ASSERT_EQ(calls::Signal(controller(), wb, wa, 1, &answer), kRTSuccess);
  EXPECT_EQ(answer, 3u);
  EXPECT_EQ(wb->SignalFlags[1], 0u);
  EXPECT_EQ(wb->Velocity.x, 0.0f);
}

// Walkers who must come close keep out of one another at any frame rate: one passing an actor who
// stands beside his way, a fast one behind a slow one in a way too narrow to pass him.
TEST_F(CrowdWalking, WalkersNeverStandInsideOneAnotherAtAnyFrameRate) {
  const struct {
    const char* what;
    float way;  // the width of a way 4 m long between crates about z = 0; 0: open floor
    RTFVector3D aFrom, aTo, bFrom, bTo;
    float bSpeed;  // 0: b stands
  } meetings[] = {
      {"passing one who stands", 0.0f, V(0, -3), V(0, 3), V(0.3f, 0), V(0.3f, 0), 0.0f},
      {"behind a slower one in a narrow way", 1.2f, V(0, -4.5f), V(1.5f, 4), V(0, -2.5f), V(-1.5f, 4), 0.5f},
  };
  for (const auto& meeting : meetings) {
    for (const float rate : {60.0f, 15.0f}) {
      SCOPED_TRACE(::testing::Message() << meeting.what << " at " << rate << " frames a second");
      if (meeting.way > 0.0f) {
        ASSERT_NO_FATAL_FAILURE(WallWithAWay(0.0f, 4.0f, meeting.way));
      }
      int a = 0, b = 0;
      RTTeskActorWrapper* wa = Walker(&a, meeting.aFrom.x, meeting.aFrom.z);
      RTTeskActorWrapper* wb = Walker(&b, meeting.bFrom.x, meeting.bFrom.z);
      Send(&a, meeting.aTo);
      if (meeting.bSpeed > 0.0f) {
        wb->MaxSpeed = meeting.bSpeed;
        Send(&b, meeting.bTo);
      }
      const float closest = ClosestUntilStill({wa, wb}, 1 / rate, 30.0f);
      EXPECT_GT(closest, -kOverlap);
      EXPECT_LT(closest, 0.3f) << "they met";
      EXPECT_EQ(wa->Moving + wb->Moving, 0u);
      EXPECT_LT(Ground(Position(wa), meeting.aTo), kReached);
      EXPECT_LT(Ground(Position(wb), meeting.bTo), kReached);
      ASSERT_EQ(Destroy(&a), kRTSuccess);
      ASSERT_EQ(Destroy(&b), kRTSuccess);
      RemoveCrates();
    }
  }
}

// A walker placed inside an actor who stands (0.15 from him) steps out of him onto free floor as he
// sets off, wherever he stands: on open floor, 0.01 short of touching a crate, or a wall, on the
// side away from the other. His circle never enters the crate or passes the wall.
TEST_F(CrowdWalking, AWalkerPlacedInsideAnotherStepsOutOntoFreeFloor) {
  const struct {
    const char* what;
    float x;       // the walker's; the other stands 0.15 from him toward `away`
    float away;    // the side the crate or wall is not on
    float box[4];  // min x, max x, min z, max z of what the walker's circle keeps out of
  } cases[] = {
      {"on open floor", 0.0f, -1.0f, {8.0f, 9.0f, 8.0f, 9.0f}},
      {"beside a crate", 1.29f, -1.0f, {1.6f, 2.4f, -0.3f, 0.3f}},
      {"beside the Ward's west wall", -4.69f, 1.0f, {-6.0f, -5.0f, -5.0f, 5.0f}},
  };
  crates_.emplace_back();
  ASSERT_NO_FATAL_FAILURE(AddCrate(Room(u"Ward"), V(2, 0), V(-0.4f, -0.3f), RTFVector3D{0.4f, 1, 0.3f, 0},
                                   &crates_.back()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int a = 0, b = 0;
    RTTeskActorWrapper* w = Walker(&a, c.x, 0);
    RTTeskActorWrapper* other = Walker(&b, c.x + 0.15f * c.away, 0);
    Face(&a, 0);
    Send(&a, V(c.x + c.away, 3));
    float nearest = 10.0f;  // from the walker's centre to the box
    float closest = 10.0f;  // the two circles' edges, after the first half second
    for (int frame = 1; frame <= 60 * 6 && w->Moving; ++frame) {
      FrameAt(clock_ + 1 / 60.0f);
      const RTFVector3D p = Position(w);
      const float dx = std::max({c.box[0] - p.x, 0.0f, p.x - c.box[1]});
      const float dz = std::max({c.box[2] - p.z, 0.0f, p.z - c.box[3]});
      nearest = std::min(nearest, std::hypot(dx, dz));
      if (frame >= 30) closest = std::min(closest, Ground(p, Position(other)) - w->Radius - other->Radius);
    }
    EXPECT_GT(nearest, w->Radius - 0.01f);
    EXPECT_GT(closest, -kOverlap) << "out of him within half a second";
    EXPECT_EQ(w->Moving, 0u);
    EXPECT_LT(Ground(Position(w), V(c.x + c.away, 3)), kReached);
    EXPECT_EQ(Logged(kShort), 0u) << host_.ErrorLog();
    ASSERT_EQ(Destroy(&a), kRTSuccess);
    ASSERT_EQ(Destroy(&b), kRTSuccess);
  }
}

// A walker whose script's points lead him into the Ward's west wall walks to the floor's edge, along
// it, and on: his walk never ends at the wall, and a last point beyond the wall is reached at the
// nearest floor his width stands on.
TEST_F(CrowdWalking, AWalkerSentIntoAWallWalksAlongItAndGoesOn) {
  const struct {
    const char* what;
    std::vector<RTFVector3D> points;
    RTFVector3D end;
  } walks[] = {
      {"on past the wall", {V(-3, -3), V(-6, 0), V(-3, 3)}, V(-3, 3)},
      {"to a point beyond it", {V(-3, -3), V(-6, 0), V(-6, 3)}, V(-4.6f, 3)},
  };
  for (const auto& walk : walks) {
    SCOPED_TRACE(walk.what);
    int a = 0;
    RTTeskActorWrapper* w = Walker(&a, walk.points[0].x, walk.points[0].z);
    Walk(&a, walk.points);
    float westmost = 0.0f;
    for (int frame = 0; frame < 60 * 20 && w->Moving; ++frame) {
      FrameAt(clock_ + 1 / 60.0f);
      westmost = std::min(westmost, Position(w).x);
    }
    EXPECT_LT(westmost, -4.2f) << "he came within half a metre of the floor.s edge";
    EXPECT_GT(westmost, -5 + w->Radius - 0.01f) << "never through it";
    EXPECT_EQ(w->Moving, 0u);
    EXPECT_LT(Ground(Position(w), walk.end), kReached);
    EXPECT_EQ(Logged(kShort), 0u) << host_.ErrorLog();
    ASSERT_EQ(Destroy(&a), kRTSuccess);
  }
}

}  // namespace
