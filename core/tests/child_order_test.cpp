// Children as GetChild and lookups by name see them while siblings come and go in any order:
// the order they were added in, the newest of a shared name found first, and names equal under
// either comparison (upper-cased for lookups, low bytes for clashes) kept apart as each says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "instance_test_base.h"

namespace {

using tesk::testing::InstanceTest;

class ChildOrder : public InstanceTest {
 protected:
  std::vector<RTInstance> Children(RTInstance parent) {
    std::vector<RTInstance> children;
    for (uint32_t i = 0; i < ChildCount(parent); ++i) {
      RTInstance child = nullptr;
      EXPECT_EQ(core().GetChild(nullptr, parent, i, &child), kRTSuccess);
      Release(child);
      children.push_back(child);
    }
    return children;
  }
  RTInstance Find(RTInstance parent, const char16_t* name) {
    RTInstance found = nullptr;
    if (!core().FindChild(nullptr, parent, name, &found)) return nullptr;
    Release(found);
    return found;
  }
};

// Children are added and destroyed at every place (first, last, between), in runs and one at a
// time, with the order read back by index in between and not: it is always the order of adding.
TEST_F(ChildOrder, ChildrenStayInTheOrderOfAddingWhereverSiblingsLeave) {
  RTInstance parent = Create(u"RTVarno");
  std::vector<RTInstance> expected;
  uint32_t seed = 12345;
  const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int step = 0; step < 3000; ++step) {
    const uint32_t roll = next() % 10;
    if (expected.empty() || roll < 5u + static_cast<uint32_t>(step / 1000) % 2) {
      expected.push_back(Create(u"RTVarno", parent, step % 3 == 0 ? 0 : 1));
    } else {
      const size_t at = roll == 9 ? 0 : roll == 8 ? expected.size() - 1 : next() % expected.size();
      Release(expected[at]);
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    }
    ASSERT_EQ(ChildCount(parent), expected.size()) << "step " << step;
    if (next() % 7 == 0) ASSERT_EQ(Children(parent), expected) << "step " << step;
  }
  EXPECT_EQ(Children(parent), expected);
  for (auto child = expected.rbegin(); child != expected.rend(); ++child) Release(*child);
  EXPECT_EQ(ChildCount(parent), 0u);
  Release(parent);
}

TEST_F(ChildOrder, ALookupFindsTheNewestOfASharedNameWhicheverLeaves) {
  RTInstance parent = Create(u"RTVarno");
  std::vector<RTInstance> placeholders;
  for (int i = 0; i < 6; ++i) placeholders.push_back(Create(u"RTVarno", parent, 0));
  EXPECT_EQ(Find(parent, u"???"), placeholders[5]);
  Release(placeholders[5]);
  EXPECT_EQ(Find(parent, u"???"), placeholders[4]) << "the newest left";
  Release(placeholders[2]);
  Release(placeholders[0]);
  EXPECT_EQ(Find(parent, u"???"), placeholders[4]) << "older ones left";
  ASSERT_EQ(core().SetInstanceName(nullptr, placeholders[4], u"Named"), kRTSuccess);
  EXPECT_EQ(Find(parent, u"???"), placeholders[3]) << "renamed away";
  EXPECT_EQ(Find(parent, u"NAMED"), placeholders[4]);
  for (int i : {1, 3, 4}) Release(placeholders[i]);
  EXPECT_EQ(Find(parent, u"???"), nullptr);
  Release(parent);
}

// "caf\u00e9" and "CAF\u00c9" differ in their low bytes, so they do not clash as siblings, but
// they are one name upper-cased, so a lookup of either finds the newer.
TEST_F(ChildOrder, NamesEqualUnderOneComparisonOnlyAreKeptApartAsEachSays) {
  RTInstance parent = Create(u"RTVarno");
  RTInstance lower = CreateNamed(u"RTVarno", u"caf\u00e9", parent);
  RTInstance upper = CreateNamed(u"RTVarno", u"CAF\u00c9", parent);
  EXPECT_EQ(Name(upper), u"CAF\u00c9") << "no clash";
  EXPECT_EQ(Find(parent, u"caf\u00e9"), upper);
  EXPECT_EQ(Find(parent, u"Caf\u00c9"), upper);
  Release(upper);
  EXPECT_EQ(Find(parent, u"CAF\u00c9"), lower);
  RTInstance clash = CreateNamed(u"RTVarno", u"Other", parent);
  EXPECT_EQ(core().SetInstanceName(nullptr, clash, u"CAF\u01e9"), kRTFailure) << "equal in its low bytes";
  EXPECT_EQ(Find(parent, u"CAF\u01e9"), nullptr) << "not one name upper-cased";
  Release(clash);
  Release(lower);
  Release(parent);
}

}  // namespace
