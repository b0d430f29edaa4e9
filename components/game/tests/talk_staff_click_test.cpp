// The presses of the conversation and staff screens over the game's own forms, in a started game
// whose script objects are talkers: each writes down the events it hears with their arguments in
// the order the game pushed them. Interface sounds are asked for by name (none is registered, so
// each is reported). Presses land at the middle of the named controls, the forms where loading
// left them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "build_paths.h"
#include "button.h"
#include "form.h"
#include "game_fixture.h"
#include "icon.h"
#include "kivo/actor/actor_calls.h"
#include "label.h"
#include "list_box.h"
#include "panel.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "widget_kind.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;
using Strings = std::vector<std::string>;

// Script class for the test's talkers. Each event appends one "name args;" entry to heard. Note
// that OnTopicsMenu writes who, topic, kind, the reverse of its parameter order, and OnPickedStaff
// writes the nurse before the doctor. The empty Switchboard state is the context every talker is
// put into.
constexpr char kTalkerSource[] = R"(Talker is Thing;

attributes
{
  heard is string;
  staffClass is number;
  bEnableConvoResponse is number;
  bGameNoPCConvoExit is number;
}

event OnTopicsMenu(kind is number, topic is number, who is string)
{
  heard = heard + "OnTopicsMenu " + who + " " + topic + " " + kind + ";";
}

event OnConverseMenu(gambit is number, who is Talker)
{
  heard = heard + "OnConverseMenu " + who.name + " " + gambit + ";";
}

event OnPickedAntidote(cure is number)
{
  heard = heard + "OnPickedAntidote " + cure + ";";
}

event OnPickedStaff(doctor is Talker, nurse is Talker)
{
  heard = heard + "OnPickedStaff " + nurse.name + " " + doctor.name + ";";
}

event OnStaffManagement(names is list)
{
  i is number;
  heard = heard + "OnStaffManagement";
  for (i = 0; i < names.count(); i += 1) heard = heard + " " + names[i];
  heard = heard + ";";
}

event DoNextEpisode()
{
  heard = heard + "DoNextEpisode;";
}

state Switchboard
{
}
)";

constexpr int32_t kFirstRowY = 8;  // below a list box's top: its first row shown
// Each of these buttons has a matching "_ICON" widget, and the topics test checks the icon's
// highlight against it.
constexpr const char16_t* kTopicButtons[] = {u"TM_SPORTS", u"TM_POLITICS", u"TM_TV", u"TM_CULTURE", u"TM_TRAVEL"};

// Drives the conversation, topics, antidote, pick-staff, staff-management and between-episodes
// forms of a started game through the level's mouse-click method. Results are read from the
// talkers' heard text and from the recorded interface sounds.
class TalkAndStaffClicks : public GameTest {
 protected:
  std::vector<ResourceItem> Resources() const override {
    // Each form is registered under its resource name and loaded from its JSON file in the game's
    // forms directory.
    return ResourcesWithForms({{"MENU_TOPICS_SCREEN", "menu_topics_screen.json"},
                               {"HUD_CONVO_1024", "hud_convo_1024.json"},
                               {"MENU_ANTIDOTE", "menu_antidote.json"},
                               {"MENU_PICK_STAFF_SCREEN", "menu_pick_staff_screen.json"},
                               {"MENU_STAFF_MGT_1", "menu_staff_mgt_1.json"},
                               {"MENU_STAFF_MGT_2", "menu_staff_mgt_2.json"},
                               {"MENU_STAFF_MGT_3", "menu_staff_mgt_3.json"},
                               {"MENU_BETWEEN_EP", "menu_between_ep.json"},
                               {"MENU_SAVE", "menu_save.json"},
                               {"PERK_SWAP", "perk_swap.json"}},
                              tesk::BuildPath(GAME_FORMS_DIR));
  }
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override { return {{"Talker", kTalkerSource}}; }

  void SetUp() override {
    GameTest::SetUp();
    GiveWindow(1024, 1024, 768);
    // Startup runs first; the record's VM and object fields are filled in only after it returns.
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
    record().vm = vm();
    record().gameObject = gameObject_ = Talker(u"Game");
    record().playerObject = player_ = Talker(u"Lee");
    // With this flag at 0 the conversation buttons ignore presses, as the conversation test shows.
    SetNumber(player_, u"bEnableConvoResponse", 1);
    HearSounds();
  }
  void TearDown() override {
    // These lists hold raw pointers into wrappers_, so they are emptied before the wrappers are
    // destroyed.
    for (kivo::List* list : {record().lists.doctorList, record().lists.staffList}) kivo::ListClear(list);
    GameTest::TearDown();
  }

  scripting::Symbol Talker(const char16_t* name) {
    const scripting::Symbol talker = NewObjectOf(u"Talker");
    SetText(talker, u"name", name);
    SetText(talker, u"heard", u"");
    EXPECT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), talker, u"Switchboard", 0));
    return talker;
  }
  // A member of the hospital's staff: a doctor, or a nurse of the staff list.
  void Hire(const char16_t* name, bool nurse) {
    // The fixture owns each wrapper through wrappers_, and the staff or doctor list only points at
    // it.
    wrappers_.push_back(std::make_unique<RTTeskActorWrapper>());
    RTTeskActorWrapper* wrapper = wrappers_.back().get();
    wrapper->ScriptObject = Talker(name);
    // Staff class 2 marks a nurse and 1 a doctor.
    SetNumber(static_cast<scripting::Symbol>(wrapper->ScriptObject), u"staffClass", nurse ? 2 : 1);
    kivo::ListAppend(nurse ? record().lists.staffList : record().lists.doctorList, wrapper);
  }

  // A left press at the middle of the control; in a list box, on row `row`, scrolled to the top.
  // The dispatcher's result.
  RTSuccess Press(gui::TeskForm* form, const char16_t* name, int32_t row = -1) {
    gui::TeskIWidget* control = form ? form->FindWidgetByName(name) : nullptr;
    EXPECT_NE(control, nullptr) << platform::ToUtf8(name);
    // 99 stands in for a dispatch result once the missing control has been reported, so the
    // caller's assertion fails too.
    if (!control) return 99;
    auto* list = gui::OfKind<gui::TeskListBox>(control);
    if (list && row >= 0) list->SetTopRow(row);
    // After SetTopRow the wanted row is the first one shown, so pressing kFirstRowY below the
    // list's top hits it. Any other control is pressed at its vertical middle.
    const int32_t y = control->AbsoluteY() + (list ? kFirstRowY : control->GetHeight() / 2);
    return PressAt(control->AbsoluteX() + control->GetWidth() / 2, y);
  }
  RTSuccess PressAt(int32_t x, int32_t y) {
    // The 1u and 0u are passed as a left press with no right button.
    return kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, x, y);
  }
  // What the game's and the player's script objects heard since the last call.
  // The topics screen opened clean from the conversation menu's button.
  void OpenTopics() {
    // Draining the INTERFACE_PERKS sound here leaves each case's sound list starting empty.
    record().ScreenMode = game::ScreenConversation;
    ASSERT_EQ(Press(forms().conversationHud, u"CONV_TOPICS_BUT"), kRTSuccess);
    ASSERT_EQ(Mode(), game::ScreenTopics);
    EXPECT_EQ(Sounds(), Strings{"INTERFACE_PERKS"});
  }
  // The game object's entries come first, then the player's.
  std::string Heard() { return HeardBy(gameObject_) + HeardBy(player_); }
  std::string HeardBy(scripting::Symbol object) {
    // Pending events are run before heard is read. Afterwards heard is emptied and the object is
    // returned to Switchboard so the next call sees only new events.
    RunOnePass(object);
    const std::string heard = TextOf(object, u"heard");
    SetText(object, u"heard", u"");
    EXPECT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));
    return heard;
  }

  bool Lit(gui::TeskForm* form, const char16_t* name) {
    const auto* button = gui::OfKind<gui::TeskButton>(form->FindWidgetByName(name));
    // False when the named widget is missing or is not a button.
    return button && button->IsHighlighted();
  }
  bool Shown(gui::TeskForm* form, const char16_t* name) {
    const auto* panel = gui::OfKind<gui::TeskPanel>(form->FindWidgetByName(name));
    return panel && panel->IsVisible();
  }
  bool Enabled(gui::TeskForm* form, const char16_t* name) { return !form->FindWidgetByName(name)->IsInactive(); }
  std::string Label(gui::TeskForm* form, const char16_t* name) {
    const auto* label = gui::OfKind<gui::TeskLabel>(form->FindWidgetByName(name));
    // Gives "(none)" for a widget that is not a label or has no text, so a blank label can still
    // be compared as a string.
    return label && label->GetText() ? platform::ToUtf8(label->GetText()) : "(none)";
  }
  void SetLabel(gui::TeskForm* form, const char16_t* name, const char16_t* text) {
    gui::OfKind<gui::TeskLabel>(form->FindWidgetByName(name))->SetText(text);
  }
  gui::TeskListBox* List(gui::TeskForm* form, const char16_t* name) {
    return gui::OfKind<gui::TeskListBox>(form->FindWidgetByName(name));
  }
  game::ScreenForms& forms() { return record().forms; }
  uint8_t Mode() { return record().ScreenMode; }

  scripting::Symbol gameObject_ = nullptr;
  scripting::Symbol player_ = nullptr;
  std::vector<std::unique_ptr<RTTeskActorWrapper>> wrappers_;
};

// Topics: each row presses its controls in order on a fresh screen, then OK.
TEST_F(TalkAndStaffClicks, TopicsOkSendsTheLitTopicOrThePersonOrClosesWithNothing) {
  // Both names go on the roster, so row 1 of TM_STAFFLIST is Moss.
  for (const char16_t* name : {u"Moss", u"Baker"}) ASSERT_EQ(CallScript(game::kAddToRoster, {TextCell(name)}), kRTSuccess);
  struct Case {
    std::vector<const char16_t*> presses;  // "TM_STAFFLIST" picks row 1 (Moss)
    std::string heard;
    RTSuccess result;
    Strings sounds;
  };
  // A topic alone or a liking alone sends nothing, and OK then returns 0. A sent choice returns 1
  // and adds INTERFACE_PERKS after the presses' checkbox sounds. The last topic pressed wins (TV
  // gives 18, travel 20, politics 17). A person is sent with topic -1, and a later topic press
  // replaces the person.
  const Case cases[] = {
      {{}, "", 0, {}},
      {{u"TM_LIKE_BUTTON"}, "", 0, {"INTERFACE_CHECKBOX"}},
      {{u"TM_TRAVEL"}, "", 0, {"INTERFACE_CHECKBOX"}},
      {{u"TM_LIKE_BUTTON", u"TM_TRAVEL"}, "OnTopicsMenu NULL 20 0;", 1,
       {"INTERFACE_CHECKBOX", "INTERFACE_CHECKBOX", "INTERFACE_PERKS"}},
      {{u"TM_SPORTS", u"TM_TV", u"TM_DISLIKE_BUTTON", u"TM_LIKE_BUTTON"}, "OnTopicsMenu NULL 18 0;", 1,
       {"INTERFACE_CHECKBOX", "INTERFACE_CHECKBOX", "INTERFACE_CHECKBOX", "INTERFACE_CHECKBOX", "INTERFACE_PERKS"}},
      {{u"TM_DISLIKE_BUTTON", u"TM_SPORTS", u"TM_DROPDOWN", u"TM_STAFFLIST"}, "OnTopicsMenu Moss -1 3;", 1,
       {"INTERFACE_CHECKBOX", "INTERFACE_CHECKBOX", "INTERFACE_CHECKBOX", "INTERFACE_CHECKBOX", "INTERFACE_PERKS"}},
      {{u"TM_LIKE_BUTTON", u"TM_DROPDOWN", u"TM_STAFFLIST", u"TM_POLITICS"}, "OnTopicsMenu NULL 17 0;", 1,
       {"INTERFACE_CHECKBOX", "INTERFACE_CHECKBOX", "INTERFACE_CHECKBOX", "INTERFACE_CHECKBOX", "INTERFACE_PERKS"}},
  };
  gui::TeskForm* form = forms().topics;
  for (const Case& c : cases) {
    OpenTopics();
    for (const char16_t* name : c.presses) {
      ASSERT_EQ(Press(form, name, 1), kRTSuccess) << platform::ToUtf8(name);
      int lit = 0;
      for (const char16_t* topic : kTopicButtons) {
        lit += Lit(form, topic);
        const auto* icon = gui::OfKind<gui::TeskIcon>(form->FindWidgetByName((std::u16string(topic) + u"_ICON").c_str()));
        // A topic's icon must be highlighted exactly when its button is lit.
        EXPECT_EQ(icon->IsHighlighted() != 0, Lit(form, topic)) << platform::ToUtf8(topic);
      }
      EXPECT_LE(lit, 1) << "one topic at most";
      EXPECT_FALSE(lit && Lit(form, u"TM_PERSON")) << "a topic or a person";
    }
    // The case index labels the failure messages.
    const size_t step = &c - cases;
    EXPECT_EQ(Press(form, u"TM_OK"), c.result) << step;
    EXPECT_EQ(Mode(), game::ScreenConversation) << step;
    EXPECT_EQ(Heard(), c.heard) << step;
    EXPECT_EQ(Sounds(), c.sounds) << step;
    for (const char16_t* topic : kTopicButtons) {
      if (!c.heard.empty()) {
        EXPECT_FALSE(Lit(form, topic)) << "cleared after a sent choice";
      }
    }
  }
  // The person's label and staff index remain from the cases that picked Moss.
  EXPECT_EQ(Label(form, u"TM_PERSON_NAME"), "Moss");
  EXPECT_EQ(record().menus.talk.topicsStaffIndex, 1);
}

TEST_F(TalkAndStaffClicks, TheDropDownOpensTheStaffListWhereItIsDrawnAndAPickPastTheNamesIsNone) {
  gui::TeskForm* form = forms().topics;
  OpenTopics();
  // Moved to x 200 of its panel, over nothing but the hidden list.
  gui::TeskIWidget* drop = form->FindWidgetByName(u"TM_DROPDOWN");
  drop->SetX(200);
  drop->SetY(250);
  const int32_t left = drop->AbsoluteX();
  const int32_t y = drop->AbsoluteY() + drop->GetHeight() / 2;
  EXPECT_EQ(PressAt(left + 200 + 10, y), kRTSuccess);
  EXPECT_FALSE(Shown(form, u"TM_LISTBOX_PANEL")) << "200 px right of the drawn button is nothing";
  EXPECT_EQ(PressAt(left + 10, y), kRTSuccess);
  EXPECT_TRUE(Shown(form, u"TM_LISTBOX_PANEL"));
  // While the list is open the hot topics, person and drop-down controls are disabled.
  for (const char16_t* name : {u"TM_HOT_TOPICS_PANEL", u"TM_PERSON", u"TM_DROPDOWN"})
    EXPECT_FALSE(Enabled(form, name)) << platform::ToUtf8(name);

  // The list shows no staff; a row pressed past them picks no one.
  List(form, u"TM_STAFFLIST")->AddItem(u"Ghost");
  Sounds();
  EXPECT_EQ(Press(form, u"TM_STAFFLIST", 0), 0);
  EXPECT_EQ(record().menus.talk.topicsStaffIndex, 0);
  EXPECT_EQ(Sounds(), Strings{});
  EXPECT_FALSE(Lit(form, u"TM_PERSON"));
  EXPECT_TRUE(Shown(form, u"TM_LISTBOX_PANEL"));

  ASSERT_EQ(Press(form, u"TM_CANCEL"), kRTSuccess);
  EXPECT_EQ(Mode(), game::ScreenConversation);
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_CANCEL"});
}

TEST_F(TalkAndStaffClicks, ConversationButtonsSendTheirCodesWhenAvailable) {
  const struct {
    const char16_t* button;
    int32_t code;
  } codes[] = {{u"CONV_JOKE_BUT", 0},    {u"CONV_GOSSIP_BUT", 1},  {u"CONV_SOCIAL_BUT", 2},  {u"CONV_WEATHER_BUT", 3},
               {u"CONV_CONFIDE_BUT", 4}, {u"CONV_SYMPATHY_BUT", 5}, {u"CONV_PRAISE_BUT", 6}, {u"CONV_KISS_BUT", 7},
               {u"CONV_REBUKE_BUT", 8},  {u"CONV_WHINE_BUT", 9},    {u"CONV_DISLIKE_BUT", 12}};
  gui::TeskForm* form = forms().conversationHud;
  for (const auto& c : codes) {
    record().ScreenMode = game::ScreenConversation;
    ASSERT_EQ(Press(form, c.button), kRTSuccess);
    EXPECT_EQ(Heard(), "OnConverseMenu Lee " + std::to_string(c.code) + ";") << platform::ToUtf8(c.button);
    EXPECT_EQ(Sounds(), Strings{"INTERFACE_PERKS"});
    EXPECT_EQ(record().menus.talk.conversationChoice, c.code);
    EXPECT_TRUE(gui::OfKind<gui::TeskIcon>(form->FindWidgetByName(c.button))->IsFlashing() ||
                Mode() == game::ScreenConversation);
    EXPECT_EQ(Mode(), game::ScreenConversation);
  }

  // Dimmed, or the player's script not answering: nothing.
  ASSERT_EQ(CallScript(game::kFadeConversationHUD, {NumberCell(1)}), kRTSuccess);
  ASSERT_EQ(Press(form, u"CONV_JOKE_BUT"), kRTSuccess);
  ASSERT_EQ(Press(form, u"CONV_TOPICS_BUT"), kRTSuccess);
  ASSERT_EQ(CallScript(game::kFadeConversationHUD, {NumberCell(0)}), kRTSuccess);
  SetNumber(player_, u"bEnableConvoResponse", 0);
  ASSERT_EQ(Press(form, u"CONV_JOKE_BUT"), kRTSuccess);
  ASSERT_EQ(Press(form, u"CONV_TOPICS_BUT"), kRTSuccess);
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(Sounds(), Strings{});
  EXPECT_EQ(Mode(), game::ScreenConversation);
  EXPECT_EQ(record().menus.talk.conversationChoice, game::kNoConversationChoice);

  // Exit: blocked by the game's flag, else code 13 without a sound, back to the world.
  SetNumber(gameObject_, u"bGameNoPCConvoExit", 1);
  ASSERT_EQ(Press(form, u"CONV_EXIT_BUT"), kRTSuccess);
  EXPECT_EQ(Mode(), game::ScreenConversation);
  EXPECT_EQ(Heard(), "");
  SetNumber(gameObject_, u"bGameNoPCConvoExit", 0);
  ASSERT_EQ(Press(form, u"CONV_EXIT_BUT"), kRTSuccess);
  EXPECT_EQ(Mode(), game::ScreenWorld);
  EXPECT_EQ(Heard(), "OnConverseMenu Lee 13;") << "the exit needs no answering script";
  EXPECT_EQ(Sounds(), Strings{});
}

TEST_F(TalkAndStaffClicks, ThePerksButtonOpensThePerkSwapWithThePartner) {
  const scripting::Symbol nina = Talker(u"Nina");
  // The selected actor becomes the perk swap's partner.
  record().selectedActor = nina;
  record().ScreenMode = game::ScreenConversation;
  ASSERT_EQ(Press(forms().conversationHud, u"CONV_PERKS_BUT"), kRTSuccess);
  EXPECT_EQ(Mode(), game::ScreenPerkSwap);
  EXPECT_EQ(record().previousScreenMode, game::ScreenConversation);
  EXPECT_EQ(record().menus.perkSwap.partner, nina);
  EXPECT_EQ(record().menus.perkSwap.receiveMode, 0u);
  EXPECT_EQ(record().paused, 1u);
  EXPECT_EQ(record().menus.talk.conversationChoice, game::kNoConversationChoice);
  EXPECT_EQ(Heard(), "") << "no OnConverseMenu";
}

TEST_F(TalkAndStaffClicks, TheAntidoteChoiceSendsTheLitCure) {
  gui::TeskForm* form = forms().antidote;
  const struct {
    const char16_t* cure;
    int32_t number;
  } cures[] = {{u"VL_CURE_2", 1}, {u"VL_CURE_1", 2}, {u"VL_CURE_3", 3}};
  record().ScreenMode = game::ScreenWorld;
  for (const auto& c : cures) {
    ASSERT_EQ(CallScript(game::kOpenAntidoteScreen), kRTSuccess);
    // Cures 1 and 3 are pressed first, and only the last press stays lit.
    for (const char16_t* cure : {u"VL_CURE_1", u"VL_CURE_3", c.cure}) ASSERT_EQ(Press(form, cure), kRTSuccess);
    int lit = 0;
    for (const char16_t* cure : {u"VL_CURE_1", u"VL_CURE_2", u"VL_CURE_3"}) lit += Lit(form, cure);
    EXPECT_EQ(lit, 1);
    ASSERT_EQ(Press(form, u"VL_SUB"), kRTSuccess);
    EXPECT_EQ(Heard(), "OnPickedAntidote " + std::to_string(c.number) + ";");
    // Submitting closes the antidote choice but leaves the screen mode as it was.
    EXPECT_EQ(record().antidoteOpen, 0u);
    EXPECT_EQ(Mode(), game::ScreenWorld) << "the mode is left alone";
  }
  EXPECT_EQ(Sounds(), Strings{});

  ASSERT_EQ(CallScript(game::kOpenAntidoteScreen), kRTSuccess);
  ASSERT_EQ(Press(form, u"VL_SUB"), kRTSuccess);
  EXPECT_EQ(Heard(), "") << "no cure lit: refused";
  EXPECT_EQ(record().antidoteOpen, 1u);

  // Without its form the choice takes presses and does nothing with them.
  record().forms.antidote = nullptr;
  EXPECT_EQ(PressAt(512, 384), kRTSuccess);
  EXPECT_EQ(record().antidoteOpen, 1u);
  record().forms.antidote = form;
}

TEST_F(TalkAndStaffClicks, PickStaffSendsADoctorAndANurseOfTheHospital) {
  for (const char16_t* name : {u"Dr. Gray", u"Dr. Hill"}) Hire(name, false);
  for (const char16_t* name : {u"Ann", u"Nina"}) Hire(name, true);
  ASSERT_EQ(CallScript(game::kOpenPickStaffScreen), kRTSuccess);
  gui::TeskForm* form = forms().pickStaff;
  // Nobody is listed but never hired, and the rows run Dr. Gray, Dr. Hill, Nobody from row 0.
  for (const char16_t* name : {u"Dr. Gray", u"Dr. Hill", u"Nobody"}) List(form, u"CS_DOC_LIST")->AddItem(name);

  ASSERT_EQ(Press(form, u"CS_OK"), kRTSuccess);
  EXPECT_EQ(Mode(), game::ScreenPickStaff) << "both names still blank";
  ASSERT_EQ(Press(form, u"CS_DOC_LIST_ICON"), kRTSuccess);
  EXPECT_TRUE(Shown(form, u"CS_DOC_LIST_PANEL"));
  // Opening the doctor list disables both list icons until a row is picked.
  EXPECT_FALSE(Enabled(form, u"CS_DOC_LIST_ICON"));
  EXPECT_FALSE(Enabled(form, u"CS_NURSE_LIST_ICON"));
  ASSERT_EQ(Press(form, u"CS_DOC_LIST", 2), kRTSuccess);
  EXPECT_EQ(Label(form, u"CS_DOC_NAME"), "Nobody");
  EXPECT_FALSE(Shown(form, u"CS_DOC_LIST_PANEL"));
  EXPECT_TRUE(Enabled(form, u"CS_NURSE_LIST_ICON"));
  // Picking a row copies its name into the label and leaves the list with no selection.
  EXPECT_EQ(List(form, u"CS_DOC_LIST")->GetSelectedIndex(), -1);
  ASSERT_EQ(Press(form, u"CS_NURSE_LIST_ICON"), kRTSuccess);
  ASSERT_EQ(Press(form, u"CS_NURSE_LIST", 1), kRTSuccess);
  EXPECT_EQ(Label(form, u"CS_NURSE_NAME"), "Nina");
  ASSERT_EQ(Press(form, u"CS_OK"), kRTSuccess);
  // The OK is refused because the labelled name matches no hired doctor, and the screen stays
  // open.
  EXPECT_EQ(Mode(), game::ScreenPickStaff) << "no doctor of that name: refused";
  EXPECT_EQ(Heard(), "");

  ASSERT_EQ(Press(form, u"CS_DOC_LIST_ICON"), kRTSuccess);
  ASSERT_EQ(Press(form, u"CS_DOC_LIST", 1), kRTSuccess);
  ASSERT_EQ(Press(form, u"CS_OK"), kRTSuccess);
  // The script writes the nurse's name before the doctor's, so the line reads "Nina Dr. Hill".
  EXPECT_EQ(Heard(), "OnPickedStaff Nina Dr. Hill;");
  EXPECT_EQ(Mode(), game::ScreenWorld);
  EXPECT_EQ(record().paused, 0u);
  EXPECT_EQ(Sounds(), Strings{}) << "a screen without sounds";
}

TEST_F(TalkAndStaffClicks, StaffManagementSendsEachRowsNameAndClosesDropListsOnAnyOtherPress) {
  ASSERT_EQ(CallScript(game::kOpenStaffManagementScreen1, {TextCell(u"Nurse")}), kRTSuccess);
  ASSERT_EQ(Press(forms().staffManagement1, u"OK_BUTTON"), kRTSuccess);
  // A row left empty is sent as "none".
  EXPECT_EQ(Heard(), "OnStaffManagement none;") << "one row, left empty";
  EXPECT_EQ(Mode(), game::ScreenWorld);
  EXPECT_EQ(record().paused, 0u);
  EXPECT_EQ(Sounds(), Strings{"INTERFACE_OK"});

  ASSERT_EQ(CallScript(game::kOpenStaffManagementScreen3, {TextCell(u"a"), TextCell(u"b"), TextCell(u"c")}),
            kRTSuccess);
  ASSERT_EQ(Mode(), game::ScreenStaffMgt3);
  gui::TeskForm* form = forms().staffManagement3;
  // Row 0 of each staff list is its None entry, so Ann is row 1.
  List(form, u"STAFF_LIST_2")->AddItem(u"Ann");
  ASSERT_EQ(Press(form, u"POP_ARROW_1"), kRTSuccess);
  EXPECT_TRUE(Shown(form, u"LIST_PANEL_1"));
  for (const char16_t* arrow : {u"POP_ARROW_1", u"POP_ARROW_2", u"POP_ARROW_3"}) EXPECT_FALSE(Enabled(form, arrow));
  // While list 1 is open all arrows are disabled. This press only closes list 1 and leaves list 2
  // shut.
  ASSERT_EQ(Press(form, u"POP_ARROW_2"), kRTSuccess);
  EXPECT_FALSE(Shown(form, u"LIST_PANEL_1")) << "a press outside the open list closes it";
  EXPECT_FALSE(Shown(form, u"LIST_PANEL_2")) << "the arrow was asleep";
  for (const char16_t* arrow : {u"POP_ARROW_1", u"POP_ARROW_2", u"POP_ARROW_3"}) EXPECT_TRUE(Enabled(form, arrow));
  ASSERT_EQ(Press(form, u"POP_ARROW_2"), kRTSuccess);
  EXPECT_TRUE(Shown(form, u"LIST_PANEL_2"));
  EXPECT_FALSE(Shown(form, u"LIST_PANEL_1"));
  EXPECT_FALSE(Enabled(form, u"POP_ARROW_3"));
  ASSERT_EQ(Press(form, u"STAFF_LIST_2", 1), kRTSuccess);
  EXPECT_EQ(Label(form, u"SELECTED_2"), "Ann") << "row 0 is the list's None";
  EXPECT_FALSE(Shown(form, u"LIST_PANEL_2"));
  EXPECT_TRUE(Enabled(form, u"POP_ARROW_3"));
  Sounds();
  ASSERT_EQ(Press(form, u"OK_BUTTON"), kRTSuccess);
  // Rows 1 and 3 were never set and are sent as "none".
  EXPECT_EQ(Heard(), "OnStaffManagement none Ann none;");
}

TEST_F(TalkAndStaffClicks, BetweenEpisodesOkEndsThePressAndStartsTheNextEpisode) {
  gui::TeskForm* form = forms().betweenEpisodes;
  record().ScreenMode = game::ScreenBetweenEpisodes;
  record().paused = 1;
  // With the ending music source at 0, OK fades voice 0 over 2 seconds.
  record().endingMusicSource = 0;
  record().menus.handOff = 1;
  ASSERT_EQ(Press(form, u"OK_BUTTON"), kRTSuccess);
  EXPECT_EQ(Mode(), game::ScreenWorld);
  EXPECT_EQ(record().paused, 0u);
  EXPECT_EQ(record().menus.talk.nextEpisode, 1u);
  EXPECT_EQ(record().sfxVoices[0].fadeDuration, 2.0f);
  EXPECT_EQ(Heard(), "DoNextEpisode;");
  EXPECT_EQ(record().menus.handOff, 0u) << "the world's clicks never saw the press";

  record().ScreenMode = game::ScreenBetweenEpisodes;
  // The save screen records that it was opened from the episode end, so it knows which screen to
  // return to.
  ASSERT_EQ(Press(form, u"SAVE_BUTTON"), kRTSuccess);
  EXPECT_EQ(Mode(), game::ScreenSave);
  EXPECT_EQ(record().previousScreenMode, game::ScreenBetweenEpisodes);
  EXPECT_EQ(record().menus.talk.saveFromEpisodeEnd, 1u);
}

}  // namespace
}  // namespace gametest
