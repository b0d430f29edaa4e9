// The actor menus over the game's own forms, opened through the game's entries for the selected
// actor: where they sit, which entries are greyed, hidden or shown, what a refused menu leaves,
// and the doctors offered for a curbside consult.
#include <filesystem>

#include "build_paths.h"
#include "button.h"
#include "form.h"
#include "list_box.h"
#include "list_box_item.h"
#include "panel.h"
#include "picking_fixture.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "widget_kind.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

// Loads one of the game's own menu forms from the build's forms directory, so the tests check the
// shipped layouts and not hand-made ones.
gui::TeskForm* RealForm(const char* file) { return FormFromFile(tesk::BuildPath(GAME_FORMS_DIR) / file); }

// Looks a widget up by name and narrows it to kind W; when no widget of that name and kind exists
// it records a non-fatal failure naming the widget and returns null.
template <class W>
W* Find(gui::TeskForm* form, const char16_t* name) {
  W* widget = gui::OfKind<W>(form->FindWidgetByName(name));
  EXPECT_NE(widget, nullptr) << platform::ToUtf8(name);
  return widget;
}

// A class that declares the patient menu as a script method of the game.
constexpr char kOpenerSource[] = R"(Opener is Thing;

method OpenPatientMenu(x is number, y is number, security is bool, decon is bool) implemented "RTTeskGame.OpenPatientMenu";

method Open()
{
  OpenPatientMenu(10, 10, false, false);
}
)";

// Each test works on the two real menu forms, which SetUp installs in the game record, on a 1024
// by 768 screen unless a test changes it.
class ActorMenus : public PickingTest {
 protected:
  // Adds the Opener script class to the fixture's classes so that a script can try to bind the
  // patient menu.
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override {
    std::vector<std::pair<std::string, std::string>> classes = PickingTest::MoreClasses();
    classes.emplace_back("Opener", kOpenerSource);
    return classes;
  }
  void SetUp() override {
    PickingTest::SetUp();
    // A fatal failure in the base setup leaves no record to fill, so the forms are not loaded.
    if (HasFatalFailure()) return;
    // The same form objects stay in the record for the whole test, so every later opening re-lays
    // out these widgets, and pointers taken from them stay valid between openings.
    record().forms.doctorMenu = doctorForm_ = RealForm("mm_doctor.json");
    record().forms.patientMenu = patientForm_ = RealForm("mm_patient.json");
    record().screenWidth = 1024;
    record().screenHeight = 768;
  }
  // Adds a character of the given class and makes its script object the menus' selected actor; it
  // returns that object so tests can set its fields.
  scripting::Symbol Select(const char16_t* className, const char16_t* name) {
    const scripting::Symbol actor = static_cast<scripting::Symbol>(AddCharacter(className, name, 2, 0, 0)->ScriptObject);
    record().selectedActor = actor;
    return actor;
  }
  // Calls the game's doctor-menu entry on the level with the click point, the security flag and
  // the flag for opening from the HUD bar.
  RTSuccess OpenDoctor(uint32_t x = 100, uint32_t y = 100, uint32_t security = 0, uint32_t fromHud = 0) {
    return kivo::CallMethod(game(), game::kLevel, game::kOpenDoctorMenu, x, y, security, fromHud);
  }
  // The patient entry always gets zero as its last argument, so these tests never open the patient
  // menu from the HUD.
  RTSuccess OpenPatient(uint32_t x = 100, uint32_t y = 100, uint32_t security = 0) {
    return kivo::CallMethod(game(), game::kLevel, game::kOpenPatientMenu, x, y, security, 0u);
  }
  bool DoctorGreyed(const char16_t* name) { return Find<gui::TeskButton>(doctorForm_, name)->IsDimmed(); }
  bool PatientGreyed(const char16_t* name) { return Find<gui::TeskButton>(patientForm_, name)->IsDimmed(); }
  // Reports whether the named panel is visible after the last opening.
  bool Shown(gui::TeskForm* form, const char16_t* name) { return Find<gui::TeskPanel>(form, name)->IsVisible(); }
  int32_t X(gui::TeskForm* form, const char16_t* name) { return form->FindWidgetByName(name)->GetX(); }
  std::vector<std::string> CurbsideRows() {
    std::vector<std::string> rows;
    gui::TeskListBox* list = Find<gui::TeskListBox>(patientForm_, u"PM_CURBSIDE_LIST");
    // The list check lets a missing list box give no rows instead of a crash; each row's text
    // becomes UTF-8 for comparison.
    for (uint32_t i = 0; list && i < list->ItemCount(); ++i) rows.push_back(platform::ToUtf8(list->ItemAt(i)->GetText()));
    return rows;
  }

  gui::TeskForm* doctorForm_ = nullptr;
  gui::TeskForm* patientForm_ = nullptr;
};

TEST_F(ActorMenus, MenusMoveInFromTheRightAndBottomEdgesAndTheirPanelsOpenAwayFromThem) {
  // Each case gives the screen size and click point, then the expected form corner and the X
  // offsets of the panels inside the forms.
  struct Case {
    uint32_t width, height, x, y;
    int32_t doctorX, doctorY, patientY, panels, treatPanel, curbside, bedMap;
  };
  // The first case clicks far from every edge, so the form sits at the click point. The second
  // clicks near the right and bottom edges, so the form moves inward and its side panels get
  // negative X and open to the left. The third screen is smaller than the menus, so the form is
  // held at the origin.
  for (const Case& c : {Case{1024, 768, 100, 100, 100, 100, 100, 108, 116, 116, 108},
                        Case{1024, 768, 1000, 700, 924, 586, 578, -111, -218, -157, -113},
                        Case{90, 90, 50, 50, 0, 0, 0, -111, -218, -157, -113}}) {
    record().screenWidth = c.width;
    record().screenHeight = c.height;
    Select(u"Staff", u"Nina");
    ASSERT_EQ(OpenDoctor(c.x, c.y), kRTSuccess);
    EXPECT_EQ(doctorForm_->GetX(), c.doctorX) << c.x;
    EXPECT_EQ(doctorForm_->GetY(), c.doctorY) << c.y;
    // The order and interact panels share one expected offset in every case.
    for (const char16_t* panel : {u"DM_ORDER_PANEL", u"DM_INTERACT_PANEL"}) EXPECT_EQ(X(doctorForm_, panel), c.panels);
    EXPECT_EQ(X(doctorForm_, u"DM_TREAT_PANEL"), c.treatPanel);
    Select(u"Patient", u"Pat");
    ASSERT_EQ(OpenPatient(c.x, c.y), kRTSuccess);
    EXPECT_EQ(patientForm_->GetX(), c.doctorX) << c.x;
    EXPECT_EQ(patientForm_->GetY(), c.patientY) << c.y;
    EXPECT_EQ(X(patientForm_, u"PM_CURBSIDE_PANEL"), c.curbside);
    EXPECT_EQ(X(patientForm_, u"PM_BEDMAP"), c.bedMap);
    // Opening the patient menu must also clear the doctor menu's open flag.
    EXPECT_EQ(record().patientMenuOpen, 1u);
    EXPECT_EQ(record().doctorMenuOpen, 0u) << "one menu at a time";
  }
}

TEST_F(ActorMenus, TheDoctorMenuGreysWhatTheStaffMemberCannotDo) {
  const scripting::Symbol nina = Select(u"Staff", u"Nina");
  SetNumber(nina, u"staffClass", 255);
  SetNumber(nina, u"treating", 1);
  SetNumber(nina, u"bOrderWork", 1);
  // With clickOnActor set, the menu counts as opened from the world: the game pauses, the treat
  // button shows, and the actor's script receives OnRightClickMenu.
  record().clickOnActor = 1;
  ASSERT_EQ(OpenDoctor(), kRTSuccess);
  EXPECT_TRUE(DoctorGreyed(u"DM_INTERACT")) << "busy treating";
  EXPECT_FALSE(DoctorGreyed(u"DM_ORDER"));
  EXPECT_FALSE(DoctorGreyed(u"DM_RELIEVE")) << "a treating senior can be relieved";
  EXPECT_EQ(record().paused, 1u);
  const gui::TeskButton* treat = Find<gui::TeskButton>(doctorForm_, u"DM_TREAT");
  EXPECT_FALSE(treat->IsHidden());
  EXPECT_FALSE(treat->IsInactive());
  EXPECT_EQ(Heard(nina), "OnRightClickMenu Nina;");
  EXPECT_TRUE(Shown(doctorForm_, u"DM_MAIN_PANEL"));
  EXPECT_FALSE(Shown(doctorForm_, u"DM_SECURITY_PANEL"));

  record().clickOnActor = 0;
  SetNumber(nina, u"treating", 0);
  // The fourth argument marks an opening from the HUD bar. That route greys interact even when she
  // is not treating, hides and disables treat, and sends no script call.
  ASSERT_EQ(OpenDoctor(100, 61, 0, 1), kRTSuccess);
  EXPECT_TRUE(DoctorGreyed(u"DM_INTERACT")) << "from the HUD bar";
  EXPECT_TRUE(treat->IsHidden());
  EXPECT_TRUE(treat->IsInactive());
  EXPECT_EQ(Heard(nina), "") << "no OnRightClickMenu from the HUD bar";

  // Dropping her below class 2 greys ordering. The security flag swaps the main panel for the
  // security panel.
  SetNumber(nina, u"staffClass", 1);
  ASSERT_EQ(OpenDoctor(100, 100, 1), kRTSuccess);
  EXPECT_TRUE(DoctorGreyed(u"DM_ORDER")) << "below class 2";
  EXPECT_FALSE(Shown(doctorForm_, u"DM_MAIN_PANEL"));
  EXPECT_TRUE(Shown(doctorForm_, u"DM_SECURITY_PANEL"));
}

TEST_F(ActorMenus, TheCaptureDogPanelShowsForANewbieUnderTheTreatButtonOrInItsPlace) {
  const scripting::Symbol nina = Select(u"Staff", u"Nina");
  // The newbie list's entry starts as a different character, so Nina is not yet a newbie; pointing
  // that entry's script object at her later makes her one.
  RTTeskActorWrapper* newbie = AddCharacter(u"Staff", u"Other", 9, 0, 9);
  kivo::ListAppend(record().lists.newbieList, newbie);
  record().captureDogPanel = 1;
  record().clickOnActor = 1;
  ASSERT_EQ(OpenDoctor(), kRTSuccess);
  EXPECT_FALSE(Shown(doctorForm_, u"DM_DOG_PANEL")) << "not a newbie";
  newbie->ScriptObject = nina;
  SetNumber(nina, u"bOrderWork", 1);
  ASSERT_EQ(OpenDoctor(), kRTSuccess);
  const gui::TeskButton* treat = Find<gui::TeskButton>(doctorForm_, u"DM_TREAT");
  const gui::TeskPanel* dog = Find<gui::TeskPanel>(doctorForm_, u"DM_DOG_PANEL");
  EXPECT_TRUE(dog->IsVisible());
  // While bOrderWork keeps the treat button, the dog panel sits two pixels below it.
  EXPECT_EQ(dog->GetY(), treat->GetY() + treat->GetHeight() + 2) << "under the treat button";
  SetNumber(nina, u"bOrderWork", 0);
  ASSERT_EQ(OpenDoctor(), kRTSuccess);
  EXPECT_EQ(dog->GetY(), treat->GetY()) << "in the hidden treat button's place";
  record().captureDogPanel = 0;
  ASSERT_EQ(OpenDoctor(), kRTSuccess);
  EXPECT_FALSE(dog->IsVisible());
}

// Relieve is enabled only in the first and fourth cases below: class 2 while the player's doctor,
// doc_, is not treating, or class 3 reached through a patient. It is greyed below class 2, while
// doc_ treats, and for a class-3 senior reached without a patient.
TEST_F(ActorMenus, RelieveFollowsTheStaffClass) {
  const scripting::Symbol nina = Select(u"Staff", u"Nina");
  const scripting::Symbol pat = NewObjectOf(u"Patient");
  SetObject(nina, u"currentPatient", pat);
  SetObject(pat, u"attendingDoc", doc_);
  SetNumber(nina, u"bWorking", 1);
  struct Case {
    const char* what;
    int32_t staffClass;
    int32_t playerTreating;
    bool throughPatient;
    bool greyed;
  };
  for (const Case& c : {Case{"a newbie working for the player", 2, 0, false, false},
                        Case{"... while the player treats", 2, 1, false, true},
                        Case{"below class 2", 1, 0, false, true},
                        Case{"a senior picked through a patient", 3, 0, true, false},
                        Case{"a senior who treats no one", 3, 0, false, true}}) {
    SetNumber(nina, u"staffClass", c.staffClass);
    SetNumber(doc_, u"treating", c.playerTreating);
    // A non-null selectedActorPatient means the staff member was picked through that patient.
    record().selectedActorPatient = c.throughPatient ? pat : nullptr;
    ASSERT_EQ(OpenDoctor(), kRTSuccess);
    EXPECT_EQ(DoctorGreyed(u"DM_RELIEVE"), c.greyed) << c.what;
  }
}

TEST_F(ActorMenus, ARefusedMenuChangesNothingNotEvenTheSound) {
  const scripting::Symbol nina = Select(u"Staff", u"Nina");
  // An actor marked bNoRightClick refuses the menu.
  SetNumber(nina, u"bNoRightClick", 1);
  EXPECT_EQ(OpenDoctor(1000, 700), kRTFailure);
  SetNumber(nina, u"bNoRightClick", 0);
  // A hands-off player doctor refuses both menus when they are opened from the world.
  SetNumber(doc_, u"bHandsOff", 1);
  record().clickOnActor = 1;
  EXPECT_EQ(OpenDoctor(1000, 700), kRTFailure) << "hands off: no menu from the world";
  EXPECT_EQ(OpenPatient(1000, 700), kRTFailure);
  EXPECT_EQ(record().doctorMenuOpen + record().patientMenuOpen, 0u);
  // A refused call at (1000, 700) would have moved the form inward; an X of 0 shows no layout ran.
  // No sound played and no script was called either.
  EXPECT_EQ(doctorForm_->GetX(), 0);
  EXPECT_EQ(SoundsPlayed("INTERFACE_DRPATACTIVE"), 0u);
  EXPECT_EQ(Heard(nina), "");
  record().clickOnActor = 0;
  EXPECT_EQ(OpenDoctor(100, 61, 0, 1), kRTSuccess) << "the HUD bar still opens it";
  EXPECT_EQ(SoundsPlayed("INTERFACE_DRPATACTIVE"), 1u);
  // The open flag is cleared first, so a zero afterwards proves that a call with no selected actor
  // succeeded without opening anything.
  record().selectedActor = nullptr;
  record().doctorMenuOpen = 0;
  EXPECT_EQ(OpenDoctor(), kRTSuccess);
  EXPECT_EQ(record().doctorMenuOpen, 0u) << "no selected actor: nothing to do";
}

TEST_F(ActorMenus, ThePatientMenuGreysByTheRulesInTurn) {
  const scripting::Symbol pat = Select(u"Patient", u"Pat");
  const scripting::Symbol other = NewObjectOf(u"Staff");
  SetText(other, u"name", u"Dr. Other");
  SetNumber(pat, u"bIsConsultable", 1);
  // A patient using decon has curbside, lab test and move-to greyed, and only the decon entry
  // stays usable.
  SetNumber(pat, u"bUsingDecon", 1);
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  for (const char16_t* entry : {u"PM_CURBSIDE", u"PM_LAB_TEST", u"PM_MOVE_TO"})
    EXPECT_TRUE(PatientGreyed(entry)) << platform::ToUtf8(entry);
  EXPECT_FALSE(PatientGreyed(u"PM_DECON")) << "the decon chamber is all a patient in it may use";
  EXPECT_FALSE(Shown(patientForm_, u"PM_DECON_PANEL")) << "not toxic";

  SetNumber(pat, u"bUsingDecon", 0);
  SetNumber(pat, u"bIsToxic", 1);
  // An attending doctor with a real name makes the patient someone else's, so curbside is greyed.
  SetObject(pat, u"attendingDoc", other);
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  EXPECT_TRUE(PatientGreyed(u"PM_CURBSIDE")) << "another doctor's patient";
  EXPECT_TRUE(Shown(patientForm_, u"PM_DECON_PANEL"));
  // A doctor named "unnamed actor" counts as no doctor, so curbside and move-to become usable
  // again.
  SetText(other, u"name", u"unnamed actor");
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  EXPECT_FALSE(PatientGreyed(u"PM_CURBSIDE")) << "no doctor yet";
  EXPECT_FALSE(PatientGreyed(u"PM_MOVE_TO"));

  // The security flag leaves only the security panel; the main panel, the decon panel and the bed
  // map are hidden even for a toxic patient.
  ASSERT_EQ(OpenPatient(100, 100, 1), kRTSuccess);
  EXPECT_TRUE(Shown(patientForm_, u"PM_SECURITY_PANEL"));
  for (const char16_t* panel : {u"PM_MAIN_PANEL", u"PM_DECON_PANEL", u"PM_BEDMAP"})
    EXPECT_FALSE(Shown(patientForm_, panel)) << platform::ToUtf8(panel);
}

TEST_F(ActorMenus, CurbsideOffersTheAbleDoctorsBestFirstEqualsInOrder) {
  const scripting::Symbol pat = Select(u"Patient", u"Pat");
  SetNumber(pat, u"problem", 2);
  SetNumber(pat, u"problem_severity", 3);
  // Skill is the doctor's skills entry at index 2, the patient's problem. The next three fields
  // set bAlwaysAvailableForConsults, bAvaliableForConsults and currentBehavior.
  struct Doctor {
    const char16_t* name;
    int32_t skill, always, available, behaviour;
  };
  // At severity 3, Busy has the best skill but is left out with behaviour 5, while Ann (1) and Bea
  // (16) stay in. Weak's skill 2 falls below the severity. Low's skill 1 is kept because Low is
  // always available.
  for (const Doctor& d : {Doctor{u"Low", 1, 1, 0, 0}, Doctor{u"Busy", 9, 0, 1, 5}, Doctor{u"Ann", 5, 0, 1, 1},
                          Doctor{u"Bea", 5, 0, 1, 16}, Doctor{u"Cal", 7, 0, 1, 1}, Doctor{u"Weak", 2, 0, 1, 1}}) {
    const RTTeskActorWrapper* doctor = AddCharacter(u"Staff", d.name, 9, 0, 9);
    const auto object = static_cast<scripting::Symbol>(doctor->ScriptObject);
    // MakeSkills builds the skills array that SetElement writes into; its return value is popped
    // so the stack stays balanced.
    ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), object, u"MakeSkills", 1));
    scripting::ArgPopStack(varno(), vm());
    SetElement(object, u"skills", 2, d.skill);
    SetNumber(object, u"bAlwaysAvailableForConsults", d.always);
    SetNumber(object, u"bAvaliableForConsults", d.available);
    SetNumber(object, u"currentBehavior", d.behaviour);
    kivo::ListAppend(record().lists.doctorList, const_cast<RTTeskActorWrapper*>(doctor));
  }
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  // Rows read "skill name", highest skill first. Ann and Bea tie at 5 and keep their order in the
  // doctor list.
  EXPECT_EQ(CurbsideRows(), (std::vector<std::string>{"7 Cal", "5 Ann", "5 Bea", "1 Low"}));
  // At severity 10 only the always-available doctor remains.
  SetNumber(pat, u"problem_severity", 10);
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  EXPECT_EQ(CurbsideRows(), (std::vector<std::string>{"1 Low"}));
  kivo::ListClear(record().lists.doctorList);
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  // An empty doctor list gives one "None Available" row.
  EXPECT_EQ(CurbsideRows(), (std::vector<std::string>{"None Available"}));
  SetNumber(pat, u"problem", 11);
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  // A problem of 11 gives an empty list box, with not even the "None Available" row.
  EXPECT_EQ(CurbsideRows(), std::vector<std::string>{}) << "no such specialty";
  SetNumber(pat, u"problem", 10);
  SetNumber(pat, u"highestProbIndex", 7);
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  EXPECT_EQ(CurbsideRows(), std::vector<std::string>{}) << "the worst problem outside the lists";
}

// The HUD's target object is the menus' selected actor: the actor component's request for a
// patient's menu (the patient set, then the menu) opens it.
TEST_F(ActorMenus, ThePatientSetForTheHudIsTheOneWhoseMenuOpens) {
  // With no selected actor, setting the HUD's patient object must make that patient the one whose
  // menu opens.
  const auto pat = static_cast<scripting::Symbol>(AddCharacter(u"Patient", u"Pat", 2, 0, 0)->ScriptObject);
  record().selectedActor = nullptr;
  ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kSetPatientObject, pat), kRTSuccess);
  // The call passes 0, yet clickOnActor becomes 1.
  ASSERT_EQ(CallScript(game::kSetClickOnActor, {NumberCell(0)}), kRTSuccess);
  EXPECT_EQ(record().clickOnActor, 1u) << "whatever it is given";
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  EXPECT_EQ(record().patientMenuOpen, 1u);
  EXPECT_EQ(Heard(pat), "OnRightClickMenu Pat;");
}

TEST_F(ActorMenus, AScriptCannotBindThePlainPatientMenu) {
  // The Opener script's Open calls OpenPatientMenu, which is declared as implemented by the game's
  // method.
  const scripting::Symbol caller = NewObjectOf(u"Opener");
  Select(u"Patient", u"Pat");
  scripting::RunMethodByName(varno(), vm(), caller, u"Open", 1);
  scripting::ArgPopStack(varno(), vm());
  // The bind is refused with this logged message, and the menu stays closed; the popped stack
  // value is Open's return.
  EXPECT_EQ(Logged("Implemented method (RTTeskGame.OpenPatientMenu) is not a script method"), 1u);
  EXPECT_EQ(record().patientMenuOpen, 0u);
}

}  // namespace
