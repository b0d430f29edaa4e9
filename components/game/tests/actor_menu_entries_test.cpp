// The entries of the doctor and patient menus pressed through the game's mouse entry over the
// game's own forms: each in a state that takes it and in one that greys or refuses it, with what
// the player and the actor hear, the sounds, and what stays open or paused; the HUD bar's menus
// after a world click; relieve and its own pause; the perk swap the script holds back; and an
// actor leaving while a menu lists it.
#include <functional>

#include "build_paths.h"
#include "button.h"
#include "form.h"
#include "list_box.h"
#include "list_box_item.h"
#include "panel.h"
#include "patient_entry.h"
#include "picking_fixture.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "widget_kind.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

// Characters that write down the menus' events, as "name arguments;" with the arguments in the
// order they were pushed (the last pushed binds to an event's first parameter).
constexpr char kCrewSource[] = R"(Crew is Staff;

event Relieve(a is Picked)
{
  heard = heard + "Relieve " + a.name + ";";
}

event RelieveNewbie(actor is Picked, patient is Picked)
{
  heard = heard + "RelieveNewbie " + patient.name + " " + actor.name + ";";
}

event DoConverseWith(a is Picked)
{
  heard = heard + "DoConverseWith " + a.name + ";";
}

event OnCalledSecurity(a is Picked)
{
  heard = heard + "OnCalledSecurity " + a.name + ";";
}

event CallSecurityOnMe()
{
  heard = heard + "CallSecurityOnMe;";
}

event DoInviteBBall(a is Picked)
{
  heard = heard + "DoInviteBBall " + a.name + ";";
}

event OnOrderTreat()
{
  heard = heard + "OnOrderTreat;";
}

event DoOrderTreat(actor is Picked, choice is Picked)
{
  heard = heard + "DoOrderTreat " + choice.name + " " + actor.name + ";";
}

event DoCaptureDog()
{
  heard = heard + "DoCaptureDog;";
}

event OnCurbsideMenu()
{
  heard = heard + "OnCurbsideMenu;";
}

event OnMoveToMenu()
{
  heard = heard + "OnMoveToMenu;";
}

event DoRequestConsult(doctor is Picked, patient is Picked)
{
  heard = heard + "DoRequestConsult " + patient.name + " " + doctor.name + ";";
}
)";

constexpr char kWardSource[] = R"(Ward is Patient;

event GoToTesting()
{
  heard = heard + "GoToTesting;";
}

event DoUseDeconChamber()
{
  heard = heard + "DoUseDeconChamber;";
}

event CallSecurityOnMe()
{
  heard = heard + "CallSecurityOnMe;";
}
)";

constexpr uint32_t kMenuX = 100;
constexpr uint32_t kMenuY = 100;
constexpr const char16_t* kSubPanels[] = {u"DM_ORDER_PANEL", u"DM_INTERACT_PANEL", u"DM_TREAT_PANEL", u"PM_BEDMAP",
                                          u"PM_CURBSIDE_PANEL"};

gui::TeskPanel* Panel(gui::TeskForm* form, const char16_t* name) {
  return gui::OfKind<gui::TeskPanel>(form->FindWidgetByName(name));
}

class MenuEntries : public PickingTest {
 protected:
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override {
    std::vector<std::pair<std::string, std::string>> classes = PickingTest::MoreClasses();
    classes.emplace_back("Crew", kCrewSource);
    classes.emplace_back("Ward", kWardSource);
    return classes;
  }
  const char16_t* PlayerClass() const override { return u"Crew"; }
  void SetUp() override {
    PickingTest::SetUp();
    if (HasFatalFailure()) return;
    record().forms.doctorMenu = doctorForm_ = FormFromFile(tesk::BuildPath(GAME_FORMS_DIR) / "mm_doctor.json");
    record().forms.patientMenu = patientForm_ = FormFromFile(tesk::BuildPath(GAME_FORMS_DIR) / "mm_patient.json");
    record().screenWidth = 1024;
    record().screenHeight = 768;
  }
  void TearDown() override {
    kivo::ListClear(record().treatmentChoices);
    PickingTest::TearDown();
  }

 public:  // for the table's state setters
  using GameTest::record;
  using GameTest::SetNumber;

  scripting::Symbol Character(const char16_t* className, const char16_t* name, float x = 2) {
    return static_cast<scripting::Symbol>(AddCharacter(className, name, x, 0, 0)->ScriptObject);
  }
  // A doctor with the skill in every specialty, offered for consults; registered through the
  // game's AddActor with a wrapper of its own that the test may free after removing it.
  RTTeskActorWrapper* Consultant(const char16_t* name, int32_t skill) {
    auto& wrapper = consultants_.emplace_back(std::make_unique<RTTeskActorWrapper>());
    const scripting::Symbol object = NewObjectOf(u"Crew");
    SetText(object, u"name", name);
    EXPECT_TRUE(scripting::RunMethodByName(varno(), vm(), object, u"MakeSkills", 1));
    scripting::ArgPopStack(varno(), vm());
    for (uint32_t specialty = 0; specialty < 6; ++specialty) SetElement(object, u"skills", specialty, skill);
    SetNumber(object, u"bAlwaysAvailableForConsults", 1);
    wrapper->ScriptObject = object;
    EXPECT_EQ(game::call::AddActor(game(), wrapper.get()), kRTSuccess);
    kivo::ListAppend(record().lists.doctorList, wrapper.get());
    return wrapper.get();
  }
  void Remove(RTTeskActorWrapper* wrapper) {
    EXPECT_EQ(game::call::RemoveActor(game(), wrapper), kRTSuccess);
    for (auto& held : consultants_)
      if (held.get() == wrapper) held.reset();  // as the actor component frees it
  }

  RTSuccess OpenDoctor(uint32_t security = 0) {
    return kivo::CallMethod(game(), game::kLevel, game::kOpenDoctorMenu, kMenuX, kMenuY, security, 0u);
  }
  RTSuccess OpenPatient(uint32_t security = 0) {
    return kivo::CallMethod(game(), game::kLevel, game::kOpenPatientMenu, kMenuX, kMenuY, security, 0u);
  }
  void Pause() { ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kPauseC), kRTSuccess); }
  // A left press a little inside the control's top-left corner: on a list box, on its first row.
  RTSuccess PressOn(gui::TeskForm* form, const char16_t* name) {
    const gui::TeskIWidget* control = form->FindWidgetByName(name);
    EXPECT_NE(control, nullptr) << platform::ToUtf8(name);
    if (!control) return 99;
    return kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, control->AbsoluteX() + 10,
                            control->AbsoluteY() + 5);
  }
  gui::TeskListBox* List(gui::TeskForm* form, const char16_t* name) {
    return gui::OfKind<gui::TeskListBox>(form->FindWidgetByName(name));
  }
  void Grey(gui::TeskForm* form, const char16_t* name) {
    gui::OfKind<gui::TeskButton>(form->FindWidgetByName(name))->SetDimmed(1);
  }
  RTTeskActorWrapper* WrapperOf(scripting::Symbol object) {
    for (RTTeskActorWrapper* wrapper : kivo::ListItems<RTTeskActorWrapper>(record().lists.actorList))
      if (wrapper->ScriptObject == object) return wrapper;
    return nullptr;
  }
  std::vector<std::string> Rows(gui::TeskListBox* list) {
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < list->ItemCount(); ++i) rows.push_back(platform::ToUtf8(list->ItemAt(i)->GetText()));
    return rows;
  }
  std::string NameOf(const RTTeskActorWrapper* wrapper) {
    return wrapper ? TextOf(static_cast<scripting::Symbol>(wrapper->ScriptObject), u"name") : "";
  }
  // What is open and paused after a press: the menu, the pause, the sub-panels shown, the perk
  // swap screen, the info panel of an actor or the actor marked in the info-request mode.
  std::string State(gui::TeskForm* form, const RTTeskActorWrapper* marked) {
    const game::GamePrivateData& g = record();
    std::string state = g.doctorMenuOpen ? "doctor menu" : g.patientMenuOpen ? "patient menu" : "closed";
    if (g.paused) state += ", paused";
    for (const char16_t* name : kSubPanels)
      if (const gui::TeskPanel* panel = Panel(form, name); panel && panel->IsVisible())
        state += ", " + platform::ToUtf8(name);
    if (g.ScreenMode == game::ScreenPerkSwap) state += ", perk swap with " + TextOf(g.menus.perkSwap.partner, u"name");
    if (const RTTeskActorWrapper* tip = g.doctorTipWrapper ? g.doctorTipWrapper : g.patientTipWrapper)
      state += ", info of " + NameOf(tip);
    if (marked && marked->InfoRequested) state += ", " + NameOf(marked) + " marked";
    return state;
  }
  std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
    return joined;
  }

  gui::TeskForm* doctorForm_ = nullptr;
  gui::TeskForm* patientForm_ = nullptr;
  uint32_t security_ = 0;               // the next menu opens in its security mode
  scripting::Symbol splint_ = nullptr;  // a treatment the doctor menu's list offers
  std::vector<std::unique_ptr<RTTeskActorWrapper>> consultants_;
};

// One press on a menu entry: the menu opens for Nina (staff) or Pat (a patient of the player) in
// the row's state, the game is paused as another screen may have left it, the row's sub-panel is
// shown as the player would have opened it, and the entry is pressed.
struct Entry {
  const char* what;
  bool doctor;
  const char16_t* control;
  std::function<void(MenuEntries&, scripting::Symbol actor)> state;
  const char16_t* panel;  // shown before the press, or null
  bool greyByHand;        // greyed after the opening: an entry the opening never greys
  RTSuccess result;
  std::string playerHeard;
  std::string actorHeard;
  std::string sounds;
  std::string after;
};

TEST_F(MenuEntries, EveryEntryActsWhenItMayAndNotWhenGreyedOrRefused) {
  const auto none = [](MenuEntries&, scripting::Symbol) {};
  const auto set = [](std::vector<std::pair<const char16_t*, int32_t>> numbers) {
    return [numbers](MenuEntries& t, scripting::Symbol actor) {
      for (const auto& [name, value] : numbers) t.SetNumber(actor, name, value);
    };
  };
  const auto security = [](MenuEntries& t, scripting::Symbol) { t.security_ = 1; };
  const auto inRequestMode = [](bool patient) {
    return [patient](MenuEntries& t, scripting::Symbol actor) {
      t.record().infoRequestMode = 1;
      if (patient) t.SetNumber(actor, u"bDiagnosed", 1);
    };
  };
  const auto newbieWithDog = [](MenuEntries& t, scripting::Symbol actor) {
    t.record().captureDogPanel = 1;
    kivo::ListAppend(t.record().lists.newbieList, t.WrapperOf(actor));
  };
  const auto treatments = [](uint32_t choices) {
    return [choices](MenuEntries& t, scripting::Symbol) {
      gui::TeskListBox* list = t.List(t.doctorForm_, u"DM_TREAT_LIST");
      list->Clear();
      list->AddItem(u"Splint");
      if (choices) kivo::ListAppend(t.record().treatmentChoices, t.splint_);
    };
  };
  const auto consultants = [](bool any) {
    return [any](MenuEntries& t, scripting::Symbol actor) {
      t.SetNumber(actor, u"problem", 2);
      t.SetNumber(actor, u"bIsConsultable", 1);
      if (any) t.Consultant(u"Cal", 7);
    };
  };
  const std::string kClick = "INTERFACE_MAINCLICK", kOk = "INTERFACE_OK";
  const std::vector<Entry> entries = {
      {"order: an orderable class", true, u"DM_ORDER", set({{u"staffClass", 2}}), nullptr, false, kRTSuccess, "", "",
       kClick, "doctor menu, paused, DM_ORDER_PANEL"},
      {"order: greyed below class 2", true, u"DM_ORDER", set({{u"staffClass", 1}}), nullptr, false, kRTSuccess, "", "",
       "", "doctor menu, paused"},
      {"interact", true, u"DM_INTERACT", set({{u"staffClass", 2}}), nullptr, false, kRTSuccess, "", "", kClick,
       "doctor menu, paused, DM_INTERACT_PANEL"},
      {"interact: greyed while asleep", true, u"DM_INTERACT", set({{u"bSleeping", 1}}), nullptr, false, kRTSuccess, "",
       "", "", "doctor menu, paused"},
      {"info: the panel below the menu", true, u"DM_INFO", none, nullptr, false, kRTSuccess, "", "", kClick,
       "closed, info of Nina"},
      {"info: in the info-request mode the actor is marked", true, u"DM_INFO", inRequestMode(false), nullptr, false,
       kRTSuccess, "", "", kClick, "closed, Nina marked"},
      {"info: greyed, still taken", true, u"DM_INFO", none, nullptr, true, kRTSuccess, "", "", kClick,
       "closed, info of Nina"},
      {"trade perk", true, u"DM_TRADE_PERK", none, u"DM_INTERACT_PANEL", false, kRTSuccess, "", "", "INTERFACE_PERKS",
       "closed, paused, DM_INTERACT_PANEL, perk swap with Nina"},
      {"trade perk: greyed", true, u"DM_TRADE_PERK", none, u"DM_INTERACT_PANEL", true, kRTSuccess, "", "", "",
       "doctor menu, paused, DM_INTERACT_PANEL"},
      {"talk", true, u"DM_TALK_WITH", none, u"DM_INTERACT_PANEL", false, kRTSuccess, "DoConverseWith Nina;", "", kClick,
       "closed, paused, DM_INTERACT_PANEL"},
      {"talk: greyed", true, u"DM_TALK_WITH", none, u"DM_INTERACT_PANEL", true, kRTSuccess, "", "", "",
       "doctor menu, paused, DM_INTERACT_PANEL"},
      {"relieve a treating senior: the menu's own pause ends", true, u"DM_RELIEVE",
       set({{u"staffClass", 3}, {u"treating", 1}}), nullptr, false, kRTSuccess, "Relieve Nina;", "", kOk, "closed"},
      {"relieve a senior picked through a patient: another's pause stays", true, u"DM_RELIEVE",
       [](MenuEntries& t, scripting::Symbol actor) {
         t.SetNumber(actor, u"staffClass", 3);
         t.record().selectedActorPatient = t.Character(u"Ward", u"Pat");
       },
       nullptr, false, kRTSuccess, "RelieveNewbie Pat Nina;", "", kOk, "closed, paused"},
      {"relieve: greyed below class 2", true, u"DM_RELIEVE", set({{u"staffClass", 1}}), nullptr, false, kRTSuccess, "",
       "", "", "doctor menu, paused"},
      {"treat: class 255 with order work", true, u"DM_TREAT", set({{u"staffClass", 255}, {u"bOrderWork", 1}}),
       u"DM_ORDER_PANEL", false, kRTSuccess, "", "OnOrderTreat;", kClick, "closed, paused, DM_ORDER_PANEL"},
      {"treat: another class is refused with 0", true, u"DM_TREAT", set({{u"staffClass", 3}, {u"bOrderWork", 1}}),
       u"DM_ORDER_PANEL", false, kRTFailure, "", "", "", "doctor menu, paused, DM_ORDER_PANEL"},
      {"treat: greyed", true, u"DM_TREAT", set({{u"staffClass", 255}, {u"bOrderWork", 1}}), u"DM_ORDER_PANEL", true,
       kRTSuccess, "", "", "", "doctor menu, paused, DM_ORDER_PANEL"},
      {"treat: hidden and inactive without order work, a press there misses the menu", true, u"DM_TREAT",
       set({{u"staffClass", 255}}), u"DM_ORDER_PANEL", false, kRTSuccess, "", "", "INTERFACE_MAINBACK",
       "closed, DM_ORDER_PANEL"},
      {"treatment list: the picked row's choice", true, u"DM_TREAT_LIST", treatments(1), u"DM_TREAT_PANEL", false,
       kRTSuccess, "", "DoOrderTreat Splint Nina;OnOrderTreat;", "", "closed, paused, DM_TREAT_PANEL"},
      {"treatment list: no choice at the row", true, u"DM_TREAT_LIST", treatments(0), u"DM_TREAT_PANEL", false,
       kRTSuccess, "", "", "", "doctor menu, paused, DM_TREAT_PANEL"},
      {"capture the dog: a newbie", true, u"DM_DOG", newbieWithDog, u"DM_ORDER_PANEL", false, kRTSuccess, "",
       "DoCaptureDog;", kOk, "closed, DM_ORDER_PANEL"},
      {"capture the dog: greyed, still taken", true, u"DM_DOG", newbieWithDog, u"DM_ORDER_PANEL", true, kRTSuccess, "",
       "DoCaptureDog;", kOk, "closed, DM_ORDER_PANEL"},
      {"security", true, u"DM_SECURITY", security, nullptr, false, kRTSuccess, "OnCalledSecurity Nina;",
       "CallSecurityOnMe;", kOk, "closed, paused"},
      {"security: greyed, still taken", true, u"DM_SECURITY", security, nullptr, true, kRTSuccess,
       "OnCalledSecurity Nina;", "CallSecurityOnMe;", kOk, "closed, paused"},
      {"basketball", true, u"DM_BASKETBALL", none, u"DM_INTERACT_PANEL", false, kRTSuccess, "DoInviteBBall Nina;", "",
       kOk, "closed, paused, DM_INTERACT_PANEL"},
      {"basketball: greyed, still taken", true, u"DM_BASKETBALL", none, u"DM_INTERACT_PANEL", true, kRTSuccess,
       "DoInviteBBall Nina;", "", kOk, "closed, paused, DM_INTERACT_PANEL"},

      {"patient info: diagnosed", false, u"PM_INFO", set({{u"bDiagnosed", 1}}), nullptr, false, kRTSuccess, "", "",
       kClick, "closed, info of Pat"},
      {"patient info: in the info-request mode the patient is marked", false, u"PM_INFO", inRequestMode(true), nullptr,
       false, kRTSuccess, "", "", kClick, "closed, Pat marked"},
      {"patient info: nothing before a diagnosis", false, u"PM_INFO", none, nullptr, false, kRTSuccess, "", "", "",
       "patient menu, paused"},
      {"patient info: greyed", false, u"PM_INFO", set({{u"bDiagnosed", 1}}), nullptr, true, kRTSuccess, "", "", "",
       "patient menu, paused"},
      {"curbside: consultable", false, u"PM_CURBSIDE", set({{u"bIsConsultable", 1}}), nullptr, false, kRTSuccess,
       "OnCurbsideMenu;", "", kClick, "patient menu, paused, PM_CURBSIDE_PANEL"},
      {"curbside: greyed when not consultable", false, u"PM_CURBSIDE", none, nullptr, false, kRTSuccess, "", "", "",
       "patient menu, paused"},
      {"move to a bed", false, u"PM_MOVE_TO", none, nullptr, false, kRTSuccess, "OnMoveToMenu;", "", kClick,
       "patient menu, PM_BEDMAP"},
      {"move to: greyed without a bed", false, u"PM_MOVE_TO", set({{u"bNoBed", 1}}), nullptr, false, kRTSuccess, "", "",
       "", "patient menu, paused"},
      {"lab test: not yet diagnosed", false, u"PM_LAB_TEST", none, nullptr, false, kRTSuccess, "", "GoToTesting;", kOk,
       "closed"},
      {"lab test: greyed once diagnosed", false, u"PM_LAB_TEST", set({{u"bDiagnosed", 1}}), nullptr, false, kRTSuccess,
       "", "", "", "patient menu, paused"},
      {"decontamination: a toxic patient", false, u"PM_DECON", set({{u"bIsToxic", 1}}), nullptr, false, kRTSuccess, "",
       "DoUseDeconChamber;", kOk, "closed, paused"},
      {"decontamination: greyed in testing, still taken", false, u"PM_DECON",
       set({{u"bIsToxic", 1}, {u"bIsInTesting", 1}}), nullptr, false, kRTSuccess, "", "DoUseDeconChamber;", kOk,
       "closed, paused"},
      {"consult list: the picked doctor", false, u"PM_CURBSIDE_LIST", consultants(true), u"PM_CURBSIDE_PANEL", false,
       kRTSuccess, "DoRequestConsult Pat Cal;", "", "", "closed"},
      {"consult list: none available", false, u"PM_CURBSIDE_LIST", consultants(false), u"PM_CURBSIDE_PANEL", false,
       kRTSuccess, "", "", "", "patient menu, paused, PM_CURBSIDE_PANEL"},
      {"the bed map under the menu keeps it open", false, u"PM_BEDMAP_UNDERLAY", none, u"PM_BEDMAP", false, kRTSuccess,
       "", "", "", "patient menu, paused, PM_BEDMAP"},
      {"patient security", false, u"PM_SECURITY", security, nullptr, false, kRTSuccess, "OnCalledSecurity Pat;",
       "CallSecurityOnMe;", kOk, "closed, paused"},
      {"patient security: greyed, still taken", false, u"PM_SECURITY", security, nullptr, true, kRTSuccess,
       "OnCalledSecurity Pat;", "CallSecurityOnMe;", kOk, "closed, paused"},
  };
  splint_ = NewObjectOf(u"Ward");
  SetText(splint_, u"name", u"Splint");
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.what);
    game::GamePrivateData& g = record();
    ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kUnPauseC), kRTSuccess);
    g.ScreenMode = game::ScreenWorld;
    g.clickOnActor = 1;
    g.infoRequestMode = g.captureDogPanel = 0;
    g.selectedActorPatient = nullptr;
    g.doctorTipWrapper = g.patientTipWrapper = nullptr;
    kivo::ListClear(g.treatmentChoices);
    kivo::ListClear(g.lists.doctorList);
    kivo::ListClear(g.lists.newbieList);
    security_ = 0;
    const scripting::Symbol actor = e.doctor ? Character(u"Crew", u"Nina") : Character(u"Ward", u"Pat");
    if (!e.doctor) SetObject(actor, u"attendingDoc", doc_);
    g.selectedActor = actor;
    e.state(*this, actor);
    gui::TeskForm* form = e.doctor ? doctorForm_ : patientForm_;
    ASSERT_EQ(e.doctor ? OpenDoctor(security_) : OpenPatient(security_), kRTSuccess);
    if (e.panel) Panel(form, e.panel)->SetVisible(1);
    if (e.greyByHand) Grey(form, e.control);
    Pause();
    Heard(actor);
    Heard(doc_);
    Sounds();
    EXPECT_EQ(PressOn(form, e.control), e.result);
    EXPECT_EQ(Heard(doc_), e.playerHeard);
    EXPECT_EQ(Heard(actor), e.actorHeard);
    EXPECT_EQ(Joined(Sounds()), e.sounds);
    EXPECT_EQ(State(form, WrapperOf(actor)), e.after);
    g.doctorMenuOpen = g.patientMenuOpen = 0;
    for (const char16_t* name : kSubPanels)
      if (gui::TeskPanel* panel = Panel(form, name)) panel->SetVisible(0);
  }
}

// The HUD bar's menus are the bar's even right after a right click in the world opened one: no
// "OnRightClickMenu", no treat entry, and the hands-off mode, which refuses world clicks, does not
// refuse them.
TEST_F(MenuEntries, AMenuFromThePatientBarAfterAWorldClickIsTheBars) {
  record().screenWidth = kScreenWidth;  // the world's rays are cast over the frame's screen
  record().screenHeight = kScreenHeight;
  AddRoom(-20, -20, 20, 20, 0);
  const scripting::Symbol nina = Character(u"Crew", u"Nina", 3);
  SetNumber(nina, u"staffClass", 255);
  SetNumber(nina, u"bOrderWork", 1);
  const auto treat = gui::OfKind<gui::TeskButton>(doctorForm_->FindWidgetByName(u"DM_TREAT"));
  const auto worldClick = [&] {
    LookDownAt(3, 0);
    Press(false);
    ASSERT_EQ(record().doctorMenuOpen, 1u);
    EXPECT_EQ(record().clickOnActor, 1u);
    EXPECT_EQ(Heard(nina), "OnRightClickMenu Nina;");
    EXPECT_FALSE(treat->IsHidden());
  };
  worldClick();

  RTTeskActorWrapper* bed = AddCharacter(u"Ward", u"Pat", -3, 0, 0);
  const auto pat = static_cast<scripting::Symbol>(bed->ScriptObject);
  SetObject(pat, u"attendingDoc", doc_);
  ASSERT_TRUE(kivo::ListCreate(&record().lists.patientList));
  ASSERT_TRUE(kivo::ListAppend(record().lists.patientList, game::NewPatientEntry(bed, false)));
  SetNumber(doc_, u"bHandsOff", 1);
  Press(false, kCentreX, 30);  // Pat alone on the bar, in its middle
  EXPECT_EQ(record().patientMenuOpen, 1u) << "hands-off refuses world clicks only";
  EXPECT_EQ(record().clickOnActor, 0u);
  EXPECT_EQ(Heard(pat), "");

  SetNumber(doc_, u"bHandsOff", 0);
  const scripting::Symbol nick = Character(u"Crew", u"Nick", 9);
  SetNumber(nick, u"staffClass", 2);
  SetNumber(nick, u"bOrderWork", 1);
  ASSERT_TRUE(kivo::ListAppend(record().lists.newbieList, WrapperOf(nick)));
  worldClick();
  Press(false, kCentreX + 25 + 10, 30);  // the newbie strip starts right of the middle cell
  EXPECT_EQ(record().selectedActor, nick);
  EXPECT_EQ(record().doctorMenuOpen, 1u);
  EXPECT_EQ(record().clickOnActor, 0u);
  EXPECT_TRUE(treat->IsHidden()) << "no treat entry from the bar";
  EXPECT_EQ(Heard(nick), "");
}

// Relieve resumes the game only from the pause the menu made itself: a pause of perk targeting
// stays.
TEST_F(MenuEntries, RelieveEndsTheMenusOwnPauseOnly) {
  const scripting::Symbol nina = Character(u"Crew", u"Nina");
  SetNumber(nina, u"staffClass", 3);
  SetNumber(nina, u"treating", 1);
  for (const bool targeting : {false, true}) {
    SCOPED_TRACE(targeting ? "paused by perk targeting" : "running");
    if (targeting) {
      ASSERT_EQ(CallScript(game::kDoPerkTargetting, {NumberCell(1), NumberCell(0), NumberCell(0), NumberCell(0)}),
                kRTSuccess);
      ASSERT_EQ(record().paused, 1u);
    }
    record().selectedActor = nina;
    ASSERT_EQ(OpenDoctor(), kRTSuccess);
    EXPECT_EQ(record().paused, 1u) << "a treating senior's menu pauses";
    ASSERT_EQ(PressOn(doctorForm_, u"DM_RELIEVE"), kRTSuccess);
    EXPECT_EQ(Heard(doc_), "Relieve Nina;");
    EXPECT_EQ(record().doctorMenuOpen, 0u);
    EXPECT_EQ(record().paused, targeting ? 1u : 0u);
  }
}

// A consultant leaving the world while the patient menu lists it takes its row with it: the rows
// below move up, a press where it stood asks the doctor now there, and the last leaves "None
// Available". The wrappers are freed as the actor component frees them: nothing reads them again.
TEST_F(MenuEntries, AConsultantLeavingTheWorldLeavesTheOpenPatientMenu) {
  const scripting::Symbol pat = Character(u"Ward", u"Pat");
  SetObject(pat, u"attendingDoc", doc_);
  SetNumber(pat, u"problem", 2);
  SetNumber(pat, u"bIsConsultable", 1);
  RTTeskActorWrapper* cal = Consultant(u"Cal", 7);
  RTTeskActorWrapper* ann = Consultant(u"Ann", 5);
  record().selectedActor = pat;
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  gui::TeskListBox* list = List(patientForm_, u"PM_CURBSIDE_LIST");
  ASSERT_EQ(Rows(list), (std::vector<std::string>{"7 Cal", "5 Ann"}));
  ASSERT_EQ(PressOn(patientForm_, u"PM_CURBSIDE"), kRTSuccess);
  EXPECT_EQ(Heard(doc_), "OnCurbsideMenu;");

  Remove(cal);
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"5 Ann"}));
  EXPECT_EQ(record().curbsideCandidates->count, 1u);
  Remove(ann);
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"None Available"}));
  ASSERT_EQ(PressOn(patientForm_, u"PM_CURBSIDE_LIST"), kRTSuccess);
  EXPECT_EQ(Heard(doc_), "");
  EXPECT_EQ(record().patientMenuOpen, 1u) << "no doctor at the row: the menu stays";

  // Listed twice (a doctor added twice), one row goes for each; the press asks who is left.
  RTTeskActorWrapper* bea = Consultant(u"Bea", 6);
  kivo::ListAppend(record().lists.doctorList, bea);
  Consultant(u"Dan", 4);
  ASSERT_EQ(OpenPatient(), kRTSuccess);
  ASSERT_EQ(Rows(list), (std::vector<std::string>{"6 Bea", "6 Bea", "4 Dan"}));
  Panel(patientForm_, u"PM_CURBSIDE_PANEL")->SetVisible(1);
  Remove(bea);
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"4 Dan"}));
  ASSERT_EQ(PressOn(patientForm_, u"PM_CURBSIDE_LIST"), kRTSuccess);
  EXPECT_EQ(Heard(doc_), "DoRequestConsult Pat Dan;");
  EXPECT_EQ(record().patientMenuOpen, 0u);
}

// The actor whose menu is open leaving the world: the selection goes with it, and the next press
// on its menu only closes the menu and resumes the game.
TEST_F(MenuEntries, AnActorLeavingWithItsMenuOpenTakesTheSelectionAlong) {
  for (const bool doctor : {true, false}) {
    SCOPED_TRACE(doctor ? "doctor menu" : "patient menu");
    auto& wrapper = consultants_.emplace_back(std::make_unique<RTTeskActorWrapper>());
    const scripting::Symbol actor = NewObjectOf(doctor ? u"Crew" : u"Ward");
    SetText(actor, u"name", u"Gone");
    SetText(actor, u"heard", u"");
    wrapper->ScriptObject = actor;
    ASSERT_EQ(game::call::AddActor(game(), wrapper.get()), kRTSuccess);
    record().selectedActor = actor;
    record().selectedActorPatient = actor;
    record().menus.perkSwap.partner = actor;
    ASSERT_EQ(doctor ? OpenDoctor(1) : OpenPatient(1), kRTSuccess);
    Pause();
    Remove(wrapper.get());
    EXPECT_EQ(record().selectedActor, nullptr);
    EXPECT_EQ(record().selectedActorPatient, nullptr);
    EXPECT_EQ(record().menus.perkSwap.partner, nullptr);
    ASSERT_EQ(PressOn(doctor ? doctorForm_ : patientForm_, doctor ? u"DM_SECURITY" : u"PM_SECURITY"), kRTSuccess);
    EXPECT_EQ(Heard(doc_), "");
    EXPECT_EQ(record().doctorMenuOpen + record().patientMenuOpen, 0u);
    EXPECT_EQ(record().paused, 0u);
  }
}

// The script asks for the perk swap screen ahead: until it opens (here from the doctor menu) ESC
// opens no in-game menu.
TEST_F(MenuEntries, APendingPerkSwapHoldsEscapeBackUntilTheScreenOpens) {
  record().ScreenMode = game::ScreenWorld;
  ASSERT_EQ(CallScript(game::kSetPendingPerkSwapMode), kRTSuccess);
  const auto escape = [&] { return kivo::CallMethod(game(), game::kLevel, game::kKeyDown, 0x1Bu, 0u); };
  ASSERT_EQ(escape(), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  record().selectedActor = Character(u"Crew", u"Nina");
  ASSERT_EQ(OpenDoctor(), kRTSuccess);
  Panel(doctorForm_, u"DM_INTERACT_PANEL")->SetVisible(1);
  ASSERT_EQ(PressOn(doctorForm_, u"DM_TRADE_PERK"), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenPerkSwap);
  EXPECT_EQ(record().menus.perkSwap.pending, 0u);
  record().ScreenMode = game::ScreenWorld;  // the screen's OK
  ASSERT_EQ(escape(), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenGameMenu);
}

}  // namespace
