// The world clicks of both buttons: their gates, and the patient and newbie strips at the top of
// the screen with the menus and events they lead to.
#include <gtest/gtest.h>

#include "click_fixture.h"
#include "kivo/support/list.h"
#include "patient_entry.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

namespace game = tesk::game;

// Strip positions in the cases below are written as offsets from this centre, so they stay correct
// as long as the bar is laid out around the middle of the screen.
constexpr int32_t kMiddle = 512;  // of the 1024-wide screen

// Adds helpers to ClickTest that put patients and newbie doctors on the bar, plus a readout of
// which right-button menus are open.
class StripClicks : public ClickTest {
 protected:
  void SetUp() override {
    ClickTest::SetUp();
    // A fatal failure in the base setup may leave no record, so the dial is only moved once that
    // setup has succeeded.
    if (HasFatalFailure()) return;
    record().timerDial.centerX = -100;  // the dial out of the strip's way
  }
  // A patient on the bar, attended by the doctor (the player when null).
  scripting::Symbol Patient(const char16_t* name, scripting::Symbol doctor = nullptr) {
    RTTeskActorWrapper& wrapper = Character(name);
    const auto patient = static_cast<scripting::Symbol>(wrapper.ScriptObject);
    Bind(patient, u"attendingDoc", doctor ? doctor : player_);
    // Entries go on the bar in the order they are added, so Ann, Bob and Cy occupy the slots from
    // left to right in the tests below.
    EXPECT_TRUE(kivo::ListAppend(record().lists.patientList, game::NewPatientEntry(&wrapper, false)));
    return patient;
  }
  // A newbie doctor, attending itself: its "attendingDoc" names it in the events.
  scripting::Symbol Newbie(const char16_t* name) {
    RTTeskActorWrapper& wrapper = Character(name);
    EXPECT_TRUE(kivo::ListAppend(record().lists.newbieList, &wrapper));
    const auto newbie = static_cast<scripting::Symbol>(wrapper.ScriptObject);
    Bind(newbie, u"attendingDoc", newbie);
    return newbie;
  }
  std::string Menus() {
    // Reads "" with no menu open and "doctorpatient" if both flags are set, so one comparison
    // checks both flags at once.
    return std::string(record().doctorMenuOpen ? "doctor" : "") + (record().patientMenuOpen ? "patient" : "");
  }
  void CloseMenus() { record().doctorMenuOpen = record().patientMenuOpen = 0; }
};

// With three patients the cases bound the strip: x from kMiddle - 74 to kMiddle + 74 and y from 16
// to 69 hit a slot, and the first pixel past each edge (-75, +75, 15, 70) hears nothing.
TEST_F(StripClicks, ThreePatientsSpanTheMiddleAndTheStripsEdgesAreOutside) {
  Patient(u"Ann");
  Patient(u"Bob");
  const scripting::Symbol cy = Patient(u"Cy");
  const struct {
    int32_t x, y;
    std::string heard;
  } cases[] = {{kMiddle - 75, 30, ""},           {kMiddle - 74, 30, "GoPatient Ann;"},
               {kMiddle + 74, 30, "GoPatient Cy;"}, {kMiddle + 75, 30, ""},
               {kMiddle, 15, ""},                {kMiddle, 16, "GoPatient Bob;"},
               {kMiddle, 69, "GoPatient Bob;"},  {kMiddle, 70, ""}};
  for (const auto& c : cases) {
    ASSERT_EQ(Click(c.x, c.y), kRTSuccess);
    EXPECT_EQ(Heard(), c.heard) << c.x << "," << c.y;
  }
  // Cy is in testing, so a left click on his slot sends no GoPatient and also clears the player's
  // selection.
  SetNumber(cy, u"bIsInTesting", 1);
  record().selectedActor = player_;
  ASSERT_EQ(Click(kMiddle + 60, 30), kRTSuccess);
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(record().selectedActor, nullptr) << "a patient in testing is let go";
  game::PatientEntryAt(record(), 0)->isRemoved = 1;
  ASSERT_EQ(Click(kMiddle - 60, 30), kRTSuccess);
  EXPECT_EQ(Heard(), "") << "a leaving entry ignores clicks";
}

TEST_F(StripClicks, TheRightButtonOpensTheMenuOfThePatientOrOfTheNewbieAttendingIt) {
  const scripting::Symbol newbie = Newbie(u"Nick");
  const scripting::Symbol ann = Patient(u"Ann");
  const scripting::Symbol bob = Patient(u"Bob", newbie);
  // With one patient left of the gap, Ann takes the cell left of the middle, the middle itself is
  // dead, and Bob's cell sits right of it, with a newbie row at y 30 above his patient row at y
  // 100.
  record().newbiePatientCount = 1;  // Ann left of the gap, Bob right of it
  const struct {
    int32_t x, y;
    bool right;
    std::string menus;
    // Each menu opens at the click's x and 31 pixels below its y: a click at y 30 gives 61, and
    // one at y 100 gives 111.
    uint32_t menuY;
    scripting::Symbol selected;
    std::string heard;
  } cases[] = {
      {kMiddle - 50, 30, true, "patient", 61, ann, ""},
      {kMiddle - 50, 100, true, "", 0, nullptr, ""},  // left of the gap only the first row
      {kMiddle, 30, true, "", 0, nullptr, ""},        // the gap
      {kMiddle + 50, 30, true, "doctor", 61, newbie, ""},
      {kMiddle + 50, 100, true, "patient", 111, bob, ""},
      {kMiddle + 50, 30, false, "", 0, newbie, "OnNewbieIcon Bob Nick;"},
      {kMiddle + 50, 100, false, "", 0, bob, "GoPatient Bob;"},
  };
  for (const auto& c : cases) {
    CloseMenus();
    record().selectedActor = nullptr;
    // Each case presses exactly one button, so the left flag is the opposite of the right flag.
    ASSERT_EQ(Click(c.x, c.y, !c.right, c.right), kRTSuccess);
    EXPECT_EQ(Menus(), c.menus) << c.x << "," << c.y;
    if (!c.menus.empty()) {
      const game::gui::TeskForm* menu = c.menus == "doctor" ? forms().doctorMenu : forms().patientMenu;
      EXPECT_EQ(menu->GetX(), c.x);
      EXPECT_EQ(static_cast<uint32_t>(menu->GetY()), c.menuY);
    }
    EXPECT_EQ(record().selectedActor, c.selected) << c.x << "," << c.y;
    EXPECT_EQ(Heard(), c.heard);
  }
  // The last case clicked Bob's patient row, and the patient selection is still Bob after the
  // loop.
  EXPECT_EQ(record().selectedActorPatient, bob);
}

TEST_F(StripClicks, ThePatientMenusBedMapTakesPressesAndKeepsTheMenuOpen) {
  Patient(u"Ann");
  ASSERT_EQ(Click(kMiddle, 30, false, true), kRTSuccess);
  ASSERT_EQ(Menus(), "patient");
  game::gui::TeskForm* menu = forms().patientMenu;
  ASSERT_EQ(PressOn(menu, u"PM_MOVE_TO"), kRTSuccess);
  ASSERT_EQ(PressOn(menu, u"PM_BEDMAP_UNDERLAY", 3, 3), kRTSuccess);
  // The underlay press is checked because a press the menu did not take would close it.
  EXPECT_EQ(Menus(), "patient") << "the press was the bed map's, not a miss that closes the menu";
}

TEST_F(StripClicks, CellsPastThePatientListAndNewbiesPastFourAreIgnored) {
  Newbie(u"Nick");
  Patient(u"Ann");
  // A count of 3 points at cells that have no entries, so neither button does anything there.
  record().newbiePatientCount = 3;  // more than the list holds
  ASSERT_EQ(Click(kMiddle + 160, 30), kRTSuccess);
  ASSERT_EQ(Click(kMiddle + 160, 30, false, true), kRTSuccess);
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(Menus(), "");

  record().newbiePatientCount = 0;
  for (const char16_t* name : {u"N2", u"N3", u"N4", u"N5"}) Newbie(name);
  record().patientBarHover.newbieHasPatient[0] = 1;  // Nick's patient shows: his cell is skipped
  // Nick is the first newbie and his cell is skipped, so N2's cell starts at left. With 50-pixel
  // cells, left + 110 lands on N4 and left + 160 lands past the tracked cells.
  Newbie(u"Dean");  // the sixth: past the four the bar tracks
  const int32_t left = kMiddle + 25;
  const struct {
    int32_t x;
    std::string heard;
  } cases[] = {{left + 10, "OnSelectedActor N2;"}, {left + 110, "OnSelectedActor N4;"}, {left + 160, ""}};
  game::PatientEntryAt(record(), 0)->isRemoved = 1;
  for (const auto& c : cases) {
    ASSERT_EQ(Click(c.x, 30), kRTSuccess);
    EXPECT_EQ(Heard(), c.heard) << c.x;
    // A left click on a newbie cell sends OnSelectedActor but leaves the selected actor unset.
    EXPECT_EQ(record().selectedActor, nullptr);
  }
  // A right click on a newbie cell opens the doctor menu, not the patient menu.
  ASSERT_EQ(Click(left + 10, 30, false, true), kRTSuccess);
  EXPECT_EQ(Menus(), "doctor");
}

TEST_F(StripClicks, TheWorldTakesPressesOnlyInItsScreenWhileRunningOrTargetingAPerk) {
  Patient(u"Ann");
  const struct {
    uint8_t mode;
    uint32_t paused, targeting, patientMenu;
    bool left, right;
    std::string heard;
  } cases[] = {
      {game::ScreenWorld, 0, 0, 0, true, false, "GoPatient Ann;"},
      {game::ScreenWorld, 0, 0, 0, false, false, ""},
      {game::ScreenWorld, 1, 0, 0, true, false, ""},
      {game::ScreenWorld, 1, 1, 0, true, false, "GoPatient Ann;"},
      {game::ScreenInfo, 0, 0, 0, false, true, ""},
      {game::ScreenInfo, 0, 0, 1, false, true, "menu"},  // an open menu lets the press through
  };
  for (const auto& c : cases) {
    record().ScreenMode = c.mode;
    record().paused = c.paused;
    record().perkTargeting.active = c.targeting;
    record().patientMenuOpen = c.patientMenu;
    record().doctorMenuOpen = 0;
    record().selectedActor = nullptr;
    ASSERT_EQ(Click(kMiddle, 30, c.left, c.right), kRTSuccess);
    const std::string heard = Heard();
    // For the "menu" case, success is judged by whether the press selected an actor rather than by
    // the events heard.
    EXPECT_EQ(c.heard == "menu" ? (record().selectedActor ? "menu" : "none") : heard, c.heard)
        << int(c.mode) << c.paused << c.targeting << c.patientMenu;
  }
  record().ScreenMode = game::ScreenWorld;
  record().paused = record().perkTargeting.active = record().patientMenuOpen = 0;
  // Ann's slot starts at kMiddle - 25: the bar draws no slot whose left edge lies left of the
  // dial's right edge.
  record().timerDial = {game::kNoDialMark, kMiddle - 30, 400, 6, 0};
  ASSERT_EQ(Click(kMiddle, 30, false, true), kRTSuccess);
  EXPECT_EQ(Menus(), "") << "a slot the dial hides";
  record().timerDial.radius = 5;
  ASSERT_EQ(Click(kMiddle, 30, false, true), kRTSuccess);
  EXPECT_EQ(Menus(), "patient");

  record().menus.handOff = 1;
  // A right press off the strip, at y 300, sets the hand-off flag again, while a left press on
  // Ann's slot clears it.
  ASSERT_EQ(Click(kMiddle, 300, false, true), kRTSuccess);
  EXPECT_EQ(record().menus.handOff, 1u) << "set again for the world's pick";
  ASSERT_EQ(Click(kMiddle, 30), kRTSuccess);
  EXPECT_EQ(record().menus.handOff, 0u);
}

}  // namespace
}  // namespace gametest
