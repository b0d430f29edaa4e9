#include "wrapper_fixture.h"

#include <sstream>

#include "kivo/rigid/rigid_calls.h"
#include "platform/utf.h"
#include "tesk/game_standin_calls.h"
#include "tesk/scene/scene_tree_calls.h"

namespace actortest {

// The cell points at the caller's string rather than copying it, so the text must outlive the call
// it is passed to.
Cell Text(const char16_t* text) {
  Cell cell{};
  cell.type = varno::kTypeString;
  cell.value.text = const_cast<char16_t*>(text);
  return cell;
}

Cell Number(int32_t value) {
  Cell cell{};
  cell.type = varno::kTypeNumber;
  cell.value.number = value;
  return cell;
}

Cell Real(float value) {
  Cell cell{};
  cell.type = varno::kTypeReal;
  cell.value.real = value;
  return cell;
}

// Like Text, this stores only the pointer, so the vector must stay alive until the call has read
// it.
Cell Vector(RTFVector3D* v) {
  Cell cell{};
  cell.type = varno::kTypeVector3;
  cell.value.vector = v;
  return cell;
}

Cell Object(void* object) {
  Cell cell{};
  cell.type = varno::kFirstClassType;
  cell.value.pointer = object;
  return cell;
}

void WrapperTest::SetUp() {
  ActorTest::SetUp();
  // If the base fixture failed fatally there is no usable core, so the rest of the setup is
  // skipped.
  if (HasFatalFailure()) return;
  controller_ = NewController();
  // The hand effect's turn belongs to the library, which stays loaded from one test's core to the
  // next: give it back so that each test's first wrapper takes it.
  ASSERT_EQ(kivo::actor::ResetStates(controller_.get()), kRTSuccess);
  // The count of 1 asks for a single game instance and gives no iterator, since only the first one
  // is used.
  ASSERT_EQ(core().GetFirstInstanceByString(nullptr, tesk::game::kClassName, game_.out(), 1, nullptr), kRTSuccess);
  const std::u16string path = platform::FromUtf8(kSceneTree);
  ASSERT_EQ(core().GetInstanceByName(nullptr, path.c_str(), tree_.out(), 0), kRTSuccess);
  // The scene tree loads every scenario and then builds its quad tree before the game is handed
  // the tree.
  ASSERT_EQ(tesk::scene_tree::LoadScenarioN(tree_.get(), tesk::scene_tree::kAllScenarios), kRTSuccess);
  ASSERT_EQ(tesk::scene_tree::UpdateQuadTree(tree_.get()), kRTSuccess);
  ASSERT_EQ(tesk::game_standin::SetSceneTree(game_.get(), tree_.get()), kRTSuccess);
}

void WrapperTest::TearDown() {
  // created_ can hold an object twice, or hold one the test already destroyed. Checking WrapperOf
  // skips those entries: for example, after Create twice on one object and a Destroy in the test,
  // both entries are passed over.
  for (void* object : created_)
    if (WrapperOf(object)) Destroy(object);
  // The tree and the game hold each other.
  if (game_.get()) tesk::game_standin::SetSceneTree(game_.get(), nullptr);
  tree_.Reset();
  controller_.Reset();
  game_.Reset();
  ActorTest::TearDown();
}

void DoctorTest::SetUp() {
  WrapperTest::SetUp();
  if (HasFatalFailure()) return;
  ASSERT_EQ(Create(&actor_, u"Doctor"), kRTSuccess);
  wrapper_ = WrapperOf(&actor_);
}

RTSuccess WrapperTest::Call(varno::NativeMethodSlot slot, void* object, std::vector<Cell> arguments, Cell* result) {
  Cell ignored{};
  // The callee always gets a cell to write into, even when the caller wants no result.
  Cell* into = result ? result : &ignored;
  *into = Cell{};
  // An empty argument list is passed as a null pointer with a count of 0 rather than as the data
  // of an empty vector.
  return kivo::CallMethod(controller(), kivo::actor::kLevel, slot, static_cast<varno::RTVarnoSymbol*>(object),
                          static_cast<uint32_t>(arguments.size()), arguments.empty() ? nullptr : arguments.data(), into,
                          nullptr);
}

RTSuccess WrapperTest::Create(void* object, const char16_t* skin) {
  // The object is recorded before the call, so TearDown still checks it when the creation fails.
  created_.push_back(object);
  return Call(kivo::actor::kCreate, object, {Text(skin)});
}

RTSuccess WrapperTest::CreateVezarE(void* object, int32_t tone, bool female, bool adult) {
  created_.push_back(object);
  return Call(kivo::actor::kCreateVezarE, object, {Number(tone), Number(female ? 1 : 0), Number(adult ? 1 : 0)});
}

RTSuccess WrapperTest::Destroy(void* object) {
  return kivo::CallMethod(controller(), kivo::actor::kLevel, kivo::actor::kDestroy, object);
}

RTTeskActorWrapper* WrapperTest::WrapperOf(void* object) {
  void* record = nullptr;
  kivo::varno_controller::FindNativeRecord(controller(), object, &record);
  return static_cast<RTTeskActorWrapper*>(record);
}

uint32_t WrapperTest::CurrentMotion(const RTTeskActorWrapper* wrapper) {
  // The index starts at the largest uint32, so an index GetMotion never wrote cannot be read as
  // motion 0.
  uint32_t index = 0xFFFFFFFFu;
  EXPECT_EQ(kivo::rigid::GetMotion(wrapper->Animator, &index), kRTSuccess);
  return index;
}

std::vector<std::string> WrapperTest::GameCalls() {
  // The min keeps substr's start inside the log. callsRead_ then moves past all the text just
  // read, including lines that are not game calls.
  const std::string log = host_.DebugLog().substr(std::min(callsRead_, host_.DebugLog().size()));
  callsRead_ += log.size();
  std::vector<std::string> calls;
  std::istringstream lines(log);
  const std::string prefix = "RTTeskGame.";
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) calls.push_back(line.substr(prefix.size()));
  return calls;
}

uint32_t WrapperTest::Alive(const char16_t* className) {
  uint32_t count = 0;
  RTInstanceIterator* iterator = nullptr;
  RTInstance instance = nullptr;
  // Every instance the lookup returns is released once counted. Counting stops at the end of the
  // iteration or when a step fails.
  if (!core().GetFirstInstanceByString(nullptr, className, &instance, 0, &iterator)) return 0;
  while (instance) {
    ++count;
    core().ReleaseInstance(nullptr, instance);
    instance = nullptr;
    if (!core().GetNextInstance(nullptr, &iterator, &instance)) break;
  }
  return count;
}

}  // namespace actortest
