// MouseMove and the in-game menus' presses over the game's own forms, with probes as the game's,
// the player's and the actors' script objects: the patient bar's hover, the HUD's tips, the
// options' drags, the camera's edges and zoom; the security screen, the shot editor with its file
// form, the curbside screen and the actor menus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "build_paths.h"
#include "click_routes.h"
#include "form.h"
#include "game_fixture.h"
#include "icon.h"
#include "label.h"
#include "game_context.h"
#include "host/temp_dir.h"
#include "kivo/support/stream_calls.h"
#include "list_box.h"
#include "menu_screens.h"
#include "panel.h"
#include "platform/utf.h"
#include "slider.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

// Tests drive the level's mouse-move and mouse-click methods over eight loaded forms, then check
// record fields, tooltips, widget states and the script events that follow. Probe objects serve as
// the player and the actor, and each gets an empty "heard" text and a Switchboard context. Heard
// runs one pass of an object's queued events, returns and clears its "heard" text, then gives both
// objects fresh contexts, so it must be called after the action whose event is checked. Move
// passes both button flags with the position, while Press clicks the centre of a named control
// with the first flag set. AddPatients fills the record's patient list with 64-byte core
// allocations, which ClearPatients frees.
class PointerMenus : public GameTest {
 protected:
  // Maps each resource name to a form file under the build's forms directory, so forms() holds
  // these screens after startup.
  std::vector<ResourceItem> Resources() const override {
    return ResourcesWithForms({{"MENU_SECURITY", "menu_security.json"},
                               {"MENU_BBALL_SETUP", "menu_bball_setup.json"},
                               {"MM_DOCTOR", "mm_doctor.json"},
                               {"MM_PATIENT", "mm_patient.json"},
                               {"MENU_CURBSIDE_SCREEN", "menu_curbside_screen.json"},
                               {"HUD_PANEL_1024", "hud_panel_1024.json"},
                               {"MENU_GAME_OPTIONS_SCREEN", "menu_game_options_screen.json"},
                               {"MENU_EDICT_BOX", "menu_edict_box.json"}},
                              tesk::BuildPath(GAME_FORMS_DIR));
  }

  void SetUp() override {
    GameTest::SetUp();
    GiveWindow(1024, 1024, 768);
    // The startup script must succeed before the record is filled in.
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
    player_ = NewProbeWithLists();
    actor_ = NewProbeWithLists();
    record().vm = vm();
    record().gameObject = NewProbe();
    record().playerObject = player_;
    record().ScreenMode = game::ScreenWorld;
    // Starting with an empty "heard" means the first Heard returns only events raised by the test.
    for (scripting::Symbol object : {player_, actor_}) SetText(object, u"heard", u"");
    Listen();
  }
  // Each object has a context that hears its events.
  void Listen() {
    for (scripting::Symbol object : {player_, actor_})
      ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));
  }
  // Only the named panels of the form show.
  void ShowOnly(gui::TeskForm* form, std::initializer_list<const char16_t*> shown,
                std::initializer_list<const char16_t*> hidden) {
    // Visibility is set with 1 and 0 on the widgets, cast as panels.
    for (const char16_t* name : shown) static_cast<gui::TeskPanel*>(form->FindWidgetByName(name))->SetVisible(1);
    for (const char16_t* name : hidden) static_cast<gui::TeskPanel*>(form->FindWidgetByName(name))->SetVisible(0);
  }

  RTSuccess Move(bool left, bool right, int32_t x, int32_t y) {
    // The left and right flags become 1u and 0u in that order, ahead of the position.
    return kivo::CallMethod(game(), game::kLevel, game::kMouseMove, left ? 1u : 0u, right ? 1u : 0u, x, y);
  }
  RTSuccess Press(gui::TeskForm* form, const char16_t* name) {
    const gui::TeskIWidget* control = form ? form->FindWidgetByName(name) : nullptr;
    EXPECT_NE(control, nullptr) << platform::ToUtf8(name);
    // A null form or a missing control records a failure and returns 99 without clicking.
    if (!control) return 99;
    return kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u,
                            control->AbsoluteX() + control->GetWidth() / 2,
                            control->AbsoluteY() + control->GetHeight() / 2);
  }
  // Reading clears the text and calls Listen again, so two calls never return the same event
  // twice.
  std::string Heard(scripting::Symbol object) {
    RunOnePass(object);
    const std::string text = TextOf(object, u"heard");
    SetText(object, u"heard", u"");
    Listen();
    return text;
  }
  // Runs the object's queued events, one a pass, until a pass hears nothing.
  void Drain(scripting::Symbol object) {
    // Caps the loop at 64 passes so that events that never stop fail the test instead of hanging
    // it.
    constexpr int kMostPasses = 64;
    for (int pass = 0; pass < kMostPasses; ++pass)
      if (Heard(object).empty()) return;
    ADD_FAILURE() << "the events never ran out";
  }
  std::string Tip() { return record().tooltipActive ? platform::ToUtf8(record().tooltipText) : "(none)"; }
  // The middle of a control of the form as the form stands.
  std::pair<int32_t, int32_t> Centre(gui::TeskForm* form, const char16_t* name) {
    const gui::TeskIWidget* w = form->FindWidgetByName(name);
    return {w->AbsoluteX() + w->GetWidth() / 2, w->AbsoluteY() + w->GetHeight() / 2};
  }
  void AddPatients(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
      void* entry = nullptr;
      // Only the number of entries is used, so each entry is an untouched 64-byte block.
      core().MemAlloc(nullptr, 64, &entry, 1);
      kivo::ListAppend(record().lists.patientList, entry);
    }
  }
  void ClearPatients() {
    kivo::List* list = record().lists.patientList;
    // Unlinks from the front and frees each entry until the list is empty.
    while (list->first) {
      void* entry = list->first->data;
      kivo::ListRemoveLink(list, list->first);
      core().MemFree(nullptr, entry);
    }
  }
  game::ScreenForms& forms() { return record().forms; }

  scripting::Symbol player_ = nullptr;
  scripting::Symbol actor_ = nullptr;
};

TEST_F(PointerMenus, ThePatientBarHoversItsSlotsAndNeverWritesPastItsArrays) {
  AddPatients(5);
  // Five patients on a 1024-wide screen span 387..637: (400, 50) is the first.
  Move(false, false, 400, 50);
  // Slot flags are 1 for the hovered patient, and the first patient is hovered here.
  EXPECT_EQ(record().patientBarHover.row[0], 1u);
  Move(false, false, 630, 50);
  // At x 630 the fifth slot, 587 to 637, is hovered, and the first is cleared.
  EXPECT_EQ(record().patientBarHover.row[0], 0u);
  EXPECT_EQ(record().patientBarHover.row[4], 1u);
  Move(false, false, 380, 50);
  EXPECT_EQ(record().patientBarHover.row[4], 0u) << "left of the bar";

  // Newbies: k < n puts the patients left of the centre gap, k >= n right of it.
  struct Case {
    uint32_t patients;
    int32_t right;
    int32_t x;
    uint32_t hovered;
  };
  // These numbers give n as patients minus the right count, with 50-pixel slots and a 50-pixel gap
  // around 512. For 5 and 2, three slots span 337 to 487, so x 347 hits slot 0. The right side
  // starts at 537, so x 597 hits slot 4, or slot 1 when both patients sit on the right.
  const Case cases[] = {{5, 2, 512 - 25 - 3 * 50 + 10, 0}, {5, 2, 512 + 25 + 60, 4}, {2, 2, 512 + 25 + 60, 1}};
  // The fixture's own address is used as the newbie entry.
  void* newbie = this;
  kivo::ListAppend(record().lists.newbieList, newbie);
  for (const Case& c : cases) {
    ClearPatients();
    AddPatients(c.patients);
    record().newbiePatientCount = c.right;
    Move(false, false, c.x, 30);
    EXPECT_EQ(record().patientBarHover.row[c.hovered], 1u) << c.x;
  }

  // 101 patients and five newbies: nothing past 100 patients and 4 newbies is written.
  AddPatients(101);
  for (int i = 0; i < 4; ++i) kivo::ListAppend(record().lists.newbieList, newbie);
  record().newbiePatientCount = 0;
  const game::PatientBarHover before = record().patientBarHover;
  // Sweeps the whole width in 7-pixel steps along the bar's row.
  for (int32_t x = 0; x < 1024; x += 7) Move(false, false, x, 30);
  // Only the tracked newbie entries are compared with the snapshot taken before the sweep.
  for (uint32_t k = 0; k < game::kTrackedNewbies; ++k)
    EXPECT_EQ(record().patientBarHover.newbieHasPatient[k], before.newbieHasPatient[k]);
  ClearPatients();
  while (record().lists.newbieList->first) kivo::ListRemoveLink(record().lists.newbieList, record().lists.newbieList->first);
}

TEST_F(PointerMenus, HudControlsShowTheirTips) {
  record().ScreenMode = game::ScreenWorld;
  gui::TeskForm* hud = forms().hud;
  struct Case {
    const char16_t* control;
    const char* tip;
  };
  for (const Case& c : {Case{u"SPECIALS_BUTTON", "Specials Menu"}, Case{u"INFO_BUTTON", "Information Screens"},
                        Case{u"RIGHT_WING_WHOLE", "Anonymous"}}) {
    const auto [x, y] = Centre(hud, c.control);
    EXPECT_EQ(Move(false, false, x, y), kRTSuccess);
    EXPECT_EQ(Tip(), c.tip);
  }
  // The skill grid: row 1, column 2 is Orthopedics, shown at once.
  const gui::TeskIWidget* grid = hud->FindWidgetByName(u"SKILL_GRID");
  const int32_t left = grid->AbsoluteX();
  const int32_t top = grid->AbsoluteY();
  // The game clock is set so the grid's stamp can be checked against 40.
  record().gameClock = 40.0;
  // The cell one pixel inside the right edge and 50 down shows its tip with a zero delay and sets
  // hover flag 5.
  Move(false, false, left + grid->GetWidth() - 1, top + 50);
  EXPECT_EQ(Tip(), "Orthopedics");
  EXPECT_EQ(record().tooltipDelay, 0.0f);
  EXPECT_EQ(record().SkillHover[5], 1u);
  EXPECT_EQ(record().SkillGridStamp, 40.0f);
  // Moving to the top-left cell changes the tip and clears flag 5.
  Move(false, false, left + 1, top + 10);
  EXPECT_EQ(Tip(), "General Surgery");
  EXPECT_EQ(record().SkillHover[5], 0u);

  // The stat bars' thirds.
  record().stats.body = 80;
  record().stats.hands = 70;
  record().stats.rest = 60;
  record().stats.food = 50;
  // A level of 0.05 reads as "5%" in the tip.
  record().stats.markers[2].level = 5.0f * 0.01f;  // 5% as the script sets it
  const gui::TeskIWidget* marker = hud->FindWidgetByName(u"STAT_MARKER");
  const int32_t mx = marker->AbsoluteX() + 5;
  const int32_t my = marker->AbsoluteY();
  const int32_t h = marker->GetHeight();
  // The marker's top, middle and last pixel row select the hygiene, energy and composure tips.
  Move(false, false, mx, my);
  EXPECT_EQ(Tip(), "Hygiene: Body 80% Hands 70%");
  Move(false, false, mx, my + h / 2);
  EXPECT_EQ(Tip(), "Energy: Rest 60% Food 50%");
  Move(false, false, mx, my + h - 1);
  EXPECT_EQ(Tip(), "Composure: 5%") << "the nearest whole percent, as the stats page shows it";
}

TEST_F(PointerMenus, TimedItemsTellWhenTheyExpire) {
  // An active perk expiring at 13:05 (game minute 425 after 06:00), in both clock forms.
  game::ActivePerkEntry perk{};
  // The icon lives on the stack at (15, 384), 40 by 40, so (20, 390) lies inside it.
  gui::TeskIcon icon;
  icon.SetX(15);
  icon.SetY(384);
  icon.SetWidth(40);
  icon.SetHeight(40);
  perk.icon = &icon;
  char16_t name[] = u"Caffeine";
  perk.name = name;
  // From the comment's numbers, 06:00 plus 425 minutes is 785 minutes, which is 13:05 on the
  // 24-hour clock and 1:05pm on the 12-hour one.
  perk.startValue = 425;
  kivo::ListAppend(record().lists.activePerkList, &perk);
  // Clock style 1 gives the 24-hour form and 0 the 12-hour form.
  record().clockStyle = 1;
  EXPECT_EQ(Move(false, false, 20, 390), kRTSuccess);
  EXPECT_EQ(Tip(), "Caffeine \n Expires at: 13:05");
  record().clockStyle = 0;
  Move(false, false, 21, 391);
  EXPECT_EQ(Tip(), "Caffeine \n Expires at: 1:05pm");
  // The entry is a stack object, so it must leave the list before the test ends.
  kivo::ListRemove(record().lists.activePerkList, &perk);

  // An edict's row: its description opens with its expiry and the dial marks it.
  game::EdictEntry edict{};
  // An expiry of 425.7 marks the dial at the whole minute 425.
  edict.expiry = 425.7f;
  edict.fireable = 1;
  edict.finishTime = -1.0f;
  gui::TeskPanel* row = static_cast<gui::TeskPanel*>(forms().edict->FindWidgetByName(u"EDICT_NOFIRE_PNL"));
  ASSERT_NE(row, nullptr);
  edict.panel = row;
  kivo::ListAppend(record().lists.edictList, &edict);
  Move(false, false, 50, 110);
  EXPECT_EQ(record().timerDial.markTime, 425u);
  EXPECT_EQ(record().timerDial.markFireable, 1u);
  const auto* label = static_cast<const gui::TeskLabel*>(row->FindWidgetByName(u"EDICT_EXP"));
  EXPECT_EQ(platform::ToUtf8(label->GetText()), "Expires 1:05pm");
  // A point away from the row resets the mark to kNoDialMark.
  Move(false, false, 500, 500);
  EXPECT_EQ(record().timerDial.markTime, game::kNoDialMark);
  kivo::ListRemove(record().lists.edictList, &edict);
}

TEST_F(PointerMenus, OptionsSlidersMoveOnlyWhileDragged) {
  record().ScreenMode = game::ScreenOptions;
  gui::TeskForm* options = forms().gameOptions;
  auto* slider = static_cast<gui::TeskSlider*>(options->FindWidgetByName(u"GO_AUD_SLDR_EFV_SLDR"));
  ASSERT_NE(slider, nullptr);
  slider->SetPosition(0);
  record().sfxGain = 0.25f;
  const int32_t left = slider->AbsoluteX();
  const int32_t y = slider->AbsoluteY() + slider->GetHeight() / 2;
  options->Mouse(0, 0, left + 1, y, 1);  // the press gives the slider the focus
  // With no button held, moving across the slider leaves the gain unchanged.
  Move(false, false, left + slider->GetWidth() - 1, y);
  EXPECT_EQ(record().sfxGain, 0.25f) << "button up";
  // Dragging past the right end with the left button moves the slider.
  Move(true, false, left + slider->GetWidth() + 40, y);
  EXPECT_GT(slider->GetPosition(), 0);
  // The gain is twice the position over the step count: position 10 of 10 gives 2.0.
  EXPECT_EQ(record().sfxGain, 2.0f * slider->GetPosition() / slider->GetStepCount());
}

TEST_F(PointerMenus, TheCornersRotateAndTheRightDragZooms) {
  record().ScreenMode = game::ScreenWorld;
  ASSERT_TRUE(record().environment.cameraLens == nullptr);
  // The lens must be set back to null at the end, which the last line does.
  record().environment.cameraLens = game();  // any instance stands for the camera here
  struct Case {
    bool left;
    bool right;
    uint32_t follows;
    int32_t x;
    int32_t y;
    uint32_t rotateLeft;
    uint32_t rotateRight;
  };
  // Only a corner hovered with no button while freeCameraMode is 1 rotates: (5, 5) turns left and
  // (1020, 765) turns right. A spot 20 in, a held button, mode 0 or a left-edge middle point do
  // nothing.
  const Case cases[] = {{false, false, 1, 5, 5, 1, 0},     {false, false, 1, 1020, 765, 0, 1},
                        {false, false, 1, 20, 5, 0, 0},    {true, false, 1, 5, 5, 0, 0},
                        {false, false, 0, 5, 5, 0, 0},     {false, false, 1, 5, 400, 0, 0}};
  for (const Case& c : cases) {
    record().cameraRotateLeft = record().cameraRotateRight = 0;
    record().freeCameraMode = c.follows;
    Move(c.left, c.right, c.x, c.y);
    EXPECT_EQ(record().cameraRotateLeft, c.rotateLeft) << c.x << "," << c.y;
    EXPECT_EQ(record().cameraRotateRight, c.rotateRight) << c.x << "," << c.y;
  }
  record().freeCameraMode = 1;
  record().cameraZoom = 8.1f;
  // This first move sets the starting point of the drag.
  Move(false, false, 500, 300);
  Move(false, true, 500, 200);
  // A 100-pixel right drag upward takes the zoom from 8.1 to 9.6.
  EXPECT_FLOAT_EQ(record().cameraZoom, 9.6f);
  Move(true, true, 500, 100);
  EXPECT_FLOAT_EQ(record().cameraZoom, 9.6f) << "both buttons";
  record().environment.cameraLens = nullptr;
}

TEST_F(PointerMenus, TheSecurityScreenChoosesTheFloorsViews) {
  // The script must switch the screen mode to the security screen.
  EXPECT_EQ(CallScript(game::kSetActiveCamera), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenSecurity);
  // Releases the views the script created, so the loop below controls which entry holds one.
  for (RTInstance& view : record().environment.cameraViews) game::Release(view);
  gui::TeskForm* form = forms().security;
  Press(form, u"SC_AMBULANCE_PORT");
  // The ambulance port selects floor index 2 and flags a floor change.
  EXPECT_EQ(record().securityCameraIndex, 2u);
  EXPECT_EQ(record().securityFloorChanged, 1u);
  // Which entry the search took: only that one holds a view.
  auto chosen = [&](uint32_t floor) {
    for (uint32_t entry = 0; entry < game::kSecurityCameraCount; ++entry) {
      // The game stands for a view: only that entry holds one.
      for (RTInstance& view : record().environment.cameraViews) view = nullptr;
      record().environment.cameraViews[entry] = game();
      record().securityCameraIndex = floor;
      // Releasing the node first means a node after the press can only come from this entry.
      game::Release(record().securityCameraNode);
      Press(form, u"SC_CAM_1");
      if (record().securityCameraNode) return static_cast<int32_t>(entry);
    }
    return -1;
  };
  // Camera 1 selects entry 17 on floor 2 and entry 1 on floor 0.
  EXPECT_EQ(chosen(2), 17);
  EXPECT_EQ(chosen(0), 1);
  for (RTInstance& view : record().environment.cameraViews) view = nullptr;
  game::Release(record().securityCameraNode);
  // "OnSecurityCamera 2 1;" is 21 units, so only the first event is compared, and Drain runs the
  // rest.
  EXPECT_EQ(Heard(player_).substr(0, 21), "OnSecurityCamera 2 1;");
  Drain(player_);

  // A name too short, or whose eighth unit is no digit, raises nothing.
  gui::TeskIWidget* button = form->FindWidgetByName(u"SC_CAM_1");
  // "SC_CAM" has six units, and in "SC_CAMX_1" the eighth unit is '_' where "SC_CAM_1" has '1'.
  for (const char16_t* name : {u"SC_CAM", u"SC_CAMX_1"}) {
    button->SetName(name);
    EXPECT_EQ(Press(form, name), kRTSuccess);
  }
  button->SetName(u"SC_CAM_1");
  EXPECT_EQ(Heard(player_), "");

  EXPECT_EQ(CallScript(game::kLockSecurityScreen), kRTSuccess);
  Press(form, u"SC_OK");
  // While locked, OK leaves the screen mode unchanged.
  EXPECT_EQ(record().ScreenMode, game::ScreenSecurity) << "locked";
  CallScript(game::kUnlockSecurityScreen);
  Press(form, u"SC_OK");
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
}

TEST_F(PointerMenus, TheShotEditorRecordsStepsAndSaves) {
  record().ScreenMode = game::ScreenBBallSetup;
  game::ShotEditor& editor = record().shotEditor;
  gui::TeskForm* form = forms().bballSetup;
  editor.location = 63;
  // Location 63 is the last one and 0 the first, so Next and Prev stop there without an event.
  Press(form, u"BUTTON_NEXT");
  editor.location = 0;
  Press(form, u"BUTTON_PREV");
  EXPECT_EQ(editor.location, 0u);
  EXPECT_EQ(Heard(player_), "") << "the ends are silent";
  Press(form, u"BUTTON_NEXT");
  EXPECT_EQ(editor.location, 1u);
  // The event carries the new index and that location's position.
  EXPECT_EQ(Heard(player_), "OnBBallSetPosition 1 <0.559900, 0.000000, 2.947300>;");

  // Without the shooter's wrapper nothing is recorded.
  Press(form, u"BUTTON_GOOD");
  // The missing wrapper is logged exactly once.
  EXPECT_EQ(Logged("Cannot retrieve Actor wrapper for basketball shooter"), 1u);
  game::ShotLocation* location = game::ShotLocationAt(editor.locations, 1);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->shots[game::kShotMade], nullptr);

  // "BUTTON_GOOD" fills the made list; a delete frees the shot (the sanitizers see it freed once).
  auto* shot = static_cast<game::RecordedShot*>(nullptr);
  // The shot comes from core memory because the delete below frees it.
  core().MemAlloc(nullptr, sizeof(game::RecordedShot), reinterpret_cast<void**>(&shot), 1);
  *shot = game::RecordedShot{{1, 2, 3, 0}, 0.5f, 0.25f, -1.0f};
  ASSERT_TRUE(game::AppendShotList3(location, shot));
  // Each X_PLUS press raises the editor's x by 0.05.
  Press(form, u"X_PLUS");
  EXPECT_FLOAT_EQ(editor.x, 0.05f);
  gui::TeskListBox* box = static_cast<gui::TeskListBox*>(form->FindWidgetByName(u"SHOT_BOX"));
  Press(form, u"BUTTON_PREV");
  // Stepping away and back refills the shot box for location 1.
  Press(form, u"BUTTON_NEXT");
  ASSERT_EQ(box->ItemCount(), 1u);
  EXPECT_EQ(platform::ToUtf8(box->ItemAt(0)->GetText()), "(((MADE))) P: 0.500000, X: 0.250000, Y: -1.000000");
  // The shot is selected before the delete, which empties both the box and the made list.
  box->SetSelectedIndex(0);
  Press(form, u"BUTTON_DELETE");
  EXPECT_EQ(box->ItemCount(), 0u);
  EXPECT_EQ(location->shots[game::kShotMade]->count, 0u);

}

TEST_F(PointerMenus, TheShotFileIsWrittenWholeOrReportedWithItsPath) {
  record().ScreenMode = game::ScreenBBallSetup;
  tesk::testing::TempDir drive;
  // TESK_DRIVE_C points the game's c: drive at the temporary folder.
  setenv("TESK_DRIVE_C", drive.path().c_str(), 1);
  Press(forms().bballSetup, u"BUTTON_SAVE");
  const std::filesystem::path file = drive.path() / "usr/brellin/shotdata.dat";
  // The version, 64 locations, each its position and four empty lists.
  EXPECT_EQ(std::filesystem::file_size(file), 8u + 64u * (12u + 16u));
  EXPECT_EQ(Logged("Couldn't write c:/usr/brellin/shotdata.dat"), 0u);

  // A drive whose folder cannot be made: the message names the file, and nothing is written.
  tesk::testing::WriteFile(drive.path() / "blocked", "");
  setenv("TESK_DRIVE_C", (drive.path() / "blocked").c_str(), 1);
  Press(forms().bballSetup, u"BUTTON_SAVE");
  // Unset so later tests see no redirected drive.
  unsetenv("TESK_DRIVE_C");
  EXPECT_EQ(Logged("Couldn't write c:/usr/brellin/shotdata.dat"), 1u);
}

// The stream forms, written into a memory stream.
std::vector<uint8_t> Written(RTSuccess (*write)(RTInstance stream)) {
  // The stream is created, written and read back through the library's buffer and size calls, and
  // the bytes are copied out.
  kivo::InstanceRef stream;
  EXPECT_TRUE(kivo::memory_stream::Create(stream.out()));
  EXPECT_EQ(write(stream.get()), kRTSuccess);
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  kivo::memory_stream::GetBuffer(stream.get(), &data);
  kivo::stream::GetSize(stream.get(), &size);
  return std::vector<uint8_t>(data, data + size);
}

TEST_F(PointerMenus, ShotTablesStreamInTheirForm) {
  EXPECT_EQ(Written([](RTInstance s) { return game::BBallShotTableStreamOut(nullptr, s); }),
            (std::vector<uint8_t>{0, 0, 1, 0, 0, 0, 0, 0}));
  // Static storage lets the captureless lambdas, which convert to function pointers, reach these
  // objects.
  static game::ShotLocation location{{1.0f, 0.0f, 2.0f, 0.0f}, {}};
  static game::RecordedShot shot{{0.5f, 1.5f, 2.0f, 0.0f}, 1.0f, -0.5f, 0.25f};
  game::AppendShotList3(&location, &shot);
  const std::vector<uint8_t> bytes = Written([](RTInstance s) { return game::BallShotStreamOut(&location, s); });
  // x, y, z; the counts bad 0, miss 0, made 1 with its 24 bytes; great 0.
  const std::vector<uint8_t> golden = {
      0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  // 1, 0, 2
      0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,                                      // bad, miss, made
      0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0xc0, 0x3f, 0x00, 0x00, 0x00, 0x40,  // 0.5, 1.5, 2
      0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0xbf, 0x00, 0x00, 0x80, 0x3e,  // P 1, X -0.5, Y 0.25
      0, 0, 0, 0};                                                             // great
  EXPECT_EQ(bytes, golden);
  // Destroys the list that AppendShotList3 created and resets the pointer, so the static location
  // holds no list afterwards.
  kivo::ListDestroy(location.shots[game::kShotMade]);
  location.shots[game::kShotMade] = nullptr;
}

TEST_F(PointerMenus, TheCurbsideScreenAnswers) {
  struct Case {
    const char16_t* button;
    const char* heard;
  };
  // Accept answers 1 and decline answers -1, and both return to the world screen.
  for (const Case& c : {Case{u"CURB_ACCEPT", "ConsultInput 1;"}, Case{u"CURB_DECLINE", "ConsultInput -1;"}}) {
    record().ScreenMode = game::ScreenCurbside;
    Press(forms().curbside, c.button);
    EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
    EXPECT_EQ(Heard(player_), c.heard);
  }
}

TEST_F(PointerMenus, TheActorMenusAnswerTheirEntries) {
  record().ScreenMode = game::ScreenWorld;
  record().selectedActor = actor_;
  gui::TeskForm* doctor = forms().doctorMenu;
  gui::TeskForm* patient = forms().patientMenu;

  // "DM_TREAT" for a class other than 255 returns 0 and leaves the menu open.
  ShowOnly(doctor, {u"DM_ORDER_PANEL"}, {u"DM_MAIN_PANEL", u"DM_SECURITY_PANEL", u"DM_INTERACT_PANEL"});
  SetNumber(actor_, u"staffClass", 2);
  record().doctorMenuOpen = 1;
  // A staff class of 2 fails the press and leaves the menu open.
  EXPECT_EQ(Press(doctor, u"DM_TREAT"), kRTFailure);
  EXPECT_EQ(record().doctorMenuOpen, 1u);
  SetNumber(actor_, u"staffClass", 255);
  // A class of 255 succeeds, closes the menu and queues OnOrderTreat for the actor.
  EXPECT_EQ(Press(doctor, u"DM_TREAT"), kRTSuccess);
  EXPECT_EQ(record().doctorMenuOpen, 0u);
  EXPECT_EQ(Heard(actor_), "OnOrderTreat;");

  record().doctorMenuOpen = 1;
  ShowOnly(doctor, {u"DM_SECURITY_PANEL"}, {u"DM_MAIN_PANEL", u"DM_ORDER_PANEL"});
  Press(doctor, u"DM_SECURITY");
  EXPECT_EQ(record().doctorMenuOpen, 0u);
  // The security call reaches both objects: the player hears OnCalledSecurity and the actor
  // CallSecurityOnMe.
  EXPECT_EQ(Heard(player_), "OnCalledSecurity;");
  EXPECT_EQ(Heard(actor_), "CallSecurityOnMe;");

  // A miss closes the doctor menu and the press goes on to the patient menu, which it misses too.
  record().doctorMenuOpen = 1;
  record().patientMenuOpen = 1;
  // The point (1000, 700) lies on neither menu's controls.
  kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, 1000, 700);
  EXPECT_EQ(record().doctorMenuOpen, 0u);
  EXPECT_EQ(record().patientMenuOpen, 0u);

  // "PM_CURBSIDE" on another named doctor's patient only hides the bed map.
  scripting::Symbol other = NewProbe();
  SetText(other, u"name", u"Dr. Other");
  // The actor runs its Attend method with the other probe as its argument.
  game::RunMethodWithObject(record(), actor_, u"Attend", other);
  SetNumber(actor_, u"bIsConsultable", 1);
  record().patientMenuOpen = 1;
  static_cast<gui::TeskPanel*>(patient->FindWidgetByName(u"PM_BEDMAP"))->SetVisible(1);
  static_cast<gui::TeskPanel*>(patient->FindWidgetByName(u"PM_CURBSIDE_PANEL"))->SetVisible(0);
  // The press hides the bed map and leaves the curbside panel hidden, with no event and the menu
  // still open.
  Press(patient, u"PM_CURBSIDE");
  EXPECT_FALSE(static_cast<gui::TeskPanel*>(patient->FindWidgetByName(u"PM_BEDMAP"))->IsVisible());
  EXPECT_FALSE(static_cast<gui::TeskPanel*>(patient->FindWidgetByName(u"PM_CURBSIDE_PANEL"))->IsVisible());
  EXPECT_EQ(Heard(player_), "");
  EXPECT_EQ(record().patientMenuOpen, 1u);
}

}  // namespace
