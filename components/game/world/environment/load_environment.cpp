// The environment loader: the talking-head scene, the scene tree, the scenario's rooms and their
// props, the first room and the pathfinding graphs. Every reference the walk takes is given back;
// the fields keep one each.
#include <algorithm>
#include <string>
#include <vector>

#include "basketball.h"
#include "environment.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/numeric.h"
#include "kivo/support/wide_string.h"
#include "loading_screen.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::game {

namespace {

// The room a named environment starts in.
struct FirstRoom {
  const char16_t* environment;
  const char16_t* room;
};

constexpr FirstRoom kFirstRooms[] = {
    {u"Tesk", u"core-exam-2"},   {u"tesk11_hard landing", u"roof-etz"}, {u"object_review", u"BrellinRoom1"},
    {u"03_HK", u"BrellinRoom1"}, {u"Tesk_Test", u"BrellinRoom1"},       {u"tesk09_BowlingAlley", u"alley_a"},
};

// WideStrEqualNoCase returns 0 on a match, so this is a case-insensitive equality test.
bool IsNamed(const char16_t* name, const char16_t* known) { return kivo::WideStrEqualNoCase(name, known) == 0; }

// An empty reference comes back when the path names nothing.
kivo::InstanceRef Lookup(const std::u16string& path) {
  kivo::InstanceRef found;
  Core().GetInstanceByName(nullptr, path.c_str(), found.out(), 0);
  return found;
}

// The scenario comes from the script's "Persistents" once, while the game has none; a missing or
// negative value fails the load.
bool TakeScenario(GamePrivateData& game) {
  // The scenario is read only while scenarioIndex is negative. Once set, every later load reuses
  // it.
  if (game.scenarioIndex >= 0) return true;
  varno::RTVarnoConstantValue persistents{};
  varno::RTVarnoConstantValue value{};
  // The reads short-circuit, so a failed "Persistents" read never dereferences its pointer.
  if (!ReadAttribute(game, game.gameObject, u"Persistents", varno::kFirstClassType, &persistents) ||
      !ReadAttribute(game, static_cast<ScriptObject>(persistents.value.pointer), u"scenario", varno::kTypeNumber,
                     &value) ||
      value.value.number < 0) {
    Report(u"RTTeskGame::LoadEnvironment() -- Cannot read a scenario of zero or more from Persistents");
    return false;
  }
  game.scenarioIndex = value.value.number;
  return true;
}

// The nodes of the room, taken before any is sorted: sorting may replace a node in its room.
std::vector<RTInstance> NodesOf(RTInstance room) {
  // The node pointers are copied out, so a list that changes while its nodes are sorted does not
  // disturb the walk.
  kivo::List* nodes = nullptr;
  std::vector<RTInstance> taken;
  if (kivo::room::GetNodeList(room, &nodes))
    for (RTInstanceRecord* node : kivo::ListItems<RTInstanceRecord>(nodes)) taken.push_back(node);
  return taken;
}

void Sort(RTInstance self, GamePrivateData& game, RTInstance node) {
  // The loading screen is pumped before each node, so it keeps updating through a long sort.
  method::PumpLoadingScreen(self, nullptr, 0, nullptr, nullptr, nullptr);
  SortPropNode(self, game, node);
}

// Each room's nodes in its list's order, then the animated copies the sorting put at its end: a
// later load, which finds the copies in the list, sorts the same props in the same order.
void SortRooms(RTInstance self, GamePrivateData& game) {
  // Suppose a room lists A and B, and sorting B appends its copy B'. The first pass sorts A and B;
  // the second sees A, B and B' and sorts only B'.
  uint32_t count = 0;
  tesk::scene_tree::GetRoomCount(game.sceneTree, &count);
  for (uint32_t i = 0; i < count; ++i) {
    kivo::InstanceRef room;
    if (!tesk::scene_tree::GetRoomN(game.sceneTree, i, room.out())) continue;
    const std::vector<RTInstance> listed = NodesOf(room.get());
    for (RTInstance node : listed) Sort(self, game, node);
    for (RTInstance node : NodesOf(room.get()))
      if (std::find(listed.begin(), listed.end(), node) == listed.end()) Sort(self, game, node);
  }
}

bool FindFirstRoom(RTInstance self, GamePrivateData& game, const char16_t* name) {
  Report(u"Getting first room");
  // For "Tesk", the cameras and showers are set up before the room lookup, so they are in place
  // even if the lookup then fails.
  if (IsNamed(name, u"Tesk")) {
    ResolveSecurityCameras(game);
    SetUpShowerStalls(self, game);
  }
  const FirstRoom* row = nullptr;
  for (const FirstRoom& known : kFirstRooms)
    if (IsNamed(name, known.environment)) row = &known;
  // An environment missing from kFirstRooms fails the load.
  if (!row) return false;
  kivo::InstanceRef room = Lookup(kivo::Format(u"Root:%s:Assets:Rooms:%s", name, row->room));
  if (!room.get()) return false;
  // firstRoom and worldNode both hold the same room.
  Hold(game.environment.firstRoom, room.get());
  Hold(game.worldNode, room.get());
  Report(u"Done getting the first room");
  return true;
}

// The count may be 0, and the array is freed and cleared either way.
void ReleasePathfinders(GamePrivateData& game) {
  for (uint32_t i = 0; i < game.pathfinderCount; ++i) Release(game.pathfinders[i]);
  Core().ArrayFree(nullptr, game.pathfinders);
  game.pathfinders = nullptr;
  game.pathfinderCount = 0;
}

// "object_review" uses the Tesk environment's pathfinding folder.
kivo::InstanceRef PathfindingFolder(const char16_t* name) {
  return Lookup(IsNamed(name, u"object_review") ? std::u16string(u"Root:Tesk:Assets:Pathfinding")
                                                : kivo::Format(u"Root:%s:Assets:Pathfinding", name));
}

bool TakePathfinders(GamePrivateData& game, const char16_t* name) {
  // The old graphs go first, so a failed lookup leaves the game with none.
  ReleasePathfinders(game);
  kivo::InstanceRef folder = PathfindingFolder(name);
  uint32_t count = 0;
  void* array = nullptr;
  // With no children, nothing is allocated: pathfinders stays null and the call still succeeds
  // with a count of 0.
  if (!folder.get() || !Core().GetChildCount(nullptr, folder.get(), &count) ||
      (count && !Core().ArrayAlloc(nullptr, sizeof(RTInstance), count, &array, 1)))
    return false;
  game.pathfinders = static_cast<RTInstance*>(array);
  // ReleasePathfinders later gives back each child taken here.
  for (uint32_t i = 0; i < count; ++i) Core().GetChild(nullptr, folder.get(), i, &game.pathfinders[i]);
  game.pathfinderCount = count;
  return true;
}

bool Load(RTInstance self, GamePrivateData& game, const char16_t* name) {
  // The steps run in this order: the scene handles restart and the prop lists are emptied before
  // any sorting, and the scenario must be known before LoadScenarioN.
  if (!BuildHeadScene(game)) return false;
  Report(u"LoadEnvironment()");
  if (game.sceneHandles) game.sceneHandles->Restart();
  ReleaseCourt(game);
  if (!EmptyPropLists(game)) return false;
  kivo::InstanceRef tree = Lookup(kivo::Format(u"Root:%s:Assets:TeskSceneTrees:TeskSceneTree1", name));
  if (!tree.get()) {
    Report(u"Cannot locate the environment's scenetree");
    return false;
  }
  Hold(game.sceneTree, tree.get());
  if (!TakeScenario(game)) return false;
  tesk::scene_tree::LoadScenarioN(game.sceneTree, static_cast<uint32_t>(game.scenarioIndex));
  tesk::scene_tree::UpdateQuadTree(game.sceneTree);
  SortRooms(self, game);
  // Numbering runs only after every room has been sorted.
  NumberPropNodes(game);
  if (!FindFirstRoom(self, game, name)) return false;
  // The clock is in seconds and the update takes milliseconds: 12.5 s gives 12500.
  tesk::scene_tree::UpdateTransforms(game.sceneTree, kivo::FloatToInt<uint32_t>(game.gameClock * 1000.0));
  return TakePathfinders(game, name);
}

}  // namespace

// The loading flag and busy cursor are cleared whether Load succeeds or fails. Only success sets
// firstLoadDone.
RTSuccess LoadEnvironment(RTInstance self, const char16_t* name) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !name) return kRTFailure;
  GameLibrary& library = Library();
  library.loading = 1;
  method::SetMouseCursorC(self, kBusyCursor);
  BeginLoadingScreen(*game);
  const bool loaded = Load(self, *game, name);
  if (loaded) {
    // The ceiling chunk is released after every successful load.
    Release(game->environment.nodes.ceilingChunk);
    SetUpCourt(*game);
    // The characters' floor is made with the level, under its loading screen.
    if (game->actorComponent) kivo::actor::PrepareFloor(game->actorComponent);
    Report(u"Done LoadEnvironment()");
    library.firstLoadDone = 1;
  }
  method::SetMouseCursorC(self, kNormalCursor);
  library.loading = 0;
  return loaded ? kRTSuccess : kRTFailure;
}

// The children are counted without being held. A missing folder or a failed count gives 0.
uint32_t PathfindingPlannerCount(const char16_t* name) {
  kivo::InstanceRef folder = PathfindingFolder(name);
  uint32_t count = 0;
  if (!folder.get() || !Core().GetChildCount(nullptr, folder.get(), &count)) return 0;
  return count;
}

}  // namespace tesk::game
