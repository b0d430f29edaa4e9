// The component's random values: indexes below their bound, points of the unit sphere and unit
// directions on the ground.
#include "actor_random.h"

#include <gtest/gtest.h>

#include "kivo/support/random.h"
#include "kivo/support/vector.h"

namespace {

using namespace tesk::actor;

TEST(ActorRandom, ValuesStayWithinTheirShapes) {
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(RandomIndex(5), 5u);
    EXPECT_EQ(RandomIndex(1), 0u) << "one variant: always the first";
    const double r = RandomRange(-2, 3);
    EXPECT_GE(r, -2);
    EXPECT_LE(r, 3);
    RTFVector3D sphere{0, 0, 0, 7};
    RandomUnitVector(&sphere);
    EXPECT_NEAR(kivo::Vec3Length(sphere), 1.0f, 1e-5f);
    EXPECT_EQ(sphere.w, 7.0f) << "the fourth float is left alone";
    RTFVector3D ground{0, 5, 0, 7};
    RandomDirectionXZ(&ground);
    EXPECT_EQ(ground.y, 0.0f);
    EXPECT_NEAR(kivo::Vec3Length(ground), 1.0f, 1e-5f);
  }
}

TEST(ActorRandom, APartVariantIsTheLastOnlyAtExactlyOne) {
  const struct {
    uint32_t count;
    double real;
    uint32_t variant;
  } cases[] = {{1, 0.0, 0}, {1, 1.0, 0}, {3, 0.0, 0}, {3, 0.999999, 1}, {3, 1.0, 2}, {4, 0.5, 1}, {4, 1.0, 3}};
  for (const auto& c : cases) EXPECT_EQ(ScaledIndex(c.real, c.count ? c.count - 1 : 0), c.variant) << c.real;
  // Over a seeded generator's draws, four variants give the last only where a draw is exactly 1.
  kivo::RandomState seeded = kivo::RandomInitialState();
  for (int i = 0; i < 5000; ++i) {
    const double real = kivo::RandomReal(&seeded);
    EXPECT_EQ(ScaledIndex(real, 3) == 3, real == 1.0) << real;
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomVariant(0), 0u) << "a group without variants gets the first";
}

}  // namespace
