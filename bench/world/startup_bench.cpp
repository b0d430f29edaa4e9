// The start of the sample hospital: the core session started, the bench class compiled, then from
// the game's Create through Startup, SetEnvironment and three patients let in to the first frame
// drawn (the time measured). The anchor: the staged store and resource files read into memory
// through the same file layer (file streams of the core), the process's first read of them. The
// core starts once per process, so each start runs in a child process of its own, and so does each
// anchor run, after its core started. Both print the file system calls of their measured part; the
// start also per record of the store (the store reads its pack into memory once, when the session
// starts).
// The start is measured twice: as the program meets it, and with the GL driver loaded and set up
// beforehand.
//
// Every start finds the same shader cache: Mesa's on-disk cache in a folder of the benchmark's
// own, which unmeasured starts fill with the shaders of the first frame before any start is
// measured. Under the user's own cache a start compiled what earlier programs of the account had
// not left there, which made its time hang on what ran before it.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench_game.h"
#include "build_paths.h"
#include "common/file_calls.h"
#include "core_session.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "kivo/support/pack_index.h"
#include "kivo/support/stream_calls.h"
#include "platform/debug_output.h"
#include "platform/utf.h"

namespace {

constexpr uint32_t kWidth = 320;
constexpr uint32_t kHeight = 240;
const std::filesystem::path kStage = tesk::BuildPath(TESK_STAGE_DIR);
const std::filesystem::path kStore = kStage / "kivo/store/root.kivopack";
// Measured runs of each case: a read, two milliseconds, is thrown off by a single wait for a
// processor on a busy machine, so the anchor's mean wants ten of them.
constexpr int kRuns = 10;
// Unmeasured starts at most before the shader cache holds every shader of the first frame.
constexpr int kWarmUpStarts = 10;

// What a child measured. A start is ok when it ran to its end, loaded the hospital and reported no
// failure.
struct Report {
  bool ok = false;
  double seconds = 0;
  // With the driver set up beforehand: how long that took (loading it, its display and a context).
  double driverSeconds = 0;
  tesk::bench::FileCalls calls;
  uint32_t records = 0;
};

using Clock = std::chrono::steady_clock;

// Mesa's on-disk shader cache in a folder of the benchmark's own, for every child (Mesa reads the
// variable when a child loads the driver); removed when the program ends.
class ShaderCache {
 public:
  ShaderCache() {
    std::string folder = (std::filesystem::temp_directory_path() / "startup_bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return;
    folder_ = folder;
    setenv("MESA_SHADER_CACHE_DIR", folder.c_str(), 1);
    unsetenv("MESA_SHADER_CACHE_DISABLE");
  }
  ~ShaderCache() {
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }

  bool made() const { return !folder_.empty(); }

  // Its files by path, with their sizes: a start that compiled a shader added one.
  std::map<std::string, uintmax_t> Files() const {
    std::map<std::string, uintmax_t> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, error))
      if (entry.is_regular_file(error)) files[entry.path().string()] = entry.file_size(error);
    return files;
  }

 private:
  std::filesystem::path folder_;
};

ShaderCache& TheShaderCache() {
  static ShaderCache cache;
  return cache;
}

// Runs `measure` in a child process and hands back its report.
template <class Measure>
Report InChild(Measure measure) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const Report report = measure();
    const bool sent = write(channel[1], &report, sizeof report) == sizeof report;
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  Report report;
  if (child < 0 || read(channel[0], &report, sizeof report) != sizeof report) report = {};
  close(channel[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return report;
}

// The whole content of a file through a file stream of the core; empty when it cannot be read.
std::vector<uint8_t> ReadThroughFileLayer(const std::filesystem::path& file) {
  kivo::InstanceRef stream;
  const std::u16string path = platform::FromUtf8(file.string());
  uint32_t size = 0;
  uint32_t read = 0;
  std::vector<uint8_t> bytes;
  if (!kivo::ModuleCore()->CreateInstanceByString(nullptr, u"RTBrellinFileStream", stream.out(), 0, 0) ||
      !kivo::file_stream::Open(stream.get(), path.c_str(), kivo::file_stream::kReadExisting) ||
      !kivo::stream::GetSize(stream.get(), &size))
    return bytes;
  bytes.resize(size);
  if (!kivo::stream::Read(stream.get(), bytes.data(), size, &read) || read != size) bytes.clear();
  return bytes;
}

// The records of the staged store.
uint32_t StoreRecords() {
  const std::vector<uint8_t> pack = ReadThroughFileLayer(kStore);
  kivo::InstanceRef stream;
  std::vector<kivo::PackEntry> entries;
  if (!kivo::memory_stream::CreateWith(pack.data(), static_cast<uint32_t>(pack.size()), stream.out()) ||
      !kivo::ReadPackIndex(stream.get(), &entries))
    return 0;
  return static_cast<uint32_t>(entries.size());
}

// Loads the GL driver and sets up its display before the start: the rasterizer's context is made
// once for the game's window (the start's own context then replaces it).
void SetUpDriver(tesk::bench::BenchGame& game) {
  uint32_t descriptor[kivo::rasterizer::kDescriptorWords] = {};
  descriptor[kivo::rasterizer::kDescriptorWidth] = kWidth;
  descriptor[kivo::rasterizer::kDescriptorHeight] = kHeight;
  kivo::rasterizer::WindowContext context = nullptr;
  if (!kivo::rasterizer::CreateWindowContext(game.rasterizer(), game.window(), descriptor, &context))
    game.Die("no software context");
}

Report StartTheHospital(bool driverReady) {
  // A failure the start reports ("[FAILED] ..." on the debug output) fails it.
  bool failed = false;
  platform::SetDebugOutputListener([&failed](std::u16string_view text) {
    failed = failed || text.starts_with(u"[FAILED] ");
  });
  tesk::bench::BenchGame game("startup_bench", tesk::BuildPath(STARTUP_BENCH_CLASS), kWidth, kHeight);
  Report report;
  if (driverReady) {
    const Clock::time_point setUp = Clock::now();
    SetUpDriver(game);
    report.driverSeconds = std::chrono::duration<double>(Clock::now() - setUp).count();
  }
  tesk::bench::StartCountingFileCalls();
  const Clock::time_point start = Clock::now();
  game.Pass();
  report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  report.calls = tesk::bench::StopCountingFileCalls();
  report.ok = !failed && game.Flag(u"started") && game.Flag(u"environmentLoaded");
  report.records = StoreRecords();
  platform::SetDebugOutputListener(nullptr);
  return report;
}

Report ReadTheFiles() {
  std::string error;
  const auto session = tesk::CoreSession::Start(&error, tesk::StoredInstances::kNone);
  if (!session) return {};
  const std::filesystem::path files[] = {kStore, kStage / "kivo/components/RTTeskGame.resource",
                                         kStage / "game/Tesk.resource"};
  Report report;
  report.ok = true;
  // The process's first read, as a start makes it: it also pays for what happens once (the stream
  // class's first instance, the first mappings of memory).
  tesk::bench::StartCountingFileCalls();
  const Clock::time_point start = Clock::now();
  for (const std::filesystem::path& file : files) report.ok = !ReadThroughFileLayer(file).empty() && report.ok;
  report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  report.calls = tesk::bench::StopCountingFileCalls();
  return report;
}

// Runs before the measured ones, not measured, until one leaves the shader cache as it found it:
// the shaders a run compiles are written while it goes on, and a child ends right after its frame,
// so one run may leave some unwritten. The first also brings the files into the page cache. A run
// that draws leaves shaders in the cache (none: Mesa keeps no disk cache, and each start would
// compile them). Null when every run was ok and the cache settled, else what went wrong.
template <class Measure>
const char* WarmUp(Measure measure, bool draws) {
  for (int run = 0; run < kWarmUpStarts; ++run) {
    const auto before = TheShaderCache().Files();
    if (!InChild(measure).ok) return "an unmeasured run failed";
    const auto after = TheShaderCache().Files();
    if (draws && after.empty()) return "the start left no shader in the cache: Mesa keeps no disk cache";
    if (after == before) return nullptr;
  }
  return "the shader cache still grew after the unmeasured starts";
}

template <class Measure>
void Measured(benchmark::State& state, Measure measure, bool draws) {
  setenv("TESK_REGISTRY", (tesk::BuildPath(TESK_STAGE_DIR) / "registry.ini").c_str(), 0);
  if (!TheShaderCache().made()) {
    state.SkipWithError("no folder for the shader cache");
    return;
  }
  if (const char* why = WarmUp(measure, draws)) {
    state.SkipWithError(why);
    return;
  }
  const auto warm = TheShaderCache().Files();
  Report last;
  double driverSeconds = 0;
  for (auto _ : state) {
    last = InChild(measure);
    if (!last.ok) {
      state.SkipWithError("a run failed: it did not finish, load the hospital or reported a failure");
      return;
    }
    state.SetIterationTime(last.seconds);
    driverSeconds += last.driverSeconds;
  }
  if (TheShaderCache().Files() != warm) {
    state.SkipWithError("a measured start compiled shaders the unmeasured ones had left out");
    return;
  }
  state.counters["fs_calls"] = static_cast<double>(last.calls.posix);
  state.counters["kernel_rw"] = static_cast<double>(last.calls.kernelReadsWrites);
  if (driverSeconds > 0) state.counters["driver_setup_ms"] = driverSeconds * 1e3 / state.iterations();
  if (last.records) {
    state.counters["records"] = last.records;
    state.counters["fs_calls_per_record"] = static_cast<double>(last.calls.posix) / last.records;
  }
}

// Each start twice: as it is, and in a process whose GL driver is loaded and set up already (what
// remains is the game's own start and the driver work it asks for: its context, textures, shaders
// and the frame); that case also prints the driver's set-up time, which the start as met includes.
// The anchor is the same for both.
void Cases(benchmark::internal::Benchmark* b) {
  b->ArgName("driverReady")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);
}

void BM_Startup_Tesk(benchmark::State& state) {
  const bool driverReady = state.range(0) != 0;
  Measured(state, [driverReady] { return StartTheHospital(driverReady); }, true);
}
BENCHMARK(BM_Startup_Tesk)->Apply(Cases);

void BM_Startup_Anchor(benchmark::State& state) { Measured(state, ReadTheFiles, false); }
BENCHMARK(BM_Startup_Anchor)->Apply(Cases);

}  // namespace
