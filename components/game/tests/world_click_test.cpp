// The world clicks through the game's mouse entry: perk targets, selections, the characters'
// menus, props, the gurney and the floor, as the player's script object and the characters hear
// them.
#include <cmath>

#include "kivo/scene/scene_node_calls.h"
#include "picking_fixture.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

// Each test plays in hall_, a room from -20 to 20 on both axes with flag 0; SetUp returns early
// when the base setup has already failed fatally, so no room is added to a broken fixture.
class WorldClicks : public PickingTest {
 protected:
  void SetUp() override {
    PickingTest::SetUp();
    if (HasFatalFailure()) return;
    hall_ = AddRoom(-20, -20, 20, 20, 0);
  }
  // A character of the class named `name` at (x, 0, 0), and the camera over it.
  scripting::Symbol Aim(const char16_t* className, const char16_t* name, float x) {
    // The camera points straight down at the new character, so a press at the screen's centre
    // lands on it; the return value is its script object.
    const RTTeskActorWrapper* wrapper = AddCharacter(className, name, x, 0, 0);
    LookDownAt(x, 0);
    return static_cast<scripting::Symbol>(wrapper->ScriptObject);
  }
  // Perk targeting as the perk screens start it.
  void StartPerk(int32_t needed, int32_t staffRule, int32_t patientRule) {
    // The second argument is 0 in every call here; the game must be paused once targeting starts,
    // and the click tests expect a finished or failed perk to lift that pause.
    ASSERT_EQ(CallScript(game::kDoPerkTargetting,
                         {NumberCell(needed), NumberCell(0), NumberCell(staffRule), NumberCell(patientRule)}),
              kRTSuccess);
    ASSERT_EQ(record().paused, 1u);
  }
  float FloorY() {
    Cell value{};
    EXPECT_TRUE(scripting::SymbolReadAttribute(varno(), vm(), doc_, u"floorY", scripting::kWholeAttribute,
                                               varno::kTypeReal, &value));
    return value.value.real;
  }

  RTInstance hall_ = nullptr;
};

TEST_F(WorldClicks, ALeftClickSelectsACharacterWithinFourOfThePlayerAndNeverThePlayer) {
  // 4.0 from the player's character is still within reach and -4.01 is not, so the limit includes
  // 4 itself.
  Aim(u"Staff", u"Near", 4.0f);
  Press(true);
  EXPECT_EQ(Heard(doc_), "OnSelectedActor Near;");
  Aim(u"Staff", u"Far", -4.01f);
  Press(true);
  EXPECT_EQ(Heard(doc_), "");
  LookDownAt(0, 0);
  Press(true);
  EXPECT_EQ(Heard(doc_), "") << "the player's own character";
  EXPECT_EQ(record().selectedActor, doc_);
}

TEST_F(WorldClicks, APatientAsTheTargetMustLieInABed) {
  const scripting::Symbol pat = Aim(u"Patient", u"Pat", 2);
  // One target, no staff rule, the patient rule on: Pat is not at a bed yet, so the press fails
  // the perk, shows cursor -2 and unpauses the game.
  StartPerk(1, 0, 1);
  Press(true);
  EXPECT_EQ(Heard(doc_), "PerkUsageFailed;");
  EXPECT_EQ(Cursors(), std::vector<int32_t>{-2});
  EXPECT_EQ(record().paused, 0u);
  EXPECT_EQ(record().perkTargeting.active, 0u);
  SetNumber(pat, u"bIsAtBed", 1);
  StartPerk(1, 0, 1);
  Press(true);
  EXPECT_EQ(Heard(doc_), "SetPerkTargets Pat Pat;");
  EXPECT_EQ(record().paused, 0u);
  // With patient rule 0 the press clears pending, but targeting stays active and no message goes
  // out.
  StartPerk(1, 0, 0);
  Press(true);
  EXPECT_EQ(Heard(doc_), "") << "no patient rule: the click only stops waiting";
  EXPECT_EQ(record().perkTargeting.pending, 0u);
  EXPECT_EQ(record().perkTargeting.active, 1u);
}

TEST_F(WorldClicks, TwoStaffTargetsAreChosenInTurnAndTheSameOneTwiceCountsOnce) {
  const scripting::Symbol nina = Aim(u"Staff", u"Nina", 2);
  const scripting::Symbol bob = Aim(u"Staff", u"Bob", -2);
  for (const scripting::Symbol staff : {nina, bob}) {
    // Both get the same staffClass and treating 1, so either one meets staff rule 1; only treating
    // changes later.
    SetNumber(staff, u"staffClass", 0xFF);
    SetNumber(staff, u"treating", 1);
  }
  StartPerk(2, 1, 0);
  LookDownAt(2, 0);
  Press(true);
  // The second press on Nina is the duplicate: chosen stays at 1 and the game stays paused.
  Press(true);
  EXPECT_EQ(record().perkTargeting.chosen, 1u);
  EXPECT_EQ(record().paused, 1u) << "waiting for the second target";
  EXPECT_EQ(Heard(doc_), "");
  LookDownAt(-2, 0);
  Press(true);
  EXPECT_EQ(Heard(doc_), "SetPerkTargets Nina Bob;");
  EXPECT_EQ(record().paused, 0u);

  // The camera is still over Bob, so with one target needed he fills both places.
  StartPerk(1, 0, 0);
  Press(true);
  EXPECT_EQ(Heard(doc_), "SetPerkTargets Bob Bob;") << "one target needed: it stands for both";
  SetNumber(bob, u"treating", 0);
  StartPerk(1, 1, 0);
  Press(true);
  EXPECT_EQ(Heard(doc_), "PerkUsageFailed;") << "the staff rule takes only a treating doctor";
  EXPECT_EQ(Cursors(), std::vector<int32_t>{-2});
}

TEST_F(WorldClicks, AClickAnywhereElseEndsThePerkInUse) {
  // Nothing stands at (5, 5): the perk fails and the click still goes on to the floor.
  LookDownAt(5, 5);
  StartPerk(1, 0, 0);
  Press(true);
  EXPECT_EQ(Heard(doc_), "PerkUsageFailed;OnSelectedPosition;");
  EXPECT_EQ(record().paused, 0u);
  Aim(u"Staff", u"Nina", 3);
  StartPerk(1, 0, 0);
  // With pending cleared, a right press on Nina still ends the perk as failed, and the player
  // hears nothing more.
  record().perkTargeting.pending = 0;
  Press(false);
  EXPECT_EQ(Heard(doc_), "PerkUsageFailed;");
}

TEST_F(WorldClicks, ARightClickOpensTheMenuThatTheCharacterAllows) {
  const scripting::Symbol pat = Aim(u"Patient", u"Pat", 3);
  struct Case {
    const char* what;
    std::vector<std::pair<const char16_t*, int32_t>> set;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"security", {{u"bCanCallSecurity", 1}, {u"problem", -1}}, true},
      {"diagnosed", {{u"bDiagnosed", 1}}, true},
      {"untreatable", {{u"bDiagnosed", 1}, {u"bTreated", 1}}, false},
      {"not yet diagnosed", {}, false},
  };
  for (const Case& c : cases) {
    // Every case starts from all three flags at 0 and problem 2, so no case's flags carry over
    // into the next.
    for (const char16_t* flag : {u"bCanCallSecurity", u"bDiagnosed", u"bTreated"}) SetNumber(pat, flag, 0);
    SetNumber(pat, u"problem", 2);
    for (const auto& [name, value] : c.set) SetNumber(pat, name, value);
    record().patientMenuOpen = 0;
    record().clickOnActor = 0;
    Press(false);
    EXPECT_EQ(record().patientMenuOpen, c.opens ? 1u : 0u) << c.what;
    EXPECT_EQ(record().clickOnActor, c.opens ? 1u : 0u) << c.what;
    EXPECT_EQ(record().selectedActor, c.opens ? pat : nullptr) << c.what << ": a refused menu clears the selection";
    EXPECT_EQ(Heard(pat), c.opens ? "OnRightClickMenu Pat;" : "") << c.what;
  }
  // The flags still stand as the last case left them, all 0, which refuses the menu; naming the
  // player as attendingDoc opens it anyway.
  SetObject(pat, u"attendingDoc", doc_);
  record().patientMenuOpen = 0;
  Press(false);
  EXPECT_EQ(record().patientMenuOpen, 1u) << "the player's own patient";
}

TEST_F(WorldClicks, AStaffMenuOpensWithinFourOnly) {
  Aim(u"Staff", u"Nina", 4.0f);
  Press(false);
  EXPECT_EQ(record().doctorMenuOpen, 1u);
  EXPECT_EQ(record().clickOnActor, 1u);
  record().doctorMenuOpen = 0;
  // Bob at -5 is beyond the reach of 4, so his menu stays shut.
  Aim(u"Staff", u"Bob", -5.0f);
  Press(false);
  EXPECT_EQ(record().doctorMenuOpen, 0u);
}

TEST_F(WorldClicks, FloorClicksWalkOnlyOnUsableFloor) {
  // A second room beside the hall carries flag 0x80, where no walk is allowed; the node at (6, 0,
  // 6) with flag 0x1 is the obstacle the comment below traces.
  AddRoom(20, -20, 40, 20, 0x80);
  AddNode(hall_, 6, 0, 6, 0x1, true);
  // 100 pixels right of the centre the ray slants: from above (5.25, 6) it meets the floor 1.5
  // further in x, passing 5 over the obstacle at (6, 0, 6), which the walkers' plan of the room
  // holds across the way. Straight above the obstacle the ray meets it.
  struct Case {
    const char* what;
    float x;
    float z;
    int32_t pixelX;
    bool walks;
  };
  // (60, 60) lies outside both rooms and (30, 0) inside the flagged one; kCentreX + 100 is the
  // slanted ray that passes over the obstacle.
  for (const Case& c : {Case{"no room", 60, 60, kCentreX, false}, Case{"a room flagged 0x80", 30, 0, kCentreX, false},
                        Case{"an obstacle under the pointer", 6, 6, kCentreX, false},
                        Case{"floor beyond an obstacle the ray passes over", 5.25f, 6, kCentreX + 100, true},
                        Case{"bare floor", 5, -5, kCentreX, true}}) {
    LookDownAt(c.x, c.z);
    Press(true, c.pixelX);
    EXPECT_EQ(Heard(doc_), c.walks ? "OnSelectedPosition;" : "") << c.what;
  }
  // The last walk, on bare floor, left floorY at that floor's height, 0.
  EXPECT_NEAR(FloorY(), 0.0f, 1e-5f);
  EXPECT_EQ(SoundsPlayed("INTERFACE_MAINBACK"), 3u) << "no room, the room flagged 0x80 and the obstacle";
  record().worldClicks = 0;
  Press(true);
  EXPECT_EQ(Heard(doc_), "") << "world clicks switched off";
}

TEST_F(WorldClicks, APropOrALoadedGurneySelectsItsObject) {
  // The bed is a script object of the Staff class named bed_e2, attached to the prop at (3, 0, 3);
  // the prop at (-3, 0, 3) has no object.
  const scripting::Symbol bed = NewObjectOf(u"Staff");
  SetText(bed, u"name", u"bed_e2");
  const RTInstance prop = AddNode(hall_, 3, 0, 3, 0x10);
  const RTInstance bare = AddNode(hall_, -3, 0, 3, 0x10);
  kivo::ListAppend(record().highlightProps, prop);
  kivo::ListAppend(record().highlightProps, bare);
  ASSERT_TRUE(kivo::tesk_scene_node::SetScriptObject(prop, bed));
  LookDownAt(3, 3);
  Press(true);
  EXPECT_EQ(Heard(doc_), "OnSelectedActor bed_e2;");
  LookDownAt(-3, 3);
  Press(true);
  EXPECT_EQ(Heard(doc_), "") << "a prop without an object";
  EXPECT_EQ(SoundsPlayed("INTERFACE_OK"), 2u);

  LookDownAt(8, 8);
  // A gurney with nothing on it does not select; the click goes through to the floor.
  KeepNamed(u"TestGurney");
  Press(true);
  EXPECT_EQ(Heard(doc_), "OnSelectedPosition;") << "an empty gurney: the floor";
  const scripting::Symbol pat = NewObjectOf(u"Patient");
  SetText(pat, u"name", u"Pat");
  // A patient object on the gurney's patient node makes the click select Pat and play the third
  // INTERFACE_OK.
  ASSERT_TRUE(kivo::tesk_scene_node::SetScriptObject(KeepNamed(u"TestGurneyPatient"), pat));
  Press(true);
  EXPECT_EQ(Heard(doc_), "OnSelectedActor Pat;");
  EXPECT_EQ(SoundsPlayed("INTERFACE_OK"), 3u);
}

TEST_F(WorldClicks, TheClockAndTheTimerDialTakeTheClicksOnThem) {
  Aim(u"Staff", u"Near", 4.0f);
  // A clock from kCentreX - 1 with its bottom at kCentreY + 1 covers the screen's centre, where
  // every press lands.
  record().clock.left = kCentreX - 1;
  record().clock.bottom = kCentreY + 1;
  Press(true);
  EXPECT_EQ(Heard(doc_), "") << "on the clock";
  record().clock.left = kCentreX;  // the clock's left edge is not the clock
  Press(true);
  EXPECT_EQ(Heard(doc_), "OnSelectedActor Near;");
  // The dial's centre lies 4 from the pointer on each axis, with 5 in the next field, so the
  // pointer falls inside the dial's square.
  record().timerDial = {game::kNoDialMark, kCentreX + 4, kCentreY - 4, 5, 0};
  Press(true);
  EXPECT_EQ(Heard(doc_), "") << "inside the dial's square";
  record().timerDial.centerY = kCentreY + 400;
  Press(true);
  EXPECT_EQ(Heard(doc_), "OnSelectedActor Near;") << "left of the dial's right edge, far below it: nothing drawn";
}

TEST_F(WorldClicks, NoClickReachesTheWorldOutsideItsScreenOrWhilePausedWithoutAPerk) {
  Aim(u"Staff", u"Nina", 2);
  // Neither press is checked on its own: the conversation screen and a pause with no perk must
  // each keep the click from reaching the world.
  record().ScreenMode = game::ScreenConversation;
  Press(true);
  record().ScreenMode = game::ScreenWorld;
  record().paused = 1;
  Press(true);
  EXPECT_EQ(Heard(doc_), "");
  record().paused = 0;
  record().playerObject = nullptr;
  Press(true);
  // The player is restored before Heard reads its messages.
  record().playerObject = doc_;
  EXPECT_EQ(Heard(doc_), "") << "no player: nothing";
}

}  // namespace
