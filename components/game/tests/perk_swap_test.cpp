// The perk swap screen over its own form and the master icons: the player and a partner are
// script objects that write down the calls and events they get and change their "perkList" as
// the game script would; interface sounds are asked for by name (none is registered, so each is
// reported and the order can be read from the log). Presses land where the form's controls are.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "build_paths.h"
#include "button.h"
#include "game_fixture.h"
#include "label.h"
#include "list_box.h"
#include "panel.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "text_box.h"
#include "widget_kind.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

// A character whose methods are the game script's side of the screen. "GivePerk" with
// `takesItself` set also removes the perk from `giver` itself; "CheckPerkSwap" accepts when
// `accept` is 1.
constexpr char kTraderSource[] = R"(Trader is Thing;

attributes
{
  perkList is list;
  heard is string;
  accept is number;
  takesItself is number;
  giver is Trader;
  bGamePerkSwapOnly is number;
  playerName is string;
}

method SetPerkSwapReaction(accepted is number, text is string) implemented "RTTeskGame.SetPerkSwapReaction";

method string Names(perks is list)
{
  text is string;
  perk is Thing;
  i is number;
  text = "";
  for (i = 0; i < perks.count(); i += 1)
  {
    perk = perks[i];
    text = text + " " + perk.name;
  }
  return text;
}

method Hold(perk is Thing)
{
  perkList = perkList + [perk];
}

method Lose(perk is Thing)
{
  item is Thing;
  i is number;
  for (i = perkList.count() - 1; i >= 0; i -= 1)
  {
    item = perkList[i];
    if (item.name == perk.name) perkList.remove(i);
  }
}

method CheckPerkSwap(player is Trader, theirs is list, mine is list)
{
  heard = heard + "CheckPerkSwap" + Names(mine) + " for" + Names(theirs) + ";";
  if (accept == 1) SetPerkSwapReaction(1, "Done");
}

method DeletePerk(perk is Thing)
{
  heard = heard + "DeletePerk " + perk.name + ";";
  Lose(perk);
}

method GivePerkPresent(perk is Thing)
{
  heard = heard + "GivePerkPresent " + perk.name + ";";
  Hold(perk);
}

method GivePerk(perk is Thing)
{
  heard = heard + "GivePerk " + perk.name + ";";
  Hold(perk);
  if (takesItself == 1) giver.Lose(perk);
}

event OnPerkSwapRefresh()
{
  heard = heard + "OnPerkSwapRefresh;";
}

event OnDonePerkSwap()
{
  heard = heard + "OnDonePerkSwap;";
}

event OnSelectedPerk(side is number, rows is list)
{
  i is number;
  heard = heard + "OnSelectedPerk [";
  for (i = 0; i < rows.count(); i += 1) heard = heard + " " + rows[i];
  heard = heard + " ] " + side + ";";
}

state Switchboard
{
}
)";

// PressOn aims at row k at k * 56 + 28 below the list's top. Row 2, for example, is 140 pixels
// down.
constexpr int32_t kRowPitch = 56;  // the form's row height and the list box's gap

// The player and partner are Traders, and so is the game object, so that bGamePerkSwapOnly can be
// set on it. SetUp reads the three forms and installs them, then sets the Switchboard context
// last.
class PerkSwap : public GameTest {
 protected:
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override { return {{"Trader", kTraderSource}}; }

  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    game::GamePrivateData& g = record();
    g.vm = vm();
    const std::filesystem::path forms = tesk::BuildPath(GAME_FORMS_DIR);
    const std::vector<gui::TeskForm*> read =
        FormsFromFiles({forms / "perk_swap.json", forms / "menu_icons_1.json", forms / "menu_specials.json"});
    // form_ is the swap form, used by every widget lookup below.
    g.forms.perkSwap = form_ = read[0];
    g.forms.icons = read[1];
    g.forms.specials = read[2];
    g.gameObject = NewObjectOf(u"Trader");
    g.playerObject = player_ = Trader(u"Player");
    partner_ = Trader(u"Partner");
    // Sound requests are collected from here on, so opening and every press can be checked against
    // the names asked for.
    HearSounds();
    // The game object's Switchboard context is the one Heard restores after running a character's
    // events.
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), g.gameObject, u"Switchboard", 0));
  }

  // heard starts as text, so the script's appends build exact logs.
  scripting::Symbol Trader(const char16_t* name) {
    const scripting::Symbol trader = NewObjectOf(u"Trader");
    SetText(trader, u"name", name);
    SetText(trader, u"playerName", u"");
    SetText(trader, u"heard", u"");
    return trader;
  }
  // Perks by name, in order, into the character's "perkList".
  void Give(scripting::Symbol owner, std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) {
      const scripting::Symbol perk = NewThing();
      SetText(perk, u"name", name);
      ASSERT_TRUE(scripting::ArgPushObject(varno(), vm(), perk));
      ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), owner, u"Hold", 1));
      scripting::ArgPopStack(varno(), vm());
    }
  }
  // Reads perkList element by element and stops at the first index whose read fails, so the result
  // has one name per held perk.
  std::vector<std::string> Perks(scripting::Symbol owner) {
    std::vector<std::string> names;
    for (uint32_t i = 0;; ++i) {
      Cell perk{};
      if (!scripting::SymbolReadAttribute(varno(), vm(), owner, u"perkList", i, varno::kFirstClassType, &perk)) break;
      names.push_back(Name(static_cast<scripting::Symbol>(perk.value.pointer)));
    }
    return names;
  }
  // Returns the empty string when the read fails or the text is null.
  std::string Name(scripting::Symbol object) {
    Cell text{};
    if (!scripting::SymbolReadAttribute(varno(), vm(), object, u"name", scripting::kWholeAttribute, varno::kTypeString,
                                        &text) ||
        !text.value.text)
      return {};
    const std::string name = platform::ToUtf8(text.value.text);
    core().ArrayFree(nullptr, text.value.text);
    return name;
  }

  // A new player and partner holding these perks, the screen opened over the world in swap mode.
  void Fresh(std::initializer_list<const char16_t*> own, std::initializer_list<const char16_t*> theirs,
             bool receive = false) {
    record().playerObject = player_ = Trader(u"Player");
    partner_ = Trader(u"Partner");
    Give(player_, own);
    Give(partner_, theirs);
    record().ScreenMode = game::ScreenWorld;
    // An ASSERT here returns only from Fresh, so a failed opening shows in the case that called
    // it.
    ASSERT_EQ(receive ? StartReceive() : StartSwap(), kRTSuccess);
    Heard(player_);
    Sounds();
  }
  void SetObjectAttribute(scripting::Symbol object, const char16_t* name, scripting::Symbol value) {
    Cell cell{};
    cell.type = varno::kFirstClassType;
    cell.value.pointer = value;
    ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &cell));
  }
  RTSuccess StartSwap() { return CallScript(game::kStartPerkSwap, {ObjectCell(partner_)}); }
  RTSuccess StartReceive() { return CallScript(game::kStartRecievePerk, {ObjectCell(partner_)}); }
  // Press calls the screen's own click handler; Click enters through the game's mouse entry with
  // the arguments 1 and 0.
  RTSuccess Press(int32_t x, int32_t y) { return kivo::CallMethod(game(), game::kLevel, game::kHandlePerkSwapClick, x, y); }
  // The game's own mouse-button entry, as the host calls it for a left press.
  RTSuccess Click(int32_t x, int32_t y) { return kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, x, y); }
  // A press in the middle of the control (in a list box, on the row), handed to the screen or,
  // with `throughGame`, to the game's click.
  RTSuccess PressOn(const char16_t* name, int32_t row = -1, bool throughGame = false) {
    const gui::TeskIWidget* control = form_->FindWidgetByName(name);
    EXPECT_NE(control, nullptr) << platform::ToUtf8(name);
    // Both coordinates are turned from the control's local space into absolute screen coordinates
    // before the press. The x is always the horizontal centre.
    const int32_t x = control->LocalToAbsoluteX(control->GetX() + control->GetWidth() / 2);
    const int32_t y = control->LocalToAbsoluteY(control->GetY() + (row < 0 ? control->GetHeight() / 2
                                                                          : row * kRowPitch + kRowPitch / 2));
    return throughGame ? Click(x, y) : Press(x, y);
  }
  // Rows are pressed one by one. In these tests a second press on the same row deselects it: {0,
  // 0} leaves nothing enabled.
  void Pick(const char16_t* list, std::initializer_list<int32_t> rows) {
    for (int32_t row : rows) ASSERT_EQ(PressOn(list, row), kRTSuccess);
  }

  gui::TeskListBox* List(const char16_t* name) { return gui::OfKind<gui::TeskListBox>(form_->FindWidgetByName(name)); }
  // A list that is not found yields no rows.
  std::vector<std::string> Rows(const char16_t* name) {
    std::vector<std::string> rows;
    const gui::TeskListBox* list = List(name);
    for (uint32_t i = 0; list && i < list->ItemCount(); ++i) rows.push_back(platform::ToUtf8(list->ItemAt(i)->GetText()));
    return rows;
  }
  // The rows' icons are copies of templates: their texture corners tell which.
  std::pair<float, float> RowIcon(const char16_t* list, uint32_t row) {
    // Compares the top-left texture corner of a row's icon with a template's. A row with no icon
    // gives (-1, -1).
    const gui::TeskIcon* icon = List(list)->ItemAt(row)->GetIcon();
    return icon ? std::pair{icon->GetUVRect().left, icon->GetUVRect().top} : std::pair{-1.0f, -1.0f};
  }
  std::pair<float, float> Template(const char16_t* name) {
    const gui::TeskIcon* icon = gui::OfKind<gui::TeskIcon>(record().forms.icons->FindWidgetByName(name));
    return {icon->GetUVRect().left, icon->GetUVRect().top};
  }
  bool Greyed(const char16_t* name) { return gui::OfKind<gui::TeskButton>(form_->FindWidgetByName(name))->IsDimmed(); }
  // The four action buttons that are not greyed, in the form's order.
  std::string Enabled() {
    std::string enabled;
    for (const char16_t* name : {u"PS_SWAP_PERK", u"PS_TAKE_PERK", u"PS_GIVE_PERK", u"PS_DEL_PERK"})
      if (!Greyed(name)) enabled += (enabled.empty() ? "" : " ") + platform::ToUtf8(name).substr(3);
    return enabled;
  }
  std::string Result() {
    return platform::ToUtf8(gui::OfKind<gui::TeskTextBox>(form_->FindWidgetByName(u"PS_RESULT_TXT"))->GetText());
  }
  // What the character heard since the last call, once its queued events have run.
  std::string Heard(scripting::Symbol object) {
    RunOnePass(object);
    const std::string heard = ReadHeard(object);
    SetText(object, u"heard", u"");
    EXPECT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), record().gameObject, u"Switchboard", 0));
    return heard;
  }
  // Reads without running events or clearing the log, so a character's log can be checked without
  // running it.
  std::string ReadHeard(scripting::Symbol object) {
    Cell text{};
    scripting::SymbolReadAttribute(varno(), vm(), object, u"heard", scripting::kWholeAttribute, varno::kTypeString,
                                   &text);
    const std::string heard = text.value.text ? platform::ToUtf8(text.value.text) : "";
    core().ArrayFree(nullptr, text.value.text);
    return heard;
  }
  gui::TeskForm* form_ = nullptr;
  scripting::Symbol player_ = nullptr;
  scripting::Symbol partner_ = nullptr;
};

using Strings = std::vector<std::string>;

// Opening clears the pending flag, saves the world as the previous mode, pauses, and asks for one
// sound. The player's list is padded to four rows, while the partner's five perks get five rows.
// An icon matches its perk's name in any letter case; a name outside the icon table gets the
// question icon, and so do the filler rows. No button is enabled until a row is picked.
TEST_F(PerkSwap, OpeningFillsBothSidesUpToFourRowsAndASecondOpeningChangesNothing) {
  Give(player_, {u"GRANDMA'S COOKIES", u"Mystery Perk"});
  Give(partner_, {u"a", u"b", u"c", u"d", u"e"});
  record().ScreenMode = game::ScreenWorld;
  ASSERT_EQ(CallScript(game::kSetPendingPerkSwapMode), kRTSuccess);
  EXPECT_EQ(record().menus.perkSwap.pending, 1u);
  ASSERT_EQ(StartSwap(), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenPerkSwap);
  EXPECT_EQ(record().previousScreenMode, game::ScreenWorld);
  EXPECT_EQ(record().menus.perkSwap.pending, 0u);
  EXPECT_EQ(record().paused, 1u);
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_PERKS"});
  EXPECT_EQ(Rows(u"PS_PLR_LIST"), (Strings{"GRANDMA'S COOKIES", "Mystery Perk", "empty", "empty"}));
  EXPECT_EQ(Rows(u"PS_PTR_LIST"), (Strings{"a", "b", "c", "d", "e"})) << "one row per perk, no filler";
  EXPECT_TRUE(List(u"PS_PLR_LIST")->IsMultiSelect());
  EXPECT_EQ(RowIcon(u"PS_PLR_LIST", 0), Template(u"PERK_COOKIE")) << "the name in another letter case";
  EXPECT_EQ(RowIcon(u"PS_PLR_LIST", 1), Template(u"SMALL_SA_QUESTION")) << "a perk outside the table";
  EXPECT_EQ(RowIcon(u"PS_PLR_LIST", 3), Template(u"SMALL_SA_QUESTION"));
  EXPECT_EQ(Enabled(), "");
  EXPECT_EQ(Heard(player_), "OnPerkSwapRefresh;");
  Cell partner{};
  ASSERT_EQ(CallScript(game::kGetPerkSwapPartner, {}, &partner), kRTSuccess);
  EXPECT_EQ(partner.value.pointer, partner_);

  // Zeroing the saved mode makes any second save of the screen mode visible.
  record().previousScreenMode = 0;
  EXPECT_EQ(StartSwap(), kRTSuccess);
  // StartReceive fails while the screen is open, yet the second StartSwap still reports success.
  EXPECT_EQ(StartReceive(), kRTFailure) << "already open";
  EXPECT_EQ(record().previousScreenMode, 0) << "nothing changes";
  EXPECT_EQ(Sounds(), Strings{});
  EXPECT_EQ(Heard(player_), "");
}

// The columns are headed by the names the player knows: his own as he gave it, the partner's name;
// a player who gave none is headed by his character's name.
TEST_F(PerkSwap, TheColumnsShowThePlayersNameAndThePartners) {
  // Gives "(none)" when the label is missing or has no text.
  const auto label = [&](const char16_t* name) {
    const auto* shown = gui::OfKind<gui::TeskLabel>(form_->FindWidgetByName(name));
    return shown && shown->GetText() ? platform::ToUtf8(shown->GetText()) : std::string("(none)");
  };
  SetText(player_, u"playerName", u"Ada");
  ASSERT_EQ(StartSwap(), kRTSuccess);
  EXPECT_EQ(label(u"PS_PC_NAME"), "Ada");
  EXPECT_EQ(label(u"PS_NPC_NAME"), "Partner");
  // Fresh makes a new player whose playerName is never set, so "Ada" does not carry over.
  Fresh({}, {});
  EXPECT_EQ(label(u"PS_PC_NAME"), "Player");
}

// The swap cases are traced through their counts. Four held, plus two taken, minus one given, is
// five, so the player is refused. The partner holds three and would hold five, and the message
// gives 1 more. A partner holding five gets 0 more even in an even swap. Only the one-for-one case
// asks the partner through CheckPerkSwap.
TEST_F(PerkSwap, SwapsOverCapacityAreRefusedWithTheirMessagesAndOthersAskThePartner) {
  struct Case {
    const char* what;
    std::initializer_list<const char16_t*> own, theirs;
    std::initializer_list<int32_t> ownPicked, theirsPicked;
    RTSuccess result;
    std::string message, asked;
  };
  const Case cases[] = {
      {"four held, one given, two taken", {u"p1", u"p2", u"p3", u"p4"}, {u"t1", u"t2"}, {0}, {0, 1}, kRTFailure,
       "You do not have enough room to hold all the Perks you've requested", ""},
      {"three given for one", {u"p1", u"p2", u"p3"}, {u"t1", u"t2", u"t3"}, {0, 1, 2}, {2}, kRTFailure,
       "They can currently accept only 1 more Perk(s) than they would give up.", ""},
      {"a partner over capacity", {u"p1"}, {u"t1", u"t2", u"t3", u"t4", u"t5"}, {0}, {0}, kRTFailure,
       "They can currently accept only 0 more Perk(s) than they would give up.", ""},
      {"one for one", {u"p1", u"p2"}, {u"t1", u"t2"}, {1}, {0}, kRTSuccess, "", "CheckPerkSwap p2 for t1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(c.own, c.theirs);
    Pick(u"PS_PLR_LIST", c.ownPicked);
    Pick(u"PS_PTR_LIST", c.theirsPicked);
    // The swap button is enabled in every case, so each refusal comes from the counts and not from
    // greying.
    EXPECT_EQ(Enabled(), "SWAP_PERK");
    Sounds();
    EXPECT_EQ(PressOn(u"PS_SWAP_PERK"), c.result);
    EXPECT_EQ(Result(), c.message);
    EXPECT_EQ(ReadHeard(partner_), c.asked);
    EXPECT_EQ(Sounds(), Strings{});
  }
}

// A take into four held perks is refused in both modes. It shows no message, runs no script and
// asks for no sound.
TEST_F(PerkSwap, GivesAndTakesOverCapacityAndGreyedButtonsAreRefusedSilently) {
  for (const bool receive : {false, true}) {
    SCOPED_TRACE(receive ? "receive mode" : "swap mode");
    Fresh({u"p1", u"p2", u"p3", u"p4"}, {u"t1"}, receive);
    Pick(u"PS_PTR_LIST", {0});
    ASSERT_EQ(Enabled(), "TAKE_PERK");
    Heard(player_);
    Sounds();
    EXPECT_EQ(PressOn(u"PS_TAKE_PERK"), kRTFailure) << "a take into four perks";
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(ReadHeard(partner_), "");
    EXPECT_EQ(Heard(player_), "");
    EXPECT_EQ(Sounds(), Strings{});
  }

  // A give to a partner holding four is refused the same way, and so is a press on the greyed swap
  // button. The partner still holds four perks.
  Fresh({u"p1"}, {u"t1", u"t2", u"t3", u"t4"});
  Pick(u"PS_PLR_LIST", {0});
  ASSERT_EQ(Enabled(), "GIVE_PERK DEL_PERK");
  Heard(player_);
  Sounds();
  EXPECT_EQ(PressOn(u"PS_GIVE_PERK"), kRTFailure) << "a give to a partner holding four";
  EXPECT_EQ(PressOn(u"PS_SWAP_PERK"), kRTFailure) << "greyed";
  EXPECT_EQ(Sounds(), Strings{});
  EXPECT_EQ(Result(), "");
  EXPECT_EQ(Heard(partner_), "");
  EXPECT_EQ(Heard(player_), "");
  EXPECT_EQ(Perks(partner_).size(), 4u);
}

// Each pick raises an event carrying the whole selection so far, with side 0 for the player. The
// give runs last row first, so the partner receives p3 and then p1, and its list shows them in
// that order after t1. The player hears a DeletePerk for each, then one refresh and one click
// sound. The HUD's perk slots show what is left.
TEST_F(PerkSwap, GivingAndDroppingRunTheScriptLastRowFirstAndRefresh) {
  Fresh({u"p1", u"p2", u"p3"}, {u"t1"});
  Pick(u"PS_PLR_LIST", {0, 2});
  EXPECT_EQ(Heard(player_), "OnSelectedPerk [ 0 ] 0;OnSelectedPerk [ 0 2 ] 0;");
  Sounds();
  ASSERT_EQ(PressOn(u"PS_GIVE_PERK"), kRTSuccess);
  EXPECT_EQ(Heard(partner_), "GivePerkPresent p3;GivePerkPresent p1;");
  EXPECT_EQ(Heard(player_), "DeletePerk p3;DeletePerk p1;OnPerkSwapRefresh;");
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_MAINCLICK"});
  EXPECT_EQ(Rows(u"PS_PLR_LIST"), (Strings{"p2", "empty", "empty", "empty"}));
  EXPECT_EQ(Rows(u"PS_PTR_LIST"), (Strings{"t1", "p3", "p1", "empty"}));
  const auto* firstSlot = gui::OfKind<gui::TeskLabel>(record().forms.specials->FindWidgetByName(u"PERK_LBL_1"));
  ASSERT_NE(firstSlot, nullptr);
  EXPECT_EQ(platform::ToUtf8(firstSlot->GetText()), "p2") << "the HUD's perk bar is redrawn";
  const auto* secondSlot = gui::OfKind<gui::TeskLabel>(record().forms.specials->FindWidgetByName(u"PERK_LBL_2"));
  EXPECT_EQ(platform::ToUtf8(secondSlot->GetText()), "empty");
  EXPECT_EQ(Enabled(), "");

  // Picking partner row 1 and player row 0 enables swap. A second press on partner row 1 deselects
  // it, leaving give and delete.
  Pick(u"PS_PTR_LIST", {1});
  Pick(u"PS_PLR_LIST", {0});
  Heard(player_);
  ASSERT_EQ(Enabled(), "SWAP_PERK");
  Pick(u"PS_PTR_LIST", {1});
  ASSERT_EQ(Enabled(), "GIVE_PERK DEL_PERK");
  Sounds();
  ASSERT_EQ(PressOn(u"PS_DEL_PERK"), kRTSuccess);
  // After the delete, the player hears an OnSelectedPerk for side 1 with no rows, between
  // DeletePerk and the refresh.
  EXPECT_EQ(Heard(player_), "DeletePerk p2;OnSelectedPerk [ ] 1;OnPerkSwapRefresh;");
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_CANCEL"});
  EXPECT_EQ(Rows(u"PS_PLR_LIST"), (Strings{"empty", "empty", "empty", "empty"}));
  EXPECT_EQ(Enabled(), "");
}

// In the cases, receive mode never enables give or swap. bGamePerkSwapOnly turns off give and
// delete, but take stays in receive mode. Pressing the same row twice leaves nothing picked.
TEST_F(PerkSwap, TheButtonsFollowTheSelectionInBothModes) {
  struct Case {
    std::initializer_list<int32_t> own, theirs;
    bool receive, swapOnly;
    const char* enabled;
  };
  const Case cases[] = {
      {{0}, {}, false, false, "GIVE_PERK DEL_PERK"}, {{0}, {}, true, false, "DEL_PERK"},
      {{0}, {}, false, true, ""},                    {{0}, {}, true, true, ""},
      {{}, {1}, false, false, "TAKE_PERK"},          {{}, {1}, true, true, "TAKE_PERK"},
      {{0}, {1}, false, false, "SWAP_PERK"},         {{0}, {1}, true, false, ""},
      {{0, 0}, {}, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own.size() << " " << c.theirs.size() << " receive " << c.receive
                                    << " swap only " << c.swapOnly);
    Fresh({u"p1", u"p2"}, {u"t1", u"t2"}, c.receive);
    // The swap-only flag is read from the game object, not from the player.
    SetNumber(record().gameObject, u"bGamePerkSwapOnly", c.swapOnly);
    Pick(u"PS_PLR_LIST", c.own);
    Pick(u"PS_PTR_LIST", c.theirs);
    EXPECT_EQ(Enabled(), c.enabled);
  }
}

// The first pick asks for the mouse-over sound. A press on an empty row clears the whole list's
// selection without a sound and raises an event with no rows.
TEST_F(PerkSwap, AnEmptyRowClearsItsListWithoutASound) {
  Fresh({u"p1"}, {u"t1"});
  Pick(u"PS_PLR_LIST", {0});
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_MOUSEOVER1"});
  Pick(u"PS_PLR_LIST", {2});
  EXPECT_EQ(Sounds(), Strings{});
  EXPECT_EQ(List(u"PS_PLR_LIST")->ItemAt(0)->IsSelected(), 0u);
  EXPECT_EQ(List(u"PS_PLR_LIST")->GetSelectedIndex(), -1);
  EXPECT_EQ(Enabled(), "");
  EXPECT_EQ(Heard(player_), "OnSelectedPerk [ 0 ] 0;OnSelectedPerk [ ] 0;");
}

// Receive mode: the partner's rows 1 and 3 go to the player, the last first; the partner keeps
// rows 0 and 2, each readable by index. A script that moves the perk itself is not undone.
TEST_F(PerkSwap, ReceivingHandsThePartnersPerksOverAndTheirListLosesOnlyWhatItStillHolds) {
  // The run is done twice: once with the screen removing each perk, once with GivePerk removing it
  // first. Either way the partner ends with t0 and t2 and loses nothing more.
  for (const bool takesItself : {false, true}) {
    SCOPED_TRACE(takesItself ? "GivePerk removes it itself" : "the screen removes it");
    record().ScreenMode = game::ScreenWorld;
    record().playerObject = player_ = Trader(u"Player");
    partner_ = Trader(u"Partner");
    Give(partner_, {u"t0", u"t1", u"t2", u"t3"});
    SetNumber(player_, u"takesItself", takesItself);
    SetObjectAttribute(player_, u"giver", partner_);
    ASSERT_EQ(StartReceive(), kRTSuccess);
    // Opening in receive mode is heard as two refreshes, where swap mode is heard as one.
    EXPECT_EQ(Heard(player_), "OnPerkSwapRefresh;OnPerkSwapRefresh;");
    EXPECT_EQ(record().menus.perkSwap.receiveMode, 1u);
    EXPECT_EQ(record().paused, 1u);
    Pick(u"PS_PTR_LIST", {1, 3});
    Heard(player_);
    Sounds();
    ASSERT_EQ(PressOn(u"PS_TAKE_PERK"), kRTSuccess);
    EXPECT_EQ(Heard(player_), "GivePerk t3;GivePerk t1;OnPerkSwapRefresh;");
    EXPECT_EQ(Perks(player_), (Strings{"t3", "t1"}));
    EXPECT_EQ(Perks(partner_), (Strings{"t0", "t2"}));
    EXPECT_EQ(Sounds(), Strings{"INTERFACE_MAINCLICK"});
    EXPECT_EQ(Rows(u"PS_PTR_LIST"), (Strings{"t0", "t2", "empty", "empty"}));
    EXPECT_EQ(Enabled(), "");
    // Resets the mode so that the next round's StartReceive is not refused as already open.
    record().ScreenMode = game::ScreenWorld;
  }
}

// An accepting partner answers from inside CheckPerkSwap. The result shows "Done", the swap sound
// plays, the player is refreshed and the selection cleared. A refusal sent straight through the
// slot shows its text with the cancel sound and refreshes nothing. OK then returns to the world,
// unpauses, and raises OnDonePerkSwap.
TEST_F(PerkSwap, TheReactionAnswersASwapAndOkClosesTheScreen) {
  Fresh({u"p1"}, {u"t1"});
  SetNumber(partner_, u"accept", 1);
  Pick(u"PS_PLR_LIST", {0});
  Pick(u"PS_PTR_LIST", {0});
  Heard(player_);
  Sounds();
  ASSERT_EQ(PressOn(u"PS_SWAP_PERK"), kRTSuccess);
  EXPECT_EQ(Heard(partner_), "CheckPerkSwap p1 for t1;");
  EXPECT_EQ(Result(), "Done");
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_PERKSWAP"});
  EXPECT_EQ(Heard(player_), "OnPerkSwapRefresh;");
  EXPECT_EQ(List(u"PS_PLR_LIST")->ItemAt(0)->IsSelected(), 0u);
  EXPECT_EQ(Enabled(), "");

  ASSERT_EQ(CallScript(game::kSetPerkSwapReaction, {NumberCell(0), TextCell(u"No thanks")}), kRTSuccess);
  EXPECT_EQ(Result(), "No thanks");
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_MAINCANCEL"});
  EXPECT_EQ(Heard(player_), "") << "a refusal refreshes nothing";

  ASSERT_EQ(PressOn(u"PS_OK"), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  EXPECT_EQ(record().paused, 0u);
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_OK"});
  EXPECT_EQ(Heard(player_), "OnDonePerkSwap;");
}

// The game's click hands every left press to the open screen and takes it, even one the screen
// refuses.
TEST_F(PerkSwap, TheGamesClickHandsPressesToTheOpenScreen) {
  // The library is marked started before the screen opens, for the presses that go through the
  // game's mouse entry.
  record().library->started = 1;
  Fresh({u"p1"}, {u"t1"});
  ASSERT_EQ(PressOn(u"PS_PLR_LIST", 0, true), kRTSuccess);
  EXPECT_EQ(Heard(player_), "OnSelectedPerk [ 0 ] 0;");
  EXPECT_EQ(Enabled(), "GIVE_PERK DEL_PERK");
  EXPECT_EQ(PressOn(u"PS_SWAP_PERK"), kRTFailure) << "greyed";
  // The same greyed press that failed on the screen reports success through the game's click.
  EXPECT_EQ(PressOn(u"PS_SWAP_PERK", -1, true), kRTSuccess);
  ASSERT_EQ(PressOn(u"PS_OK", -1, true), kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  EXPECT_EQ(Heard(player_), "OnDonePerkSwap;");
}

TEST_F(PerkSwap, HintsMakeTheScreenInactiveUntilTheirOkButton) {
  Fresh({u"p1"}, {u"t1"});
  const char16_t* covered[] = {u"PS_BUTTON_PANEL", u"PS_PLR_LIST", u"PS_PTR_LIST", u"PS_OK"};
  // Each tuple holds a hint method, its panel and its OK button. Both hints are run through the
  // same checks.
  for (const auto& [method, panel, ok] : {std::tuple{game::kShowPerkSwapHint, u"PS_HINT_PNL", u"PS_HINT_OK"},
                                          std::tuple{game::kShowPerkSwapHint2, u"PS_HINT_PNL2", u"PS_HINT_OK2"}}) {
    ASSERT_EQ(CallScript(method), kRTSuccess);
    EXPECT_TRUE(gui::OfKind<gui::TeskPanel>(form_->FindWidgetByName(panel))->IsVisible());
    for (const char16_t* name : covered) EXPECT_TRUE(form_->FindWidgetByName(name)->IsInactive());
    // The press on the covered list still reports success but raises no event.
    EXPECT_EQ(PressOn(u"PS_PLR_LIST", 0), kRTSuccess);
    EXPECT_EQ(Heard(player_), "") << "an inactive list takes no press";
    Sounds();
    ASSERT_EQ(PressOn(ok), kRTSuccess);
    for (const char16_t* name : covered) EXPECT_FALSE(form_->FindWidgetByName(name)->IsInactive());
    // Either hint's OK hides both panels and reactivates all four covered controls.
    EXPECT_FALSE(gui::OfKind<gui::TeskPanel>(form_->FindWidgetByName(u"PS_HINT_PNL"))->IsVisible());
    EXPECT_FALSE(gui::OfKind<gui::TeskPanel>(form_->FindWidgetByName(u"PS_HINT_PNL2"))->IsVisible());
    EXPECT_EQ(Sounds(), Strings{"INTERFACE_OK"});
  }
}

// Every swap click builds two script lists and every list click an event's list: none of them
// outlives its call. The script's record pools grow over the first two rounds.
TEST_F(PerkSwap, MemoryStaysFlatOverSwapClicks) {
  // Two warm-up rounds come before the measurement, and a third round must then leave blocks,
  // bytes and symbol count exactly as they were. Pick {1, 1} selects and deselects row 1, raising
  // two list events per click. The Heard calls at the end run and clear both logs, so the logs do
  // not grow between measurements.
  Fresh({u"p1", u"p2"}, {u"t1", u"t2"});
  Pick(u"PS_PLR_LIST", {0});
  Pick(u"PS_PTR_LIST", {1});
  auto clicks = [&] {
    for (int click = 0; click < 50; ++click) {
      ASSERT_EQ(PressOn(u"PS_SWAP_PERK"), kRTSuccess);
      Pick(u"PS_PLR_LIST", {1, 1});
    }
    Heard(player_);
    Heard(partner_);
  };
  clicks();
  clicks();
  uint32_t blocks = 0, bytes = 0, blocksAfter = 0, bytesAfter = 0, symbols = 0, symbolsAfter = 0;
  core().GetMemoryStats(nullptr, &blocks, &bytes);
  scripting::VMCollectorGetSymbolCount(varno(), vm(), &symbols);
  clicks();
  core().GetMemoryStats(nullptr, &blocksAfter, &bytesAfter);
  scripting::VMCollectorGetSymbolCount(varno(), vm(), &symbolsAfter);
  EXPECT_EQ(blocksAfter, blocks);
  EXPECT_EQ(bytesAfter, bytes);
  EXPECT_EQ(symbolsAfter, symbols);
}

}  // namespace
}  // namespace gametest
