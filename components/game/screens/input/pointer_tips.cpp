// The pointer over the timed items at the screen's left: the active perks' icons, whose tips say
// when they expire, and the edict rows, which open their description and mark the timer dial;
// neither while the script hides the HUD.
#include <algorithm>
#include <cmath>

#include "clock_time.h"
#include "edict_rows.h"
#include "form.h"
#include "icon.h"
#include "kivo/support/format.h"
#include "kivo/support/numeric.h"
#include "label.h"
#include "panel.h"
#include "pointer_groups.h"
#include "screen_controls.h"
#include "game_methods.h"
#include "widget_kind.h"

namespace tesk::game {

namespace {

// Vertical pixels between active-perk slots: slot k's tip sits at screenHeight/2 + 70k, so on a
// 600-pixel screen slot 2 is at 440.
constexpr int32_t kPerkSpacing = 70;
constexpr int32_t kPerkTipRoom = 150;  // a perk's tip starts at most this far from the right edge
// Seconds are doubled before ClockText; 90 seconds pass 180.
constexpr float kClockUnitsPerSecond = 2.0f;

// A null row returns the result of OfKind on a null pointer instead of searching.
gui::TeskPanel* RowPanel(const gui::TeskPanel* row, const char16_t* name) {
  return gui::OfKind<gui::TeskPanel>(row ? row->FindWidgetByName(name) : nullptr);
}

std::u16string ExpiresText(const GamePrivateData& game, float expiry) {
  return u"Expires " + ClockText(game, expiry * kClockUnitsPerSecond);
}

}  // namespace

// The name is followed by " \n Expires at: " and the clock text; a null name uses OrEmpty in its
// place.
std::u16string ExpiresAtTip(const GamePrivateData& game, const char16_t* name, float gameSeconds) {
  return kivo::Format(u"%s \n Expires at: %s", OrEmpty(name), ClockText(game, gameSeconds * kClockUnitsPerSecond).c_str());
}

StepResult PointerOverActivePerks(PointerMove& move) {
  GamePrivateData& game = move.game;
  if (game.hudHidden) return kGoOn;
  int32_t k = 0;
  for (const ActivePerkEntry* perk : kivo::ListItems<ActivePerkEntry>(game.lists.activePerkList)) {
    // The slot is counted before the icon test, so a perk without an icon still takes its place in
    // the column.
    const int32_t slot = k++;
    if (!perk->icon || !perk->icon->Mouse(0, 0, move.x, move.y, kHoverButtons)) continue;
    // The start time is reset on every hovered move, so this tip's delay restarts each time the
    // pointer moves.
    game.tooltipStart = static_cast<float>(game.gameClock);
    // Keeps at least 150 pixels to the right edge; on an 800-pixel screen x is at most 650.
    const int32_t x = std::min(move.x, static_cast<int32_t>(game.screenWidth) - kPerkTipRoom);
    const int32_t y = static_cast<int32_t>(game.screenHeight / 2) + kPerkSpacing * slot;
    ShowTip(move, x, y, ExpiresAtTip(game, perk->name, static_cast<float>(perk->startValue)).c_str());
    return kRTSuccess;
  }
  return kGoOn;
}

StepResult PointerOverEdicts(PointerMove& move) {
  GamePrivateData& game = move.game;
  // The dial's mark is cleared first on every move, so it stays only while a row is hovered.
  game.timerDial.markTime = kNoDialMark;
  game.timerDial.markFireable = 0;
  kivo::List* edicts = game.lists.edictList;
  if (!edicts || !edicts->first) return kGoOn;
  // Every description closes before the HUD check, so hiding the HUD also closes an open one.
  for (const EdictEntry* edict : kivo::ListItems<EdictEntry>(edicts))
    if (gui::TeskPanel* description = RowPanel(edict->panel, u"EDICT_DESC_PNL")) description->Hide();
  if (game.hudHidden) return kGoOn;
  const int32_t row = EdictRowUnder(game, move.x, move.y);
  kivo::ListLink* link = nullptr;
  if (row < 0 || !kivo::ListElementAt(edicts, static_cast<uint32_t>(row), &link) || !link) return kGoOn;
  const EdictEntry& edict = *static_cast<const EdictEntry*>(link->data);
  // Rows that are finished, or have a finish time of 0 or more, get no description and no mark.
  if (edict.finished || edict.finishTime >= 0.0f) return kGoOn;
  SetCursor(move, kArrowCursor);
  if (gui::TeskPanel* description = RowPanel(edict.panel, u"EDICT_DESC_PNL")) {
    description->Show();
    if (auto* label = gui::OfKind<gui::TeskLabel>(description->FindWidgetByName(u"EDICT_EXP")))
      label->SetText(ExpiresText(game, edict.expiry).c_str());
  }
  // The mark is the expiry truncated toward zero; 12.9 marks 12.
  game.timerDial.markTime = kivo::FloatToInt<uint32_t>(std::trunc(edict.expiry));
  game.timerDial.markFireable = edict.fireable;
  return kGoOn;
}

}  // namespace tesk::game
