#include "sample_game.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "build_paths.h"
#include "fuzz_host.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/list.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "varno/scripting_calls.h"

namespace tesk::fuzz {

namespace {

namespace scripting = varno::scripting;

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;
constexpr char16_t kEntryState[] = u"Switchboard";
constexpr int32_t kSlot = 0;

// The game's window: a tag that is no program window, which the software rasterizer takes as an
// offscreen buffer of the game's size.
int gOffscreen = 0;

// The registry's answer for the game's root: a folder of the process's own with the staged game's
// sounds and movies, so that what the game writes into its root stays out of the staged tree.
constexpr uint32_t kRegistryGameRoot = 0;

const std::u16string& GameRoot() {
  static const std::u16string root = [] {
    const std::filesystem::path folder = ScratchFolder() / "game";
    std::filesystem::create_directories(folder);
    for (const char* name : {"audio", "movies"})
      std::filesystem::create_directory_symlink(tesk::BuildPath(TESK_SAMPLE_GAME) / name, folder / name);
    return platform::FromUtf8(folder.string() + "/");
  }();
  return root;
}

int32_t ReadRegistry(uint32_t index, char16_t* buffer, uint32_t capacity) {
  const std::u16string& root = GameRoot();
  if (index != kRegistryGameRoot || root.size() >= capacity) return 0;
  root.copy(buffer, root.size());
  buffer[root.size()] = 0;
  return 1;
}

// The Switchboard's passes the run lets through: the first.
int gPassesLeft = 0;
int32_t LetPassesThrough(RTInstance) { return gPassesLeft-- > 0 ? 1 : 0; }

// The started game, until the process ends; it is made after the core, so it goes first.
class StartedGame {
 public:
  StartedGame() {
    // The sound device the game's start opens is OpenAL's silent one.
    setenv("ALSOFT_DRIVERS", "null", 0);
    CoreTable& core = StartCore({.components = {"RTVarno", "RTVarnoController", "RTVarnoGame", "RTTeskGame",
                                                "RTTeskActor", "RTTeskTimer", "RTTeskSkin", "RTFMODAudioService",
                                                "RTAudioSource", "RTAudioBufferInfo", "RTRoutePlanner",
                                                "RTPathfinding", "RTPathFollower", "RTSteerPathway", "RTInspector2",
                                                "RTFont", "RTMaterial", "RTImage", "RTBMPImage", "RTPartMan",
                                                "RTParticleSystem", "RTTeskSceneTree", "RTSceneTree",
                                                "RTTeskSceneNode", "RTSceneNode", "RTBrellinRoom", "RTCamera",
                                                "RTLight", "RTInfDirLight", "RTPointLight", "RTSpotLight",
                                                "RTRenderable", "RTPolyModel", "RTBoneModel", "RTStaticLitMesh",
                                                "RTAnimTrack", "RTArticulated", "RTRigid", "RTSphere", "RTEditable",
                                                "RTStoredData"},
                                 .rasterizer = true,
                                 .sampleStore = true});
    if (!core.GetFirstInstanceByString(nullptr, scripting::kClassName, varno_.out(), 1, nullptr) ||
        !core.GetFirstInstanceByString(nullptr, game::kClassName, game_.out(), 1, nullptr))
      Fail("no scripting or game component");
    kivo::CallMethod(game_.get(), game::kLevel, game::kSetMainWindowHandle, static_cast<void*>(&gOffscreen), kWidth,
                     kHeight);
    kivo::CallMethod(game_.get(), game::kLevel, game::kSetRegistryCallbacks, ReadRegistry, uintptr_t{0});
    RTInstance v = varno_.get();
    const std::filesystem::path classes = tesk::BuildPath(TESK_SAMPLE_GAME) / "classes";
    for (const std::filesystem::path& folder : {classes / "", classes / "tesk/"})
      scripting::AddSearchPath(v, folder.u16string().c_str());
    const std::u16string script = (classes / "tesk/teskgame.varno").u16string();
    uint32_t type = 0;
    if (!scripting::VarnoVMFactory(v, &vm_) ||
        !scripting::VarnoParseBrellinAnsiFile(v, script.c_str(), &type, &table_, nullptr) ||
        !scripting::TypeTableGenerateCode(v, table_) || !scripting::VarnoVMSetTypeTable(v, vm_, table_) ||
        !scripting::VarnoVMSetHostCallback(v, vm_, LetPassesThrough, nullptr) ||
        !scripting::VarnoVMConstructObject(v, vm_, type, &object_) || !object_ ||
        !scripting::VarnoVMSetNewContext(v, vm_, object_, kEntryState, 1))
      Fail("the sample's game script does not start");
    gPassesLeft = 1;
    scripting::VarnoVMRun(v, vm_);
    kivo::InstanceRef tree;
    if (!scripting::RunMethodByName(v, vm_, object_, u"LoadHospital", 1) ||
        !game::GetSceneTree(game_.get(), tree.out()) || !tree.get())
      Fail("the sample's hospital does not load");
    // The script's doctor arrives and becomes the player, and the menus close on the world's
    // screen, as the script's pass that leaves the front end has them.
    varno::RTVarnoConstantValue doctor{};
    if (!scripting::SymbolReadAttribute(v, vm_, object_, u"doctor", scripting::kWholeAttribute, varno::kFirstClassType,
                                        &doctor) ||
        !Arrive(static_cast<scripting::Symbol>(doctor.value.pointer)) ||
        !SetPlayer(static_cast<scripting::Symbol>(doctor.value.pointer)) ||
        !scripting::RunMethodByName(v, vm_, object_, u"CloseMenus", 1))
      Fail("the sample's doctor does not arrive");
    // Saved into a slot of the game's root and loaded back, as the save and load screens do: the
    // game is in its world, and the save file's writer and reader have run once.
    if (!kivo::CallMethod(game_.get(), game::kLevel, game::kSaveC, kSlot, u"sample world") ||
        !kivo::CallMethod(game_.get(), game::kLevel, game::kLoadC, kSlot))
      Fail("the sample's world does not save and load");
  }

  ~StartedGame() {
    // The characters go as a load destroys them, then the world, while the VM still holds their
    // objects; the game's methods in the classes hold the game until the classes go.
    kivo::InstanceRef actors;
    kivo::List* listed = nullptr;
    std::vector<void*> characters;
    if (kivo::ModuleCore()->GetFirstInstanceByString(nullptr, kivo::actor::kClassName, actors.out(), 0, nullptr) &&
        game::call::GetActorList(game_.get(), &listed))
      for (const RTTeskActorWrapper* wrapper : kivo::ListItems<RTTeskActorWrapper>(listed))
        characters.push_back(wrapper->ScriptObject);
    for (void* character : characters) kivo::actor::DestroyActor(actors.get(), character);
    varno::RTVarnoCallArg result{};
    kivo::CallMethod(game_.get(), game::kLevel, game::kShutDown, object_, uint32_t{0}, nullptr, &result, vm_);
    game_.Reset();
    scripting::VarnoVMDestructor(varno_.get(), vm_);
    scripting::TypeTableDestructor(varno_.get(), table_);
  }

  RTInstance game() const { return game_.get(); }

 private:
  // The script's Arrive of the character with the sample's skin.
  bool Arrive(scripting::Symbol character) {
    scripting::ArgPushString(varno_.get(), vm_, u"DrProto");
    const bool arrived = scripting::RunMethodByName(varno_.get(), vm_, character, u"Arrive", 1);
    scripting::ArgPopStack(varno_.get(), vm_);
    return arrived;
  }
  // The game's SetPlayer as the game object's script calls it.
  bool SetPlayer(scripting::Symbol player) {
    varno::RTVarnoCallArg argument = varno::ObjectCell(player);
    varno::RTVarnoCallArg result{};
    return kivo::CallMethod(game_.get(), game::kLevel, game::kSetPlayer, object_, uint32_t{1}, &argument, &result, vm_);
  }

  kivo::InstanceRef varno_;
  kivo::InstanceRef game_;
  scripting::VM vm_ = nullptr;
  scripting::TypeTable table_ = nullptr;
  scripting::Symbol object_ = nullptr;  // the game's script object
};

}  // namespace

RTInstance SampleGame() {
  static const StartedGame started;
  return started.game();
}

}  // namespace tesk::fuzz
