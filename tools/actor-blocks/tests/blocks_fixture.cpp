/*
 * Shares one lazily started world across the test process, with the core's error and debug hooks
 * replaced by catchers that record each text as UTF-8 and then pass it on to the original hook. A
 * global environment puts the original hooks back and destroys the world at process end. Each test
 * clears the world before and after it runs. Write saves the snapshot, the vehicles and each
 * character's block into separate streams. Read replays them as a load would: vehicles first, then
 * every character block from one joined stream, then the binds, then a settle.
 */
#include "blocks_fixture.h"

#include <memory>

#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"
#include "platform/utf.h"
#include "wrapper_block.h"

namespace blockstest {

namespace {

namespace calls = kivo::actor;

std::unique_ptr<BlockWorld> gWorld;
std::vector<std::string> gMessages;
// The original hooks. They must be stored before the catchers are installed, because the catchers
// call them unconditionally.
RTSuccess (*gRaiseError)(RTInstance, const char16_t*, uint32_t) = nullptr;
RTSuccess (*gDebugPrint)(RTInstance, const char16_t*) = nullptr;

// A null text is not recorded, but it is still passed on to the original hook.
RTSuccess CatchError(RTInstance context, const char16_t* text, uint32_t level) {
  if (text) gMessages.push_back(platform::ToUtf8(text));
  return gRaiseError(context, text, level);
}

RTSuccess CatchDebug(RTInstance context, const char16_t* text) {
  if (text) gMessages.push_back(platform::ToUtf8(text));
  return gDebugPrint(context, text);
}

// The world for the whole process, made by the first test that asks and ended after the last.
class WorldEnvironment : public ::testing::Environment {
 public:
  // Nothing to do when no test ever asked for the world. Otherwise the original hooks go back
  // before the world is destroyed, so its teardown reports reach them directly.
  void TearDown() override {
    if (!gWorld) return;
    gWorld->core().RaiseError = gRaiseError;
    gWorld->core().DebugPrint = gDebugPrint;
    gWorld.reset();
  }
};
// Registered during static initialization; gtest owns the environment and runs its TearDown after
// the last test.
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new WorldEnvironment);

std::string Bytes(RTInstance stream) { return tesk::testing::MemoryStreamBytes(stream); }

}  // namespace

BlockWorld& BlocksTest::world() {
  if (!gWorld) {
    std::string error;
    gWorld = BlockWorld::Start(&error);
    if (!gWorld) {
      ADD_FAILURE() << error;
      // Every later test needs this world, so a failed start ends the process instead of failing
      // each test separately.
      std::abort();
    }
    gRaiseError = gWorld->core().RaiseError;
    gDebugPrint = gWorld->core().DebugPrint;
    gWorld->core().RaiseError = CatchError;
    gWorld->core().DebugPrint = CatchDebug;
  }
  return *gWorld;
}

void BlocksTest::SetUp() {
  // Clearing the messages too means each test sees only what it raised itself.
  world().Clear();
  gMessages.clear();
}

void BlocksTest::TearDown() { world().Clear(); }

void BlocksTest::Build(const std::string& scene) {
  std::string error;
  ASSERT_TRUE(actorblocks::BuildScene(world(), scene, &error)) << error;
}

WrittenScene BlocksTest::Write(uint32_t version) {
  WrittenScene written;
  const std::vector<RTTeskActorWrapper*> actors = world().Actors();
  // Wrappers are numbered 0, 1, 2 and so on in Actors() order before anything is written. Read
  // gives the wrappers it reads the same numbers in the same order.
  for (size_t i = 0; i < actors.size(); ++i) actors[i]->SaveIndex = static_cast<int32_t>(i);
  kivo::InstanceRef snapshot = tesk::testing::MemoryStreamWith("");
  EXPECT_TRUE(world().Snapshot(snapshot.get()));
  kivo::InstanceRef vehicles = tesk::testing::MemoryStreamWith("");
  EXPECT_TRUE(calls::StreamVehiclesOut(controller(), vehicles.get()));
  written.vehicles = Bytes(vehicles.get());
  for (RTTeskActorWrapper* w : actors) {
    kivo::InstanceRef block = tesk::testing::MemoryStreamWith("");
    EXPECT_TRUE(tesk::actor::WriteWrapperBlock(controller(), world().script(), *w, block.get(), version));
    written.characters.push_back(Bytes(block.get()));
    written.skins.push_back(w->SkinName);
    written.assembled.push_back(w->AssembledBody);
  }
  return written;
}

bool BlocksTest::ReadVehicles(const std::string& block) {
  kivo::InstanceRef stream = tesk::testing::MemoryStreamWith(block);
  return calls::StreamVehiclesIn(controller(), stream.get());
}

RTTeskActorWrapper* BlocksTest::ReadNext(RTInstance stream, const std::u16string& skin, uint32_t assembled,
                                         bool customHead) {
  RTTeskActorWrapper* w = actorblocks::MakeWrapper(world(), assembled, skin.c_str());
  if (!w) return nullptr;
  // CustomHead is set before the stream-in, so the reader sees the mark.
  w->CustomHead = customHead ? 1 : 0;
  if (calls::ActorWrapperStreamIn(controller(), w, stream, world().vm())) return w;
  // A refused wrapper is discarded here, so a failed read leaves no character behind.
  world().Discard(w);
  return nullptr;
}

RTTeskActorWrapper* BlocksTest::ReadCharacter(const std::string& block, const std::u16string& skin,
                                              uint32_t assembled) {
  kivo::InstanceRef stream = tesk::testing::MemoryStreamWith(block);
  return ReadNext(stream.get(), skin, assembled, false);
}

bool BlocksTest::Read(const WrittenScene& written, bool customHead) {
  world().Clear();
  if (!ReadVehicles(written.vehicles)) return false;
  std::string blocks;
  // The blocks are joined so that each read must consume exactly its own block. For example, with
  // blocks of 100 and 120 bytes, if the first read took 101 bytes, the second would start one byte
  // into its block.
  for (const std::string& block : written.characters) blocks += block;
  kivo::InstanceRef stream = tesk::testing::MemoryStreamWith(blocks);
  for (size_t i = 0; i < written.characters.size(); ++i) {
    RTTeskActorWrapper* w = ReadNext(stream.get(), written.skins[i], written.assembled[i], customHead);
    if (!w) return false;
    w->SaveIndex = static_cast<int32_t>(i);
  }
  // Binding runs only after every character exists, and the world settles after all binds are
  // done.
  for (RTTeskActorWrapper* w : world().Actors()) calls::ActorWrapperStreamInBind(controller(), w);
  world().Settle();
  // Any byte left after the last block makes the read count as failed.
  return !kivo::StreamHolds(stream.get(), 1);
}

std::vector<std::string> BlocksTest::Messages() {
  std::vector<std::string> taken;
  // Swapping empties the caught list, so the next call returns only newer messages. Raised
  // searches the same list by substring without emptying it.
  taken.swap(gMessages);
  return taken;
}

bool BlocksTest::Raised(const std::string& text) {
  for (const std::string& message : gMessages)
    if (message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace blockstest
