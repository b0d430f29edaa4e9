// The HUD of the world's screen: its panel's controls (the specials bar's and the info screen's
// buttons, the map, the minimap's floors, the skill grid), then the areas it draws without a control
// and the panel's own background; none of them while the script hides the HUD.
#include "click_screens.h"
#include "form.h"
#include "form_drawing.h"
#include "game_context.h"
#include "game_methods.h"
#include "info_screen.h"
#include "minimap.h"
#include "panel.h"
#include "perk_bar.h"
#include "refresh_super_powers.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr int32_t kSkillGridDepth = 70;  // the grid's cells; a press below them is the HUD's
constexpr float kSpecialsGlowStep = 20.0f;

void OpenSpecials(RTInstance self, GamePrivateData& game) {
  method::PauseC(self);
  game.ScreenMode = ScreenSpecials;
  PlayInterfaceSound(game, u"INTERFACE_PERKS");
  ShowPanel(game.forms.specials, u"SP_LIST_PANEL", false);
  SetPerkBarEnabled(self, 1);
  RefreshSuperPowers(self);
  DrawPerkListPanel(self);
  game.perkReceiveTime -= kSpecialsGlowStep;
}

// A press on the skill grid's cells shows their experience bars from now on.
void PressSkillGrid(GamePrivateData& game, const ClickPress& press) {
  const gui::TeskForm* hud = game.forms.hud;
  const gui::TeskIWidget* panel = FormWidget(hud, u"MAIN_PANEL");
  const gui::TeskIWidget* grid = FormWidget(hud, u"SKILL_GRID");
  if (!panel || !grid || press.y - (hud->GetY() + panel->GetY() + grid->GetY()) >= kSkillGridDepth) return;
  game.SkillGridExpMode = 1;
  game.SkillGridStamp = static_cast<float>(game.gameClock);
  RaisePlayerEvent(game, u"OnBLI");
}

// The HUD's panel along the bottom of the screen, where it shows: the world behind it is hidden.
bool OnHudPanel(const GamePrivateData& game, int32_t x, int32_t y) {
  const gui::TeskPanel* panel = Control<gui::TeskPanel>(game.forms.hud, u"MAIN_PANEL");
  return panel && panel->IsVisible() &&
         gui::PointInside(x, y, panel->AbsoluteX(), panel->AbsoluteY(), panel->GetWidth(), panel->GetHeight());
}

}  // namespace

bool HudUnder(RTInstance self, GamePrivateData& game, int32_t x, int32_t y) {
  if (game.hudHidden) return false;
  return !HitControl(game.forms.hud, x, y, kHoverButtons).empty() || OnHudPanel(game, x, y) ||
         HudAreaUnder(self, game, x, y) != HudArea::kNone;
}

RTSuccess ClickHud(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  if (NumberOrZero(game, game.playerObject, u"bHandsOff")) return kRTSuccess;
  // A hidden HUD (the script's ShowHud 0) takes no press: the world has them all.
  if (game.hudHidden) return kPressPassedOn;
  const std::u16string hit = HitControl(game.forms.hud, press.x, press.y);
  if (hit.empty())
    return HudAreaTakesClick(self, game, press) || OnHudPanel(game, press.x, press.y) ? kRTSuccess : kPressPassedOn;
  const bool floorPlans = game.miniMapMode != 0;
  if (Is(hit, u"BED_MAP"))
    ClickBedMap(self, game, press);
  else if (Is(hit, u"SPECIALS_BUTTON"))
    OpenSpecials(self, game);
  else if (Is(hit, u"INFO_BUTTON"))
    OpenInfoScreenC(self);
  else if (Is(hit, u"1_ICON") && floorPlans)
    SelectMiniMapLevel(self, 1);
  else if (Is(hit, u"2_ICON") && floorPlans && !NumberOrZero(game, game.gameObject, u"bGame2ndFloorMMDisabled"))
    SelectMiniMapLevel(self, 2);
  else if (Is(hit, u"A_ICON") && floorPlans)
    SelectMiniMapLevel(self, 0);
  else if (Is(hit, u"SKILL_GRID"))
    PressSkillGrid(game, press);
  return kRTSuccess;
}

}  // namespace tesk::game
