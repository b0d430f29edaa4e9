/*
 * Maps a perk's display name to an icon: the perk table is scanned in order, a null or unmatched
 * name keeps the question-mark template, and that template is fetched from the game's master
 * icons.
 */
#include "perk_icons.h"

#include "game_record.h"
#include "kivo/support/wide_string.h"
#include "master_glyphs.h"
#include "perk_icon_table.h"

namespace tesk::game {

RTSuccess GetPerkIconName(RTInstance game, const char16_t* name, gui::TeskIcon** icon) {
  const char16_t* templateName = kQuestionMarkIcon;
  for (const PerkIconRow& row : kPerkIcons) {
    if (!name || kivo::WideStrEqualNoCase(name, row.perk) != 0) continue;
    templateName = row.icon;
    break;
  }
  const GamePrivateData* record = RecordOf(game);
  *icon = record ? MasterGlyph(*record, templateName) : nullptr;
  return kRTSuccess;
}

}  // namespace tesk::game
