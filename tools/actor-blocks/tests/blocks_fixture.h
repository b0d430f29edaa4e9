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
  std::vector<std::u16string> skins;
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
  // character, then the bind), then settled. False at the first refusal; a character refused is
  // destroyed.
  bool Read(const WrittenScene& written);
  // One character's block read into a wrapper the factory made (given a custom head, as the game
  // gives one, when asked); null (the wrapper destroyed) when refused.
  RTTeskActorWrapper* ReadCharacter(const std::string& block, const std::u16string& skin = u"DrProto",
                                    bool customHead = false);
  bool ReadVehicles(const std::string& block);

  // The messages raised and the debug lines printed since the last call.
  std::vector<std::string> Messages();
  bool Raised(const std::string& text);
};

}  // namespace blockstest
