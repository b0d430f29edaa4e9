// The HUD's map: its title strip switches between the floor plans ("Maps", left) and the bed map
// ("Beds", right); a press below it picks a bed, or a point of the floor plan, for the script.
#include "bed_lookup.h"
#include "click_screens.h"
#include "form.h"
#include "form_drawing.h"
#include "game_context.h"
#include "map_toggle.h"
#include "minimap.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr int32_t kTitleStrip = 15;  // the top of the map holds the two tabs' names

// The press on the map itself: the bed map's boxes, or the floor plan unless the game has it off.
void PickOnMap(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  if (game.miniMapMode) {
    if (!NumberOrZero(game, game.gameObject, u"bGameMinimapDisabled"))
      PickMiniMapPosition(self, static_cast<float>(press.x), static_cast<float>(press.y));
    return;
  }
  if (const gui::TeskIWidget* rooms = FormWidget(game.forms.hud, u"BEDMAP_ROOMS"))
    MiniBedMapClick(self, static_cast<uint32_t>(rooms->AbsoluteX()), static_cast<uint32_t>(rooms->AbsoluteY()),
                    static_cast<uint32_t>(press.x), static_cast<uint32_t>(press.y), 0);
}

}  // namespace

void ClickBedMap(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  const gui::TeskIWidget* map = FormWidget(game.forms.hud, u"BED_MAP");
  if (!map) return;
  if (press.y - map->AbsoluteY() < kTitleStrip) {
    PlayInterfaceSound(game, u"INTERFACE_SWITCH1");
    // The "Maps" tab reaches to its label's right edge; "Beds" lies right of it.
    const gui::TeskIWidget* mapsTab = FormWidget(game.forms.hud, u"MAPS_LBL");
    const bool floorPlans = mapsTab && press.x < mapsTab->AbsoluteX() + mapsTab->GetWidth();
    if (floorPlans != (game.miniMapMode != 0)) {
      ShowMapView(self, game, floorPlans);
      return;
    }
  }
  PickOnMap(self, game, press);
}

}  // namespace tesk::game
