// The doctor file read from its bytes, as the game and carry-view read it: a whole file gives its
// character block; a damaged one (cut at any byte, its block cut at any byte under a length that
// fits, a length that is not the block's, a count past the end, a block of a newer version, the
// file's one check word) is refused with a message and leaves the record as it was.
#include <gtest/gtest.h>

#include <string>

#include "carry_files.h"
#include "host/core_host.h"
#include "host/stream_bytes.h"

namespace {

using tesk::testing::StreamBytes;
namespace game = tesk::game;

// The character block of Ada, a female doctor in her street clothes: its bytes as written, field
// by field, up to her name's count, and from there on.
StreamBytes BlockHead(uint32_t version = 0x500) {
  StreamBytes block;
  block.U32(version).F32(0.1f).F32(0.2f).F32(0.3f).F32(0.4f).F32(0.5f).F32(0.6f).F32(0.7f).F32(0.8f).F32(0.9f);
  return block.U8(0).U32(2).U32(5).U32(0).U32(2).U32(5).U32(1).U32(0);
}
const std::string kName = StreamBytes().Wide(u"Ada").bytes();
const std::string kModel = StreamBytes().Wide(u"Root:FemaleDocVezarE").bytes();
std::string Block(uint32_t version = 0x500) { return BlockHead(version).bytes() + kName + kModel; }
std::string FileOf(const std::string& block) {
  return StreamBytes().U32(static_cast<uint32_t>(block.size())).bytes() + block;
}

class DoctorFile : public tesk::testing::StartedCore {
 protected:
  bool Read(const std::string& bytes, game::CharacterBlock* block) {
    return game::ReadDoctorFileFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), block);
  }
};

TEST_F(DoctorFile, AWholeFileGivesItsCharacter) {
  game::CharacterBlock block;
  ASSERT_TRUE(Read(FileOf(Block()), &block)) << host_.DebugLog();
  EXPECT_EQ(block.hair.r, 0.1f);
  EXPECT_EQ(block.eyes.g, 0.5f);
  EXPECT_EQ(block.scrubs.b, 0.9f);
  EXPECT_EQ(block.scrubsWorn, 0u);
  EXPECT_EQ(block.variant, 2u);
  EXPECT_EQ(block.stars, (std::array<uint32_t, 4>{5, 0, 2, 5}));
  EXPECT_EQ(block.tone, 1u);
  EXPECT_EQ(block.pool, 0u);
  EXPECT_EQ(block.name, u"Ada");
  EXPECT_EQ(block.modelPath, u"Root:FemaleDocVezarE");
}

TEST_F(DoctorFile, ADamagedFileIsRefusedWithAMessageAndChangesNothing) {
  const std::string whole = FileOf(Block());
  const std::string block = Block();
  struct Case {
    std::string what;
    std::string bytes;
    const char* message;
  };
  const char* kLength = "The doctor file's length does not match its character block";
  const char* kDamaged = "RTTeskGameCharScreen::StreamIn() -- the character block is cut short or damaged";
  std::vector<Case> cases = {
      {"a length past the end", StreamBytes().U32(static_cast<uint32_t>(block.size() + 1)).bytes() + block, kLength},
      {"a length short of the block", StreamBytes().U32(static_cast<uint32_t>(block.size() - 2)).bytes() + block,
       kLength},
      {"bytes after the block", FileOf(block + "xy"), kLength},
      {"a name's count past the end", FileOf(BlockHead().U32(0x80000003).bytes() + kName.substr(4) + kModel),
       kDamaged},
      {"a block of a newer version", FileOf(Block(0x501)),
       "RTTeskGameCharScreen::StreamIn() -- version is newer than reader!"},
  };
  for (size_t cut = 0; cut < whole.size(); ++cut)
    cases.push_back({"cut at " + std::to_string(cut), whole.substr(0, cut), kLength});
  for (size_t cut = 0; cut < block.size(); ++cut)
    cases.push_back({"its block cut at " + std::to_string(cut), FileOf(block.substr(0, cut)), kDamaged});
  for (const Case& c : cases) {
    game::CharacterBlock kept;
    kept.name = u"Kept";
    const size_t logged = host_.DebugLog().size();
    EXPECT_FALSE(Read(c.bytes, &kept)) << c.what;
    EXPECT_EQ(kept.name, u"Kept") << c.what;
    EXPECT_NE(host_.DebugLog().find(c.message, logged), std::string::npos) << c.what << ": " << host_.DebugLog();
  }
}

}  // namespace
