// The pointer over the screens that describe what lies under it, over the game's own forms: the
// specials bar's perk slots and power list (a tip below the pointer), the perk swap's two lists
// (the text box of each side), the info screen's perk icons (name and description) and boost list
// (a tip over the list), and the lit icons of the front end, the start screen and the in-game menu.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "build_paths.h"
#include "form.h"
#include "game_fixture.h"
#include "icon.h"
#include "label.h"
#include "list_box.h"
#include "menu_screens.h"
#include "platform/utf.h"
#include "screen_mode.h"
#include "tab_panel.h"
#include "tesk/game_slots.h"
#include "text_box.h"
#include "widget_kind.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

// Tests move the pointer through the level's mouse-move method over loaded forms, then read back
// what the game shows: the tooltip text, position and width held in the record, the text of labels
// and text boxes, and which icons are lit. The fixture adds a script class whose objects carry
// description, tooltip and heard text and append to perk, boost and clique lists. It also gives
// the game object a context in the class's empty Switchboard state. Centre, HoverRow, Tip, Text
// and Lit turn widget geometry into pointer positions and read the results. Each test sets
// record().ScreenMode before it moves the pointer.
constexpr char kHolderSource[] = R"(Holder is Thing;

attributes
{
  description is string;
  tooltip is string;
  heard is string;
  perkList is list;
  boosts is list;
  cliques is list;
}

method Hold(perk is Holder)
{
  perkList = perkList + [perk];
}

method Boost(boost is Holder)
{
  boosts = boosts + [boost];
}

method Join(clique is Holder)
{
  cliques = cliques + [clique];
}

state Switchboard
{
}
)";

class PointerDescriptions : public GameTest {
 protected:
  // Each pair maps a resource name to a form file under the build's forms directory, so forms()
  // holds these seven screens once the startup script has run.
  std::vector<ResourceItem> Resources() const override {
    return ResourcesWithForms({{"MENU_SPECIALS", "menu_specials.json"},
                               {"PERK_SWAP", "perk_swap.json"},
                               {"MENU_ICONS_1", "menu_icons_1.json"},
                               {"MENU_INFO_SCREEN", "menu_info_screen.json"},
                               {"MENU_MAIN_ICONS", "menu_main_icons.json"},
                               {"MENU_START_GAME", "menu_start_game.json"},
                               {"MENU_MAIN", "menu_main.json"}},
                              tesk::BuildPath(GAME_FORMS_DIR));
  }
  // Registers the script source under the class name Holder, which NewObjectOf(u"Holder") then
  // instantiates.
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override { return {{"Holder", kHolderSource}}; }

  void SetUp() override {
    GameTest::SetUp();
    // A fatal failure in the base setup leaves no VM, so every later step is skipped.
    if (HasFatalFailure()) return;
    GiveWindow(1024, 1024, 768);
    // The startup script must succeed before any record field is set, and its error log is printed
    // on failure.
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
    record().vm = vm();
    record().gameObject = Holder(u"Game");
    record().playerObject = player_ = Holder(u"Player");
    partner_ = Holder(u"Partner");
    // The game object gets a new context in the Switchboard state declared by the script class.
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), record().gameObject, u"Switchboard", 0));
    // Order matters here: Gypsy Rose is the player's first perk and Lucky Penny the second, which
    // is why the second perk icon and row 1 of the player's swap list show Lucky Penny.
    Run(player_, u"Hold", Holder(u"Gypsy Rose", u"Fortune smiles on the next diagnosis."));
    Run(player_, u"Hold", Holder(u"Lucky Penny", u"A coin for the vending machine."));
    Run(partner_, u"Hold", Holder(u"Second Wind", u"Energy comes back at once."));
    // The boost and the clique carry only tooltip text, with an empty description, because the
    // info screen's list tips read the tooltip.
    Run(player_, u"Boost", Holder(u"Fitness Boost", u"", u"Fit: faster on your feet."));
    Run(player_, u"Join", Holder(u"Gossips", u"", u"They talk about everyone."));
  }

  // Creates a Holder and sets all four text attributes, so an omitted description or tooltip is an
  // empty string rather than unset.
  scripting::Symbol Holder(const char16_t* name, const char16_t* description = u"", const char16_t* tooltip = u"") {
    const scripting::Symbol holder = NewObjectOf(u"Holder");
    SetText(holder, u"name", name);
    SetText(holder, u"description", description);
    SetText(holder, u"tooltip", tooltip);
    SetText(holder, u"heard", u"");
    return holder;
  }
  // Pushes the single argument, runs the method with an argument count of 1, then pops the stack
  // again.
  void Run(scripting::Symbol object, const char16_t* method, scripting::Symbol argument) {
    ASSERT_TRUE(scripting::ArgPushObject(varno(), vm(), argument));
    ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), object, method, 1));
    scripting::ArgPopStack(varno(), vm());
  }

  // Both button flags are 0, so every move here is a plain hover.
  RTSuccess Move(int32_t x, int32_t y) {
    return kivo::CallMethod(game(), game::kLevel, game::kMouseMove, 0u, 0u, x, y);
  }
  std::pair<int32_t, int32_t> Centre(const gui::TeskForm* form, const char16_t* name) {
    const gui::TeskIWidget* w = form->FindWidgetByName(name);
    EXPECT_NE(w, nullptr) << platform::ToUtf8(name);
    // Halves are integer divisions: a widget at x 100 with width 41 gives x 120. A missing widget
    // records a failure and yields (0, 0), so the test goes on.
    return w ? std::pair{w->AbsoluteX() + w->GetWidth() / 2, w->AbsoluteY() + w->GetHeight() / 2} : std::pair{0, 0};
  }
  // Moves the pointer down the list's middle column until it hovers the row; false when no point
  // of the list does.
  bool HoverRow(const gui::TeskForm* form, const char16_t* name, int32_t row) {
    const auto* list = static_cast<const gui::TeskListBox*>(form->FindWidgetByName(name));
    // The column sits a third of the width in from the left: a list at x 200, 300 wide, is probed
    // at x 300.
    const int32_t x = list->AbsoluteX() + list->GetWidth() / 3;
    for (int32_t y = list->AbsoluteY(); y < list->AbsoluteY() + list->GetHeight(); ++y) {
      // Each step is a full mouse move, so rows passed on the way are hovered too, and the loop
      // stops at the first y whose hover index equals the row.
      Move(x, y);
      if (list->GetHoverIndex() == row) return true;
    }
    return false;
  }
  // A tooltip that is not active reads "(none)" whatever text is left in the record.
  std::string Tip() { return record().tooltipActive ? platform::ToUtf8(record().tooltipText) : "(none)"; }
  static std::string Text(const gui::TeskForm* form, const char16_t* name) {
    gui::TeskIWidget* w = form->FindWidgetByName(name);
    // Tries a text box first and then a label, and falls back to "(missing)" when the widget is
    // neither.
    if (const auto* box = gui::OfKind<gui::TeskTextBox>(w)) return platform::ToUtf8(box->GetText());
    if (const auto* label = gui::OfKind<gui::TeskLabel>(w)) return platform::ToUtf8(label->GetText());
    return "(missing)";
  }
  static bool Lit(const gui::TeskForm* form, const char16_t* name) {
    // Any nonzero highlight value counts as lit.
    return static_cast<const gui::TeskIcon*>(form->FindWidgetByName(name))->IsHighlighted() != 0;
  }
  game::ScreenForms& forms() { return record().forms; }

  scripting::Symbol player_ = nullptr;
  scripting::Symbol partner_ = nullptr;
};

TEST_F(PointerDescriptions, TheSpecialsBarDescribesAHeldPerkAndAListedPowerBelowThePointer) {
  gui::TeskForm* form = forms().specials;
  // The slot labels are written directly. The tip for a slot is the description of the held perk
  // whose name its label reads, and a label reading "Empty" gives none.
  static_cast<gui::TeskLabel*>(form->FindWidgetByName(u"PERK_LBL_1"))->SetText(u"Gypsy Rose");
  static_cast<gui::TeskLabel*>(form->FindWidgetByName(u"PERK_LBL_2"))->SetText(u"Empty");
  auto* powers = static_cast<gui::TeskListBox*>(form->FindWidgetByName(u"SP_LIST"));
  powers->AddItem(u"Book Worm");
  powers->AddItem(u"empty");
  record().ScreenMode = game::ScreenSpecials;
  const auto [x, y] = Centre(form, u"PERK_1");
  EXPECT_EQ(Move(x, y), kRTSuccess);
  EXPECT_EQ(Tip(), "Fortune smiles on the next diagnosis.");
  // The tip is anchored 30 pixels below the pointer, at the pointer's x.
  EXPECT_EQ(std::pair(record().tooltipX, record().tooltipY), std::pair(x, y + 30));
  EXPECT_EQ(record().tooltipWidth, 300);
  const auto [emptyX, emptyY] = Centre(form, u"PERK_2");
  Move(emptyX, emptyY);
  EXPECT_EQ(Tip(), "(none)") << "a slot whose label reads empty";
  ASSERT_TRUE(HoverRow(form, u"SP_LIST", 0));
  // rfind with a start of 0 is a prefix test: the power's description comes from the game's own
  // data, and only its opening is checked.
  EXPECT_EQ(Tip().rfind("Like a \"human textbook\"", 0), 0u) << Tip();
  ASSERT_TRUE(HoverRow(form, u"SP_LIST", 1));
  EXPECT_EQ(Tip(), "(none)") << "the filler row";
}

TEST_F(PointerDescriptions, ThePerkSwapListsDescribeTheHoveredPerkInTheirSidesTextBox) {
  record().ScreenMode = game::ScreenWorld;
  // The script starts the swap with the partner as its argument and must switch the screen mode to
  // the perk swap.
  ASSERT_EQ(CallScript(game::kStartPerkSwap, {ObjectCell(partner_)}), kRTSuccess);
  ASSERT_EQ(record().ScreenMode, game::ScreenPerkSwap);
  const gui::TeskForm* form = forms().perkSwap;
  ASSERT_TRUE(HoverRow(form, u"PS_PLR_LIST", 1));
  EXPECT_EQ(Text(form, u"PS_LEFT_TEXTBOX"), "A coin for the vending machine.");
  EXPECT_EQ(Text(form, u"PS_RIGHT_TEXTBOX"), "");
  ASSERT_TRUE(HoverRow(form, u"PS_PTR_LIST", 0));
  EXPECT_EQ(Text(form, u"PS_RIGHT_TEXTBOX"), "Energy comes back at once.");
  EXPECT_EQ(Text(form, u"PS_LEFT_TEXTBOX"), "") << "each move clears both sides first";
  // The partner holds one perk, so row 2 is a filler row with no perk behind it.
  ASSERT_TRUE(HoverRow(form, u"PS_PTR_LIST", 2));
  EXPECT_EQ(Text(form, u"PS_RIGHT_TEXTBOX"), "") << "a filler row stands for no perk";
}

TEST_F(PointerDescriptions, TheInfoScreenNamesAndDescribesAPerkIconAndTipsTheBoostList) {
  gui::TeskForm* form = forms().info;
  auto* tabs = static_cast<gui::TeskTabPanel*>(form->FindWidgetByName(u"IN_TAB"));
  // Page 2 of the tab panel is selected before the pointer moves.
  tabs->SelectPage(2);
  auto* boosts = static_cast<gui::TeskListBox*>(form->FindWidgetByName(u"SP_INFO_CLQ_LIST"));
  // The rows alternate header and item: row 1 is the boost and row 3 the clique, and their tips
  // are those objects' tooltip text.
  for (const char16_t* row : {u"Boosts", u"Fitness Boost", u"Cliques", u"Gossips"}) boosts->AddItem(row);
  record().ScreenMode = game::ScreenInfo;
  const auto [x, y] = Centre(form, u"SP_PERK_02");
  Move(x, y);
  EXPECT_TRUE(Lit(form, u"SP_PERK_02"));
  EXPECT_EQ(Text(form, u"SP_PERK_NAME"), "Lucky Penny");
  EXPECT_EQ(Text(form, u"SP_PERK_DESC"), "A coin for the vending machine.");
  const auto [thirdX, thirdY] = Centre(form, u"SP_PERK_03");
  Move(thirdX, thirdY);
  EXPECT_FALSE(Lit(form, u"SP_PERK_03")) << "the player holds two perks";
  EXPECT_FALSE(Lit(form, u"SP_PERK_02"));
  const gui::TeskIWidget* list = form->FindWidgetByName(u"SP_INFO_CLQ_LIST");
  ASSERT_TRUE(HoverRow(form, u"SP_INFO_CLQ_LIST", 1));
  EXPECT_EQ(Tip(), "Fit: faster on your feet.");
  // The list's tip sits at the list's left edge, 40 pixels above its top.
  EXPECT_EQ(std::pair(record().tooltipX, record().tooltipY), std::pair(list->AbsoluteX(), list->AbsoluteY() - 40));
  ASSERT_TRUE(HoverRow(form, u"SP_INFO_CLQ_LIST", 3));
  EXPECT_EQ(Tip(), "They talk about everyone.");
  // The point (1, 1) is used as a spot off every control, and moving there clears both the name
  // and the description.
  Move(1, 1);
  EXPECT_EQ(Text(form, u"SP_PERK_DESC"), "") << "off every control";
  EXPECT_EQ(Text(form, u"SP_PERK_NAME"), "");
}

TEST_F(PointerDescriptions, TheMenusLightTheIconUnderThePointerAlone) {
  // Each case pairs a screen mode with its form and the icons that mode can light.
  struct Case {
    uint8_t mode;
    gui::TeskForm* form;
    std::initializer_list<const char16_t*> icons;
  };
  const Case cases[] = {
      {game::ScreenMainMenu, forms().mainIcons, {u"MS_NG_ICN", u"MS_LG_ICN", u"MS_GO_ICN", u"MS_CR_ICN", u"MS_EG_ICN"}},
      {game::ScreenStartGame, forms().startGame, {u"SG_SEL_SG_ICN", u"SG_SEL_PT_ICN"}},
      {game::ScreenGameMenu,
       forms().mainMenu,
       {u"SL_SEL_SVG_ICN", u"SL_SEL_LDG_ICN", u"MM_SEL_GMO_ICN", u"MM_SEL_EXG_ICN"}},
  };
  for (const Case& c : cases) {
    record().ScreenMode = c.mode;
    for (const char16_t* hovered : c.icons) {
      const auto [x, y] = Centre(c.form, hovered);
      Move(x, y);
      // After each hover, exactly the hovered icon must be lit and every other icon dark.
      for (const char16_t* icon : c.icons)
        EXPECT_EQ(Lit(c.form, icon), icon == hovered)
            << platform::ToUtf8(hovered) << " over, " << platform::ToUtf8(icon);
    }
    // Leaving all icons must put out the last lit one.
    Move(1, 1);
    for (const char16_t* icon : c.icons) EXPECT_FALSE(Lit(c.form, icon)) << platform::ToUtf8(icon);
  }
}

}  // namespace
