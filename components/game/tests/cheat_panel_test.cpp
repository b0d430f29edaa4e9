// The cheat panel over its own form ("MENU_CHEAT" as the game's resources describe it), placed where
// the frame centres it, pressed through the game's click entry: the player and the game are script
// objects that write down the calls and events they get with their arguments in the order pushed;
// staff members are wrappers on the staff list whose script objects are players too.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "build_paths.h"
#include "button.h"
#include "game_fixture.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/audio/audio_service_calls.h"
#include "label.h"
#include "list_box.h"
#include "panel.h"
#include "platform/utf.h"
#include "slider.h"
#include "tab_panel.h"
#include "tesk/game_slots.h"
#include "widget_kind.h"
#include "widget_tree.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

constexpr char kCheaterSource[] = R"(Cheater is Thing;

attributes
{
  heard is string;
  baseSkills is list;
  expSpecific is list;
  expGeneral is real;
  prestige is number;
  perkList is list;
  GamePerks is list;
  dispToPlayer is number;
}

method Hear(text is string)
{
  heard = heard + text + ";";
}

method MakeLists()
{
  baseSkills = [0, 0, 0, 0, 0, 0];
  expSpecific = [0, 0, 0, 0, 0, 0];
}

method Hold(perk is Thing)
{
  perkList = perkList + [perk];
}

method Offer(perk is Thing)
{
  GamePerks = GamePerks + [perk];
}

method SetSkills(ort is number, ped is number, neu is number, tox is number, gen is number, car is number)
{
  Hear("SetSkills " + car + " " + gen + " " + tox + " " + neu + " " + ped + " " + ort);
}

method SetExp(tox is number, car is number, ped is number, ort is number, neu is number, gen is number,
              general is real)
{
  Hear("SetExp " + general + " " + gen + " " + neu + " " + ort + " " + ped + " " + car + " " + tox);
}

method SetPrestige(level is number)
{
  Hear("SetPrestige " + level);
}

method SetPerkList(perks is list)
{
  text is string;
  perk is Thing;
  i is number;
  text = "SetPerkList " + perkList.count() + ":";
  for (i = 0; i < perks.count(); i += 1)
  {
    perk = perks[i];
    text = text + " " + perk.name;
  }
  Hear(text);
  perkList = perks;
}

method SetComposure(level is number) { Hear("SetComposure " + level); }
method SetRestedEnergy(level is number) { Hear("SetRestedEnergy " + level); }
method SetSatiatedEnergy(level is number) { Hear("SetSatiatedEnergy " + level); }
method SetLimbsHygiene(level is number) { Hear("SetLimbsHygiene " + level); }
method SetTorsoHygiene(level is number) { Hear("SetTorsoHygiene " + level); }
method SetEpisodeEndStats() { Hear("SetEpisodeEndStats"); }

method AddDispositionToActor(player is string, change is number)
{
  Hear(name + " AddDispositionToActor " + change + " " + player);
}

event OnSetSkillsCheatMenu() { Hear("OnSetSkillsCheatMenu"); }
event DoEpisodeEndReset() { Hear("DoEpisodeEndReset"); }
event DoScenarioLost() { Hear("DoScenarioLost"); }
event OnPause() { Hear("OnPause"); }
event OnUnPause() { Hear("OnUnPause"); }

state Switchboard
{
}
)";

// Where the frame centres the form's 560 x 380 "MAIN_PANEL" on a 1024 x 768 screen.
constexpr int32_t kFormX = 232;
constexpr int32_t kFormY = 194;
constexpr int32_t kRowPitch = 32;  // a list row of 24 and the list box's gap

class CheatPanel : public GameTest {
 protected:
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override {
    return {{"Cheater", kCheaterSource}};
  }

  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    game::GamePrivateData& g = record();
    g.vm = vm();
    g.library->started = 1;
    const std::filesystem::path forms = tesk::BuildPath(GAME_FORMS_DIR);
    const std::vector<gui::TeskForm*> read =
        FormsFromFiles({forms / "menu_cheat.json", forms / "menu_icons_1.json", forms / "menu_specials.json"});
    g.forms.cheat = form_ = read[0];
    form_->SetX(kFormX);
    form_->SetY(kFormY);
    g.forms.icons = read[1];
    g.forms.specials = read[2];
    g.gameObject = game_ = Cheater(u"Game");
    g.playerObject = player_ = Cheater(u"Player");
    // With a speech source the game's pause takes effect, so that it shows.
    ASSERT_TRUE(kivo::audio_service::InitDevice(g.audioService));
    ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::audio_source::kClassName, &g.speechSource, 0, 1));
    Listen();
  }

  void TearDown() override {
    if (record().lists.staffList) kivo::ListClear(record().lists.staffList);
    GameTest::TearDown();
  }

  scripting::Symbol Cheater(const char16_t* name) {
    const scripting::Symbol cheater = NewObjectOf(u"Cheater");
    SetText(cheater, u"name", name);
    SetText(cheater, u"heard", u"");
    // Its lists are made on a context of its own; the game's context then takes the calls again.
    EXPECT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), cheater, u"Switchboard", 0));
    Run(cheater, u"MakeLists");
    if (game_) Listen();
    return cheater;
  }
  void Listen() { ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), game_, u"Switchboard", 0)); }
  void Run(scripting::Symbol object, const char16_t* method, scripting::Symbol argument = nullptr) {
    if (argument) {
      ASSERT_TRUE(scripting::ArgPushObject(varno(), vm(), argument));
    }
    ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), object, method, 1));
    scripting::ArgPopStack(varno(), vm());
  }
  scripting::Symbol Perk(const char16_t* name) {
    const scripting::Symbol perk = NewThing();
    SetText(perk, u"name", name);
    return perk;
  }
  void Hold(scripting::Symbol owner, std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) Run(owner, u"Hold", Perk(name));
  }
  void OfferPerks(std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) Run(game_, u"Offer", Perk(name));
  }
  void SetReal(scripting::Symbol object, const char16_t* name, float real) {
    const Cell value = RealCell(real);
    ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &value));
  }
  // A staff member on the staff list: a wrapper (the test's) whose script object hears its calls.
  scripting::Symbol AddStaff(const char16_t* name, int32_t disposition) {
    game::GamePrivateData& g = record();
    if (!g.lists.staffList) {
      EXPECT_TRUE(kivo::ListCreate(&g.lists.staffList));
    }
    const scripting::Symbol member = Cheater(name);
    SetNumber(member, u"dispToPlayer", disposition);
    wrappers_.push_back(std::make_unique<RTTeskActorWrapper>());
    wrappers_.back()->ScriptObject = member;
    EXPECT_TRUE(kivo::ListAppend(g.lists.staffList, wrappers_.back().get()));
    return member;
  }
  // What the object heard since the last call, once its queued events have run (one a pass).
  std::string Heard(scripting::Symbol object) {
    for (int pass = 0; pass < 4; ++pass) RunOnePass(object);
    Cell text{};
    scripting::SymbolReadAttribute(varno(), vm(), object, u"heard", scripting::kWholeAttribute, varno::kTypeString,
                                   &text);
    const std::string heard = text.value.text ? platform::ToUtf8(text.value.text) : "";
    core().ArrayFree(nullptr, text.value.text);
    SetText(object, u"heard", u"");
    Listen();
    return heard;
  }

  RTSuccess PressAt(int32_t x, int32_t y) { return kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, x, y); }
  // A press in the middle of the control (in a list box, on the row; on a slider, at the step).
  RTSuccess PressOn(const char16_t* name, int32_t row = -1) {
    gui::TeskIWidget* control = form_->FindWidgetByName(name);
    EXPECT_NE(control, nullptr) << platform::ToUtf8(name);
    if (!control) return 99;
    int32_t x = control->GetX() + control->GetWidth() / 2;
    int32_t y = control->GetY() + control->GetHeight() / 2;
    if (const auto* slider = gui::OfKind<gui::TeskSlider>(control); slider && row >= 0)
      x = control->GetX() + row * (control->GetWidth() / slider->GetStepCount()) + 1;
    else if (row >= 0)
      y = control->GetY() + row * kRowPitch + kRowPitch / 2;
    return PressAt(control->LocalToAbsoluteX(x), control->LocalToAbsoluteY(y));
  }
  // A press on the tab of the page (0 to 3): the tabs stand above the pages, 120 apart.
  RTSuccess Tab(int32_t page) { return PressAt(kFormX + page * 120 + 60, kFormY - 12); }
  RTSuccess Open() {
    record().library->debugKeys = 1;
    record().ScreenMode = game::ScreenWorld;
    return kivo::CallMethod(game(), game::kLevel, game::kKeyDown, 'C', 0u);
  }

  gui::TeskTabPanel* Pages() { return gui::OfKind<gui::TeskTabPanel>(form_->FindWidgetByName(u"MAIN_PANEL")); }
  std::string Text(const char16_t* name, gui::TeskForm* form = nullptr) {
    const gui::TeskLabel* label = gui::OfKind<gui::TeskLabel>((form ? form : form_)->FindWidgetByName(name));
    return label && label->GetText() ? platform::ToUtf8(label->GetText()) : "(none)";
  }
  bool Lit(const char16_t* name) {
    return gui::OfKind<gui::TeskButton>(form_->FindWidgetByName(name))->IsHighlighted() != 0;
  }
  bool Enabled(const char16_t* name) { return form_->FindWidgetByName(name)->IsInactive() == 0; }
  bool Shown(const char16_t* name) { return gui::OfKind<gui::TeskPanel>(form_->FindWidgetByName(name))->IsVisible() != 0; }
  gui::TeskListBox* List(const char16_t* name) { return gui::OfKind<gui::TeskListBox>(form_->FindWidgetByName(name)); }
  std::vector<std::string> Rows(const char16_t* name) {
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < List(name)->ItemCount(); ++i) rows.push_back(platform::ToUtf8(List(name)->ItemAt(i)->GetText()));
    return rows;
  }
  int32_t Slider(const char16_t* name) { return gui::OfKind<gui::TeskSlider>(form_->FindWidgetByName(name))->GetPosition(); }
  void SetLabelText(const char16_t* name, const char16_t* text) {
    gui::OfKind<gui::TeskLabel>(form_->FindWidgetByName(name))->SetText(text);
  }
  // Takes the named control out of the form.
  void Remove(const char16_t* name) {
    gui::TeskIWidget* control = form_->FindWidgetByName(name);
    ASSERT_NE(control, nullptr);
    if (gui::WidgetChildren* siblings = control->GetParent() ? gui::ChildrenOf(*control->GetParent()) : nullptr)
      siblings->Remove(control);
    gui::DestroyWidgetTree(control);
  }

  gui::TeskForm* form_ = nullptr;
  scripting::Symbol game_ = nullptr;
  scripting::Symbol player_ = nullptr;
  std::vector<std::unique_ptr<RTTeskActorWrapper>> wrappers_;
};

// C opens the panel only with the debug keys and no screen open: mode 26, the game paused, page 0
// shown whichever page was current.
TEST_F(CheatPanel, TheCKeyOpensThePausedPanelOnItsFirstPage) {
  record().ScreenMode = game::ScreenWorld;
  kivo::CallMethod(game(), game::kLevel, game::kKeyDown, 'C', 0u);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld) << "debug keys off";
  record().library->debugKeys = 1;
  record().ScreenMode = game::ScreenGameMenu;
  kivo::CallMethod(game(), game::kLevel, game::kKeyDown, 'c', 0u);
  EXPECT_EQ(record().ScreenMode, game::ScreenGameMenu);
  EXPECT_EQ(record().paused, 0u);

  Pages()->SelectPage(2);
  Open();
  EXPECT_EQ(record().ScreenMode, game::ScreenCheat);
  EXPECT_EQ(record().paused, 1u);
  EXPECT_EQ(Pages()->GetCurrentPage(), Pages()->PageAt(0));
  EXPECT_EQ(Heard(game_), "OnPause;");
}

// A skill v stands at slider position v - 1 (0 at least, the last step at most) and reads "v"; a
// filled page has its Set button dark.
TEST_F(CheatPanel, TheSkillsPageShowsEachBaseSkill) {
  SetElement(player_, u"baseSkills", 0, 0);
  SetElement(player_, u"baseSkills", 1, 12);
  SetElement(player_, u"baseSkills", 2, 4);
  gui::OfKind<gui::TeskButton>(form_->FindWidgetByName(u"SK_SET_BUTTON"))->SetHighlighted(1);
  Open();
  EXPECT_EQ(Slider(u"SK_CAR_SDR"), 0);
  EXPECT_EQ(Text(u"SK_CAR"), "0");
  EXPECT_EQ(Slider(u"SK_TOX_SDR"), 9);
  EXPECT_EQ(Text(u"SK_TOX"), "12");
  EXPECT_EQ(Slider(u"SK_NEU_SDR"), 3);
  EXPECT_FALSE(Lit(u"SK_SET_BUTTON"));
}

// A slider's step shows as the skill and lights Set; Set runs "SetSkills" (Cardiology, General
// Surgery, Toxicology, Neurosurgery, Pediatrics, Orthopedics), then raises "OnSetSkillsCheatMenu",
// lit or not.
TEST_F(CheatPanel, TheSkillSlidersAndSetWriteTheSkillsBack) {
  for (uint32_t i = 0; i < 6; ++i) SetElement(player_, u"baseSkills", i, static_cast<int32_t>(i) + 2);
  Open();
  Heard(game_);
  ASSERT_EQ(PressOn(u"SK_CAR_SDR", 0), kRTSuccess);
  EXPECT_EQ(Text(u"SK_CAR"), "1");
  EXPECT_TRUE(Lit(u"SK_SET_BUTTON"));
  ASSERT_EQ(PressOn(u"SK_SET_BUTTON"), kRTSuccess);
  EXPECT_FALSE(Lit(u"SK_SET_BUTTON"));
  EXPECT_EQ(Heard(player_), "SetSkills 1 5 3 4 6 7;OnSetSkillsCheatMenu;");
  ASSERT_EQ(PressOn(u"SK_SET_BUTTON"), kRTSuccess);
  EXPECT_EQ(Heard(player_), "SetSkills 1 5 3 4 6 7;OnSetSkillsCheatMenu;");
}

// Perk slots show the player's perks by name, "empty" beyond them; a fifth perk shows nowhere.
// The list holds the game's perks in order, hidden, and the arrows are enabled.
TEST_F(CheatPanel, ThePerksPageShowsTheSlotsAndTheGamesPerks) {
  OfferPerks({u"Gypsy Rose", u"Intern's Luck", u"Lucky Penny"});
  struct Row {
    std::vector<const char16_t*> held;
    std::vector<std::string> labels;
  };
  const Row rows[] = {
      {{}, {"empty", "empty", "empty", "empty"}},
      {{u"A", u"B"}, {"A", "B", "empty", "empty"}},
      {{u"A", u"B", u"C", u"D"}, {"A", "B", "C", "D"}},
      {{u"A", u"B", u"C", u"D", u"E"}, {"A", "B", "C", "D"}},
  };
  Open();
  for (const Row& row : rows) {
    record().playerObject = player_ = Cheater(u"Player");
    for (const char16_t* name : row.held) Hold(player_, {name});
    ASSERT_EQ(Tab(1), kRTSuccess);
    std::vector<std::string> labels;
    for (const char16_t* label : {u"PERK_LBL_1", u"PERK_LBL_2", u"PERK_LBL_3", u"PERK_LBL_4"}) labels.push_back(Text(label));
    EXPECT_EQ(labels, row.labels) << row.held.size() << " perks";
    ASSERT_EQ(Tab(0), kRTSuccess);
  }
  ASSERT_EQ(Tab(1), kRTSuccess);
  EXPECT_EQ(Rows(u"PERK_LIST"), (std::vector<std::string>{"Gypsy Rose", "Intern's Luck", "Lucky Penny"}));
  EXPECT_FALSE(Shown(u"PERK_LIST_PNL"));
  for (const char16_t* arrow : {u"PERK_ARW_1", u"PERK_ARW_2", u"PERK_ARW_3", u"PERK_ARW_4"}) EXPECT_TRUE(Enabled(arrow));
}

// An arrow opens the list level with itself for its slot; a row goes into that slot and lights Set;
// Set empties the player's list, then gives "SetPerkList" the named game perks in slot order
// ("empty" and unknown names left out), and the specials bar shows them.
TEST_F(CheatPanel, APickedPerkGoesIntoItsSlotAndSetWritesTheSlotsBack) {
  OfferPerks({u"Gypsy Rose", u"Intern's Luck", u"Lucky Penny"});
  Hold(player_, {u"Lucky Penny", u"Lucky Penny"});
  Open();
  ASSERT_EQ(Tab(1), kRTSuccess);
  ASSERT_EQ(PressOn(u"PERK_ARW_3"), kRTSuccess);
  EXPECT_TRUE(Shown(u"PERK_LIST_PNL"));
  EXPECT_FALSE(Enabled(u"PERK_ARW_1"));
  EXPECT_EQ(form_->FindWidgetByName(u"PERK_LIST_PNL")->GetY(), form_->FindWidgetByName(u"PERK_ARW_3")->GetY());
  EXPECT_EQ(record().pickTargetLabel, 3u);
  ASSERT_EQ(PressOn(u"PERK_LIST", 0), kRTSuccess);
  EXPECT_EQ(Text(u"PERK_LBL_3"), "Gypsy Rose");
  EXPECT_FALSE(Shown(u"PERK_LIST_PNL"));
  EXPECT_TRUE(Enabled(u"PERK_ARW_1"));
  EXPECT_EQ(List(u"PERK_LIST")->GetSelectedIndex(), -1);
  EXPECT_TRUE(Lit(u"PERK_SET_BUTTON"));

  SetLabelText(u"PERK_LBL_1", u"EMPTY");
  SetLabelText(u"PERK_LBL_2", u"No Such Perk");
  SetLabelText(u"PERK_LBL_4", u"intern's luck");
  ASSERT_EQ(PressOn(u"PERK_SET_BUTTON"), kRTSuccess);
  EXPECT_EQ(Heard(player_), "SetPerkList 0: Gypsy Rose Intern's Luck;");
  EXPECT_FALSE(Lit(u"PERK_SET_BUTTON"));
  EXPECT_EQ(Text(u"PERK_LBL_1", record().forms.specials), "Gypsy Rose");
  EXPECT_EQ(Text(u"PERK_LBL_2", record().forms.specials), "Intern's Luck");
}

// The general experience shows with six decimals; up and down step by 10 without bounds (the
// general one from its whole part); Set runs "SetExp" with the real first and sets the HUD's star.
TEST_F(CheatPanel, TheExperiencePageStepsAndWritesTheExperienceBack) {
  Open();
  ASSERT_EQ(Tab(2), kRTSuccess);
  EXPECT_EQ(Text(u"EXP_GENERAL"), "0.000000");
  SetReal(player_, u"expGeneral", 12.5f);
  SetElement(player_, u"expSpecific", 0, 5);
  SetElement(player_, u"expSpecific", 3, 40);
  ASSERT_EQ(Tab(2), kRTSuccess);
  EXPECT_EQ(Text(u"EXP_GENERAL"), "12.500000");
  EXPECT_EQ(Text(u"EXP_CAR"), "5");
  ASSERT_EQ(PressOn(u"EXP_CAR_DOWN"), kRTSuccess);
  EXPECT_EQ(Text(u"EXP_CAR"), "-5");
  EXPECT_TRUE(Lit(u"EXP_SET_BUTTON"));
  ASSERT_EQ(PressOn(u"EXP_SET_BUTTON"), kRTSuccess);
  EXPECT_FALSE(Lit(u"EXP_SET_BUTTON"));
  EXPECT_EQ(Heard(player_), "SetExp 12.500000 40 0 0 0 -5 0;");
  ASSERT_EQ(PressOn(u"EXP_GENERAL_UP"), kRTSuccess);
  EXPECT_EQ(Text(u"EXP_GENERAL"), "22");
  SetLabelText(u"EXP_ORT", u"2147483645");
  ASSERT_EQ(PressOn(u"EXP_ORT_UP"), kRTSuccess);
  EXPECT_EQ(Text(u"EXP_ORT"), "-2147483641") << "wraps as the script's numbers do";
}

// The star words after Set: (trunc(g) mod 100) div 20 stars, level trunc(0.01 g), the level-up
// star when 0.01 g passes the level with no star; a negative g counts as 0.
TEST_F(CheatPanel, SettingTheExperienceSetsTheStarsAndTheLevel) {
  struct Row {
    const char16_t* general;
    uint32_t levelBefore;
    uint32_t stars;
    uint32_t level;
  };
  const Row rows[] = {{u"250", 0, 2, 2}, {u"110", 1, 5, 1}, {u"100", 1, 0, 1},
                      {u"-30", 0, 0, 0}, {u"-150", 0, 0, 0}, {u"1e30", 0, 2, 2147483647}};
  Open();
  ASSERT_EQ(Tab(2), kRTSuccess);
  for (const Row& row : rows) {
    record().expStars.level = row.levelBefore;
    SetLabelText(u"EXP_GENERAL", row.general);
    ASSERT_EQ(PressOn(u"EXP_SET_BUTTON"), kRTSuccess);
    EXPECT_EQ(record().expStars.stars, row.stars) << platform::ToUtf8(row.general);
    EXPECT_EQ(record().expStars.level, row.level) << platform::ToUtf8(row.general);
  }
  EXPECT_NE(Heard(player_).find("SetExp -150.000000 "), std::string::npos) << "the script still gets g";
}

// Page 3 empties the name and value, keeps the pick and a lit Set, and waits for a pick to enable up
// and down; a pick shows the member's disposition; up and down stop at 399 and -399 on their own
// side only; a lit Set sends the difference with the player's name.
TEST_F(CheatPanel, TheStaffPageEditsAndSendsADisposition) {
  SetNumber(player_, u"prestige", 120);
  const scripting::Symbol ann = AddStaff(u"Ann", 395);
  const scripting::Symbol bob = AddStaff(u"Bob", -500);
  record().cheatStaffIndex = 1;
  Open();
  gui::OfKind<gui::TeskButton>(form_->FindWidgetByName(u"DISP_SET_BUTTON"))->SetHighlighted(1);
  SetLabelText(u"DISP_NAME", u"Old");
  ASSERT_EQ(Tab(3), kRTSuccess);
  EXPECT_EQ(Text(u"DISP_NAME"), "");
  EXPECT_EQ(Text(u"DISP_VALUE"), "");
  EXPECT_EQ(Text(u"PRES_LBL"), "120");
  EXPECT_EQ(record().cheatStaffIndex, 1u);
  EXPECT_TRUE(Lit(u"DISP_SET_BUTTON"));
  EXPECT_FALSE(Enabled(u"DISP_UP"));
  EXPECT_FALSE(Enabled(u"DISP_DOWN"));
  EXPECT_EQ(Rows(u"DISP_STAFF_LIST"), (std::vector<std::string>{"Ann", "Bob"}));

  ASSERT_EQ(PressOn(u"DISP_ARW"), kRTSuccess);
  EXPECT_TRUE(Shown(u"DISP_STAFF_LIST_PANEL"));
  EXPECT_FALSE(Enabled(u"DISP_SET_BUTTON"));
  ASSERT_EQ(PressOn(u"DISP_STAFF_LIST", 0), kRTSuccess);
  EXPECT_EQ(Text(u"DISP_NAME"), "Ann");
  EXPECT_EQ(Text(u"DISP_VALUE"), "395");
  EXPECT_EQ(record().cheatStaffIndex, 0u);
  EXPECT_FALSE(Lit(u"DISP_SET_BUTTON"));
  EXPECT_TRUE(Enabled(u"DISP_UP"));
  EXPECT_FALSE(Shown(u"DISP_STAFF_LIST_PANEL"));
  ASSERT_EQ(PressOn(u"DISP_SET_BUTTON"), kRTSuccess);
  ASSERT_EQ(PressOn(u"DISP_UP"), kRTSuccess);
  EXPECT_EQ(Text(u"DISP_VALUE"), "399");
  ASSERT_EQ(PressOn(u"DISP_UP"), kRTSuccess);
  EXPECT_EQ(Text(u"DISP_VALUE"), "399");
  EXPECT_TRUE(Lit(u"DISP_SET_BUTTON"));
  SetText(player_, u"name", u"Dr. Who");
  ASSERT_EQ(PressOn(u"DISP_SET_BUTTON"), kRTSuccess);
  EXPECT_FALSE(Lit(u"DISP_SET_BUTTON"));

  SetLabelText(u"DISP_VALUE", u"-395");
  ASSERT_EQ(PressOn(u"DISP_DOWN"), kRTSuccess);
  EXPECT_EQ(Text(u"DISP_VALUE"), "-399");
  SetLabelText(u"DISP_VALUE", u"-500");
  ASSERT_EQ(PressOn(u"DISP_UP"), kRTSuccess);
  EXPECT_EQ(Text(u"DISP_VALUE"), "-490");
  ASSERT_EQ(PressOn(u"DISP_ARW"), kRTSuccess);
  ASSERT_EQ(PressOn(u"DISP_STAFF_LIST", 1), kRTSuccess);
  ASSERT_EQ(PressOn(u"DISP_UP"), kRTSuccess);
  SetLabelText(u"DISP_VALUE", u"-500");
  ASSERT_EQ(PressOn(u"DISP_SET_BUTTON"), kRTSuccess);
  EXPECT_EQ(Heard(ann), "Ann AddDispositionToActor 4 Dr. Who;");
  EXPECT_EQ(Heard(bob), "Bob AddDispositionToActor 0 Dr. Who;") << "an unchanged value sends 0";
}

// Without staff the list has no rows. Prestige steps by 10 within 0 to 499, each bound on its own
// side; Set writes it lit or not.
TEST_F(CheatPanel, PrestigeStaysWithinItsBoundsAndIsWrittenBack) {
  Open();
  ASSERT_EQ(Tab(3), kRTSuccess);
  EXPECT_TRUE(Rows(u"DISP_STAFF_LIST").empty()) << "no staff, no rows";
  struct Row {
    const char16_t* before;
    const char16_t* button;
    const char* after;
  };
  for (const Row& row : {Row{u"495", u"PRES_UP", "499"}, Row{u"499", u"PRES_UP", "499"}, Row{u"5", u"PRES_DOWN", "0"},
                         Row{u"600", u"PRES_DOWN", "590"}, Row{u"-20", u"PRES_UP", "-10"}}) {
    SetLabelText(u"PRES_LBL", row.before);
    ASSERT_EQ(PressOn(row.button), kRTSuccess);
    EXPECT_EQ(Text(u"PRES_LBL"), row.after) << platform::ToUtf8(row.before) << " " << platform::ToUtf8(row.button);
    EXPECT_TRUE(Lit(u"PRES_SET_BUTTON"));
  }
  ASSERT_EQ(PressOn(u"PRES_SET_BUTTON"), kRTSuccess);
  ASSERT_EQ(PressOn(u"PRES_SET_BUTTON"), kRTSuccess);
  EXPECT_FALSE(Lit(u"PRES_SET_BUTTON"));
  EXPECT_EQ(Heard(player_), "SetPrestige -10;SetPrestige -10;");
}

// The buttons beside the pages: the episode's end hands over to the between-episodes screen, the
// lost scenario and OK close the panel, the resets refill with 100; CANCEL after edits writes
// nothing; a press on no control, or on one the table lacks, does nothing.
TEST_F(CheatPanel, TheButtonsBesideThePagesEndCloseAndRefill) {
  Open();
  Heard(game_);
  for (const char16_t* button : {u"COM_RESET", u"ENG_RESET", u"HYG_RESET"}) ASSERT_EQ(PressOn(button), kRTSuccess);
  EXPECT_EQ(Heard(player_),
            "SetComposure 100;SetRestedEnergy 100;SetSatiatedEnergy 100;SetLimbsHygiene 100;SetTorsoHygiene 100;");
  ASSERT_EQ(PressOn(u"SK_CAR_CAPTION"), kRTSuccess);
  EXPECT_EQ(PressAt(kFormX + 900, kFormY + 500), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenCheat);
  EXPECT_EQ(Heard(player_), "");

  ASSERT_EQ(PressOn(u"NEXT_EP"), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenBetweenEpisodes);
  EXPECT_EQ(record().paused, 1u);
  EXPECT_EQ(Heard(player_), "DoEpisodeEndReset;");
  EXPECT_EQ(Heard(game_), "SetEpisodeEndStats;");

  Open();
  ASSERT_EQ(PressOn(u"GAME_OVER"), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  EXPECT_EQ(record().paused, 0u);
  EXPECT_EQ(Heard(game_), "DoScenarioLost;OnUnPause;");

  Open();
  ASSERT_EQ(PressOn(u"SK_CAR_SDR", 5), kRTSuccess);
  ASSERT_EQ(Tab(3), kRTSuccess);
  ASSERT_EQ(PressOn(u"PRES_UP"), kRTSuccess);
  ASSERT_EQ(PressOn(u"CANCEL"), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  EXPECT_EQ(Heard(player_), "");
  EXPECT_EQ(Heard(game_), "OnPause;OnUnPause;");
}

// Each page and action with one of its controls, attributes or list elements taken away does the
// rest; a staff pick or row past a shortened staff list does nothing.
TEST_F(CheatPanel, MissingPiecesAreSkipped) {
  OfferPerks({u"Gypsy Rose"});
  AddStaff(u"Ann", 10);
  Open();
  ASSERT_EQ(Tab(3), kRTSuccess);
  ASSERT_EQ(PressOn(u"DISP_ARW"), kRTSuccess);
  ASSERT_EQ(PressOn(u"DISP_STAFF_LIST", 0), kRTSuccess);
  ASSERT_EQ(PressOn(u"DISP_UP"), kRTSuccess);
  kivo::ListClear(record().lists.staffList);
  ASSERT_EQ(PressOn(u"DISP_SET_BUTTON"), kRTSuccess);
  EXPECT_TRUE(Lit(u"DISP_SET_BUTTON")) << "no member at the index: nothing done";
  ASSERT_EQ(PressOn(u"DISP_ARW"), kRTSuccess);
  ASSERT_EQ(PressOn(u"DISP_STAFF_LIST", 0), kRTSuccess);
  EXPECT_TRUE(Shown(u"DISP_STAFF_LIST_PANEL")) << "a row past the list: nothing done";

  record().playerObject = player_ = NewThing();  // no skills, perks, experience or prestige
  for (int32_t page : {0, 1, 2, 3}) ASSERT_EQ(Tab(page), kRTSuccess);
  EXPECT_EQ(Text(u"SK_CAR"), "0") << "a missing element reads 0";
  EXPECT_EQ(Text(u"PERK_LBL_1"), "empty");
  for (const char16_t* control : {u"SK_TOX", u"PERK_LIST", u"EXP_GENERAL", u"DISP_STAFF_LIST", u"PRES_LBL", u"MAIN_PANEL"}) {
    Remove(control);
    for (int32_t page : {0, 1, 2, 3}) Tab(page);
    for (const char16_t* button : {u"SK_SET_BUTTON", u"PERK_SET_BUTTON", u"EXP_SET_BUTTON", u"PRES_SET_BUTTON"})
      if (form_->FindWidgetByName(button)) PressOn(button);
  }
  EXPECT_EQ(record().ScreenMode, game::ScreenCheat);
}

// Opening the panel again and again, with a perk pick and every tab, leaves no memory block or
// script object behind.
TEST_F(CheatPanel, OpeningsKeepTheLiveBlocksAndScriptObjectsFlat) {
  OfferPerks({u"Gypsy Rose", u"Intern's Luck"});
  Hold(player_, {u"Lucky Penny"});
  AddStaff(u"Ann", 10);
  auto openings = [&](int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(Open(), kRTSuccess);
      for (int32_t page : {1, 2, 3, 0}) ASSERT_EQ(Tab(page), kRTSuccess);
      ASSERT_EQ(Tab(1), kRTSuccess);
      ASSERT_EQ(PressOn(u"PERK_ARW_2"), kRTSuccess);
      ASSERT_EQ(PressOn(u"PERK_LIST", i % 2), kRTSuccess);
      ASSERT_EQ(PressOn(u"PERK_SET_BUTTON"), kRTSuccess);
      ASSERT_EQ(PressOn(u"OK"), kRTSuccess);
    }
    Heard(player_);
    Heard(game_);
  };
  openings(100);
  uint32_t blocks = 0, bytes = 0, blocksAfter = 0, bytesAfter = 0, symbols = 0, symbolsAfter = 0;
  core().GetMemoryStats(nullptr, &blocks, &bytes);
  scripting::VMCollectorGetSymbolCount(varno(), vm(), &symbols);
  openings(100);
  core().GetMemoryStats(nullptr, &blocksAfter, &bytesAfter);
  scripting::VMCollectorGetSymbolCount(varno(), vm(), &symbolsAfter);
  EXPECT_EQ(blocksAfter, blocks);
  EXPECT_EQ(bytesAfter, bytes);
  EXPECT_EQ(symbolsAfter, symbols);
}

}  // namespace
}  // namespace gametest
