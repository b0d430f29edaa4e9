/*
 * Builds a world for picking tests on top of FrameTest. It registers three script classes whose
 * handlers append each event they receive to a text attribute `heard`, and it installs the sphere
 * component. SetUp marks the game started, sends cursor changes into a shared list, creates the
 * speech and effect audio sources, makes sure the game's lists exist, adds the player "Doc" at the
 * origin and puts the camera above it. The helpers create rooms, nodes and characters and keep
 * them in held_ until TearDown. Heard runs an object's queued events, then reads and empties
 * `heard`, so each call returns only what arrived since the previous call.
 */
#include "picking_fixture.h"

#include "kivo/audio/audio_service_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/scene/sphere_calls.h"
#include "kivo/support/matrix.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"

namespace gametest {

namespace {

namespace node = kivo::scene_node;

// What each character hears, as "event argument;" in order.
constexpr char kPickedSource[] = R"(Picked is Thing;

attributes
{
  heard is string;
  problem is number;
  treating is number;
  bCanCallSecurity is number;
  bIsFighting is number;
  bHandsOff is number;
  bNoRightClick is number;
  bInTreatState is number;
  bHasFoodTray is number;
  skills is list;
  floorY is real;
  bMouseOver is number;
  available is number;
}

' The pointer rests on the character.
method CheckConvoTarget()
{
  heard = heard + "CheckConvoTarget;";
}

event OnSelectedActor(a is Picked)
{
  heard = heard + "OnSelectedActor " + a.name + ";";
}

event SetPerkTargets(a is Picked, b is Picked)
{
  heard = heard + "SetPerkTargets " + a.name + " " + b.name + ";";
}

event PerkUsageFailed()
{
  heard = heard + "PerkUsageFailed;";
}

event OnSelectedPosition(p is vector3)
{
  floorY = p.y;
  heard = heard + "OnSelectedPosition;";
}

event OnRightClickMenu(a is Picked)
{
  heard = heard + "OnRightClickMenu " + a.name + ";";
}

method MakeSkills()
{
  skills = [0, 0, 0, 0, 0, 0];
}

state Switchboard
{
}
)";

// Staff derives from Picked, so it inherits `heard` and every event handler. SetUp sets staffClass
// to 255 for the player.
constexpr char kStaffSource[] = R"(Staff is Picked;

attributes
{
  staffClass is number;
  bOrderWork is number;
  bSleeping is number;
  bNeverTakeOrders is number;
  bWorking is number;
  currentPatient is Picked;
  bAlwaysAvailableForConsults is number;
  bAvaliableForConsults is number;
  currentBehavior is number;
}
)";

// Patient also derives from Picked and so records the same events as Staff.
constexpr char kPatientSource[] = R"(Patient is Picked;

attributes
{
  bIsAtBed is number;
  diagnosingDoc is Picked;
  attendingDoc is Picked;
  bDiagnosed is number;
  bDiagnosisFailure is number;
  bTreated is number;
  bIsDead is number;
  bAttemptRediagnose is number;
  bIsInTesting is number;
  bAbandoned is number;
  bIsConsultable is number;
  bIsToxic is number;
  bInTestingRoom is number;
  bUsingDecon is number;
  bNoBed is number;
  problem_severity is number;
  highestProbIndex is number;
  problemList is list;
  problemSeverityList is list;
}
)";

// Installed as the game's cursorCallback. It appends each cursor value in call order and always
// returns 1. SetUp empties the list, so a test sees only its own cursor changes.
int32_t RecordCursor(uint32_t cursor) {
  PickingTest::Cursors().push_back(static_cast<int32_t>(cursor));
  return 1;
}

// A w of 1 marks the result as a position rather than a direction.
RTFVector3D Point(float x, float y, float z) { return RTFVector3D{x, y, z, 1.0f}; }

// Sets the translation, then applies an identity parent matrix so the node's world placement is
// the point itself.
void Place(RTInstance n, float x, float y, float z) {
  const RTFVector3D at = Point(x, y, z);
  EXPECT_TRUE(node::SetTranslation(n, &at));
  RTFMatrix4x4 identity;
  kivo::Mat4Identity(&identity);
  EXPECT_TRUE(node::ApplyParentMatrix(n, &identity));
}

}  // namespace

// A function-local static, so RecordCursor, a free function with no fixture pointer, can reach the
// list. The list is shared by every test in the process.
std::vector<int32_t>& PickingTest::Cursors() {
  static std::vector<int32_t> cursors;
  return cursors;
}

// Adds the RTSphere component, whose instances AddNode attaches as the marker models.
void PickingTest::InstallMore(tesk::testing::CoreHost& host) {
  FrameTest::InstallMore(host);
  host.InstallComponent(tesk::testing::CoreHost::StagedComponent("RTSphere"));
}

// Picked comes before Staff and Patient, the two classes that derive from it.
std::vector<std::pair<std::string, std::string>> PickingTest::MoreClasses() const {
  return {{"Picked", kPickedSource}, {"Staff", kStaffSource}, {"Patient", kPatientSource}};
}

void PickingTest::SetUp() {
  FrameTest::SetUp();
  // Stops when the base setup has already failed, so nothing below runs against a half-built
  // frame.
  if (HasFatalFailure()) return;
  MakeWorld();
  tesk::game::GamePrivateData& game = record();
  game.library->started = 1;
  game.cursorCallback = RecordCursor;
  Cursors().clear();
  // What the environment's load and Startup would give: the prop list and the speech source,
  // without which the game does not pause.
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::audio_source::kClassName, &game.speechSource, 0, 1));
  // One voice on the null device: a sound asked for by name is then looked up (and, none being
  // registered, reported).
  ASSERT_TRUE(kivo::audio_service::InitDevice(game.audioService));
  ASSERT_TRUE(
      core().CreateInstanceByString(nullptr, kivo::audio_source::kClassName, &game.sfxVoices[0].source, 0, 1));
  // Gives the game object a context in state Switchboard.
  ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), gameObject_, u"Switchboard", 0));
  // Creates a list only when it is null, so a list that the frame or MakeWorld already made is
  // kept.
  for (kivo::List** list : {&game.lists.doctorList, &game.lists.newbieList, &game.highlightProps}) {
    if (!*list) {
      ASSERT_TRUE(kivo::ListCreate(list));
    }
  }
  // The player stands at the origin with a marker. Its script object becomes both doc_ and the
  // game's player object.
  player_ = AddCharacter(PlayerClass(), u"Doc", 0, 0, 0);
  doc_ = static_cast<scripting::Symbol>(player_->ScriptObject);
  game.firstActor = player_;
  game.playerObject = doc_;
  SetNumber(doc_, u"staffClass", 255);
  // Puts the centre pixel's ray straight down onto the player.
  LookDownAt(0, 0);
}

// Undoes SetUp's changes to the game record. The lists are only emptied and are kept for reuse.
// held_ is cleared before FrameTest::TearDown, so every kept instance is released while the core
// still exists.
void PickingTest::TearDown() {
  tesk::game::GamePrivateData& game = record();
  game.library->started = 0;
  game.cursorCallback = nullptr;
  game.firstActor = nullptr;
  kivo::ListClear(game.highlightProps);
  for (kivo::List* list : {game.lists.doctorList, game.lists.newbieList}) kivo::ListClear(list);
  held_.clear();
  FrameTest::TearDown();
}

// Row 0 maps camera x to world x, row 1 maps camera y to world -z, and row 2 maps camera z to
// world +y. The camera's -z therefore points to world -y, and row 3 places the eye at (x,
// kEyeHeight, z). For example, LookDownAt(2, 3) puts the eye at (2, 10, 3), and the centre ray
// meets the floor at (2, 0, 3).
void PickingTest::LookDownAt(float x, float z) {
  // The camera looks along its node's -z: that axis points down, its up is -z of the world.
  RTFMatrix4x4 m{};
  m.m[0][0] = 1.0f;
  m.m[1][2] = -1.0f;
  m.m[2][1] = 1.0f;
  m.m[3][0] = x;
  m.m[3][1] = kEyeHeight;
  m.m[3][2] = z;
  m.m[3][3] = 1.0f;
  ASSERT_TRUE(node::SetLocalMatrix(cameraNode_.get(), &m));
  RTFMatrix4x4 identity;
  kivo::Mat4Identity(&identity);
  ASSERT_TRUE(node::ApplyParentMatrix(cameraNode_.get(), &identity));
}

// The wrapper comes from AddActorAt. `problem` starts at -1 and `heard` starts empty, so the first
// Heard call returns only events.
RTTeskActorWrapper* PickingTest::AddCharacter(const char16_t* className, const char16_t* name, float x, float y,
                                              float z, bool model) {
  RTTeskActorWrapper* wrapper = AddActorAt(x, y, z);
  const scripting::Symbol object = NewObjectOf(className);
  SetText(object, u"name", name);
  SetText(object, u"heard", u"");
  SetNumber(object, u"problem", -1);
  wrapper->ScriptObject = object;
  // A context on the object: events are raised with the arguments of a running method.
  EXPECT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));
  // The body node has state word 0x1. With model false it gets an obstacle box in place of a
  // sphere, and NearestActor then skips the character.
  wrapper->BodyNode = AddNode(nullptr, x, y, z, 0x1, !model);
  return wrapper;
}

// Unnamed rooms are created directly with a final argument of 1. Named rooms are created with 0
// under a fresh holder node. The footprint's corners run (x0,z0), (x1,z0), (x1,z1), (x0,z1) at y
// 0. The quad tree is rebuilt after every room so that picks see the room immediately.
RTInstance PickingTest::AddRoom(float x0, float z0, float x1, float z1, uint32_t flags, const char16_t* name) {
  // A named room goes under a holder of its own, so that two rooms may bear one name.
  RTInstance holder = nullptr;
  if (name) {
    kivo::InstanceRef& held = held_.emplace_back();
    EXPECT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, held.out(), 0, 1));
    holder = held.get();
  }
  kivo::InstanceRef& room = held_.emplace_back();
  EXPECT_TRUE(core().CreateInstanceByString(holder, kivo::room::kClassName, room.out(), 0, name ? 0 : 1));
  if (name) {
    EXPECT_TRUE(core().SetInstanceName(nullptr, room.get(), name));
  }
  const RTFVector3D footprint[] = {Point(x0, 0, z0), Point(x1, 0, z0), Point(x1, 0, z1), Point(x0, 0, z1)};
  const RTFVector3D min = Point(x0, -1, z0), max = Point(x1, 3, z1);
  EXPECT_TRUE(kivo::room::SetFootprint(room.get(), footprint, 4));
  EXPECT_TRUE(kivo::room::SetBoundingBox(room.get(), &min, &max));
  EXPECT_TRUE(kivo::room::SetFlags(room.get(), flags));
  EXPECT_TRUE(tesk::scene_tree::AddRoom(tree_.get(), room.get()));
  EXPECT_TRUE(tesk::scene_tree::UpdateQuadTree(tree_.get()));
  return room.get();
}

// An obstacle node gets a box from -0.15 to 0.15 on each axis and no model. Every other node gets
// a sphere entity. Both kinds are placed in world space, and a node is listed by a room only when
// one is given.
RTInstance PickingTest::AddNode(RTInstance room, float x, float y, float z, uint32_t state, bool obstacle) {
  kivo::InstanceRef& made = held_.emplace_back();
  EXPECT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, made.out(), 0, 1));
  EXPECT_TRUE(kivo::tesk_scene_node::SetStateWord(made.get(), state));
  if (obstacle) {
    const RTFVector3D min = Point(-0.15f, -0.15f, -0.15f), max = Point(0.15f, 0.15f, 0.15f);
    EXPECT_TRUE(node::SetObstacleBox(made.get(), &min, &max));
  } else {
    kivo::InstanceRef sphere;
    EXPECT_TRUE(core().CreateInstanceByString(nullptr, kivo::sphere::kClassName, sphere.out(), 0, 1));
    EXPECT_TRUE(node::SetEntity(made.get(), sphere.get()));
  }
  Place(made.get(), x, y, z);
  if (room) {
    EXPECT_TRUE(kivo::room::AddNode(room, made.get()));
  }
  return made.get();
}

// Created with a final argument of 0, like the named room, and then given the name.
RTInstance PickingTest::KeepNamed(const char16_t* name) {
  kivo::InstanceRef& made = held_.emplace_back();
  EXPECT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, made.out(), 0, 0));
  EXPECT_TRUE(core().SetInstanceName(nullptr, made.get(), name));
  return made.get();
}

// A left press passes (1, 0) before the pixel, and a right press passes (0, 1).
void PickingTest::Press(bool left, int32_t x, int32_t y) {
  EXPECT_EQ(kivo::CallMethod(game(), tesk::game::kLevel, tesk::game::kMouseClick, left ? 1u : 0u, left ? 0u : 1u, x, y),
            kRTSuccess);
}

std::string PickingTest::Heard(scripting::Symbol object) {
  // Runs the object's pending events first, so the handlers have appended before the read.
  RunOnePass(object);
  Cell value{};
  std::string heard;
  const bool read = scripting::SymbolReadAttribute(varno(), vm(), object, u"heard", scripting::kWholeAttribute,
                                                   varno::kTypeString, &value);
  // Handles both a failed read and a null text. The text is converted to UTF-8 before its array is
  // freed.
  if (read && value.value.text) {
    heard = platform::ToUtf8(value.value.text);
    core().ArrayFree(nullptr, value.value.text);
  }
  // Emptying the attribute makes the next call report only newer events.
  SetText(object, u"heard", u"");
  return heard;
}

// Stores an object reference in the attribute through a cell of the first-class type. A failed
// write ends the calling test.
void PickingTest::SetObject(scripting::Symbol object, const char16_t* name, scripting::Symbol value) {
  Cell cell{};
  cell.type = varno::kFirstClassType;
  cell.value.pointer = value;
  ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &cell));
}

// Counts the log lines for a failed buffer lookup of that name. With no sounds registered, each
// request for the name adds one line.
size_t PickingTest::SoundsPlayed(const std::string& name) const {
  return Logged("Unable to find the buffer (" + name + ")");
}

}  // namespace gametest
