// Readers whose cost must grow in step with their input, at three sizes each (times per record or
// entry, as items per second, are what to compare from the smallest to the largest):
// - an effect file of 1,000, 4,000 and 16,000 system records (a bare record is four bytes), read
//   into a particle manager and an effect node under a folder of their own and taken down again:
//   each record makes a particle system and its node under the folder, so the folder gains two
//   children a record, and loses them again;
// - a sound bank of 2,000, 8,000 and 32,000 entries, read and checked (names once each).
// The effect's cases also give the process's peak resident memory so far (peak_rss_mb).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "bank/sound_bank.h"
#include "effect_file.h"
#include "host/core_host.h"
#include "host/stream_bytes.h"
#include "kivo/particles/part_man_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/instance_ref.h"

namespace {

using namespace kivo;

constexpr std::string_view kComponents[] = {"RTComponent", "RTStream",        "RTMemoryStream",   "RTBrellinFileStream",
                                            "RTResource",  "RTInstanceStore", "RTEditable",       "RTRenderable",
                                            "RTSceneNode", "RTTeskSceneNode", "RTParticleSystem", "RTPartMan",
                                            "RTImage",     "RTBMPImage"};

tesk::testing::CoreHost& Host() { return tesk::testing::ProcessCore(kComponents); }

constexpr uint32_t kBareSystem = 0x4FF;  // a system record of its version alone

std::string EffectFile(uint32_t systems) {
  tesk::testing::StreamBytes bytes;
  bytes.U32(tesk::effects::kEffectVersion).U32(0).U32(0).U32(systems);
  for (uint32_t i = 0; i < systems; ++i) bytes.U32(kBareSystem);
  return bytes.bytes();
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_EffectFileRecords(benchmark::State& state) {
  CoreTable& core = Host().table();
  const auto systems = static_cast<uint32_t>(state.range(0));
  const std::string file = EffectFile(systems);
  for (auto _ : state) {
    RTInstance folder = nullptr, manager = nullptr, node = nullptr;
    if (!core.CreateInstanceByString(nullptr, u"RTComponent", &folder, 0, 1) ||
        !core.CreateInstanceByString(folder, part_man::kClassName, &manager, 0, 1) ||
        !core.CreateInstanceByString(folder, tesk_scene_node::kClassName, &node, 0, 1)) {
      state.SkipWithError("the effect's instances cannot be made");
      break;
    }
    InstanceRef stream = tesk::testing::MemoryStreamWith(file);
    if (!tesk::effects::ReadParticleEffect(stream.get(), manager, node, folder)) {
      state.SkipWithError("the effect file is refused");
      break;
    }
    stream.Reset();
    // Taken down as the game would: the manager lets go of its systems, the effect's node of the
    // systems' nodes.
    part_man::Clear(manager);
    for (RTInstance made : {node, manager, folder}) core.ReleaseInstance(nullptr, made);
  }
  state.SetItemsProcessed(state.iterations() * systems);
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
// A warm-up first, so that the largest case's single iteration does not pay alone for the pages the
// process touches for the first time.
BENCHMARK(BM_EffectFileRecords)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->MinWarmUpTime(1.0)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

void BM_SoundBankEntries(benchmark::State& state) {
  std::vector<audio::BankEntry> entries;
  for (int64_t i = 0; i < state.range(0); ++i)
    entries.push_back(
        {Format(u"SOUND_EFFECT_%d", static_cast<int>(i)), "sound_effect_" + std::to_string(i) + ".wav", 1});
  const std::vector<uint8_t> bank = audio::WriteSoundBank(entries);
  for (auto _ : state) {
    std::vector<audio::BankEntry> read;
    std::string error;
    if (!audio::ReadSoundBank(bank, &read, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(read.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SoundBankEntries)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace
