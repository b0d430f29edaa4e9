// Loading an environment over the fixture hospital: the props sorted into their lists, what a
// second load keeps, the hospital's camera views, the failures, and the environment switch.
#include "environment.h"

#include "anim_object.h"
#include "environment.h"
#include "environment_fixture.h"
#include "kivo/rigid/rigid_calls.h"
#include "kivo/scene/plain_scene_tree_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
using game::PropLists;

// The buffer is zero-filled before the call, so if the call writes nothing, the result is an empty
// string.
std::string NameOf(RTInstance instance) {
  char16_t name[256] = {};
  kivo::ModuleCore()->GetInstanceName(nullptr, instance, name, 256);
  return platform::ToUtf8(name);
}

// A node counts as outlined when the model held by its entity has a pre-draw hook. A null node, a
// failed entity lookup or a node without a model gives false before any hook is read.
bool Outlined(RTInstance node) {
  kivo::InstanceRef model;
  kivo::renderable::DrawHook pre = nullptr;
  kivo::InstanceRef context;
  if (!node || !kivo::scene_node::GetEntity(node, model.out()) || !model.get()) return false;
  kivo::renderable::GetPreDrawHook(model.get(), &pre, context.out());
  return pre != nullptr;
}

// A null node is never listed. Otherwise the answer is whatever ListFind reports; the link it
// finds is not used.
bool Listed(kivo::List* list, RTInstance node) {
  kivo::ListLink* link = nullptr;
  return node && kivo::ListFind(list, node, &link, nullptr);
}

// Copies the list's records in list order, so two snapshots can be compared for both membership
// and order.
std::vector<RTInstance> Nodes(kivo::List* list) {
  std::vector<RTInstance> nodes;
  for (RTInstance node : kivo::ListItems<RTInstanceRecord>(list)) nodes.push_back(node);
  return nodes;
}

struct SortCase {
  const char16_t* node;
  // A pointer to a PropLists member, so one table can name whichever list a node should land in.
  kivo::List* PropLists::*list;  // null: in no prop list
  bool outlined;
};

// The cases expect "Bed_04" and "BED7" in the beds list whatever their case, and the two-letter
// "be" in none. When a case has no list, only the two outline checks run for it. For each case,
// membership in highlightProps and a pre-draw hook on the model must both match the case's
// outlined flag.
TEST_F(EnvironmentTest, SortsEachNodeByItsNameThenItsModelsName) {
  ASSERT_TRUE(Load());
  const SortCase cases[] = {
      {u"Bed_04", &PropLists::beds, false},
      {u"BED7", &PropLists::beds, false},
      {u"be", nullptr, false},
      {u"cot01", &PropLists::cots, true},  // the model's name in upper case
      {u"bare01", nullptr, false},         // no model
      {u"sink01", &PropLists::sinks, true},
      {u"chair01", &PropLists::waitingChairs, false},
      {u"mat-yoga", &PropLists::yogaMats, true},
  };
  PropLists& lists = record().environment.lists;
  for (const SortCase& c : cases) {
    RTInstance node = Node(c.node);
    const std::string name = platform::ToUtf8(c.node);
    ASSERT_NE(node, nullptr) << name;
    if (c.list) {
      // `lists.*c.list` selects the list that the member pointer names, in the environment's
      // PropLists.
      EXPECT_TRUE(Listed(lists.*c.list, node)) << name;
    }
    EXPECT_EQ(Listed(record().highlightProps, node), c.outlined) << name;
    EXPECT_EQ(Outlined(node), c.outlined) << name;
  }
  // Both beds are present, and their order is checked: Bed_04 comes before BED7.
  EXPECT_EQ(Names(lists.beds), (std::vector<std::string>{"Bed_04", "BED7"}));
  EXPECT_EQ(record().environment.nodes.maleStallDoor, Node(u"stall-door-a")) << "the first stall door stays";
  // Each elevator mat keeps the floor it belongs to: mat-up is on floor 0 and mat-down on floor 1,
  // in that order.
  std::vector<std::pair<uint32_t, std::string>> mats;
  for (game::ElevatorMat* mat : kivo::ListItems<game::ElevatorMat>(lists.elevatorMats))
    mats.emplace_back(mat->floor, NameOf(mat->node));
  EXPECT_EQ(mats, (std::vector<std::pair<uint32_t, std::string>>{{0, "mat-up"}, {1, "mat-down"}}));
  EXPECT_TRUE(Outlined(Node(u"mat-up")));
  // Only the node named "spawner" becomes a spawn point.
  EXPECT_EQ(Names(record().spawnPoints), std::vector<std::string>{"spawner"});
}

TEST_F(EnvironmentTest, TheFirstLoadPutsAnAnimatedCopyInPlaceOfTheTrainerAndLaterLoadsKeepIt) {
  ASSERT_TRUE(Load());
  PropLists& lists = record().environment.lists;
  EXPECT_EQ(Node(u"trainer01"), nullptr) << "the static trainer left its room";
  ASSERT_EQ(lists.ellipticals->count, 1u);
  // The list's single record holds the copy node itself, so its data is cast straight back to an
  // RTInstance.
  RTInstance copy = static_cast<RTInstance>(lists.ellipticals->first->data);
  EXPECT_TRUE(Listed(record().highlightProps, copy));
  EXPECT_TRUE(Outlined(copy));
  kivo::InstanceRef room;
  kivo::tesk_scene_node::GetNodeRoom(copy, room.out());
  EXPECT_EQ(NameOf(room.get()), "core-exam-2");
  // The rower is handled differently: with no rowing machine asset, the list stays empty and
  // rower01 keeps its place in its room.
  EXPECT_EQ(lists.rowingMachines->count, 0u) << "no rowing machine asset: no copy";
  EXPECT_NE(Node(u"rower01"), nullptr);

  // Each node's scene handle is issued through the same table, so after the second load the
  // numbers show whether a held handle still names the same prop.
  const auto numbersOf = [&](const std::vector<RTInstance>& nodes) {
    std::vector<uint32_t> numbers;
    for (RTInstance node : nodes) numbers.push_back(record().sceneHandles->Issue(node));
    return numbers;
  };
  // This is a snapshot of the highlighted props and their numbers, taken before the second load
  // for comparison afterwards.
  const std::vector<RTInstance> highlighted = Nodes(record().highlightProps);
  const std::vector<uint32_t> numbers = numbersOf(highlighted);

  ASSERT_TRUE(Load());
  ASSERT_EQ(lists.ellipticals->count, 1u);
  EXPECT_EQ(lists.ellipticals->first->data, copy);
  EXPECT_EQ(Nodes(record().highlightProps), highlighted) << "the same props in the same order, the copy among them";
  EXPECT_EQ(numbersOf(highlighted), numbers) << "a prop's number held across the load names the same prop";
}

// A copy node by node: the placement, the object, flags 0x59, a player for a node with modifiers,
// and the children.
TEST_F(EnvironmentTest, TheAnimatedCopyCopiesEachNodesObjectFlagsPlayerAndChildren) {
  // Gives the elliptical asset's root a rigid player with rate 1.5 before the load. The copy
  // should then carry a player of its own with the same rate.
  kivo::InstanceRef asset;
  kivo::InstanceRef assetRoot;
  ASSERT_TRUE(core().GetInstanceByName(nullptr, u"Root:Animated Objects:Assets:SceneTrees:Elliptical_Trainer_New",
                                       asset.out(), 0));
  ASSERT_TRUE(kivo::plain_scene_tree::GetRootNode(asset.get(), assetRoot.out()));
  kivo::InstanceRef player;
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::rigid::kClassName, player.out(), 0, 0));
  ASSERT_TRUE(kivo::rigid::SetRate(player.get(), 1.5f));
  ASSERT_TRUE(kivo::scene_node::AddModifier(assetRoot.get(), player.get()));
  ASSERT_TRUE(Load());
  ASSERT_EQ(record().environment.lists.ellipticals->count, 1u);
  RTInstance copy = static_cast<RTInstance>(record().environment.lists.ellipticals->first->data);
  uint32_t state = 0;
  kivo::tesk_scene_node::GetStateWord(copy, &state);
  // Only the low 16 bits of the state word are compared, so the upper bits may hold anything.
  EXPECT_EQ(state & 0xFFFFu, 0x59u);
  const RTInstance* modifiers = nullptr;
  uint32_t count = 0;
  ASSERT_TRUE(kivo::scene_node::GetModifierList(copy, &modifiers, &count));
  ASSERT_EQ(count, 1u);
  EXPECT_NE(modifiers[0], player.get()) << "a player of its own";
  float rate = 0;
  kivo::rigid::GetRate(modifiers[0], &rate);
  EXPECT_EQ(rate, 1.5f);
  // The copy's first child must carry the TrainerPedals model, with the same low flags and an
  // outline, so the children are copied as well.
  kivo::InstanceRef child;
  kivo::InstanceRef pedals;
  ASSERT_TRUE(kivo::scene_node::GetFirstChild(copy, child.out()));
  ASSERT_NE(child.get(), nullptr);
  ASSERT_TRUE(kivo::scene_node::GetEntity(child.get(), pedals.out()));
  EXPECT_EQ(NameOf(pedals.get()), "TrainerPedals");
  kivo::tesk_scene_node::GetStateWord(child.get(), &state);
  EXPECT_EQ(state & 0xFFFFu, 0x59u);
  EXPECT_TRUE(Outlined(child.get())) << "the trainer's copies are outlined";
  RTBool has = 0;
  RTFVector3D min{}, max{};
  // The copy's obstacle box must be set, with min.x at -0.5 and max.z at 0.5.
  ASSERT_TRUE(kivo::scene_node::GetObstacleBox(copy, &has, &min, &max));
  EXPECT_TRUE(has) << "the model's box, in the node's own space";
  EXPECT_EQ(min.x, -0.5f);
  EXPECT_EQ(max.z, 0.5f);
}

// Each load takes two pathfinders. The test holds its own reference to the first one across a
// second load. The count must still be 2 afterwards and the slot must hold the same instance, so
// the second load reuses that pathfinder and gives back the reference taken by the first load; if
// it kept both, the count would be above 2.
TEST_F(EnvironmentTest, EachLoadTakesTheFoldersGraphsAndGivesBackTheOnesBefore) {
  ASSERT_TRUE(Load());
  ASSERT_EQ(record().pathfinderCount, 2u);
  const kivo::InstanceRef first(record().pathfinders[0]);
  core().ResolveHandle(nullptr, first.get());
  ASSERT_TRUE(Load());
  ASSERT_EQ(record().pathfinderCount, 2u);
  uint32_t references = 0;
  core().GetRefCount(nullptr, first.get(), &references);
  EXPECT_EQ(references, 2u) << "the game holds one reference, the test the other";
  EXPECT_EQ(record().pathfinders[0], first.get());
}

// The perk list and the two HUD lists after it start every load empty, like the prop lists.
TEST_F(EnvironmentTest, EachLoadEmptiesThePerkListAndTheTwoHudLists) {
  // Static storage keeps the appended address valid after the test. Only the list count is checked
  // afterwards, not the entry's contents.
  static int entry = 0;
  for (kivo::List* list : {record().perkList, record().hudLists[0], record().hudLists[1]}) {
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(kivo::ListAppend(list, &entry));
  }
  ASSERT_TRUE(Load());
  for (kivo::List* list : {record().perkList, record().hudLists[0], record().hudLists[1]}) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count, 0u);
  }
}

// Scenario 16 gives no gym view, scenarios 0 and 15 give the unwrecked gym, and scenarios 5 and 6
// give the wrecked one.
TEST_F(EnvironmentTest, TheGymViewFollowsTheScenarioAndAMissingCameraIsReported) {
  const struct {
    int32_t scenario;
    const char* view;  // empty: none
  } cases[] = {
      {16, ""}, {0, "cam-gym-unwrecked"}, {5, "cam-gym-wrecked"}, {6, "cam-gym-wrecked"}, {15, "cam-gym-unwrecked"}};
  for (const auto& c : cases) {
    // This is cleared before each load so that the load looks the views up again under the new
    // scenario; otherwise the expectations could not differ from one case to the next.
    record().environment.cameraViewsResolved = 0;
    record().scenarioIndex = c.scenario;
    ASSERT_TRUE(Load()) << c.scenario;
    // Slot 12 of cameraViews holds the gym view. A null slot is compared as an empty name.
    RTInstance view = record().environment.cameraViews[12];
    EXPECT_EQ(view ? NameOf(view) : "", c.view) << c.scenario;
  }
  // Slot 0 resolves while slot 1 stays null, and the missing camera's full path is written to the
  // log.
  EXPECT_NE(record().environment.cameraViews[0], nullptr);
  EXPECT_EQ(record().environment.cameraViews[1], nullptr);
  EXPECT_GE(Logged("Root:Tesk:Assets:TeskSceneNodes:cam-trauma-1"), 1u);
}

TEST_F(EnvironmentTest, TheShowerStallIsFoundOnceItsDoorSetUpAndTheMissingStallsLeftOut) {
  ASSERT_TRUE(Load());
  game::EnvironmentState& environment = record().environment;
  ASSERT_NE(environment.showers[0].stall, nullptr);
  EXPECT_EQ(environment.lists.showers->count, 1u);
  // The door's closed angle is π/2, within 1e-5.
  EXPECT_NEAR(environment.showers[0].swing.closedAngle, 1.5707963f, 1e-5f);
  void* entry = nullptr;
  // The shower table is keyed by the stall's scene handle and points at the showers entry itself,
  // not at a copy of it.
  const uint32_t key = record().sceneHandles->Issue(environment.showers[0].stall);
  ASSERT_TRUE(kivo::HashTableLookup(environment.showerTable, key, &entry));
  EXPECT_EQ(entry, &environment.showers[0]);
  EXPECT_EQ(environment.showers[1].stall, nullptr);
  // The door is left part-way open. The next load must set it back to its closed angle.
  environment.showers[0].swing.currentAngle = 0.2f;
  ASSERT_TRUE(Load());
  EXPECT_EQ(environment.showers[0].swing.currentAngle, environment.showers[0].swing.closedAngle);
}

// One failing load: a label for the messages, the environment index to load, the scenario to set,
// and the log line it must add.
struct FailureCase {
  const char* what;
  uint32_t environment;
  int32_t scenario;
  const char* message;  // empty: none
};

TEST_F(EnvironmentTest, AFailedLoadSaysWhyAndLeavesInputOnAndTheCursorNormal) {
  const FailureCase cases[] = {
      {"no scene tree", 1, 0, "Cannot locate the environment's scenetree"},
      {"no first room", 2, 0, ""},
      {"no pathfinding folder", 3, 0, ""},
      {"no scenario", 0, -1, "RTTeskGame::LoadEnvironment() -- Cannot read a scenario of zero or more"},
  };
  for (const FailureCase& c : cases) {
    record().scenarioIndex = c.scenario;
    // The log is shared across cases, so the count is taken before the load and must grow by
    // exactly one. Cases with an empty message skip the log check.
    const size_t before = c.message[0] ? Logged(c.message) : 0;
    // The cursor record is cleared so that each case must show exactly one busy cursor followed by
    // the normal cursor.
    Cursors().clear();
    EXPECT_FALSE(Load(c.environment)) << c.what;
    if (c.message[0]) {
      EXPECT_EQ(Logged(c.message), before + 1) << c.what;
    }
    // After every failure the library's loading flag must be back at 0.
    EXPECT_EQ(record().library->loading, 0u) << c.what;
    EXPECT_EQ(Cursors(), (std::vector<uint32_t>{game::kBusyCursor, game::kNormalCursor})) << c.what;
  }
  Cursors().clear();
  // Index 5 is rejected before any loading starts, so no cursor change is recorded at all.
  EXPECT_FALSE(Load(5));
  EXPECT_EQ(Logged("RTTeskGame::SetEnvironment() -- Unrecognized environment index passed in"), 1u);
  EXPECT_TRUE(Cursors().empty()) << "nothing was loaded";
}

// The load of environment 4 places the root in BrellinRoom1. Switching to environment 0 keeps the
// same root, camera, follow node and speech source instances. It moves the root into core-exam-2,
// which becomes the world node, and removes it from the old room's node list.
TEST_F(EnvironmentTest, SwitchingEnvironmentsReusesTheRootCameraFollowNodeAndSpeechSource) {
  ASSERT_TRUE(Load(4));
  const RTInstance root = record().rootNode;
  const RTInstance camera = record().environment.cameraNode;
  const RTInstance follow = record().followNode;
  const RTInstance speech = record().speechSource;
  kivo::InstanceRef oldRoom;
  kivo::tesk_scene_node::GetNodeRoom(root, oldRoom.out());
  EXPECT_EQ(NameOf(oldRoom.get()), "BrellinRoom1");
  ASSERT_TRUE(Load(0));
  EXPECT_EQ(record().rootNode, root);
  EXPECT_EQ(record().environment.cameraNode, camera);
  EXPECT_EQ(record().followNode, follow);
  EXPECT_EQ(record().speechSource, speech);
  kivo::InstanceRef room;
  kivo::tesk_scene_node::GetNodeRoom(root, room.out());
  EXPECT_EQ(room.get(), record().worldNode);
  EXPECT_EQ(NameOf(room.get()), "core-exam-2");
  kivo::List* oldNodes = nullptr;
  kivo::room::GetNodeList(oldRoom.get(), &oldNodes);
  EXPECT_FALSE(Listed(oldNodes, root)) << "the root left the old world room";
  EXPECT_EQ(record().environment.index, 0u);
}

}  // namespace
