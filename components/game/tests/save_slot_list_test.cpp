// The load and save screens over real slot files of the small world, pressed through the game's
// click entry on the game's own forms: the slot list tells an empty slot, a saved game, a file that
// cannot be read and one of a newer version apart; a damaged file is refused by Load and left as it
// was, asked about before Save overwrites it and deleted like a save; Load is not offered on a row
// that cannot be loaded, and a load that fails names why in its notice, whose OK gives the load
// screen back; the preview's shift time reads as the HUD clock does.
#include <filesystem>
#include <optional>

#include "build_paths.h"
#include "form.h"
#include "game_record.h"
#include "host/damaged_copies.h"
#include "button.h"
#include "label.h"
#include "list_box.h"
#include "panel.h"
#include "platform/utf.h"
#include "save_file.h"
#include "save_fixture.h"
#include "save_slots.h"
#include "tesk/game_slots.h"
#include "text_box.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

constexpr char kDamaged[] = "Damaged save";
constexpr char kNewer[] = "Saved by a newer version";
constexpr uint32_t kVersionAt = 4 + sizeof(game::kSaveMagic);  // after the magic's count and units

// The file with another version word.
std::string WithVersion(std::string file, uint32_t version) {
  return file.replace(kVersionAt, 4, U32Bytes(version));
}

// The bytes with every byte in [from, from + count) inverted.
// A slot screen's form, list, delete button and the in-game menu's entry that opens it.
struct SlotScreenNames {
  gui::TeskForm* game::ScreenForms::*form;
  const char16_t* list;
  const char16_t* deleteButton;
  const char16_t* menuEntry;
};
constexpr SlotScreenNames kLoad{&game::ScreenForms::load, u"LS_SSG_LISTBOX", u"LS_SSG_DEL_BTN", u"SL_SEL_LDG_ICN"};
constexpr SlotScreenNames kSave{&game::ScreenForms::save, u"SS_SSG_LISTBOX", u"SS_SSG_DEL_BTN", u"SL_SEL_SVG_ICN"};

class SlotScreens : public SaveWorld {
 protected:
  std::vector<ResourceItem> Resources() const override {
    return ResourcesWithForms({{"MENU_MAIN", "menu_main.json"},
                               {"MENU_LOAD", "menu_load.json"},
                               {"MENU_SAVE", "menu_save.json"},
                               {"MENU_CONFIRMATION", "menu_confirmation.json"},
                              {"MENU_MAIN_ICONS", "menu_main_icons.json"}},
                              tesk::BuildPath(GAME_FORMS_DIR));
  }

  void SetUp() override {
    SaveWorld::SetUp();
    save_ = Written(game::kSaveVersion, u"Ward rounds");
    for (const Boundary& place : Boundaries())
      if (place.after == "the header") headerEnd_ = place.offset;
    ASSERT_GT(headerEnd_, 0u);
  }

  // A save of the game with its episode's name emptied (given back after).
  std::string Untitled() {
    SetText(record().gameObject, u"currEpTitle", u"");
    const std::string untitled = Written(game::kSaveVersion);
    SetText(record().gameObject, u"currEpTitle", u"Rounds");
    return untitled;
  }

  // Slot files that exist but cannot be loaded, by what is wrong with them.
  std::vector<tesk::testing::DamagedCopy> DamagedFiles() const {
    constexpr size_t kAfterVersion = 4 + sizeof(game::kSaveMagic) + 4;
    return tesk::testing::DamagedCopies(save_, kAfterVersion, headerEnd_);
  }

  void Write(int32_t slot, const std::string& bytes) { tesk::testing::WriteFile(SlotFile(slot), bytes); }

  RTSuccess PressAt(int32_t x, int32_t y) {
    return kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, x, y);
  }
  RTSuccess Press(gui::TeskForm* form, const char16_t* name) {
    const gui::TeskIWidget* control = form ? form->FindWidgetByName(name) : nullptr;
    EXPECT_NE(control, nullptr) << Utf8(name);
    if (!control) return kRTFailure;
    return PressAt(control->AbsoluteX() + control->GetWidth() / 2, control->AbsoluteY() + control->GetHeight() / 2);
  }
  // A press on the list's row (of its slot): the row is selected and its slot's details shown. The
  // rows lie 40 pixels apart: 32 of the row and the gap below it.
  void PressRow(const SlotScreenNames& names, int32_t row) {
    gui::TeskListBox* list = List(names);
    ASSERT_NE(list, nullptr);
    PressAt(list->AbsoluteX() + list->GetWidth() / 2, list->AbsoluteY() + 40 * row + 5);
    ASSERT_EQ(list->GetSelectedIndex(), row);
  }
  void PressFirstRow(const SlotScreenNames& names) { PressRow(names, 0); }

  // The screen, opened from the in-game menu over the world.
  void Open(const SlotScreenNames& names) {
    record().ScreenMode = game::ScreenGameMenu;
    record().previousScreenMode = game::ScreenWorld;
    Press(record().forms.mainMenu, names.menuEntry);
  }
  // The load screen, opened from the start menu's Load Game.
  void OpenFromTheStartMenu() {
    record().ScreenMode = game::ScreenMainMenu;
    Press(record().forms.mainIcons, u"MS_LG_BTN");
    ASSERT_EQ(record().ScreenMode, game::ScreenLoad);
  }
  // Whether the load screen offers Load: drawn lit and taking a press.
  bool LoadOffered() {
    const gui::TeskIWidget* load = record().forms.load->FindWidgetByName(u"LS_LOAD");
    EXPECT_TRUE(load && load->GetType() == gui::kWidgetButton);
    if (!load || load->GetType() != gui::kWidgetButton) return false;
    const bool dimmed = static_cast<const gui::TeskButton*>(load)->IsDimmed() != 0;
    EXPECT_EQ(dimmed, load->IsInactive() != 0) << "Load drawn greyed but taking presses, or lit and refusing them";
    return !dimmed;
  }
  gui::TeskForm* Form(const SlotScreenNames& names) { return record().forms.*names.form; }
  gui::TeskListBox* List(const SlotScreenNames& names) {
    gui::TeskIWidget* list = Form(names)->FindWidgetByName(names.list);
    return list && list->GetType() == gui::kWidgetListBox ? static_cast<gui::TeskListBox*>(list) : nullptr;
  }
  std::string RowText(const SlotScreenNames& names, uint32_t row) {
    return Utf8(List(names)->ItemAt(row)->GetText());
  }
  game::SlotContent RowContent(const SlotScreenNames& names, uint32_t row) {
    return static_cast<game::SlotContent>(List(names)->ItemAt(row)->GetData());
  }
  std::string Text(gui::TeskForm* form, const char16_t* name) {
    const gui::TeskIWidget* widget = form->FindWidgetByName(name);
    if (!widget) return "(none)";
    if (widget->GetType() == gui::kWidgetTextBox) return Utf8(static_cast<const gui::TeskTextBox*>(widget)->GetText());
    return Utf8(static_cast<const gui::TeskLabel*>(widget)->GetText());
  }
  bool Shown(gui::TeskForm* form, const char16_t* name) {
    const gui::TeskIWidget* panel = form->FindWidgetByName(name);
    return panel && panel->GetType() == gui::kWidgetPanel && static_cast<const gui::TeskPanel*>(panel)->IsVisible();
  }

  std::string save_;
  uint32_t headerEnd_ = 0;
};

// Slot N of the table holds its file; the rows of both screens say what each slot holds.
TEST_F(SlotScreens, TheSlotListTellsAnEmptySlotASaveAndADamagedFileApart) {
  struct Slot {
    std::string what;
    std::optional<std::string> file;
    game::SlotContent content;
    std::string row;
  };
  std::vector<Slot> slots = {
      {"no file", std::nullopt, game::SlotContent::kEmpty, "Empty"},
      {"a good save", save_, game::SlotContent::kSavedGame, "Ward rounds"},
      {"a save named Empty", Written(game::kSaveVersion, u"Empty"), game::SlotContent::kSavedGame, "Empty"},
  };
  for (const tesk::testing::DamagedCopy& damaged : DamagedFiles())
    slots.push_back({damaged.what, damaged.bytes, game::SlotContent::kDamaged, kDamaged});
  slots.push_back({"a newer version's save", WithVersion(save_, game::kSaveVersion + 1), game::SlotContent::kDamaged,
                   kNewer});
  ASSERT_LE(slots.size(), 10u);
  for (size_t slot = 0; slot < slots.size(); ++slot)
    if (slots[slot].file) Write(static_cast<int32_t>(slot), *slots[slot].file);
  for (const SlotScreenNames& names : {kLoad, kSave}) {
    Open(names);
    ASSERT_EQ(List(names)->ItemCount(), 10u);
    for (uint32_t slot = 0; slot < slots.size(); ++slot) {
      SCOPED_TRACE(slots[slot].what);
      EXPECT_EQ(RowText(names, slot), slots[slot].row);
      EXPECT_EQ(RowContent(names, slot), slots[slot].content);
    }
  }
  // The details of a damaged slot say so.
  Write(0, "");
  Open(kLoad);
  PressFirstRow(kLoad);
  EXPECT_EQ(Text(record().forms.load, u"LG_FILE_EPI_NAME"), kDamaged);
  EXPECT_EQ(Text(record().forms.load, u"LG_FILE_SHIFT_TIME"), "");
}

// Each damaged file, loaded through the load screen: refused with the game's failure and the
// reason in the debug output; the file and the running game stay as they were.
TEST_F(SlotScreens, LoadingADamagedSlotIsRefusedAndChangesNothing) {
  const std::string before = Written(game::kSaveVersion);
  const double clock = record().gameClock;
  for (const tesk::testing::DamagedCopy& damaged : DamagedFiles()) {
    SCOPED_TRACE(damaged.what);
    Write(4, damaged.bytes);
    Open(kLoad);
    List(kLoad)->SetSelectedIndex(4);
    MarkLog();
    Press(record().forms.load, u"LS_LOAD");
    EXPECT_EQ(record().ScreenMode, game::ScreenConfirmation);
    EXPECT_EQ(Text(record().forms.confirmation, u"TEXT_BOX"), "Load Game failed! The saved game is damaged.");
    EXPECT_EQ(LoggedSinceMark("Couldn't load game!"), 1u);
    EXPECT_EQ(LoggedSinceMark("Couldn't load save game slot (4)") + LoggedSinceMark("could not be read whole"), 1u);
    EXPECT_TRUE(tesk::testing::ReadFile(SlotFile(4)) == damaged.bytes) << "the file changed";
    EXPECT_TRUE(Written(game::kSaveVersion) == before) << "the running game changed";
    EXPECT_EQ(record().gameClock, clock);
  }
}

class UnloadableSlots : public SlotScreens {};

// A row that cannot be loaded, damaged or of a newer version, is picked: the details say why, and
// Load is greyed and takes no press; a save's row and an empty row offer it as before a row is
// picked.
TEST_F(UnloadableSlots, LoadIsNotOfferedOnARowThatCannotBeLoaded) {
  const struct {
    const char* what;
    std::optional<std::string> file;
    bool offered;
    const char* episode;  // the first line: the episode's label with its name
    const char* details;
  } rows[] = {{"a save", save_, true, "Episode: Rounds", ""},
              {"no file", std::nullopt, true, "", "Empty Slot"},
              {"a body flipped", DamagedFiles()[1].bytes, false, "", kDamaged},
              {"random bytes", DamagedFiles()[4].bytes, false, "", kDamaged},
              {"a save without an episode's name", Untitled(), true, "", ""},
              {"a newer version's save", WithVersion(save_, game::kSaveVersion + 1), false, "", kNewer}};
  for (size_t slot = 0; slot < std::size(rows); ++slot)
    if (rows[slot].file) Write(static_cast<int32_t>(slot), *rows[slot].file);
  OpenFromTheStartMenu();
  EXPECT_TRUE(LoadOffered()) << "before a row is picked";
  for (size_t slot = 0; slot < std::size(rows); ++slot) {
    SCOPED_TRACE(rows[slot].what);
    PressRow(kLoad, static_cast<int32_t>(slot));
    EXPECT_EQ(LoadOffered(), rows[slot].offered);
    EXPECT_EQ(Text(record().forms.load, u"LG_FILE_EPI_NUM"), rows[slot].episode);
    EXPECT_EQ(Text(record().forms.load, u"LG_FILE_EPI_NAME"), rows[slot].details);
  }
  // A press where Load stands on the newer version's row loads nothing and opens no notice.
  MarkLog();
  Press(record().forms.load, u"LS_LOAD");
  EXPECT_EQ(record().ScreenMode, game::ScreenLoad);
  EXPECT_EQ(LoggedSinceMark("LOAD BEGIN"), 0u);
  // A fresh list offers Load again.
  OpenFromTheStartMenu();
  EXPECT_TRUE(LoadOffered());
}

// The load screen of the game's own forms, drawn with a row picked, at both widths: on a damaged
// save's row Load looks as it acts, greyed as the skin greys a button (its caption at half colour
// like its frame), while Cancel stays lit; on a save's row Load is lit again.
class UnloadableSlotsDrawn : public SlotScreens, public ::testing::WithParamInterface<int32_t> {
 protected:
  int32_t ScreenWidth() const override { return GetParam(); }
  std::vector<ResourceItem> Resources() const override {
    std::vector<std::string> forms;
    for (const char* form : {"MENU_MAIN", "MENU_LOAD", "MENU_SAVE", "MENU_CONFIRMATION", "MENU_MAIN_ICONS"})
      for (const char* variant : {"", "_800"}) forms.push_back(std::string(form) + variant);
    return ResourcesWithGameForms(forms, tesk::BuildPath(GAME_RESOURCE_FILE));
  }
  // The colour the load screen's form, drawn, gives the caption: the font's "rgb(...)", or "not drawn".
  std::string CaptionColour(const std::string& caption) {
    MarkLog();
    record().forms.load->Draw(0, 0, rasterizer());
    const std::string drawn = "RTFont.DrawText(Verdana, \"" + caption + "\", ";
    for (const std::string& line : LogSinceMark())
      if (line.starts_with(drawn) && line.ends_with(")")) {
        const size_t colour = line.rfind("rgb(");
        return line.substr(colour, line.size() - 1 - colour);
      }
    return "not drawn";
  }
};

TEST_P(UnloadableSlotsDrawn, LoadIsGreyedOnADamagedRowAndLitOnASave) {
  const struct {
    const char* what;
    std::string file;
    const char* load;
  } rows[] = {{"a body flipped", DamagedFiles()[1].bytes, "rgb(0.5, 0.5, 0.5)"}, {"a save", save_, "rgb(1, 1, 1)"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Write(0, row.file);
    OpenFromTheStartMenu();
    PressFirstRow(kLoad);
    EXPECT_EQ(CaptionColour("Load"), row.load);
    EXPECT_EQ(CaptionColour("Cancel"), "rgb(1, 1, 1)");
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, UnloadableSlotsDrawn, ::testing::Values(1024, 800),
                         [](const auto& info) { return std::to_string(info.param); });

// The load screen opened from the start menu, drawn by the front end's frame at both widths, stands
// clear of the menu's buttons and icons (it once covered half of each, cutting "New Game" to "New"),
// within the screen, and takes its presses where it is drawn: Cancel gives the start menu back.
class StartMenuLoad : public UnloadableSlotsDrawn {};

TEST_P(StartMenuLoad, StandsClearOfTheMenusButtons) {
  OpenFromTheStartMenu();
  record().frontEndActive = -1;
  record().windowHandle = record().windowContext;  // the frame begins in the context Startup made
  Cell result{};
  ASSERT_EQ(CallScript(game::kPresentStartup, {}, &result), kRTSuccess);
  const gui::TeskIWidget* panel = record().forms.load->FindWidgetByName(u"LS_SSG_PNL");
  ASSERT_NE(panel, nullptr);
  const int32_t left = panel->AbsoluteX(), right = left + panel->GetWidth();
  EXPECT_GE(left, 0);
  EXPECT_LE(right, ScreenWidth());
  size_t pieces = 0;
  for (const gui::TeskIWidget* piece : record().forms.mainIcons->Children().Items()) {
    if (piece->GetType() != gui::kWidgetButton && piece->GetType() != gui::kWidgetIcon) continue;
    ++pieces;
    EXPECT_LE(piece->AbsoluteX() + piece->GetWidth(), left) << Utf8(piece->GetName());
  }
  EXPECT_EQ(pieces, 14u) << "the menu's seven buttons and their icons";
  const gui::TeskIWidget* cancel = record().forms.load->FindWidgetByName(u"LS_CANCEL");
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(PressAt(cancel->AbsoluteX() + cancel->GetWidth() / 2, cancel->AbsoluteY() + cancel->GetHeight() / 2),
            kRTSuccess);
  EXPECT_EQ(record().ScreenMode, game::ScreenMainMenu);
}

INSTANTIATE_TEST_SUITE_P(Widths, StartMenuLoad, ::testing::Values(1024, 800),
                         [](const auto& info) { return std::to_string(info.param); });

// A save picked on the load screen that cannot be loaded once Load is pressed (the file changed
// since the list was read, or its body fails): the notice names why in a player's words, the row
// and the details say what the slot holds now, and the notice's OK gives the load screen back over
// what stood under it (the start menu, or the paused game's in-game menu).
TEST_F(UnloadableSlots, AFailedLoadNamesWhyAndItsOkGivesTheLoadScreenBack) {
  constexpr uint32_t kUnsealed = game::kSaveChecksum - 1;
  uint32_t timersEnd = 0;
  for (const Boundary& place : Boundaries(kUnsealed))
    if (place.after == "SaveC(): Timers complete") timersEnd = place.offset;
  ASSERT_GT(timersEnd, 0u);
  const std::string cut = Written(kUnsealed).substr(0, timersEnd);
  const struct {
    const char* what;
    std::string listed;                  // what the slot holds when the list is read
    std::optional<std::string> pressed;  // and when Load is pressed
    bool fromTheStartMenu;
    const char* notice;
    const char* row;
  } cases[] = {
      {"a body flipped since", save_, DamagedFiles()[1].bytes, true, "Load Game failed! The saved game is damaged.",
       kDamaged},
      {"a newer version's save since", save_, WithVersion(save_, game::kSaveVersion + 1), false,
       "Load Game failed! The saved game was made by a newer version of the game.", kNewer},
      {"the file gone since", save_, std::nullopt, true, "Load Game failed! The saved game's file is missing.",
       "Empty"},
      // Older versions carry no checksum: the header reads, the body is cut short.
      {"an older version's save cut after its timers", cut, cut, false,
       "Load Game failed! The saved game could not be read.", "small world"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(4, c.listed);
    // The front end runs, a game under its in-game menu stands paused.
    ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, c.fromTheStartMenu ? game::kUnPauseC : game::kPauseC),
              kRTSuccess);
    if (c.fromTheStartMenu)
      OpenFromTheStartMenu();
    else
      Open(kLoad);
    const uint8_t under = record().previousScreenMode;
    const uint32_t paused = record().paused;
    ASSERT_EQ(paused, c.fromTheStartMenu ? 0u : 1u);
    PressRow(kLoad, 4);
    ASSERT_TRUE(LoadOffered());
    if (c.pressed)
      Write(4, *c.pressed);
    else
      std::filesystem::remove(SlotFile(4));
    Press(record().forms.load, u"LS_LOAD");
    ASSERT_EQ(record().ScreenMode, game::ScreenConfirmation);
    EXPECT_EQ(Text(record().forms.confirmation, u"TEXT_BOX"), c.notice);
    EXPECT_EQ(RowText(kLoad, 4), c.row);
    EXPECT_EQ(LoadOffered(), c.row != std::string(kDamaged) && c.row != std::string(kNewer));
    Press(record().forms.confirmation, u"OK");
    EXPECT_EQ(record().ScreenMode, game::ScreenLoad);
    EXPECT_EQ(record().previousScreenMode, under) << "Cancel goes back where the load screen came from";
    EXPECT_EQ(record().paused, paused);
    EXPECT_EQ(List(kLoad)->GetSelectedIndex(), 4);
  }
}

// The save screen asks before it writes over a damaged file, as over a save; No keeps the file, Yes
// saves. A damaged slot is deleted like a save.
TEST_F(SlotScreens, ADamagedSlotIsAskedAboutBeforeASaveAndCanBeDeleted) {
  const std::string damaged = DamagedFiles()[1].bytes;
  Write(2, damaged);
  Open(kSave);
  List(kSave)->SetSelectedIndex(2);
  gui::TeskForm* form = record().forms.save;
  Press(form, u"SS_SAVE");
  EXPECT_TRUE(Shown(form, u"CONFIRM_PANEL"));
  EXPECT_EQ(Text(form, u"CONFIRM_TEXT"), "This will overwrite a saved game.  Do you want to continue?");
  Press(form, u"CONFIRM_NO");
  EXPECT_TRUE(tesk::testing::ReadFile(SlotFile(2)) == damaged) << "the file changed";
  Press(form, u"SS_SAVE");
  Press(form, u"CONFIRM_YES");
  EXPECT_EQ(record().ScreenMode, game::ScreenGameMenu);
  game::SaveHeaderInfo info{};
  EXPECT_EQ(ReadHeader(tesk::testing::ReadFile(SlotFile(2)), &info), kRTSuccess);
  game::FreeSaveHeaderInfo(info);

  for (const SlotScreenNames& names : {kLoad, kSave}) {
    Write(2, damaged);
    Open(names);
    List(names)->SetSelectedIndex(2);
    Press(Form(names), names.deleteButton);
    EXPECT_TRUE(Shown(Form(names), u"CONFIRM_PANEL"));
    Press(Form(names), u"CONFIRM_YES");
    EXPECT_FALSE(std::filesystem::exists(SlotFile(2)));
    EXPECT_EQ(RowText(names, 2), "Empty");
    EXPECT_EQ(RowContent(names, 2), game::SlotContent::kEmpty);
  }
}

// The preview of a saved game gives its clock as the HUD clock writes it, from 06:00 at clock 0
// (two clock units a game minute), in the game's clock style.
TEST_F(SlotScreens, ThePreviewsShiftTimeReadsAsTheHudClock) {
  struct Time {
    double clock;
    const char* twelve;
    const char* twentyFour;
  };
  const Time times[] = {
      {(2 * 60 + 34) * 2, "Shift Time: 8:34am", "Shift Time: 8:34"},
      {(6 * 60 + 0) * 2, "Shift Time: 12:00pm", "Shift Time: 12:00"},
      {(7 * 60 + 5) * 2, "Shift Time: 1:05pm", "Shift Time: 13:05"},
      {(18 * 60 + 0) * 2, "Shift Time: 12:00am", "Shift Time: 0:00"},
  };
  for (const Time& time : times) {
    SCOPED_TRACE(time.twelve);
    record().gameClock = time.clock;
    Write(0, Written(game::kSaveVersion));
    for (const uint32_t style : {0u, 1u}) {
      record().clockStyle = style;
      Open(kLoad);
      PressFirstRow(kLoad);
      EXPECT_EQ(Text(record().forms.load, u"LG_FILE_SHIFT_TIME"), style ? time.twentyFour : time.twelve);
    }
  }
}

}  // namespace
