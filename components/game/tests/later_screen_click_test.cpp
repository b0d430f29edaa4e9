// The click dispatcher's later screens: the specials bar with its power slots, the notices with
// one button, the HUD's controls, map and areas, and the basketball wheel.
#include <gtest/gtest.h>

#include "click_fixture.h"
#include "form.h"
#include "icon.h"
#include "label.h"
#include "list_box.h"
#include "panel.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "text_box.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

// Drives the click dispatcher through the specials bar with its three power slots, the one-button
// notices, the HUD's hands-off gate, skill grid, mini-map tabs and edge icons, and the basketball
// wheel, then checks the game record and what the script heard. SetUp places the specials form at
// a fixed spot and gives the player a Switchboard context that writes down its calls. It runs the
// player's MakeLists, sets low base skills and empties all three power slots to -1. Helpers press
// named controls through the base fixture's PressOn and Click, so every result goes through the
// real dispatch path. Heard() runs the queued script events and returns their text, so each test
// reads it after the presses it checks.
class LaterScreenClicks : public ClickTest {
 protected:
  void SetUp() override {
    ClickTest::SetUp();
    // A failed base setup has no game to set up, so stop here rather than dereference its forms.
    if (HasFatalFailure()) return;
    // A fixed origin for the bar, so the absolute positions computed from its widgets below are
    // the same on every run.
    forms().specials->SetX(400);
    forms().specials->SetY(650);
    // The Switchboard context records each method the dispatcher calls on the player; Heard()
    // reads it back.
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), player_, u"Switchboard", 0));
    ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), player_, u"MakeLists", 1));
    scripting::ArgPopStack(varno(), vm());
    // These six levels decide which powers the list offers; the first test expects four rows with
    // them.
    BaseSkills({0, 0, 2, 3, 3, 0});
    // Every slot starts empty (-1), which the "empty" labels and the -1 entries of UpdatePowers
    // reflect.
    for (const char16_t* slot : {u"superPower1", u"superPower2", u"superPower3"}) SetNumber(player_, slot, -1);
    // Drains what setup itself queued, so a test's first Heard() holds only its own presses.
    Heard();
  }
  void BaseSkills(std::array<int32_t, 6> levels) {
    // Writes the six elements of the player's baseSkills array one by one; index i gets levels[i].
    for (uint32_t i = 0; i < 6; ++i) SetElement(player_, u"baseSkills", i, levels[i]);
  }
  // Enters the bar the way a player does, from the world through the HUD's button; an ASSERT
  // failing here only returns from this helper, so callers keep running.
  void OpenSpecials() {
    record().ScreenMode = game::ScreenWorld;
    ASSERT_EQ(PressOn(forms().hud, u"SPECIALS_BUTTON"), kRTSuccess);
    ASSERT_EQ(record().ScreenMode, game::ScreenSpecials);
  }
  gui::TeskListBox* PowerList() { return static_cast<gui::TeskListBox*>(Widget(forms().specials, u"SP_LIST")); }
  // The slot's arrow opens the list; the row of that text is chosen (selected, then the list
  // pressed on its scroll track, which keeps the selection).
  void Choose(int32_t slot, const char16_t* power) {
    // Closing first makes each choice start from a closed list, whatever the previous call left
    // open.
    CloseList();
    // The press lands 12, 8 inside the slot's arrow icon; the Format call builds SP_ARW_ICON_1 to
    // SP_ARW_ICON_3 from the slot number.
    ASSERT_EQ(PressOn(forms().specials, kivo::Format(u"SP_ARW_ICON_%d", slot).c_str(), 12, 8), kRTSuccess);
    gui::TeskListBox* list = PowerList();
    // The last row whose text matches wins; -1 remains when none does, and the assert below then
    // fails with the power's name.
    int32_t row = -1;
    for (uint32_t i = 0; i < list->ItemCount(); ++i)
      if (std::u16string(list->ItemAt(i)->GetText()) == power) row = static_cast<int32_t>(i);
    ASSERT_GE(row, 0) << platform::ToUtf8(power);
    list->SetSelectedIndex(row);
    // x lies past the rows and their icon column: a list at x 100, 200 wide with a 32-pixel icon
    // column gives 100 + 200 + 32 + 6 = 338, on the scroll track, half-way down the list.
    ASSERT_EQ(Click(list->AbsoluteX() + list->GetWidth() + list->GetIconColumnWidth() + 6,
                    list->AbsoluteY() + list->GetHeight() / 2),
              kRTSuccess);
  }
  // A press inside the bar on none of its controls closes an open list.
  void CloseList() { ASSERT_EQ(PressOn(forms().specials, u"SPECIALS_PANEL", 1, 1), kRTSuccess); }
  // Reads a specials-bar label as UTF-8; the cast is unchecked, so the name must be a label.
  std::string Label(const char16_t* name) {
    return platform::ToUtf8(static_cast<gui::TeskLabel*>(Widget(forms().specials, name))->GetText());
  }
  // Gives "(none)" when the box or its text is absent, so a comparison fails with a readable value
  // instead of dereferencing null.
  std::string Confirmation() {
    const auto* text = static_cast<const gui::TeskTextBox*>(Widget(forms().confirmation, u"TEXT_BOX"));
    return text && text->GetText() ? platform::ToUtf8(text->GetText()) : "(none)";
  }
  // The power index of each equipped slot in slot order, e.g. {14, -1, -1} once Golf fills slot 1.
  std::vector<int32_t> Slots() {
    std::vector<int32_t> slots;
    for (const game::EquippedPower& power : record().equippedPowers) slots.push_back(power.index);
    return slots;
  }
};

TEST_F(LaterScreenClicks, TheSpecialsButtonOpensTheBarAndAnArrowDropsTheListBesideIt) {
  // Opening the bar takes 20 off perkReceiveTime, 100 to 80 here.
  record().perkReceiveTime = 100.0f;
  OpenSpecials();
  EXPECT_FLOAT_EQ(record().perkReceiveTime, 80.0f);
  EXPECT_FALSE(static_cast<gui::TeskPanel*>(Widget(forms().specials, u"SP_LIST_PANEL"))->IsVisible());
  for (int32_t slot = 1; slot <= 3; ++slot) {
    CloseList();
    // Before each arrow press the list is closed and the perks answer; while the list is open
    // PERK_1 is inactive.
    EXPECT_FALSE(Widget(forms().specials, u"PERK_1")->IsInactive());
    ASSERT_EQ(PressOn(forms().specials, kivo::Format(u"SP_ARW_ICON_%d", slot).c_str(), 12, 8), kRTSuccess);
    const gui::TeskIWidget* arrow = Widget(forms().specials, kivo::Format(u"SP_ARW_ICON_%d", slot).c_str());
    const gui::TeskListBox* list = PowerList();
    // The list is placed so its bottom edge sits 6 pixels below the bottom of the arrow that
    // opened it, for each of the three slots.
    EXPECT_EQ(list->AbsoluteY() + list->GetHeight(), arrow->AbsoluteY() + arrow->GetHeight() + 6) << slot;
    EXPECT_EQ(list->ItemCount(), 4u);
    EXPECT_TRUE(static_cast<gui::TeskPanel*>(Widget(forms().specials, u"SP_LIST_PANEL"))->IsVisible());
    EXPECT_TRUE(Widget(forms().specials, u"PERK_1")->IsInactive());
    // fillingPowerSlot is zero-based: the arrow of slot 3 records 2.
    EXPECT_EQ(record().fillingPowerSlot, static_cast<uint32_t>(slot - 1));
  }
}

TEST_F(LaterScreenClicks, PowersAreChosenOnceEachAndNeverBesideTheirOtherTier) {
  // With every skill at 9 all powers are offered, so only the uniqueness and tier rules can refuse
  // a choice.
  BaseSkills({9, 9, 9, 9, 9, 9});
  OpenSpecials();
  Choose(1, u"Golf");
  // After the leading 1 the indices come in reverse slot order (slot 3, slot 2, slot 1); Golf is
  // power 14.
  EXPECT_EQ(Heard(), "UpdatePowers 1 -1 -1 14;");
  EXPECT_EQ(Slots(), (std::vector<int32_t>{14, -1, -1}));
  EXPECT_EQ(Label(u"SP_LBL_1"), "Golf");
  EXPECT_FALSE(static_cast<gui::TeskPanel*>(Widget(forms().specials, u"SP_LIST_PANEL"))->IsVisible());
  EXPECT_FALSE(Widget(forms().specials, u"PERK_1")->IsInactive());
  gui::TeskIcon* golf = nullptr;
  // The icon template of power 14; the slot's icon must show the same texture.
  game::SuperPowerIconTemplate(game(), 14, &golf);
  EXPECT_EQ(static_cast<gui::TeskIcon*>(Widget(forms().specials, u"SP_ICON_1"))->GetTextureId(), golf->GetTextureId());
  EXPECT_EQ(Logged("Previous Abilities are: empty empty empty"), 1u);
  EXPECT_EQ(Logged("Ability 1: Golf"), 1u);

  // A power already in another slot is refused silently: no script call, and the slot keeps its
  // "empty" label.
  Choose(2, u"Golf");  // already in slot 1
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(Label(u"SP_LBL_2"), "empty");

  Choose(2, u"Total Book Worm");
  EXPECT_EQ(Heard(), "UpdatePowers 1 -1 3 14;");
  // Book Worm next to Total Book Worm is refused with a confirmation notice over the bar, which is
  // neither logged nor changes any slot.
  Choose(3, u"Book Worm");
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(record().ScreenMode, game::ScreenConfirmation);
  EXPECT_EQ(record().previousScreenMode, game::ScreenSpecials);
  EXPECT_EQ(Logged("You must deactivate Total Book Worm before activating Book Worm."), 0u);
  EXPECT_EQ(Confirmation(), "You must deactivate Total Book Worm before activating Book Worm.");
  EXPECT_EQ(Slots(), (std::vector<int32_t>{14, 3, -1}));

  // The notice would otherwise stay up; the bar is put back by hand so the next choice can be
  // made.
  record().ScreenMode = game::ScreenSpecials;
  // The slot holding Total Book Worm may take Book Worm, because the other tier leaves in the same
  // choice: slot 2 goes from 3 to 2.
  Choose(2, u"Book Worm");  // the slot showing the other tier takes it
  EXPECT_EQ(Heard(), "UpdatePowers 1 -1 2 14;");
  Choose(1, u"empty");
  // "empty" may stand in several slots, and each choice of it still calls UpdatePowers.
  Choose(3, u"empty");  // "empty" in two slots
  EXPECT_EQ(Heard(), "UpdatePowers 1 -1 2 -1;UpdatePowers 1 -1 2 -1;");
}

TEST_F(LaterScreenClicks, PerksBoltAndAPressOutsideTheBarCloseIt) {
  const struct {
    const char16_t* control;
    int32_t dx, dy;
    std::string heard;
    uint8_t mode;
  } cases[] = {{u"PERK_1", -1, -1, "DoUsePerk 0;", game::ScreenWorld},
               {u"PERK_3", -1, -1, "DoUsePerk 2;", game::ScreenWorld},
               {u"PERK_4", -1, -1, "DoUsePerk 3;", game::ScreenWorld},
               {u"BOLT_ICON", -1, -1, "", game::ScreenWorld},
               {u"SPECIALS_PANEL", 1, 1, "", game::ScreenSpecials},       // inside, on nothing
               {u"SPECIALS_PANEL", 0, 0, "", game::ScreenSpecials},       // its corner is inside
               {u"SPECIALS_PANEL", 273, 1, "", game::ScreenWorld}};       // outside
  // The bar is reopened for every case, since most presses close it.
  for (const auto& c : cases) {
    OpenSpecials();
    // Perk presses use zero-based perk numbers (PERK_3 sends DoUsePerk 2) and close the bar; the
    // bolt closes it silently; on the panel, 1,1 and its corner 0,0 keep it open while 273,1 lies
    // outside and closes it.
    ASSERT_EQ(PressOn(forms().specials, c.control, c.dx, c.dy), kRTSuccess);
    EXPECT_EQ(Heard(), c.heard) << platform::ToUtf8(c.control);
    EXPECT_EQ(record().ScreenMode, c.mode) << platform::ToUtf8(c.control) << c.dx;
  }
}

TEST_F(LaterScreenClicks, TwoHundredPowerChoicesLeaveNothingBehind) {
  // The first round of 100 Golf/No-Life pairs lets any lasting allocations happen; the footprint
  // after a second round must equal the one before it.
  OpenSpecials();
  auto choices = [&] {
    for (int i = 0; i < 100; ++i) {
      Choose(1, u"Golf");
      Choose(1, u"No-Life");
    }
    Heard();
  };
  choices();
  const auto before = Footprint();
  choices();
  EXPECT_EQ(Footprint(), before);
}

TEST_F(LaterScreenClicks, TheNoticesCloseWithTheirButtonOnly) {
  const struct {
    uint8_t mode;
    // A pointer to the ScreenForms member holding the notice's form, so one table covers several
    // forms.
    gui::TeskForm* game::ScreenForms::*form;
    const char16_t* button;
    uint8_t after;
    std::string heard;
  } cases[] = {
      {game::ScreenWarning, &game::ScreenForms::warning, u"OK", game::ScreenInfo, ""},
      {game::ScreenTutorialCont, &game::ScreenForms::tutorialContinue, u"TC_YES", game::ScreenStartGame,
       "DoReturnToStartGame;"},
      {game::ScreenEpilogue, &game::ScreenForms::epilogue, u"MAIN_BUTTON", game::ScreenWorld, "DoReturnToMain;"},
      {game::ScreenFire, &game::ScreenForms::hestlowFire, u"FIRE_YES", game::ScreenWorld, "OnHestlowFireScreen 1;"},
      {game::ScreenFire, &game::ScreenForms::hestlowFire, u"FIRE_NO", game::ScreenWorld, "OnHestlowFireScreen 0;"},
  };
  for (const auto& c : cases) {
    record().ScreenMode = c.mode;
    // previousScreenMode and slot 2's power are set before each press so the checks below can see
    // whether a button touches them.
    record().previousScreenMode = game::ScreenInfo;
    record().equippedPowers[1].index = 4;
    gui::TeskForm* form = forms().*c.form;
    // A press just inside the form's top-left corner, off the button, must leave the notice up.
    ASSERT_EQ(Click(form->GetX() + 2, form->GetY() + 2), kRTSuccess);
    EXPECT_EQ(record().ScreenMode, c.mode) << "a press beside the button";
    ASSERT_EQ(PressOn(form, c.button), kRTSuccess);
    EXPECT_EQ(record().ScreenMode, c.after) << platform::ToUtf8(c.button);
    EXPECT_EQ(Heard(), c.heard);
    // Only the buttons leaving for the start game or the main menu empty slot 2's power (to -1);
    // OK and the fire answers keep it at 4.
    const bool freed = c.mode == game::ScreenTutorialCont || c.mode == game::ScreenEpilogue;
    EXPECT_EQ(record().equippedPowers[1].index, freed ? -1 : 4) << platform::ToUtf8(c.button);
  }
  // No notice button changes previousScreenMode.
  EXPECT_EQ(record().previousScreenMode, game::ScreenInfo);
}

TEST_F(LaterScreenClicks, HandsOffSwallowsEveryHudPress) {
  // With the player's bHandsOff set, the HUD presses below still return success yet change no
  // mode, set no grid state and call no script.
  SetFlag(player_, u"bHandsOff", true);
  record().timerDial.centerX = -100;
  ASSERT_EQ(PressOn(forms().hud, u"SPECIALS_BUTTON"), kRTSuccess);
  ASSERT_EQ(PressOn(forms().hud, u"SKILL_GRID", 5, 5), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  EXPECT_EQ(record().SkillGridExpMode, 0u);
  EXPECT_EQ(Heard(), "");
}

TEST_F(LaterScreenClicks, TheSkillGridAnswersInItsTopSeventyPixels) {
  record().gameClock = 42.0;
  // At 70 pixels down the grid does not answer; at 69 it enters exp mode 1, stamps the game clock
  // (42) and calls OnBLI.
  ASSERT_EQ(PressOn(forms().hud, u"SKILL_GRID", 5, 70), kRTSuccess);
  EXPECT_EQ(record().SkillGridExpMode, 0u);
  EXPECT_EQ(Heard(), "");
  ASSERT_EQ(PressOn(forms().hud, u"SKILL_GRID", 5, 69), kRTSuccess);
  EXPECT_EQ(record().SkillGridExpMode, 1u);
  EXPECT_FLOAT_EQ(record().SkillGridStamp, 42.0f);
  EXPECT_EQ(Heard(), "OnBLI;");
}

TEST_F(LaterScreenClicks, TheMapsTitleStripSwitchesTheViewAtTheMapsLabelsRightEdge) {
  const gui::TeskIWidget* maps = Widget(forms().hud, u"MAPS_LBL");
  const gui::TeskIWidget* map = Widget(forms().hud, u"BED_MAP");
  // The tab boundary is the MAPS label's right edge, on a row 14 pixels below the map's top.
  const int32_t split = maps->AbsoluteX() + maps->GetWidth();
  const int32_t strip = map->AbsoluteY() + 14;
  const gui::TeskIcon* floorTemplate = static_cast<gui::TeskIcon*>(Widget(forms().icons, u"MINI_MAP_MAPS"));
  // The edge pixel itself belongs to the beds' tab (mode 0); one pixel left switches to the floor
  // plans (mode 1).
  ASSERT_EQ(Click(split, strip), kRTSuccess);
  EXPECT_EQ(record().miniMapMode, 0u) << "the label's right edge is the beds' tab";
  ASSERT_EQ(Click(split - 1, strip), kRTSuccess);
  EXPECT_EQ(record().miniMapMode, 1u);
  EXPECT_EQ(static_cast<gui::TeskIcon*>(Widget(forms().hud, u"BED_MAP"))->GetTextureId(),
            floorTemplate->GetTextureId());
  // One row lower is the map, not the strip, so the mode stays 1.
  ASSERT_EQ(Click(split - 1, strip + 1), kRTSuccess);
  EXPECT_EQ(record().miniMapMode, 1u) << "below the strip: the map itself";

  // The second floor's button answers in the floor plans while the game allows it.
  const struct {
    uint32_t view;
    int32_t disabled;
    bool answers;
  } floors[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}};
  for (const auto& c : floors) {
    // Each case first selects its view through the strip: split - 1 for the floor plans, split + 1
    // for the beds.
    ASSERT_EQ(Click(c.view ? split - 1 : split + 1, strip), kRTSuccess);
    ASSERT_EQ(record().miniMapMode, c.view);
    SetNumber(gameObject_, u"bGame2ndFloorMMDisabled", c.disabled);
    // The level is reset and the button enabled each time, so only the view and the game's
    // bGame2ndFloorMMDisabled decide the answer.
    record().miniMap.level = 0;
    Widget(forms().hud, u"2_ICON")->Enable();
    ASSERT_EQ(PressOn(forms().hud, u"2_ICON"), kRTSuccess);
    // Level 2 is set only in the floor-plan view with the second floor allowed.
    EXPECT_EQ(record().miniMap.level, c.answers ? 2u : 0u) << c.view << c.disabled;
  }
}

TEST_F(LaterScreenClicks, TwoHundredMapTogglesLeaveNothingBehind) {
  const gui::TeskIWidget* maps = Widget(forms().hud, u"MAPS_LBL");
  const int32_t split = maps->AbsoluteX() + maps->GetWidth();
  const int32_t strip = Widget(forms().hud, u"BED_MAP")->AbsoluteY() + 5;
  auto toggles = [&] {
    for (int i = 0; i < 100; ++i) {
      // Each pair clicks the floors' tab and then the beds' tab, so 100 pairs end on mode 0.
      Click(split - 5, strip);
      Click(split + 5, strip);
    }
  };
  toggles();
  // Measured after a first 200 toggles, so only growth from toggling itself can change it.
  const auto before = Footprint();
  toggles();
  EXPECT_EQ(Footprint(), before);
  EXPECT_EQ(record().miniMapMode, 0u);
}

TEST_F(LaterScreenClicks, TheEdgeIconsSitAtTheirPlacesAndAHintIsShownOnce) {
  const RTTeskActorWrapper& nurse = Character(u"Nurse");
  // A curbside entry for the nurse and a game hint make both edge icons active.
  ASSERT_EQ(CallScript(game::kAddIncomingCurbside, {ObjectCell(nurse.ScriptObject)}, nullptr), kRTSuccess);
  ASSERT_EQ(CallScript(game::kAddGameHint, {TextCell(u"Wash your hands")}), kRTSuccess);
  const gui::TeskIWidget* curb = Widget(forms().icons, u"CURB");
  const gui::TeskIWidget* hint = Widget(forms().icons, u"HINT_ICON");
  // The curb icon stands 25 pixels in from the right edge of a 1024-wide screen, the hint icon 20.
  const int32_t curbX = 1024 - curb->GetWidth() - 25, hintX = 1024 - hint->GetWidth() - 20;
  // While a perk swap is pending, a press on the curb icon is ignored.
  record().menus.perkSwap.pending = 1;
  ASSERT_EQ(Click(curbX + 1, 221), kRTSuccess);
  EXPECT_EQ(Heard(), "") << "a perk swap is pending";
  record().menus.perkSwap.pending = 0;
  ASSERT_EQ(Click(curbX, 220), kRTSuccess);
  // A press at the curb icon's corner stops waiting for the nurse's answer, naming the nurse.
  EXPECT_EQ(Heard(), "StopWaitingForCurbsideResponse Nurse;");
  // The hint opens a confirmation showing its text, goes into the info log list with a "Hint: "
  // prefix, leaves the hint list and is not written to the game log.
  ASSERT_EQ(Click(hintX, 145), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenConfirmation);
  EXPECT_EQ(Confirmation(), "Wash your hands");
  const auto* log = static_cast<const gui::TeskListBox*>(Widget(forms().info, u"IN_TAB_LOG_LOG_LIST"));
  ASSERT_EQ(log->ItemCount(), 1u);
  EXPECT_EQ(platform::ToUtf8(log->ItemAt(0)->GetText()), "Hint: Wash your hands");
  EXPECT_EQ(record().lists.hintList->count, 0u);
  EXPECT_EQ(Logged("Wash your hands"), 0u);
  record().ScreenMode = game::ScreenWorld;
  // With the hint consumed, the same spot no longer opens anything.
  ASSERT_EQ(Click(hintX, 145), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld) << "the hint was consumed";
}

TEST_F(LaterScreenClicks, TheWheelRunsOnTheFirstPressAndShootsOnTheSecond) {
  // A COLOR_WHEEL icon is added to the HUD, as the dispatcher finds the wheel by that name.
  auto* wheel = new gui::TeskIcon();
  wheel->SetName(u"COLOR_WHEEL");
  wheel->SetX(10);
  wheel->SetY(-300);
  wheel->SetWidth(40);
  wheel->SetHeight(40);
  ASSERT_TRUE(forms().hud->AddChild(wheel));
  record().ScreenMode = game::ScreenBBallPlay;
  // The run lasts bballWheel.seconds from the game clock: 10 + 3 ends at 13.
  record().bballWheel.seconds = 3.0f;
  record().gameClock = 10.0;
  RTTeskActorWedgeData& ring = record().ProblemPortals[0];
  ring.WedgePos = 120;
  // The first press starts aiming: the first problem portal's wedge jumps to 300 and runs toward
  // target 0.
  ASSERT_EQ(PressOn(forms().hud, u"COLOR_WHEEL"), kRTSuccess);
  EXPECT_EQ(record().bballWheel.aiming, 1u);
  EXPECT_EQ(ring.WedgePos, 300u);
  EXPECT_EQ(ring.WedgeTarget, 0u) << "running toward level 10";
  EXPECT_FLOAT_EQ(ring.WedgeEndTime, 13.0f);
  // The second press shoots at wherever the wedge stands: 170 becomes both the target and the last
  // shot.
  ring.WedgePos = 170;  // where the run has come to
  ASSERT_EQ(PressOn(forms().hud, u"COLOR_WHEEL"), kRTSuccess);
  EXPECT_EQ(record().bballWheel.aiming, 0u);
  EXPECT_EQ(ring.WedgeTarget, 170u);
  EXPECT_EQ(record().bballWheel.lastShot, 170);
  // Runs the queued script events, which count the shot and store it on the player.
  Heard();
  EXPECT_EQ(Number(player_, u"shots"), 1);
  EXPECT_EQ(Number(player_, u"lastShot"), 170);
}

}  // namespace
}  // namespace gametest
