#include "fuzz_host.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "build_paths.h"
#include "host/core_host.h"
#include "host/stream_bytes.h"
#include "host/temp_dir.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "platform/message_box.h"
#include "platform/utf.h"

namespace tesk::fuzz {

namespace {

constexpr uint32_t kPathUnits = 512;

RTSuccess DropDebugPrint(RTInstance, const char16_t*) { return kRTSuccess; }
RTSuccess DropRaisedError(RTInstance, const char16_t*, uint32_t) { return kRTSuccess; }

// At exit the instances the process keeps go first, then the core, then the scratch folder.
struct ProcessWorld {
  testing::TempDir scratch;
  std::unique_ptr<testing::CoreHost> host;
  std::vector<kivo::InstanceRef> kept;
  ~ProcessWorld() {
    kept.clear();
    host.reset();
  }
};

ProcessWorld& World() {
  static ProcessWorld world;
  return world;
}

std::vector<std::string_view> ComponentsOf(const CoreNeeds& needs) {
  std::vector<std::string_view> names(std::begin(testing::kFrameworkComponents),
                                      std::end(testing::kFrameworkComponents));
  names.insert(names.end(), needs.components.begin(), needs.components.end());
  return names;
}

CoreTable& Started(const CoreNeeds& needs) {
  ProcessWorld& world = World();
  // Mesa's software rasterizer draws on the calling thread, as in the tests.
  setenv("LP_NUM_THREADS", "0", 0);
  // Drive paths ("c:/...") map into the scratch folder: a file an input makes stays there.
  setenv("XDG_DATA_HOME", ScratchFolder().c_str(), 1);
  setenv("TESK_DRIVE_C", (ScratchFolder() / "tesk/c").c_str(), 1);
  const std::vector<std::string_view> components = ComponentsOf(needs);
  world.host = std::make_unique<testing::CoreHost>(components);
  std::vector<std::filesystem::path> libraries;
  for (std::string_view name : components) libraries.push_back(testing::CoreHost::StagedComponent(name));
  if (needs.sampleStore) {
    namespace fs = std::filesystem;
    const fs::path root = world.host->root();
    for (const fs::path& library : libraries) {
      const fs::path resource = fs::path(library).replace_extension(".resource");
      if (fs::exists(resource)) fs::create_symlink(resource, root / "components" / resource.filename());
    }
    fs::create_directories(root / "store");
    fs::create_symlink(tesk::BuildPath(TESK_SAMPLE_STORE), root / "store/root.kivopack");
  }
  if (needs.rasterizer) {
    libraries.emplace_back(tesk::BuildPath(TESK_RASTERIZER_PIX));
    std::filesystem::create_symlink(tesk::BuildPath(TESK_RASTERIZER_PIX),
                                    world.host->root() / "components/rtrasterizer.so");
  }
  // The core unloads a class's library when its last instance goes and loads it again for the
  // next; a fuzzer keeps the coverage counters of every library it saw loaded, so each library
  // stays mapped for the process.
  for (const std::filesystem::path& library : libraries) {
    if (void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NODELETE)) dlclose(handle);
  }
  // The core stops at exit before the components' own statics go: a component's teardown may
  // reach them.
  std::atexit([] {
    World().kept.clear();
    World().host.reset();
  });
  platform::SetMessageSink([](std::u16string_view, std::u16string_view) {});
  if (!world.host->Start()) Fail("the core did not start");
  CoreTable& core = world.host->table();
  kivo::SetModuleCore(&core);
  core.DebugPrint = DropDebugPrint;
  core.RaiseError = DropRaisedError;
  if (needs.rasterizer) {
    kivo::InstanceRef rasterizer;
    if (!core.GetFirstInstanceByString(nullptr, u"RTRasterizer", rasterizer.out(), 1, nullptr)) {
      Fail("no software rasterizer");
    }
    KeepForProcess(std::move(rasterizer));
  }
  return core;
}

// Every live instance, class by class, through the instance lists of the classes: a stored
// instance that waits in the store is counted without being loaded.
std::vector<RTInstance> LiveInstances() {
  CoreTable& core = *kivo::ModuleCore();
  std::vector<RTInstance> found;
  uint32_t classes = 0;
  core.GetComponentCount(nullptr, &classes);
  for (uint32_t i = 0; i < classes; ++i) {
    char16_t name[kPathUnits] = {};
    RTComponentHandle component{};
    if (!core.GetComponentName(nullptr, i, name, kPathUnits) || !core.GetComponentHandle(nullptr, name, &component))
      continue;
    RTInstanceIterator* iterator = nullptr;
    RTInstance instance = nullptr;
    for (bool more = core.GetFirstInstance(nullptr, component, &instance, 0, &iterator); more;
         more = core.GetNextInstance(nullptr, &iterator, &instance)) {
      found.push_back(instance);
      core.ReleaseInstance(nullptr, instance);
    }
  }
  return found;
}

// Destroys the instance, which the caller holds a reference to, and its subtree, children first.
// A child holds its parent: each instance is held while its children go. An instance of the
// instance store stays as its placeholder.
void DestroyBranch(CoreTable& core, RTInstance instance) {
  uint32_t count = 0;
  core.GetChildCount(nullptr, instance, &count);
  for (uint32_t i = count; i-- > 0;) {
    RTInstance child = nullptr;
    if (core.GetChild(nullptr, instance, i, &child)) DestroyBranch(core, child);
  }
  core.ForceReleaseInstance(nullptr, instance);
}

std::string PathOf(CoreTable& core, RTInstance instance) {
  char16_t path[kPathUnits] = u"?";
  core.GetInstancePath(nullptr, instance, path, kPathUnits);
  return platform::ToUtf8(path);
}

uint32_t LiveBlocks() {
  uint32_t blocks = 0;
  uint32_t heap = 0;
  kivo::ModuleCore()->GetMemoryStats(nullptr, &blocks, &heap);
  return blocks;
}

// What the world holds when an input starts: its instances and the core's blocks.
class InputScope {
 public:
  InputScope() : blocks_(LiveBlocks()) {
    const std::vector<RTInstance> live = LiveInstances();
    known_.insert(live.begin(), live.end());
  }

  // The instances made since the start that are not below one made since then.
  std::vector<RTInstance> NewBranches() const {
    CoreTable& core = *kivo::ModuleCore();
    std::vector<RTInstance> found;
    for (RTInstance instance : LiveInstances()) {
      if (known_.contains(instance)) continue;
      RTInstance parent = nullptr;
      core.GetParent(nullptr, instance, &parent);
      if (parent) core.ReleaseInstance(nullptr, parent);
      if (!parent || known_.contains(parent)) found.push_back(instance);
    }
    return found;
  }

  // Destroys the new branches, each with its subtree; the path of the first of them, empty when
  // there were none. Each branch is looked for afresh: destroying one may take others with it.
  std::string TakeBack() {
    CoreTable& core = *kivo::ModuleCore();
    std::unordered_set<RTInstance> destroyed;
    std::string first;
    for (;;) {
      RTInstance next = nullptr;
      for (RTInstance branch : NewBranches()) {
        if (!destroyed.contains(branch)) {
          next = branch;
          break;
        }
      }
      if (!next) return first;
      if (first.empty()) first = PathOf(core, next);
      destroyed.insert(next);
      if (core.ResolveHandle(nullptr, next)) DestroyBranch(core, next);
    }
  }

  int64_t BlocksGained() const { return int64_t{LiveBlocks()} - blocks_; }
  int64_t InstancesGained() const {
    return static_cast<int64_t>(LiveInstances().size()) - static_cast<int64_t>(known_.size());
  }
  // More blocks than at the start, or new instances (more instances, when they are counted).
  bool LeftSomething(bool counted) const {
    return BlocksGained() > 0 || (counted ? InstancesGained() > 0 : !NewBranches().empty());
  }

 private:
  uint32_t blocks_ = 0;
  std::unordered_set<RTInstance> known_;
};

}  // namespace

CoreTable& StartCore(const CoreNeeds& needs) {
  static CoreTable& core = Started(needs);
  return core;
}

RTInstance KeepForProcess(kivo::InstanceRef instance) {
  RTInstance kept = instance.get();
  World().kept.push_back(std::move(instance));
  return kept;
}

const std::filesystem::path& ScratchFolder() { return World().scratch.path(); }

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}

void RunInput(const std::function<void()>& read, LeftInstances left) {
  // A first run may fill what components keep for the process (caches, pools, the parent of the
  // code streams): only when it left something does a second run tell, by leaving more. An input
  // that replaces the world meets its own world only from its second run on, which may fill what
  // is kept for that world: a third run tells.
  const bool counted = left == LeftInstances::kCounted;
  InputScope first;
  read();
  if (left == LeftInstances::kTakenBack) first.TakeBack();
  if (!first.LeftSomething(counted)) return;
  if (counted) {
    InputScope settled;
    read();
    if (!settled.LeftSomething(counted)) return;
  }
  InputScope last;
  read();
  if (counted) {
    const int64_t more = last.InstancesGained();
    if (more > 0) Fail("the input left " + std::to_string(more) + " more instances behind");
  } else {
    const std::string leaked = last.TakeBack();
    if (!leaked.empty() && left == LeftInstances::kLeak) Fail("the input left the instance " + leaked + " behind");
  }
  const int64_t gained = last.BlocksGained();
  if (gained > 0) Fail("the input left " + std::to_string(gained) + " core blocks behind");
}

void StreamIntoNew(const char16_t* className, const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  RunInput([&] {
    kivo::InstanceRef instance;
    if (!kivo::ModuleCore()->CreateInstanceByString(nullptr, className, instance.out(), 0, 1)) {
      Fail("the reader's class cannot be created");
    }
    kivo::InstanceRef stream = testing::MemoryStreamWith(bytes);
    kivo::component::StreamIn(instance.get(), kivo::component::kStreamWhole, stream.get());
  });
}

}  // namespace tesk::fuzz
