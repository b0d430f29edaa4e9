#include "actor_fixture.h"

#include <map>
#include <set>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/temp_dir.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "platform/utf.h"

namespace actortest {

namespace {

using tesk::testing::Quoted;

constexpr std::string_view kComponents[] = {
    "RTVarno", "RTVarnoController", "RTTeskTimer", "RTTeskActor", "RTFont", "RTImage", "RTEditable", "RTAnimTrack",
    "RTRenderable", "RTPolyModel", "RTMaterial", "RTBoneModel", "RTTeskSkin", "RTRigid", "RTArticulated",
    "RTSceneNode", "RTTeskSceneNode", "RTParticleSystem", "RTBrellinRoom", "RTTeskSceneTree"};

// Nothing is escaped, so path and class must hold no quote, and fields must be one or more JSON
// members with no trailing comma.
std::string Instance(const std::string& path, const std::string& className, const std::string& fields) {
  return R"({"path": ")" + path + R"(", "class": ")" + className + "\", " + fields + "}";
}

// Every skin built this way names the material Root:Cloth, which must be in the same pack, and
// puts a capsule on the spine and a box on the left hand.
std::string Skin(const std::string& path, const std::string& skeleton) {
  return Instance(path, "RTTeskSkin", R"("skin": {"skeleton": ")" + skeleton + R"(", "materials": ["Root:Cloth"],
      "limbs": [{"bone": "Bip01 Spine", "capsule": 0.1}, {"bone": "Bip01 L Hand", "box": [0.1, 0.1, 0.1]}]})");
}

// Writes the description of the pack without the instance at `leftOut`, with `more` instances, and
// builds it.
std::filesystem::path BuildPack(const std::filesystem::path& dir, const std::string& leftOut,
                                const std::string& more) {
  // arms is shared by handless.json and body.json; pelvis.json is written out in full because its
  // spine hangs from Bip01 Pelvis instead of Bip01.
  const std::string arms = R"({"name": "Bip01", "offset": [0, 1, 0]},
      {"name": "Bip01 Spine", "parent": "Bip01", "offset": [0, 0.3, 0]},
      {"name": "Bip01 L UpperArm", "parent": "Bip01 Spine", "offset": [0.2, 0, 0]},
      {"name": "Bip01 L Hand", "parent": "Bip01 L UpperArm", "offset": [0, -0.5, 0]})";
  tesk::testing::WriteFile(dir / "handless.json", "{\"bones\": [" + arms + "]}");
  tesk::testing::WriteFile(dir / "body.json", "{\"bones\": [" + arms + R"(,
      {"name": "Bip01 R UpperArm", "parent": "Bip01 Spine", "offset": [-0.2, 0, 0]},
      {"name": "Bip01 R Hand", "parent": "Bip01 R UpperArm", "offset": [0, -0.5, 0]}]})");
  tesk::testing::WriteFile(dir / "pelvis.json", R"({"bones": [{"name": "Bip01", "offset": [0, 1, 0]},
      {"name": "Bip01 Pelvis", "parent": "Bip01", "offset": [0, 0, 0]}, {"name": "Bip01 Spine", "parent": "Bip01 Pelvis",
      "offset": [0, 0.3, 0]}, {"name": "Bip01 L UpperArm", "parent": "Bip01 Spine", "offset": [0.2, 0, 0]},
      {"name": "Bip01 L Hand", "parent": "Bip01 L UpperArm", "offset": [0, -0.5, 0]},
      {"name": "Bip01 R UpperArm", "parent": "Bip01 Spine", "offset": [-0.2, 0, 0]},
      {"name": "Bip01 R Hand", "parent": "Bip01 R UpperArm", "offset": [0, -0.5, 0]}]})");
  // still.json has no curves and is the family every table motion uses; swing, sit and lean are
  // only written here, for further instances to name.
  tesk::testing::WriteFile(dir / "still.json", R"({"duration": 1, "keysPerSecond": 1, "continuous": false,
                                                  "curves": []})");
  tesk::testing::WriteFile(dir / "swing.json", R"({"duration": 1, "keysPerSecond": 8, "continuous": true,
      "curves": [{"bone": "Bip01 L UpperArm", "rotation": [0, 0, 0], "swing": [40, 0, 10], "cycles": 1},
                 {"bone": "Bip01 R UpperArm", "rotation": [0, 0, 0], "swing": [0, 20, 40], "cycles": 1}]})");
  tesk::testing::WriteFile(dir / "sit.json", R"({"duration": 1, "keysPerSecond": 1, "continuous": false,
      "curves": [{"bone": "Bip01 Pelvis", "position": [0.3, -0.4, 0.1]}]})");
  tesk::testing::WriteFile(dir / "lean.json", R"({"duration": 1, "keysPerSecond": 1, "continuous": false,
      "curves": [{"bone": "Bip01 Pelvis", "position": [-0.2, 0, 0.25]}]})");
  // Two image files serve three RTImage instances: Doctor.tga reuses smith.tga.
  tesk::testing::WriteFile(dir / "smith.tga", Tga(0, 0, 255));
  tesk::testing::WriteFile(dir / "smithf.tga", Tga(255, 0, 0));
  std::vector<std::string> instances;
  // Font files are named by absolute path under the sample font folder, unlike the files written
  // into dir.
  for (const char* font : {"Verdana", "Verdana19"})
    instances.push_back(Instance(std::string("Root:Fonts:") + font, "RTFont",
                                 "\"font\": \"" + tesk::BuildPath(SAMPLE_FONT_DIR).string() + "/" + font + ".json\""));
  instances.push_back(Instance("Root:HeadRenders:SMITH.tga", "RTImage", R"("image": "smith.tga")"));
  instances.push_back(Instance("Root:HeadRenders:SMITHF.tga", "RTImage", R"("image": "smithf.tga")"));
  instances.push_back(Instance("Root:HeadRenders:Doctor.tga", "RTImage", R"("image": "smith.tga")"));
  instances.push_back(Instance("Root:Cloth", "RTMaterial", R"("material": {"color": [0.2, 0.5, 0.5]})"));
  instances.push_back(Skin(std::string(kSkinFolder) + "Doctor", "body.json"));
  instances.push_back(Skin(std::string(kSkinFolder) + "Nurse", "body.json"));
  instances.push_back(Skin(std::string(kSkinFolder) + "Stump", "handless.json"));
  instances.push_back(Skin("Root:Bodies:Player", "body.json"));
  instances.push_back(Skin("Root:Bodies:Handless", "handless.json"));
  instances.push_back(Instance(kSceneTree, "RTTeskSceneTree",
                               R"("sceneTree": {"rooms": ["Root:Level:Ward", "Root:Level:Hall"]})"));
  instances.push_back(Instance("Root:Level:Ward", "RTBrellinRoom", R"("room": {"box": [[-5, 0, -5], [5, 3, 5]],
      "openings": [1], "neighbours": ["Hall"]})"));
  instances.push_back(Instance("Root:Level:Hall", "RTBrellinRoom", R"("room": {"box": [[5, 0, -5], [15, 3, 5]],
      "openings": [3], "neighbours": ["Ward"], "floor": 1})"));
  // The set drops repeated names in kMotionTable, so each motion path becomes exactly one
  // instance.
  std::set<std::string> motions(std::begin(kMotionTable), std::end(kMotionTable));
  for (const std::string& name : motions)
    instances.push_back(Instance(kMotionFolder + name, "RTAnimTrack",
                                 R"("motion": {"skeleton": "body.json", "family": "still.json"})"));
  // A comma goes before every instance but the first: the description ends in a newline only until
  // the first instance is added.
  std::string description = "{\"instances\": [\n";
  for (const std::string& instance : instances) {
    // leftOut is matched as quoted text anywhere in an instance, not only in its path; an empty
    // leftOut drops nothing.
    if (!leftOut.empty() && instance.find("\"" + leftOut + "\"") != std::string::npos) continue;
    description += (description.back() == '\n' ? "" : ",\n") + instance;
  }
  // more is added as it stands after a comma, so it must be objects joined by commas with none
  // trailing.
  if (!more.empty()) description += ",\n" + more;
  tesk::testing::WriteFile(dir / "pack.json", description + "\n]}\n");
  const std::filesystem::path pack = dir / "fixture.kivopack";
  const auto built = tesk::testing::RunCommand(tesk::BuildPath(KIVOPACK).string() + " build " +
                                                   Quoted((dir / "pack.json").string()) + " " + Quoted(pack.string()),
                                               dir);
  // A failed build is a nonfatal failure carrying kivopack's error output, and the pack path is
  // returned either way.
  EXPECT_EQ(built.status, 0) << built.err;
  return pack;
}

// The pack of each left-out path and further instances, built on first use in a folder that lives
// as long as the process.
const std::filesystem::path& PackWithout(const std::string& leftOut, const std::string& more) {
  // Allocated and never deleted, so its destructor never runs during static destruction.
  static tesk::testing::TempDir* packs = new tesk::testing::TempDir();
  // Keyed on both strings, so the same left-out path with different extras gets its own pack.
  static std::map<std::pair<std::string, std::string>, std::filesystem::path> built;
  const auto key = std::make_pair(leftOut, more);
  auto found = built.find(key);
  if (found != built.end()) return found->second;
  // Folders are numbered by how many packs came before: the first is 0, the next 1, so two packs
  // never share a folder.
  const std::filesystem::path dir = packs->path() / std::to_string(built.size());
  std::filesystem::create_directories(dir);
  // The path is stored even when the build failed, so a failing pack is not built again in this
  // process.
  return built.emplace(key, BuildPack(dir, leftOut, more)).first->second;
}

// An assembled body over "body.json" of four part groups (the third without variants).
std::string Body(const std::string& path) {
  // Root:Red, Root:Blue and both parts are not in the base pack; VezarInstances supplies them
  // alongside these bodies.
  return R"({"path": ")" + path + R"(", "class": "RTTeskSkin", "skin": {"skeleton": "body.json",
      "materials": ["Root:Cloth"], "limbs": [{"bone": "Bip01 Spine", "capsule": 0.1}],
      "body": {"groups": [
          [{"material": "Root:Red", "limbs": [{"bone": "Bip01 L UpperArm", "capsule": 0.06}]},
           {"material": "Root:Blue", "limbs": [{"bone": "Bip01 L UpperArm", "capsule": 0.06}]},
           {"material": "Root:Red", "limbs": [{"bone": "Bip01 R UpperArm", "capsule": 0.06}]}],
          [{"material": "Root:Blue", "limbs": [{"bone": "Bip01 R UpperArm", "capsule": 0.06}]}],
          [],
          [{"material": "Root:Red", "limbs": [{"bone": "Bip01 L Hand", "box": [0.1, 0.1, 0.1]}]},
           {"material": "Root:Blue", "limbs": [{"bone": "Bip01 R Hand", "box": [0.1, 0.1, 0.1]}]}]],
        "tones": [[1, 0.8, 0.7], [0.4, 0.25, 0.2], [0.7, 0.5, 0.35], [0.9, 0.75, 0.55]],
        "parts": ["Root:Parts:Bare", "Root:Parts:Head"]}}})";
}

}  // namespace

std::string VezarInstances() {
  // Returns comma-joined objects without outer brackets, in the form MoreInstances needs;
  // Root:Face's diffuse names smith.tga, which every pack folder holds.
  return R"({"path": "Root:Red", "class": "RTMaterial", "material": {"color": [0.8, 0.1, 0.1]}},
      {"path": "Root:Blue", "class": "RTMaterial", "material": {"color": [0.1, 0.1, 0.8]}},
      {"path": "Root:Parts:Bare", "class": "RTTeskSkin", "skin": {"skeleton": "body.json", "materials": ["Root:Cloth"],
       "limbs": [{"bone": "Bip01 Spine", "capsule": 0.09}]}},
      {"path": "Root:Face", "class": "RTMaterial", "material": {"color": [1, 1, 1], "diffuse": "smith.tga"}},
      {"path": "Root:Parts:Head", "class": "RTTeskSkin", "skin": {"skeleton": "body.json", "materials": ["Root:Face"],
       "limbs": [{"bone": "Bip01 Spine", "box": [0.1, 0.1, 0.1], "at": [0, 0.4, 0]}]}},
      {"path": "Root:HeadRenders:Gen_Wht_Male.tga", "class": "RTImage", "image": "smith.tga"},
      )" + Body("Root:MaleVezarE") + ",\n" + Body("Root:FemaleVezarE");
}

std::string Tga(uint8_t blue, uint8_t green, uint8_t red) {
  // Built from a list of chars, so the zero bytes are kept; a string literal would stop at the
  // first zero.
  std::string bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
  // The header is followed by four pixels of three bytes each, in blue, green, red order.
  for (int pixel = 0; pixel < 4; ++pixel)
    bytes += {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
  return bytes;
}

void ActorTest::InstallMore(tesk::testing::CoreHost& host) {
  for (std::string_view name : kComponents) host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  host.InstallComponent(tesk::BuildPath(GAME_STANDIN));
  std::filesystem::create_directories(host.root() / "store");
  // The pack is linked, not copied, so every host built with the same LeftOut and MoreInstances
  // shares one file.
  std::filesystem::create_symlink(PackWithout(LeftOut(), MoreInstances()), host.root() / "store/root.kivopack");
}

kivo::InstanceRef ActorTest::NewController() {
  kivo::InstanceRef actor;
  // A failed create is recorded as a nonfatal failure, but whatever the core wrote into actor is
  // still returned.
  EXPECT_EQ(core().CreateInstanceByString(nullptr, kivo::actor::kClassName, actor.out(), 0, 0), kRTSuccess);
  return actor;
}

uint32_t ActorTest::RefCount(RTInstance instance) {
  uint32_t count = 0;
  // The status is ignored, so a failed query gives 0.
  core().GetRefCount(nullptr, instance, &count);
  return count;
}

int ActorTest::HeldReferences(const std::string& path) {
  kivo::InstanceRef instance;
  // The core looks names up in UTF-16, so the path is converted first.
  const std::u16string wide = platform::FromUtf8(path);
  if (!core().GetInstanceByName(nullptr, wide.c_str(), instance.out(), 0)) return -1;
  // Subtracting 1 removes the reference this lookup took: an instance that nothing else holds
  // gives 0.
  return static_cast<int>(RefCount(instance.get())) - 1;
}

size_t ActorTest::Logged(const std::string& text) const {
  const std::string log = host_.ErrorLog();
  size_t count = 0;
  // Each search restarts past the end of the last match, so matches never overlap: "aa" in "aaa"
  // counts once.
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

void ActorTest::AddCrate(RTInstance room, const RTFVector3D& at, const RTFVector3D& min, const RTFVector3D& max,
                         kivo::InstanceRef* crate) {
  // Each step is asserted, so the first failure returns at once; crate keeps the new node even if
  // a later step fails.
  ASSERT_EQ(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, crate->out(), 0, 1), kRTSuccess);
  ASSERT_EQ(kivo::scene_node::SetTranslation(crate->get(), &at), kRTSuccess);
  ASSERT_EQ(kivo::scene_node::SetObstacleBox(crate->get(), &min, &max), kRTSuccess);
  ASSERT_EQ(kivo::room::AddNode(room, crate->get()), kRTSuccess);
}

}  // namespace actortest
