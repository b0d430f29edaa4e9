// ToggleMaps: the HUD's minimap between the floor maps (with the floor toggle, the level icons and
// their labels) and the bed map. "BED_MAP" becomes a copy of the master icons' template of the
// view each time, and the widgets that must show over it go to the end of their panel.
#include "form.h"
#include "form_drawing.h"
#include "game_methods.h"
#include "icon_replacement.h"
#include "panel.h"
#include "widget_kind.h"

namespace tesk::game::method {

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

// Argument: non-zero for the floor maps, 0 for the bed map.
TESK_GAME_SCRIPT_METHOD(ToggleMaps) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const gui::TeskForm* hud = game->forms.hud;
  gui::TeskIWidget* rooms = FormWidget(hud, u"BEDMAP_ROOMS");
  if (NumberArgument(count, arguments, 0) != 0) {
    game->miniMapMode = 1;
    ShowFloorControls(hud, true);
    ReplaceBedMap(self, *game, u"MINI_MAP_MAPS");
    BringToFront(
        hud, u"FLOOR_TOGGLE",
        {u"BED_MAP", u"MAPS_LBL", u"BEDS_LBL", u"FLOOR_TOGGLE", u"1_LBL", u"2_LBL", u"A_LBL", u"MOUSEOVER_REGION"});
    if (rooms) rooms->Disable();
  } else {
    game->miniMapMode = 0;
    ReplaceBedMap(self, *game, u"MINI_MAP_BEDS");
    ShowFloorControls(hud, false);
    if (rooms) rooms->Enable();
    BringToFront(hud, u"BEDMAP_ROOMS", {u"BEDMAP_ROOMS", u"MAPS_LBL", u"BEDS_LBL", u"MOUSEOVER_REGION"});
  }
  return kRTSuccess;
}

}  // namespace tesk::game::method
