// Start-up's forms over the fixture's resource file (every form the fixture's form, holding every
// control the steps name): the names each width opens, a table of forms left out (or cut short),
// what each row does once its form is loaded, the HUD's widgets and boost icons, the reset and
// the boost setters, the forms' end with the game, and frames drawn with the forms loaded.
#include <algorithm>
#include <set>
#include <utility>

#include "button.h"
#include "edit_box.h"
#include "form.h"
#include "form_definition.h"
#include "game_fixture.h"
#include "host/stream_bytes.h"
#include "icon.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/core_memory.h"
#include "label.h"
#include "list_box.h"
#include "panel.h"
#include "platform/utf.h"
#include "recorded_calls.h"
#include "tab_panel.h"
#include "tesk/game_slots.h"
#include "widget_tree.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;
namespace r = kivo::rasterizer;
using Forms = game::ScreenForms;

// OpenTheNamesOfTheirColumn drops this many names from the front of the opened list and compares
// only the rest, so if start-up opens a different number of resources before its forms, every
// width row fails.
constexpr size_t kTextureCount = 35;  // the resources start-up opens before the forms

// Keeps the order of the opened names, so the comparison with FormNames800 or FormNames1024 checks
// order as well as membership.
std::vector<std::string> Narrow(const std::vector<std::u16string>& names) {
  std::vector<std::string> narrow;
  for (const std::u16string& name : names) narrow.push_back(platform::ToUtf8(name));
  return narrow;
}

// Looks the widget up by name and casts it with an unchecked static_cast, so the caller must name
// a widget of the requested kind. A null form gives null instead of a lookup.
template <class Widget>
Widget* Named(const gui::TeskForm* form, const char16_t* name) {
  return form ? static_cast<Widget*>(form->FindWidgetByName(name)) : nullptr;
}

// One row of the width table. width and debugKeys go straight to GiveWindow. The two flags only
// pick and edit the expected list of names.
struct WidthRow {
  int32_t width;
  int32_t debugKeys;
  bool narrow;     // the 800 names
  bool debugIcons;  // "MENU_MAIN_ICONS_DEBUG" in place of "MENU_MAIN_ICONS"
};

class FormWidths : public GameTest, public ::testing::WithParamInterface<WidthRow> {};

// Every row gives the same 640 x 480 window; only the width setting and the debug-keys flag change
// what start-up opens.
TEST_P(FormWidths, OpenTheNamesOfTheirColumn) {
  const WidthRow& row = GetParam();
  GiveWindow(row.width, 640, 480, row.debugKeys);
  ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
  std::vector<std::string> expected = row.narrow ? FormNames800() : FormNames1024();
  // std::replace swaps every occurrence, so the debug icons take the same place in the list as the
  // plain ones.
  if (row.debugIcons) std::replace(expected.begin(), expected.end(), std::string("MENU_MAIN_ICONS"),
                                   std::string("MENU_MAIN_ICONS_DEBUG"));
  const std::vector<std::string> opened = Narrow(OpenedResources());
  // Guards the iterator arithmetic below: without it, begin() + kTextureCount could run past end()
  // on a short list.
  ASSERT_GE(opened.size(), kTextureCount);
  // Compares the whole tail, so a form opened twice, left out or opened out of order fails here.
  EXPECT_EQ(std::vector<std::string>(opened.begin() + kTextureCount, opened.end()), expected);
  EXPECT_EQ(Logged("Cannot load"), 0u) << host_.ErrorLog();
  EXPECT_EQ(Logged("Startup()... Loaded all menus"), 1u);
  // Every stream opened during start-up must have been closed by the time it returns.
  EXPECT_EQ(LiveResourceStreams(), 0);
}

// Widths 0, 640 and 1280 expect the same names as 1024; only 800 expects the narrow list. Debug
// keys swap in the debug icons at 1024 but not at 800, as the last row shows.
INSTANTIATE_TEST_SUITE_P(Widths, FormWidths,
                         ::testing::Values(WidthRow{0, 0, false, false}, WidthRow{1024, 0, false, false},
                                           WidthRow{640, 0, false, false}, WidthRow{1280, 0, false, false},
                                           WidthRow{800, 0, true, false}, WidthRow{1024, 1, false, true},
                                           WidthRow{800, 1, true, false}),
                         [](const ::testing::TestParamInfo<WidthRow>& info) {
                           // Builds names such as "width_1024_debug_keys". The suffix keeps the
                           // two 1024 rows and the two 800 rows apart, since test names must
                           // differ.
                           return "width_" + std::to_string(info.param.width) +
                                  (info.param.debugKeys ? "_debug_keys" : "");
                         });

// One form resource left out: the messages of the rows that read it, once each.
struct MissingRow {
  // The resource name that MissingForm erases from the complete resource list.
  const char* resource;
  int32_t width;
  // Pointers to the ScreenForms members filled from that resource. The first entry also decides
  // which later steps are expected to find nothing.
  std::vector<gui::TeskForm* Forms::*> forms;
  // Each text must match the logged message character for character and is expected exactly once.
  std::vector<const char*> messages;
};

// For example, "MENU_GOSSIP_800" at width 800 becomes "MENU_GOSSIP_800_at_800". It serves both as
// the test name and as the printed parameter.
std::string Label(const MissingRow& row) {
  return std::string(row.resource) + (row.width == 800 ? "_at_800" : "");
}
// gtest calls this to print a row in failure messages instead of dumping its bytes.
void PrintTo(const MissingRow& row, std::ostream* os) { *os << Label(row); }

// Several rows share a message text, for instance both curbside rows. Since each run removes only
// one resource, the total "Cannot load" count still tells the rows apart. MENU_MAIN is the only
// row that feeds two forms and logs two messages.
const MissingRow kMissing[] = {
    {"MENU_SECURITY", 1024, {&Forms::security}, {"Cannot load security menu from resource!"}},
    {"MENU_CHAR_SCREEN", 1024, {&Forms::characterScreen}, {"Cannot load character generation menu from resource!"}},
    {"MENU_BBALL_SETUP", 1024, {&Forms::bballSetup}, {"Cannot load basketball setup form from resource!"}},
    {"MENU_MAIN", 1024, {&Forms::mainMenu, &Forms::frontEndMenu},
     {"Cannot load main form from resource!", "Cannot load main menu screen from resource!"}},
    {"MENU_LOAD", 1024, {&Forms::load}, {"Cannot load load form from resource!"}},
    {"MENU_SAVE", 1024, {&Forms::save}, {"Cannot load save form from resource!"}},
    {"PERK_SWAP", 1024, {&Forms::perkSwap}, {"Cannot load perk swap form from resource!"}},
    {"MM_DOCTOR", 1024, {&Forms::doctorMenu}, {"Cannot load doctor menu form from resource!"}},
    {"MM_PATIENT", 1024, {&Forms::patientMenu}, {"Cannot load patient menu form from resource!"}},
    {"MENU_INFO_SCREEN", 1024, {&Forms::info}, {"Cannot load exp spender screenfrom resource!"}},
    {"MENU_TOPICS_SCREEN", 1024, {&Forms::topics}, {"Cannot load topics screen from resource!"}},
    {"MENU_GAME_OPTIONS_SCREEN", 1024, {&Forms::gameOptions}, {"Cannot load game options screen from resource!"}},
    {"MENU_QUICK_SAVE", 1024, {&Forms::quickSave}, {"Cannot load quick save menu from resource!"}},
    {"MENU_START_GAME", 1024, {&Forms::startGame}, {"Cannot load main menu screen from resource!"}},
    {"MENU_MAIN_ICONS", 1024, {&Forms::mainIcons}, {"Cannot load main icons from resource!"}},
    {"MENU_CURBSIDE_SCREEN", 1024, {&Forms::curbside}, {"Cannot load curbside screen from resource!"}},
    {"MENU_CURBSIDE_POPUP", 1024, {&Forms::curbsidePopup}, {"Cannot load curbside screen from resource!"}},
    {"MENU_PICK_STAFF_SCREEN", 1024, {&Forms::pickStaff}, {"Cannot load pick staff screen from resource!"}},
    {"MENU_PATIENT_DATA", 1024, {&Forms::patientData}, {"Cannot load patient data item from resource!"}},
    {"MENU_SPECIALS", 1024, {&Forms::specials}, {"Cannot load specials menu from resource!"}},
    {"MENU_GAME_OVER", 1024, {&Forms::gameOver}, {"Cannot load game over menu from resource!"}},
    {"MENU_BETWEEN_EP", 1024, {&Forms::betweenEpisodes}, {"Cannot load between episode screen from resource!"}},
    {"MENU_GENERIC", 1024, {&Forms::generic}, {"Cannot load generic form from resource!"}},
    {"MENU_CONFIRMATION", 1024, {&Forms::confirmation}, {"Cannot load confirmation form from resource!"}},
    {"MENU_STAFF_MGT_1", 1024, {&Forms::staffManagement1}, {"Cannot load staff management form 1 resource!"}},
    {"MENU_STAFF_MGT_2", 1024, {&Forms::staffManagement2}, {"Cannot load staff management form 2 resource!"}},
    {"MENU_STAFF_MGT_3", 1024, {&Forms::staffManagement3}, {"Cannot load staff management form 3 resource!"}},
    {"MENU_CHEAT", 1024, {&Forms::cheat}, {"Cannot load cheat menu from resource!"}},
    {"MENU_PAT_TOOLTIP", 1024, {&Forms::patientToolTip}, {"Cannot load patient tool tip from resource!"}},
    {"MENU_DOC_TOOLTIP", 1024, {&Forms::doctorToolTip}, {"Cannot load doctor tool tip from resource!"}},
    {"MENU_ICONS_1", 1024, {&Forms::icons}, {"Cannot load master icons 1 from resource!"}},
    {"MENU_EDICT_BOX", 1024, {&Forms::edict}, {"Cannot load edict form from resource!"}},
    {"MENU_WARNING", 1024, {&Forms::warning}, {"Cannot load warning form from resource!"}},
    {"MENU_TUT_CONT", 1024, {&Forms::tutorialContinue}, {"Cannot load warning form from resource!"}},
    {"HUD_PANEL_1024", 1024, {&Forms::hud}, {"Cannot load hud panel 1024 from resource!"}},
    {"MENU_GOSSIP", 1024, {&Forms::gossip}, {"Cannot load gossip screen from resource!"}},
    {"MENU_EPILOGUE", 1024, {&Forms::epilogue}, {"Cannot load epilogue form from resource!"}},
    {"MENU_HESTLOW_FIRE", 1024, {&Forms::hestlowFire}, {"Cannot load Hestlow Fire form from resource!"}},
    {"MENU_ANTIDOTE", 1024, {&Forms::antidote}, {"Cannot load antidote screen from resource!"}},
    {"HUD_CONVO_1024", 1024, {&Forms::conversationHud}, {"Cannot load conversation form from resource!"}},
    {"MENU_GOSSIP_800", 800, {&Forms::gossip}, {"Cannot load gossip screen (800) from resource!"}},
    {"MENU_ICONS_800", 800, {&Forms::icons}, {"Cannot load master icons 1 from resource!"}},
};

// The fixture builds its resource file from Resources(), so overriding it is how each row removes
// its one form.
class MissingForm : public GameTest, public ::testing::WithParamInterface<MissingRow> {
 protected:
  std::vector<ResourceItem> Resources() const override {
    std::vector<ResourceItem> items = CompleteResources();
    // Removes every item with the row's name, not just the first.
    std::erase_if(items, [&](const ResourceItem& item) { return item.name == GetParam().resource; });
    return items;
  }
};

TEST_P(MissingForm, LogsItsMessageOnceAndStartUpGoesOnWithTheFormEmpty) {
  const MissingRow& row = GetParam();
  GiveWindow(row.width, 640, 480);
  ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
  // Start-up runs to its end exactly once, even with a form missing.
  EXPECT_EQ(Started(), 1u);
  for (const char* message : row.messages) EXPECT_EQ(Logged(message), 1u) << message;
  // Makes the total equal to the row's own messages, so no other form may fail as a side effect.
  // For the MENU_MAIN row that total is 2.
  EXPECT_EQ(Logged("Cannot load"), row.messages.size()) << host_.ErrorLog();
  game::GamePrivateData& g = record();
  // The member is still set to a form object, but one with no children, so later code can
  // dereference it without a null check.
  for (gui::TeskForm* Forms::*form : row.forms) {
    ASSERT_NE(g.forms.*form, nullptr) << "the form stays";
    EXPECT_EQ((g.forms.*form)->Children().Count(), 0u) << "and is empty";
  }
  // The later steps take nothing from an empty form.
  const bool noIcons = row.forms.front() == &Forms::icons;
  const bool noGossip = row.forms.front() == &Forms::gossip;
  // Each pointer is null exactly when the icons form is the one left out, and set in every other
  // row.
  EXPECT_EQ(g.widgets.cameraRotateLeft == nullptr, noIcons);
  EXPECT_EQ(g.widgets.cameraRotateRight == nullptr, noIcons);
  EXPECT_EQ(g.widgets.gambitIcons[0] == nullptr, noIcons);
  EXPECT_EQ(g.widgets.gambitIcons[19] == nullptr, noIcons);
  EXPECT_EQ(g.widgets.overlayHighlight == nullptr, noIcons);
  // The boost list is built from the icons form: four entries normally, none when that form is
  // empty.
  EXPECT_EQ(g.lists.boostIconList->count, noIcons ? 0u : 4u);
  for (gui::TeskIWidget* gossip : g.widgets.gossip) EXPECT_EQ(gossip == nullptr, noGossip);
  EXPECT_EQ(LiveResourceStreams(), 0) << "every stream opened is given back";
}

INSTANTIATE_TEST_SUITE_P(Rows, MissingForm, ::testing::ValuesIn(kMissing),
                         [](const ::testing::TestParamInfo<MissingRow>& info) { return Label(info.param); });

// A form of four children, cut where its fourth begins.
std::string FormCutAfterThirdChild() {
  // The three compilations share this head, so their sizes differ only by the children they hold.
  const std::string head = R"({"type": "form", "name": "CUT", "children": [)";
  const std::string children[] = {R"({"type": "panel", "name": "MAIN_PANEL"})", R"({"type": "label", "name": "A"})",
                                  R"({"type": "icon", "name": "B"})", R"({"type": "label", "name": "C"})"};
  const std::string whole =
      CompiledForm(head + children[0] + "," + children[1] + "," + children[2] + "," + children[3] + "]}");
  // The number of bytes one such child adds: the size with only that child minus the size of an
  // empty form. If an empty form compiles to E bytes and the one-child form to E + L, L bytes are
  // cut from the end of the four-child form.
  const size_t fourth = CompiledForm(head + children[3] + "]}").size() - CompiledForm(head + "]}").size();
  // Drops those trailing bytes, so a reader stops partway and fails only after it has read the
  // earlier children.
  return whole.substr(0, whole.size() - fourth);
}

class CutForm : public GameTest {
 protected:
  // Only HUD_PANEL_1024 gets the cut bytes; every other resource stays whole, so exactly one load
  // message is expected.
  std::vector<ResourceItem> Resources() const override {
    std::vector<ResourceItem> items = CompleteResources();
    for (ResourceItem& item : items)
      if (item.name == "HUD_PANEL_1024") item.bytes = FormCutAfterThirdChild();
    return items;
  }
};

TEST_F(CutForm, LoadsEmptyAndKeepsNoWidgetItRead) {
  GiveWindow(1024, 640, 480);
  ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
  EXPECT_EQ(Logged("Cannot load hud panel 1024 from resource!"), 1u);
  ASSERT_NE(record().forms.hud, nullptr);
  // The panel, label and icon read before the cut must not stay attached to the HUD form.
  EXPECT_EQ(record().forms.hud->Children().Count(), 0u);
  EXPECT_EQ(LiveResourceStreams(), 0);
  // The toolkit's own count, read in this process over the same bytes.
  const int32_t live = kivo::LiveObjectCount();
  auto* form = new gui::TeskForm();
  const kivo::InstanceRef stream = tesk::testing::MemoryStreamWith(FormCutAfterThirdChild());
  // Reads the same cut bytes directly, outside start-up, so the failure and its clean-up can be
  // checked on a form the test owns.
  EXPECT_EQ(gui::ReadFormDefinition(stream.get(), form), kRTFailure);
  EXPECT_EQ(form->Children().Count(), 0u);
  gui::DestroyWidgetTree(form);
  EXPECT_EQ(kivo::LiveObjectCount(), live);
}

// The main icons of a form without "SCENARIO_PANEL": nothing to hide, no failure.
class IconsWithoutScenario : public GameTest {
 protected:
  // Replaces the main icons with a form holding only CONFIRM_PANEL, so the step that hides
  // SCENARIO_PANEL finds nothing to act on.
  std::vector<ResourceItem> Resources() const override {
    std::vector<ResourceItem> items = CompleteResources();
    for (ResourceItem& item : items)
      if (item.name == "MENU_MAIN_ICONS")
        item.bytes = CompiledForm(R"({"type": "form", "name": "ICONS", "children": [
          {"type": "panel", "name": "CONFIRM_PANEL"}]})");
    return items;
  }
};

TEST_F(IconsWithoutScenario, LoadWithTheirConfirmationHidden) {
  GiveWindow(1024, 640, 480);
  ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
  EXPECT_EQ(Logged("Cannot load"), 0u);
  EXPECT_EQ(Named<gui::TeskPanel>(record().forms.mainIcons, u"SCENARIO_PANEL"), nullptr);
  // Named dereferences its result here, which is sound only because the replaced form does hold
  // CONFIRM_PANEL.
  EXPECT_FALSE(Named<gui::TeskPanel>(record().forms.mainIcons, u"CONFIRM_PANEL")->IsVisible());
  // The rest of the form's set-up still runs after the missing panel.
  EXPECT_TRUE(record().forms.mainIcons->IsInactive());
}

class StartedForms : public GameTest {
 protected:
  // Width goes to the game; windowWidth and windowHeight set the window that positions are checked
  // against.
  void Start(int32_t width, uint32_t windowWidth, uint32_t windowHeight) {
    GiveWindow(width, windowWidth, windowHeight);
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
  }
  game::GamePrivateData& g() { return record(); }
  // Icons taken from the icons form, which the boost list and gambit slots point into.
  gui::TeskIcon* MasterIcon(const char16_t* name) { return Named<gui::TeskIcon>(g().forms.icons, name); }
  // Copies the list's entries in list order, so it can be compared with an expected vector that
  // includes order.
  std::vector<gui::TeskIcon*> BoostList() {
    std::vector<gui::TeskIcon*> icons;
    for (gui::TeskIcon* icon : kivo::ListItems<gui::TeskIcon>(g().lists.boostIconList)) icons.push_back(icon);
    return icons;
  }
};

// Each action of the table's last column, on the form of its row and not on a form without it.
TEST_F(StartedForms, EveryRowDoesWhatItsLastColumnSays) {
  Start(1024, 640, 480);
  const Forms& f = g().forms;
  // The only forms expected to be active after start-up; every other slot must be inactive.
  const std::vector<gui::TeskForm* Forms::*> active = {&Forms::characterScreen, &Forms::bballSetup, &Forms::icons,
                                                    &Forms::edict, &Forms::gossip, &Forms::antidote};
  const auto slots = game::FormSlots(g().forms);
  const Forms* base = &g().forms;
  for (gui::TeskForm* form : slots) {
    bool expectActive = false;
    // A slot is active if its pointer equals any of the listed members. A form stored in two
    // members counts as active when either member is listed.
    for (gui::TeskForm* Forms::*member : active) expectActive = expectActive || base->*member == form;
    // IsInactive() returning 0 means the form is active.
    EXPECT_EQ(form->IsInactive() == 0, expectActive) << platform::ToUtf8(form->GetName());
  }
  // The panel must exist on the form, because the lookup result is dereferenced.
  auto hidden = [](const gui::TeskForm* form, const char16_t* name) {
    return !Named<gui::TeskPanel>(form, name)->IsVisible();
  };
  for (const gui::TeskForm* form : {f.mainMenu, f.load, f.save, f.info, f.frontEndMenu, f.mainIcons})
    EXPECT_TRUE(hidden(form, u"CONFIRM_PANEL"));
  // The confirmation form keeps its own CONFIRM_PANEL visible, so the hiding above belongs to
  // those six forms only.
  EXPECT_FALSE(hidden(f.confirmation, u"CONFIRM_PANEL"));
  // mainMenu and frontEndMenu both read MENU_MAIN, yet only the first loses TQ_DROP.
  EXPECT_TRUE(hidden(f.mainMenu, u"TQ_DROP"));
  EXPECT_FALSE(hidden(f.frontEndMenu, u"TQ_DROP")) << "the second copy keeps it";
  EXPECT_TRUE(hidden(f.perkSwap, u"PS_HINT_PNL"));
  EXPECT_TRUE(hidden(f.perkSwap, u"PS_HINT_PNL2"));
  EXPECT_TRUE(hidden(f.info, u"TI_HINT_PNL"));
  EXPECT_TRUE(hidden(f.mainIcons, u"SCENARIO_PANEL"));
  // The same three names exist on the load form, which is left active, so the change is tied to
  // the info form.
  for (const char16_t* name : {u"IN_TAB_EXP_REQ_PB_1", u"IN_TAB_EXP_REQ_PB_2", u"IN_TAB_EXP_REQ_PB_3"}) {
    EXPECT_TRUE(f.info->FindWidgetByName(name)->IsInactive());
    EXPECT_FALSE(f.load->FindWidgetByName(name)->IsInactive());
  }
  const struct {
    const gui::TeskForm* form;
    std::vector<const char16_t*> labels;
  } centred[] = {
      {f.characterScreen, {u"NEU_AFF", u"CAR_AFF", u"TOX_AFF", u"PED_AFF", u"ORT_AFF", u"GEN_AFF"}},
      {f.load, {u"LG_FILE_DOC_NAME", u"LG_FILE_EPI_NUM", u"LG_FILE_EPI_NAME", u"LG_FILE_SHIFT_TIME"}},
      {f.save, {u"SG_FILE_DOC_NAME", u"SG_FILE_EPI_NUM", u"SG_FILE_EPI_NAME", u"SG_FILE_SHIFT_TIME"}},
      {f.info,
       {u"SP_PRES_LEVEL", u"EXP_TOX_AFF_LBL", u"EXP_CAR_AFF_LBL", u"EXP_PED_AFF_LBL", u"EXP_GEN_AFF_LBL",
        u"EXP_ORT_AFF_LBL", u"EXP_NEU_AFF_LBL"}},
      {f.patientData, {u"STD_CARDIO", u"STD_PEDIA", u"STD_ORTH", u"STD_NEURO", u"STD_TOX", u"STD_GENSURG"}},
  };
  // Every form holds the same fixture controls, so generic serves as an untouched control: each
  // label must be centred on its own form and not on generic.
  for (const auto& row : centred)
    for (const char16_t* name : row.labels) {
      EXPECT_TRUE(Named<gui::TeskLabel>(row.form, name)->IsCentred()) << platform::ToUtf8(name);
      EXPECT_FALSE(Named<gui::TeskLabel>(f.generic, name)->IsCentred()) << platform::ToUtf8(name);
    }
  // The episode's label keeps the form's text until a saved game's episode is shown after it.
  EXPECT_EQ(std::u16string(Named<gui::TeskLabel>(f.load, u"LG_FILE_EPI_NUM")->GetText()), u"text");
  EXPECT_EQ(std::u16string(Named<gui::TeskLabel>(f.save, u"SG_FILE_EPI_NUM")->GetText()), u"text");

  auto* name = Named<gui::TeskEditBox>(f.save, u"SS_SSG_EDIT_BOX");
  // Thirty-three character events are sent, but only 32 characters are kept, so the edit box's
  // limit is 32.
  for (int i = 0; i < 33; ++i) name->CharEvent(u'a');
  EXPECT_EQ(std::u16string(name->GetText()), std::u16string(32, u'a')) << "the 33rd is refused";

  for (const char16_t* perk : {u"SP_PERK_01", u"SP_PERK_02", u"SP_PERK_03", u"SP_PERK_04"}) {
    const gui::Colour& tint = gui::TeskIconGetColor(Named<gui::TeskIcon>(f.info, perk));
    // The four perk icons are tinted 0.65 grey with alpha 0; the array comparison checks all four
    // channels together.
    EXPECT_EQ((std::array{tint.r, tint.g, tint.b, tint.a}), (std::array{0.65f, 0.65f, 0.65f, 0.0f}));
  }
  // BOLT_ICON glows and SG_DIF_NORM_BTN is highlighted only on their own forms, again checked
  // against generic.
  EXPECT_EQ(Named<gui::TeskIcon>(f.specials, u"BOLT_ICON")->IsGlowing(), 1u);
  EXPECT_EQ(Named<gui::TeskIcon>(f.generic, u"BOLT_ICON")->IsGlowing(), 0u);
  EXPECT_EQ(Named<gui::TeskButton>(f.startGame, u"SG_DIF_NORM_BTN")->IsHighlighted(), 1u);
  EXPECT_EQ(Named<gui::TeskButton>(f.generic, u"SG_DIF_NORM_BTN")->IsHighlighted(), 0u);
}

struct ScreenRow {
  int32_t width;
  uint32_t windowWidth;
  uint32_t windowHeight;
};

class CameraRotation : public StartedForms, public ::testing::WithParamInterface<ScreenRow> {};

// The two copies of "CAM_ROT_ICON" (40 x 30) in the bottom corners, the left one mirrored.
TEST_P(CameraRotation, CopiesSitInTheBottomCorners) {
  const ScreenRow& row = GetParam();
  Start(row.width, row.windowWidth, row.windowHeight);
  const gui::TeskIcon* left = g().widgets.cameraRotateLeft;
  const gui::TeskIcon* right = g().widgets.cameraRotateRight;
  ASSERT_TRUE(left && right);
  // The bottom-corner copy is a separate widget from the master icon, even though it carries the
  // same name.
  EXPECT_NE(left, MasterIcon(u"CAM_ROT_ICON"));
  EXPECT_EQ(std::u16string(left->GetName()), u"CAM_ROT_ICON");
  const auto height = static_cast<int32_t>(row.windowHeight);
  // At 1024 x 768 the left copy sits at (0, 738) and the right at (984, 738): the window width
  // minus 40 and the window height minus 30.
  EXPECT_EQ((std::array{left->GetX(), left->GetY()}), (std::array{0, height - 30}));
  EXPECT_EQ((std::array{right->GetX(), right->GetY()}), (std::array{static_cast<int32_t>(row.windowWidth) - 40, height - 30}));
  // Only the left copy has its flag set to 2; the right copy keeps 0.
  EXPECT_EQ(gui::TeskIconGetFlag(left), 2);
  EXPECT_EQ(gui::TeskIconGetFlag(right), 0);
}

// Each row's width matches its window size, so both the 1024 and the 800 layouts are placed
// against a real screen edge.
INSTANTIATE_TEST_SUITE_P(Screens, CameraRotation,
                         ::testing::Values(ScreenRow{1024, 1024, 768}, ScreenRow{800, 800, 600}),
                         [](const ::testing::TestParamInfo<ScreenRow>& info) {
                           return "width_" + std::to_string(info.param.width);
                         });

TEST_F(StartedForms, TheHudsWidgetsAndBoostIconsAreKeptAndResetKeepsThem) {
  Start(1024, 640, 480);
  const gui::TeskForm* hud = g().forms.hud;
  EXPECT_TRUE(hud->IsInactive());
  auto icon = [&](const gui::TeskForm* form, const char16_t* name) { return Named<gui::TeskIcon>(form, name); };
  // FLOOR_TOGGLE and the three level icons start hidden and inactive, while their labels stay
  // visible.
  EXPECT_TRUE(icon(hud, u"FLOOR_TOGGLE")->IsHidden() && icon(hud, u"FLOOR_TOGGLE")->IsInactive());
  for (const char16_t* level : {u"1_ICON", u"2_ICON", u"A_ICON"})
    EXPECT_TRUE(icon(hud, level)->IsHidden() && icon(hud, level)->IsInactive());
  for (const char16_t* level : {u"1_LBL", u"2_LBL", u"A_LBL"}) EXPECT_FALSE(Named<gui::TeskLabel>(hud, level)->IsHidden());
  // The two bars are inactive on the HUD but not on generic, so the change belongs to the HUD
  // form.
  for (const char16_t* bar : {u"BG_BAR_1", u"BG_BAR_2"}) {
    EXPECT_TRUE(icon(hud, bar)->IsInactive());
    EXPECT_FALSE(icon(g().forms.generic, bar)->IsInactive());
  }
  const gui::TeskForm* conversation = g().forms.conversationHud;
  EXPECT_TRUE(conversation->IsInactive());
  for (const char16_t* bar : {u"CONV_BG_BAR_R1", u"CONV_BG_BAR_R2", u"CONV_BG_BAR_L1", u"CONV_BG_BAR_L2"})
    EXPECT_TRUE(icon(conversation, bar)->IsInactive());

  // Each slot points into the loaded forms, not into a copy, so the checks compare pointers.
  EXPECT_EQ(g().widgets.gossip[5], g().forms.gossip->FindWidgetByName(u"GOSSIP_TEXT"));
  EXPECT_EQ(g().widgets.gambitIcons[12], MasterIcon(u"CONV_DISLIKE"));
  EXPECT_EQ(g().widgets.gambitIcons[13], MasterIcon(u"TOPICS_TV"));
  EXPECT_EQ(g().widgets.gambitIcons[19], MasterIcon(u"DISLIKE_HEAD_BG"));
  EXPECT_EQ(g().widgets.headShotFrame, MasterIcon(u"HEAD_SHOT_FRAME"));
  EXPECT_EQ(g().widgets.headShotIcon, MasterIcon(u"HEAD_SHOT_ICON"));
  EXPECT_EQ(g().widgets.overlayHighlight, MasterIcon(u"GAMBIT_HIGHLIGHT"));
  ASSERT_NE(g().widgets.freeIcon, nullptr);
  // freeIcon has no parent, so it is outside every form's tree; the release test below collects it
  // by itself.
  EXPECT_EQ(g().widgets.freeIcon->GetParent(), nullptr);

  // The expected order of the boost list; the tooltips below follow the same order.
  const std::vector<gui::TeskIcon*> boosts = {MasterIcon(u"BOOST_FITNESS"), MasterIcon(u"BOOST_FITNESS_PENALTY"),
                                              MasterIcon(u"BOOST_GAMERS"), MasterIcon(u"PROX_ALERT")};
  EXPECT_EQ(BoostList(), boosts);
  const char16_t* tips[] = {u"Fitness Boost", u"Unfit Penalty", u"Gamers Boost", u"Proximity Icon"};
  for (size_t i = 0; i < boosts.size(); ++i) {
    EXPECT_TRUE(boosts[i]->IsHidden());
    EXPECT_EQ(std::u16string(boosts[i]->GetToolTip()), tips[i]);
  }
  // Each setter shows its entry for a non-zero flag and hides it for 0.
  const varno::NativeMethodSlot setters[] = {game::kSetFitnessBoost, game::kSetUnFitnessBoost, game::kSetGamersBoost,
                                                   game::kSetProximityIcon};
  for (size_t i = 0; i < 4; ++i) {
    // Any non-zero value shows the icon; 7 is used as an example.
    ASSERT_EQ(CallScript(setters[i], {NumberCell(7)}), kRTSuccess);
    EXPECT_FALSE(boosts[i]->IsHidden());
    // Exactly one icon is visible, so a setter shows only its own entry.
    EXPECT_EQ(std::count_if(boosts.begin(), boosts.end(), [](gui::TeskIcon* b) { return !b->IsHidden(); }), 1);
    ASSERT_EQ(CallScript(setters[i], {NumberCell(0)}), kRTSuccess);
    // Each pass ends with its icon hidden, so the next pass starts with all four hidden.
    EXPECT_TRUE(boosts[i]->IsHidden());
  }

  // The reset takes the same four again, hidden, and opens the information screen's first tab
  // on an empty log.
  CallScript(game::kSetGamersBoost, {NumberCell(1)});
  auto* tabs = Named<gui::TeskTabPanel>(g().forms.info, u"IN_TAB");
  tabs->SelectPage(1);
  ASSERT_EQ(Named<gui::TeskListBox>(g().forms.info, u"IN_TAB_LOG_LOG_LIST")->ItemCount(), 2u);
  ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kResetC), kRTSuccess);
  // After the reset the same four icons are in the list, in the same order.
  EXPECT_EQ(BoostList(), boosts);
  EXPECT_TRUE(boosts[2]->IsHidden());
  EXPECT_EQ(tabs->GetCurrentPage(), tabs->PageAt(0));
  EXPECT_EQ(Named<gui::TeskListBox>(g().forms.info, u"IN_TAB_LOG_LOG_LIST")->ItemCount(), 0u);
  ASSERT_EQ(CallScript(game::kSetGamersBoost, {NumberCell(1)}), kRTSuccess);
  EXPECT_FALSE(boosts[2]->IsHidden()) << "the setters still work after the reset";
}

// Every widget of a tree, tab pages included.
void Collect(gui::TeskIWidget* widget, std::set<void*>* widgets) {
  if (!widget) return;
  widgets->insert(widget);
  if (const gui::WidgetChildren* children = gui::ChildrenOf(*widget))
    for (gui::TeskIWidget* child : children->Items()) Collect(child, widgets);
  // Tab pages are walked separately from the ChildrenOf list.
  if (widget->GetType() == gui::kWidgetTabPanel) {
    auto* tabs = static_cast<gui::TeskTabPanel*>(widget);
    for (uint32_t i = 0; i < tabs->PageCount(); ++i) Collect(tabs->PageAt(i), widgets);
  }
}

// Non-null only during ReleaseGame, so blocks freed at other times are not recorded.
std::set<void*>* gFreed = nullptr;
decltype(CoreTable::MemFree) gFree = nullptr;
// Records each freed block, then forwards to the saved MemFree, so memory is still released
// normally.
RTSuccess TappedFree(RTInstance context, void* block) {
  if (gFreed) gFreed->insert(block);
  return gFree(context, block);
}

TEST_F(StartedForms, ASecondStartupLoadsNoFormAndTheGameTakesEveryWidgetWithIt) {
  Start(1024, 640, 480);
  const size_t opened = OpenedResources().size();
  gui::TeskForm* hud = g().forms.hud;
  ASSERT_EQ(CallScript(game::kStartup), kRTSuccess);
  // The second start-up opens no resource and keeps the same HUD form, so it does not load the
  // forms again.
  EXPECT_EQ(OpenedResources().size(), opened);
  EXPECT_EQ(g().forms.hud, hud);

  std::set<void*> widgets;
  for (gui::TeskForm* form : game::FormSlots(g().forms)) Collect(form, &widgets);
  for (gui::TeskIcon* own : {g().widgets.cameraRotateLeft, g().widgets.cameraRotateRight, g().widgets.freeIcon})
    Collect(own, &widgets);
  // Shows that the walk really reached the form trees before counting what was freed.
  EXPECT_GT(widgets.size(), 4000u);
  std::set<void*> freed;
  gFreed = &freed;
  gFree = core().MemFree;
  // The hook is installed only around ReleaseGame and removed right after, so later frees in the
  // fixture do not go through the test's pointers.
  core().MemFree = TappedFree;
  ReleaseGame();
  core().MemFree = gFree;
  gFreed = nullptr;
  size_t left = 0;
  // Counts the collected widgets whose address never reached MemFree.
  for (void* widget : widgets) left += freed.count(widget) == 0;
  EXPECT_EQ(left, 0u) << "widgets the game left behind";
}

// Frames of a started game: its window is the rasterizer's offscreen context, its object a probe.
class FormFrames : public StartedForms {
 protected:
  void SetUp() override {
    StartedForms::SetUp();
    // Skips starting the game if the base set-up has already failed.
    if (HasFatalFailure()) return;
    Start(1024, 640, 480);
    // Makes the window the rasterizer's offscreen context, and the game object a probe, so a
    // render call can run without a real window.
    g().windowHandle = g().windowContext;
    g().gameObject = NewProbe();
    g().vm = vm();
  }
  // Sets the current and previous screen modes, then returns the rasterizer calls recorded during
  // one render.
  std::vector<std::string> Frame(uint8_t mode, uint8_t previous) {
    g().ScreenMode = mode;
    g().previousScreenMode = previous;
    StartRecording();
    EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRenderC), kRTSuccess);
    return Recorded();
  }
  uint32_t Mode() {
    uint32_t mode = 9;
    r::GetProjectionMode(g().rasterizer, &mode);
    return mode;
  }
};

TEST_F(FormFrames, TheWorldsModeDrawsTheHudFormInItsOwnBracketAndBothCopies) {
  const std::vector<std::string> frame = Frame(0, 0);
  // With a 640-pixel width the HUD form sits at (317, 389): x is 320 - 3 and y is 480 - 91.
  EXPECT_EQ((std::array{g().forms.hud->GetX(), g().forms.hud->GetY()}), (std::array{320 - 3, 480 - 91}));
  EXPECT_EQ(Mode(), r::kPerspective) << "the next frame's world is drawn in perspective";
  // The HUD form's own bracket, inside the HUD stage's.
  gui::TeskForm* hud = std::exchange(g().forms.hud, nullptr);
  const std::vector<std::string> withoutHud = Frame(0, 0);
  g().forms.hud = hud;
  // Only the HUD form's own bracket can explain the extra SetProjectionMode(1) calls.
  EXPECT_GT(CountStarting(frame, "SetProjectionMode(1)"), CountStarting(withoutHud, "SetProjectionMode(1)"));
  // The copies' quads: the left one at x 0, the right one ending at the screen's edge.
  EXPECT_GE(CountStarting(frame, "Vertex3(0, 480, 0)"), 1u);
  EXPECT_GE(CountStarting(frame, "Vertex3(600, 450, 0)"), 1u);
  // Mode 3 draws no right copy, so the copies appear only in the modes that draw the HUD.
  const std::vector<std::string> none = Frame(3, 0);
  EXPECT_EQ(CountStarting(none, "Vertex3(600, 450, 0)"), 0u) << "not outside the HUD's modes";
}

TEST_F(FormFrames, TheBoostIconsPackFromY290) {
  CallScript(game::kSetGamersBoost, {NumberCell(1)});
  const std::vector<std::string> frame = Frame(0, 0);
  const gui::TeskIcon* gamers = MasterIcon(u"BOOST_GAMERS");
  // With only the gamers boost shown, it takes the first place: x is 640 - 70 = 570 and y is 290.
  EXPECT_EQ((std::array{gamers->GetX(), gamers->GetY()}), (std::array{640 - 70, 290}));
  EXPECT_GE(CountStarting(frame, "Vertex3(570, 290, 0)"), 1u);
}

// Over the save screen the confirmation comes three times among the screens; the generic dialog
// (the same fixture form, on the same centre) once.
TEST_F(FormFrames, TheSaveScreenIsCentredOnItsLoadedPanelUnderThreeConfirmations) {
  const std::vector<std::string> confirming = Frame(21, 6);
  // The save form sits at (170, 140): the screen centre (320, 240) minus 150 and 100.
  EXPECT_EQ((std::array{g().forms.save->GetX(), g().forms.save->GetY()}), (std::array{320 - 150, 240 - 100}));
  // The vertex at (295, 220), which is the screen centre minus 25 and 20, marks the dialog drawn
  // on that centre.
  const std::string centre = "Vertex3(" + std::to_string(320 - 25) + ", " + std::to_string(240 - 20) + ", 0)";
  const std::vector<std::string> generic = Frame(20, 0);
  ASSERT_GT(CountStarting(generic, centre), 0u);
  // Requires exactly three times as many vertices as one generic frame, not merely more.
  EXPECT_EQ(CountStarting(confirming, centre), 3 * CountStarting(generic, centre));
}

}  // namespace
