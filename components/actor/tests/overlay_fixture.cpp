/*
 * Builds characters whose script objects come from a VM the test owns, for drawing the overlays.
 * InstallMore links the staged ".resource" files of RTTeskGame and RTTeskActor into the host's
 * components folder. SetUp writes the classes Thing and Person into a temporary folder and makes a
 * type table and VM. It then parses Person and hands the VM to the controller's record, then
 * places a camera node at (0, 1.5, 8). Helpers make objects and wrappers, write attributes and
 * build frame records. TearDown destroys the wrappers still alive, clears the record's VM and only
 * then destroys the VM and table.
 */
#include "overlay_fixture.h"

#include <filesystem>

#include "kivo/rasterizer/screen_space.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/component_kit.h"
#include "platform/utf.h"

namespace actortest {

namespace script = varno::scripting;

namespace {

// Thing is the base class; its type index is looked up after Person, which names it as its base,
// has been parsed.
constexpr char kThing[] = "Thing is nothing;\nattributes { name is string; }\nmethod Constructor() { }\n";
// These are the attributes the overlays read; the constructor gives every Person the name "Pat".
constexpr char kPerson[] =
    "Person is Thing;\n"
    "attributes {\n"
    "  problem is number; bTreated is bool; bDiagnosed is bool; problem_severity is number; attendingDoc is Thing;\n"
    "  dispToPlayer is number; staffClass is number; playerName is string; title is string;\n"
    "  bHeadingToBed is bool; bHeadingToTesting is bool;\n"
    "}\n"
    "method Constructor() { name = \"Pat\"; }\n";

}  // namespace

void OverlayTest::InstallMore(tesk::testing::CoreHost& host) {
  WrapperTest::InstallMore(host);
  // A fixture whose WithResources returns false gets no resource links.
  if (!WithResources()) return;
  for (const char* component : {"RTTeskGame", "RTTeskActor"}) {
    // The staged component's path with its extension swapped for ".resource" is linked under the
    // same file name in the host's components folder.
    const std::filesystem::path staged =
        tesk::testing::CoreHost::StagedComponent(component).replace_extension(".resource");
    std::filesystem::create_symlink(staged, host.root() / "components" / staged.filename());
  }
}

void OverlayTest::SetUp() {
  WrapperTest::SetUp();
  if (HasFatalFailure()) return;
  tesk::testing::WriteFile(classes_.path() / "Thing.varno", kThing);
  tesk::testing::WriteFile(classes_.path() / "Person.varno", kPerson);
  const std::u16string folder = platform::FromUtf8(classes_.path().string() + "/");
  const std::u16string path = platform::FromUtf8((classes_.path() / "Person.varno").string());
  ASSERT_EQ(core().GetFirstInstanceByString(nullptr, script::kClassName, varno_.out(), 1, nullptr), kRTSuccess);
  script::TypeTable parsed = nullptr;
  // The steps are chained with &&, so the first failure stops the rest. The table and VM exist
  // before parsing, code is generated before the table is set on the VM, and Thing's index is read
  // last.
  ASSERT_TRUE(script::AddSearchPath(varno_.get(), folder.c_str()) && script::TypeTableFactory(varno_.get(), &table_) &&
              script::VarnoVMFactory(varno_.get(), &vm_) &&
              script::VarnoParseBrellinAnsiFile(varno_.get(), path.c_str(), &personType_, &parsed, table_) &&
              script::TypeTableGenerateCode(varno_.get(), table_) &&
              script::VarnoVMSetTypeTable(varno_.get(), vm_, table_) &&
              script::TypeTableRetrieveTypeIdxByName(varno_.get(), table_, u"Thing", &thingType_))
      << host_.DebugLog();
  // The controller then works through the test's VM.
  record().vm = vm_;
  ASSERT_EQ(core().CreateInstanceByString(nullptr, u"RTSceneNode", camera_.out(), 0, 0), kRTSuccess);
  const RTFVector3D at{0.0f, 1.5f, 8.0f, 0.0f};
  ASSERT_EQ(kivo::scene_node::SetTranslation(camera_.get(), &at), kRTSuccess);
  // With an identity parent matrix, the camera's world transform is just its translation.
  ASSERT_EQ(kivo::scene_node::ApplyParentMatrix(camera_.get(), &kivo::rasterizer::kIdentityMatrix), kRTSuccess);
}

void OverlayTest::TearDown() {
  camera_.Reset();
  // Only wrappers that still exist are destroyed, since a test may already have destroyed some.
  for (script::Symbol object : objects_)
    if (WrapperOf(object)) Destroy(object);
  // vm_ stays null when SetUp stopped before the VM was made. The record's pointer is cleared
  // before the VM is destroyed.
  if (vm_) {
    record().vm = nullptr;
    script::VarnoVMDestructor(varno_.get(), vm_);
    script::TypeTableDestructor(varno_.get(), table_);
  }
  // Released only after the VM and table, whose destructors are called through this instance.
  varno_.Reset();
  WrapperTest::TearDown();
}

tesk::actor::ActorControllerData& OverlayTest::record() {
  return *kivo::StateIn<tesk::actor::ActorControllerData>(controller(), kivo::actor::kStateWord);
}

script::Symbol OverlayTest::NewObject(uint32_t type) {
  script::Symbol object = nullptr;
  EXPECT_EQ(script::VarnoVMConstructObject(varno_.get(), vm_, type, &object), kRTSuccess);
  // Every object is recorded, so TearDown can destroy its wrapper.
  objects_.push_back(object);
  return object;
}

RTTeskActorWrapper* OverlayTest::NewPerson(bool bare) {
  script::Symbol object = NewObject(bare ? thingType_ : personType_);
  EXPECT_EQ(Create(object, u"Doctor"), kRTSuccess);
  // vm is written again after Create, so the record points at the test's VM whatever Create leaves
  // there.
  record().vm = vm_;
  return WrapperOf(object);
}

RTTeskActorWrapper* OverlayTest::NewBodyPerson() {
  script::Symbol object = NewObject(personType_);
  EXPECT_EQ(CreateVezarE(object, 0, false, true), kRTSuccess);
  record().vm = vm_;
  return WrapperOf(object);
}

void OverlayTest::Write(RTTeskActorWrapper* w, const char16_t* name, const varno::RTVarnoConstantValue& value) {
  ASSERT_EQ(script::SymbolWriteAttribute(varno_.get(), vm_, static_cast<script::Symbol>(w->ScriptObject), name,
                                         script::kWholeAttribute, &value),
            kRTSuccess)
      << platform::ToUtf8(name);
}

void OverlayTest::SetNumber(RTTeskActorWrapper* w, const char16_t* name, int32_t number) {
  varno::RTVarnoConstantValue value{};
  value.type = varno::kTypeNumber;
  value.value.number = number;
  Write(w, name, value);
}

void OverlayTest::SetFlag(RTTeskActorWrapper* w, const char16_t* name, bool flag) {
  varno::RTVarnoConstantValue value{};
  value.type = varno::kTypeBool;
  // Booleans are written as the word 1 or 0.
  value.value.word = flag ? 1 : 0;
  Write(w, name, value);
}

void OverlayTest::SetText(RTTeskActorWrapper* w, const char16_t* name, const char16_t* text) {
  varno::RTVarnoConstantValue value{};
  value.type = varno::kTypeString;
  value.value.text = const_cast<char16_t*>(text);
  Write(w, name, value);
}

void OverlayTest::SetObject(RTTeskActorWrapper* w, const char16_t* name, void* object) {
  varno::RTVarnoConstantValue value{};
  // An object attribute is typed by Thing's type index rather than by a kType constant, for
  // example attendingDoc.
  value.type = thingType_;
  value.value.pointer = object;
  Write(w, name, value);
}

void OverlayTest::Ail(RTTeskActorWrapper* w, int32_t problem, int32_t severity, bool diagnosed, bool treated,
                      void* doctor) {
  SetNumber(w, u"problem", problem);
  SetNumber(w, u"problem_severity", severity);
  SetFlag(w, u"bDiagnosed", diagnosed);
  SetFlag(w, u"bTreated", treated);
  // With no doctor, attendingDoc is left unwritten.
  if (doctor) SetObject(w, u"attendingDoc", doctor);
}

RTSceneNodeEntityFrameInformation OverlayTest::FrameOf(const RTTeskActorWrapper* w) {
  // The record starts zeroed, and only the node, rasterizer and camera are filled in.
  RTSceneNodeEntityFrameInformation frame{};
  frame.node = w->BodyNode;
  frame.rasterizer = rasterizer();
  frame.camera = camera_.get();
  return frame;
}

}  // namespace actortest
