/*
 * Builds the test content for the environment fixture and wires it into the core host. The string
 * helpers assemble a JSON description of a small hospital. BuildPack writes that description into
 * a process-wide temporary folder and runs the kivopack tool to turn it into a .kivopack file, and
 * Pack caches the result so the default hospital is built once per process. EnvironmentTest
 * installs the scene component classes and links its chosen store as the host's root pack. SetUp
 * resets the recorded cursor ids and hooks the game's cursor callback, and Node and Names look up
 * instances by name through kivo lists.
 */
#include "environment_fixture.h"

#include <filesystem>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/temp_dir.h"
#include "kivo/scene/room_calls.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"

namespace gametest {

namespace {

// With the classes of the sample's hospital: its lamps, floor images and walking character.
constexpr std::string_view kSceneComponents[] = {
    "RTEditable",    "RTRenderable", "RTSceneNode", "RTTeskSceneNode", "RTBrellinRoom",   "RTTeskSceneTree",
    "RTSceneTree",   "RTCamera",     "RTLight",     "RTInfDirLight",   "RTPointLight",    "RTRigid",
    "RTArticulated", "RTMaterial",   "RTImage",     "RTPolyModel",     "RTStaticLitMesh", "RTBoneModel",
    "RTTeskSkin",    "RTSphere",     "RTAnimTrack"};

}  // namespace

// Makes two nodes two units apart on x in the same group, joined by one edge of cost 2. The path
// is spliced into the JSON as it is, so it must not contain a quote or a backslash.
std::string Graph(const std::string& path) {
  return R"({"path": ")" + path + R"(", "class": "RTRoutePlanner", "graph": {"nodes": [{"position": [1, 0, 1],
      "width": 0.5, "group": 1}, {"position": [3, 0, 1], "width": 0.5, "group": 1}], "edges": [{"nodes": [0, 1],
      "cost": 2}]}})";
}

// All three arguments are pasted verbatim into the JSON. Each must already be a fragment of the
// shape the header describes, and hallShape sits directly before "nodes", so it needs its own
// trailing comma.
std::string HospitalDescription(const std::string& more, const std::string& hallNodes, const std::string& hallShape) {
  // These are the sixteen props of core-exam-2, each at its own position inside the room's box
  // from (0, 0, 0) to (6, 3, 6). A prop with an empty model carries no entity.
  const std::vector<std::string> props = {Prop("Bed_04", "", "1, 0, 1"),
                                          Prop("BED7", "", "1, 0, 2"),
                                          Prop("be", "", "1, 0, 3"),
                                          Prop("cot01", "TESK01-STM-GENERIC-COT02", "2, 0, 1"),
                                          Prop("bare01", "", "2, 0, 2"),
                                          Prop("stall-door-a", "Male_Stall_Door", "2, 0, 3"),
                                          Prop("stall-door-b", "Male_Stall_Door", "2, 0, 4"),
                                          Prop("mat-up", "elevator-mat-up", "3, 0, 1"),
                                          Prop("mat-down", "elevator-mat-down", "3, 0, 2"),
                                          Prop("sink01", "tesk01-stm-generic-sink01", "3, 0, 3"),
                                          Prop("chair01", "tesk01-stm-mwaitingroom-chairset-leftchair", "3, 0, 4"),
                                          Prop("trainer01", "tesk01-stm-gym-ellipticaltrainer", "4, 0, 1"),
                                          Prop("rower01", "tesk01-stm-gym-rowingmachine", "4, 0, 2"),
                                          Prop("spawner", "spawn_ward", "4, 0, 3"),
                                          Prop("mat-yoga", "tesk01-stm-gym-yogamat01", "4, 0, 4"),
                                          Prop("Gluetruck", "", "5, 0, 1")};
  std::string propList;
  // The separator goes only between elements, because the empty accumulator skips it before the
  // first prop. An empty list would give "nodes": [].
  for (const std::string& prop : props) propList += (propList.empty() ? "" : ",\n") + prop;
  // The instances refer to one another by path: the scene trees name the rooms, the props name
  // meshes under Root:Tesk:Assets:Meshes:, and the meshes name Root:Cloth. Every referenced path
  // must appear here or in the loops below.
  std::vector<std::string> instances = {
      R"({"path": "Root:Cloth", "class": "RTMaterial", "material": {"color": [0.2, 0.5, 0.5]}})",
      R"({"path": "Root:Tesk:Assets:TeskSceneTrees:TeskSceneTree1", "class": "RTTeskSceneTree",
          "sceneTree": {"rooms": ["Root:Tesk:Assets:Rooms:core-exam-2", "Root:Tesk:Assets:Rooms:hall"]}})",
      R"({"path": "Root:Tesk:Assets:Rooms:core-exam-2", "class": "RTBrellinRoom",
          "room": {"box": [[0, 0, 0], [6, 3, 6]], "nodes": [)" +
          propList + "]}}",
      R"({"path": "Root:Tesk:Assets:Rooms:hall", "class": "RTBrellinRoom", "room": {"box": [[6, 0, 0], [12, 3, 6]], )" +
          hallShape + R"("nodes": [)" + hallNodes + "]}}",
      R"({"path": "Root:Tesk_Test:Assets:TeskSceneTrees:TeskSceneTree1", "class": "RTTeskSceneTree",
          "sceneTree": {"rooms": ["Root:Tesk_Test:Assets:Rooms:BrellinRoom1"]}})",
      R"({"path": "Root:Tesk_Test:Assets:Rooms:BrellinRoom1", "class": "RTBrellinRoom",
          "room": {"box": [[-6, 0, -4], [0, 3, 4]]}})",
      Graph("Root:Tesk_Test:Assets:Pathfinding:Walk"),
      R"({"path": "Root:tesk09_BowlingAlley:Assets:TeskSceneTrees:TeskSceneTree1", "class": "RTTeskSceneTree",
          "sceneTree": {"rooms": []}})",
      R"({"path": "Root:03_HK:Assets:TeskSceneTrees:TeskSceneTree1", "class": "RTTeskSceneTree",
          "sceneTree": {"rooms": ["Root:03_HK:Assets:Rooms:BrellinRoom1"]}})",
      R"({"path": "Root:03_HK:Assets:Rooms:BrellinRoom1", "class": "RTBrellinRoom",
          "room": {"box": [[0, 0, 0], [4, 3, 4]]}})",
      Graph("Root:Tesk:Assets:Pathfinding:Walk"),
      Graph("Root:Tesk:Assets:Pathfinding:Drive"),
      R"({"path": "Root:Animated Objects:Assets:SceneTrees:Elliptical_Trainer_New", "class": "RTSceneTree",
          "plainTree": {"root": {"name": "frame", "entity": "Root:Tesk:Assets:Meshes:TrainerFrame",
                                 "children": [{"name": "pedals", "entity": "Root:Tesk:Assets:Meshes:TrainerPedals"}]}}})",
      R"({"path": "Root:Tesk:Assets:TeskSceneNodes:Shower-Stall-01", "class": "RTTeskSceneNode",
          "node": {"entity": "Root:Tesk:Assets:Meshes:Stall"}})",
      R"({"path": "Root:Tesk:Assets:TeskSceneNodes:Shower-Door-01", "class": "RTTeskSceneNode",
          "node": {"matrix": [0, 0, -1, 0,  0, 1, 0, 0,  1, 0, 0, 0,  0, 0, 0, 1]}})"};
  // Each camera node gets an empty node body, so only its path and class set it apart.
  for (const char* camera : {"cam-exam-1", "cam-gym-unwrecked", "cam-gym-wrecked"})
    instances.push_back(std::string(R"({"path": "Root:Tesk:Assets:TeskSceneNodes:)") + camera +
                        R"(", "class": "RTTeskSceneNode", "node": {}})");
  // There are thirteen meshes: the ten models the props name plus TrainerFrame, TrainerPedals and
  // Stall, which the trainer and shower instances name. A model added to a prop needs its name
  // added here too.
  for (const char* model : {"TESK01-STM-GENERIC-COT02", "Male_Stall_Door", "elevator-mat-up", "elevator-mat-down",
                            "tesk01-stm-generic-sink01", "tesk01-stm-mwaitingroom-chairset-leftchair",
                            "tesk01-stm-gym-ellipticaltrainer", "tesk01-stm-gym-rowingmachine", "spawn_ward",
                            "tesk01-stm-gym-yogamat01", "TrainerFrame", "TrainerPedals", "Stall"})
    instances.push_back(Mesh(model));
  // An empty extra is skipped. Appending it would leave a separator with nothing after it.
  if (!more.empty()) instances.push_back(more);
  std::string description = "{\"instances\": [\n";
  // The header ends in '\n', so the first instance is added without a comma. Every later instance
  // sees the previous closing brace and gets ",\n" first. For example, "[\n" + a gives back() '}',
  // so ",\n" + b follows.
  for (const std::string& instance : instances) description += (description.back() == '\n' ? "" : ",\n") + instance;
  return description + "\n]}\n";
}

namespace {

// The function-local static builds the default hospital on the first call and returns the same
// path for the rest of the process.
const std::filesystem::path& Pack() {
  static const std::filesystem::path pack = BuildPack(HospitalDescription());
  return pack;
}

// Appends every cursor id the game reports to the shared list and answers 1 whatever the id.
int32_t RecordCursor(uint32_t cursor) {
  EnvironmentTest::Cursors().push_back(cursor);
  return 1;
}

}  // namespace

// The position is inserted bare between brackets, so at must be three comma-separated numbers such
// as "1, 0, 1". Every prop gets the same state, 17.
std::string Prop(const std::string& name, const std::string& model, const std::string& at) {
  return R"({"name": ")" + name + R"(", "position": [)" + at + R"(], "state": 17)" +
         (model.empty() ? "" : R"(, "entity": "Root:Tesk:Assets:Meshes:)" + model + "\"") + "}";
}

// Every mesh shares the one material Root:Cloth and a box of size 1, so only the name tells them
// apart.
std::string Mesh(const std::string& name) {
  return R"({"path": "Root:Tesk:Assets:Meshes:)" + name +
         R"(", "class": "RTPolyModel", "mesh": {"materials": ["Root:Cloth"], "box": {"size": [1, 1, 1]}}})";
}

// The temporary folder is allocated once and never freed, so earlier packs stay on disk for the
// whole process. The counter gives each call its own name (pack1, pack2, and so on), so a later
// build never overwrites an earlier one.
std::filesystem::path BuildPack(const std::string& description, const std::vector<PackFile>& files) {
  static tesk::testing::TempDir* dir = new tesk::testing::TempDir();
  static int packs = 0;
  const std::string name = "pack" + std::to_string(++packs);
  tesk::testing::WriteFile(dir->path() / (name + ".json"), description);
  // Extra files go into the same folder as the description, where the description names them by
  // their bare file names.
  for (const PackFile& file : files) tesk::testing::WriteFile(dir->path() / file.name, file.text);
  const std::filesystem::path built = dir->path() / (name + ".kivopack");
  // The tool runs with the temporary folder as its working directory. It takes the quoted
  // description path and the quoted output path as arguments.
  const auto run = tesk::testing::RunCommand(tesk::BuildPath(KIVOPACK).string() + " build " +
                                                 tesk::testing::Quoted((dir->path() / (name + ".json")).string()) +
                                                 " " + tesk::testing::Quoted(built.string()),
                                             dir->path());
  // A nonzero exit fails the current test and shows the tool's stderr, but the path is returned
  // either way.
  EXPECT_EQ(run.status, 0) << run.err;
  return built;
}

// This is a function-local static because RecordCursor is a free function with no fixture pointer.
// The list is shared by every fixture in the process and is cleared in SetUp.
std::vector<uint32_t>& EnvironmentTest::Cursors() {
  static std::vector<uint32_t> cursors;
  return cursors;
}

// The default store is the cached hospital pack. Subclasses override this to use another store,
// such as a staged one.
std::filesystem::path EnvironmentTest::Store() const { return Pack(); }

// The base components come first, then the scene classes, and then the store is linked as
// store/root.kivopack under the host root. std::filesystem::create_symlink throws if that link
// already exists.
void EnvironmentTest::InstallMore(tesk::testing::CoreHost& host) {
  GameTest::InstallMore(host);
  for (std::string_view name : kSceneComponents) host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  std::filesystem::create_directories(host.root() / "store");
  std::filesystem::create_symlink(Store(), host.root() / "store/root.kivopack");
}

void EnvironmentTest::SetUp() {
  GameTest::SetUp();
  // The list is emptied before the callback is hooked, so ids from an earlier test never show up
  // in this one.
  Cursors().clear();
  record().cursorCallback = RecordCursor;
  record().scenarioIndex = 0;
}

// The scene tree holds the game: the game's reference on the tree goes first, so that both are
// destroyed while the core runs (the scripting component they hold then starts afresh).
void EnvironmentTest::TearDown() {
  // Unhooking first means cursor ids the game sets during teardown are no longer recorded.
  record().cursorCallback = nullptr;
  if (record().sceneTree) core().ReleaseInstance(nullptr, record().sceneTree);
  record().sceneTree = nullptr;
  GameTest::TearDown();
}

// The index goes in as a number cell. The script's result cell is discarded, and only the call's
// success is returned. The faults test expects index 1 to fail.
RTSuccess EnvironmentTest::Load(uint32_t index) {
  Cell result{};
  return CallScript(tesk::game::kSetEnvironment, {NumberCell(static_cast<int32_t>(index))}, &result);
}

// Walks every room of the current scene tree in list order and returns the first node whose name
// matches. It returns null when there is no tree, no room list or no match. The returned instance
// takes no reference here.
RTInstance EnvironmentTest::Node(const char16_t* name) {
  kivo::List* rooms = nullptr;
  if (!record().sceneTree || !tesk::scene_tree::GetRoomList(record().sceneTree, &rooms)) return nullptr;
  for (RTInstanceRecord* room : kivo::ListItems<RTInstanceRecord>(rooms)) {
    kivo::List* nodes = nullptr;
    kivo::room::GetNodeList(room, &nodes);
    for (RTInstanceRecord* node : kivo::ListItems<RTInstanceRecord>(nodes)) {
      char16_t found[256] = {};
      core().GetInstanceName(nullptr, node, found, 256);
      if (std::u16string_view(found) == name) return node;
    }
  }
  return nullptr;
}

// Converts each instance's UTF-16 name to UTF-8 in list order. The buffer starts zeroed, so a name
// that cannot be read becomes an empty string.
std::vector<std::string> EnvironmentTest::Names(kivo::List* list) {
  std::vector<std::string> names;
  for (RTInstanceRecord* node : kivo::ListItems<RTInstanceRecord>(list)) {
    char16_t name[256] = {};
    core().GetInstanceName(nullptr, node, name, 256);
    names.push_back(platform::ToUtf8(name));
  }
  return names;
}

}  // namespace gametest
