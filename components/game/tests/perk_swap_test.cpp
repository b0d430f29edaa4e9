// The perk swap screen over its own form and the master icons: the player and a partner are
// script objects that write down the calls and events they get and change their "perkList" as
// the game script would; interface sounds are asked for by name (none is registered, so each is
// reported and the order can be read from the log). Presses land where the form's controls are.
#include <filesystem>
#include <string>
#include <vector>

#include "button.h"
#include "game_fixture.h"
#include "kivo/audio/audio_service_calls.h"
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

constexpr int32_t kRowPitch = 40;  // the form's row height and the list box's gap

class PerkSwap : public GameTest {
 protected:
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override { return {{"Trader", kTraderSource}}; }

  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    game::GamePrivateData& g = record();
    g.vm = vm();
    g.forms.perkSwap = form_ = FormFromFile(std::filesystem::path(GAME_FORMS_DIR) / "perk_swap.json");
    g.forms.icons = FormFromFile(std::filesystem::path(GAME_FORMS_DIR) / "menu_icons_1.json");
    g.gameObject = NewObjectOf(u"Trader");
    g.playerObject = player_ = Trader(u"Player");
    partner_ = Trader(u"Partner");
    // Speech and a voice: the pause takes effect and a sound asked for by name is looked up.
    ASSERT_TRUE(kivo::audio_service::InitDevice(g.audioService));
    ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::audio_source::kClassName, &g.speechSource, 0, 1));
    ASSERT_TRUE(
        core().CreateInstanceByString(nullptr, kivo::audio_source::kClassName, &g.sfxVoices[0].source, 0, 1));
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), g.gameObject, u"Switchboard", 0));
    soundsSeen_ = LogLines().size();
  }

  scripting::Symbol Trader(const char16_t* name) {
    const scripting::Symbol trader = NewObjectOf(u"Trader");
    SetText(trader, u"name", name);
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
  std::vector<std::string> Perks(scripting::Symbol owner) {
    std::vector<std::string> names;
    for (uint32_t i = 0;; ++i) {
      Cell perk{};
      if (!scripting::SymbolReadAttribute(varno(), vm(), owner, u"perkList", i, varno::kFirstClassType, &perk)) break;
      names.push_back(Name(static_cast<scripting::Symbol>(perk.value.pointer)));
    }
    return names;
  }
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
    ASSERT_EQ(receive ? StartReceive() : StartSwap(), kRTSuccess);
    Heard(player_);
    Sounds();
  }
  RTSuccess StartSwap() { return CallScript(game::kStartPerkSwap, {PointerCell(partner_)}); }
  RTSuccess StartReceive() { return CallScript(game::kStartRecievePerk, {PointerCell(partner_)}); }
  RTSuccess Press(int32_t x, int32_t y) { return kivo::CallMethod(game(), game::kLevel, game::kHandlePerkSwapClick, x, y); }
  // A press in the middle of the control (in a list box, on the row).
  RTSuccess PressOn(const char16_t* name, int32_t row = -1) {
    const gui::TeskIWidget* control = form_->FindWidgetByName(name);
    EXPECT_NE(control, nullptr) << platform::ToUtf8(name);
    const int32_t x = control->LocalToAbsoluteX(control->GetX() + control->GetWidth() / 2);
    const int32_t y = control->LocalToAbsoluteY(control->GetY() + (row < 0 ? control->GetHeight() / 2
                                                                          : row * kRowPitch + kRowPitch / 2));
    return Press(x, y);
  }
  void Pick(const char16_t* list, std::initializer_list<int32_t> rows) {
    for (int32_t row : rows) ASSERT_EQ(PressOn(list, row), kRTSuccess);
  }

  gui::TeskListBox* List(const char16_t* name) { return gui::OfKind<gui::TeskListBox>(form_->FindWidgetByName(name)); }
  std::vector<std::string> Rows(const char16_t* name) {
    std::vector<std::string> rows;
    const gui::TeskListBox* list = List(name);
    for (uint32_t i = 0; list && i < list->ItemCount(); ++i) rows.push_back(platform::ToUtf8(list->ItemAt(i)->GetText()));
    return rows;
  }
  // The rows' icons are copies of templates: their texture corners tell which.
  std::pair<float, float> RowIcon(const char16_t* list, uint32_t row) {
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
  std::string ReadHeard(scripting::Symbol object) {
    Cell text{};
    scripting::SymbolReadAttribute(varno(), vm(), object, u"heard", scripting::kWholeAttribute, varno::kTypeString,
                                   &text);
    const std::string heard = text.value.text ? platform::ToUtf8(text.value.text) : "";
    core().ArrayFree(nullptr, text.value.text);
    return heard;
  }
  // The interface sounds asked for since the last call, in order.
  std::vector<std::string> Sounds() {
    const std::vector<std::string> lines = LogLines();
    std::vector<std::string> sounds;
    const std::string marker = "Unable to find the buffer (";
    for (size_t i = soundsSeen_; i < lines.size(); ++i)
      if (const size_t at = lines[i].find(marker); at != std::string::npos)
        sounds.push_back(lines[i].substr(at + marker.size(), lines[i].find(')', at) - at - marker.size()));
    soundsSeen_ = lines.size();
    return sounds;
  }

  gui::TeskForm* form_ = nullptr;
  scripting::Symbol player_ = nullptr;
  scripting::Symbol partner_ = nullptr;
  size_t soundsSeen_ = 0;
};

using Strings = std::vector<std::string>;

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

  record().previousScreenMode = 0;
  EXPECT_EQ(StartSwap(), kRTSuccess);
  EXPECT_EQ(StartReceive(), kRTFailure) << "already open";
  EXPECT_EQ(record().previousScreenMode, 0) << "nothing changes";
  EXPECT_EQ(Sounds(), Strings{});
  EXPECT_EQ(Heard(player_), "");
}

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
      {"one for one", {u"p1", u"p2"}, {u"t1", u"t2"}, {1}, {0}, kRTSuccess, "", "CheckPerkSwap p2 for t1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(c.own, c.theirs);
    Pick(u"PS_PLR_LIST", c.ownPicked);
    Pick(u"PS_PTR_LIST", c.theirsPicked);
    EXPECT_EQ(Enabled(), "SWAP_PERK");
    Sounds();
    EXPECT_EQ(PressOn(u"PS_SWAP_PERK"), c.result);
    EXPECT_EQ(Result(), c.message);
    EXPECT_EQ(ReadHeard(partner_), c.asked);
    EXPECT_EQ(Sounds(), Strings{});
  }
}

}  // namespace
}  // namespace gametest
