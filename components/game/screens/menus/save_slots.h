// The slot list and the details panel that the load and save screens share, by the names each
// screen gives them.
#pragma once

#include "game_record.h"
#include "list_box.h"

namespace tesk::game {

struct SlotScreen {
  gui::TeskForm* ScreenForms::*form;
  const char16_t* list;
  const char16_t* previewPanel;
  const char16_t* episodeNumber;
  const char16_t* shiftTime;
  const char16_t* doctorName;
  const char16_t* episodeName;
  // The load screen's Load, not offered on a row that cannot be loaded; null on the save screen.
  const char16_t* loadButton;
};
extern const SlotScreen kLoadSlots;
extern const SlotScreen kSaveSlots;

// What a slot holds: nothing, a saved game whose header reads, or a file that cannot be loaded.
enum class SlotContent : uintptr_t { kEmpty = 0, kSavedGame = 1, kDamaged = 2 };

// The slot's header into `header` (the caller frees it) and what the slot holds; `fault` (when
// given) gets what keeps a file that cannot be loaded from loading.
SlotContent ReadSlot(RTInstance self, GamePrivateData& game, int32_t slot, SaveHeaderInfo* header,
                     uint32_t characterBlock, SlotFault* fault = nullptr);
// What the load screen's notice says of a load that failed for the fault.
const char16_t* LoadFailureText(SlotFault fault);

gui::TeskListBox* SlotList(const GamePrivateData& game, const SlotScreen& screen);
// The selected row (= slot), or -1.
int32_t SelectedSlot(const GamePrivateData& game, const SlotScreen& screen);
// Whether the row's slot holds a file, a saved game or a damaged one (as the list was filled).
bool SlotHoldsFile(const GamePrivateData& game, const SlotScreen& screen, int32_t slot);
// After a deletion: the row reads "Empty" and holds no game.
void MarkSlotEmpty(GamePrivateData& game, const SlotScreen& screen, int32_t slot);
// The row of the slot read again, its text and what it holds, as the list's filling gives them.
void RelistSlot(RTInstance self, GamePrivateData& game, const SlotScreen& screen, int32_t slot);
// A row was pressed: its slot's header in the details labels, the preview on its panel. 0 when no
// row is selected.
RTSuccess ShowSlotDetails(RTInstance self, GamePrivateData& game, const SlotScreen& screen);

}  // namespace tesk::game
