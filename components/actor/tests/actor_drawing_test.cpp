// The world-space overlays: the shadow for everyone, the disposition ring under staff, the
// player's level-up rings and plus floaties, the debug view, and the balance of the rasterizer's
// stacks and projection mode on every path.
#include <gtest/gtest.h>

#include "glow_rings.h"
#include "kivo/actor/actor_calls.h"
#include "overlay_fixture.h"
#include "tesk/game_standin_calls.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;
using tesk::testing::Named;

// Pushes and pops of both matrices, and the projection modes set and restored, come in pairs.
void ExpectBalanced(const std::vector<RasterCall>& drawn, const std::string& what) {
  // Only counts by name are compared, so the order of pushes and pops is not checked; what names
  // the failing path in the message.
  EXPECT_EQ(Named(drawn, {"PushViewMatrix"}).size(), Named(drawn, {"PopViewMatrix"}).size()) << what;
  EXPECT_EQ(Named(drawn, {"PushWorldMatrix"}).size(), Named(drawn, {"PopWorldMatrix"}).size()) << what;
  EXPECT_EQ(Named(drawn, {"SetProjectionMode"}).size(), Named(drawn, {"RestoreProjectionMode"}).size()) << what;
}

class WorldOverlays : public OverlayTest {
 protected:
  std::vector<RasterCall> Drawn(RTTeskActorWrapper* w, RTSuccess expected = kRTSuccess) {
    // The status is checked inside the lambda with a nonfatal check, so the recorded calls come
    // back even when the status differs.
    return Calls([&] { EXPECT_EQ(calls::ActorDrawing(controller(), camera(), w), expected); });
  }
  // The game clock (the game time is half of it).
  void At(float seconds) { ASSERT_EQ(tesk::game_standin::SetClock(game(), seconds), kRTSuccess); }
};

TEST_F(WorldOverlays, APatientGetsTheShadowAlone) {
  RTTeskActorWrapper* patient = NewPerson();
  // With AvoidPriority 2 and no Staffer flag only the shadow is drawn, a single primitive of four
  // vertices; the circle texture stays unmade.
  patient->AvoidPriority = 2;
  const std::vector<RasterCall> drawn = Drawn(patient);
  EXPECT_EQ(Named(drawn, {"BeginPrimitive"}).size(), 1u);
  EXPECT_EQ(Named(drawn, {"Vertex3"}).size(), 4u);
  EXPECT_NEAR(Named(drawn, {"Vertex3"}).at(0).args.at(1), 0.015, 1e-6) << "the shadow's height";
  EXPECT_NE(record().shadowTexture, 0u);
  EXPECT_EQ(record().circleTexture, 0u);
  ExpectBalanced(drawn, "patient");
}

TEST_F(WorldOverlays, AStaffersRingShowsTheDisposition) {
  RTTeskActorWrapper* staffer = NewPerson();
  staffer->Staffer = 1;
  const struct {
    int32_t disposition;
    int r, g, b;
  } cases[] = {{-200, 0, 16, 57},   {-199, 0, 77, 133},    {-100, 0, 134, 205},
               {0, 0, 174, 255},    {399, 254, 237, 233}, {400, 254, 237, 233}};
  for (const auto& c : cases) {
    SetNumber(staffer, u"dispToPlayer", c.disposition);
    const std::vector<RasterCall> drawn = Drawn(staffer);
    const std::vector<RasterCall> colours = Named(drawn, {"SetColor"});
    ASSERT_EQ(colours.size(), 1u) << c.disposition;
    // Expected colours are byte values divided by 255, compared within 1e-6.
    EXPECT_NEAR(colours[0].args.at(0), c.r / 255.0, 1e-6) << c.disposition;
    EXPECT_NEAR(colours[0].args.at(1), c.g / 255.0, 1e-6) << c.disposition;
    EXPECT_NEAR(colours[0].args.at(2), c.b / 255.0, 1e-6) << c.disposition;
    EXPECT_EQ(Named(drawn, {"BeginPrimitive"}).size(), 2u) << "shadow and ring: " << c.disposition;
    ExpectBalanced(drawn, "staffer");
  }
  EXPECT_NE(record().circleTexture, 0u);
}

TEST_F(WorldOverlays, AHiddenActorGetsNoWorldOverlays) {
  RTTeskActorWrapper* patient = NewPerson();
  // Visible 0 stops everything, the shadow included: not one rasterizer call is recorded.
  patient->Visible = 0;
  EXPECT_TRUE(Drawn(patient).empty());
}

TEST_F(WorldOverlays, OnlyThePlayersDrawingMovesTheLevelUpRingsUntilTheyEnd) {
  RTTeskActorWrapper* player = NewPerson();
  RTTeskActorWrapper* patient = NewPerson();
  // player differs from patient only by AvoidPriority 0, which is what lets its drawing move the
  // rings.
  player->AvoidPriority = 0;
  At(0.0f);
  // LevelUp is called with no object and starts the rings in the controller's record.
  ASSERT_EQ(Call(calls::kLevelUp, nullptr), kRTSuccess);
  EXPECT_EQ(record().levelUpActive, 1u);
  EXPECT_FLOAT_EQ(record().rings[0]->Radius, 0.5f);
  EXPECT_FLOAT_EQ(record().rings[0]->Height, 1.0f);
  At(2.0f);  // one second of game time
  Drawn(patient);
  EXPECT_FLOAT_EQ(record().rings[0]->Radius, 0.5f) << "another actor's drawing leaves them";
  const std::vector<RasterCall> drawn = Drawn(player);
  // At one second of game time the first ring's radius has halved from 0.5 and its height has
  // risen from 1 to 18, while ring 5 still shows 0.5.
  EXPECT_FLOAT_EQ(record().rings[0]->Radius, 0.25f);
  EXPECT_FLOAT_EQ(record().rings[0]->Height, 18.0f);
  EXPECT_FLOAT_EQ(record().rings[5]->Radius, 0.5f);
  EXPECT_EQ(Named(drawn, {"DrawIndexedPrimitive"}).size(), 12u) << "six bands and six discs";
  ExpectBalanced(drawn, "rings");
  At(3.0f);
  Drawn(player);
  // At one and a half seconds of game time the radius is 0.125, half the last value again.
  EXPECT_FLOAT_EQ(record().rings[0]->Radius, 0.125f);
  At(4.0f);
  EXPECT_TRUE(Named(Drawn(player), {"DrawIndexedPrimitive"}).empty()) << "the first ring is below 0.15: the end";
  EXPECT_EQ(record().levelUpActive, 0u);
  EXPECT_FLOAT_EQ(record().rings[0]->Radius, 0.5f) << "reset for the next time";
}

TEST_F(WorldOverlays, PlusFloatiesRiseOverTheActorWithThePlayersDrawing) {
  RTTeskActorWrapper* player = NewPerson();
  // The plus image gets a known texture id, 77, so its binding can be recognised in the recorded
  // calls.
  record().images.plus = 77;
  player->AvoidPriority = 0;
  At(0.0f);
  Drawn(player);
  // A new floatie starts active with size 0.3 and life 3.5, at height 2.
  ASSERT_EQ(Call(calls::kAddPlusFloatie, player->ScriptObject, {Number(7)}), kRTSuccess);
  const tesk::actor::Floatie& first = *record().floaties[0];
  EXPECT_EQ(first.active, 1u);
  EXPECT_FLOAT_EQ(first.size, 0.3f);
  EXPECT_FLOAT_EQ(first.life, 3.5f);
  EXPECT_FLOAT_EQ(first.position.y, 2.0f);
  // Four more adds follow; afterwards every slot is active.
  for (int i = 0; i < 4; ++i) Call(calls::kAddPlusFloatie, player->ScriptObject, {Number(1)});
  for (const tesk::actor::Floatie* floatie : record().floaties) EXPECT_EQ(floatie->active, 1u);
  EXPECT_FLOAT_EQ(record().floaties[3]->size, 0.1f) << "the fifth found none idle";

  At(0.5f);
  Drawn(NewPerson());
  EXPECT_FLOAT_EQ(first.life, 3.5f) << "only the player's drawing moves them";
  const std::vector<RasterCall> drawn = Drawn(player);
  // The clock moved 0.5 and life dropped by exactly that amount, from 3.5 to 3.0.
  EXPECT_FLOAT_EQ(first.life, 3.0f);
  EXPECT_GT(first.position.y, 2.0f);
  const std::vector<RasterCall> textures = Named(drawn, {"BindTexture"});
  ASSERT_FALSE(textures.empty());
  EXPECT_EQ(textures.back().args.at(0), 77) << "each floatie binds its own image";
  ExpectBalanced(drawn, "floaties");
}

TEST_F(WorldOverlays, TheDebugViewDrawsInABalancedBracket) {
  RTTeskActorWrapper* walker = NewPerson();
  // The flag is raised on the record for this one draw and lowered again straight after.
  record().debug = 1;
  const std::vector<RasterCall> drawn = Drawn(walker);
  record().debug = 0;
  EXPECT_GE(Named(drawn, {"BeginPrimitive"}).size(), 6u) << "the shadow, three speed circles, path, goal, own circles";
  ExpectBalanced(drawn, "debug view");
}

class WorldOverlaysWithoutImages : public WorldOverlays {
 protected:
  // WithResources returns false here, and the next test expects this to leave the shadow image
  // unloadable.
  bool WithResources() const override { return false; }
};

TEST_F(WorldOverlaysWithoutImages, AMissingShadowFailsWithTheStacksBalanced) {
  RTTeskActorWrapper* patient = NewPerson();
  const std::vector<RasterCall> drawn = Drawn(patient, kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor... Couldn't load disp shadow image from resource!"), 1u);
  ExpectBalanced(drawn, "missing shadow");
  // The failure comes after the view matrix is pushed, and its pop still follows; the second draw
  // logs again, so a failed load is not remembered.
  EXPECT_EQ(Named(drawn, {"PushViewMatrix"}).size(), 1u);
  Drawn(patient, kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor... Couldn't load disp shadow image from resource!"), 2u) << "tried again";
}

}  // namespace
}  // namespace actortest
