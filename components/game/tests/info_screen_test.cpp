// The info screen over the game's own forms (the info screen, the master icons, the patient data
// rows, the specials bar and the confirmation), opened through the script's call and ENTER and
// pressed where its controls are: the player, the staff and the patients are one script class
// whose objects write down the calls and events they hear; interface sounds are asked for by
// name (none is registered, so each is reported and the order can be read from the log). The
// staff page's rooms come from a scene tree of named rooms.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "build_paths.h"
#include "game_fixture.h"
#include "icon.h"
#include "kivo/audio/audio_service_calls.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/wide_string.h"
#include "label.h"
#include "list_box.h"
#include "list_box_item.h"
#include "panel.h"
#include "percent_bar.h"
#include "platform/utf.h"
#include "progress_bar.h"
#include "tab_panel.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"
#include "text_box.h"
#include "widget_kind.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;
using Strings = std::vector<std::string>;

// The real forms loaded from the game's forms directory, each under the name the game finds it by:
// the info screen, the master icons that `Shows` compares against, the patient-data row template,
// the specials, the confirmation form that the powers test reads, and the HUD whose INFO_BUTTON
// one test presses.
const std::vector<std::pair<const char*, const char*>> kRealForms = {
    {"MENU_INFO_SCREEN", "menu_info_screen.json"}, {"MENU_ICONS_1", "menu_icons_1.json"},
    {"MENU_PATIENT_DATA", "menu_patient_data.json"}, {"MENU_SPECIALS", "menu_specials.json"},
    {"MENU_CONFIRMATION", "menu_confirmation.json"}, {"HUD_PANEL_1024", "hud_panel_1024.json"}};

// Staged components installed by `InstallMore`, so that `SetUp` can create the scene tree instance
// and `AddRoom` can create room instances and add them to that tree.
constexpr std::string_view kSceneComponents[] = {"RTEditable",      "RTRenderable",  "RTSceneNode",
                                                 "RTTeskSceneNode", "RTBrellinRoom", "RTTeskSceneTree"};

// The player, the staff, the patients and their beds, perks and cliques: what the game script
// keeps of them and the calls and events the screen sends, written down in `heard`.
constexpr char kPersonSource[] = R"(Person is Thing;

attributes
{
  heard is string;
  bHandsOff is bool;
  reqExp is number;
  baseSkills is list;
  expSpecific is list;
  expGeneral is real;
  affinities is list;
  perkList is list;
  boosts is list;
  cliques is list;
  superPower1 is number;
  superPower2 is number;
  superPower3 is number;
  playerName is string;
  firstname is string;
  staffClass is number;
  dispToPlayer is number;
  hygiene is number;
  energy is number;
  composure is number;
  skills is list;
  patientList is list;
  seekedBed is Thing;
  bInTestingRoom is number;
  attendingDoc is Person;
  problem is number;
  problem_severity is number;
  bDiagnosed is bool;
  bDiagnosisFailure is number;
  problemList is list;
  problemSeverityList is list;
  numKnownProblems is number;
  bTreated is number;
  bIsDead is number;
  bGameExpScreenDisabled is bool;
  bGamePerkSwapOnly is bool;
  pauses is number;
  resumes is number;
}

method MakeLists()
{
  heard = "";
  baseSkills = [1, 1, 1, 1, 1, 1];
  expSpecific = [0, 0, 0, 0, 0, 0];
  skills = [0, 0, 0, 0, 0, 0];
  affinities = [[100], [100], [100], [100], [100], [100]];
  problemList = [0, 0, 0];
  problemSeverityList = [0, 0, 0];
  superPower1 = -1;
  superPower2 = -1;
  superPower3 = -1;
}

' Lists shorter than the screen's rows, and a seventh affinity.
method ShortLists()
{
  baseSkills = [3];
  expSpecific = [100];
  affinities = [[121], [121], [121], [121], [121], [121], [50]];
}

method SetAffinities(a is number, b is number, c is number, d is number, e is number, f is number)
{
  affinities = [[a], [b], [c], [d], [e], [f]];
}

method Hold(perk is Thing)
{
  perkList = perkList + [perk];
}

method AddBoost(boost is Thing)
{
  boosts = boosts + [boost];
}

method AddClique(clique is Thing)
{
  cliques = cliques + [clique];
}

method AddPatient(patient is Person)
{
  patientList = patientList + [patient];
}

method ComputeRequiredExp()
{
  reqExp = 1234;
  heard = heard + "ComputeRequiredExp;";
}

' The arguments stand in the order they were pushed: the stars, then GEN, NEU, ORT, PED, CAR, TOX.
method SetExp(tox is number, car is number, ped is number, ort is number, neu is number, gen is number,
              stars is number)
{
  heard = heard + "SetExp " + stars + " " + gen + " " + neu + " " + ort + " " + ped + " " + car + " " + tox + ";";
}

method DeletePerk(perk is Thing)
{
  i is number;
  item is Thing;
  heard = heard + "DeletePerk " + perk.name + ";";
  for (i = perkList.count() - 1; i >= 0; i -= 1)
  {
    item = perkList[i];
    if (item.name == perk.name) perkList.remove(i);
  }
}

event OnUsedExpStar(skill is number)
{
  heard = heard + "OnUsedExpStar " + skill + ";";
}

event UpdatePowers(first is number, second is number, third is number, mode is number)
{
  heard = heard + "UpdatePowers " + mode + " " + third + " " + second + " " + first + ";";
}

event OnExperienceScreen()
{
  heard = heard + "OnExperienceScreen;";
}

event OnStatsScreen()
{
  heard = heard + "OnStatsScreen;";
}

event OnPause()
{
  pauses = pauses + 1;
}

event OnUnPause()
{
  resumes = resumes + 1;
}

event GenericConfirmationInput()
{
  heard = heard + "GenericConfirmationInput;";
}

state Switchboard
{
}
)";

// Used by `PressOn` to aim at the middle of a list box's top row: with a row height of 20, the
// press lands 4 + (20 + 8) / 2 = 18 pixels below the list's top edge.
constexpr int32_t kRowGap = 8;  // between a list box's rows

// Starts the game script, makes a game object and a player object of the Person class and stores
// both in the game record, and creates the scene tree. Its helpers then build staff, patients and
// rooms, open the info screen, press its controls, and read back widget state, the heard log and
// the sounds played.
class InfoScreenPages : public GameTest {
 protected:
  // Only the forms in `kRealForms`, so every widget a test looks up by name comes from the game's
  // own layouts.
  std::vector<ResourceItem> Resources() const override {
    return ResourcesWithForms(kRealForms, tesk::BuildPath(GAME_FORMS_DIR));
  }
  // Registers the Person script class, which every object made by `Person` belongs to.
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override { return {{"Person", kPersonSource}}; }
  // The base installation runs first, then the scene components; these must be present before
  // `SetUp` creates the scene tree instance.
  void InstallMore(tesk::testing::CoreHost& host) override {
    GameTest::InstallMore(host);
    for (std::string_view name : kSceneComponents)
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  }

  // The order matters. The startup script runs before the record is filled. The record's vm is set
  // before the Person objects are made, since they are created through it. `Listen` runs last so
  // that the game and the player sit in the Switchboard state once all attributes are written.
  void SetUp() override {
    GameTest::SetUp();
    // A fatal failure in the base setup leaves no game to build on, so the rest is skipped.
    if (HasFatalFailure()) return;
    GiveWindow(1024, 1024, 768);
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess);
    game::GamePrivateData& g = record();
    g.vm = vm();
    // `game_` holds the game-level flags the tests toggle (`bGameExpScreenDisabled`,
    // `bGamePerkSwapOnly`); `player_` holds the skills, experience, perks and powers the screen
    // shows.
    g.gameObject = game_ = Person(u"Game");
    g.playerObject = player_ = Person(u"Player");
    // The PDA test expects this name in the doctor column for the player's own patients.
    SetText(player_, u"playerName", u"Dr. Player");
    // 255 is the class `Staff` is given for doctors; `Staff(nullptr, …, 255)` reuses this player
    // object instead of making a new one.
    SetNumber(player_, u"staffClass", 255);
    HearSounds();
    // The tree is created with the scene components from `InstallMore`; `AddRoom` adds rooms to it
    // for the staff page's locations.
    ASSERT_TRUE(core().CreateInstanceByString(nullptr, tesk::scene_tree::kClassName, tree_.out(), 0, 1));
    // Borrowed: the tree holds the game, so the game holding the tree would keep both alive.
    g.sceneTree = tree_.get();
    Listen();
  }
  // The staff and actor lists link to wrappers owned by `wrappers_`, so those links are removed
  // and the borrowed tree pointer is cleared before the fixture's members go away. This is skipped
  // when the game never started, since `SetUp` may have returned early.
  void TearDown() override {
    if (Started()) {
      record().sceneTree = nullptr;
      // Either list may be null; links are removed from the front until the list is empty.
      for (kivo::List* list : {record().lists.staffList, record().lists.actorList})
        while (list && list->first) kivo::ListRemoveLink(list, list->first);
    }
    // Rooms and then the tree are released before the base teardown, while the core they were
    // created in still exists.
    rooms_.clear();
    tree_.Reset();
    GameTest::TearDown();
  }

  // Gives both the game and the player the Switchboard state context. `Heard` calls this again
  // after each read.
  void Listen() {
    for (scripting::Symbol object : {game_, player_})
      ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));
  }
  // A new Person object in the Switchboard state. `MakeLists` gives it six base skills at 1, zero
  // experience and skills, six affinities of 100, three problem slots at 0, an empty heard log and
  // all three super powers at -1, then it is named.
  scripting::Symbol Person(const char16_t* name) {
    const scripting::Symbol person = NewObjectOf(u"Person");
    EXPECT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), person, u"Switchboard", 0));
    Run(person, u"MakeLists");
    SetText(person, u"name", name);
    return person;
  }
  // The object's script method with the arguments (the last binds to the first parameter).
  void Run(scripting::Symbol object, const char16_t* method, std::vector<Cell> arguments = {}) {
    // A number cell is pushed as a number; any other cell is taken to hold an object pointer and
    // is pushed as an object.
    for (const Cell& argument : arguments) {
      if (argument.type == varno::kTypeNumber) ASSERT_TRUE(scripting::ArgPushNumber(varno(), vm(), argument.value.number));
      else ASSERT_TRUE(scripting::ArgPushObject(varno(), vm(), static_cast<scripting::Symbol>(argument.value.pointer)));
    }
    // The pushed arguments are popped after the call, so the next `Run` starts with an empty
    // argument stack.
    ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), object, method, 1));
    scripting::ArgPopStack(varno(), vm());
  }
  // A bare Thing carrying only a name; used for perks, boosts, cliques and beds, where the screen
  // reads nothing but the name.
  scripting::Symbol Named(const char16_t* name) {
    const scripting::Symbol thing = NewThing();
    SetText(thing, u"name", name);
    return thing;
  }
  // Writes a whole attribute holding an object reference, such as `attendingDoc` or `seekedBed`.
  void Bind(scripting::Symbol object, const char16_t* name, scripting::Symbol value) {
    Cell cell{};
    cell.type = varno::kFirstClassType;
    cell.value.pointer = value;
    ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &cell));
  }
  // A bool attribute is written as a number, 1 or 0.
  void SetFlag(scripting::Symbol object, const char16_t* name, bool flag) {
    Cell value{};
    value.type = varno::kTypeBool;
    value.value.number = flag ? 1 : 0;
    ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &value));
  }
  void SetReal(scripting::Symbol object, const char16_t* name, float real) {
    Cell value = RealCell(real);
    ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &value));
  }
  // Writes elements from index 0 upward and leaves later ones as they were. For example, `{0,
  // 450}` on the defaults from `MakeLists` gives expSpecific [0, 450, 0, 0, 0, 0].
  void SetList(scripting::Symbol object, const char16_t* name, std::initializer_list<int32_t> numbers) {
    uint32_t i = 0;
    for (const int32_t n : numbers) SetElement(object, name, i++, n);
  }
  // Each value is inserted at the front, so the six are pushed in reverse. Since the last pushed
  // argument binds to the first parameter, `{121, 120, 100, 90, 81, 80}` sets a = 121 through f =
  // 80, in the list's order.
  void Affinities(std::initializer_list<int32_t> a) {
    std::vector<Cell> cells;
    for (const int32_t n : a) cells.insert(cells.begin(), NumberCell(n));
    Run(player_, u"SetAffinities", cells);
  }
  void GivePerks(std::initializer_list<const char16_t*> names) {
    // Each name becomes a new Thing appended to the player's `perkList` through the script, so
    // perk order follows the call order.
    for (const char16_t* name : names) Run(player_, u"Hold", {ObjectCell(Named(name))});
  }

  // A staff member of the class in the game's staff list (and actor list), standing at (x, 0, z).
  scripting::Symbol Staff(const char16_t* first, const char16_t* last, int32_t staffClass, float x = 0.0f) {
    // A null first name with class 255 puts the player itself on the staff list with its name
    // unchanged; any other call makes a new Person named by the last name.
    const scripting::Symbol member = staffClass == 255 && first == nullptr ? player_ : Person(last);
    if (first) SetText(member, u"firstname", first);
    SetNumber(member, u"staffClass", staffClass);
    // `Wrapper` also appends the member to the actor list. The x position goes into the frame's
    // translation row, which the staff page reads to find the member's room.
    RTTeskActorWrapper& wrapper = Wrapper(member);
    wrapper.Frame.m[3][0] = x;
    // The staff list holds a pointer into `wrappers_`, which `TearDown` unlinks before the deque
    // is destroyed.
    kivo::ListAppend(record().lists.staffList, &wrapper);
    return member;
  }
  RTTeskActorWrapper& Wrapper(scripting::Symbol object) {
    // A deque keeps earlier wrappers at their addresses when more are added, which the staff and
    // actor lists depend on.
    RTTeskActorWrapper& wrapper = wrappers_.emplace_back();
    wrapper.ScriptObject = object;
    kivo::ListAppend(record().lists.actorList, &wrapper);
    return wrapper;
  }
  // A diagnosed patient of the doctor (severity -1: not diagnosed), in the doctor's "patientList".
  scripting::Symbol Patient(const char16_t* name, scripting::Symbol doctor, int32_t severity, int32_t problem = 0) {
    // The patient gets a wrapper on the actor list but is not put on the staff list.
    const scripting::Symbol patient = Person(name);
    Wrapper(patient);
    Bind(patient, u"attendingDoc", doctor);
    // A negative severity marks the patient undiagnosed; the PDA then shows "Undiagnosed" for that
    // row.
    SetFlag(patient, u"bDiagnosed", severity >= 0);
    SetNumber(patient, u"problem", problem);
    SetNumber(patient, u"problem_severity", severity);
    // Every patient made here seeks the same bed name; the PDA test expects this bed to read "Exam
    // 1, Bed 3".
    Bind(patient, u"seekedBed", Named(u"bed_e1_01"));
    // Added through the doctor's script method, so `patientList` keeps the order of creation until
    // the screen reorders it.
    Run(doctor, u"AddPatient", {ObjectCell(patient)});
    return patient;
  }
  // A 2 x 2 room of the tree with the name, centred on (x, 0, 0); the quad tree made again.
  void AddRoom(const char16_t* name, float x) {
    // `rooms_` owns each room, so rooms stay alive for as long as the tree refers to them.
    kivo::InstanceRef& added = rooms_.emplace_back();
    ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::room::kClassName, added.out(), 0, 0));
    ASSERT_TRUE(core().SetInstanceName(nullptr, added.get(), name));
    // The room spans x from x-1 to x+1, height 0 to 3 and z from -1 to 1. For x = 10 that is min
    // (9, 0, -1) and max (11, 3, 1), so a member standing at (10, 0, 0) is inside it.
    const RTFVector3D min{x - 1, 0, -1, 0}, max{x + 1, 3, 1, 0};
    // The footprint's four corners, in order around the square at floor height.
    const RTFVector3D square[] = {{x - 1, 0, -1, 0}, {x + 1, 0, -1, 0}, {x + 1, 0, 1, 0}, {x - 1, 0, 1, 0}};
    ASSERT_TRUE(kivo::room::SetBoundingBox(added.get(), &min, &max));
    ASSERT_TRUE(kivo::room::SetFootprint(added.get(), square, 4));
    ASSERT_TRUE(tesk::scene_tree::AddRoom(tree_.get(), added.get()));
    // The quad tree is rebuilt after every room, so rooms added one after another are all found.
    ASSERT_TRUE(tesk::scene_tree::UpdateQuadTree(tree_.get()));
  }

  gui::TeskForm* form() { return record().forms.info; }
  // Returns null when the info form has no widget with that name.
  gui::TeskIWidget* Find(const char16_t* name) { return form()->FindWidgetByName(name); }
  template <class W>
  W* Get(const char16_t* name) {
    // A missing widget, or one of another kind, fails the test with the widget's name and returns
    // null.
    W* widget = gui::OfKind<W>(Find(name));
    EXPECT_NE(widget, nullptr) << platform::ToUtf8(name);
    return widget;
  }
  // Reads either a label or a text box. A null text reads as "", and a missing widget or one of
  // another kind reads as "(none)", so an absent widget cannot pass for an empty one.
  std::string Label(const char16_t* name) {
    const gui::TeskIWidget* widget = Find(name);
    if (const auto* label = gui::OfKind<gui::TeskLabel>(const_cast<gui::TeskIWidget*>(widget)))
      return label->GetText() ? platform::ToUtf8(label->GetText()) : "";
    if (const auto* box = gui::OfKind<gui::TeskTextBox>(const_cast<gui::TeskIWidget*>(widget)))
      return box->GetText() ? platform::ToUtf8(box->GetText()) : "";
    return "(none)";
  }
  // Looks only among the row's children and only at labels; a missing label or null text reads as
  // "(none)".
  static std::string PanelLabel(const gui::TeskPanel* row, const char16_t* name) {
    const auto* label = gui::OfKind<gui::TeskLabel>(row->FindWidgetByName(name));
    return label && label->GetText() ? platform::ToUtf8(label->GetText()) : "(none)";
  }
  uint32_t Percent(const char16_t* name) { return Get<gui::TeskPercentBar>(name)->GetPercent(); }
  // The stars available to spend are read as the maximum of the earned-experience bar.
  int32_t Stars() { return Get<gui::TeskProgressBar>(u"EXP_EARNED_BAR")->GetMax(); }
  bool Shown(const char16_t* name) { return Get<gui::TeskPanel>(name)->IsVisible() != 0; }
  bool Enabled(const char16_t* name) { return Find(name)->IsInactive() == 0; }
  // Whether the icon shows the master icon's picture.
  bool Shows(const gui::TeskIcon* icon, const char16_t* templateName) {
    const auto* master = gui::OfKind<gui::TeskIcon>(record().forms.icons->FindWidgetByName(templateName));
    return icon && master && icon->GetUVRect().left == master->GetUVRect().left &&
           icon->GetUVRect().top == master->GetUVRect().top && icon->GetImage() == master->GetImage();
  }
  bool Shows(const char16_t* name, const char16_t* templateName) { return Shows(Get<gui::TeskIcon>(name), templateName); }
  gui::TeskListBox* List(const char16_t* name) { return Get<gui::TeskListBox>(name); }
  // A null list gives no rows; items with no text read as "".
  Strings Rows(const char16_t* name) {
    Strings rows;
    const gui::TeskListBox* list = List(name);
    for (uint32_t i = 0; list && i < list->ItemCount(); ++i)
      rows.push_back(list->ItemAt(i)->GetText() ? platform::ToUtf8(list->ItemAt(i)->GetText()) : "");
    return rows;
  }
  const gui::TeskPanel* RowPanel(const char16_t* list, uint32_t row) { return List(list)->ItemAt(row)->GetPanel(); }
  // The index of the tab panel's current page, or 99 when no page matches it.
  uint32_t Page() {
    const auto* tabs = Get<gui::TeskTabPanel>(u"IN_TAB");
    for (uint32_t n = 0; n < tabs->PageCount(); ++n)
      if (tabs->PageAt(n) == tabs->GetCurrentPage()) return n;
    return 99;
  }

  RTSuccess Open() { return CallScript(game::kOpenInfoScreen); }
  // A mouse click at the level at screen position (x, y).
  RTSuccess Press(int32_t x, int32_t y) { return kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, x, y); }
  // A press in the middle of the control, or on a row of a list box scrolled to show it first.
  void PressOn(const char16_t* name, int32_t row = -1) {
    gui::TeskIWidget* control = Find(name);
    ASSERT_NE(control, nullptr) << platform::ToUtf8(name);
    // The vertical middle of the control, used unless a list row is asked for.
    int32_t y = control->AbsoluteY() + control->GetHeight() / 2;
    if (auto* list = gui::OfKind<gui::TeskListBox>(control); list && row >= 0) {
      // The row is scrolled to the top, so the press can always aim at the first visible row.
      list->SetTopRow(row);
      // The middle of the top row, found from its height and the gap between rows, 4 pixels below
      // the list's top edge.
      y = control->AbsoluteY() + 4 + (list->GetRowHeight() + kRowGap) / 2;
    }
    ASSERT_EQ(Press(control->AbsoluteX() + control->GetWidth() / 2, y), kRTSuccess);
  }
  // A press on the middle of the page's tab where the tab panel draws it: the skin notes each tab's
  // frame ("frame X Y W H LINE open", its label and its sprites' own frame inside that bracket), the
  // other pages' tabs in page order, the current one's last.
  void PressTab(uint32_t page) {
    auto* tabs = Get<gui::TeskTabPanel>(u"IN_TAB");
    // The tab panel is drawn into the recorder so its notes give each tab's drawn position, which
    // may differ from page order.
    StartRecording();
    tabs->Draw(tabs->GetParent()->AbsoluteX(), tabs->GetParent()->AbsoluteY(), record().rasterizer);
    std::vector<std::pair<int32_t, int32_t>> drawn;  // each tab's x and width, in drawing order
    int depth = 0;  // the frames open around the line
    // `depth` counts the frames open around each line, so only outermost frames count as tabs, and
    // only those marked open; the sprite frames nested inside a tab are skipped.
    for (const std::string& line : Recorded()) {
      int32_t x = 0, y = 0, w = 0;
      if (line.starts_with("Note(\"frame end\")")) {
        --depth;
      } else if (std::sscanf(line.c_str(), "Note(\"frame %d %d %d", &x, &y, &w) == 3) {
        if (depth++ == 0 && line.find(" open\")") != std::string::npos) drawn.emplace_back(x, w);
      }
    }
    const uint32_t current = Page();
    ASSERT_EQ(drawn.size(), tabs->PageCount());
    // Drawn tabs list the other pages in page order and the current page last. With 5 pages and
    // page 1 current, drawn holds pages 0, 2, 3, 4, 1, so page 3 is at index 2 and page 1 is the
    // last entry.
    const auto [x, w] = page == current ? drawn.back() : drawn[page < current ? page : page - 1];
    // The press lands in the middle of the tab, 12 pixels above the tab panel's top edge.
    ASSERT_EQ(Press(x + w / 2, tabs->AbsoluteY() - 12), kRTSuccess);
  }
  // A key-down at the level; the tests send 0x0D for ENTER.
  void Key(uint32_t key) { ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kKeyDown, key, 0u)); }

  // What the object heard since the last call, once its queued events have run.
  std::string Heard(scripting::Symbol object) {
    // Queued events run first, so events the screen raised are already in the log when it is read.
    RunOnePass(object);
    const std::string heard = TextOf(object, u"heard");
    // The log is cleared, so each call returns only what was heard since the previous one;
    // `Listen` then restores the Switchboard context.
    SetText(object, u"heard", u"");
    Listen();
    return heard;
  }
  // Opened over the world on the page, with what the opening said and played forgotten.
  void OpenFresh(int32_t page = 0) {
    // The page the script would have asked for; 0 means the first page.
    record().menus.info.openingTab = page;
    // The screen is opened from the world, unpaused, so every opening starts from the same state.
    record().ScreenMode = game::ScreenWorld;
    record().paused = 0;
    ASSERT_EQ(Open(), kRTSuccess);
    // Opening sounds and the events the opening raised are thrown away, so the test's later checks
    // see only its own presses.
    Heard(player_);
    Sounds();
  }

  // The game object, whose flags lock the experience screen or limit perks to swaps.
  scripting::Symbol game_ = nullptr;
  scripting::Symbol player_ = nullptr;
  // Wrappers linked into the game's staff and actor lists.
  std::deque<RTTeskActorWrapper> wrappers_;
  kivo::InstanceRef tree_;
  // Rooms added to `tree_`, kept alive here.
  std::vector<kivo::InstanceRef> rooms_;
};

// -- Opening ---------------------------------------------------------------------------------------

TEST_F(InfoScreenPages, OpensOnThePageTheScriptChoseWithItsEventOrItsListUnlessHandsOff) {
  // One doctor with one diagnosed patient, so a filled PDA page and a filled staff page each show
  // exactly one row.
  const scripting::Symbol doctor = Staff(u"Ann", u"Adams", 255);
  Patient(u"Pat", doctor, 5, 1);
  // `tab` is the opening tab the script set, `page` the page expected, `heard` the player's
  // expected log, and `pda` and `staff` whether those pages were filled.
  struct Case {
    int32_t tab;
    uint32_t page;
    const char* heard;
    bool pda;
    bool staff;
  };
  // A tab of -1 lands on page 2 like tab 2 and raises OnStatsScreen. Page 1 raises
  // OnExperienceScreen. Only pages 3 and 4 fill the staff and PDA lists, and every opening first
  // calls ComputeRequiredExp.
  const Case cases[] = {
      {-1, 2, "ComputeRequiredExp;OnStatsScreen;", false, false},
      {0, 0, "ComputeRequiredExp;", false, false},
      {1, 1, "ComputeRequiredExp;OnExperienceScreen;", false, false},
      {2, 2, "ComputeRequiredExp;OnStatsScreen;", false, false},
      {3, 3, "ComputeRequiredExp;", false, true},
      {4, 4, "ComputeRequiredExp;", true, false},
  };
  // Every case runs once with the player free and once with `bHandsOff` set.
  for (const bool handsOff : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = "tab " + std::to_string(c.tab) + (handsOff ? " hands off" : "");
      game::GamePrivateData& g = record();
      g.ScreenMode = game::ScreenWorld;
      g.previousScreenMode = game::ScreenGameMenu;
      g.paused = 0;
      g.menus.info.openingTab = c.tab;
      // The page is preset to 2 and both lists are emptied, so a hands-off opening can be seen to
      // leave the screen untouched.
      Get<gui::TeskTabPanel>(u"IN_TAB")->SelectPage(2);
      List(u"IN_TAB_PDA_PDA_LIST")->Clear();
      List(u"IN_TAB_STF_STF_LIST")->Clear();
      SetFlag(player_, u"bHandsOff", handsOff);
      ASSERT_EQ(Open(), kRTSuccess) << what;
      // With hands off, opening changes nothing: no sound, the same modes, no pause, the same page
      // and opening tab, and nothing heard.
      if (handsOff) {
        EXPECT_EQ(Sounds(), Strings{}) << what;
        EXPECT_EQ(g.ScreenMode, game::ScreenWorld) << what;
        EXPECT_EQ(g.previousScreenMode, game::ScreenGameMenu) << what;
        EXPECT_EQ(g.paused, 0u) << what;
        EXPECT_EQ(Page(), 2u) << what;
        EXPECT_EQ(g.menus.info.openingTab, c.tab) << what;
        EXPECT_EQ(Heard(player_), "") << what;
        continue;
      }
      EXPECT_EQ(Sounds(), Strings{"INTERFACE_INFO"}) << what;
      EXPECT_EQ(g.ScreenMode, game::ScreenInfo) << what;
      EXPECT_EQ(g.previousScreenMode, game::ScreenWorld) << what;
      EXPECT_EQ(Page(), c.page) << what;
      EXPECT_EQ(Heard(player_), c.heard) << what;
      EXPECT_EQ(List(u"IN_TAB_PDA_PDA_LIST")->ItemCount(), c.pda ? 1u : 0u) << what;
      EXPECT_EQ(List(u"IN_TAB_STF_STF_LIST")->ItemCount(), c.staff ? 1u : 0u) << what;
      EXPECT_EQ(g.menus.info.pdaFilled, c.pda ? 1u : 0u) << what;
      EXPECT_EQ(g.menus.info.staffFilled, c.staff ? 1u : 0u) << what;
      // The opening tab is consumed (reset to -1), and the 1234 from the script's
      // ComputeRequiredExp is copied into the record.
      EXPECT_EQ(g.menus.info.openingTab, -1) << what;
      EXPECT_EQ(g.menus.info.requiredExp, 1234u) << what;
      EXPECT_EQ(g.paused, 1u) << what;
    }
  }
}

// A page the old game's script asked for at the next opening is not the next game's (nor a loaded
// one's, whose file does not hold it): after the episode reset the screen opens on its first page.
TEST_F(InfoScreenPages, AfterTheEpisodeResetItOpensOnItsFirstPageWhateverTheOldGameAskedFor) {
  // The script asks for page 1, then the episode reset is run before the screen opens.
  ASSERT_EQ(CallScript(game::kSetOpeningInfoTab, {NumberCell(1)}), kRTSuccess);
  ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kResetC), kRTSuccess);
  record().ScreenMode = game::ScreenWorld;
  ASSERT_EQ(Open(), kRTSuccess);
  EXPECT_EQ(Page(), 0u);
  // Only ComputeRequiredExp is heard: there is no OnExperienceScreen, since the screen did not
  // open on page 1.
  EXPECT_EQ(Heard(player_), "ComputeRequiredExp;");
}

TEST_F(InfoScreenPages, TheHudsInfoButtonOpensTheScreen) {
  record().ScreenMode = game::ScreenWorld;
  const gui::TeskIWidget* button = record().forms.hud->FindWidgetByName(u"INFO_BUTTON");
  ASSERT_NE(button, nullptr);
  // A click in the middle of the HUD's info button opens the screen from the world, playing the
  // info sound and pausing.
  ASSERT_EQ(Press(button->AbsoluteX() + button->GetWidth() / 2, button->AbsoluteY() + button->GetHeight() / 2),
            kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenInfo);
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_INFO"});
  EXPECT_EQ(record().paused, 1u);
}

TEST_F(InfoScreenPages, AFirstOpeningShowsPageZeroAndHidesThePopUps) {
  // A new record's opening tab is 0, not -1.
  EXPECT_EQ(record().menus.info.openingTab, 0) << "a new record";
  // Before opening, the page is set to 3, the hint, confirmation and power-list pop-ups are shown,
  // and the three slot icons and the delete control are disabled; the opening must undo all of
  // these.
  Get<gui::TeskTabPanel>(u"IN_TAB")->SelectPage(3);
  for (const char16_t* panel : {u"TI_HINT_PNL", u"CONFIRM_PANEL", u"IN_TAB_EXP_SP_LIST_PANEL"})
    Get<gui::TeskPanel>(panel)->Show();
  for (const char16_t* control : {u"IN_TAB_SP1_ICON", u"IN_TAB_SP2_ICON", u"IN_TAB_SP3_ICON", u"SP_PERK_DEL"})
    Find(control)->Disable();
  OpenFresh();
  EXPECT_EQ(Page(), 0u);
  for (const char16_t* panel : {u"TI_HINT_PNL", u"CONFIRM_PANEL", u"IN_TAB_EXP_SP_LIST_PANEL"})
    EXPECT_FALSE(Shown(panel)) << platform::ToUtf8(panel);
  for (const char16_t* control : {u"IN_TAB_SP1_ICON", u"IN_TAB_SP2_ICON", u"IN_TAB_SP3_ICON", u"SP_PERK_DEL"})
    EXPECT_TRUE(Enabled(control)) << platform::ToUtf8(control);
  EXPECT_EQ(List(u"IN_TAB_EXP_REQ_LIST")->GetSelectedIndex(), 0);
  // The requirements list starts on row 0, and its first requirement label reads 2.
  EXPECT_EQ(Label(u"IN_TAB_EXP_REQ_LBL_1TXT"), "2") << "row 0, Force of Will, asks NEU 2 first";
}

TEST_F(InfoScreenPages, TheAffinityRowDrawsItsLabelAndSmallIconOverTheNewIcon) {
  // In skill order CAR 121, TOX 120, NEU 100, GEN 90, PED 81, ORT 80, so the pairs 121/120 and
  // 81/80 sit on either side of a tier edge in the expectations below.
  Affinities({121, 120, 100, 90, 81, 80});
  OpenFresh();
  const char16_t* rows[][3] = {{u"CAR_AFF_ICON", u"SP_STATS_CAR", u"SP_STATS_CAR_ICN"},
                               {u"TOX_AFF_ICON", u"SP_STATS_TOX", u"SP_STATS_TOX_ICN"},
                               {u"ORT_AFF_ICON", u"SP_STATS_ORT", u"SP_STATS_ORT_ICN"}};
  // In each row the new affinity icon comes before its label, and the label before its small icon,
  // so both are drawn over the icon.
  for (const auto& row : rows) {
    const gui::TeskIWidget* icon = Find(row[0]);
    const auto* panel = gui::OfKind<gui::TeskPanel>(icon->GetParent());
    ASSERT_NE(panel, nullptr);
    std::vector<const gui::TeskIWidget*> children;
    for (const gui::TeskIWidget* child : panel->Children().Items()) children.push_back(child);
    const auto at = [&](const gui::TeskIWidget* w) { return std::find(children.begin(), children.end(), w); };
    EXPECT_LT(at(icon), at(Find(row[1]))) << platform::ToUtf8(row[0]);
    EXPECT_LT(at(Find(row[1])), at(Find(row[2]))) << platform::ToUtf8(row[0]);
  }
  // The last row's pair ends its panel's children.
  const gui::TeskIWidget* ortIcon = Find(u"SP_STATS_ORT_ICN");
  const auto* panel = gui::OfKind<gui::TeskPanel>(ortIcon->GetParent());
  const gui::TeskIWidget* last = nullptr;
  const gui::TeskIWidget* beforeLast = nullptr;
  for (const gui::TeskIWidget* child : panel->Children().Items()) {
    beforeLast = last;
    last = child;
  }
  EXPECT_EQ(last, ortIcon);
  EXPECT_EQ(beforeLast, Find(u"SP_STATS_ORT"));
  EXPECT_TRUE(Shows(u"CAR_AFF_ICON", u"AFFINITY_EXCELLENT_LONG"));
  EXPECT_TRUE(Shows(u"TOX_AFF_ICON", u"AFFINITY_VERY_GOOD_LONG"));
  EXPECT_TRUE(Shows(u"GEN_AFF_ICON", u"AFFINITY_AVERAGE_LONG"));
  EXPECT_TRUE(Shows(u"ORT_AFF_ICON", u"AFFINITY_BELOW_AVERAGE_LONG"));
  EXPECT_EQ(Label(u"EXP_CAR_AFF_LBL"), "Excellent");
  EXPECT_EQ(Label(u"EXP_TOX_AFF_LBL"), "Very Good");
  EXPECT_EQ(Label(u"EXP_PED_AFF_LBL"), "Average");
  EXPECT_EQ(Label(u"EXP_ORT_AFF_LBL"), "Below Avg.");
}

TEST_F(InfoScreenPages, ShortListsReadAsZeroAndTheAffinityRowStopsAtSix) {
  // `ShortLists` leaves one base skill, one experience value and seven affinities.
  Run(player_, u"ShortLists");
  // With the requirements list emptied, its selection has no row.
  List(u"IN_TAB_EXP_REQ_LIST")->Clear();
  OpenFresh(1);
  // One message for each of the five skills missing from the one-element base list.
  EXPECT_EQ(Logged("RTTeskGameExpScreen player has 0 skills!?"), 5u);
  EXPECT_TRUE(Shows(u"EXP_CAR_LVL", u"XP_SPEND_3"));
  // CAR keeps its 100 points and the missing ORT reads as 0.
  EXPECT_EQ(record().skillExp[0], 100);
  EXPECT_EQ(record().skillExp[5], 0);
  // The sixth affinity, 121, gives ORT the excellent icon; the seventh, 50, is not shown.
  EXPECT_TRUE(Shows(u"ORT_AFF_ICON", u"AFFINITY_EXCELLENT_LONG"));
  EXPECT_EQ(Label(u"IN_TAB_EXP_REQ_LBL_1TXT"), "") << "a selection without a row shows nothing";
  // The player has no general experience here, so the plus press is refused without a sound.
  PressOn(u"EXP_TOX_PLUS");
  EXPECT_EQ(Sounds(), Strings{}) << "no stars";
}

TEST_F(InfoScreenPages, ASecondOpeningKeepsTheFirstPreviousModeSoEnterStillCloses) {
  record().ScreenMode = game::ScreenWorld;
  // The second opening, made while the screen is already open, keeps the world as the previous
  // mode.
  ASSERT_EQ(Open(), kRTSuccess);
  ASSERT_EQ(Open(), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenInfo);
  EXPECT_EQ(record().previousScreenMode, game::ScreenWorld);
  // ENTER on the screen closes it back to the world and unpauses; the same key in the world opens
  // it again.
  Key(0x0D);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  EXPECT_EQ(record().paused, 0u);
  Key(0x0D);
  EXPECT_EQ(record().ScreenMode, game::ScreenInfo) << "ENTER in the world opens it";
}

// -- Stars -----------------------------------------------------------------------------------------

TEST_F(InfoScreenPages, AStarCrossingALevelDropsThePointsPastItsStart) {
  // 150 general points give one star. TOX holds 450, so one star of 100 points moves it to 500,
  // the start of the next level.
  SetReal(player_, u"expGeneral", 150.0f);
  SetList(player_, u"expSpecific", {0, 450});
  OpenFresh(1);
  ASSERT_EQ(Stars(), 1);
  PressOn(u"EXP_TOX_PLUS");
  // 500 % 500 / 5 gives an empty bar, and the level icon moves up.
  EXPECT_EQ(record().skillExp[1], 500);
  EXPECT_EQ(Percent(u"EXP_TOX_BAR"), 0u);
  EXPECT_TRUE(Shows(u"EXP_TOX_LVL", u"XP_SPEND_1"));
  EXPECT_EQ(Stars(), 0);
  EXPECT_EQ(Label(u"EXP_NUM_STARS_LBL"), "0");
  EXPECT_EQ(Heard(player_), "OnUsedExpStar 1;");
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_MAINCLICK"});
  PressOn(u"EXP_TOX_MINUS");
  // Taking the star back returns TOX to 400, a bar of 400 / 5 = 80, and the star.
  EXPECT_EQ(record().skillExp[1], 400);
  EXPECT_EQ(Percent(u"EXP_TOX_BAR"), 80u);
  EXPECT_TRUE(Shows(u"EXP_TOX_LVL", u"XP_SPEND_0"));
  EXPECT_EQ(Stars(), 1);
  EXPECT_EQ(Heard(player_), "") << "taking a star back raises nothing";
}

TEST_F(InfoScreenPages, StarsAreRefusedSilentlyWithoutStarsAtLevelTenOrAt5000) {
  struct Case {
    const char* what;
    float general;
    int32_t base;
    int32_t experience;
  };
  // 99 general points buy no star. ORT's base level 10 and ORT's 5000 points each refuse the press
  // even with stars left.
  const Case cases[] = {{"no stars", 99.0f, 1, 0}, {"base level 10", 500.0f, 10, 0}, {"5000 points", 500.0f, 9, 5000}};
  for (const Case& c : cases) {
    SetReal(player_, u"expGeneral", c.general);
    // Only the last element varies: the ORT row the test presses.
    SetList(player_, u"baseSkills", {1, 1, 1, 1, 1, c.base});
    SetList(player_, u"expSpecific", {0, 0, 0, 0, 0, c.experience});
    OpenFresh(1);
    const int32_t stars = Stars();
    PressOn(u"EXP_ORT_PLUS");
    EXPECT_EQ(record().skillExp[5], c.experience) << c.what;
    EXPECT_EQ(Stars(), stars) << c.what;
    EXPECT_EQ(Heard(player_), "") << c.what;
    EXPECT_EQ(Sounds(), Strings{}) << c.what;
  }
  // The last case's 500 general points leave all five stars unspent.
  EXPECT_EQ(Label(u"EXP_NUM_STARS_LBL"), "5");
}

TEST_F(InfoScreenPages, OnlyStarsSpentThisOpeningComeBack) {
  // 300 points give three stars; GEN starts at 120.
  SetReal(player_, u"expGeneral", 300.0f);
  SetList(player_, u"expSpecific", {0, 0, 0, 120});
  OpenFresh(1);
  PressOn(u"EXP_GEN_PLUS");
  PressOn(u"EXP_GEN_PLUS");
  // Two stars make 120 + 200 = 320, a bar of 320 % 500 / 5 = 64.
  EXPECT_EQ(record().skillExp[3], 320);
  EXPECT_EQ(Percent(u"EXP_GEN_BAR"), 64u);
  PressOn(u"EXP_GEN_MINUS");
  PressOn(u"EXP_GEN_MINUS");
  EXPECT_EQ(record().skillExp[3], 120);
  EXPECT_EQ(Stars(), 3);
  Sounds();
  // A third minus would go below the 120 loaded at opening, so it is refused silently.
  PressOn(u"EXP_GEN_MINUS");
  EXPECT_EQ(record().skillExp[3], 120);
  EXPECT_EQ(Stars(), 3);
  EXPECT_EQ(Sounds(), Strings{});
}

TEST_F(InfoScreenPages, OkHandsTheSpendingToSetExpOnceAndCancelSendsNothing) {
  SetReal(player_, u"expGeneral", 500.0f);
  // In skill order CAR 10, TOX 20, NEU 30, GEN 40, PED 50, ORT 60.
  SetList(player_, u"expSpecific", {10, 20, 30, 40, 50, 60});
  OpenFresh(1);
  PressOn(u"EXP_CAR_PLUS");
  Heard(player_);
  Sounds();
  PressOn(u"IN_OK");
  // One star leaves 4 of the 5; SetExp's log prints stars, GEN, NEU, ORT, PED, CAR, TOX, with CAR
  // at 110.
  EXPECT_EQ(Heard(player_), "SetExp 4 40 30 60 50 110 20;");
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_OK"});
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  EXPECT_EQ(record().paused, 0u);

  OpenFresh(1);
  PressOn(u"EXP_CAR_PLUS");
  Heard(player_);
  Sounds();
  // Cancel closes without SetExp, and the next opening reads CAR's committed 10 again.
  PressOn(u"IN_CANCEL");
  EXPECT_EQ(Heard(player_), "");
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_CANCEL"});
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  OpenFresh(1);
  EXPECT_EQ(record().skillExp[0], 10) << "the next opening reloads the committed values";
}

TEST_F(InfoScreenPages, ALockedScreenIgnoresTheSpendingButShowsRequirements) {
  SetReal(player_, u"expGeneral", 500.0f);
  // The lock is a flag on the game object, not on the player.
  SetFlag(game_, u"bGameExpScreenDisabled", true);
  OpenFresh(1);
  PressOn(u"EXP_TOX_PLUS");
  EXPECT_EQ(record().skillExp[1], 0);
  EXPECT_EQ(Sounds(), Strings{});
  // Presses the tab of the page already shown; the requirements remain usable.
  PressTab(1);
  Sounds();
  // Row 2 of the requirements list, scrolled to the top and pressed.
  PressOn(u"IN_TAB_EXP_REQ_LIST", 2);
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_CHECKBOX"});
  EXPECT_EQ(Label(u"IN_TAB_EXP_REQ_LBL_1TXT"), "1") << "Book Worm asks CAR 1 first";
  EXPECT_FALSE(Label(u"SAR_DESC_TXT").empty());
}

TEST_F(InfoScreenPages, TheBarShowsTheLevelsFifthsExactly) {
  // Bars of 29, 58, 1 and 99: each is the points within the current level divided by 5.
  for (const int32_t experience : {145, 290, 5, 499}) {
    SetList(player_, u"expSpecific", {experience});
    OpenFresh();
    EXPECT_EQ(Percent(u"EXP_CAR_BAR"), static_cast<uint32_t>(experience % 500 / 5)) << experience;
  }
}

TEST_F(InfoScreenPages, LevelUpArrowsShowWhetherTheStarsReachTheNextLevel) {
  // 200 points are two stars. CAR's 300 + 200 reaches 500 and TOX's 299 + 200 stops at 499, so
  // only CAR shows the up arrow.
  SetReal(player_, u"expGeneral", 200.0f);
  SetList(player_, u"expSpecific", {300, 299});
  OpenFresh();
  EXPECT_TRUE(Shows(u"EXP_CAR_UP", u"LEVEL_UP_YES"));
  EXPECT_TRUE(Shows(u"EXP_TOX_UP", u"LEVEL_UP_NO"));
  EXPECT_NE(Find(u"EXP_CAR_UP"), nullptr) << "the copy keeps the arrow's name";
}

// -- Powers ----------------------------------------------------------------------------------------

class InfoScreenPowers : public InfoScreenPages {
 protected:
  // Base skills of 9 in every skill, then the experience page opened with its sounds drained.
  void SetUp() override {
    InfoScreenPages::SetUp();
    if (HasFatalFailure()) return;
    SetList(player_, u"baseSkills", {9, 9, 9, 9, 9, 9});
    OpenFresh(1);
    Sounds();
  }
  // The slot's list opened and the power's row pressed.
  void Choose(uint32_t slot, const char* power) {
    // The slot's icon opens the power list under it.
    PressOn(kivo::Format(u"IN_TAB_SP%d_ICON", slot).c_str());
    const Strings rows = Rows(u"IN_TAB_EXP_SP_LIST");
    const auto at = std::find(rows.begin(), rows.end(), power);
    ASSERT_NE(at, rows.end()) << power;
    // The row's index in the list is pressed, scrolled to the top first by `PressOn`.
    PressOn(u"IN_TAB_EXP_SP_LIST", static_cast<int32_t>(at - rows.begin()));
  }
};

TEST_F(InfoScreenPowers, TheOtherTierInAnotherSlotMustGoFirst) {
  Choose(1, "Total Book Worm");
  // UpdatePowers prints mode, third, second, then first, so slot 1 now holds power 3 and the other
  // two slots are empty.
  EXPECT_EQ(Heard(player_), "UpdatePowers 1 -1 -1 3;");
  Sounds();
  Choose(2, "Book Worm");
  // Picking the other tier opens the confirmation screen over the info screen, and slot 2 stays
  // empty.
  EXPECT_EQ(record().ScreenMode, game::ScreenConfirmation);
  EXPECT_EQ(record().previousScreenMode, game::ScreenInfo);
  const auto* text = gui::OfKind<gui::TeskTextBox>(record().forms.confirmation->FindWidgetByName(u"TEXT_BOX"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(platform::ToUtf8(text->GetText()), "You must deactivate Total Book Worm before activating Book Worm.");
  EXPECT_EQ(Label(u"IN_TAB_SP2"), "empty");
  EXPECT_EQ(Heard(player_), "");
  EXPECT_TRUE(Shown(u"IN_TAB_EXP_SP_LIST_PANEL")) << "the list stays open";

  // The list is still open for slot 2: "empty" closes it; then slot 1, which shows the other tier.
  record().ScreenMode = game::ScreenInfo;
  // The last row is "empty", which clears slot 2 and sends UpdatePowers again with slot 1
  // unchanged.
  PressOn(u"IN_TAB_EXP_SP_LIST", static_cast<int32_t>(Rows(u"IN_TAB_EXP_SP_LIST").size()) - 1);
  EXPECT_EQ(Heard(player_), "UpdatePowers 1 -1 -1 3;");
  Choose(1, "Book Worm");
  EXPECT_EQ(Label(u"IN_TAB_SP1"), "Book Worm");
  // Book Worm is power 2; replacing Total Book Worm in its own slot is allowed.
  EXPECT_EQ(record().equippedPowers[0].index, 2);
  EXPECT_EQ(Heard(player_), "UpdatePowers 1 -1 -1 2;");
  EXPECT_FALSE(Shown(u"IN_TAB_EXP_SP_LIST_PANEL"));
  for (const char16_t* control : {u"IN_TAB_SP1_ICON", u"IN_TAB_SP2_ICON", u"IN_TAB_SP3_ICON", u"SP_PERK_DEL"})
    EXPECT_TRUE(Enabled(control)) << platform::ToUtf8(control);
  EXPECT_TRUE(Shows(u"IN_TAB_EXP_SP_ICON_1", u"SMALL_SA_BOOK"));
}

TEST_F(InfoScreenPowers, ADuplicateDoesNothingAndEmptyFreesTheSlot) {
  Choose(1, "Juggler");
  Choose(3, "Golf");
  // Juggler is power 6 in slot 1, and Golf adds power 14 in slot 3.
  EXPECT_EQ(Heard(player_), "UpdatePowers 1 -1 -1 6;UpdatePowers 1 14 -1 6;");
  Sounds();
  // Choosing Juggler again for slot 2 leaves the slot empty and sends nothing.
  Choose(2, "Juggler");
  EXPECT_EQ(Label(u"IN_TAB_SP2"), "empty");
  EXPECT_EQ(Heard(player_), "");
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_MAINCLICK"}) << "only the slot's press";
  // The list is still open for slot 2; choosing "empty" keeps that slot free.
  PressOn(u"IN_TAB_EXP_SP_LIST", static_cast<int32_t>(Rows(u"IN_TAB_EXP_SP_LIST").size()) - 1);
  EXPECT_EQ(Heard(player_), "UpdatePowers 1 14 -1 6;") << "slot 2 stays free";
  // Emptying slot 1 sets its index to -1 and shows the question-mark icon.
  Choose(1, "empty");
  EXPECT_EQ(Label(u"IN_TAB_SP1"), "empty");
  EXPECT_EQ(record().equippedPowers[0].index, -1);
  EXPECT_TRUE(Shows(u"IN_TAB_EXP_SP_ICON_1", u"SMALL_SA_QUESTION"));
  EXPECT_EQ(Heard(player_), "UpdatePowers 1 14 -1 -1;");
}

TEST_F(InfoScreenPowers, TheSlotsListDisablesTheSlotsUpToItsOwn) {
  // Opening slot 2's list disables slots 1 and 2 and the perk delete, but leaves slot 3 enabled.
  PressOn(u"IN_TAB_SP2_ICON");
  EXPECT_TRUE(Shown(u"IN_TAB_EXP_SP_LIST_PANEL"));
  EXPECT_FALSE(Enabled(u"IN_TAB_SP1_ICON"));
  EXPECT_FALSE(Enabled(u"IN_TAB_SP2_ICON"));
  EXPECT_TRUE(Enabled(u"IN_TAB_SP3_ICON"));
  EXPECT_FALSE(Enabled(u"SP_PERK_DEL"));
  const gui::TeskIWidget* list = Find(u"IN_TAB_EXP_SP_LIST");
  const gui::TeskIWidget* icon = Find(u"IN_TAB_SP2_ICON");
  // The list's bottom edge is aligned with the slot icon's bottom edge.
  EXPECT_EQ(list->AbsoluteY() + list->GetHeight(), icon->AbsoluteY() + icon->GetHeight());
  EXPECT_EQ(Rows(u"IN_TAB_EXP_SP_LIST").back(), "empty");
}

TEST_F(InfoScreenPowers, RequirementsShowTheLevelReachedAsANearestPercent) {
  // Book Worm (row 2) asks CAR 1, TOX 2, ORT 1; Total Book Worm (row 3) CAR 2, TOX 3, ORT 1.
  SetList(player_, u"expSpecific", {500, 500, 0, 0, 0, 1500});
  // The expectations below read 33% and a third of the bar for TOX's requirement of 3, and a full
  // 100% for ORT.
  OpenFresh(1);
  PressOn(u"IN_TAB_EXP_REQ_LIST", 3);
  EXPECT_EQ(Label(u"IN_TAB_EXP_REQ_LBL_2TXT"), "3");
  EXPECT_EQ(Label(u"IN_TAB_EXP_REQ_TXT2"), "33%");
  EXPECT_EQ(Percent(u"IN_TAB_EXP_REQ_PB_2"), 33u);
  EXPECT_EQ(Label(u"IN_TAB_EXP_REQ_TXT3"), "100%");
  EXPECT_EQ(Percent(u"IN_TAB_EXP_REQ_PB_3"), 100u);
  EXPECT_TRUE(Shows(u"IN_TAB_EXP_REQ_LBL_2", u"TOX_LBL_ICON"));
}

TEST_F(InfoScreenPowers, UpdatePowersHearsTheOpeningsSlotsFromTheScript) {
  // The script's slots 1 and 3 are set after the experience page has opened.
  SetNumber(player_, u"superPower1", 4);
  SetNumber(player_, u"superPower3", 15);
  // Leaving page 1 and coming back reloads the slots from the script, and only OnExperienceScreen
  // is heard: reading the slots is not choosing them.
  PressTab(0);
  PressTab(1);
  EXPECT_EQ(Label(u"IN_TAB_SP1"), "Natural Leader");
  EXPECT_EQ(Label(u"IN_TAB_SP3"), "Pro-Circuit Golf");
  EXPECT_EQ(Heard(player_), "OnExperienceScreen;");
}

// -- Stats -----------------------------------------------------------------------------------------

TEST_F(InfoScreenPages, PrestigeTitlesAndTemplatesByTier) {
  struct Case {
    uint32_t prestige;
    const char* title;
    const char16_t* templateName;
  };
  // 99 and 100 sit on either side of the first tier edge, and 9999 stays in the top tier.
  for (const Case& c : {Case{99, "Disgraced", u"PRESTIGE_BLACK"}, Case{100, "Anonymous", u"PRESTIGE_BLUE"},
                        Case{400, "Pre-Eminent", u"PRESTIGE_GOLD"}, Case{9999, "Pre-Eminent", u"PRESTIGE_GOLD"}}) {
    record().prestige = c.prestige;
    OpenFresh();
    EXPECT_EQ(Label(u"SP_PRES_LEVEL"), c.title) << c.prestige;
    EXPECT_TRUE(Shows(u"SP_PRES_ICON", c.templateName)) << c.prestige;
  }
}

TEST_F(InfoScreenPages, ConditionsShowTheNearestWholePercent) {
  for (const float percent : {5.0f, 57.0f, 100.0f}) {
    // Every stat marker is set to the fraction: 0.05, 0.57 and 1.0.
    for (game::StatMarker& marker : record().stats.markers) marker.level = percent * 0.01f;
    OpenFresh();
    // The bar and the percent text both read the whole percent: 5, 57 and 100.
    const auto expected = static_cast<uint32_t>(percent);
    EXPECT_EQ(Percent(u"SP_STATS_HYG_BAR"), expected) << percent;
    EXPECT_EQ(Label(u"SP_STATS_COM_PER"), std::to_string(expected) + "%") << percent;
  }
}

TEST_F(InfoScreenPages, SkillLevelsBoostsAndCliques) {
  // SUR shows the fourth base skill and ORT the sixth.
  SetList(player_, u"baseSkills", {1, 2, 3, 4, 5, 6});
  OpenFresh();
  EXPECT_EQ(Label(u"SP_STATS_SUR_LVL"), "Level 4");
  EXPECT_EQ(Label(u"SP_STATS_ORT_LVL"), "Level 6");
  // An empty cliques list shows nothing, not even its heading.
  EXPECT_EQ(Rows(u"SP_INFO_CLQ_LIST"), Strings{}) << "no heading for empty lists";
  Run(player_, u"AddClique", {ObjectCell(Named(u"Golfers"))});
  OpenFresh();
  EXPECT_EQ(Rows(u"SP_INFO_CLQ_LIST"), (Strings{"Cliques:", "Golfers"}));
  Run(player_, u"AddBoost", {ObjectCell(Named(u"Fitness"))});
  OpenFresh();
  // Boosts come before cliques, each under its own heading.
  EXPECT_EQ(Rows(u"SP_INFO_CLQ_LIST"), (Strings{"Boosts:", "Fitness", "Cliques:", "Golfers"}));
}

TEST_F(InfoScreenPages, PerksAreSelectedByColourAndDeletedAfterTheQuestion) {
  GivePerks({u"Lucky Penny", u"Second Wind"});
  OpenFresh(2);
  const auto colour = [&](const char16_t* name) { return gui::TeskIconGetColor(Get<gui::TeskIcon>(name)).r; };
  // A press at the screen's corner is made first; its sound is drained before the checks.
  EXPECT_EQ(Press(0, 0), kRTSuccess);
  Sounds();
  PressOn(u"SP_PERK_DEL");
  EXPECT_FALSE(Shown(u"CONFIRM_PANEL")) << "no perk selected";
  PressOn(u"SP_PERK_03");
  // Only two perks are held, so the third perk icon does nothing.
  EXPECT_EQ(Sounds(), Strings{}) << "a perk past the list";
  PressOn(u"SP_PERK_02");
  // The selected perk is drawn at full red, the others at 0.65.
  EXPECT_EQ(colour(u"SP_PERK_02"), 1.0f);
  EXPECT_FLOAT_EQ(colour(u"SP_PERK_01"), 0.65f);
  PressOn(u"SP_PERK_02");
  EXPECT_FLOAT_EQ(colour(u"SP_PERK_02"), 0.65f) << "a second press unselects";
  // A third press selects Second Wind again for the deletion below.
  PressOn(u"SP_PERK_02");

  // The swap-only flag on the game blocks the question.
  SetFlag(game_, u"bGamePerkSwapOnly", true);
  PressOn(u"SP_PERK_DEL");
  EXPECT_FALSE(Shown(u"CONFIRM_PANEL")) << "swap only";
  SetFlag(game_, u"bGamePerkSwapOnly", false);
  Sounds();
  PressOn(u"SP_PERK_DEL");
  EXPECT_TRUE(Shown(u"CONFIRM_PANEL"));
  // While the question is up, the perks, tabs, OK and Cancel are all disabled.
  for (const char16_t* control : {u"SP_PERKS", u"IN_TAB", u"IN_OK", u"IN_CANCEL"})
    EXPECT_FALSE(Enabled(control)) << platform::ToUtf8(control);
  PressOn(u"CONFIRM_YES");
  EXPECT_EQ(Heard(player_), "DeletePerk Second Wind;");
  // The question's Yes plays the click and then the OK sound.
  EXPECT_EQ(Sounds(), (Strings{"INTERFACE_MAINCLICK", "INTERFACE_OK"}));
  EXPECT_FALSE(Shown(u"CONFIRM_PANEL"));
  EXPECT_TRUE(Enabled(u"IN_OK"));
  EXPECT_FLOAT_EQ(colour(u"SP_PERK_02"), 0.65f);

  // The list became shorter behind the question: nothing is deleted.
  PressOn(u"SP_PERK_01");
  PressOn(u"SP_PERK_DEL");
  // The selection is moved to a fourth perk icon, past the one-perk list, while the question is
  // open.
  gui::TeskIconSetColor(Get<gui::TeskIcon>(u"SP_PERK_01"), {0.65f, 0.65f, 0.65f, 0.0f});
  gui::TeskIconSetColor(Get<gui::TeskIcon>(u"SP_PERK_04"), {1.0f, 1.0f, 1.0f, 0.0f});
  PressOn(u"CONFIRM_YES");
  // Yes deletes nothing, because the selected perk has no entry.
  EXPECT_EQ(Heard(player_), "");
}

// -- Lists -----------------------------------------------------------------------------------------

TEST_F(InfoScreenPages, ObjectivesShowTimeLeftOrOutcome) {
  // Adds an edict with a title, the description, and an expiry time.
  const auto edict = [&](const char16_t* description, float expiry) {
    ASSERT_EQ(CallScript(game::kAddEdict, {TextCell(u"Title"), TextCell(description), RealCell(expiry), NumberCell(0),
                                           NumberCell(0)}),
              kRTSuccess);
  };
  edict(u"Clean the lobby", 600.0f);
  edict(u"Hire a nurse", 470.0f);
  edict(u"Fix the roof", 900.0f);
  edict(u"Cut the budget", 950.0f);
  // One edict gets a status marker text, and one is removed.
  ASSERT_EQ(CallScript(game::kUpdateEdictStatus, {TextCell(u"Clean the lobby"), TextCell(u".!p@@p!.")}), kRTSuccess);
  ASSERT_EQ(CallScript(game::kRemoveEdict, {TextCell(u"Cut the budget"), NumberCell(0)}), kRTSuccess);
  // The clock and the finished flags are set on the entries directly.
  record().gameClock = 1000.0;
  for (void* data : kivo::ListItems<void>(record().lists.edictList)) {
    auto* entry = static_cast<game::EdictEntry*>(data);
    const std::string name = platform::ToUtf8(entry->description);
    if (name == "Fix the roof") entry->finished = 1;
    if (name == "Cut the budget") entry->finished = 1;
    if (name == "Hire a nurse") {
      // The old text is freed before a new copy is put in its place.
      core().ArrayFree(nullptr, entry->statusText);
      entry->statusText = nullptr;
      kivo::WideStrDup(u".!P@@P!.", &entry->statusText);
    }
  }
  OpenFresh();
  // The removed edict is still listed. Unfinished edicts come before finished ones, and each
  // finished edict shows "Completed!" or "Failed! - Time Expired".
  const Strings rows = Rows(u"IN_TAB_OBJ_OBJ_LIST");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "Hire a nurse \n  \nTime Remaining 0:00") << "30 minutes past its expiry";
  EXPECT_EQ(rows[1], "Clean the lobby \n  \nTime Remaining 1:40");
  EXPECT_EQ(rows[2], "Completed! \n\n Fix the roof");
  EXPECT_EQ(rows[3], "Failed! - Time Expired \n\n Cut the budget");
  const gui::TeskListBox* list = List(u"IN_TAB_OBJ_OBJ_LIST");
  // Only the completed edict carries the tick icon.
  EXPECT_EQ(list->ItemAt(1)->GetIcon(), nullptr);
  EXPECT_TRUE(Shows(list->ItemAt(2)->GetIcon(), u"SMALL_TICK_MARK"));
  EXPECT_EQ(list->ItemAt(3)->GetIcon(), nullptr);
  // "Hire a nurse" is first in the edict list, and its marker text is read back.
  const auto* hire = static_cast<game::EdictEntry*>(record().lists.edictList->first->data);
  EXPECT_EQ(platform::ToUtf8(hire->statusText), "") << "the marker is stored as the empty text";
}

TEST_F(InfoScreenPages, ThePdaListsEachDoctorsPatientsBySeverityInTheScriptsOwnList) {
  // Ann is a doctor, Ned a nurse, and the player is also on the staff list.
  const scripting::Symbol doctor = Staff(u"Ann", u"Adams", 255);
  Staff(u"Ned", u"Nurse", 2);
  Staff(nullptr, u"Player", 255);
  // Ann's patients with severities 3, 7, undiagnosed, 7 and 5, in this order.
  for (const auto& [name, severity] : std::vector<std::pair<const char16_t*, int32_t>>{
           {u"Three", 3}, {u"SevenA", 7}, {u"None", -1}, {u"SevenB", 7}, {u"Five", 5}})
    Patient(name, doctor, severity);
  // A treated patient stays in the doctor's list but gets no row.
  const scripting::Symbol treated = Patient(u"Treated", doctor, 9);
  SetNumber(treated, u"bTreated", 1);
  // The player's own patient with two known problems, TOX 7 and ORT 4, in the testing room.
  const scripting::Symbol mine = Patient(u"Mine", player_, 2, 10);
  SetNumber(mine, u"numKnownProblems", 2);
  SetList(mine, u"problemList", {1, 5});
  SetList(mine, u"problemSeverityList", {7, 4});
  SetNumber(mine, u"bInTestingRoom", 1);
  // `numKnownProblems` says 9 but the lists hold three entries. The severities tie at 5, and the
  // bed name has no location.
  const scripting::Symbol tie = Patient(u"Tie", player_, 2, 10);
  SetNumber(tie, u"numKnownProblems", 9);
  SetList(tie, u"problemList", {2, 3, 4});
  SetList(tie, u"problemSeverityList", {5, 5, 1});
  Bind(tie, u"seekedBed", Named(u"unnamed"));
  // A patient on the actor list only, whose doctor is not on the staff list.
  const scripting::Symbol nobody = Person(u"Nobody");
  Wrapper(nobody).HeadTexture = 77;
  Bind(nobody, u"attendingDoc", Person(u"Unnamed Actor"));
  SetNumber(nobody, u"problem", 4);
  SetNumber(nobody, u"problem_severity", 2);
  SetFlag(nobody, u"bDiagnosed", true);
  Bind(nobody, u"seekedBed", Named(u"BED_MED_01"));
  OpenFresh(4);

  const gui::TeskListBox* list = List(u"IN_TAB_PDA_PDA_LIST");
  Strings names;
  for (uint32_t i = 0; i < list->ItemCount(); ++i) names.push_back(PanelLabel(list->ItemAt(i)->GetPanel(), u"PD_NAME"));
  // Ann's rows come first by severity, highest first, with equal severities in list order and the
  // undiagnosed last. The player's patients follow, then the patient whose doctor is not on staff.
  // The treated patient has no row.
  EXPECT_EQ(names, (Strings{"SevenA", "SevenB", "Five", "Three", "None", "Mine", "Tie", "Nobody"}));
  Strings order;
  // Reads the doctor's `patientList` until the read fails past its end.
  for (uint32_t i = 0;; ++i) {
    Cell patient{};
    if (!scripting::SymbolReadAttribute(varno(), vm(), doctor, u"patientList", i, varno::kFirstClassType, &patient))
      break;
    order.push_back(TextOf(static_cast<scripting::Symbol>(patient.value.pointer), u"name"));
  }
  // The script's list itself is reordered: the treated patient first, then the same order as the
  // rows.
  EXPECT_EQ(order, (Strings{"Treated", "SevenA", "SevenB", "Five", "Three", "None"}));

  const gui::TeskPanel* seven = RowPanel(u"IN_TAB_PDA_PDA_LIST", 0);
  EXPECT_EQ(PanelLabel(seven, u"PD_LOCATION"), "Exam 1, Bed 3");
  EXPECT_EQ(PanelLabel(seven, u"PD_DOC"), "Adams");
  EXPECT_EQ(PanelLabel(RowPanel(u"IN_TAB_PDA_PDA_LIST", 4), u"PD_PROB_1"), "Undiagnosed");
  const gui::TeskPanel* several = RowPanel(u"IN_TAB_PDA_PDA_LIST", 5);
  EXPECT_EQ(PanelLabel(several, u"PD_PROB_1"), "Toxic");
  EXPECT_EQ(PanelLabel(several, u"PD_PROB_SEV_1"), "7");
  EXPECT_EQ(PanelLabel(several, u"PD_PROB_2"), "Ortho");
  EXPECT_EQ(PanelLabel(several, u"PD_PROB_SEV_2"), "4");
  // The row's headline severity is the highest of its problems, 7, with the TOX icon.
  EXPECT_EQ(PanelLabel(several, u"PD_PROB_SEV"), "7");
  EXPECT_TRUE(Shows(gui::OfKind<gui::TeskIcon>(several->FindWidgetByName(u"PD_PROB_ICON")), u"SKILL_PANEL_TOXI_ICON"));
  EXPECT_EQ(PanelLabel(several, u"PD_LOCATION"), "Testing");
  EXPECT_EQ(PanelLabel(several, u"PD_DOC"), "Dr. Player");
  const gui::TeskPanel* tied = RowPanel(u"IN_TAB_PDA_PDA_LIST", 6);
  EXPECT_EQ(PanelLabel(tied, u"PD_PROB_3"), "Pedia") << "nine known problems, lists of three";
  // With equal severities the later problem's icon is shown, even though a lower row is shown for
  // the third problem.
  EXPECT_TRUE(Shows(gui::OfKind<gui::TeskIcon>(tied->FindWidgetByName(u"PD_PROB_ICON")), u"SKILL_PANEL_GSUR_ICON"))
      << "equal severities: the later one";
  EXPECT_EQ(PanelLabel(tied, u"PD_LOCATION"), "Unassigned");
  const gui::TeskPanel* unassigned = RowPanel(u"IN_TAB_PDA_PDA_LIST", 7);
  EXPECT_EQ(PanelLabel(unassigned, u"PD_DOC"), "None");
  EXPECT_EQ(PanelLabel(unassigned, u"PD_LOCATION"), "Main Exam, Bed 5");
  // The row's portrait is the patient's head texture from its wrapper.
  EXPECT_EQ(gui::OfKind<gui::TeskIcon>(unassigned->FindWidgetByName(u"PD_ICON"))->GetTextureId(), 77u);
}

TEST_F(InfoScreenPages, ASpecialtyOutsideTheTableShowsNoNameAndKeepsTheIcon) {
  const scripting::Symbol patient = Patient(u"Odd", player_, 4, 10);
  SetNumber(patient, u"numKnownProblems", 1);
  // Problem 8 is past the table of specialties.
  SetList(patient, u"problemList", {8});
  SetList(patient, u"problemSeverityList", {4});
  Staff(nullptr, u"Player", 255);
  OpenFresh(4);
  const gui::TeskPanel* row = RowPanel(u"IN_TAB_PDA_PDA_LIST", 0);
  EXPECT_EQ(PanelLabel(row, u"PD_PROB_1"), "");
  EXPECT_EQ(PanelLabel(row, u"PD_PROB_SEV"), "4");
  // The PDA row template's problem icon, from the patient-data form.
  const auto* templateRow = gui::OfKind<gui::TeskPanel>(record().forms.patientData->FindWidgetByName(u"PD_MAIN"));
  const auto* before = gui::OfKind<gui::TeskIcon>(templateRow->FindWidgetByName(u"PD_PROB_ICON"));
  const auto* after = gui::OfKind<gui::TeskIcon>(row->FindWidgetByName(u"PD_PROB_ICON"));
  // The row's icon keeps the template's picture, where a known specialty would replace it.
  EXPECT_EQ(after->GetUVRect().left, before->GetUVRect().left);
}

TEST_F(InfoScreenPages, TheStaffPageListsEveryoneButThePlayerByProfession) {
  // A room named "default" at x 0 and "Lab" at x 10.
  AddRoom(u"default", 0.0f);
  AddRoom(u"Lab", 10.0f);
  Staff(nullptr, u"Player", 255);
  struct Member {
    const char16_t* first;
    const char16_t* last;
    int32_t staffClass;
    int32_t disposition;
    float x;
  };
  // Dispositions -200/-199, 0/199 and 200/300 lie on either side of each relation tier in the
  // expected rows. Class 7 and the player are not listed. Positions 10, 0 and 50 put members in
  // the Lab, in "default", or in no room.
  const Member members[] = {{u"Sam", u"Guard", 0, -200, 10.0f}, {u"Ned", u"Nurse", 2, -199, 0.0f},
                            {u"Tim", u"Tech", 1, 0, 50.0f},     {u"Zed", u"Seven", 7, 0, 0.0f},
                            {u"Ann", u"Adams", 255, 199, 10.0f}, {u"Bea", u"Baker", 2, 200, 0.0f},
                            {u"Cal", u"Cole", 255, 300, 0.0f}};
  for (const Member& m : members) SetNumber(Staff(m.first, m.last, m.staffClass, m.x), u"dispToPlayer", m.disposition);
  // A link without a wrapper and a wrapper without a script object list no one (a missing
  // "staffClass" reads as security's 0).
  kivo::ListAppend(record().lists.staffList, nullptr);
  // An empty wrapper has no script object.
  kivo::ListAppend(record().lists.staffList, &wrappers_.emplace_back());
  OpenFresh(3);
  const gui::TeskListBox* list = List(u"IN_TAB_STF_STF_LIST");
  Strings rows;
  for (uint32_t i = 0; i < list->ItemCount(); ++i) {
    const gui::TeskPanel* row = list->ItemAt(i)->GetPanel();
    rows.push_back(PanelLabel(row, u"STD_NAME") + "|" + PanelLabel(row, u"STD_PROF") + "|" + PanelLabel(row, u"STD_REL") +
                   "|" + PanelLabel(row, u"STD_LOC"));
  }
  // Doctors, then nurses, techs and security, each in staff-list order. Members at x 0, whether in
  // the "default" room or in none, read as "Testing".
  EXPECT_EQ(rows, (Strings{"Ann Adams|Doctor|Acquaintance|Lab", "Cal Cole|Doctor|Confidant|Testing",
                           "Ned Nurse|Nurse|Antagonist|Testing",
                           "Bea Baker|Nurse|Friend|Testing", "Tim Tech|Tech|Acquaintance|Testing",
                           "Sam Guard|Security|Enemy|Lab"}));
}

TEST_F(InfoScreenPages, ADoctorsSkillsLandOnTheirLabelsAndTheCliquesInTheRowsList) {
  const scripting::Symbol doctor = Staff(u"Ann", u"Adams", 255);
  // In order CARDIO, TOX, NEURO, GENSURG, PEDIA and ORTH, as the labels below show.
  SetList(doctor, u"skills", {10, 11, 12, 13, 14, 15});
  SetNumber(doctor, u"hygiene", 42);
  Run(doctor, u"AddClique", {ObjectCell(Named(u"Golfers"))});
  Staff(u"Ned", u"Nurse", 2);
  OpenFresh(3);
  const gui::TeskPanel* row = RowPanel(u"IN_TAB_STF_STF_LIST", 0);
  const std::pair<const char16_t*, const char*> labels[] = {{u"STD_CARDIO", "10"}, {u"STD_TOX", "11"},
                                                            {u"STD_NEURO", "12"},  {u"STD_GENSURG", "13"},
                                                            {u"STD_PEDIA", "14"},  {u"STD_ORTH", "15"},
                                                            {u"STD_HYG", "42"}};
  for (const auto& [label, text] : labels) EXPECT_EQ(PanelLabel(row, label), text) << platform::ToUtf8(label);
  const auto* cliques = gui::OfKind<gui::TeskListBox>(row->FindWidgetByName(u"STD_CLIQUE_LIST"));
  ASSERT_EQ(cliques->ItemCount(), 1u);
  EXPECT_EQ(platform::ToUtf8(cliques->ItemAt(0)->GetText()), "Golfers");
  // The row keeps both the relation and profession icons under their names.
  EXPECT_NE(row->FindWidgetByName(u"PD_REL_ICON"), nullptr);
  EXPECT_NE(row->FindWidgetByName(u"PD_PROF_ICON"), nullptr);
  const gui::TeskPanel* nurse = RowPanel(u"IN_TAB_STF_STF_LIST", 1);
  EXPECT_EQ(PanelLabel(nurse, u"STD_CARDIO"), "") << "no skills for a nurse";
  // The second row is placed at x 0 within the list.
  EXPECT_EQ(List(u"IN_TAB_STF_STF_LIST")->ItemAt(1)->GetPanel()->GetX(), 0);
}

// -- Tabs ------------------------------------------------------------------------------------------

TEST_F(InfoScreenPages, TheStaffAndPdaPagesAreFilledOncePerOpening) {
  const scripting::Symbol doctor = Staff(u"Ann", u"Adams", 255);
  // An undiagnosed patient (severity -1) of the doctor, so the PDA page has one row.
  Patient(u"Pat", doctor, 4);
  OpenFresh();
  for (const uint32_t page : {3u, 4u}) {
    // Each tab press plays the switch sound.
    PressTab(page);
    EXPECT_EQ(Sounds(), Strings{"INTERFACE_SWITCH1"});
  }
  EXPECT_EQ(List(u"IN_TAB_PDA_PDA_LIST")->ItemCount(), 1u);
  EXPECT_EQ(List(u"IN_TAB_STF_STF_LIST")->ItemCount(), 1u);
  // Emptying the list and coming back shows the fill is not repeated within one opening.
  List(u"IN_TAB_PDA_PDA_LIST")->Clear();
  PressTab(4);
  EXPECT_EQ(List(u"IN_TAB_PDA_PDA_LIST")->ItemCount(), 0u) << "filled once";
  // Returning to page 2 raises OnStatsScreen again.
  PressTab(2);
  EXPECT_EQ(Heard(player_), "OnStatsScreen;");
  OpenFresh();
  PressTab(4);
  EXPECT_EQ(List(u"IN_TAB_PDA_PDA_LIST")->ItemCount(), 1u) << "the next opening fills it again";
}

TEST_F(InfoScreenPages, TheHintHoldsTheScreenUntilItsOk) {
  OpenFresh();
  // The script shows the hint on the open screen.
  ASSERT_EQ(CallScript(game::kShowExpScreenHint), kRTSuccess);
  EXPECT_TRUE(Shown(u"TI_HINT_PNL"));
  // While the hint is up, the spender, the requirements panel, the tabs, OK and Cancel are
  // disabled.
  for (const char16_t* control : {u"EXP_SPENDER_PANEL", u"IN_TAB_EXP_SAR_PNL", u"IN_TAB", u"IN_OK", u"IN_CANCEL"})
    EXPECT_FALSE(Enabled(control)) << platform::ToUtf8(control);
  PressOn(u"TI_HINT_OK");
  EXPECT_FALSE(Shown(u"TI_HINT_PNL"));
  EXPECT_TRUE(Enabled(u"IN_OK"));
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_OK"});
  // The menu button moves the game to the game menu screen.
  PressOn(u"IN_MENU");
  EXPECT_EQ(record().ScreenMode, game::ScreenGameMenu);
}

TEST_F(InfoScreenPages, FiftyOpeningsVisitingEveryPageLeaveNothingBehind) {
  // Data for every page, so each visit fills the staff, PDA, perk and clique lists.
  const scripting::Symbol doctor = Staff(u"Ann", u"Adams", 255);
  Patient(u"Pat", doctor, 4);
  GivePerks({u"Lucky Penny"});
  Run(player_, u"AddClique", {ObjectCell(Named(u"Golfers"))});
  // One visit opens the screen, goes through every page, cancels, and clears the heard log.
  const auto visit = [&] {
    OpenFresh();
    for (const uint32_t page : {1u, 2u, 3u, 4u, 0u}) PressTab(page);
    PressOn(u"IN_CANCEL");
    Heard(player_);
  };
  // A first visit comes before the baseline, so memory taken on first use is not counted.
  visit();
  uint32_t blocks = 0, bytes = 0;
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocks, &bytes));
  for (int i = 0; i < 50; ++i) visit();
  uint32_t blocksAfter = 0;
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocksAfter, &bytes));
  // After fifty more visits the core holds the same number of memory blocks.
  EXPECT_EQ(blocksAfter, blocks);
}

}  // namespace
}  // namespace gametest
