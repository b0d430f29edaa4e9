// An effect that Stop ends has finished: its next update gives -1 at once, whether or not its
// options give it a duration that is not over yet, until Start plays it again.
#include <gtest/gtest.h>

#include "particles_fixture.h"

namespace {

using namespace kivo;
using tesk::testing::Particles;

TEST_F(Particles, AStoppedEffectHasFinishedWhateverItsDuration) {
  struct Case {
    const char* what;
    const char* options;
  };
  const Case cases[] = {
      {"a duration not yet over", "duration 1.5"},
      {"no duration", ""},
  };
  for (const Case& c : cases) {
    InstanceRef manager = Make(part_man::kClassName);
    InstanceRef system = System("rate 20\nlife 0.5 0.5");
    ASSERT_EQ(part_man::SetTextB(manager.get(), c.options), kRTSuccess) << c.what;
    ASSERT_EQ(part_man::AddSystem(manager.get(), system.get()), kRTSuccess);
    int32_t result = 0;
    ASSERT_EQ(part_man::Start(manager.get(), 1000, &result), kRTSuccess);
    ASSERT_EQ(part_man::Update(manager.get(), 1200, &result), kRTSuccess);
    EXPECT_EQ(result, part_man::kGoesOn) << c.what;
    ASSERT_EQ(part_man::Stop(manager.get()), kRTSuccess);
    for (uint32_t at : {1200u, 1300u, 2400u}) {
      ASSERT_EQ(part_man::Update(manager.get(), at, &result), kRTSuccess);
      EXPECT_EQ(result, part_man::kFinished) << c.what << " at " << at;
    }
    EXPECT_TRUE(LiveParticles(system.get()).empty()) << c.what;
    ASSERT_EQ(part_man::Start(manager.get(), 3000, &result), kRTSuccess);
    EXPECT_EQ(result, part_man::kGoesOn) << c.what << ": started again, it plays";
    ASSERT_EQ(part_man::Update(manager.get(), 3200, &result), kRTSuccess);
    EXPECT_EQ(result, part_man::kGoesOn) << c.what;
  }
}

}  // namespace
