// The animated doors over the props hospital, stepped by the game's frame (Main) at clock times the
// test sets: the shower and stall doors swinging on the script's word, and the main entrance's
// leaves sliding open for characters near the sensor.
#include <algorithm>
#include <cmath>

#include "build_paths.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "prop_hospital.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

constexpr float kPi = 3.14159265f;
// Yaw, in radians, of a closed shower door.
constexpr float kClosedShower = 0.5f;
// Half this swing is the 85 degrees that the half-way check uses.
constexpr float kShowerOpen = kClosedShower - 2.9670597250000004f;
// X of both entrance leaves when closed.
constexpr float kClosedX = 13.8f;

class Doors : public PropHospitalTest {
 protected:
  void SetUp() override {
    PropHospitalTest::SetUp();
    ASSERT_TRUE(Load());
    record().gameObject = NewProbe();  // the frame runs for a game with a script object
  }
  // The visitor references are dropped before the base fixture tears down the game they were added
  // to.
  void TearDown() override {
    added_.clear();
    PropHospitalTest::TearDown();
  }
  // One frame at the clock time.
  void Frame(double seconds) {
    // An ASSERT failure inside this helper ends only the helper, so a test carries on after a
    // failed frame.
    SetClock(seconds);
    ASSERT_TRUE(CallScript(game::kMain));
  }
  float Yaw(RTInstance node) {
    float pitch = 0, yaw = 0, roll = 0;
    kivo::scene_node::GetEulerAngles(node, &pitch, &yaw, &roll);
    return yaw;
  }
  float X(RTInstance node) {
    const RTFMatrix4x4* placement = nullptr;
    kivo::scene_node::GetLocalMatrix(node, &placement);
    // The local matrix keeps its translation in its last row, so m[3][0] is the node's x.
    return placement->m[3][0];
  }
  RTInstance Left() { return record().environment.nodes.mainEntranceLeft; }
  RTInstance Right() { return record().environment.nodes.mainEntranceRight; }
  // The first shower's stall node, passed to the script as a handle number.
  Cell Stall() { return NumberCell(static_cast<int32_t>(Handle(record().environment.showers[0].stall))); }
  // A node of the kind at the point, in the main entrance room.
  RTInstance Visitor(uint32_t kind, RTFVector3D at) {
    // The node is kept in added_ so it stays alive until TearDown.
    kivo::InstanceRef& node = added_.emplace_back();
    EXPECT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, node.out(), 0, 0));
    kivo::scene_node::SetTranslation(node.get(), &at);
    kivo::tesk_scene_node::SetStateWord(node.get(), kivo::tesk_scene_node::WithKind(1, kind));
    EXPECT_TRUE(kivo::room::AddNode(record().environment.entrance.entranceRoom, node.get()));
    return node.get();
  }
  uint32_t RefCount(RTInstance instance) {
    uint32_t count = 0;
    core().GetRefCount(nullptr, instance, &count);
    return count;
  }

  std::vector<kivo::InstanceRef> added_;
};

TEST_F(Doors, AShowerDoorSwingsOpenOverOneSecondWithACosineEase) {
  ASSERT_NE(record().environment.showers[0].door, nullptr);
  Frame(10.0);
  EXPECT_NEAR(Yaw(record().environment.showers[0].door), kClosedShower, 1e-6f);
  ASSERT_TRUE(CallScript(game::kOpenShowerDoor, {Stall()}));
  Frame(10.5);
  // The cosine ease (1 - cos(pi * t)) / 2 gives exactly half the swing at t = 0.5 s, which is 85
  // degrees.
  const float halfway = kClosedShower - 85.0f * kPi / 180.0f;
  EXPECT_NEAR(record().environment.showers[0].swing.currentAngle, halfway, 1e-5f);
  EXPECT_NEAR(Yaw(record().environment.showers[0].door), halfway, 1e-5f);
  // After one second the door holds the open angle for every later frame.
  for (double at : {11.0, 11.5, 20.0}) {
    Frame(at);
    EXPECT_NEAR(Yaw(record().environment.showers[0].door), kShowerOpen, 1e-5f) << at;
  }
}

TEST_F(Doors, ReopeningAHalfClosedDoorEasesFromWhereItStands) {
  ASSERT_TRUE(CallScript(game::kOpenShowerDoor, {Stall()}));
  // The open call ran before any frame set the clock, so by 2.0 the swing has finished and the
  // door is fully open.
  Frame(2.0);
  ASSERT_TRUE(CallScript(game::kCloseShowerDoor, {Stall()}));
  Frame(2.5);
  const float half = record().environment.showers[0].swing.currentAngle;
  // Closing at 2.0 eases from the open angle, so at 2.5 the door stands midway.
  EXPECT_NEAR(half, (kShowerOpen + kClosedShower) / 2, 1e-5f);
  ASSERT_TRUE(CallScript(game::kOpenShowerDoor, {Stall()}));
  Frame(3.0);
  // Reopening at 2.5 eases from the midway angle, not from the closed one, and reaches half of the
  // remaining way by 3.0.
  EXPECT_NEAR(record().environment.showers[0].swing.currentAngle, (half + kShowerOpen) / 2, 1e-5f);
}

TEST_F(Doors, ADoorAtRestIsWrittenEveryFrame) {
  RTInstance door = record().environment.showers[0].door;
  // An outside write moves the door; the next frame puts it back at its closed yaw even though no
  // swing is running.
  ASSERT_TRUE(kivo::scene_node::SetEulerAngles(door, 0.0f, 1.25f, 0.0f));
  Frame(1.0);
  EXPECT_NEAR(Yaw(door), kClosedShower, 1e-6f);
}

TEST_F(Doors, TheEpisodeResetClosesTheShowerDoorsAtOnce) {
  ASSERT_TRUE(CallScript(game::kOpenShowerDoor, {Stall()}));
  Frame(3.0);
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kResetC));
  const game::DoorSwing& swing = record().environment.showers[0].swing;
  EXPECT_NEAR(swing.closedAngle, kClosedShower, 1e-6f);
  EXPECT_EQ(swing.currentAngle, swing.closedAngle);
  EXPECT_EQ(swing.targetAngle, swing.closedAngle);
  // The clock goes back to 0.5, and the door still reads closed because the reset left no swing to
  // run.
  Frame(0.5);
  EXPECT_NEAR(Yaw(record().environment.showers[0].door), kClosedShower, 1e-6f);
}

TEST_F(Doors, ANodeThatIsNoStallLeavesTheShowerDoorsAlone) {
  const float before = record().environment.showers[0].swing.targetAngle;
  // The zero handle, a bed's handle and the all-ones handle are not stalls; the calls still
  // succeed but change no target.
  for (uint32_t handle : {0u, Handle(Node(u"bed01")), 0xFFFFFFFFu}) {
    EXPECT_TRUE(CallScript(game::kOpenShowerDoor, {NumberCell(static_cast<int32_t>(handle))}));
    EXPECT_TRUE(CallScript(game::kCloseShowerDoor, {NumberCell(static_cast<int32_t>(handle))}));
  }
  EXPECT_EQ(record().environment.showers[0].swing.targetAngle, before);
}

TEST_F(Doors, TheWomensStallDoorSwingsAQuarterTurnAndOtherIndexesAreRefused) {
  RTInstance women = record().environment.stallDoors[1].door;
  RTInstance men = record().environment.stallDoors[0].door;
  ASSERT_EQ(women, Node(u"female-stall"));
  ASSERT_EQ(men, Node(u"male-stall"));
  Frame(4.0);
  EXPECT_NEAR(Yaw(women), 0.0f, 1e-6f);
  ASSERT_TRUE(CallScript(game::kBathroomStallDoorOpen, {NumberCell(1)}));
  // Two seconds after the open call is past the one-second swing, so the women's door is at a full
  // quarter turn while the men's door stays put.
  Frame(6.0);
  EXPECT_NEAR(Yaw(women), -kPi / 2, 1e-5f);
  EXPECT_NEAR(Yaw(men), 0.0f, 1e-6f);
  // Only indexes 0 and 1 name stall doors; 2 and -1 fail.
  EXPECT_EQ(CallScript(game::kBathroomStallDoorOpen, {NumberCell(2)}), kRTFailure);
  EXPECT_EQ(CallScript(game::kBathroomStallDoorClose, {NumberCell(-1)}), kRTFailure);
  ASSERT_TRUE(CallScript(game::kBathroomStallDoorClose, {NumberCell(1)}));
  Frame(8.0);
  EXPECT_NEAR(Yaw(women), 0.0f, 1e-6f);
}

struct NearCase {
  const char* what;
  uint32_t kind;
  RTFVector3D at;
  bool opens;
};

TEST_F(Doors, TheEntranceOpensForCharactersAndVehiclesStrictlyWithinTheSensor) {
  // The sensor is at z 8.5 on the leaves' x. Squared distance 8.99 is inside the radius of 3,
  // while exactly 3.0 (z 5.5) is not, so the check is strict; kinds 7 and 10 open the doors and
  // kind 1 does not.
  const NearCase cases[] = {
      {"a character at squared distance 8.99", 7, {kClosedX, 0, 8.5f - std::sqrt(8.99f), 0}, true},
      {"a vehicle at squared distance 8.99", 10, {kClosedX, 0, 8.5f - std::sqrt(8.99f), 0}, true},
      {"a character at exactly 3.0", 7, {kClosedX, 0, 5.5f, 0}, false},
      {"a prop at the sensor", 1, {kClosedX, 0, 8.5f, 0}, false},
  };
  for (const NearCase& c : cases) {
    // Each case starts 100 seconds after the last (100, 200, ...), so every swing from the case
    // before has ended.
    const double start = 100.0 * static_cast<double>(&c - cases + 1);
    Frame(start);  // the leaves close from where they stand
    // Two seconds is enough for the leaves to close fully before the visitor is added.
    Frame(start + 2.0);
    ASSERT_NEAR(X(Left()), kClosedX, 1e-5f) << c.what;
    RTInstance visitor = Visitor(c.kind, c.at);
    Frame(start + 3.0);
    Frame(start + 3.5);
    if (c.opens) {
      // The leaves ease over one second from when the visitor is seen at start + 3: left 13.8 to
      // 12.65 has its half-way point at 13.225, and right 13.8 to 15.0 at 14.4.
      EXPECT_NEAR(X(Left()), 13.225f, 1e-4f) << c.what << ": eased half-way";
      EXPECT_NEAR(X(Right()), 14.4f, 1e-4f) << c.what;
      Frame(start + 4.5);
      EXPECT_EQ(X(Left()), 12.65f) << c.what;
      EXPECT_EQ(X(Right()), 15.0f) << c.what;
    } else {
      EXPECT_NEAR(X(Left()), kClosedX, 1e-5f) << c.what;
      EXPECT_NEAR(X(Right()), kClosedX, 1e-5f) << c.what;
    }
    // The visitor is removed so that it does not open the doors for the next case.
    kivo::room::RemoveNode(record().environment.entrance.entranceRoom, visitor);
  }
  const RTFMatrix4x4* left = nullptr;
  kivo::scene_node::GetLocalMatrix(Left(), &left);
  // The leaves slide only along x; z stays at 8.45.
  EXPECT_EQ(left->m[3][2], 8.45f) << "only x moves";
}

TEST_F(Doors, SomeoneStandingNearKeepsTheEntranceCycling) {
  Visitor(7, {kClosedX, 0, 7.0f, 0});
  Frame(1.0);  // closes from where they stand
  Frame(2.0);  // opens
  EXPECT_EQ(record().environment.entrance.open, 1u);
  Frame(4.0);
  Frame(6.9);
  // Opened at 2.0, the leaves stay open until 7.0, five seconds later.
  EXPECT_EQ(X(Left()), 12.65f) << "open for five seconds";
  Frame(7.0);
  EXPECT_EQ(record().environment.entrance.open, 0u) << "then closing";
  Frame(7.1);
  EXPECT_EQ(record().environment.entrance.open, 1u) << "and open again at the next frame";
  // The reopening at 7.1 sets the next close for five seconds later, 12.1.
  EXPECT_FLOAT_EQ(record().environment.entrance.closeTime, 12.1f);
}

TEST_F(Doors, AnEpisodeWithoutAPortRoomKeepsThePreviousOneAndTheLeaves) {
  game::EntranceDoors& entrance = record().environment.entrance;
  RTInstance port = entrance.portRoom;
  ASSERT_NE(port, nullptr);
  const uint32_t references = RefCount(port);
  // A target that the reloads should leave untouched if they skip the entrance setup.
  entrance.left.targetX = 1.5f;
  record().scenarioIndex = 8;
  ASSERT_TRUE(Load());
  // Scenario 8 has no port section, so a message is logged and the earlier port room is kept
  // without any change to its reference count.
  EXPECT_EQ(Logged("RTTeskGame::MainEntranceDoorsStartup(): Unable to load ambulance port section."), 1u);
  EXPECT_EQ(entrance.portRoom, port);
  EXPECT_EQ(RefCount(port), references);
  EXPECT_EQ(entrance.left.targetX, 1.5f);

  record().scenarioIndex = 7;
  ASSERT_TRUE(Load());
  // Scenario 7 fails one step later, at getting the room, and logs a different message.
  EXPECT_EQ(Logged("RTTeskGame::MainEntranceDoorsStartup(): Unable to get ambulance port room for loading scenario "
                   "(ep. 7)."),
            1u);
  EXPECT_EQ(entrance.portRoom, port);
}

TEST_F(Doors, ReloadingTheEnvironmentHoldsEachRoomOnce) {
  game::EntranceDoors& entrance = record().environment.entrance;
  ASSERT_NE(entrance.entranceRoom, nullptr);
  const uint32_t rooms[] = {RefCount(entrance.entranceRoom), RefCount(entrance.portRoom)};
  // Memory is sampled after one reload so that the next two can be checked for leaked blocks.
  uint32_t blocks = 0, bytes = 0;
  ASSERT_TRUE(Load());
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocks, &bytes));
  ASSERT_TRUE(Load());
  ASSERT_TRUE(Load());
  uint32_t blocksAfter = 0;
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocksAfter, &bytes));
  // Each reload must leave both rooms' reference counts as they were before.
  EXPECT_EQ(RefCount(entrance.entranceRoom), rooms[0]);
  EXPECT_EQ(RefCount(entrance.portRoom), rooms[1]);
  EXPECT_EQ(blocksAfter, blocks);
}

// The sample's hospital as the content build staged it: someone walking from the corridor to the
// main entrance (a character's node, moved a little each frame as the actor component moves its
// characters) opens the leaves within a second of coming within 3.0 of the sensor.
class SampleEntrance : public EnvironmentTest {
 protected:
  std::filesystem::path Store() const override { return tesk::BuildPath(SAMPLE_STORE); }
  std::vector<std::u16string> Fonts() const override { return {}; }  // the store's own
  void SetUp() override {
    EnvironmentTest::SetUp();
    ASSERT_TRUE(Load());
    // As in Doors, the frame needs a game script object.
    record().gameObject = NewProbe();
  }
};

TEST_F(SampleEntrance, SomeoneWalkingUpOpensTheLeavesWithinASecond) {
  kivo::InstanceRef corridor;
  ASSERT_TRUE(tesk::scene_tree::GetRoomByName(record().sceneTree, u"corridor", corridor.out()));
  ASSERT_NE(record().environment.entrance.portRoom, nullptr) << "the port room of scenario 0";
  RTInstance left = record().environment.nodes.mainEntranceLeft;
  ASSERT_NE(left, nullptr);
  kivo::InstanceRef walker;
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, walker.out(), 0, 0));
  // The walk starts in the corridor, goes to (12.5, 3) and then to (13.8, 7.5), 1.0 short of the
  // sensor.
  const RTFVector3D start{9.0f, 0.0f, 3.0f, 0.0f};
  kivo::scene_node::SetTranslation(walker.get(), &start);
  kivo::tesk_scene_node::SetStateWord(walker.get(), kivo::tesk_scene_node::WithKind(1, 7));
  ASSERT_TRUE(kivo::room::AddNode(corridor.get(), walker.get()));

  const RTFVector3D stops[] = {{12.5f, 0, 3.0f, 0}, {13.8f, 0, 7.5f, 0}};
  const RTFVector3D sensor{13.8f, 0.0f, 8.5f, 0.0f};
  // At 1.2 m/s and 0.05 s per frame the walker moves 0.06 metres each frame.
  constexpr float kStep = 0.05f;  // seconds a frame
  constexpr float kSpeed = 1.2f;  // metres a second
  double now = 1.0;
  double cameNear = -1.0;
  double opened = -1.0;
  for (const RTFVector3D& stop : stops) {
    // Each leg has a cap of 400 frames, and the walk stops as soon as the leaves are seen opening.
    for (int frame = 0; frame < 400 && opened < 0; ++frame) {
      const RTFMatrix4x4* placement = nullptr;
      ASSERT_TRUE(kivo::scene_node::GetLocalMatrix(walker.get(), &placement));
      const RTFVector3D at{placement->m[3][0], 0.0f, placement->m[3][2], 0.0f};
      const float dx = stop.x - at.x, dz = stop.z - at.z;
      const float remaining = std::sqrt(dx * dx + dz * dz);
      if (remaining < 1e-3f) break;
      // The last step is cut short so the walker stops exactly at the stop.
      const float step = std::min(remaining, kSpeed * kStep);
      const RTFVector3D next{at.x + dx / remaining * step, 0.0f, at.z + dz / remaining * step, 0.0f};
      kivo::scene_node::SetTranslation(walker.get(), &next);
      now += kStep;
      record().gameClock = now;
      ASSERT_TRUE(CallScript(game::kMain));
      // The frame's transform update moves the walker (the fixture draws no frame).
      ASSERT_TRUE(tesk::scene_tree::UpdateTransforms(record().sceneTree, static_cast<uint32_t>(now * 1000.0)));
      // The nearness test uses the position from the start of the frame, with the same strict
      // squared radius of 9 as the game's sensor.
      const float ex = at.x - sensor.x, ez = at.z - sensor.z;
      if (cameNear < 0 && ex * ex + ez * ez < 9.0f) cameNear = now;
      const RTFMatrix4x4* leaf = nullptr;
      kivo::scene_node::GetLocalMatrix(left, &leaf);
      // The doors count as opened once the left leaf has left its closed x of 13.8 by more than
      // 0.1.
      if (cameNear >= 0 && leaf->m[3][0] < 13.7f) opened = now;
    }
  }
  ASSERT_GE(cameNear, 0.0) << "the walk reached the sensor";
  ASSERT_GE(opened, 0.0) << "the leaves opened";
  EXPECT_LE(opened - cameNear, 1.0);
  kivo::InstanceRef room;
  kivo::tesk_scene_node::GetNodeRoom(walker.get(), room.out());
  // The walker started in the corridor, so ending in the entrance room shows the transform update
  // moved it between rooms.
  EXPECT_EQ(room.get(), record().environment.entrance.entranceRoom) << "the walker went in by the corridor's door";
  kivo::room::RemoveNode(room.get(), walker.get());
}

}  // namespace
