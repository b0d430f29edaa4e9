// The hash of the sets of names: equal names under the comparison hash alike, and names that a
// fixed polynomial hash let a file make collide hash apart; its key is drawn with or without the
// kernel's random bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unordered_set>

#include "host/name_blocks.h"
#include "kivo/support/name_rule.h"
#include "kivo/support/sip_hash.h"
#include "name_hash_key.h"

namespace {

using namespace kivo;

uint64_t SipHashOf(uint64_t key0, uint64_t key1, std::string_view bytes) {
  SipHash13 hash(key0, key1);
  for (char byte : bytes) hash.Add(static_cast<uint8_t>(byte));
  return hash.Finish();
}

// CPython's bytes hash is SipHash-1-3; these are its values under the keys that PYTHONHASHSEED=0
// and PYTHONHASHSEED=1 give it (lengths below, at and past one 8-byte word).
TEST(NameHash, SipHashGivesThePublishedAlgorithmsValues) {
  constexpr uint64_t kSeedOneKey0 = 0xaed66ce184be2329ull;
  constexpr uint64_t kSeedOneKey1 = 0xebe9bbf1f1499052ull;
  const struct {
    uint64_t key0, key1;
    std::string_view bytes;
    uint64_t hash;
  } cases[] = {
      {0, 0, "abc", 0xc03bc3a0042630f2ull},
      {0, 0, "12345678", 0x3489982430560a87ull},
      {kSeedOneKey0, kSeedOneKey1, "abc", 0xbf3a636edf177675ull},
      {kSeedOneKey0, kSeedOneKey1, "12345678", 0x06f07c60efe2bad9ull},
      {kSeedOneKey0, kSeedOneKey1, "sound_effect_0042", 0x32f8496c0bf3ef8full},
  };
  for (const auto& c : cases) EXPECT_EQ(SipHashOf(c.key0, c.key1, c.bytes), c.hash) << c.bytes;
}

TEST(NameHash, EqualNamesHashAlikeAndCollidingNamesApart) {
  const struct {
    std::u16string_view a, b;
    bool equal;
  } cases[] = {
      {u"a\u00E6", u"bc", false},          // equal weights under the former hash
      {u"a\u00E6bc", u"bca\u00E6", false},  // blocks swapped
      {u"xa\u00E6bcy", u"xbcbcy", false},
      {u"Sound_OK", u"sOUND_ok", true},  // ASCII letters fold
      {u"\u00C6", u"\u00E6", false},      // other letters do not
      {u"\u0141b", u"aB", true},          // only the low byte of a unit counts
      {u"x\u0100y", u"x", true},          // a unit whose low byte is 0 ends the name
      {std::u16string_view(u"x\0y", 3), u"x", true},
      {u"", std::u16string_view(u"\0", 1), true},
  };
  const WideNameHash hash;
  for (const auto& c : cases) {
    EXPECT_EQ(WideNameEqual{}(c.a, c.b), c.equal);
    if (c.equal) {
      EXPECT_EQ(hash(c.a), hash(c.b));
    } else {
      EXPECT_NE(hash(c.a), hash(c.b));
    }
  }
  // Every name of ten blocks of equal weight once shared a single value.
  std::unordered_set<size_t> values;
  const auto names = tesk::testing::BlockNames(tesk::testing::kEqualWeightBlocks[0],
                                               tesk::testing::kEqualWeightBlocks[1], 10);
  for (const std::u16string& name : names) values.insert(hash(name));
  EXPECT_EQ(values.size(), names.size());
}

// The key comes from its source when the source gives bytes; a source that gives none (no entropy
// to be had) still gives a key, new at each draw, under which colliding names hash apart.
TEST(NameHashKey, TheSourcesBytesElseAKeyThatStillHashesApart) {
  const NameHashKey given = DrawNameHashKey([](void* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) static_cast<uint8_t*>(bytes)[i] = static_cast<uint8_t>(i + 1);
    return true;
  });
  EXPECT_EQ(given.first, 0x0807060504030201ull);
  EXPECT_EQ(given.second, 0x100f0e0d0c0b0a09ull);

  const auto none = [](void*, size_t) { return false; };
  const NameHashKey first = DrawNameHashKey(none);
  const NameHashKey second = DrawNameHashKey(none);
  EXPECT_TRUE(first.first != second.first && first.second != second.second) << "each draw mixes in the clocks";
  const auto names = tesk::testing::BlockNames(tesk::testing::kEqualWeightBlocks[0],
                                               tesk::testing::kEqualWeightBlocks[1], 10);
  std::unordered_set<uint64_t> values;
  for (const std::u16string& name : names) {
    std::string bytes;
    for (const char16_t unit : name) bytes += WideNameByte(unit);
    values.insert(SipHashOf(first.first, first.second, bytes));
  }
  EXPECT_EQ(values.size(), names.size());

  // The kernel's bytes, where the process keys its hash from: two draws differ.
  NameHashKey kernel[2]{};
  ASSERT_TRUE(KernelEntropy(&kernel[0], sizeof kernel[0]));
  ASSERT_TRUE(KernelEntropy(&kernel[1], sizeof kernel[1]));
  EXPECT_NE(std::memcmp(&kernel[0], &kernel[1], sizeof kernel[0]), 0);
}

}  // namespace
