// The slot list of the load and save screens, the slot details beside it, and the save screen's
// opener. A row's data word says what its slot holds (SlotContent): the handlers read that, never
// the row's text, so a save named "Empty" is still a save. A file that cannot be loaded is listed
// as such (damaged, or of a newer version), never as empty, so that a save over it asks first, and
// the load screen does not offer Load on its row.
#include "character_screen.h"
#include "clock_time.h"
#include "game_methods.h"
#include "kivo/support/format.h"
#include "menu_controls.h"
#include "menu_screens.h"
#include "save_slots.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

// There are ten slots, rows 0 to 9. A row's index is its slot number, which SelectedSlot,
// SlotHoldsFile and the row edits rely on.
constexpr int32_t kSlotCount = 10;

// The row's and the details' words for a file that cannot be loaded.
const char16_t* UnloadableText(SlotFault fault) {
  // Every fault other than kNewer reads as a damaged save.
  return fault == SlotFault::kNewer ? u"Saved by a newer version" : u"Damaged save";
}

// The row's text for what the slot holds.
const char16_t* RowText(SlotContent content, const SaveHeaderInfo& header, SlotFault fault) {
  if (content == SlotContent::kSavedGame) return OrEmpty(header.description);
  // Content that is neither a saved game nor damaged shows as "Empty".
  return content == SlotContent::kDamaged ? UnloadableText(fault) : u"Empty";
}

// The load screen's Load, greyed and taking no press where it is not offered.
void OfferLoad(const GamePrivateData& game, const SlotScreen& screen, bool offered) {
  // The save screen has no Load button, so there is nothing to do there.
  if (!screen.loadButton) return;
  const gui::TeskForm* form = game.forms.*screen.form;
  SetGreyed(form, screen.loadButton, !offered);
  EnableControls(form, {screen.loadButton}, offered);
}

}  // namespace

// A header that reads means a saved game. Otherwise CheckSlot gives the reason: only kMissing
// makes the slot empty, and every other result, kNone included, makes it damaged.
SlotContent ReadSlot(RTInstance self, GamePrivateData& game, int32_t slot, SaveHeaderInfo* header,
                     uint32_t characterBlock, SlotFault* fault) {
  SlotFault why = SlotFault::kNone;
  SlotContent content = SlotContent::kSavedGame;
  if (!game.menus.saves.ReadSaveHeader(self, slot, header, characterBlock)) {
    why = game.menus.saves.CheckSlot(self, slot);
    content = why == SlotFault::kMissing ? SlotContent::kEmpty : SlotContent::kDamaged;
  }
  // `fault` is optional, and it stays kNone whenever the header read.
  if (fault) *fault = why;
  return content;
}

// Each known fault has its own notice. kNone falls through to the generic text, as does any value
// outside the switch.
const char16_t* LoadFailureText(SlotFault fault) {
  switch (fault) {
    case SlotFault::kMissing:
      return u"Load Game failed! The saved game's file is missing.";
    case SlotFault::kDamaged:
      return u"Load Game failed! The saved game is damaged.";
    case SlotFault::kNewer:
      return u"Load Game failed! The saved game was made by a newer version of the game.";
    case SlotFault::kNone:
      break;
  }
  return u"Load Game failed! The saved game could not be read.";
}

// These are the load screen's names, in SlotScreen's field order: form, list, preview panel, the
// four detail labels, then Load.
const SlotScreen kLoadSlots{&ScreenForms::load,    u"LS_SSG_LISTBOX",   u"LS_DBX_PNL",
                            u"LG_FILE_EPI_NUM",    u"LG_FILE_SHIFT_TIME", u"LG_FILE_DOC_NAME",
                            u"LG_FILE_EPI_NAME",   u"LS_LOAD"};
// The save screen's Load is null, so OfferLoad skips it.
const SlotScreen kSaveSlots{&ScreenForms::save,    u"SS_SSG_LISTBOX",   u"SS_DBX_PNL",
                            u"SG_FILE_EPI_NUM",    u"SG_FILE_SHIFT_TIME", u"SG_FILE_DOC_NAME",
                            u"SG_FILE_EPI_NAME",   nullptr};

gui::TeskListBox* SlotList(const GamePrivateData& game, const SlotScreen& screen) {
  return Control<gui::TeskListBox>(game.forms.*screen.form, screen.list);
}

int32_t SelectedSlot(const GamePrivateData& game, const SlotScreen& screen) {
  const gui::TeskListBox* list = SlotList(game, screen);
  const int32_t row = list ? list->GetSelectedIndex() : -1;
  // The row is checked against the item count, so a selection past the end also gives -1.
  return list && row >= 0 && static_cast<uint32_t>(row) < list->ItemCount() ? row : -1;
}

bool SlotHoldsFile(const GamePrivateData& game, const SlotScreen& screen, int32_t slot) {
  const gui::TeskListBox* list = SlotList(game, screen);
  // A negative slot never reaches ItemAt.
  const gui::TeskListBoxItem* item = list && slot >= 0 ? list->ItemAt(static_cast<uint32_t>(slot)) : nullptr;
  // Both kSavedGame and kDamaged count as holding a file. A missing row counts as holding none.
  return item && item->GetData() != static_cast<uintptr_t>(SlotContent::kEmpty);
}

void MarkSlotEmpty(GamePrivateData& game, const SlotScreen& screen, int32_t slot) {
  gui::TeskListBox* list = SlotList(game, screen);
  gui::TeskListBoxItem* item = list && slot >= 0 ? list->ItemAt(static_cast<uint32_t>(slot)) : nullptr;
  if (!item) return;
  // Only the list row changes here.
  item->SetText(u"Empty");
  item->SetData(static_cast<uintptr_t>(SlotContent::kEmpty));
}

void RelistSlot(RTInstance self, GamePrivateData& game, const SlotScreen& screen, int32_t slot) {
  gui::TeskListBox* list = SlotList(game, screen);
  gui::TeskListBoxItem* item = list && slot >= 0 ? list->ItemAt(static_cast<uint32_t>(slot)) : nullptr;
  if (!item) return;
  SaveHeaderInfo header{};
  SlotFault fault = SlotFault::kNone;
  // The slot is read with characterBlock 0, as FillSaveSlotList reads it.
  const SlotContent content = ReadSlot(self, game, slot, &header, 0, &fault);
  item->SetText(RowText(content, header, fault));
  item->SetData(static_cast<uintptr_t>(content));
  // The header is freed only after SetText, because the row text may be the header's description.
  FreeSaveHeaderInfo(header);
}

RTSuccess ShowSlotDetails(RTInstance self, GamePrivateData& game, const SlotScreen& screen) {
  gui::TeskForm* form = game.forms.*screen.form;
  const int32_t slot = SelectedSlot(game, screen);
  // With no selection, the preview hook is turned off, Load is offered and failure is returned.
  // The detail labels keep their previous text.
  if (slot < 0) {
    SetPreviewHook(game, form, screen.previewPanel, false);
    OfferLoad(game, screen, true);
    return kRTFailure;
  }
  // The hook is turned on before the read and is turned off again below for a slot that holds no
  // saved game.
  SetPreviewHook(game, form, screen.previewPanel, true);
  SaveHeaderInfo header{};
  SlotFault fault = SlotFault::kNone;
  // Details are read with characterBlock 1, whereas the list rows read with 0.
  const SlotContent content = ReadSlot(self, game, slot, &header, 1, &fault);
  // An empty slot keeps Load offered; only a damaged one loses it.
  OfferLoad(game, screen, content != SlotContent::kDamaged);
  // For an empty or unloadable slot, the three detail labels are cleared and the episode-name
  // label carries the reason.
  if (content != SlotContent::kSavedGame) {
    SetPreviewHook(game, form, screen.previewPanel, false);
    for (const char16_t* label : {screen.episodeNumber, screen.shiftTime, screen.doctorName})
      SetLabel(form, label, u"");
    SetLabel(form, screen.episodeName, content == SlotContent::kDamaged ? UnloadableText(fault) : u"Empty Slot");
    return kRTSuccess;
  }
  // The sound plays only for a real saved game.
  PlayInterfaceSound(game, u"INTERFACE_CHECKBOX");
  // The episode's name after its label on the first line; a game saved without one leaves the label
  // out rather than show it with nothing after it.
  const std::u16string episode = OrEmpty(header.episodeTitle);
  SetLabel(form, screen.episodeNumber, episode.empty() ? u"" : (u"Episode: " + episode).c_str());
  SetLabel(form, screen.shiftTime, (u"Shift Time: " + ClockText(game, header.gameTime)).c_str());
  SetLabel(form, screen.doctorName, OrEmpty(header.playerName));
  SetLabel(form, screen.episodeName, u"");
  // The header is freed only after every label has been set from its strings.
  FreeSaveHeaderInfo(header);
  // The character screen's preview is pointed at this panel only for a saved game. OpenLoadScreen
  // sets it back to null.
  game.menus.characterScreen.previewPanel = Control<gui::TeskPanel>(form, screen.previewPanel);
  return kRTSuccess;
}

void FillSaveSlotList(RTInstance self, GamePrivateData& game, bool load) {
  const SlotScreen& screen = load ? kLoadSlots : kSaveSlots;
  // The stored selection is reset before the rows are rebuilt, so no old slot index outlives them.
  game.menus.selectedSaveSlot = -1;
  gui::TeskListBox* list = SlotList(game, screen);
  if (!list) return;
  if (list->ItemCount()) list->Clear();
  list->Enable();
  // Load starts out offered until a row is pressed.
  OfferLoad(game, screen, true);
  if (!load) {
    const LocalTime now = game.menus.localTime();
    // The default save name uses zero-padded two-digit fields, with the year taken modulo 100.
    const std::u16string stamp =
        kivo::Format(u"%02d-%02d-%02d %02d:%02d", now.month, now.day, now.year % 100, now.hour, now.minute);
    if (gui::TeskEditBox* name = Control<gui::TeskEditBox>(game.forms.save, u"SS_SSG_EDIT_BOX"))
      name->SetText(stamp.c_str());
  }
  for (int32_t slot = 0; slot < kSlotCount; ++slot) {
    SaveHeaderInfo header{};
    SlotFault fault = SlotFault::kNone;
    const SlotContent content = ReadSlot(self, game, slot, &header, 0, &fault);
    // Each row's data word stores the slot's SlotContent. SlotHoldsFile and the handlers read that
    // word, not the row text.
    if (gui::TeskListBoxItem* row = list->AddItem(RowText(content, header, fault)))
      row->SetData(static_cast<uintptr_t>(content));
    // The header is freed on every pass, whether the slot is empty, damaged or saved.
    FreeSaveHeaderInfo(header);
  }
}

void OpenSaveScreenC(RTInstance self, GamePrivateData& game) {
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  // The current mode is recorded before it is replaced, so the screen can later return to it.
  game.previousScreenMode = game.ScreenMode;
  game.ScreenMode = ScreenSave;
  ShowPanel(game.forms.save, u"CONFIRM_PANEL", false);
  SnapshotCharacterPreview(game);
  game.menus.characterScreen.entryFlag = 0;
  SetPreviewHook(game, game.forms.save, u"SS_DBX_PNL", false);
  FillSaveSlotList(self, game, false);
  // The save screen opens with no row chosen.
  if (gui::TeskListBox* list = SlotList(game, kSaveSlots)) list->DeselectAll();
}

void OpenLoadScreen(RTInstance self, GamePrivateData& game) {
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  ShowPanel(game.forms.load, u"CONFIRM_PANEL", false);
  game.previousScreenMode = game.ScreenMode;
  game.ScreenMode = ScreenLoad;
  // The preview pointer is cleared so that only ShowSlotDetails, for a saved game, sets it again.
  game.menus.characterScreen.previewPanel = nullptr;
  SetPreviewHook(game, game.forms.load, u"LS_DBX_PNL", false);
  FillSaveSlotList(self, game, true);
}

}  // namespace tesk::game
