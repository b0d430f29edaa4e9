// The edict list: its order and its release. A new edict goes among the open ones by expiry (an
// equal expiry after the earlier one), before any closed one; the HUD's rows move an edict behind
// the others when they retire it, 10 s after its end (edict_rows.cpp).
#include "game_context.h"
#include "kivo/support/wide_string.h"
#include "notices.h"
#include "panel.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

bool Closed(const EdictEntry& edict) { return edict.finished || edict.finishTime > 0.0f; }

EdictEntry* At(const kivo::ListLink* link) { return static_cast<EdictEntry*>(link->data); }

}  // namespace

void FreeEdict(EdictEntry* edict) {
  for (char16_t* text : {edict->description, edict->title, edict->statusText, edict->failReason})
    Core().ArrayFree(nullptr, text);
  gui::DestroyWidgetTree(edict->panel);
  Core().MemFree(nullptr, edict);
}

void InsertEdict(kivo::List* list, EdictEntry* edict) {
  for (kivo::ListLink* link = list->first; link; link = link->next) {
    if (At(link)->expiry > edict->expiry || Closed(*At(link))) {
      kivo::ListInsertBefore(list, link, edict);
      return;
    }
  }
  kivo::ListAppend(list, edict);
}

EdictEntry* FindEdict(const GamePrivateData& game, const char16_t* description) {
  for (EdictEntry* edict : kivo::ListItems<EdictEntry>(game.lists.edictList)) {
    const bool match = description ? kivo::WideStrEqualNoCase(edict->description, description) == 0
                                   : !edict->description || !*edict->description;
    if (match) return edict;
  }
  return nullptr;
}

void ClearEdictList(GamePrivateData& game) {
  for (EdictEntry* edict : kivo::ListItems<EdictEntry>(game.lists.edictList)) FreeEdict(edict);
  if (game.lists.edictList) kivo::ListClear(game.lists.edictList);
  // The timer dial's mark is an edict's expiry: it goes with the edicts.
  game.timerDial.markTime = kNoDialMark;
  game.timerDial.markFireable = 0;
}

}  // namespace tesk::game
