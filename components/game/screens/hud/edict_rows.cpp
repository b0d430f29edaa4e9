/*
 * Lays out the edicts' rows from a fixed corner, one under another at the row template's height
 * plus a gap, for each edict that runs or ended less than ten seconds of clock ago.
 * DrawEdictNoFirePanel draws those rows and retires an expired edict by moving it among the
 * retired ones at the list's end. EdictRowUnder counts the same shown rows to map a point to a row
 * index. The count-downs come from TimeLeftOf, which halves the clock before subtracting it from
 * the expiry.
 */
#include "edict_rows.h"

#include <algorithm>
#include <string>

#include "form.h"
#include "kivo/support/format.h"
#include "kivo/support/numeric.h"
#include "label.h"
#include "panel.h"
#include "widget_kind.h"

namespace tesk::game {

namespace {

constexpr int32_t kRowsX = 5;
constexpr int32_t kRowsY = 100;
constexpr int32_t kRowGap = 3;
constexpr double kEndedRowLife = 10.0;

// A negative finishTime marks an edict still running; a finish time of zero or above counts as
// ended.
bool Running(const EdictEntry& edict) { return edict.finishTime < 0.0f; }

// The edict's row is drawn: it runs, or it ended less than kEndedRowLife ago and has not retired.
bool RowShown(const EdictEntry& edict, double clock) {
  // For example, finishTime 50 at clock 58 gives 8 < 10, so the row is shown; at clock 60 the
  // difference reaches 10 and the row goes.
  return !edict.finished && (Running(edict) || clock - edict.finishTime < kEndedRowLife);
}

// The rows drawn, one under the other from the first edict on: the retired ones lie last.
uint32_t ShownRows(const GamePrivateData& game) {
  uint32_t rows = 0;
  for (const EdictEntry* edict : kivo::ListItems<EdictEntry>(game.lists.edictList))
    if (RowShown(*edict, game.gameClock)) ++rows;
  return rows;
}

// Unlinks the edict's link, marks it retired and puts it before the first retired edict, or last.
void Retire(kivo::List* list, kivo::ListLink* link) {
  auto* edict = static_cast<EdictEntry*>(link->data);
  kivo::ListRemoveLink(list, link);
  edict->finished = 1;
  // The edict is already unlinked, so the search never finds it; inserting before the first
  // retired edict keeps the retired ones together at the end.
  for (kivo::ListLink* other = list->first; other; other = other->next) {
    if (!static_cast<EdictEntry*>(other->data)->finished) continue;
    kivo::ListInsertBefore(list, other, edict);
    return;
  }
  kivo::ListAppend(list, edict);
}

}  // namespace

EdictTimeLeft TimeLeftOf(float expiry, double clock) {
  // Expiry 120 at clock 100 leaves 120 - 50 = 70, which reads as 1 hour and 10 minutes.
  const double remaining = std::max(0.0, static_cast<double>(expiry) - clock * 0.5);
  return {kivo::FloatToInt<int32_t>(remaining / 60.0), kivo::FloatToInt<int32_t>(remaining) % 60};
}

void ShowEdictCountdown(const gui::TeskPanel* panel, float expiry, double clock) {
  // A null panel skips the lookup; a widget that is not a TeskLabel also yields null.
  auto* label = gui::OfKind<gui::TeskLabel>(panel ? panel->FindWidgetByName(u"EDICT_NOFIRE_EXP") : nullptr);
  if (!label) return;
  const EdictTimeLeft left = TimeLeftOf(expiry, clock);
  label->SetText(kivo::Format(u"Remaining: %d:%02d", left.hours, left.minutes).c_str());
}

int32_t EdictRowsRight(const GamePrivateData& game) {
  const gui::TeskIWidget* row = game.forms.edict ? game.forms.edict->FindWidgetByName(u"EDICT_NOFIRE_PNL") : nullptr;
  return kRowsX + (row ? row->GetWidth() : 0);
}

int32_t EdictRowUnder(const GamePrivateData& game, int32_t x, int32_t y) {
  const uint32_t rows = ShownRows(game);
  const gui::TeskIWidget* row = game.forms.edict ? game.forms.edict->FindWidgetByName(u"EDICT_NOFIRE_PNL") : nullptr;
  if (!rows || !row) return -1;
  const int32_t pitch = row->GetHeight() + kRowGap;
  // Worked in 64 bits so that pitch times the row count cannot overflow; height 20 and 3 rows give
  // pitch 23 and bottom 169, and y = 146 maps to (146 - 100) / 23 = 2, the third row.
  const int64_t bottom = kRowsY + int64_t{pitch} * rows;
  // The rows' whole column, its left and top edges (where the rows' borders are drawn) with it.
  if (pitch <= 0 || !(kRowsX <= x && x < kRowsX + row->GetWidth()) || !(kRowsY <= y && y < bottom)) return -1;
  return (y - kRowsY) / pitch;
}

RTSuccess DrawEdictNoFirePanel(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  kivo::List* list = game ? game->lists.edictList : nullptr;
  if (!list || !list->first) return kRTSuccess;
  const gui::TeskIWidget* rowTemplate =
      game->forms.edict ? game->forms.edict->FindWidgetByName(u"EDICT_NOFIRE_PNL") : nullptr;
  if (!rowTemplate) return kRTSuccess;
  int32_t y = kRowsY;
  for (kivo::ListLink* link = list->first; link; link = link->next) {
    const EdictEntry& edict = *static_cast<EdictEntry*>(link->data);
    // Retired edicts take no space in the column.
    if (edict.finished) continue;
    if (RowShown(edict, game->gameClock)) {
      if (edict.panel) edict.panel->Draw(kRowsX, y, game->rasterizer);
      y += rowTemplate->GetHeight() + kRowGap;
    } else if (edict.finishTime > 0.0f) {
      Retire(list, link);
      return kRTSuccess;
    }
  }
  return kRTSuccess;
}

RTSuccess UpdateEdictCountdowns(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  for (const EdictEntry* edict : kivo::ListItems<EdictEntry>(game->lists.edictList)) {
    // Only running edicts refresh their text; ended ones keep their last reading.
    if (!edict->finished && Running(*edict)) ShowEdictCountdown(edict->panel, edict->expiry, game->gameClock);
  }
  return kRTSuccess;
}

}  // namespace tesk::game
