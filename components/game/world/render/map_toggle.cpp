// The HUD's minimap between the floor plans and the bed map, as the map's title strip and the
// script's ToggleMaps ask.
#include "map_toggle.h"

#include "form.h"
#include "form_drawing.h"
#include "game_methods.h"
#include "icon_replacement.h"
#include "panel.h"
#include "widget_kind.h"

namespace tesk::game {

namespace {

constexpr const char16_t* kFloorControls[] = {u"FLOOR_TOGGLE", u"1_ICON", u"2_ICON", u"A_ICON",
                                              u"1_LBL",        u"2_LBL",  u"A_LBL"};

void ShowFloorControls(const gui::TeskForm* form, bool shown) {
  for (const char16_t* name : kFloorControls) SetWidgetHidden(FormWidget(form, name), shown ? 0 : 1);
  for (const char16_t* name : kMiniMapLevelIcons)
    if (gui::TeskIWidget* icon = FormWidget(form, name)) shown ? icon->Enable() : icon->Disable();
}

void ReplaceBedMap(RTInstance self, const GamePrivateData& game, const char16_t* templateName) {
  ReplaceIconFromTemplate(self, FormIcon(game.forms.hud, u"BED_MAP"), FormIcon(game.forms.icons, templateName),
                          u"BED_MAP");
}

// Each named widget that the panel holding `anchor` holds is taken out and added again, in the
// order given, so that they draw last; a widget elsewhere or missing is skipped.
void BringToFront(const gui::TeskForm* form, const char16_t* anchor, std::initializer_list<const char16_t*> names) {
  const gui::TeskIWidget* held = FormWidget(form, anchor);
  gui::TeskPanel* panel = held ? gui::OfKind<gui::TeskPanel>(held->GetParent()) : nullptr;
  if (!panel) return;
  for (const char16_t* name : names) {
    gui::TeskIWidget* widget = FormWidget(form, name);
    if (widget && widget->GetParent() == panel) MoveToTop(widget);
  }
}

}  // namespace

void ShowMapView(RTInstance self, GamePrivateData& game, bool floorPlans) {
  const gui::TeskForm* hud = game.forms.hud;
  gui::TeskIWidget* rooms = FormWidget(hud, u"BEDMAP_ROOMS");
  if (floorPlans) {
    game.miniMapMode = 1;
    ShowFloorControls(hud, true);
    ReplaceBedMap(self, game, u"MINI_MAP_MAPS");
    BringToFront(
        hud, u"FLOOR_TOGGLE",
        {u"BED_MAP", u"MAPS_LBL", u"BEDS_LBL", u"FLOOR_TOGGLE", u"1_LBL", u"2_LBL", u"A_LBL", u"MOUSEOVER_REGION"});
    if (rooms) rooms->Disable();
  } else {
    game.miniMapMode = 0;
    ReplaceBedMap(self, game, u"MINI_MAP_BEDS");
    ShowFloorControls(hud, false);
    if (rooms) rooms->Enable();
    BringToFront(hud, u"BEDMAP_ROOMS", {u"BEDMAP_ROOMS", u"MAPS_LBL", u"BEDS_LBL", u"MOUSEOVER_REGION"});
  }
}

namespace method {

// Argument: non-zero for the floor maps, 0 for the bed map.
TESK_GAME_SCRIPT_METHOD(ToggleMaps) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> floors = read.Integer(0);
  if (read.refused()) return kRTFailure;
  if (GamePrivateData* game = RecordOf(self)) ShowMapView(self, *game, floors.value_or(0) != 0);
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
