// The click dispatcher over the game's own forms (the resource descriptions of the front end, the
// dialogs and the in-game menu), a started game whose script objects are probes that write down
// the events and calls they hear, and host options kept in a map: the gates, the load and save
// screens over a fake store, the options, the start menu and the start screen, the in-game menu,
// the dialogs pressed where the frame draws them. The descriptions of every centred screen keep
// its panel at the form's origin.
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "build_paths.h"
#include "click_routes.h"
#include "form.h"
#include "form_drawing.h"
#include "form_table.h"
#include "game_fixture.h"
#include "list_box.h"
#include "menu_screens.h"
#include "panel.h"
#include "button.h"
#include "edit_box.h"
#include "label.h"
#include "text_box.h"
#include "kivo/support/wide_string.h"
#include "platform/utf.h"
#include "screen_forms.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

// Drives the click dispatcher over the game's real front-end and dialog forms with a started game,
// fake host options and a fake save store, and also tests AffinityScore and the placement of
// centred screens in the form descriptions. MenuClicks loads the forms named in kRealForms, with
// an inline description in place of the topics screen. It routes option reads and writes through
// gOptions and puts gStore's functions in place of the game's save calls, gStore recording each
// call. It then makes two probe objects with Switchboard contexts as the game and player script
// objects. Press clicks the middle of a named control through kMouseClick, and Heard runs one
// script pass on each probe and returns what they wrote down. ReadText returns a file's whole
// text, or an empty string when it cannot be opened.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The forms of the game's resource file that these screens use, by resource name.
const std::vector<std::pair<const char*, const char*>> kRealForms = {
    {"MENU_MAIN", "menu_main.json"},
    {"MENU_MAIN_ICONS", "menu_main_icons.json"},
    {"MENU_LOAD", "menu_load.json"},
    {"MENU_SAVE", "menu_save.json"},
    {"MENU_GAME_OPTIONS_SCREEN", "menu_game_options_screen.json"},
    {"MENU_START_GAME", "menu_start_game.json"},
    {"MENU_GENERIC", "menu_generic.json"},
    {"MENU_CONFIRMATION", "menu_confirmation.json"},
    {"MENU_CHAR_SCREEN", "menu_char_screen.json"},
};
// One list box holding a single "stale" row with 20-pixel rows; the topics test expects the fill
// to replace the rows and set row height 48 with a 32-pixel icon column.
constexpr char kTopicsForm[] = R"({"type": "form", "name": "MENU_TOPICS_SCREEN", "width": 1024, "height": 768,
  "children": [{"type": "listbox", "name": "TM_STAFFLIST", "x": 10, "y": 10, "width": 200, "height": 300,
  "rowHeight": 20, "items": [{"text": "stale"}]}]})";

// Host options by id; an id never set reads as 0, and both callbacks report 1 whatever they are
// given.
std::map<int32_t, int32_t> gOptions;
int32_t SetOption(int32_t id, int32_t value) {
  gOptions[id] = value;
  return 1;
}
int32_t GetOption(int32_t id, int32_t* value) {
  *value = gOptions.count(id) ? gOptions[id] : 0;
  return 1;
}

// A fake store of saved games: the slots that hold one, by slot, and what was asked of it.
struct FakeStore {
  // Slots that hold a save, with the description its header reports; a slot absent here is an
  // empty row.
  std::map<int32_t, std::u16string> saves;
  // When false, every save fails and leaves saves unchanged.
  bool saveWorks = true;
  // Every load, save and delete in call order, failed ones included, for exact comparison.
  std::vector<std::string> calls;
};
FakeStore gStore;

// Clears the header first, so an empty slot fails with a zeroed header; a used slot gets a
// duplicate of its description.
RTSuccess FakeHeader(RTInstance, int32_t slot, game::SaveHeaderInfo* header, uint32_t) {
  *header = game::SaveHeaderInfo{};
  if (!gStore.saves.count(slot)) return kRTFailure;
  kivo::WideStrDup(gStore.saves[slot].c_str(), &header->description);
  return kRTSuccess;
}
game::SlotFault FakeCheckSlot(RTInstance, int32_t slot) {
  return gStore.saves.count(slot) ? game::SlotFault::kNone : game::SlotFault::kMissing;
}
// The load is recorded before the result is known, so failed loads appear in calls too.
RTSuccess FakeLoad(RTInstance, int32_t slot) {
  gStore.calls.push_back("load " + std::to_string(slot));
  return gStore.saves.count(slot) ? kRTSuccess : kRTFailure;
}
// A failed save is recorded with its name, yet does not touch the slot's earlier save.
RTSuccess FakeSave(RTInstance, int32_t slot, const char16_t* name) {
  gStore.calls.push_back("save " + std::to_string(slot) + " " + platform::ToUtf8(name));
  if (!gStore.saveWorks) return kRTFailure;
  gStore.saves[slot] = name;
  return kRTSuccess;
}
// Fails when the slot held nothing, since erase then removes no entry.
RTSuccess FakeDelete(RTInstance, int32_t slot) {
  gStore.calls.push_back("delete " + std::to_string(slot));
  return gStore.saves.erase(slot) ? kRTSuccess : kRTFailure;
}

// Null-tolerant on the form, so a form that was never loaded reads as a control that is absent.
gui::TeskIWidget* Find(gui::TeskForm* form, const char16_t* name) {
  return form ? form->FindWidgetByName(name) : nullptr;
}
// Null when the control is absent or of another widget type, so callers can test for null instead
// of casting blindly.
template <class W>
W* Typed(gui::TeskForm* form, const char16_t* name, gui::WidgetType type) {
  gui::TeskIWidget* widget = Find(form, name);
  return widget && widget->GetType() == type ? static_cast<W*>(widget) : nullptr;
}
// A button is lit only when it exists, is a button and is highlighted.
bool Lit(gui::TeskForm* form, const char16_t* name) {
  const gui::TeskButton* button = Typed<gui::TeskButton>(form, name, gui::kWidgetButton);
  return button && button->IsHighlighted();
}

// A fixed local time, so the save box's default name is the same on every run.
game::LocalTime FourthOfJuly() { return game::LocalTime{2003, 7, 4, 14, 5}; }

class MenuClicks : public GameTest {
 protected:
  std::vector<ResourceItem> Resources() const override {
    // The real descriptions come from the build's forms directory; only the topics screen's bytes
    // are replaced.
    std::vector<ResourceItem> items = ResourcesWithForms(kRealForms, tesk::BuildPath(GAME_FORMS_DIR));
    for (ResourceItem& item : items)
      if (item.name == "MENU_TOPICS_SCREEN") item.bytes = CompiledForm(kTopicsForm);
    return items;
  }

  void SetUp() override {
    GameTest::SetUp();
    // The window the fixture gives the game; the dialog test centres on a 1024 by 768 screen.
    GiveWindow(1024, 1024, 768);
    // The options every test starts from; the options test resets them per case, with option 5 at
    // 2 instead of 5.
    gOptions = {{1, 1024}, {3, 1}, {4, 5}, {5, 5}, {6, 5}, {8, 1}, {9, 12}};
    // The option callbacks are handed to the game before its start-up script runs.
    ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kSetOptionCallbacks, SetOption, GetOption));
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
    // The store is a global, so each test starts from an empty one with working saves.
    gStore = FakeStore{};
    // The game's own save calls are kept so a test can put them back, as the slot-list test does.
    standIns_ = record().menus.saves;
    record().menus.saves = game::SaveCalls{FakeHeader, FakeCheckSlot, FakeLoad, FakeSave, FakeDelete};
    record().menus.localTime = FourthOfJuly;
    // Fresh probes stand as the game and player objects; the record points at them and at this VM
    // so the dispatcher's calls reach them.
    gameObject_ = NewProbe();
    player_ = NewProbe();
    record().vm = vm();
    record().gameObject = gameObject_;
    record().playerObject = player_;
    // Each probe writes what it hears onto its "heard" text; starting empty makes Heard() exact.
    SetText(gameObject_, u"heard", u"");
    SetText(player_, u"heard", u"");
    Listen();
  }
  // Each script object has a context that hears its events and holds the arguments of its calls.
  void Listen() {
    // A new Switchboard context for each object; Heard() calls this again after running a pass, so
    // the next events are caught.
    for (scripting::Symbol object : {gameObject_, player_})
      ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));
  }

  // A left press at the middle of the form's named control; the dispatcher's result.
  RTSuccess Press(gui::TeskForm* form, const char16_t* name) {
    // A control that cannot be found fails the test and returns 99, so the result matches no
    // RTSuccess constant a caller compares against.
    const gui::TeskIWidget* control = Find(form, name);
    EXPECT_NE(control, nullptr) << platform::ToUtf8(name);
    if (!control) return 99;
    // The middle of the control in screen coordinates; the two unsigned arguments after
    // kMouseClick are passed as 1 and 0.
    const int32_t x = control->AbsoluteX() + control->GetWidth() / 2;
    const int32_t y = control->AbsoluteY() + control->GetHeight() / 2;
    return kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, x, y);
  }
  // What the game's and the player's script objects heard, once their queued events have run.
  std::string Heard() {
    // Queued events run only in a pass, so both objects are run before their text is read; the
    // game object's text comes first.
    RunOnePass(gameObject_);
    RunOnePass(player_);
    Listen();
    return Text(gameObject_) + Text(player_);
  }
  std::string Text(scripting::Symbol object) { return TextOf(object, u"heard"); }
  // Picks the reader by widget type; anything not a text box or edit box is read as a label, so
  // the name must be one of the three.
  std::string Label(gui::TeskForm* form, const char16_t* name) {
    const gui::TeskIWidget* widget = Find(form, name);
    if (!widget) return "(none)";
    if (widget->GetType() == gui::kWidgetTextBox)
      return platform::ToUtf8(static_cast<const gui::TeskTextBox*>(widget)->GetText());
    if (widget->GetType() == gui::kWidgetEditBox)
      return platform::ToUtf8(static_cast<const gui::TeskEditBox*>(widget)->GetText());
    return platform::ToUtf8(static_cast<const gui::TeskLabel*>(widget)->GetText());
  }
  // True only for an existing, visible panel.
  bool Shown(gui::TeskForm* form, const char16_t* name) {
    const gui::TeskPanel* panel = Typed<gui::TeskPanel>(form, name, gui::kWidgetPanel);
    return panel && panel->IsVisible();
  }
  uint8_t Mode() { return record().ScreenMode; }
  // Sets both modes together, since many screens return to previousScreenMode.
  void SetMode(uint8_t mode, uint8_t previous) {
    record().ScreenMode = mode;
    record().previousScreenMode = previous;
  }
  game::ScreenForms& forms() { return record().forms; }
  // The save screen, opened from the in-game menu over the world.
  void OpenSaveScreen() {
    SetMode(game::ScreenGameMenu, game::ScreenWorld);
    Press(forms().mainMenu, u"SL_SEL_SVG_ICN");
  }
  gui::TeskListBox* List(gui::TeskForm* form, const char16_t* name) {
    return Typed<gui::TeskListBox>(form, name, gui::kWidgetListBox);
  }

  // Starts empty and is filled in SetUp before the fake store replaces the calls.
  game::SaveCalls standIns_{};  // the game's own save calls, before the fake store
  scripting::Symbol gameObject_ = nullptr;
  scripting::Symbol player_ = nullptr;
};

TEST_F(MenuClicks, PressesWhileLoadingBeforeStartUpOrDuringAMovieDoNothing) {
  struct Gate {
    const char* what;
    void (*close)(game::GamePrivateData& game);
  };
  // Each gate closes one condition: the library loading, the library not yet started, or a movie
  // playing.
  const Gate gates[] = {
      {"loading", [](game::GamePrivateData& g) { g.library->loading = 1; }},
      {"before start-up", [](game::GamePrivateData& g) { g.library->started = 0; }},
      {"movie", [](game::GamePrivateData& g) { g.moviePlaying = 1; }},
  };
  for (const Gate& gate : gates) {
    // All three conditions are opened again before each gate, so only that gate's own condition
    // can block the press.
    SetMode(game::ScreenMainMenu, 0);
    record().library->loading = 0;
    record().library->started = 1;
    record().moviePlaying = 0;
    gate.close(record());
    // A blocked press still returns success but must not raise the exit question.
    EXPECT_EQ(Press(forms().mainIcons, u"MS_EG_BTN"), kRTSuccess) << gate.what;
    EXPECT_FALSE(Shown(forms().mainIcons, u"CONFIRM_PANEL")) << gate.what;
  }
  record().library->loading = 0;
  record().library->started = 1;
  record().moviePlaying = 0;
  EXPECT_EQ(Press(forms().mainIcons, u"MS_EG_BTN"), kRTSuccess);
  EXPECT_TRUE(Shown(forms().mainIcons, u"CONFIRM_PANEL"));
}

TEST_F(MenuClicks, TheSlotListHasTenRowsAndTheSaveBoxTheLocalTime) {
  // Only slot 3 holds a save; its description is the row's text, every other row reads "Empty".
  gStore.saves[3] = u"Ward B";
  OpenSaveScreen();
  gui::TeskListBox* list = List(forms().save, u"SS_SSG_LISTBOX");
  ASSERT_EQ(list->ItemCount(), 10u);
  for (uint32_t row = 0; row < 10; ++row)
    EXPECT_EQ(platform::ToUtf8(list->ItemAt(row)->GetText()), row == 3 ? "Ward B" : "Empty") << row;
  // The save box starts with the current local time as the save's name, and no row is selected
  // (-1).
  EXPECT_EQ(Label(forms().save, u"SS_SSG_EDIT_BOX"), "07-04-03 14:05");
  EXPECT_EQ(record().menus.selectedSaveSlot, -1);

  // The stand-ins know no saved game: every row reads "Empty".
  record().menus.saves = standIns_;
  SetMode(game::ScreenMainMenu, 0);
  Press(forms().mainIcons, u"MS_LG_BTN");
  gui::TeskListBox* load = List(forms().load, u"LS_SSG_LISTBOX");
  ASSERT_EQ(load->ItemCount(), 10u);
  for (uint32_t row = 0; row < 10; ++row) EXPECT_EQ(platform::ToUtf8(load->ItemAt(row)->GetText()), "Empty");
}

TEST_F(MenuClicks, LoadingAnEmptyRowReturnsZeroWhileASaveNamedEmptyLoads) {
  // A save whose description is literally "Empty" must still load; empty rows are recognised by
  // the store, not by their text.
  gStore.saves[2] = u"Empty";
  SetMode(game::ScreenMainMenu, 0);
  ASSERT_EQ(Press(forms().mainIcons, u"MS_LG_BTN"), kRTSuccess);
  ASSERT_EQ(Mode(), game::ScreenLoad);
  // With no row selected the press returns success and asks the store nothing.
  EXPECT_EQ(Press(forms().load, u"LS_LOAD"), kRTSuccess) << "no row selected";
  List(forms().load, u"LS_SSG_LISTBOX")->SetSelectedIndex(1);
  // An empty row returns failure without calling the store at all.
  EXPECT_EQ(Press(forms().load, u"LS_LOAD"), kRTFailure);
  EXPECT_TRUE(gStore.calls.empty());
  List(forms().load, u"LS_SSG_LISTBOX")->SetSelectedIndex(2);
  EXPECT_EQ(Press(forms().load, u"LS_LOAD"), kRTSuccess);
  EXPECT_EQ(gStore.calls, std::vector<std::string>{"load 2"});
  // A failed load shows its message over the load screen, naming why: the save has gone since the
  // list was read, and its row reads "Empty" again.
  List(forms().load, u"LS_SSG_LISTBOX")->SetSelectedIndex(2);
  // The store forgets every save, so the next load fails after the list was read.
  gStore.saves.clear();
  Press(forms().load, u"LS_LOAD");
  EXPECT_EQ(Mode(), game::ScreenConfirmation);
  // The notice names the cause, the row is set back to "Empty", and the failure is logged once.
  EXPECT_EQ(Label(forms().confirmation, u"TEXT_BOX"), "Load Game failed! The saved game's file is missing.");
  EXPECT_EQ(platform::ToUtf8(List(forms().load, u"LS_SSG_LISTBOX")->ItemAt(2)->GetText()), "Empty");
  EXPECT_EQ(Logged("Couldn't load game!"), 1u);
}

TEST_F(MenuClicks, SavingWithoutARowAsksForOneAndItsOkReturnsToTheSaveScreen) {
  OpenSaveScreen();
  ASSERT_EQ(Mode(), game::ScreenSave);
  ASSERT_EQ(record().previousScreenMode, game::ScreenGameMenu);
  // Saving with no selected row returns success and raises a notice instead of calling the store.
  EXPECT_EQ(Press(forms().save, u"SS_SAVE"), kRTSuccess);
  EXPECT_EQ(Mode(), game::ScreenConfirmation);
  EXPECT_EQ(Label(forms().confirmation, u"TEXT_BOX"), "You must select a save slot in order to save.");
  // OK returns to the save screen, which still returns to the game menu, and sends the player's
  // GenericConfirmationInput.
  Press(forms().confirmation, u"OK");
  EXPECT_EQ(Mode(), game::ScreenSave);
  EXPECT_EQ(record().previousScreenMode, game::ScreenGameMenu) << "the save screen keeps its own previous mode";
  EXPECT_EQ(Heard(), "GenericConfirmationInput;");
}

TEST_F(MenuClicks, AnEmptySlotSavesAtOnceAUsedOneAsksFirst) {
  gStore.saves[4] = u"Old";
  OpenSaveScreen();
  gui::TeskListBox* list = List(forms().save, u"SS_SSG_LISTBOX");
  // Row 1 is empty, so the save is made at once under the local-time name and the screen returns
  // to the game menu.
  list->SetSelectedIndex(1);
  Press(forms().save, u"SS_SAVE");
  EXPECT_EQ(gStore.calls, std::vector<std::string>{"save 1 07-04-03 14:05"});
  EXPECT_EQ(Mode(), game::ScreenGameMenu);

  OpenSaveScreen();
  gStore.calls.clear();
  // Slot 4 holds "Old": the save waits behind the overwrite question.
  list->SetSelectedIndex(4);
  Press(forms().save, u"SS_SAVE");
  EXPECT_TRUE(gStore.calls.empty());
  EXPECT_TRUE(Shown(forms().save, u"CONFIRM_PANEL"));
  EXPECT_EQ(Label(forms().save, u"CONFIRM_TEXT"), "This will overwrite a saved game.  Do you want to continue?");
  Press(forms().save, u"CONFIRM_YES");
  // CONFIRM_YES saves for any question but the delete one, then hides the panel.
  EXPECT_EQ(gStore.calls, std::vector<std::string>{"save 4 07-04-03 14:05"}) << "any text but the delete question saves";
  EXPECT_FALSE(Shown(forms().save, u"CONFIRM_PANEL"));
}

TEST_F(MenuClicks, ConfirmYesDeletesOnlyOnTheExactDeleteQuestion) {
  gStore.saves[5] = u"Five";
  OpenSaveScreen();
  gui::TeskListBox* list = List(forms().save, u"SS_SSG_LISTBOX");
  list->SetSelectedIndex(5);
  // The delete button asks its question first; the delete happens only on CONFIRM_YES.
  Press(forms().save, u"SS_SSG_DEL_BTN");
  EXPECT_EQ(Label(forms().save, u"CONFIRM_TEXT"), "Are you sure you want to delete this saved game?");
  Press(forms().save, u"CONFIRM_YES");
  EXPECT_EQ(gStore.calls, std::vector<std::string>{"delete 5"});
  // The deleted row reads "Empty" again and the selection is cleared to -1.
  EXPECT_EQ(platform::ToUtf8(list->ItemAt(5)->GetText()), "Empty");
  EXPECT_EQ(list->GetSelectedIndex(), -1);
}

TEST_F(MenuClicks, AFailedSaveShowsItsMessageAndDeletesNothing) {
  gStore.saves[6] = u"Kept";
  gStore.saveWorks = false;
  OpenSaveScreen();
  List(forms().save, u"SS_SSG_LISTBOX")->SetSelectedIndex(6);
  Press(forms().save, u"SS_SAVE");
  // The failed save was still attempted once under the default name.
  Press(forms().save, u"CONFIRM_YES");
  EXPECT_EQ(gStore.calls, std::vector<std::string>{"save 6 07-04-03 14:05"});
  EXPECT_EQ(gStore.saves[6], u"Kept");
  // The notice reports the failure, the slot keeps its earlier description, and the failure is
  // logged once.
  EXPECT_EQ(Mode(), game::ScreenConfirmation);
  EXPECT_EQ(Label(forms().confirmation, u"TEXT_BOX"), "Save Game failed!");
  EXPECT_EQ(Logged("Couldn't save game!"), 1u);
}

struct OptionsCase {
  const char* what;
  std::vector<const char16_t*> presses;
  bool restart;
  // Only these ids are checked; other options may change freely.
  std::map<int32_t, int32_t> stored;  // options expected afterwards
};

TEST_F(MenuClicks, OptionsApplyAloneOrAskForARestart) {
  // Pressing 32-bit stores 24 in option 9, subtitles off stores 0 in option 8 and the slider's
  // middle stores 10 in option 5; 800-wide and the software button change options 1 and 3 and need
  // a restart.
  const OptionsCase cases[] = {
      {"clock", {u"GO_VID_32BIT"}, false, {{9, 24}}},
      {"subtitles", {u"GO_VID_OFF"}, false, {{8, 0}}},
      {"volumes", {u"GO_AUD_SLDR_EFV_SLDR"}, false, {{1, 1024}, {3, 1}, {5, 10}}},
      {"width", {u"GO_VID_800"}, true, {{1, 800}}},
      {"driver", {u"GO_VID_SOFT"}, true, {{3, 0}}},
  };
  for (const OptionsCase& c : cases) {
    // Options start from the same values in every case, so each case checks only its own change.
    gOptions = {{1, 1024}, {3, 1}, {4, 5}, {5, 2}, {6, 5}, {8, 1}, {9, 12}};
    // A lit pair is left as it is when the screen opens, so every pair is unlit here and opening
    // lights it from the options.
    for (const char16_t* pair : {u"GO_VID_HARD", u"GO_VID_SOFT", u"GO_VID_1024", u"GO_VID_800", u"GO_VID_32BIT",
                                 u"GO_VID_16BIT", u"GO_VID_ON", u"GO_VID_OFF"})
      Typed<gui::TeskButton>(forms().gameOptions, pair, gui::kWidgetButton)->SetHighlighted(0);
    SetMode(game::ScreenMainMenu, 0);
    Press(forms().mainIcons, u"MS_GO_BTN");
    ASSERT_EQ(Mode(), game::ScreenOptions) << c.what;
    for (const char16_t* press : c.presses) Press(forms().gameOptions, press);
    Press(forms().gameOptions, u"GO_OK");
    for (const auto& [id, value] : c.stored) EXPECT_EQ(gOptions[id], value) << c.what << " option " << id;
    // Changes without a restart take effect at once and return to the main menu.
    if (!c.restart) {
      EXPECT_EQ(Mode(), game::ScreenMainMenu) << c.what;
      continue;
    }
    // A restart change raises a notice; its OK leads to the world rather than back to the main
    // menu.
    ASSERT_EQ(Mode(), game::ScreenConfirmation) << c.what;
    EXPECT_EQ(Label(forms().confirmation, u"TEXT_BOX"), "The game must be restarted for your changes to take effect.");
    Press(forms().confirmation, u"OK");
    EXPECT_EQ(Mode(), game::ScreenWorld) << c.what;
  }
}

TEST_F(MenuClicks, CancelPutsTheOptionsBackAndALitPairIsLeftAsItIs) {
  SetMode(game::ScreenMainMenu, 0);
  Press(forms().mainIcons, u"MS_GO_BTN");
  // 16-bit is lit because option 9 holds 12 from SetUp.
  EXPECT_TRUE(Lit(forms().gameOptions, u"GO_VID_16BIT"));
  Press(forms().gameOptions, u"GO_VID_32BIT");
  // Cancel returns to the main menu, lights 16-bit again and leaves option 9 at 12.
  Press(forms().gameOptions, u"GO_CANCEL");
  EXPECT_EQ(Mode(), game::ScreenMainMenu);
  EXPECT_TRUE(Lit(forms().gameOptions, u"GO_VID_16BIT"));
  EXPECT_FALSE(Lit(forms().gameOptions, u"GO_VID_32BIT"));
  EXPECT_EQ(gOptions[9], 12);

  // The pair already lit keeps its choice whatever the option says.
  gOptions[9] = 24;
  SetMode(game::ScreenMainMenu, 0);
  Press(forms().mainIcons, u"MS_GO_BTN");
  EXPECT_TRUE(Lit(forms().gameOptions, u"GO_VID_16BIT"));
}

TEST_F(MenuClicks, BehindTheExitQuestionOnlyYesAndNoAct) {
  SetMode(game::ScreenMainMenu, 0);
  Press(forms().mainIcons, u"MS_EG_BTN");
  ASSERT_TRUE(Shown(forms().mainIcons, u"CONFIRM_PANEL"));
  // While the exit question shows, the options and new-game buttons do not change the mode.
  Press(forms().mainIcons, u"MS_GO_BTN");
  Press(forms().mainIcons, u"MS_NG_BTN");
  EXPECT_EQ(Mode(), game::ScreenMainMenu);
  // NO hides the question; YES after a second exit press calls DoExit on the game object.
  Press(forms().mainIcons, u"CONFIRM_NO");
  EXPECT_FALSE(Shown(forms().mainIcons, u"CONFIRM_PANEL"));
  Press(forms().mainIcons, u"MS_EG_BTN");
  Press(forms().mainIcons, u"CONFIRM_YES");
  EXPECT_EQ(Heard(), "DoExit;");
}

TEST_F(MenuClicks, ANewGameGoesThroughTheCharacterScreenToTheStartScreen) {
  SetMode(game::ScreenMainMenu, 0);
  Press(forms().mainIcons, u"MS_NG_BTN");
  EXPECT_EQ(Mode(), game::ScreenCharCreate);
  Press(forms().characterScreen, u"CD_CANCEL");
  EXPECT_EQ(Mode(), game::ScreenMainMenu);
  Press(forms().mainIcons, u"MS_NG_BTN");
  // The game object's GamePlayer attribute must hold the player as a first-class pointer before
  // CD_OK leads on to the start screen.
  Cell player = PointerCell(player_);
  player.type = varno::kFirstClassType;
  ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), gameObject_, u"GamePlayer", scripting::kWholeAttribute,
                                              &player));
  Press(forms().characterScreen, u"CD_OK");
  EXPECT_EQ(Mode(), game::ScreenStartGame);
  // Normal difficulty is lit on arrival and hard is not.
  EXPECT_TRUE(Lit(forms().startGame, u"SG_DIF_NORM_BTN")) << "the script's first difficulty, chosen";
  EXPECT_FALSE(Lit(forms().startGame, u"SG_DIF_HARD_BTN"));
  Press(forms().startGame, u"SG_DIF_HARD_BTN");
  EXPECT_EQ(Label(forms().startGame, u"SG_DIF_DES"),
            "This setting offers significant challenges fit for attending doctors.  Are you up to it?");
  EXPECT_TRUE(Lit(forms().startGame, u"SG_DIF_HARD_BTN"));
  EXPECT_FALSE(Lit(forms().startGame, u"SG_DIF_NORM_BTN"));
  // The difficulty press calls SetDifficulty on the game object at once, before any pass has run.
  EXPECT_EQ(Text(gameObject_), "SetDifficulty 2;") << "run at once";
  // Set to -1 so the check below sees SG_GO write 0.
  record().frontEndActive = -1;
  Press(forms().startGame, u"SG_GO");
  EXPECT_EQ(Mode(), game::ScreenWorld);
  EXPECT_EQ(record().frontEndActive, 0);
  // Heard() runs the pass, which adds StartEpisode 1 after the earlier SetDifficulty 2.
  EXPECT_EQ(Heard(), "SetDifficulty 2;StartEpisode 1;");
}

TEST_F(MenuClicks, TheInGameMenuAsksByScenarioAndIgnoresResumeWhileItAsks) {
  // A probe handed to the game object's KeepPersistents; its scenario number decides which exit
  // question the in-game menu raises.
  scripting::Symbol persistents = NewProbe();
  ASSERT_TRUE(scripting::ArgPushObject(varno(), vm(), persistents));
  ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), gameObject_, u"KeepPersistents", 1));
  scripting::ArgPopStack(varno(), vm());
  for (int32_t scenario : {0, 1}) {
    SetNumber(persistents, u"scenario", scenario);
    SetMode(game::ScreenGameMenu, game::ScreenWorld);
    record().menuReturnScreenMode = game::ScreenWorld;
    Press(forms().mainMenu, u"MM_SEL_EXG_ICN");
    // Scenario 0 asks with the TQ_DROP panel, any other value here with CONFIRM_PANEL, and only
    // one of them shows.
    const char16_t* asked = scenario == 0 ? u"TQ_DROP" : u"CONFIRM_PANEL";
    const char16_t* other = scenario == 0 ? u"CONFIRM_PANEL" : u"TQ_DROP";
    EXPECT_TRUE(Shown(forms().mainMenu, asked)) << scenario;
    EXPECT_FALSE(Shown(forms().mainMenu, other)) << scenario;
    // Resume is ignored while a question is up; once it is cancelled, resume returns to the world.
    Press(forms().mainMenu, u"MM_RES");
    EXPECT_EQ(Mode(), game::ScreenGameMenu) << "ignored while the question shows";
    Press(forms().mainMenu, scenario == 0 ? u"TQ_CANCEL" : u"CONFIRM_NO");
    EXPECT_FALSE(Shown(forms().mainMenu, asked));
    Press(forms().mainMenu, u"MM_RES");
    EXPECT_EQ(Mode(), game::ScreenWorld);
  }
  SetMode(game::ScreenGameMenu, game::ScreenWorld);
  // CONFIRM_YES on leaving the game empties slot 2's power to -1 and calls DoReturnToMain.
  record().equippedPowers[1].index = 4;
  Press(forms().mainMenu, u"MM_SEL_EXG_ICN");
  Press(forms().mainMenu, u"CONFIRM_YES");
  EXPECT_EQ(record().equippedPowers[1].index, -1);
  EXPECT_EQ(Heard(), "DoReturnToMain;");
}

TEST_F(MenuClicks, TheTopicsStaffListHasARowForEachRosterNameWithItsHead) {
  // Each name is passed to kAddToRoster as a string cell; the roster gets Baker before Adams.
  for (const char16_t* name : {u"Baker", u"Adams"}) {
    Cell text{};
    text.type = varno::kTypeString;
    text.value.text = const_cast<char16_t*>(name);
    ASSERT_EQ(CallScript(game::kAddToRoster, {text}), kRTSuccess);
  }
  game::FillStaffTopicList(record());
  gui::TeskListBox* list = List(forms().topics, u"TM_STAFFLIST");
  ASSERT_EQ(list->ItemCount(), 2u);
  // Rows are sorted by name, so Adams is first although added second.
  EXPECT_EQ(platform::ToUtf8(list->ItemAt(0)->GetText()), "Adams");
  EXPECT_EQ(platform::ToUtf8(list->ItemAt(1)->GetText()), "Baker");
  // Only Adams has a head icon, 32 wide; the filled list uses 48-pixel rows and a 32-pixel icon
  // column, unlike the 20-pixel rows of the description.
  ASSERT_NE(list->ItemAt(0)->GetIcon(), nullptr) << "the actor component has Adams's head";
  EXPECT_EQ(list->ItemAt(0)->GetIcon()->GetWidth(), 32);
  EXPECT_EQ(list->ItemAt(1)->GetIcon(), nullptr);
  EXPECT_EQ(list->GetRowHeight(), 48);
  EXPECT_EQ(list->GetIconColumnWidth(), 32);
}

TEST(AffinityScore, TruncatesEachPartTowardZeroAndCapsAt200) {
  struct Case {
    int32_t base, a, b, c, score;
  };
  // All-100 parts keep the base, 96s lower 50 to 44, a base of 150 with 200s is capped at 200, and
  // zero parts from a base of 0 reach -150 with no floor.
  for (const Case& c : {Case{50, 100, 100, 100, 50}, Case{50, 101, 101, 103, 50}, Case{50, 99, 99, 97, 50},
                        Case{50, 96, 96, 96, 44}, Case{150, 200, 200, 200, 200}, Case{0, 0, 0, 0, -150}})
    EXPECT_EQ(tesk::game::AffinityScore(c.base, c.a, c.b, c.c), c.score) << c.base << " " << c.a;
}

// The frame draws the dialog and the notice over the world centred on their panels; a press at the
// middle of an OK where the player sees it (the screen's middle less half the panel, plus the
// button's place in the panel) answers them.
TEST_F(MenuClicks, APressOnAnOkWhereTheFrameDrawsItAnswersTheDialogAndTheNotice) {
  struct Dialog {
    game::FormStage stage;
    uint8_t mode;
    gui::TeskForm* form;
    const char* heard;
  };
  // The generic dialog is chosen at the HUD stage and the confirmation notice at the HUD's end
  // stage; each has an OK that sends its player event.
  const Dialog dialogs[] = {{game::FormStage::kHud, game::ScreenGenericDialog, forms().generic, "GenericDialogInput 1;"},
                            {game::FormStage::kHudEnd, game::ScreenConfirmation, forms().confirmation,
                             "GenericConfirmationInput;"}};
  for (const Dialog& dialog : dialogs) {
    SetText(player_, u"heard", u"");
    SetMode(dialog.mode, game::ScreenWorld);
    const game::ScreenFormRow* rows[game::kMaxChosenForms] = {};
    // Exactly one form row is chosen for the mode over the world; the assert stops the case if the
    // table picks none or more.
    ASSERT_EQ(game::SelectScreenForms(dialog.stage, dialog.mode, game::ScreenWorld, 0, rows), 1u) << dialog.heard;
    // Drawing the chosen form places it where the frame centres it, which the press below depends
    // on.
    game::DrawChosenForm(record(), *rows[0]);
    const gui::TeskIWidget* panel = Find(dialog.form, rows[0]->panel);
    const gui::TeskIWidget* ok = Find(dialog.form, u"OK");
    ASSERT_TRUE(panel && ok) << dialog.heard;
    // A 400-wide panel with OK at x 150, 100 wide, gives 512 - 200 + 150 + 50 = 512.
    const int32_t x = 1024 / 2 - panel->GetWidth() / 2 + ok->GetX() + ok->GetWidth() / 2;
    const int32_t y = 768 / 2 - panel->GetHeight() / 2 + ok->GetY() + ok->GetHeight() / 2;
    ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, x, y), kRTSuccess);
    EXPECT_EQ(Heard(), dialog.heard) << "a press at " << x << ", " << y;
    // Both dialogs close back to the world after their OK.
    EXPECT_EQ(Mode(), game::ScreenWorld);
  }
}

// The frame centres a form by its panel's size, so that panel stands at the form's origin in the
// description of every centred screen, at both widths.
TEST(CentredScreens, HaveTheirPanelAtTheirFormsOrigin) {
  const std::filesystem::path forms = tesk::BuildPath(GAME_FORMS_DIR);
  std::map<std::string, std::string> files;  // by resource name
  // The resource description lists its streams; those with a form give the file of each resource
  // name.
  const nlohmann::json resources = nlohmann::json::parse(ReadText(forms / "../RTTeskGame.resource.json"));
  for (const nlohmann::json& stream : resources["streams"])
    if (stream.contains("form")) files[stream["name"].get<std::string>()] = stream["form"].get<std::string>();
  size_t checked = 0;
  // Every mode of each stage is tried; modes that choose no forms add nothing.
  for (const game::FormStage stage : {game::FormStage::kScreens, game::FormStage::kHud, game::FormStage::kHudEnd})
    for (uint32_t mode = 0; mode < 256; ++mode) {
      const game::ScreenFormRow* rows[game::kMaxChosenForms] = {};
      const size_t count = game::SelectScreenForms(stage, static_cast<uint8_t>(mode), 0, 0, rows);
      for (size_t i = 0; i < count; ++i) {
        // Only centred placements matter, since the frame positions those by their panel's size.
        if (rows[i]->placement != game::FormPlacement::kCentred) continue;
        for (const game::FormRow& form : game::FormTable()) {
          if (form.form != rows[i]->form) continue;
          for (const int32_t width : {1024, 800}) {
            // Each form is checked at both screen widths, each width naming its own resource.
            const std::string resource = platform::ToUtf8(game::FormResource(form, width, false));
            ASSERT_TRUE(files.count(resource)) << resource;
            const nlohmann::json description = nlohmann::json::parse(ReadText(forms / ".." / files[resource]));
            const std::string panel = platform::ToUtf8(rows[i]->panel);
            bool found = false;
            for (const nlohmann::json& child : description["children"]) {
              if (child.value("name", "") != panel) continue;
              found = true;
              // A panel without x or y counts as 0 there, which passes.
              EXPECT_EQ(child.value("x", 0), 0) << resource << " " << panel;
              EXPECT_EQ(child.value("y", 0), 0) << resource << " " << panel;
              ++checked;
            }
            EXPECT_TRUE(found) << resource << " has no " << panel;
          }
        }
      }
    }
  // At least 40 panel checks guard against the loops finding nothing and the test passing empty.
  EXPECT_GE(checked, 40u) << "the centred screens of the table, at both widths";
}

}  // namespace
