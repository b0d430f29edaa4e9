// The save-block tests on one world for the whole process (actor-blocks' own: the sample hospital,
// the sample's actor classes, the controller and its ambulance), cleared back to the fresh world
// before and after each test. The errors raised and the debug lines printed are caught.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor_scenes.h"
#include "block_file.h"
#include "host/stream_bytes.h"
#include "kivo/support/instance_ref.h"

namespace blockstest {

using actorblocks::BlockWorld;
using actorblocks::Symbol;

// The parts a scene's world wrote, each in a stream of its own.
struct WrittenScene {
  std::string vehicles;
  std::vector<std::string> characters;  // the characters' blocks in list order
  std::vector<std::u16string> skins;  // each character's skin, or its assembled body's path
  std::vector<uint32_t> assembled;    // each character's assembled-body flag
};

class BlocksTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static BlockWorld& world();
  RTInstance controller() { return world().controller(); }

  void Build(const std::string& scene);
  // The scene's parts, the characters' blocks by the writer of that version; the snapshot that
  // numbers the script objects is taken first, and the objects stay alive for the reading.
  WrittenScene Write(uint32_t version);
  // The world cleared and the parts read back as a saved game loads them (the vehicles, each
  // character from one stream of the blocks in turn, then the bind), then settled. False at the
  // first refusal, or when bytes are left after the last block; a character refused is destroyed.
  // The wrappers that the blocks are read into are marked custom-headed, as the game could mark
  // them, when asked.
  bool Read(const WrittenScene& written, bool customHead = false);
  // One character's block read into a wrapper the factory made of the skin, or of the assembled
  // body at that path; null (the wrapper destroyed) when refused.
  RTTeskActorWrapper* ReadCharacter(const std::string& block, const std::u16string& skin = u"DrProto",
                                    uint32_t assembled = 0);
  bool ReadVehicles(const std::string& block);

  // The next block of the stream read into a new wrapper, as ReadCharacter.
  RTTeskActorWrapper* ReadNext(RTInstance stream, const std::u16string& skin, uint32_t assembled, bool customHead);

  // The messages raised and the debug lines printed since the last call.
  std::vector<std::string> Messages();
  bool Raised(const std::string& text);
};

}  // namespace blockstest
