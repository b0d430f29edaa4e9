// The script's room methods over the loaded fixture hospital: the wrecking-ball gym, room centres,
// the ambience of the player's room, dropped room lights, the elevator mats, the room under a
// point and the spawn points; the nodes the game adds to its world and removes; and the lights of
// the sample's hospital, from the staged store, dropped and restored over its baked floors.
#include "build_paths.h"
#include "environment_fixture.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/scene/sphere_calls.h"
#include "kivo/static_lit_mesh/static_lit_mesh_calls.h"
#include "kivo/support/instance_ref.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace room = kivo::room;

// Loads environment 0 ("Tesk") before each test. Every reference the helpers take is kept in
// added_ until TearDown gives it back.
class EnvironmentRooms : public EnvironmentTest {
 protected:
  void SetUp() override {
    EnvironmentTest::SetUp();
    // A failed load stops the test in SetUp, before any test body runs.
    ASSERT_TRUE(Load());
  }
  void TearDown() override {
    // Some tests point firstActor at a wrapper local to the test, which is gone by now, so it is
    // cleared before the base teardown.
    record().firstActor = nullptr;
    // The helpers' room references are given back before the base teardown releases the scene
    // tree.
    added_.clear();
    EnvironmentTest::TearDown();
  }
  // A room of the box added to the environment's tree under the name.
  RTInstance AddRoom(const char16_t* name, RTFVector3D min, RTFVector3D max) {
    // The reference stays in added_, so the room lives until TearDown. Creation, naming, box and
    // insertion are each only checked with EXPECT, so the instance is returned even if a step
    // failed.
    kivo::InstanceRef& made = added_.emplace_back();
    EXPECT_TRUE(core().CreateInstanceByString(nullptr, room::kClassName, made.out(), 0, 0));
    EXPECT_TRUE(core().SetInstanceName(nullptr, made.get(), name));
    EXPECT_TRUE(room::SetBoundingBox(made.get(), &min, &max));
    EXPECT_TRUE(tesk::scene_tree::AddRoom(record().sceneTree, made.get()));
    return made.get();
  }
  // The reference from the lookup goes into added_ and is given back at teardown. The result is
  // null when the tree has no room of that name.
  RTInstance StoredRoom(const char16_t* name) {
    kivo::InstanceRef& found = added_.emplace_back();
    tesk::scene_tree::GetRoomByName(record().sceneTree, name, found.out());
    return found.get();
  }
  // Returns 0 when the flags cannot be read.
  uint32_t Flags(RTInstance r) {
    uint32_t flags = 0;
    room::GetFlags(r, &flags);
    return flags;
  }
  // Returns 0 when the core cannot report a count.
  uint32_t RefCount(RTInstance instance) {
    uint32_t count = 0;
    core().GetRefCount(nullptr, instance, &count);
    return count;
  }
  // Returns 0 when the dropped state cannot be read.
  RTBool Dropped(RTInstance r) {
    RTBool dropped = 0;
    room::GetLightsDropped(r, &dropped);
    return dropped;
  }
  // The cell borrows the text without copying it, so the text must outlive the script call.
  static Cell TextCell(const char16_t* text) {
    Cell cell{};
    cell.type = varno::kTypeString;
    cell.value.text = const_cast<char16_t*>(text);
    return cell;
  }

  // emplace_back may move earlier entries. That keeps the held instances alive but invalidates
  // references to elements, which is why the helpers return raw instances.
  std::vector<kivo::InstanceRef> added_;
};

TEST_F(EnvironmentRooms, TheWreckingBallToggledTwiceRestoresTheRoomsAndItsFlag) {
  // Both gyms share the box (12, 0, 6) to (18, 3, 12), so the toggle is told apart only by each
  // room's disabled flag.
  RTInstance unwrecked = AddRoom(u"gym@4031", {12, 0, 6, 0}, {18, 3, 12, 0});
  RTInstance wrecked = AddRoom(u"gym@32864", {12, 0, 6, 0}, {18, 3, 12, 0});
  // The starting flags, so the unwrecked room's restored flags can be compared exactly.
  const uint32_t before[] = {Flags(unwrecked), Flags(wrecked)};
  Cell shown{};
  ASSERT_TRUE(CallScript(game::kToggleWreckingBall));
  EXPECT_TRUE(Flags(unwrecked) & room::kDisabled);
  EXPECT_FALSE(Flags(wrecked) & room::kDisabled);
  ASSERT_TRUE(CallScript(game::kIsWreckingBallShown, {}, &shown));
  EXPECT_EQ(shown.value.word, 1u);
  // The logged name is one the test never added. That lookup fails, yet the toggle still succeeds
  // and flips both rooms.
  EXPECT_GE(Logged("RTTeskGame::ToggleWreakingBall(): Unable to get active room gymB@4031 from the scene tree."), 1u);
  ASSERT_TRUE(CallScript(game::kToggleWreckingBall));
  EXPECT_EQ(Flags(unwrecked), before[0]);
  EXPECT_EQ(Flags(wrecked) & room::kDisabled, room::kDisabled) << "the wrecked gym hidden again";
  ASSERT_TRUE(CallScript(game::kIsWreckingBallShown, {}, &shown));
  EXPECT_EQ(shown.value.word, 0u);
  // A lookup that kept its reference without giving it back would raise this count above 2.
  EXPECT_EQ(RefCount(unwrecked), 2u) << "the tree's and the test's: every lookup was given back";
  (void)before[1];
}

// For the box (2, 0, 4) to (6, 3, 10), x is (2 + 6) / 2 = 4 and z is (4 + 10) / 2 = 7. The y value
// is the ground, 0, not the box's mid-height of 1.5. The result cell points at centre, and
// starting it at 9s shows every component was written.
TEST_F(EnvironmentRooms, TheRoomCentreIsTheMiddleOfItsBoxOnTheGround) {
  AddRoom(u"box-room", {2, 0, 4, 0}, {6, 3, 10, 0});
  RTFVector3D centre{9, 9, 9, 0};
  Cell result{};
  result.value.vector = &centre;
  ASSERT_TRUE(CallScript(game::kGetRoomCenter, {TextCell(u"box-room")}, &result));
  EXPECT_EQ(centre.x, 4.0f);
  EXPECT_EQ(centre.y, 0.0f);
  EXPECT_EQ(centre.z, 7.0f);
  // An unknown room still succeeds and writes zero into the centre.
  ASSERT_TRUE(CallScript(game::kGetRoomCenter, {TextCell(u"no-such-room")}, &result));
  EXPECT_EQ(centre.x, 0.0f);
  EXPECT_EQ(centre.z, 0.0f);
}

TEST_F(EnvironmentRooms, ThePlayersRoomGivesItsAmbienceTheDefaultOrNothing) {
  const struct {
    const char16_t* room;  // null: the player stands nowhere
    const char* ambience;
  } cases[] = {
      {u"hall", "default"},  // no row
      {u"Cafeteria", "ENV_CAFETERIA1"},
      {u"Doctor's Lounge", ""},  // a row without a sound
      {nullptr, "default"},
  };
  // The body is the player's root node. Putting it into a room's node list is what places the
  // player in that room.
  kivo::InstanceRef body;
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, body.out(), 0, 0));
  RTTeskActorWrapper player{};
  player.RootNode = body.get();
  record().firstActor = &player;
  for (const auto& c : cases) {
    RTInstance where = nullptr;
    // The hall is looked up because the pack already has it. The other rooms are created with a
    // unit box at the origin so that they exist by name.
    if (c.room) where = std::u16string_view(c.room) == u"hall" ? StoredRoom(c.room) : AddRoom(c.room, {}, {1, 1, 1, 0});
    if (where) {
      ASSERT_TRUE(room::AddNode(where, body.get()));
    }
    Cell result{};
    ASSERT_TRUE(CallScript(game::kGetPlayerRoomAmbientString, {}, &result));
    ASSERT_NE(result.value.text, nullptr);
    EXPECT_EQ(platform::ToUtf8(result.value.text), c.ambience);
    // The script allocates the text result, so it is freed through the core.
    core().ArrayFree(nullptr, result.value.text);
    // Taking the body out again means the next case starts in no room. The null case depends on
    // this.
    if (where) room::RemoveNode(where, body.get());
  }
}

// The fixture's hall has no lighting result, so both drop calls fail and log. The first call still
// lists the room once, takes a reference on it and marks it dropped. ShutDown empties the list,
// gives the reference back, clears the mark and makes one restore attempt, which logs the same
// message a third time.
TEST_F(EnvironmentRooms, ARoomWithoutALightingResultStaysDroppedOnceUntilTheWorldIsFreed) {
  RTInstance hall = StoredRoom(u"hall");
  ASSERT_NE(hall, nullptr);
  const uint32_t references = RefCount(hall);
  EXPECT_FALSE(CallScript(game::kDropRoomLights, {TextCell(u"hall")}));
  EXPECT_FALSE(CallScript(game::kDropRoomLights, {TextCell(u"hall")}));
  EXPECT_EQ(Logged("Cannot get result for the room!"), 2u);
  ASSERT_NE(record().droppedRoomList, nullptr);
  EXPECT_EQ(record().droppedRoomList->count, 1u) << "listed once";
  EXPECT_EQ(RefCount(hall), references + 1) << "the list's one reference";
  EXPECT_EQ(Dropped(hall), 1);
  EXPECT_FALSE(CallScript(game::kDropRoomLights, {TextCell(u"nowhere")}));
  EXPECT_EQ(Logged("Cannot retrieve room to drop lights on"), 1u);

  ASSERT_TRUE(CallScript(game::kShutDown));
  EXPECT_EQ(record().droppedRoomList->count, 0u);
  EXPECT_EQ(RefCount(hall), references);
  EXPECT_EQ(Dropped(hall), 0);
  EXPECT_EQ(Logged("Cannot get result for the room!"), 3u) << "restored once";
}

// The fixture has two mats, mat-up and mat-down. Indices run from 0 to 1, so 2 and -1 both fail
// without writing, and the 77 placed in the result survives.
TEST_F(EnvironmentRooms, ElevatorMatsAnswerByIndexAndAnIndexOutsideFailsLeavingTheResult) {
  Cell result{};
  ASSERT_TRUE(CallScript(game::kGetElevatorMatCount, {}, &result));
  EXPECT_EQ(result.value.word, 2u);
  ASSERT_TRUE(CallScript(game::kGetElevatorMatFloorN, {NumberCell(1)}, &result));
  EXPECT_EQ(result.value.word, 1u);
  ASSERT_TRUE(CallScript(game::kGetElevatorMatNodeN, {NumberCell(0)}, &result));
  // Node results are handles into the game's scene handle table, so they are resolved before being
  // compared with the node found by name.
  EXPECT_EQ(record().sceneHandles->Resolve(result.value.word), Node(u"mat-up"));
  result.value.word = 77;
  EXPECT_FALSE(CallScript(game::kGetElevatorMatFloorN, {NumberCell(2)}, &result));
  EXPECT_FALSE(CallScript(game::kGetElevatorMatNodeN, {NumberCell(-1)}, &result));
  EXPECT_EQ(result.value.word, 77u);
}

TEST_F(EnvironmentRooms, TheGymOutlinesAndAPropsOutlineGoOffAndOnAgain) {
  // A prop counts as outlined when its entity has a pre-draw hook.
  const auto outlined = [&](const char16_t* name) {
    kivo::InstanceRef model;
    kivo::renderable::DrawHook pre = nullptr;
    kivo::InstanceRef context;
    kivo::scene_node::GetEntity(Node(name), model.out());
    kivo::renderable::GetPreDrawHook(model.get(), &pre, context.out());
    return pre != nullptr;
  };
  ASSERT_TRUE(outlined(u"mat-yoga"));
  ASSERT_TRUE(CallScript(game::kTurnOffGymOutlines));
  EXPECT_FALSE(outlined(u"mat-yoga"));
  EXPECT_EQ(record().environment.gymOutlinesOn, 0u);
  ASSERT_TRUE(CallScript(game::kTurnOnGymOutlines));
  EXPECT_TRUE(outlined(u"mat-yoga"));
  // The sink's node is given a handle in the same table the script uses, so the script can name
  // the node by number.
  const int32_t sink = static_cast<int32_t>(record().sceneHandles->Issue(Node(u"sink01")));
  ASSERT_TRUE(CallScript(game::kTurnOffPropOutline, {NumberCell(sink)}));
  EXPECT_FALSE(outlined(u"sink01"));
  ASSERT_TRUE(CallScript(game::kTurnOnPropOutline, {NumberCell(sink)}));
  EXPECT_TRUE(outlined(u"sink01"));
  // Handle 0 names no node, and the call succeeds without doing anything.
  EXPECT_TRUE(CallScript(game::kTurnOnPropOutline, {NumberCell(0)})) << "no node: nothing to do";
}

// Props start in state 17, which is 0x11. With argument 0 the low 16 bits read 0x18, so the 0x10
// part is kept and the low nibble becomes 8. Argument 5 brings back 0x11.
TEST_F(EnvironmentRooms, TheGlueTruckSwitchesItsModeAndTheCeilingChunkIsNeverBound) {
  RTInstance truck = Node(u"Gluetruck");
  ASSERT_EQ(record().environment.nodes.glueTruck, truck);
  uint32_t state = 0;
  ASSERT_TRUE(CallScript(game::kEnableGlueTruck, {NumberCell(0)}));
  kivo::tesk_scene_node::GetStateWord(truck, &state);
  EXPECT_EQ(state & 0xFFFFu, 0x18u) << "kind 1 kept, mode 8";
  ASSERT_TRUE(CallScript(game::kEnableGlueTruck, {NumberCell(5)}));
  kivo::tesk_scene_node::GetStateWord(truck, &state);
  EXPECT_EQ(state & 0xFFFFu, 0x11u);
  EXPECT_EQ(record().environment.glueTruckEnabled, 1u);
  // No ceiling chunk is bound in this environment, so enabling or playing one fails.
  EXPECT_FALSE(CallScript(game::kEnableCeilingChunk, {NumberCell(1), RealCell(1.0f)}));
  EXPECT_FALSE(CallScript(game::kPlayCeilingChunk));
}

// Without SetPlayer the result is null and the game logs once. After SetPlayer the same symbol
// comes back.
TEST_F(EnvironmentRooms, APlayerObjectIsKeptAndANullOneReported) {
  Cell result{};
  ASSERT_TRUE(CallScript(game::kGetPlayerObject, {}, &result));
  EXPECT_EQ(result.value.pointer, nullptr);
  EXPECT_EQ(Logged("RTTeskGame::GetPlayerObject() -- returning NULL for player!!!"), 1u);
  const scripting::Symbol player = NewProbe();
  ASSERT_TRUE(CallScript(game::kSetPlayer, {ObjectCell(player)}));
  ASSERT_TRUE(CallScript(game::kGetPlayerObject, {}, &result));
  EXPECT_EQ(result.value.pointer, player);
}

// The camera is the root's first child. The type-1 marker, added first, is its next sibling and is
// drawn as a green sphere (g 1, r 0). The marker's translation sits in the last matrix row, so
// m[3][2] holds z = 2.
TEST_F(EnvironmentRooms, ALocationMarkerHangsUnderTheRootInTheColourOfItsType) {
  RTFVector3D at{1, 0, 2, 0};
  ASSERT_TRUE(CallScript(game::kAddLocation, {NumberCell(1), VectorCell(&at)}));
  ASSERT_TRUE(CallScript(game::kAddLocation, {NumberCell(7), VectorCell(&at)}));
  // Type 7 is not a known marker type, and only that call logs.
  EXPECT_EQ(Logged("RTTeskGame::AddLocation() -- Cannot understand type passed in?"), 1u);
  kivo::InstanceRef camera;
  ASSERT_TRUE(kivo::scene_node::GetFirstChild(record().rootNode, camera.out()));
  ASSERT_EQ(camera.get(), record().environment.cameraNode);
  kivo::InstanceRef marker;
  ASSERT_TRUE(kivo::scene_node::GetNextSibling(camera.get(), marker.out()));
  kivo::InstanceRef sphere;
  ASSERT_TRUE(kivo::scene_node::GetEntity(marker.get(), sphere.out()));
  RTFColorRGB colour{};
  ASSERT_TRUE(kivo::sphere::GetColor(sphere.get(), &colour));
  EXPECT_EQ(colour.g, 1.0f);
  EXPECT_EQ(colour.r, 0.0f);
  const RTFMatrix4x4* placement = nullptr;
  ASSERT_TRUE(kivo::scene_node::GetLocalMatrix(marker.get(), &placement));
  EXPECT_EQ(placement->m[3][2], 2.0f);
}

// (3, 1, 3) lies in core-exam-2's box from (0, 0, 0) to (6, 3, 6), and (9, 1, 3) lies in the
// hall's box from (6, 0, 0) to (12, 3, 6). (50, 0, 50) is in neither and gives an empty text, not
// null.
TEST_F(EnvironmentRooms, TheRoomUnderAPointIsNamedAndNoRoomGivesAnEmptyText) {
  const struct {
    RTFVector3D point;
    const char* room;
  } cases[] = {{{3, 1, 3, 0}, "core-exam-2"}, {{9, 1, 3, 0}, "hall"}, {{50, 0, 50, 0}, ""}};
  for (const auto& c : cases) {
    RTFVector3D point = c.point;
    Cell result{};
    ASSERT_TRUE(CallScript(game::kGetRoomNameByPoint, {VectorCell(&point)}, &result));
    ASSERT_NE(result.value.text, nullptr);
    EXPECT_EQ(platform::ToUtf8(result.value.text), c.room);
    core().ArrayFree(nullptr, result.value.text);
  }
}

// The fixture's spawn node carries the model "spawn_ward"; a second node with the same model comes
// later in the list and wins. A name no spawn point has leaves the result as it was.
TEST_F(EnvironmentRooms, ASpawnPointByNameGivesTheLastMatchAndNoMatchLeavesTheResult) {
  // Only the "spawner" prop of the fixture is a spawn point.
  kivo::List* spawns = record().spawnPoints;
  ASSERT_EQ(spawns->count, 1u);
  RTInstance first = static_cast<RTInstance>(spawns->first->data);
  kivo::InstanceRef model;
  ASSERT_TRUE(kivo::scene_node::GetEntity(first, model.out()));
  kivo::InstanceRef second;
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, second.out(), 0, 0));
  // The second node shares the first one's mesh, so it matches the same name.
  ASSERT_TRUE(kivo::scene_node::SetEntity(second.get(), model.get()));
  const RTFVector3D there{7, 0, 5, 0};
  ASSERT_TRUE(kivo::scene_node::SetTranslation(second.get(), &there));
  // It is appended straight to the game's list, so it comes after the fixture's spawn node.
  kivo::ListAppend(spawns, second.get());

  RTFVector3D position{-1, -1, -1, 0};
  Cell result{};
  result.value.vector = &position;
  // The upper-case name still matches "spawn_ward", so the name comparison ignores case.
  ASSERT_TRUE(CallScript(game::kGetSpawnpointByName, {TextCell(u"SPAWN_WARD")}, &result));
  EXPECT_EQ(result.type, varno::kTypeVector3);
  EXPECT_EQ(std::make_tuple(position.x, position.y, position.z), std::make_tuple(7.0f, 0.0f, 5.0f));
  kivo::ListRemove(spawns, second.get());
  ASSERT_TRUE(CallScript(game::kGetSpawnpointByName, {TextCell(u"spawn_ward")}, &result));
  // With the extra node removed, the answer is the spawner prop's position, (4, 0, 3).
  EXPECT_EQ(std::make_tuple(position.x, position.y, position.z), std::make_tuple(4.0f, 0.0f, 3.0f));

  Cell untouched{};
  // The number type is set beforehand, so an unchanged type and vector after the call show that
  // nothing was written.
  untouched.type = varno::kTypeNumber;
  untouched.value.vector = &position;
  position = {9, 9, 9, 0};
  ASSERT_TRUE(CallScript(game::kGetSpawnpointByName, {TextCell(u"spawn_lobby")}, &untouched));
  EXPECT_EQ(untouched.type, varno::kTypeNumber);
  EXPECT_EQ(position.x, 9.0f);
}

// The world room is the first room, "core-exam-2". A node the game adds stands in it; removing it
// asks the room the node names first, then each room of the tree, and only the search reports.
TEST_F(EnvironmentRooms, NodesAddedToTheWorldLeaveTheRoomThatHoldsThem) {
  // The game's world node is the exam room, the first room of the tree.
  RTInstance exam = record().worldNode;
  RTInstance hall = StoredRoom(u"hall");
  ASSERT_NE(exam, nullptr);
  ASSERT_NE(hall, nullptr);
  // Reports whether the room's node list contains the node.
  auto holds = [](RTInstance r, RTInstance node) {
    kivo::List* nodes = nullptr;
    kivo::ListLink* link = nullptr;
    return room::GetNodeList(r, &nodes) && kivo::ListFind(nodes, node, &link, nullptr);
  };
  // Returns the room the node names as its own, or null.
  auto container = [](RTInstance node) {
    kivo::InstanceRef found;
    kivo::tesk_scene_node::GetNodeRoom(node, found.out());
    return found.get();
  };
  kivo::InstanceRef node;
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, node.out(), 0, 0));
  ASSERT_TRUE(core().SetInstanceName(nullptr, node.get(), u"visitor"));
  // The baseline count, which every removal below must return to.
  const uint32_t references = RefCount(node.get());
  // The game's reports since the last look, without the log's prefix.
  size_t seen = LogLines().size();
  // Moving seen forward means each check sees only the lines logged since the previous one.
  auto reported = [&] {
    const std::vector<std::string> lines = LogLines();
    std::vector<std::string> added;
    const std::string prefix = "[ERROR RAISED]: (0) ";
    for (size_t i = seen; i < lines.size(); ++i)
      if (lines[i].rfind(prefix, 0) == 0) added.push_back(lines[i].substr(prefix.size()));
    seen = lines.size();
    return added;
  };

  // Adding the node both puts it into the world room's list and sets that room on the node.
  ASSERT_TRUE(game::call::AddNode(game(), node.get()));
  EXPECT_TRUE(holds(exam, node.get()));
  EXPECT_EQ(container(node.get()), exam);
  ASSERT_TRUE(game::call::RemoveNode(game(), node.get()));
  EXPECT_FALSE(holds(exam, node.get()));
  EXPECT_EQ(container(node.get()), nullptr);
  EXPECT_TRUE(reported().empty()) << "the room the node named took it out";
  EXPECT_EQ(RefCount(node.get()), references);

  // A room that does not hold the node it is named by: the search finds the one that does.
  ASSERT_TRUE(room::AddNode(hall, node.get()));
  ASSERT_TRUE(kivo::tesk_scene_node::SetNodeRoom(node.get(), exam));
  ASSERT_TRUE(game::call::RemoveNode(game(), node.get()));
  EXPECT_FALSE(holds(hall, node.get()));
  EXPECT_EQ(reported(), (std::vector<std::string>{"RTTeskGame::RemoveNode() -- found the room that contained our node!",
                                                  "hall"}));

  // A node of no room, here a child of the environment's root: it leaves the root and is reported.
  ASSERT_TRUE(kivo::tesk_scene_node::SetNodeRoom(node.get(), nullptr));
  ASSERT_TRUE(game::call::AttachEnvironmentNode(game(), node.get()));
  kivo::InstanceRef child;
  ASSERT_TRUE(kivo::scene_node::GetFirstChild(record().rootNode, child.out()));
  kivo::InstanceRef last;
  // Walks to the root's last child. Each step moves the reference into last, so only one child
  // reference is held at a time.
  while (child.get()) {
    last = std::move(child);
    kivo::scene_node::GetNextSibling(last.get(), child.out());
  }
  EXPECT_EQ(last.get(), node.get()) << "the root's last child";
  // Releasing the walk's reference keeps it out of the count checked below.
  last.Reset();
  ASSERT_TRUE(game::call::RemoveNode(game(), node.get()));
  EXPECT_EQ(reported(), (std::vector<std::string>{"RTTeskGame::RemoveNode(), container room was NULL!",
                                                  "RTTeskGame::RemoveNode() -- the scene node does not belong to a room."}));
  EXPECT_EQ(RefCount(node.get()), references) << "the root gave its reference back";
}

TEST_F(EnvironmentRooms, TheFirstActorCarriesTheFollowNode) {
  kivo::InstanceRef body;
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, body.out(), 0, 0));
  RTTeskActorWrapper player{};
  player.RootNode = body.get();
  // The actor list has to exist before AddActor.
  ASSERT_TRUE(kivo::ListCreate(&record().lists.actorList));
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kAddActor, &player));
  kivo::InstanceRef child;
  ASSERT_TRUE(kivo::scene_node::GetFirstChild(body.get(), child.out()));
  EXPECT_EQ(child.get(), record().followNode);
  // Removing the actor afterwards stops the game's list from keeping the wrapper, which lives only
  // inside this test.
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, &player));
}

// The sample's hospital as the content build staged it.
class SampleRooms : public EnvironmentRooms {
 protected:
  std::filesystem::path Store() const override { return tesk::BuildPath(SAMPLE_STORE); }
  std::vector<std::u16string> Fonts() const override { return {}; }  // the store's own

  // The room's lighting result, whether it is switched on, and whether the room's lights are dropped.
  struct Lighting {
    bool result = false;
    RTBool enabled = 0;
    RTBool dropped = 0;
  };
  // Looks the room up by its full store path. The fields start at false and 0, so any read that
  // fails leaves them there.
  Lighting LightingOf(const char16_t* name) {
    kivo::InstanceRef found;
    core().GetInstanceByName(nullptr, (std::u16string(u"Root:Tesk:Assets:Rooms:") + name).c_str(), found.out(), 0);
    Lighting lighting;
    kivo::InstanceRef result;
    room::GetLightingResult(found.get(), result.out());
    lighting.result = result.get() != nullptr;
    kivo::static_lit_mesh::IsEnabled(result.get(), &lighting.enabled);
    room::GetLightsDropped(found.get(), &lighting.dropped);
    return lighting;
  }
};

// Every room of the level has its floor baked: dropping a room's lights marks them and switches
// its floor's lighting off, and that room's alone; restoring them switches it on again.
TEST_F(SampleRooms, EachRoomsLightsDropAndRestoreOverItsBakedFloor) {
  const char16_t* const rooms[] = {u"core-exam-2",     u"corridor",          u"waiting-room",
                                   u"supply-room",     u"core-mainentrance", u"core-aport-2@3967",
                                   u"gym@4031",        u"gym@32864",         u"female_restroom",
                                   u"male_restroom"};
  // Collects every room other than the given one whose floor lighting is off or whose lights are
  // dropped. An empty result means a drop touched only its own room. The names are compared as
  // pointers into rooms, which works because the caller passes an element of that same array.
  const auto others = [&](const char16_t* dropped) {
    std::vector<std::string> off;
    for (const char16_t* name : rooms) {
      const Lighting lighting = LightingOf(name);
      if (name != dropped && (!lighting.enabled || lighting.dropped)) off.push_back(platform::ToUtf8(name));
    }
    return off;
  };
  // Each room is restored before the next one is dropped, so every other room is expected to be on
  // and not dropped.
  for (const char16_t* name : rooms) {
    const std::string room = platform::ToUtf8(name);
    ASSERT_TRUE(LightingOf(name).result) << room;
    ASSERT_TRUE(CallScript(game::kDropRoomLights, {TextCell(name)})) << room;
    const Lighting dropped = LightingOf(name);
    EXPECT_EQ(dropped.dropped, 1) << room;
    EXPECT_EQ(dropped.enabled, 0) << room;
    EXPECT_EQ(others(name), std::vector<std::string>{}) << room;
    ASSERT_TRUE(CallScript(game::kRestoreRoomLights, {TextCell(name)})) << room;
    const Lighting restored = LightingOf(name);
    EXPECT_EQ(restored.dropped, 0) << room;
    EXPECT_EQ(restored.enabled, 1) << room;
  }
  EXPECT_EQ(record().droppedRoomList->count, 0u);
  EXPECT_FALSE(CallScript(game::kDropRoomLights, {TextCell(u"nowhere")}));
  EXPECT_FALSE(CallScript(game::kRestoreRoomLights, {TextCell(u"nowhere")}));
  // Both the drop and the restore of an unknown room log the same drop message, which gives 2.
  EXPECT_EQ(Logged("Cannot retrieve room to drop lights on"), 2u);
  // Every room has a lighting result, so the missing-result message never appears.
  EXPECT_EQ(Logged("Cannot get result for the room!"), 0u);
}

}  // namespace
