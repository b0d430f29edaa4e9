// The info screen's objectives page: a row per edict, in the edict list's order, with the game
// time left for an open one and the outcome of a closed one.
#include "edict_rows.h"
#include "game_context.h"
#include "icon_family.h"
#include "info_screen.h"
#include "kivo/support/format.h"
#include "master_glyphs.h"
#include "notices.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr size_t kRowUnits = 512;

// A missing text and the no-status marker are stored as the empty text.
void NormaliseTexts(EdictEntry& edict) {
  if (!edict.statusText || Is(edict.statusText, kNoStatusMarker))
    ReplaceEdictText(edict.statusText, u"");
  if (!edict.description) ReplaceEdictText(edict.description, u"");
}

std::u16string RowText(const EdictEntry& edict, double gameClock) {
  char16_t text[kRowUnits] = {};
  if (!edict.finished) {
    // An edict past its expiry reads 0:00 until the script ends it.
    const EdictTimeLeft left = TimeLeftOf(edict.expiry, gameClock);
    kivo::FormatTo(text, kRowUnits, u"%s \n %s \nTime Remaining %d:%02d", edict.description, edict.statusText,
                   left.hours, left.minutes);
  } else if (!edict.failed) {
    kivo::FormatTo(text, kRowUnits, u"Completed! \n\n %s", edict.description);
  } else {
    kivo::FormatTo(text, kRowUnits, u"Failed! - %s \n\n %s", edict.failReason ? edict.failReason : u"",
                   edict.description);
  }
  return text;
}

}  // namespace

RTSuccess FillObjectivesList(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  gui::TeskListBox* list = game ? Control<gui::TeskListBox>(game->forms.info, u"IN_TAB_OBJ_OBJ_LIST") : nullptr;
  if (!list) return kRTSuccess;
  list->Clear();
  if (!game->lists.edictList) return kRTSuccess;
  for (kivo::ListLink* link = game->lists.edictList->first; link; link = link->next) {
    EdictEntry& edict = *static_cast<EdictEntry*>(link->data);
    NormaliseTexts(edict);
    gui::TeskListBoxItem* item = list->AddItem(RowText(edict, game->gameClock).c_str());
    if (item && edict.finished && !edict.failed) SetListItemIcon(item, MasterGlyph(*game, u"SMALL_TICK_MARK"));
  }
  return kRTSuccess;
}

}  // namespace tesk::game
