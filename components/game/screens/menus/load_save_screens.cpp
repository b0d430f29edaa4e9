// The load and save screens' presses.
#include "character_screen.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/support/wide_string.h"
#include "menu_screens.h"
#include "save_slots.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

// Both the delete and the overwrite questions use the save form's single confirmation panel.
// CONFIRM_YES tells them apart by comparing the panel text with this string, ignoring case.
constexpr char16_t kDeleteQuestion[] = u"Are you sure you want to delete this saved game?";

// These controls are disabled while the confirmation panel is up and enabled again on either
// answer.
void EnableSaveControls(GamePrivateData& game, bool enabled) {
  EnableControls(game.forms.save, {u"SS_SSG_LISTBOX", u"SS_SSG_DEL_BTN", u"SS_SAVE", u"SS_CANCEL"}, enabled);
}

void AskOnSaveScreen(GamePrivateData& game, const char16_t* question) {
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  SetTextBox(game.forms.save, u"CONFIRM_TEXT", question);
  ShowPanel(game.forms.save, u"CONFIRM_PANEL", true);
  EnableSaveControls(game, false);
}

// A failed save keeps whatever the slot held before: the save replaces a slot only when complete.
void Save(RTInstance self, GamePrivateData& game, int32_t slot, const char16_t* failure) {
  const gui::TeskEditBox* box = Control<gui::TeskEditBox>(game.forms.save, u"SS_SSG_EDIT_BOX");
  // The character preview is restored before the save is written.
  RestoreCharacterPreview(game);
  // The save's name comes from the edit box, or is empty when the box is missing. On success the
  // screen returns to the mode from before the save screen.
  if (game.menus.saves.SaveC(self, slot, box ? box->GetText() : u"")) {
    PlayInterfaceSound(game, u"INTERFACE_OK");
    game.ScreenMode = game.previousScreenMode;
    return;
  }
  Report(u"Couldn't save game!");
  SetPreviewHook(game, game.forms.save, u"SS_DBX_PNL", false);
  // The return mode is kept in saveReturnScreenMode before OpenConfirmationScreenC overwrites
  // previousScreenMode with the current mode.
  game.menus.saveReturnScreenMode = game.previousScreenMode;
  OpenConfirmationScreenC(self, game, failure);
}

// Deletes the selected slot; the row reads "Empty" after a deletion, and no row is selected.
bool DeleteSelected(RTInstance self, GamePrivateData& game, const SlotScreen& screen) {
  const int32_t slot = SelectedSlot(game, screen);
  // A negative slot means no row is selected. A failed deletion leaves the row and the selection
  // unchanged.
  if (slot < 0 || !game.menus.saves.DeleteSaveSlot(self, slot)) return false;
  MarkSlotEmpty(game, screen, slot);
  if (gui::TeskListBox* list = SlotList(game, screen)) list->DeselectAll();
  ShowSlotDetails(self, game, screen);
  return true;
}

// Asks nothing when no row is selected or the slot holds no file; in that case it only turns the
// preview hook off.
void AskToDelete(GamePrivateData& game, const SlotScreen& screen) {
  gui::TeskForm* form = game.forms.*screen.form;
  const int32_t slot = SelectedSlot(game, screen);
  if (slot < 0 || !SlotHoldsFile(game, screen, slot)) {
    SetPreviewHook(game, form, screen.previewPanel, false);
    return;
  }
  // The screens are told apart by address. The save screen asks with kDeleteQuestion, which
  // CONFIRM_YES recognises. The load screen's panel keeps its own text, and only its list is
  // disabled.
  if (&screen == &kSaveSlots) {
    AskOnSaveScreen(game, kDeleteQuestion);
    return;
  }
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  ShowPanel(form, u"CONFIRM_PANEL", true);
  EnableControls(form, {screen.list}, false);
}

// Returns success and does nothing with no selection, and returns failure for a slot without a
// file. A successful load plays the OK sound, resumes the game and drops the preview panel.
RTSuccess Load(RTInstance self, GamePrivateData& game) {
  const int32_t slot = SelectedSlot(game, kLoadSlots);
  if (slot < 0) return kRTSuccess;
  if (!SlotHoldsFile(game, kLoadSlots, slot)) {
    SetPreviewHook(game, game.forms.load, u"LS_DBX_PNL", false);
    return kRTFailure;
  }
  if (game.menus.saves.LoadC(self, slot)) {
    PlayInterfaceSound(game, u"INTERFACE_OK");
    method::UnPauseC(self);
    game.menus.characterScreen.previewPanel = nullptr;
    return kRTSuccess;
  }
  // The file may have changed since the list was read: its row and the details say what it holds
  // now, and the notice why it did not load.
  const SlotFault fault = game.menus.saves.CheckSlot(self, slot);
  // The row and the details are re-read only when the check finds a fault.
  if (fault != SlotFault::kNone) {
    RelistSlot(self, game, kLoadSlots, slot);
    ShowSlotDetails(self, game, kLoadSlots);
  }
  SetPreviewHook(game, game.forms.load, u"LS_DBX_PNL", false);
  game.menus.saveReturnScreenMode = game.previousScreenMode;
  // The failure text is chosen from the fault, including SlotFault::kNone when the check found
  // nothing wrong.
  OpenConfirmationScreenC(self, game, LoadFailureText(fault));
  Report(u"Couldn't load game!");
  return kRTSuccess;
}

}  // namespace

// The control under the press decides the action. The list and Load presses return their own
// results, and every other press returns success. The edit-name button only clicks.
RTSuccess ClickLoadScreen(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  gui::TeskForm* form = game.forms.load;
  const std::u16string hit = HitControl(form, press.x, press.y);
  if (Is(hit, u"LS_SSG_LISTBOX")) return ShowSlotDetails(self, game, kLoadSlots);
  if (Is(hit, u"LS_LOAD")) return Load(self, game);
  if (Is(hit, u"LS_CANCEL")) {
    PlayInterfaceSound(game, u"INTERFACE_CANCEL");
    game.ScreenMode = game.previousScreenMode;
    RestoreCharacterPreview(game);
    game.menus.characterScreen.previewPanel = nullptr;
  } else if (Is(hit, u"LS_SSG_DEL_BTN")) {
    AskToDelete(game, kLoadSlots);
  } else if (Is(hit, u"CONFIRM_YES")) {
    PlayInterfaceSound(game, u"INTERFACE_OK");
    if (!DeleteSelected(self, game, kLoadSlots)) Core().DebugPrint(nullptr, u"Deletion failed");
    ShowPanel(form, u"CONFIRM_PANEL", false);
    EnableControls(form, {u"LS_SSG_LISTBOX"}, true);
    // After a "yes" the preview panel is pointed at the load form's details panel again, whether
    // or not the deletion succeeded.
    game.menus.characterScreen.previewPanel = Control<gui::TeskPanel>(form, u"LS_DBX_PNL");
  } else if (Is(hit, u"CONFIRM_NO")) {
    PlayInterfaceSound(game, u"INTERFACE_CANCEL");
    ShowPanel(form, u"CONFIRM_PANEL", false);
    EnableControls(form, {u"LS_SSG_LISTBOX"}, true);
  } else if (Is(hit, u"LS_SSG_EDN_BTN")) {
    PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  }
  return kRTSuccess;
}

RTSuccess ClickSaveScreen(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  gui::TeskForm* form = game.forms.save;
  const std::u16string hit = HitControl(form, press.x, press.y);
  if (Is(hit, u"SS_SSG_LISTBOX")) return ShowSlotDetails(self, game, kSaveSlots);
  if (Is(hit, u"SS_SAVE")) {
    // With no selection a message is shown. A slot that is not empty, damaged ones included, asks
    // before overwriting. An empty slot is saved to at once. The header is freed on all three
    // paths.
    const int32_t slot = SelectedSlot(game, kSaveSlots);
    SaveHeaderInfo header{};
    if (slot < 0) {
      game.menus.saveReturnScreenMode = game.previousScreenMode;
      OpenConfirmationScreenC(self, game, u"You must select a save slot in order to save.");
    } else if (ReadSlot(self, game, slot, &header, 0) != SlotContent::kEmpty) {
      AskOnSaveScreen(game, u"This will overwrite a saved game.  Do you want to continue?");
    } else {
      Save(self, game, slot, u"Save Game has failed!");
    }
    FreeSaveHeaderInfo(header);
  } else if (Is(hit, u"CONFIRM_YES")) {
    PlayInterfaceSound(game, u"INTERFACE_OK");
    const gui::TeskTextBox* question = Control<gui::TeskTextBox>(form, u"CONFIRM_TEXT");
    const char16_t* text = question ? question->GetText() : nullptr;
    // Only the exact delete question, ignoring case, leads to a deletion. Any other text, or none,
    // is taken as the overwrite question and saves to the selected slot if there is one.
    if (text && kivo::WideStrEqualNoCase(text, kDeleteQuestion) == 0) {
      if (!DeleteSelected(self, game, kSaveSlots)) Report(u"Deletion failed");
    } else if (const int32_t slot = SelectedSlot(game, kSaveSlots); slot >= 0) {
      Save(self, game, slot, u"Save Game failed!");
    }
    ShowPanel(form, u"CONFIRM_PANEL", false);
    EnableSaveControls(game, true);
    game.menus.characterScreen.previewPanel = nullptr;
  } else if (Is(hit, u"SS_CANCEL")) {
    PlayInterfaceSound(game, u"INTERFACE_CANCEL");
    game.ScreenMode = game.previousScreenMode;
    game.menus.characterScreen.previewPanel = nullptr;
    RestoreCharacterPreview(game);
  } else if (Is(hit, u"SS_SSG_DEL_BTN")) {
    AskToDelete(game, kSaveSlots);
  } else if (Is(hit, u"CONFIRM_NO")) {
    PlayInterfaceSound(game, u"INTERFACE_CANCEL");
    ShowPanel(form, u"CONFIRM_PANEL", false);
    EnableSaveControls(game, true);
  } else if (Is(hit, u"SS_SSG_EDN_BTN")) {
    PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  }
  return kRTSuccess;
}

}  // namespace tesk::game
