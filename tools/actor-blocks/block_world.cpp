/*
 * Start sets environment defaults and opens a session; Build then loads the hospital, makes the
 * VM, compiles the class files into one type table, generates code and starts the actor controller
 * with its ambulance. Objects from NewObject are referenced and kept in held_, so KeepHeld can
 * mark them again before a snapshot or after a clear, and the destructor releases them. clock_
 * counts milliseconds: Frame moves the game clock, steps the controller and updates transforms,
 * while Settle only moves the transform time.
 */
#include "block_world.h"

#include <cstdlib>

#include "build_paths.h"
#include "class_folders.h"
#include "kivo/support/list.h"
#include "kivo/varno_controller/varno_controller_calls.h"
#include "tesk/game_slots.h"
#include "tesk/game_standin_calls.h"
#include "tesk/scene/scene_tree_calls.h"

namespace actorblocks {

namespace {

namespace scripting = varno::scripting;
namespace calls = kivo::actor;

constexpr char16_t kSkin[] = u"DrProto";
constexpr char16_t kEnvironment[] = u"Tesk";
// The staged game's classes the world compiles, in its "tesk" class folder.
constexpr const char* kClassFiles[] = {"actor.varno", "vehicle.varno"};

}  // namespace

std::unique_ptr<BlockWorld> BlockWorld::Start(std::string* error) {
  // With the overwrite flag 0, a value already in the environment is kept.
  setenv("TESK_REGISTRY", (tesk::BuildPath(TESK_STAGE_DIR) / "registry.ini").c_str(), 0);
  // Asks OpenAL Soft for its null backend unless a driver is already chosen.
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::unique_ptr<BlockWorld> world(new BlockWorld());
  world->session_ = tesk::CoreSession::Start(error, tesk::StoredInstances::kRootsOwnRoot, {},
                                             tesk::GameComponent::kStandIn);
  // A failed build returns null and drops the partial world; the destructor checks each piece
  // before undoing it.
  if (!world->session_ || !world->Build(error)) return nullptr;
  return world;
}

bool BlockWorld::Build(std::string* error) {
  CoreTable& core = session_->core();
  if (!core.GetFirstInstanceByString(nullptr, tesk::game::kClassName, game_.out(), 1, nullptr) ||
      !tesk::game_standin::LoadEnvironment(game_.get(), kEnvironment)) {
    *error = "the hospital did not load";
    return false;
  }
  if (!core.GetFirstInstanceByString(nullptr, scripting::kClassName, script_.out(), 1, nullptr) ||
      !scripting::VarnoVMFactory(script_.get(), &vm_)) {
    *error = "no scripting component";
    return false;
  }
  const std::filesystem::path classes = tesk::BuildPath(TESK_STAGE_DIR) / "game/classes";
  tesk::AddClassFolders(
      "actor-blocks", {classes.string(), (classes / "tesk").string()}, {},
      [this](const char16_t* folder) { return scripting::AddSearchPath(script_.get(), folder) != 0; });
  for (const char* file : kClassFiles) {
    const std::u16string path = (classes / "tesk" / file).u16string();
    uint32_t type = 0;
    // The first file makes table_ (its address is passed while it is null), and each later file
    // adds its types to that same table.
    if (!scripting::VarnoParseBrellinAnsiFile(script_.get(), path.c_str(), &type, table_ ? nullptr : &table_,
                                              table_)) {
      *error = std::string("the class ") + file + " did not compile";
      return false;
    }
  }
  // The order matters: code is generated, the table is set on the VM, the VM is given to the game
  // and to the new controller, and then the ambulance is made.
  if (!scripting::TypeTableGenerateCode(script_.get(), table_) ||
      !scripting::VarnoVMSetTypeTable(script_.get(), vm_, table_) ||
      !tesk::game_standin::SetVM(game_.get(), vm_) ||
      !core.CreateInstanceByString(nullptr, calls::kClassName, controller_.out(), 0, 0) ||
      !calls::SetVM(controller_.get(), vm_) || !calls::CreateAmbulance(controller_.get())) {
    *error = "the actor controller did not start";
    return false;
  }
  return true;
}

BlockWorld::~BlockWorld() {
  // Clear runs only when the controller exists, since every step of it calls into the controller.
  if (controller_.get()) Clear();
  for (Symbol object : held_) scripting::CollectorReleaseObjectC(script_.get(), object);
  controller_.Reset();
  // The scene tree is taken from the game before the VM and the table are destroyed.
  if (game_.get()) tesk::game_standin::SetSceneTree(game_.get(), nullptr);
  if (vm_) scripting::VarnoVMDestructor(script_.get(), vm_);
  if (table_) scripting::TypeTableDestructor(script_.get(), table_);
  game_.Reset();
  script_.Reset();
}

Symbol BlockWorld::NewObject(const char16_t* className) {
  uint32_t type = 0;
  Symbol object = nullptr;
  if (!scripting::TypeTableRetrieveTypeIdxByName(script_.get(), table_, className, &type) ||
      !scripting::VarnoVMConstructObject(script_.get(), vm_, type, &object) || !object)
    return nullptr;
  // One collector reference per object, matched by a release in the destructor.
  scripting::CollectorReferenceObjectC(script_.get(), object);
  held_.push_back(object);
  return object;
}

// The speech list of three that the class's constructor gives a character: an object made from
// native code without a running context gets no constructor run.
bool BlockWorld::GiveSpeechList(Symbol object) {
  varno::RTVarnoConstantValue list{};
  // The list must be appended to in place: an append that answers a different list counts as a
  // failure.
  if (!scripting::SymbolReadAttribute(script_.get(), vm_, object, u"fSpeechItem", scripting::kWholeAttribute,
                                      varno::kTypeList, &list))
    return false;
  auto items = static_cast<scripting::List>(list.value.pointer);
  for (int i = 0; i < 3; ++i) {
    scripting::List appended = nullptr;
    if (!scripting::ListAppendNumber(script_.get(), items, 0, &appended) || appended != items) return false;
  }
  return true;
}

Symbol BlockWorld::NewCharacter(varno::NativeMethodSlot create, std::vector<Cell> arguments, const RTFVector3D& at) {
  Symbol object = NewObject(u"Actor");
  RTFVector3D place = at;
  // Steps run in order: object, speech list, create method, position. A failure answers null, but
  // the object stays in held_.
  if (!object || !GiveSpeechList(object) || !Call(create, object, std::move(arguments)) ||
      !Call(calls::kSetPosition, object, {VectorCell(&place)}))
    return nullptr;
  return object;
}

Symbol BlockWorld::NewActor(const RTFVector3D& at) { return NewCharacter(calls::kCreate, {TextCell(kSkin)}, at); }

Symbol BlockWorld::NewGenericActor(const RTFVector3D& at, int32_t tone, bool female, bool adult) {
  // The flags travel as number cells 1 and 0.
  return NewCharacter(calls::kCreateVezarE, {NumberCell(tone), NumberCell(female ? 1 : 0), NumberCell(adult ? 1 : 0)},
                      at);
}

bool BlockWorld::Snapshot(RTInstance stream) {
  // Held objects are marked again so the snapshot finds them alive.
  KeepHeld();
  return scripting::VNStreamOut(script_.get(), stream, vm_) != 0;
}

void BlockWorld::KeepHeld() {
  for (Symbol object : held_) scripting::CollectorReferenceObjectC(script_.get(), object);
}

bool BlockWorld::Call(varno::NativeMethodSlot slot, Symbol object, std::vector<Cell> arguments, Cell* result) {
  Cell ignored{};
  // With no result asked for, the cell goes to a local that is thrown away.
  return kivo::CallMethod(controller_.get(), calls::kLevel, slot, object, static_cast<uint32_t>(arguments.size()),
                          arguments.data(), result ? result : &ignored, vm_) != 0;
}

RTTeskActorWrapper* BlockWorld::WrapperOf(Symbol object) const {
  void* record = nullptr;
  // Null when the controller has no native record for the object.
  return kivo::varno_controller::FindNativeRecord(controller_.get(), object, &record)
             ? static_cast<RTTeskActorWrapper*>(record)
             : nullptr;
}

std::vector<RTTeskActorWrapper*> BlockWorld::Actors() const {
  kivo::List* actors = nullptr;
  std::vector<RTTeskActorWrapper*> listed;
  // An empty list when the game gives no actor list.
  if (tesk::game::call::GetActorList(game_.get(), &actors))
    for (RTTeskActorWrapper* w : kivo::ListItems<RTTeskActorWrapper>(actors)) listed.push_back(w);
  return listed;
}

int32_t BlockWorld::IndexOf(const RTTeskActorWrapper* wrapper) const {
  // The whole list is rebuilt on each call.
  const std::vector<RTTeskActorWrapper*> listed = Actors();
  for (size_t i = 0; i < listed.size(); ++i)
    if (listed[i] == wrapper) return static_cast<int32_t>(i);
  return -1;
}

void BlockWorld::Settle() {
  kivo::InstanceRef tree;
  tesk::game::GetSceneTree(game_.get(), tree.out());
  clock_ += 20;
  tesk::scene_tree::UpdateTransforms(tree.get(), clock_);
}

void BlockWorld::Frame(uint32_t milliseconds) {
  kivo::InstanceRef tree;
  tesk::game::GetSceneTree(game_.get(), tree.out());
  SetClock(clock_ + milliseconds);
  calls::ProcessC(controller_.get());
  // Transforms are updated after ProcessC, so they hold the characters' new places.
  tesk::scene_tree::UpdateTransforms(tree.get(), clock_);
}

void BlockWorld::SetClock(uint32_t milliseconds) {
  clock_ = milliseconds;
  tesk::game_standin::SetClock(game_.get(), clock_ / 1000.0);
}

void BlockWorld::Clear() {
  // Each listed actor is destroyed through its script object's destroy method; the results are not
  // checked.
  for (RTTeskActorWrapper* w : Actors()) kivo::CallMethod(controller_.get(), calls::kLevel, calls::kDestroy, w->ScriptObject);
  calls::RemoveAllVehicles(controller_.get());
  // A new ambulance replaces the one RemoveAllVehicles took away.
  calls::CreateAmbulance(controller_.get());
  // Removed vehicles may have let go of their objects' marks, so the held objects are marked
  // again.
  KeepHeld();
}

void BlockWorld::Discard(RTTeskActorWrapper* wrapper) { calls::DestroyLoneWrapper(controller_.get(), wrapper); }

}  // namespace actorblocks
