// The stand-in for the game component: see game_standin_calls.h.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "kivo/actor/actor_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/component_kit.h"
#include "kivo/support/format.h"
#include "kivo/support/handle_table.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/list.h"
#include "kivo/support/numeric.h"
#include "tesk/game_standin_calls.h"
#include "tesk/scene/scene_tree_calls.h"
#include "varno/call_cells.h"

namespace {

using namespace kivo;
namespace game = tesk::game;
namespace standin = tesk::game_standin;

constexpr uint32_t kOwnTable = game::kLevel + 4;
// The word in the instance that holds the GameState pointer. objectSize is kStateWord + 4, so this
// is the object's last word, and StateOf reads it for every method that needs state.
constexpr uint32_t kStateWord = game::kLevel + 8;

// Per-instance state, created by Construct and ended by Destroy. Destroy gives back the references
// held in sceneTree, playerEntity and graphs, and frees the actor list and handle table.
struct GameState {
  // Set by SetVM and also by each StepFrame to the calling script's VM. GetVM hands it out
  // unchanged, without taking a reference.
  void* vm = nullptr;
  RTInstance sceneTree = nullptr;     // one reference held
  RTInstance playerEntity = nullptr;  // one reference held
  List* actors = nullptr;
  // AddActor pre-increments this, so the first wrapper with a head render gets 1 and the next gets
  // 2. Wrappers without a render get 0 and do not advance it.
  uint32_t lastHeadTexture = 0;  // the head texture given last; 0 before the first
  // StepFrame adds to it and SetClock overwrites it. GetClockSeconds reads it as a double; the
  // other clock readers narrow it to float.
  double clock = 0.0;  // seconds
  // Created by Construct to hold instances. IssueSceneHandle adds entries and ResolveSceneHandle
  // looks them up.
  HandleTable* sceneHandles = nullptr;
  std::vector<RTInstance> graphs;  // the environment's route planners by kind; one reference each
  // Stored inverted so that the zero default means the overlays show: WorldOverlaysShow answers 1
  // until SetOverlaysShown is called with 0.
  uint32_t overlaysHidden = 0;     // the actors' overlays do not show
};

// Returns null where no state was made; every method that reads state checks for that and fails.
GameState* StateOf(RTInstance self) { return StateIn<GameState>(self, kStateWord); }

// Builds "RTTeskGame.<method>(<arguments>)" and prints it to the debug output. With the default
// empty arguments, Record(u"AddActor") prints "RTTeskGame.AddActor()".
void Record(const char16_t* method, std::u16string_view arguments = u"") {
  const std::u16string line = std::u16string(u"RTTeskGame.") + method + u"(" + std::u16string(arguments) + u")";
  ModuleCore()->DebugPrint(nullptr, line.c_str());
}

// A call of the overlays' methods, printed with its arguments.
template <class... Args>
RTSuccess Printed(const char16_t* method, const char16_t* format, const Args&... args) {
  // Always succeeds, because the overlay methods only report. The arguments are filled into the
  // format by Format.
  Record(method, Format(format, args...));
  return kRTSuccess;
}

// Holds `instance` in `held` with a reference, giving up the one held before.
RTSuccess Hold(RTInstance* held, RTInstance instance) {
  // The new reference is taken first and the old one is released only if that succeeds. A failed
  // take therefore leaves held unchanged, and re-holding the same instance takes a second
  // reference before dropping the first. Passing null takes nothing and only releases.
  if (instance && !ModuleCore()->ResolveHandle(nullptr, instance)) return kRTFailure;
  if (*held) ModuleCore()->ReleaseInstance(nullptr, *held);
  *held = instance;
  return kRTSuccess;
}

// Hands out a held instance with a reference for the caller; null (and success) for none.
RTSuccess HandOut(RTInstance held, RTInstance* out) {
  // A null out pointer fails before anything is written.
  if (!out) return kRTFailure;
  *out = held;
  // A null held value succeeds with a null output, which GetSceneTree and GetPathfindingObject
  // pass on. GetPlayerEntity checks for null itself so that it fails instead.
  return held ? ModuleCore()->ResolveHandle(nullptr, held) : kRTSuccess;
}

// If making the state or the actor list fails, the state is ended and construction fails. The
// handle table is made only after both have succeeded.
RTSuccess Construct(RTInstance self) {
  GameState* game = MakeState<GameState>(self, kStateWord);
  if (game && ListCreate(&game->actors)) {
    game->sceneHandles = new HandleTable(HandleTable::Holds::kInstances);
    return kRTSuccess;
  }
  EndState<GameState>(self, kStateWord);
  return kRTFailure;
}

// Releases the one reference per graph that ChildrenOf took, and empties the vector so the next
// LoadEnvironment starts from none.
void ReleaseGraphs(GameState& game) {
  for (RTInstance graph : game.graphs) ModuleCore()->ReleaseInstance(nullptr, graph);
  game.graphs.clear();
}

// Releases the graphs, the scene tree and the player body (through Hold with null), then the list
// and the handle table. The state is ended and the call succeeds even when no state was found.
RTSuccess Destroy(RTInstance self) {
  if (GameState* game = StateOf(self)) {
    ReleaseGraphs(*game);
    Hold(&game->sceneTree, nullptr);
    Hold(&game->playerEntity, nullptr);
    ListDestroy(game->actors);
    delete game->sceneHandles;
  }
  EndState<GameState>(self, kStateWord);
  return kRTSuccess;
}

RTSuccess GetVM(RTInstance self, varno::RTVarnoVM** vm) {
  GameState* game = StateOf(self);
  if (!game || !vm) return kRTFailure;
  *vm = static_cast<varno::RTVarnoVM*>(game->vm);
  return kRTSuccess;
}

RTSuccess GetSceneTree(RTInstance self, RTInstance* tree) {
  GameState* game = StateOf(self);
  return game ? HandOut(game->sceneTree, tree) : kRTFailure;
}

// Draws nothing; the call is only recorded so that tests see it in order.
RTSuccess RenderAOI(RTInstance, RTInstance) {
  Record(u"RenderAOI");
  return kRTSuccess;
}

// Hands out the list itself, so the caller sees later AddActor and RemoveActor changes.
RTSuccess GetActorList(RTInstance self, List** actors) {
  GameState* game = StateOf(self);
  if (!game || !actors) return kRTFailure;
  *actors = game->actors;
  return kRTSuccess;
}

// As the game does, a wrapper registered has its head texture made from the head render it has by
// then; the stand-in's textures are numbers of its own.
RTSuccess AddActor(RTInstance self, RTTeskActorWrapper* wrapper) {
  // The call is recorded before any check, so calls that fail are printed too.
  Record(u"AddActor");
  GameState* game = StateOf(self);
  ListLink* listed = nullptr;
  if (!game || !wrapper) return kRTFailure;
  // A wrapper that is already listed is not appended again, keeps its head texture, and the call
  // succeeds.
  if (ListFind(game->actors, wrapper, &listed, nullptr)) return kRTSuccess;
  // For example, wrappers added in the order with-render, without, with-render get textures 1, 0
  // and 2.
  wrapper->HeadTexture = wrapper->HeadRender ? ++game->lastHeadTexture : 0;
  return ListAppend(game->actors, wrapper);
}

RTSuccess RemoveActor(RTInstance self, RTTeskActorWrapper* wrapper) {
  Record(u"RemoveActor");
  GameState* game = StateOf(self);
  if (!game || !wrapper) return kRTFailure;
  // ListRemove is repeated until it fails, so every entry of the wrapper is removed. Removing a
  // wrapper that is not listed still succeeds.
  while (ListRemove(game->actors, wrapper)) {
  }
  return kRTSuccess;
}

// Shared body for AddNode, FXActorRemove and RemovePatientC. It prints the template name, then
// succeeds only when state exists and the argument is non-null.
template <const char16_t* kName, class Argument>
RTSuccess Recorded(RTInstance self, Argument argument) {
  Record(kName);
  return StateOf(self) && argument ? kRTSuccess : kRTFailure;
}
// These are namespace-scope arrays so that their addresses can be used as Recorded's template
// argument.
constexpr char16_t kAddNode[] = u"AddNode";
constexpr char16_t kFXActorRemove[] = u"FXActorRemove";
constexpr char16_t kRemovePatientC[] = u"RemovePatientC";

RTSuccess RemoveNode(RTInstance self, RTInstance node) {
  Record(u"RemoveNode");
  if (!StateOf(self) || !node) return kRTFailure;
  InstanceRef room;
  // Only a node of the scene-node class is asked for its room. Any other node, or a node in no
  // room, is left alone, the room's RemoveNode result is ignored, and the call succeeds.
  if (ModuleCore()->IsKindOfByName(nullptr, node, kivo::tesk_scene_node::kClassName) &&
      kivo::tesk_scene_node::GetNodeRoom(node, room.out()) && room.get())
    kivo::room::RemoveNode(room.get(), node);
  return kRTSuccess;
}

// Fails when no body is set, unlike GetSceneTree, which hands out null.
RTSuccess GetPlayerEntity(RTInstance self, RTInstance* body) {
  Record(u"GetPlayerEntity");
  GameState* game = StateOf(self);
  return game && game->playerEntity ? HandOut(game->playerEntity, body) : kRTFailure;
}

// Script form: ignores the symbol and the arguments, and writes the clock narrowed to float into
// the result cell's real value.
RTSuccess GetCurrentTime(RTInstance self, varno::RTVarnoSymbol*, uint32_t, varno::RTVarnoConstantValue*,
                         varno::RTVarnoConstantValue* result, varno::RTVarnoVM*) {
  GameState* game = StateOf(self);
  if (!game || !result) return kRTFailure;
  result->value.real = static_cast<float>(game->clock);
  return kRTSuccess;
}

// The clock times `rate`: 1 for the current time, 0.5 for the game time.
RTSuccess ReadClock(RTInstance self, double rate, float* seconds) {
  GameState* game = StateOf(self);
  if (!game || !seconds) return kRTFailure;
  *seconds = static_cast<float>(game->clock * rate);
  return kRTSuccess;
}

RTSuccess GetCurrentTimeC(RTInstance self, float* seconds) { return ReadClock(self, 1.0, seconds); }

RTSuccess GetGameTimeC(RTInstance self, float* seconds) { return ReadClock(self, 0.5, seconds); }

// Returns the double as kept, with no float narrowing.
RTSuccess GetClockSeconds(RTInstance self, double* seconds) {
  GameState* game = StateOf(self);
  if (!game || !seconds) return kRTFailure;
  *seconds = game->clock;
  return kRTSuccess;
}

// The wrapper is not printed, only the coordinates; the same holds for DrawPatientToolTip.
RTSuccess DrawDoctorToolTip(RTInstance, RTTeskActorWrapper*, int32_t x, int32_t y) {
  return Printed(u"DrawDoctorToolTip", u"%d, %d", x, y);
}

RTSuccess DrawPatientToolTip(RTInstance, RTTeskActorWrapper*, int32_t x, int32_t y) {
  return Printed(u"DrawPatientToolTip", u"%d, %d", x, y);
}

RTSuccess DrawMasterIcon(RTInstance, const char16_t* name, int32_t x, int32_t y, int32_t width, int32_t height) {
  return Printed(u"DrawMasterIcon", u"%s, %d, %d, %d, %d", name, x, y, width, height);
}

// Prints "RTTeskGame.SetPatientObject()"; the symbol is not printed.
RTSuccess SetPatientObject(RTInstance, varno::RTVarnoSymbol*) { return Printed(u"SetPatientObject", u""); }

RTSuccess SetClickOnActor(RTInstance, varno::RTVarnoSymbol*, uint32_t count, varno::RTVarnoCallArg* arguments,
                          varno::RTVarnoCallArg*, varno::RTVarnoVM*) {
  // Prints only the first argument's number, without checking its type. It prints 0 when there are
  // no arguments or the array is null.
  return Printed(u"SetClickOnActor", u"%d", count > 0 && arguments ? arguments[0].value.number : 0);
}

RTSuccess OpenPatientMenu(RTInstance, uint32_t x, uint32_t y, uint32_t security, uint32_t decontamination) {
  return Printed(u"OpenPatientMenu", u"%u, %u, %u, %u", x, y, security, decontamination);
}

// The colour pointer is left out of the printed line.
RTSuccess RenderTextBubble(RTInstance, int32_t x, int32_t y, int32_t length, int32_t height, const RTFColorRGB*,
                           int32_t bubble, int32_t total) {
  return Printed(u"RenderTextBubble", u"%d, %d, %d, %d, %d, %d", x, y, length, height, bubble, total);
}

RTSuccess DisplayGambitIcon(RTInstance, int32_t x, int32_t y, int8_t gambit, uint32_t highlight) {
  return Printed(u"DisplayGambitIcon", u"%d, %d, %d, %u", x, y, gambit, highlight);
}

RTSuccess DisplayHeadShot(RTInstance, int32_t x, int32_t y, uint32_t texture, uint32_t highlight,
                          const char16_t* caption) {
  return Printed(u"DisplayHeadShot", u"%d, %d, %u, %u, %s", x, y, texture, highlight, caption);
}

RTSuccess DisplayGossip(RTInstance, int32_t x, int32_t y, const char16_t* text1, const char16_t* text2,
                        const char16_t* text3, const char16_t* text4, const char16_t* text5, uint32_t head1,
                        uint32_t head2) {
  return Printed(u"DisplayGossip", u"%d, %d, %s, %s, %s, %s, %s, %u, %u", x, y, text1, text2, text3, text4, text5,
                 head1, head2);
}

RTSuccess WorldOverlaysShow(RTInstance self, uint32_t* shows) {
  GameState* game = StateOf(self);
  if (!game || !shows) return kRTFailure;
  *shows = game->overlaysHidden ? 0 : 1;
  return kRTSuccess;
}

// If the handle resolves to nothing, or no state exists, *object is null and the call fails with
// no reference taken. On success the caller owns one reference.
RTSuccess ResolveSceneHandle(RTInstance self, uint32_t handle, RTInstance* object) {
  GameState* game = StateOf(self);
  if (!object) return kRTFailure;
  *object = game ? static_cast<RTInstance>(game->sceneHandles->Resolve(handle)) : nullptr;
  return *object ? ModuleCore()->ResolveHandle(nullptr, *object) : kRTFailure;
}

RTSuccess IssueSceneHandle(RTInstance self, RTInstance node, uint32_t* handle) {
  GameState* game = StateOf(self);
  if (!game || !handle) return kRTFailure;
  *handle = game->sceneHandles->Issue(node);
  // kNoHandle from Issue means no number could be given, and the call fails.
  return *handle != kNoHandle ? kRTSuccess : kRTFailure;
}

// The planner is nulled before the range check. With three graphs found, kinds 0 to 2 hand out a
// planner and kind 3 fails, leaving null.
RTSuccess GetPathfindingObject(RTInstance self, uint32_t kind, RTInstance* planner) {
  GameState* game = StateOf(self);
  if (!game || !planner) return kRTFailure;
  *planner = nullptr;
  return kind < game->graphs.size() ? HandOut(game->graphs[kind], planner) : kRTFailure;
}

// The children of the folder, in index order, with a reference each.
bool ChildrenOf(const std::u16string& path, std::vector<RTInstance>* children) {
  InstanceRef folder;
  uint32_t count = 0;
  if (!ModuleCore()->GetInstanceByName(nullptr, path.c_str(), folder.out(), 0) ||
      !ModuleCore()->GetChildCount(nullptr, folder.get(), &count))
    return false;
  for (uint32_t i = 0; i < count; ++i) {
    RTInstance child = nullptr;
    if (ModuleCore()->GetChild(nullptr, folder.get(), i, &child)) children->push_back(child);
  }
  return true;
}

// The actor component with a reference; null where none is made.
InstanceRef ActorComponent() {
  InstanceRef actor;
  ModuleCore()->GetFirstInstanceByString(nullptr, kivo::actor::kClassName, actor.out(), 0, nullptr);
  return actor;
}

// The steps run in order (find the tree, load scenario 0, update its quad tree, gather the
// graphs), and && stops at the first one that fails.
RTSuccess LoadEnvironment(RTInstance self, const char16_t* name) {
  GameState* game = StateOf(self);
  if (!game || !name) return kRTFailure;
  // A name of "Ward" gives "Root:Ward:Assets:", to which "TeskSceneTrees:TeskSceneTree1" and
  // "Pathfinding" are appended.
  const std::u16string environment = std::u16string(u"Root:") + name + u":Assets:";
  InstanceRef tree;
  std::vector<RTInstance> graphs;
  const bool loaded =
      ModuleCore()->GetInstanceByName(nullptr, (environment + u"TeskSceneTrees:TeskSceneTree1").c_str(), tree.out(),
                                      0) &&
      tesk::scene_tree::LoadScenarioN(tree.get(), 0) && tesk::scene_tree::UpdateQuadTree(tree.get()) &&
      ChildrenOf(environment + u"Pathfinding", &graphs);
  // On failure, the references ChildrenOf took are given back, and the held tree and graphs stay
  // as they were.
  if (!loaded) {
    for (RTInstance graph : graphs) ModuleCore()->ReleaseInstance(nullptr, graph);
    return kRTFailure;
  }
  // The old graphs are released only once every new one has been gathered.
  ReleaseGraphs(*game);
  game->graphs = std::move(graphs);
  // Hold takes its own reference on the tree; the InstanceRef's reference is released when the
  // function returns.
  if (!Hold(&game->sceneTree, tree.get())) return kRTFailure;
  // As the game does once a level has loaded: the characters' floor is made for it.
  if (const InstanceRef actor = ActorComponent(); actor.get()) kivo::actor::PrepareFloor(actor.get());
  return kRTSuccess;
}

RTSuccess StepFrame(RTInstance self, varno::RTVarnoSymbol*, uint32_t count, varno::RTVarnoCallArg* arguments,
                    varno::RTVarnoCallArg*, varno::RTVarnoVM* vm) {
  GameState* game = StateOf(self);
  // Needs at least one argument, of real type.
  if (!game || count < 1 || arguments[0].type != varno::kTypeReal) return kRTFailure;
  // The VM is kept before the actor runs, so GetVM during ProcessC hands out this script's VM.
  game->vm = vm;
  // For example, a clock of 1.25 stepped by 0.5 becomes 1.75, and UpdateTransforms then receives
  // 1750.
  game->clock += arguments[0].value.real;
  // The actor component processes before the scene tree's transforms are updated.
  if (const InstanceRef actor = ActorComponent(); actor.get()) kivo::actor::ProcessC(actor.get());
  if (game->sceneTree)
    tesk::scene_tree::UpdateTransforms(game->sceneTree, FloatToInt<uint32_t>(game->clock * 1000.0L));
  return kRTSuccess;
}

// The sample's scripts send their frequent reports here: a line for the debug output alone.
RTSuccess DebugOutput(RTInstance, varno::RTVarnoSymbol*, uint32_t count, varno::RTVarnoCallArg* arguments,
                      varno::RTVarnoCallArg*, varno::RTVarnoVM*) {
  // Needs one string argument, which is printed as is, without the prefix Record adds.
  if (count < 1 || arguments[0].type != varno::kTypeString) return kRTFailure;
  ModuleCore()->DebugPrint(nullptr, arguments[0].value.text);
  return kRTSuccess;
}

RTSuccess SetVM(RTInstance self, void* vm) {
  GameState* game = StateOf(self);
  if (!game) return kRTFailure;
  game->vm = vm;
  return kRTSuccess;
}

RTSuccess SetSceneTree(RTInstance self, RTInstance tree) {
  GameState* game = StateOf(self);
  return game ? Hold(&game->sceneTree, tree) : kRTFailure;
}

RTSuccess SetClock(RTInstance self, double seconds) {
  GameState* game = StateOf(self);
  if (!game) return kRTFailure;
  game->clock = seconds;
  return kRTSuccess;
}

RTSuccess SetOverlaysShown(RTInstance self, uint32_t shown) {
  GameState* game = StateOf(self);
  if (!game) return kRTFailure;
  // Any nonzero value shows the overlays.
  game->overlaysHidden = shown ? 0 : 1;
  return kRTSuccess;
}

RTSuccess SetPlayerEntity(RTInstance self, RTInstance body) {
  GameState* game = StateOf(self);
  return game ? Hold(&game->playerEntity, body) : kRTFailure;
}

// Each entry names a function, its slot and a parameter text. The script-form methods
// (GetCurrentTime, SetClickOnActor, DebugOutput and StepFrame) have an empty parameter text, and
// kEndOfMethods ends the table.
RTMethodRecord gMethods[] = {
    Method(u"GetVM", GetVM, game::kGetVM, u"RTSuccess", u"void* out oppVM"),
    Method(u"GetSceneTree", GetSceneTree, game::kGetSceneTree, u"RTSuccess", u"RTInstance out ophSceneTree"),
    Method(u"RenderAOI", RenderAOI, game::kRenderAOI, u"RTSuccess", u"RTInstance ahRasterizer"),
    Method(u"GetActorList", GetActorList, game::kGetActorList, u"RTSuccess", u"void* out oppList"),
    Method(u"AddActor", AddActor, game::kAddActor, u"RTSuccess", u"void* apWrapper"),
    Method(u"RemoveActor", RemoveActor, game::kRemoveActor, u"RTSuccess", u"void* apWrapper"),
    Method(u"AddNode", Recorded<kAddNode, RTInstance>, game::kAddNode, u"RTSuccess", u"RTInstance ahNode"),
    Method(u"RemoveNode", RemoveNode, game::kRemoveNode, u"RTSuccess", u"RTInstance ahNode"),
    Method(u"FXActorRemove", Recorded<kFXActorRemove, RTTeskActorWrapper*>, game::kFXActorRemove, u"RTSuccess", u"void* apWrapper"),
    Method(u"RemovePatientC", Recorded<kRemovePatientC, RTTeskActorWrapper*>, game::kRemovePatientC, u"RTSuccess", u"void* apWrapper"),
    Method(u"GetPlayerEntity", GetPlayerEntity, game::kGetPlayerEntity, u"RTSuccess", u"RTInstance out ophBody"),
    Method(u"GetCurrentTime", GetCurrentTime, game::kGetCurrentTime, u"RTSuccess", u""),
    Method(u"GetCurrentTimeC", GetCurrentTimeC, game::kGetCurrentTimeC, u"RTSuccess", u"float out opTime"),
    Method(u"GetGameTimeC", GetGameTimeC, game::kGetGameTimeC, u"RTSuccess", u"float out opTime"),
    Method(u"GetClockSeconds", GetClockSeconds, game::kGetClockSeconds, u"RTSuccess", u"double out opSeconds"),
    Method(u"GetPathfindingObject", GetPathfindingObject, game::kGetPathfindingObject, u"RTSuccess",
           u"uint aKind, RTInstance out ophPlanner"),
    Method(u"DrawDoctorToolTip", DrawDoctorToolTip, game::kDrawDoctorToolTip, u"RTSuccess",
           u"RTTeskActorWrapper in apWrapper, int aX, int aY"),
    Method(u"DrawPatientToolTip", DrawPatientToolTip, game::kDrawPatientToolTip, u"RTSuccess",
           u"RTTeskActorWrapper in apWrapper, int aX, int aY"),
    Method(u"DrawMasterIcon", DrawMasterIcon, game::kDrawMasterIcon, u"RTSuccess",
           u"wchar[] apIconName, int aX, int aY, int aWidth, int aHeight"),
    Method(u"SetPatientObject", SetPatientObject, game::kSetPatientObject, u"RTSuccess", u"VNobject apPatient"),
    Method(u"SetClickOnActor", SetClickOnActor, game::kSetClickOnActor, u"RTSuccess", u""),
    Method(u"OpenPatientMenu", OpenPatientMenu, game::kOpenPatientMenu, u"RTSuccess",
           u"uint aX, uint aY, uint abSecurity, uint abDecon"),
    Method(u"RenderTextBubble", RenderTextBubble, game::kRenderTextBubble, u"RTSuccess",
           u"int aX, int aY, int aLength, int aWidth, RTFColorRGB in aColor, int aBubbleNum, int aTotalBubbles"),
    Method(u"DisplayGambitIcon", DisplayGambitIcon, game::kDisplayGambitIcon, u"RTSuccess",
           u"int aX, int aY, sbyte aGambit, uint aHighlight"),
    Method(u"DisplayHeadShot", DisplayHeadShot, game::kDisplayHeadShot, u"RTSuccess",
           u"int aX, int aY, uint aTexture, uint aHighlight, wchar[] apCaption"),
    Method(u"DisplayGossip", DisplayGossip, game::kDisplayGossip, u"RTSuccess",
           u"int aX, int aY, wchar[] ap1, wchar[] ap2, wchar[] ap3, wchar[] ap4, wchar[] ap5, uint aHead1, "
           u"uint aHead2"),
    Method(u"WorldOverlaysShow", WorldOverlaysShow, game::kWorldOverlaysShow, u"RTSuccess", u"uint out opShows"),
    Method(u"ResolveSceneHandle", ResolveSceneHandle, game::kResolveSceneHandle, u"RTSuccess",
           u"uint aHandle, RTInstance out ophObject"),
    Method(u"DebugOutput", DebugOutput, game::kDebugOutput, u"RTSuccess", u""),
    Method(u"StepFrame", StepFrame, standin::kStepFrame, u"RTSuccess", u""),
    Method(u"IssueSceneHandle", IssueSceneHandle, standin::kIssueSceneHandle, u"RTSuccess",
           u"RTInstance ahNode, uint out opHandle"),
    Method(u"SetVM", SetVM, standin::kSetVM, u"RTSuccess", u"void* apVM"),
    Method(u"SetSceneTree", SetSceneTree, standin::kSetSceneTree, u"RTSuccess", u"RTInstance ahSceneTree"),
    Method(u"SetClock", SetClock, standin::kSetClock, u"RTSuccess", u"double aSeconds"),
    Method(u"SetPlayerEntity", SetPlayerEntity, standin::kSetPlayerEntity, u"RTSuccess", u"RTInstance ahBody"),
    Method(u"LoadEnvironment", LoadEnvironment, standin::kLoadEnvironment, u"RTSuccess", u"wchar[] apName"),
    Method(u"SetOverlaysShown", SetOverlaysShown, standin::kSetOverlaysShown, u"RTSuccess", u"uint aShown"),
    kEndOfMethods,
};

const RTComponentDef gDefinition = MakeComponentDef({
    .className = game::kClassName,
    .parentClassName = u"RTComponent",
    .description = u"A stand-in for the game, for tools and tests that need scene trees and characters before the "
                   u"game exists",
    .objectSize = kStateWord + 4,
    .slotTableSize = standin::kSlotTableSize,
    .firstSlotTableOffset = game::kLevel,
    .secondSlotTableOffset = kOwnTable,
    .methods = gMethods,
    .construct = Construct,
    .destroy = Destroy,
});

}  // namespace

KIVO_COMPONENT(gDefinition)
