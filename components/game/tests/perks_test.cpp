// Super powers, the perk bar and its icons, the active perks' column and the edict rows over the
// game's own forms (the master icons, the specials bar, the info screen and the edict box).
#include <gtest/gtest.h>

#include <filesystem>

#include "active_perks.h"
#include "build_paths.h"
#include "edict_rows.h"
#include "game_context.h"
#include "notices.h"
#include "gui_skin.h"
#include "host/temp_dir.h"
#include "kivo/support/format.h"
#include "hud_fixture.h"
#include "label.h"
#include "list_box_item.h"
#include "perk_bar.h"
#include "perk_icon_table.h"
#include "perk_icons.h"
#include "percent_bar.h"
#include "platform/utf.h"
#include "refresh_super_powers.h"
#include "super_powers.h"
#include "tesk/game_slots.h"
#include "widget_kind.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

// Drives the game's script calls and draw functions against a scripted "Doc" player and checks
// what lands in the record, on the real forms' labels and icons, and in recorded draw calls. Perks
// loads the four forms, opens a window, runs startup and makes a fresh Doc the record's player,
// with no perks and an empty "heard" log. Helpers read that log, which the Doc's UpdatePowers
// event appends to, and compare a form's icon with a master icon by texture id and UV rectangle.
// Drawn state is checked by parsing recorded calls into names and numbers. EdictRows adds helpers
// that add and end edicts and find each drawn row's top from its swatch vertices.
const std::vector<std::pair<const char*, const char*>> kRealForms = {{"MENU_ICONS_1", "menu_icons_1.json"},
                                                                     {"MENU_SPECIALS", "menu_specials.json"},
                                                                     {"MENU_INFO_SCREEN", "menu_info_screen.json"},
                                                                     {"MENU_EDICT_BOX", "menu_edict_box.json"}};

// A doctor with perks: each perk a Thing with its name; the events it hears, in order.
constexpr char kDoctorSource[] = R"(Doc is Probe;

attributes
{
  perkList is list;
  superPower1 is number;
  superPower2 is number;
  superPower3 is number;
}

method GivePerk(perk is Thing)
{
  perkList = perkList + [perk];
}

method ClearPerks()
{
  cleared is list;
  perkList = cleared;
}

' The arguments stand in the order they were pushed: the mode, then slots 3, 2 and 1.
event UpdatePowers(first is number, second is number, third is number, mode is number)
{
  heard = heard + "UpdatePowers " + mode + " " + third + " " + second + " " + first + ";";
}
)";

class Perks : public GameTest {
 protected:
  // Loads each listed form from its JSON file in the build's forms directory, so the tests run
  // against the game's own layouts and widget names.
  std::vector<ResourceItem> Resources() const override {
    return ResourcesWithForms(kRealForms, tesk::BuildPath(GAME_FORMS_DIR));
  }
  // Registers kDoctorSource under the class name that SetUp later instantiates with
  // NewObjectOf(u"Doc").
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override { return {{"Doc", kDoctorSource}}; }

  void SetUp() override {
    GameTest::SetUp();
    // Stops here if the base setup failed fatally, so no later step touches a vm or core that
    // never came up.
    if (HasFatalFailure()) return;
    GiveWindow(1024, 1024, 768);
    // Startup has to succeed before the player object is made, and its result is asserted so a
    // broken startup fails every test at once.
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess);
    player_ = NewObjectOf(u"Doc");
    // Points the record at this vm and this Doc, so the game code under test reads and writes the
    // Doc's attributes.
    record().vm = vm();
    record().playerObject = player_;
    // Each test starts with no perks and an empty heard log, so Heard() returns only what that
    // test caused.
    RunMethod(u"ClearPerks");
    SetText(player_, u"heard", u"");
  }

  // The skin of the test's process (its shared stream copies widgets) goes before the core.
  void TearDown() override {
    gui::ReleaseGuiSkin();
    GameTest::TearDown();
  }
  // Starts recording just before `draw`, so calls made during setup stay out, then parses each
  // recorded line into a Call with a name and numeric arguments.
  std::vector<Call> Calls(const std::function<void()>& draw) {
    StartRecording();
    draw();
    std::vector<Call> calls;
    for (const std::string& line : Recorded()) calls.push_back(ParseCall(line));
    return calls;
  }
  const game::ScreenForms& forms() { return record().forms; }
  // Sets a fresh context on the player, runs the named method, then pops the argument stack so the
  // next run starts clean; an ASSERT failure here ends only this helper, not the calling test.
  void RunMethod(const char16_t* name) {
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), player_, u"Switchboard", 0));
    ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), player_, name, 1));
    scripting::ArgPopStack(varno(), vm());
  }
  // Clears the list first, so the perks held are exactly `names` in that order; each perk is a new
  // Thing whose name attribute is pushed as GivePerk's argument.
  void GivePerks(std::vector<const char16_t*> names) {
    RunMethod(u"ClearPerks");
    for (const char16_t* name : names) {
      scripting::Symbol perk = NewThing();
      SetText(perk, u"name", name);
      ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), player_, u"Switchboard", 0));
      ASSERT_TRUE(scripting::ArgPushObject(varno(), vm(), perk));
      ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), player_, u"GivePerk", 1));
      scripting::ArgPopStack(varno(), vm());
    }
  }
  std::string Heard() {
    // Runs one pass first so events queued by the game, such as UpdatePowers, have fired and
    // appended their text.
    RunOnePass(player_);
    varno::RTVarnoConstantValue value{};
    std::string heard;
    // Returns an empty string when the read fails or yields no text; otherwise the text is copied
    // out and the array the read returned is freed.
    if (scripting::SymbolReadAttribute(varno(), vm(), player_, u"heard", scripting::kWholeAttribute, varno::kTypeString,
                                       &value) &&
        value.value.text) {
      heard = platform::ToUtf8(value.value.text);
      core().ArrayFree(nullptr, value.value.text);
    }
    // Emptying the log after each read means every call returns only the entries made since the
    // last one.
    SetText(player_, u"heard", u"");
    return heard;
  }
  static std::string Text(const gui::TeskForm* form, const char16_t* name) {
    const auto* label = gui::OfKind<gui::TeskLabel>(form->FindWidgetByName(name));
    // An absent widget, or one that is not a label, yields "(missing)", so a failure message shows
    // it instead of the test crashing.
    return label ? platform::ToUtf8(label->GetText()) : "(missing)";
  }
  static gui::TeskIcon* Icon(const gui::TeskForm* form, const char16_t* name) {
    // Null when the form has no widget of that name or the widget is not an icon.
    return gui::OfKind<gui::TeskIcon>(form->FindWidgetByName(name));
  }
  // Whether the form's icon shows the template's picture (its texture and rectangle).
  bool Shows(const gui::TeskForm* form, const char16_t* name, const char16_t* templateName) {
    const gui::TeskIcon* icon = Icon(form, name);
    const gui::TeskIcon* master = Icon(forms().icons, templateName);
    // A missing icon on either form counts as not shown, so a wrong name fails the check.
    if (!icon || !master) return false;
    const gui::UvRect& a = icon->GetUVRect();
    const gui::UvRect& b = master->GetUVRect();
    return icon->GetTextureId() == master->GetTextureId() && a.left == b.left && a.top == b.top && a.right == b.right &&
           a.bottom == b.bottom;
  }
  // The script call takes twelve numbers: the six given, followed by six zeros.
  void SetSkills(std::array<int32_t, 6> numbers) {
    std::vector<Cell> cells;
    for (int32_t n : numbers) cells.push_back(NumberCell(n));
    for (int i = 0; i < 6; ++i) cells.push_back(NumberCell(0));
    ASSERT_EQ(CallScript(game::kSetSkillNumbers, cells), kRTSuccess);
  }
  // Passes the three slot power indexes, slot 1 first, to the script call that equips them.
  void Equip(int32_t a, int32_t b, int32_t c) {
    ASSERT_EQ(CallScript(game::kUpdatePowersC, {NumberCell(a), NumberCell(b), NumberCell(c)}), kRTSuccess);
  }
  // The record's equipped power indexes in slot order; the tests expect -1 for a free slot.
  std::vector<int32_t> Equipped() {
    std::vector<int32_t> indexes;
    for (const game::EquippedPower& power : record().equippedPowers) indexes.push_back(power.index);
    return indexes;
  }

  // The Doc object made in SetUp; null before it runs.
  scripting::Symbol player_ = nullptr;
};

// Upper-casing only ASCII letters (subtracting 32 maps 'a'..'z' onto 'A'..'Z') shows that the name
// lookup ignores case.
TEST_F(Perks, EveryPerkNameInAnyCaseGetsItsTemplateAndAnyOtherTheQuestionMark) {
  for (const game::PerkIconRow& row : game::kPerkIcons) {
    std::u16string shouted = row.perk;
    for (char16_t& unit : shouted)
      if (unit >= u'a' && unit <= u'z') unit -= 32;
    gui::TeskIcon* icon = nullptr;
    ASSERT_EQ(game::GetPerkIconName(game(), shouted.c_str(), &icon), kRTSuccess);
    ASSERT_NE(icon, nullptr) << platform::ToUtf8(row.perk);
    EXPECT_EQ(platform::ToUtf8(icon->GetName()), platform::ToUtf8(row.icon));
  }
  // An unknown name, an empty string and a null pointer all still return an icon, namely the
  // question mark; the return code is not checked for these.
  for (const char16_t* other : {u"Nurse's Towelettes!", u"", static_cast<const char16_t*>(nullptr)}) {
    gui::TeskIcon* icon = nullptr;
    game::GetPerkIconName(game(), other, &icon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(platform::ToUtf8(icon->GetName()), "SMALL_SA_QUESTION");
  }
}

// For each set of base skills the list holds the powers those skills meet, in table order, then
// one "empty" row; the all -1 case shows that negative skills meet nothing.
TEST_F(Perks, ThePowerListHoldsWhatTheBaseSkillsMeetWithTheirIconsThenEmpty) {
  const struct {
    std::array<int32_t, 6> base;
    std::vector<std::string> rows;
  } cases[] = {{{0, 0, 2, 3, 3, 0}, {"Force of Will", "No-Life", "Golf", "empty"}},
               {{0, 0, 2, 1, 1, 0}, {"No-Life", "empty"}},
               {{0, 0, 0, 0, 0, 0}, {"empty"}},
               {{-1, -1, -1, -1, -1, -1}, {"empty"}}};
  RunMethod(u"MakeLists");
  auto* list = gui::OfKind<gui::TeskListBox>(forms().specials->FindWidgetByName(u"SP_LIST"));
  ASSERT_NE(list, nullptr);
  for (const auto& c : cases) {
    // Each case writes all six base skills into the player's baseSkills array before filling.
    for (uint32_t i = 0; i < 6; ++i) SetElement(player_, u"baseSkills", i, c.base[i]);
    // Selecting row 0 first lets the final check show that filling resets the selection to -1.
    list->SetSelectedIndex(0);
    ASSERT_EQ(game::FillSuperPowerList(game(), list), kRTSuccess);
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < list->ItemCount(); ++i) {
      const gui::TeskListBoxItem* item = list->ItemAt(i);
      rows.push_back(platform::ToUtf8(item->GetText()));
      if (rows.back() == "empty") {
        EXPECT_EQ(item->GetIcon(), nullptr);
        continue;
      }
      int32_t power = -1;
      // Maps the row's text back to a power index and then to that power's template, so icons are
      // compared by template name; each must also sit at x 0.
      game::SuperPowerIndex(game(), item->GetText(), &power);
      gui::TeskIcon* master = nullptr;
      game::SuperPowerIconTemplate(game(), power, &master);
      ASSERT_NE(item->GetIcon(), nullptr) << rows.back();
      EXPECT_EQ(std::u16string(item->GetIcon()->GetName()), std::u16string(master->GetName()));
      EXPECT_EQ(item->GetIcon()->GetX(), 0);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
  }
}

TEST_F(Perks, RecheckFreesWhatTheSkillsNoLongerMeetAndAlwaysTellsTheScript) {
  SetSkills({0, 0, 7, 8, 5, 0});
  Equip(1, 8, 14);  // Dominating Force of Will asks pediatrics 6
  // Slot 1 (index 1) fails the skill check and becomes -1, while 8 and 14 stay equipped.
  ASSERT_EQ(CallScript(game::kRecheckSPRequirements), kRTSuccess);
  EXPECT_EQ(Equipped(), (std::vector<int32_t>{-1, 8, 14}));
  // The Doc prints mode 0, then slots 3, 2 and 1, which gives "14 8 -1" for slots {-1, 8, 14}.
  EXPECT_EQ(Heard(), "UpdatePowers 0 14 8 -1;");
  // A freed slot shows "empty" and the question-mark icon on both the info screen and the specials
  // bar.
  EXPECT_EQ(Text(forms().info, u"IN_TAB_SP1"), "empty");
  EXPECT_EQ(Text(forms().specials, u"SP_LBL_1"), "empty");
  EXPECT_TRUE(Shows(forms().info, u"IN_TAB_EXP_SP_ICON_1", u"SMALL_SA_QUESTION"));
  EXPECT_TRUE(Shows(forms().specials, u"SP_ICON_1", u"SMALL_SA_QUESTION"));

  Equip(1, 15, 8);  // both advanced powers fail; No-Life stays
  ASSERT_EQ(CallScript(game::kRecheckSPRequirements), kRTSuccess);
  EXPECT_EQ(Equipped(), (std::vector<int32_t>{-1, -1, 8}));
  EXPECT_EQ(Heard(), "UpdatePowers 0 8 -1 -1;");

  Equip(99, -5, 16);  // outside the table: free
  // Out-of-table indexes are already -1 straight after equipping, before any recheck; the recheck
  // below still sends an UpdatePowers event.
  EXPECT_EQ(Equipped(), (std::vector<int32_t>{-1, -1, -1}));
  ASSERT_EQ(CallScript(game::kRecheckSPRequirements), kRTSuccess);
  EXPECT_EQ(Heard(), "UpdatePowers 0 -1 -1 -1;");
}

TEST_F(Perks, TheSlotsShowThePlayersPowersOnBothScreensAndEmptyOutsideTheTable) {
  const struct {
    int32_t power;
    const char* name;
    const char16_t* icon;
  } slots[] = {{14, "Golf", nullptr}, {-1, "empty", u"SMALL_SA_QUESTION"}, {16, "empty", u"SMALL_SA_QUESTION"}};
  // Sets the player's superPower1..3 attributes; these, not the record's slots, decide what the
  // refresh shows.
  for (uint32_t n = 0; n < 3; ++n) SetNumber(player_, kivo::Format(u"superPower%d", n + 1).c_str(), slots[n].power);
  // Putting 3 into every record slot lets the last check show that the refresh leaves the record's
  // slots untouched.
  Equip(3, 3, 3);
  ASSERT_EQ(CallScript(game::kRefreshSuperPowersC), kRTSuccess);
  gui::TeskIcon* golf = nullptr;
  game::SuperPowerIconTemplate(game(), 14, &golf);
  ASSERT_NE(golf, nullptr);
  for (uint32_t n = 0; n < 3; ++n) {
    // A null icon in the table means Golf's template, which is looked up at run time because its
    // name is not fixed here.
    const char16_t* icon = slots[n].icon ? slots[n].icon : golf->GetName();
    EXPECT_EQ(Text(forms().info, kivo::Format(u"IN_TAB_SP%d", n + 1).c_str()), slots[n].name);
    EXPECT_EQ(Text(forms().specials, kivo::Format(u"SP_LBL_%d", n + 1).c_str()), slots[n].name);
    EXPECT_TRUE(Shows(forms().info, kivo::Format(u"IN_TAB_EXP_SP_ICON_%d", n + 1).c_str(), icon)) << n;
    EXPECT_TRUE(Shows(forms().specials, kivo::Format(u"SP_ICON_%d", n + 1).c_str(), icon)) << n;
  }
  EXPECT_EQ(Equipped(), (std::vector<int32_t>{3, 3, 3})) << "the record's slots are the script's to set";
}

TEST_F(Perks, RequirementRowsShowLevelPercentAndBarAndKeepTheirTextForEmpty) {
  auto* list = gui::OfKind<gui::TeskListBox>(forms().info->FindWidgetByName(u"IN_TAB_EXP_REQ_LIST"));
  ASSERT_NE(list, nullptr);
  // Clearing the rows leaves only the two added below, so index 0 is golf and index 1 is "empty".
  list->Clear();  // the form's own rows name the sixteen powers
  list->AddItem(u"golf");  // neurosurgery 2, general surgery 2, pediatrics 3
  list->AddItem(u"empty");
  auto bar = [&](const char16_t* name) {
    return gui::OfKind<gui::TeskPercentBar>(forms().info->FindWidgetByName(name))->GetPercent();
  };
  list->SetSelectedIndex(0);
  // With 999 experience the third requirement row reads level 3, 33% and a bar at 33; raising it
  // to 1500 gives 100% and a full bar.
  record().skillExp[4] = 999;
  ASSERT_EQ(game::ShowSuperPowerRequirements(game()), kRTSuccess);
  EXPECT_EQ(Text(forms().info, u"IN_TAB_EXP_REQ_LBL_3TXT"), "3");
  EXPECT_EQ(Text(forms().info, u"IN_TAB_EXP_REQ_TXT3"), "33%");
  EXPECT_EQ(bar(u"IN_TAB_EXP_REQ_PB_3"), 33u);
  EXPECT_TRUE(Shows(forms().info, u"IN_TAB_EXP_REQ_LBL_3", u"PED_LBL_ICON"));
  // Row 1 carries the neurosurgery icon, matching the first skill golf requires.
  EXPECT_TRUE(Shows(forms().info, u"IN_TAB_EXP_REQ_LBL_1", u"NEU_LBL_ICON"));
  record().skillExp[4] = 1500;
  game::ShowSuperPowerRequirements(game());
  EXPECT_EQ(Text(forms().info, u"IN_TAB_EXP_REQ_TXT3"), "100%");
  EXPECT_EQ(bar(u"IN_TAB_EXP_REQ_PB_3"), 100u);

  list->SetSelectedIndex(1);  // "empty": the rows keep what they show
  game::ShowSuperPowerRequirements(game());
  EXPECT_EQ(Text(forms().info, u"IN_TAB_EXP_REQ_TXT3"), "100%");

  // A power asking four skills writes the third and the fourth into row 3.
  record().superPowerLevels[14][0] = 4;
  list->SetSelectedIndex(0);
  game::ShowSuperPowerRequirements(game());
  // With the first requirement's level set to 4, row 1's level label reads 4 while rows 2 and 3
  // keep 2 and 3.
  EXPECT_EQ(Text(forms().info, u"IN_TAB_EXP_REQ_LBL_1TXT"), "4");
  EXPECT_EQ(Text(forms().info, u"IN_TAB_EXP_REQ_LBL_2TXT"), "2");
  EXPECT_EQ(Text(forms().info, u"IN_TAB_EXP_REQ_LBL_3TXT"), "3");
  EXPECT_TRUE(Shows(forms().info, u"IN_TAB_EXP_REQ_LBL_3", u"PED_LBL_ICON"));
}

TEST_F(Perks, ThePanelShowsTheFirstFourPerksAndEmptySlotsAndPutsTheListLast) {
  const std::vector<const char16_t*> all = {u"gypsy rose", u"Heroic Measures", u"Intern's Luck", u"Someone's Pen",
                                            u"Magician's Hat"};
  // "Someone's Pen" has no template, so its expected icon is the question mark; "gypsy rose" in
  // lower case still gets the rose.
  const std::vector<const char16_t*> icons = {u"PERK_ROSE", u"PERK_HEROIC", u"PERK_DICE", u"SMALL_SA_QUESTION"};
  // Counts 0, 2, 4 and 5 cover no perks, a partly filled bar, a full bar and more perks than
  // slots.
  for (size_t count : {0, 2, 4, 5}) {
    GivePerks(std::vector<const char16_t*>(all.begin(), all.begin() + count));
    ASSERT_EQ(CallScript(game::kUpdatePerks), kRTSuccess);
    for (int32_t slot = 1; slot <= 4; ++slot) {
      const bool filled = static_cast<size_t>(slot) <= count;
      const std::u16string label = kivo::Format(u"PERK_LBL_%d", slot);
      // Slots past `count` show "empty" and the question mark on both forms.
      EXPECT_EQ(Text(forms().specials, label.c_str()), filled ? platform::ToUtf8(all[slot - 1]) : "empty");
      const char16_t* icon = filled ? icons[slot - 1] : u"SMALL_SA_QUESTION";
      EXPECT_TRUE(Shows(forms().specials, kivo::Format(u"PERK_ICON_%d", slot).c_str(), icon)) << count << slot;
      EXPECT_TRUE(Shows(forms().info, kivo::Format(u"SP_PERK_0%d", slot).c_str(), icon)) << count << slot;
    }
    const gui::TeskIWidget* list = forms().specials->FindWidgetByName(u"SP_LIST_PANEL");
    const auto* parent = gui::OfKind<gui::TeskPanel>(list->GetParent());
    ASSERT_NE(parent, nullptr);
    // After every update SP_LIST_PANEL has to be the last child of its parent panel.
    EXPECT_EQ(parent->ChildAt(parent->Children().Count() - 1), list);
  }
  EXPECT_EQ(Text(forms().specials, u"PERK_LBL_4"), "Someone's Pen") << "the fifth shows nowhere";
}

TEST_F(Perks, TheBarGoesInactiveButItsLabelsAndTheListPanelStay) {
  const std::vector<const char16_t*> switched = {
      u"BOLT_ICON", u"PERK_1", u"PERK_2", u"PERK_3", u"PERK_4", u"PERK_ICON_1", u"PERK_ICON_2", u"PERK_ICON_3",
      u"PERK_ICON_4", u"SP_ICON_1", u"SP_ICON_2", u"SP_ICON_3", u"SP_ARW_ICON_1", u"SP_ARW_ICON_2", u"SP_ARW_ICON_3"};
  const std::vector<const char16_t*> kept = {u"PERK_LBL_1", u"PERK_LBL_2", u"PERK_LBL_3", u"PERK_LBL_4",
                                             u"SP_LIST_PANEL"};
  // Disabling and then enabling shows that the switch works both ways and restores every widget it
  // turned off.
  for (uint32_t enabled : {0u, 1u}) {
    ASSERT_EQ(game::SetPerkBarEnabled(game(), enabled), kRTSuccess);
    for (const char16_t* name : switched)
      EXPECT_EQ(forms().specials->FindWidgetByName(name)->IsInactive(), enabled ? 0u : 1u) << platform::ToUtf8(name);
    for (const char16_t* name : kept) EXPECT_EQ(forms().specials->FindWidgetByName(name)->IsInactive(), 0u);
  }
}

// What the active-perk column draws: each textured quad's top-left corner with its left texture
// coordinate, and each yellow bar fill's left edge, top and width.
struct Drawn {
  std::vector<std::array<double, 3>> icons;
  std::vector<std::array<double, 3>> fills;
};
// An icon is a TexCoord that directly follows BeginPrimitive and is followed by a Vertex3; it
// records the vertex's x and y and TexCoord's second argument.
Drawn Column(const std::vector<Call>& calls) {
  Drawn drawn;
  // `i + 2` keeps calls[i + 1] in range, and fills also require `i + 3` to be in range before that
  // call is read.
  for (size_t i = 0; i + 2 < calls.size(); ++i) {
    if (calls[i].name == "TexCoord" && calls[i + 1].name == "Vertex3" && i > 0 && calls[i - 1].name == "BeginPrimitive")
      drawn.icons.push_back({calls[i + 1].args[0], calls[i + 1].args[1], calls[i].args[1]});
    // A fill starts at a SetColorRGBAArray whose arguments are 4, 1, 1, 0, 1; its width is the
    // fourth call's x minus the next call's x.
    if (calls[i].name == "SetColorRGBAArray" && calls[i].args == std::vector<double>{4, 1, 1, 0, 1} && i + 3 < calls.size())
      drawn.fills.push_back({calls[i + 1].args[0], calls[i + 1].args[1], calls[i + 3].args[0] - calls[i + 1].args[0]});
  }
  return drawn;
}

TEST_F(Perks, TheActivePerkColumnShowsEachPerkWithWhatIsLeftAndAtLeastThreeSlots) {
  const double middle = 384, question = 0.0, rose = 0.5;  // the templates' left texture coordinates
  auto column = [&] { return Column(Calls([&] { game::DrawActivePerks(game()); })); };
  Drawn none = column();
  // With no perks there are three question-mark slots at x 15, stepping 70 pixels down from y 384:
  // 384, 454 and 524.
  EXPECT_EQ(none.icons, (std::vector<std::array<double, 3>>{
                            {15, middle, question}, {15, middle + 70, question}, {15, middle + 140, question}}));
  EXPECT_TRUE(none.fills.empty());

  // Adding the same name twice, in different case, gives two separate entries, both shown with the
  // rose.
  for (const char16_t* perk : {u"Gypsy Rose", u"gypsy rose"})
    ASSERT_EQ(CallScript(game::kAddActivePerk, {TextCell(perk), NumberCell(5)}), kRTSuccess);
  ASSERT_EQ(CallScript(game::kUpdateActivePerk, {TextCell(u"GYPSY ROSE"), NumberCell(30)}), kRTSuccess);
  const std::vector<Call> calls = Calls([&] { game::DrawActivePerks(game()); });
  Drawn two = Column(calls);
  EXPECT_EQ(two.icons, (std::vector<std::array<double, 3>>{
                           {15, middle, rose}, {15, middle + 70, rose}, {15, middle + 140, question}}));
  // The bar's inside is 38 pixels: 70 % of it and all of it, under each 48-pixel icon.
  EXPECT_EQ(two.fills, (std::vector<std::array<double, 3>>{{21, middle + 54, 26}, {21, middle + 124, 38}}));
  // The free slot's icon comes after lighting and depth testing are back on.
  size_t lastTexCoord = 0, lightingOn = 0;
  // Keeps the index of the last TexCoord and the last EnableLighting(1) call, so their order can
  // be compared.
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].name == "TexCoord") lastTexCoord = i;
    if (calls[i].name == "EnableLighting" && calls[i].args == std::vector<double>{1}) lightingOn = i;
  }
  EXPECT_LT(lightingOn, lastTexCoord);
  // Replaying from dirty states confirms that lighting and depth testing both end up on after the
  // column is drawn.
  const HudStates after = Replay(calls, kDirtyStates);
  EXPECT_EQ(after.lighting, 1);
  EXPECT_EQ(after.depthTest, 1);

  for (const char16_t* perk : {u"Intern's Luck", u"Someone's Pen"})
    ASSERT_EQ(CallScript(game::kAddActivePerk, {TextCell(perk), NumberCell(0)}), kRTSuccess);
  Drawn four = column();
  ASSERT_EQ(four.icons.size(), 4u);
  // With four perks there is no free slot left, so the fourth icon at y 594 belongs to the unknown
  // perk and falls back to the question mark.
  EXPECT_EQ(four.icons[3], (std::array<double, 3>{15, middle + 210, question})) << "no free slot: the unknown perk's";
  // Perks added with 0 still get a fill each, so four perks give four fills.
  EXPECT_EQ(four.fills.size(), 4u);
}

class EdictRows : public Perks {
 protected:
  // The title is passed twice, then the expiry and two zeros.
  void Add(const char16_t* title, float expiry) {
    ASSERT_EQ(CallScript(game::kAddEdict, {TextCell(title), TextCell(title), RealCell(expiry), NumberCell(0),
                                           NumberCell(0)}),
              kRTSuccess);
  }
  // Sets the clock before ending the edict; the tests show the ended row stays drawn until ten
  // seconds after that clock.
  void End(const char16_t* title, double clock) {
    record().gameClock = clock;
    ASSERT_EQ(CallScript(game::kRemoveEdict, {TextCell(title), NumberCell(1)}), kRTSuccess);
  }
  // The tops of the rows drawn at `clock`, found by each row's colour swatch (4 pixels in, 50 high).
  std::vector<double> Rows(double clock) {
    record().gameClock = clock;
    const std::vector<Call> calls = Calls([&] { game::DrawEdictNoFirePanel(game()); });
    std::vector<double> tops;
    // A swatch is two consecutive Vertex3 calls at x 9 whose y values differ by exactly 50; the
    // row's top is the first vertex's y minus 4.
    for (size_t i = 0; i + 1 < calls.size(); ++i)
      if (calls[i].name == "Vertex3" && calls[i + 1].name == "Vertex3" && calls[i].args[0] == 9 &&
          calls[i + 1].args[0] == 9 && calls[i + 1].args[1] - calls[i].args[1] == 50)
        tops.push_back(calls[i].args[1] - 4);
    return tops;
  }
  // Titles in list order, with "*" after each finished edict, so the tests can see where retired
  // rows end up.
  std::vector<std::string> Order() {
    std::vector<std::string> titles;
    for (const game::EdictEntry* edict : kivo::ListItems<game::EdictEntry>(record().lists.edictList))
      titles.push_back(platform::ToUtf8(edict->title) + (edict->finished ? "*" : ""));
    return titles;
  }
  static constexpr double kStep = 124 + 3;  // the template's height and the gap
};

TEST_F(EdictRows, AnEndedRowShowsTenSecondsThenRetiresAndItsFollowersMissOneFrame) {
  EXPECT_TRUE(Calls([&] { game::DrawEdictNoFirePanel(game()); }).empty()) << "no rows: nothing drawn";
  Add(u"A", 100.0f);
  Add(u"B", 200.0f);
  Add(u"C", 300.0f);
  // Rows start at y 100 and step by 127: 100, 227 and 354.
  EXPECT_EQ(Rows(0.0), (std::vector<double>{100, 100 + kStep, 100 + 2 * kStep}));
  End(u"A", 40.0);
  // A ended at 40, so it is still drawn at 49.9, just under ten seconds later.
  EXPECT_EQ(Rows(49.9), (std::vector<double>{100, 100 + kStep, 100 + 2 * kStep}));
  EXPECT_TRUE(Rows(50.0).empty()) << "the frame that retires A draws no row after it";
  EXPECT_EQ(Order(), (std::vector<std::string>{"B", "C", "A*"}));
  // Once A is retired, B and C move up to 100 and 227.
  EXPECT_EQ(Rows(50.1), (std::vector<double>{100, 100 + kStep}));
  // A second retiree goes before the first.
  End(u"B", 60.0);
  // B ended at 60 and retires at 70, so that frame draws nothing after it, and B goes ahead of A
  // at the back of the list.
  EXPECT_EQ(Rows(70.0), std::vector<double>{});
  EXPECT_EQ(Order(), (std::vector<std::string>{"C", "B*", "A*"}));
  EXPECT_EQ(Rows(70.1), std::vector<double>{100});
}

// A row takes the clicks on it while it is drawn; once its edict ended ten seconds ago its place
// goes to the world, as does every place once no row shows.
TEST_F(EdictRows, OnlyTheRowsDrawnTakeClicks) {
  // An x of 50 lies inside both rows; `first` is 10 pixels into the row at 100, and `second` is 10
  // pixels into the row at 227, i.e. 237.
  constexpr int32_t kX = 50;
  const int32_t first = 110;
  const int32_t second = static_cast<int32_t>(100 + kStep + 10);
  Add(u"A", 100.0f);
  Add(u"B", 200.0f);
  record().gameClock = 0.0;
  EXPECT_EQ(game::EdictRowUnder(record(), kX, first), 0);
  EXPECT_EQ(game::EdictRowUnder(record(), kX, second), 1);
  End(u"A", 40.0);
  record().gameClock = 49.9;
  EXPECT_EQ(game::EdictRowUnder(record(), kX, second), 1) << "the ended row still shows";
  record().gameClock = 50.0;
  // At 50.0 the ended row no longer takes clicks, even though no frame has retired it yet.
  EXPECT_EQ(game::EdictRowUnder(record(), kX, second), -1) << "its time is over, before the frame retires it";
  EXPECT_TRUE(Rows(50.0).empty()) << "the frame that retires A";
  EXPECT_EQ(Rows(50.1), (std::vector<double>{100}));
  EXPECT_EQ(game::EdictRowUnder(record(), kX, first), 0);
  // B moved up to y 100 after A retired, so y 237 now hits nothing.
  EXPECT_EQ(game::EdictRowUnder(record(), kX, second), -1) << "the retired edict's place";
  End(u"B", 60.0);
  EXPECT_EQ(Rows(70.0), std::vector<double>{});
  // B has retired as well, so the first row's place goes to the world too.
  EXPECT_EQ(game::EdictRowUnder(record(), kX, first), -1) << "no row shows";
}

TEST_F(EdictRows, AnEdictEndedAtClockZeroIsSkippedWithoutRetiringAndNoTemplateDrawsNoRows) {
  Add(u"Zero", 100.0f);
  Add(u"Late", 200.0f);
  // An edict ended at clock 0 is still drawn at 5.0 but is skipped from 20.0 on.
  End(u"Zero", 0.0);
  EXPECT_EQ(Rows(5.0), (std::vector<double>{100, 100 + kStep}));
  EXPECT_EQ(Rows(20.0), std::vector<double>{100});
  // Drawing twice at 20.0 shows the skip holds across frames, and Order shows the edict is never
  // moved or marked finished.
  EXPECT_EQ(Rows(20.0), std::vector<double>{100});
  EXPECT_EQ(Order(), (std::vector<std::string>{"Zero", "Late"}));
  auto* form = record().forms.edict;
  gui::TeskIWidget* rowTemplate = form->FindWidgetByName(u"EDICT_NOFIRE_PNL");
  // Under another name the row template is not found, so nothing at all is drawn; the name is
  // restored afterwards.
  rowTemplate->SetName(u"ELSEWHERE");
  EXPECT_TRUE(Calls([&] { game::DrawEdictNoFirePanel(game()); }).empty());
  rowTemplate->SetName(u"EDICT_NOFIRE_PNL");
}

TEST_F(EdictRows, CountDownsReadHoursAndMinutesOfGameTimeAndNeverGoNegative) {
  const struct {
    float expiry;
    double clock;
    const char* text;
  } cases[] = {{125.0f, 0.0, "Remaining: 2:05"}, {159.5f, 200.0, "Remaining: 0:59"}, {100.0f, 260.0, "Remaining: 0:00"}};
  for (const auto& c : cases) {
    record().gameClock = 0.0;
    Add(u"E", c.expiry);
    // The edict just added is the list's last entry, and its panel holds the countdown label being
    // checked.
    const game::EdictEntry* edict = static_cast<game::EdictEntry*>(record().lists.edictList->last->data);
    record().gameClock = c.clock;
    ASSERT_EQ(game::UpdateEdictCountdowns(game()), kRTSuccess);
    EXPECT_EQ(platform::ToUtf8(gui::OfKind<gui::TeskLabel>(edict->panel->FindWidgetByName(u"EDICT_NOFIRE_EXP"))->GetText()),
              c.text);
    // Clearing the list after each case means each case starts with one edict.
    game::ClearEdictList(record());
  }
}

TEST_F(EdictRows, MemoryStaysFlatOverFramesOfPerksAndEdicts) {
  Add(u"A", 100.0f);
  Add(u"B", 200.0f);
  for (const char16_t* perk : {u"Gypsy Rose", u"Magician's Hat"})
    ASSERT_EQ(CallScript(game::kAddActivePerk, {TextCell(perk), NumberCell(0)}), kRTSuccess);
  auto blocks = [&] {
    uint32_t count = 0, bytes = 0;
    EXPECT_TRUE(core().GetMemoryStats(nullptr, &count, &bytes));
    return count;
  };
  // Each frame draws the active perks and the edict rows and updates the countdowns, the same work
  // the tests above do separately.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      game::DrawActivePerks(game());
      game::DrawEdictNoFirePanel(game());
      game::UpdateEdictCountdowns(game());
    }
  };
  // Ten warm-up frames let first-time allocations happen before the block count is taken.
  frames(10);
  const uint32_t start = blocks();
  frames(200);
  // After 200 more frames the block count must be unchanged; the byte count is read but not
  // compared.
  EXPECT_EQ(blocks(), start);
}

}  // namespace
}  // namespace gametest
