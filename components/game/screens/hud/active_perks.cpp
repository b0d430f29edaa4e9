/*
 * Draws the HUD's column of active perks. It walks the game record's active perk list and puts
 * each perk's icon, with one shared percent bar under it, one slot lower than the last. It then
 * fills the rest of the first three slots with the question-mark glyph. Lighting and depth testing
 * are off while the perks draw and are switched back on before the padding. The slot counter
 * carries over from the perk loop, so the padding starts where the perks end.
 */
#include "active_perks.h"

#include "game_record.h"
#include "icon.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "master_glyphs.h"
#include "percent_bar.h"
#include "perk_icon_table.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

constexpr int32_t kColumnX = 15;
constexpr int32_t kSlotSpacing = 70;
constexpr uint32_t kShownSlots = 3;

void DrawIcon(gui::TeskIcon* icon, int32_t y, RTInstance rasterizer) {
  icon->SetX(kColumnX);
  icon->SetY(y);
  icon->Draw(0, 0, rasterizer);
}

}  // namespace

RTSuccess DrawActivePerks(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  // A self with no game record draws nothing but still reports success.
  if (!game) return kRTSuccess;
  const RTInstance rasterizer = game->rasterizer;
  const int32_t middle = static_cast<int32_t>(game->screenHeight / 2);
  r::EnableLighting(rasterizer, 0);
  r::EnableDepthTest(rasterizer, 0);
  // One bar serves every slot: it only draws.
  gui::TeskPercentBar bar;
  bar.SetX(20);
  bar.SetWidth(40);
  bar.SetHeight(5);
  bar.SetColor(1.0f, 1.0f, 0.0f);
  uint32_t slot = 0;
  for (const ActivePerkEntry* perk : kivo::ListItems<ActivePerkEntry>(game->lists.activePerkList)) {
    // Slot n is 70·n pixels below the middle: on a 768-pixel screen, slot 2 is at 384 + 140 = 524.
    const int32_t y = middle + kSlotSpacing * static_cast<int32_t>(slot++);
    int32_t iconHeight = 0;
    if (perk->icon) {
      DrawIcon(perk->icon, y, rasterizer);
      iconHeight = perk->icon->GetHeight();
    }
    // The bar sits 5 pixels under the icon's foot, or 5 pixels under the slot's top when the perk
    // has no icon.
    bar.SetY(iconHeight + y + 5);
    // A currentValue of 30 gives a bar filled to 70 percent.
    bar.SetPercent(100 - static_cast<int32_t>(perk->currentValue));
    bar.Draw(0, 0, rasterizer);
  }
  r::EnableLighting(rasterizer, 1);
  r::EnableDepthTest(rasterizer, 1);
  gui::TeskIcon* question = MasterGlyph(*game, kQuestionMarkIcon);
  // With three or more perks this loop draws nothing; with one perk, slots 1 and 2 get question
  // marks; without the glyph, none are drawn.
  for (; question && slot < kShownSlots; ++slot)
    DrawIcon(question, middle + kSlotSpacing * static_cast<int32_t>(slot), rasterizer);
  return kRTSuccess;
}

}  // namespace tesk::game
