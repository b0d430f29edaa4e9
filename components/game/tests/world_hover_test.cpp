// The pointer's hover over the world through the game's move entry: the character under the
// pointer is marked and asked for its cursor, a prop's script object hears "bMouseOver" and an
// available one shows the target cursor; what the hover names never outlives it.
#include "kivo/scene/scene_node_calls.h"
#include "picking_fixture.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

class WorldHover : public PickingTest {
 protected:
  void SetUp() override {
    PickingTest::SetUp();
    if (HasFatalFailure()) return;
    hall_ = AddRoom(-20, -20, 20, 20, 0);
  }
  void Move(int32_t x = kCentreX, int32_t y = kCentreY) {
    kivo::CallMethod(game(), game::kLevel, game::kMouseMove, 0u, 0u, x, y);
  }

  RTInstance hall_ = nullptr;
};

TEST_F(WorldHover, TheCharacterUnderThePointerIsMarkedAndAskedForItsCursor) {
  RTTeskActorWrapper* nina = AddCharacter(u"Staff", u"Nina", 2, 0, 0);
  const auto ninaObject = static_cast<scripting::Symbol>(nina->ScriptObject);
  record().gameClock = 12.0;
  LookDownAt(2, 0);
  Move();
  EXPECT_EQ(nina->ShowName, 1u);
  EXPECT_EQ(nina->ShowNameTime, 12.0f);
  EXPECT_EQ(record().hoveredActor, nina);
  EXPECT_EQ(Heard(ninaObject), "CheckConvoTarget;");
  LookDownAt(0, 0);
  Cursors().clear();
  Move();
  EXPECT_EQ(nina->ShowName, 0u) << "the next move clears the mark";
  EXPECT_EQ(Heard(doc_), "") << "the player is not asked";
  EXPECT_EQ(Cursors(), std::vector<int32_t>{-2});

  // A removed actor is forgotten: the later moves touch nothing of it.
  LookDownAt(2, 0);
  Move();
  ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, nina), kRTSuccess);
  EXPECT_EQ(record().hoveredActor, nullptr);
  nina->ShowName = 7;
  LookDownAt(9, 9);
  Move();
  EXPECT_EQ(nina->ShowName, 7u);
}

// The character's own method chooses the cursor, within a press's 4 of the player's body and
// beyond it alike: the move sets none of its own after it (this one's script chooses none).
TEST_F(WorldHover, TheCharactersScriptAloneChoosesItsCursorNearOrFar) {
  for (const float x : {3.9f, 4.1f}) {
    RTTeskActorWrapper* pat = AddCharacter(u"Patient", u"Pat", x, 0, 0);
    LookDownAt(x, 0);
    Cursors().clear();
    Move();
    EXPECT_EQ(Heard(static_cast<scripting::Symbol>(pat->ScriptObject)), "CheckConvoTarget;") << x;
    EXPECT_EQ(Cursors(), std::vector<int32_t>{}) << x;
    ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, pat), kRTSuccess);
  }
}

TEST_F(WorldHover, APropHearsThePointerAndTheWorldsEndLetsItGo) {
  const scripting::Symbol bed = NewObjectOf(u"Staff");
  SetNumber(bed, u"available", 1);
  const RTInstance prop = AddNode(hall_, 3, 0, 3, 0x10);
  kivo::ListAppend(record().highlightProps, prop);
  ASSERT_TRUE(kivo::tesk_scene_node::SetScriptObject(prop, bed));
  LookDownAt(3, 3);
  Cursors().clear();
  Move();
  EXPECT_EQ(Number(bed, u"bMouseOver"), 1);
  EXPECT_EQ(Cursors(), std::vector<int32_t>{101});
  EXPECT_EQ(record().hoveredProp, prop);
  LookDownAt(-5, -5);
  Move();
  EXPECT_EQ(Number(bed, u"bMouseOver"), 0) << "the pointer left it";
  EXPECT_EQ(record().hoveredProp, nullptr);

  LookDownAt(3, 3);
  Move();
  ASSERT_EQ(record().hoveredProp, prop);
  ASSERT_EQ(CallScript(game::kShutDown), kRTSuccess);
  EXPECT_EQ(record().hoveredProp, nullptr);
}

}  // namespace
