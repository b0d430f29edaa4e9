// Every scene's vehicles block and characters' blocks cut, and with a byte flipped at each word, along
// their items: a cut read fails with a message, no read leaves a vehicle or a wrapper it made, and
// the core's live blocks stay as they were over the whole table.
#include <optional>

#include "blocks_fixture.h"
#include "kivo/support/stream_values.h"
#include "wrapper_block.h"

namespace blockstest {
namespace {

namespace calls = kivo::actor;

// Where a block is cut: every byte of its first and last kEdge bytes, which hold every fixed item
// and the items after the motions' paths, and every kStride-th byte between (the paths).
constexpr size_t kEdge = 600;
constexpr size_t kStride = 61;

std::vector<size_t> CutOffsets(size_t size) {
  std::vector<size_t> offsets;
  for (size_t at = 0; at < size; at = at < kEdge || at + kEdge >= size ? at + 1 : at + kStride) offsets.push_back(at);
  return offsets;
}

class DamagedBlocks : public BlocksTest, public ::testing::WithParamInterface<std::string> {
 protected:
  uint32_t LiveBlocks() {
    uint32_t blocks = 0, bytes = 0;
    world().core().GetMemoryStats(nullptr, &blocks, &bytes);
    return blocks;
  }
  size_t Pooled() {
    size_t count = 0;
    VehicleRecord* v = nullptr;
    while (calls::GetPooledVehicle(controller(), static_cast<uint32_t>(count), &v)) ++count;
    return count;
  }
  // A cut vehicles block: refused, reported, nothing it made left.
  void CutVehicles(const std::string& block, size_t at) {
    Messages();
    EXPECT_FALSE(ReadVehicles(block.substr(0, at))) << "cut at " << at;
    EXPECT_FALSE(Messages().empty()) << "cut at " << at;
    EXPECT_EQ(Pooled(), 0u) << "cut at " << at;
  }
  // A damaged character's block: a refusal is reported and destroys the wrapper; one that reads is
  // destroyed by the test.
  void Character(const std::string& block, bool cut, const std::string& what) {
    Messages();
    RTTeskActorWrapper* w = ReadCharacter(block);
    if (cut) {
      EXPECT_EQ(w, nullptr) << what;
      EXPECT_FALSE(Messages().empty()) << what;
    }
    if (w) kivo::CallMethod(controller(), calls::kLevel, calls::kDestroy, w->ScriptObject);
    EXPECT_TRUE(world().Actors().empty()) << what;
  }
};

TEST_P(DamagedBlocks, FailWithAMessageAndLeaveNothingTheyMade) {
  Build(GetParam());
  const WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);
  ASSERT_TRUE(Read(written)) << "a whole read first, so that what stays loaded once is loaded";
  world().Clear();
  const uint32_t live = LiveBlocks();

  for (size_t at : CutOffsets(written.vehicles.size())) CutVehicles(written.vehicles, at);
  for (size_t at : CutOffsets(written.vehicles.size())) {
    if (at % 4) continue;
    std::string flipped = written.vehicles;
    flipped[at] = static_cast<char>(~flipped[at]);
    if (!ReadVehicles(flipped)) {
      EXPECT_EQ(Pooled(), 0u) << "flipped at " << at;
    }
  }
  ASSERT_TRUE(ReadVehicles(written.vehicles));
  for (size_t i = 0; i < written.characters.size(); ++i) {
    const std::string& block = written.characters[i];
    for (size_t at : CutOffsets(block.size()))
      Character(block.substr(0, at), true, "character " + std::to_string(i) + " cut at " + std::to_string(at));
    for (size_t at : CutOffsets(block.size())) {
      if (at % 4) continue;
      std::string flipped = block;
      flipped[at] = static_cast<char>(~flipped[at]);
      Character(flipped, false, "character " + std::to_string(i) + " flipped at " + std::to_string(at));
    }
  }
  world().Clear();
  EXPECT_EQ(LiveBlocks(), live) << "live blocks over the table";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DamagedBlocks, ::testing::ValuesIn(actorblocks::SceneNames()));

// A check of a block (what a load runs over the whole file before it reads it) passes every
// scene's whole blocks and refuses every cut of them with a message, as a read does, and a
// character's whole block with a skin the store lacks; it makes no vehicle or wrapper, and over
// the whole table it leaves the core's live blocks as they were.
class CheckedBlocks : public DamagedBlocks {
 protected:
  // A character: its skin's name, or its assembled body's path.
  struct Look {
    std::u16string name;
    uint32_t assembled = 0;
  };

  // The vehicles block without a look, a character's with one.
  bool Check(const std::string& block, const std::optional<Look>& look) {
    kivo::InstanceRef stream = tesk::testing::MemoryStreamWith(block);
    if (!look) return calls::StreamVehiclesCheck(controller(), stream.get()) && !kivo::StreamHolds(stream.get(), 1);
    kivo::InstanceRef body;
    if (look->assembled) world().core().GetInstanceByName(nullptr, look->name.c_str(), body.out(), 0);
    const char16_t* skin = look->assembled ? nullptr : look->name.c_str();
    return calls::ActorWrapperStreamCheck(controller(), skin, body.get(), stream.get()) &&
           !kivo::StreamHolds(stream.get(), 1);
  }
};

TEST_P(CheckedBlocks, PassWholeBlocksRefuseEveryCutAndMakeNothing) {
  Build(GetParam());
  const WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);
  world().Clear();
  const uint32_t live = LiveBlocks();
  std::vector<std::pair<std::string, std::optional<Look>>> blocks = {{written.vehicles, std::nullopt}};
  for (size_t i = 0; i < written.characters.size(); ++i)
    blocks.push_back({written.characters[i], Look{written.skins[i], written.assembled[i]}});
  for (size_t i = 0; i < blocks.size(); ++i) {
    const auto& [block, look] = blocks[i];
    const std::string what = look ? "character " + std::to_string(i - 1) : "the vehicles";
    EXPECT_TRUE(Check(block, look)) << what << " whole";
    for (size_t at : CutOffsets(block.size())) {
      Messages();
      EXPECT_FALSE(Check(block.substr(0, at), look)) << what << " cut at " << at;
      EXPECT_FALSE(Messages().empty()) << what << " cut at " << at;
    }
    if (look) {
      Messages();
      EXPECT_FALSE(Check(block, Look{u"NoSuchSkin"})) << what << " with a skin the store lacks";
      EXPECT_FALSE(Messages().empty()) << what << " with a skin the store lacks";
    }
    EXPECT_EQ(Pooled(), 0u) << what;
    EXPECT_TRUE(world().Actors().empty()) << what;
  }
  EXPECT_EQ(LiveBlocks(), live) << "live blocks over the table";
}

INSTANTIATE_TEST_SUITE_P(Scenes, CheckedBlocks, ::testing::ValuesIn(actorblocks::SceneNames()));

}  // namespace
}  // namespace blockstest
