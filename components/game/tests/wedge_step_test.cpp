// The ring's steady movement: whole steps per frame, the trend, the number's drop at the empty
// ring, and step times that must not move it by a huge or negative amount.
#include <gtest/gtest.h>

#include <limits>

#include "wedge_step.h"

namespace {

namespace game = tesk::game;

// A ring at `from` heading for `to` over `seconds`, as the script's change sets it at clock 0.
RTTeskActorWedgeData Ring(uint32_t from, uint32_t to, float stepSeconds) {
  RTTeskActorWedgeData ring{};
  ring.WedgePos = ring.WedgeLastPos = from;
  ring.WedgeTarget = to;
  ring.WedgeStepSeconds = stepSeconds;
  return ring;
}

TEST(WedgeStep, AChangeOfTwoSecondsToValueZeroTakes150FramesAt60PerSecond) {
  RTTeskActorWedgeData ring = Ring(0, 300, 1.8f / 300.0f);
  ring.PortalNumber = 1;
  int frames = 0;
  for (double clock = 1.0 / 60.0; ring.WedgePos != 300 && frames < 1000; clock += 1.0 / 60.0) {
    const uint32_t before = ring.WedgePos;
    game::StepWedge(ring, clock);
    game::CheckWedgeTrend(ring);
    ++frames;
    EXPECT_EQ(ring.WedgePos - before, 2u) << "frame " << frames;
  }
  EXPECT_EQ(frames, 150);
  EXPECT_EQ(ring.WedgeTrend, 1u);
  EXPECT_EQ(ring.PortalNumber, 0) << "the ring rose into its empty position";
}

TEST(WedgeStep, ANumberOfOneDropsToZeroWhenTheRisingRingEmpties) {
  RTTeskActorWedgeData ring = Ring(290, 300, 0.01f);
  ring.WedgeTrend = 1;
  for (int32_t number : {1, 2}) {
    ring.WedgePos = 290;
    ring.WedgeStepTime = 0.0f;
    ring.PortalNumber = number;
    game::StepWedge(ring, 0.5);
    EXPECT_EQ(ring.WedgePos, 300u);
    EXPECT_EQ(ring.PortalNumber, number == 1 ? 0 : number);
  }
  EXPECT_FLOAT_EQ(ring.NumberTime, 0.5f);
  ring = Ring(290, 300, 0.01f);
  ring.PortalNumber = 1;
  game::StepWedge(ring, 0.5);
  EXPECT_EQ(ring.PortalNumber, 1) << "a falling ring keeps its number";
  ring = Ring(290, 300, 0.01f);
  ring.PortalNumber = 1;
  game::StepWedge(ring, 0.75, game::NumberDrop::kAlways);
  EXPECT_EQ(ring.PortalNumber, 0) << "the ball portal's drops whatever the trend";
  EXPECT_FLOAT_EQ(ring.NumberTime, 0.75f);
}

TEST(WedgeStep, AReversalFlipsTheTrendFromItsFirstMovingFrame) {
  RTTeskActorWedgeData ring = Ring(150, 300, 0.01f);
  game::StepWedge(ring, 0.05);
  game::CheckWedgeTrend(ring);
  EXPECT_EQ(ring.WedgePos, 155u);
  EXPECT_EQ(ring.WedgeTrend, 1u);
  ring.WedgeTarget = 0;
  game::StepWedge(ring, 0.055);
  game::CheckWedgeTrend(ring);
  EXPECT_EQ(ring.WedgeTrend, 1u) << "not moved yet";
  game::StepWedge(ring, 0.07);
  game::CheckWedgeTrend(ring);
  EXPECT_EQ(ring.WedgePos, 153u);
  EXPECT_EQ(ring.WedgeTrend, 0u);
  EXPECT_EQ(ring.WedgeLastPos, 153u);
}

TEST(WedgeStep, StepTimesThatAreNotPositiveAndFiniteJumpToTheTarget) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float seconds : {0.0f, -0.5f, inf, -inf, nan}) {
    for (uint32_t from : {0u, 300u}) {
      RTTeskActorWedgeData ring = Ring(from, 300 - from, seconds);
      game::StepWedge(ring, 2.0);
      EXPECT_EQ(ring.WedgePos, 300 - from) << seconds;
      EXPECT_FLOAT_EQ(ring.WedgeStepTime, 2.0f);
    }
  }
  // A clock behind the last step moves nothing; a huge lapse stops at the target.
  RTTeskActorWedgeData ring = Ring(0, 300, 0.01f);
  ring.WedgeStepTime = 5.0f;
  game::StepWedge(ring, 1.0);
  EXPECT_EQ(ring.WedgePos, 0u);
  game::StepWedge(ring, 1e30);
  EXPECT_EQ(ring.WedgePos, 300u);
  // A target that wrapped below 0 (a value above 10) is far above: the step stops there.
  ring = Ring(0, 300u - 30u * 11u, 1e-30f);
  game::StepWedge(ring, 1.0);
  EXPECT_EQ(ring.WedgePos, 300u - 30u * 11u);
}

}  // namespace
