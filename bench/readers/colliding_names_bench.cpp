// Readers that set names apart, fed 32,768 names made to collide against as many ordinary ones
// (the anchors): their ratios must stay near 1, where a hash that a file can make collide costs the
// square of the names.
// - a sound bank read and checked (each name once);
// - a scene tree's room references streamed in, the duplicates removed.
// The colliding names are the 2^15 sequences of 15 blocks "a\u00E6" or "bc", blocks that weighed
// alike under the names' former fixed hash; the ordinary ones are the sequences of "ab" or "cd",
// of the same length and shape.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bank/sound_bank.h"
#include "common/scene_host.h"
#include "host/name_blocks.h"
#include "host/stream_bytes.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/editable_calls.h"
#include "kivo/support/instance_ref.h"
#include "tesk/scene/scene_tree_calls.h"

namespace {

using namespace kivo;

constexpr int kBlocks = 15;

std::vector<std::u16string> CollidingNames() {
  return tesk::testing::BlockNames(tesk::testing::kEqualWeightBlocks[0], tesk::testing::kEqualWeightBlocks[1],
                                   kBlocks);
}
std::vector<std::u16string> OrdinaryNames() { return tesk::testing::BlockNames(u"ab", u"cd", kBlocks); }

void ReadBank(benchmark::State& state, const std::vector<std::u16string>& names) {
  std::vector<audio::BankEntry> entries;
  for (size_t i = 0; i < names.size(); ++i) entries.push_back({names[i], "sound_" + std::to_string(i) + ".wav", 1});
  const std::vector<uint8_t> bank = audio::WriteSoundBank(entries);
  for (auto _ : state) {
    std::vector<audio::BankEntry> read;
    std::string error;
    if (!audio::ReadSoundBank(bank, &read, &error) || read.size() != names.size()) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}

void BM_SoundBankNames_Tesk(benchmark::State& state) { ReadBank(state, CollidingNames()); }
BENCHMARK(BM_SoundBankNames_Tesk)->Unit(benchmark::kMillisecond);
void BM_SoundBankNames_Anchor(benchmark::State& state) { ReadBank(state, OrdinaryNames()); }
BENCHMARK(BM_SoundBankNames_Anchor)->Unit(benchmark::kMillisecond);

// A new tree each pass streams the references in: the stream holds its editable part, then the
// tree's own (version, count, the references, the designing flags).
void StreamRoomReferences(benchmark::State& state, const std::vector<std::u16string>& names) {
  CoreTable& core = tesk::bench::SceneHost().table();
  tesk::testing::StreamBytes bytes;
  bytes.U32(editable::kStreamVersion).U32(tesk::scene_tree::kStreamVersion).U32(static_cast<uint32_t>(names.size()));
  for (const std::u16string& name : names) bytes.Wide(name);
  bytes.U32(0);
  for (auto _ : state) {
    InstanceRef tree;
    InstanceRef stream = tesk::testing::MemoryStreamWith(bytes.bytes());
    List* references = nullptr;
    if (!core.CreateInstanceByString(nullptr, tesk::scene_tree::kClassName, tree.out(), 0, 1) ||
        !tesk::scene_tree::StreamIn(tree.get(), component::kStreamWhole, stream.get()) ||
        !tesk::scene_tree::GetRoomNameList(tree.get(), &references) || references->count != names.size()) {
      state.SkipWithError("the room references are refused or lost");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}

void BM_RoomReferences_Tesk(benchmark::State& state) { StreamRoomReferences(state, CollidingNames()); }
BENCHMARK(BM_RoomReferences_Tesk)->Unit(benchmark::kMillisecond);
void BM_RoomReferences_Anchor(benchmark::State& state) { StreamRoomReferences(state, OrdinaryNames()); }
BENCHMARK(BM_RoomReferences_Anchor)->Unit(benchmark::kMillisecond);

}  // namespace
