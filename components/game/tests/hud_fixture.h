// A game whose record draws through the software rasterizer (the record's reference) on the
// fixture's offscreen window, for the HUD's routines run in the test's process; the calls they
// make, parsed, and the switches and colour those calls leave.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace gametest {

using tesk::testing::Call;
using tesk::testing::Named;
using tesk::testing::ParseCall;

// One quad of a frame: its top-left corner and size, the texture bound (0: texturing off) and the
// colour set for it.
struct Quad {
  double x, y, w, h;
  double texture;
  double colour[4];
};
std::vector<Quad> Quads(const std::vector<Call>& calls);

// The states the HUD's routines set, as the calls leave them.
struct HudStates {
  double blending;
  double texturing;
  double lighting;
  double depthTest;
  double smoothing;
  double colour[3];
};
// The states before any call: the opposite of what the HUD's routines leave, colour red.
inline constexpr HudStates kDirtyStates = {1, 1, 0, 0, 1, {1, 0, 0}};
// The HUD's resting states: blending, texturing and smoothing off, lighting and depth test on.
inline constexpr HudStates kRestingStates = {0, 0, 1, 1, 0, {1, 1, 1}};
HudStates Replay(const std::vector<Call>& calls, HudStates states);

// The fixture's font of that name under "Root:Fonts", with a reference for the caller (a record
// field that holds it gives it back with the game).
RTInstance Font(CoreTable& core, const char16_t* name);

class HudTest : public GameTest {
 protected:
  void SetUp() override;
  // The skin of the test's process (its shared stream copies widgets) goes before the core.
  void TearDown() override;
  // The calls `draw` makes.
  std::vector<Call> Calls(const std::function<void()>& draw);
};

}  // namespace gametest
