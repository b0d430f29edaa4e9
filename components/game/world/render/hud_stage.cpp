/*
 * Draws the HUD stage of the frame. `DrawHudStage` checks `HudShown`, then either runs `DrawHud`
 * or draws only a due mouse-over tool tip. `DrawHud` draws, in order: the clock, the bottom panel
 * with its hooks, the talking head, subtitles, the patient bar, tool tips, the right-edge icons
 * and hints, the table's HUD forms, the tool tip, the actors' menus, and the closing forms. Each
 * hook in `game.hudHooks` may be null and is then skipped. Timers measured against `gameClock` end
 * tool tips, subtitles, the curbside reply and hints by clearing fields of the shared
 * `GamePrivateData`. `DrawHud` expects to run inside a screen-drawing bracket, because it closes
 * and reopens `saved` around the talking head.
 */
#include "hud_stage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "form.h"
#include "edge_icons.h"
#include "form_drawing.h"
#include "game_context.h"
#include "icon.h"
#include "kivo/font/font_calls.h"
#include "kivo/rasterizer/noted_piece.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "notices.h"
#include "overlay_room.h"
#include "panel.h"
#include "screen_drawing.h"
#include "security_view.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

constexpr double kToolTipLife = 3.0;
constexpr double kCurbsideAckLife = 8.0;
constexpr double kHintLife = 30.0;
// A tool tip is due only while the fade colour's alpha stays below this value.
constexpr float kPopUpHiddenAlpha = 0.7f;
constexpr int32_t kCounterStyle = 10;
constexpr int32_t kCounterOffset = -12;

// A piece of the HUD drawn by its hook, named in the rasterizer's recording, with the widget of the
// HUD's forms in whose place it is drawn, if any.
struct NamedHook {
  HudHooks::Draw draw;
  const char16_t* piece;
  const char16_t* place = u"";
};

// The noted piece lives until this function returns, so the recording's note covers the hook's
// whole draw. A null hook draws nothing and notes nothing.
void Hook(const GamePrivateData& game, NamedHook hook, RTInstance self) {
  if (!hook.draw) return;
  const r::NotedPiece piece(game.rasterizer, hook.piece, {}, hook.place);
  hook.draw(self);
}

uint32_t HeadTalks(RTInstance self, const GamePrivateData& game) {
  // Without the hook, no head counts as talking, so the portal path is taken instead of the portal
  // frame.
  return game.hudHooks.TalkingHeadActive ? game.hudHooks.TalkingHeadActive(self) : 0;
}

bool ModeIn(uint8_t mode, std::initializer_list<uint8_t> modes) {
  for (uint8_t m : modes)
    if (m == mode) return true;
  return false;
}

void DrawIconAt(const GamePrivateData& game, gui::TeskIWidget* icon, int32_t x, int32_t y) {
  // The position is left set on the widget, and the draw itself adds no offset.
  icon->SetX(x);
  icon->SetY(y);
  icon->Draw(0, 0, game.rasterizer);
}

// The HUD form (or the conversation's) along the bottom of the screen, in a bracket of its own.
void DrawBottomForm(RTInstance self, GamePrivateData& game, gui::TeskForm* form) {
  if (!form) return;
  gui::SavedProjection saved{};
  gui::BeginScreenDrawing(self, &saved);
  PlaceBottomForm(game, form);
  form->Draw(0, 0, game.rasterizer);
  gui::EndScreenDrawing(self, saved);
}

// The specials button glows every other second for 20 seconds after a perk was received.
void SetSpecialsGlow(GamePrivateData& game) {
  gui::TeskIcon* button = FormIcon(game.forms.hud, u"SPECIALS_BUTTON");
  if (!button) return;
  // Example: at 4.7 seconds after the perk, trunc gives 4 and fmod gives 0, so the button glows;
  // at 3.4 seconds it gives 1 and the button is dark; from 20 seconds on it is dark.
  const double since = game.gameClock - game.perkReceiveTime;
  button->SetGlow(since < 20.0 && std::fmod(std::trunc(since), 2.0) == 0.0 ? 1 : 0);
}

void DrawPortalAndSpecials(RTInstance self, GamePrivateData& game) {
  const HudHooks& hooks = game.hudHooks;
  // Overlay mode 2 covers the camera buttons and the bottom panel, and is reset to 0 at the end of
  // this function.
  r::SetOverlayMode(game.rasterizer, 2);
  SetSpecialsGlow(game);
  for (gui::TeskIcon* rotate : {game.widgets.cameraRotateLeft, game.widgets.cameraRotateRight}) {
    if (!rotate) continue;
    const r::NotedPiece piece(game.rasterizer, rotate->GetName());
    rotate->Draw(0, 0, game.rasterizer);
  }
  if (ModeIn(game.ScreenMode, {0, 16, 20, 21, 26, 27})) {
    DrawBottomForm(self, game, game.forms.hud);
    // The portal icon is unhidden on every frame in these modes.
    if (gui::TeskIcon* portal = FormIcon(game.forms.hud, u"DEFAULT_PORTAL")) portal->SetHidden(0);
    for (NamedHook hook :
         {NamedHook{hooks.DrawSkillGrid, u"skill-grid"}, NamedHook{hooks.DrawExpStars, u"exp-stars"},
          NamedHook{hooks.DrawStatMarkers, u"stat-markers"}, NamedHook{hooks.DrawTimerDial, u"timer-dial"}})
      Hook(game, hook, self);
    // While the head talks, `DrawHud` draws the portal frame after the talking head instead of
    // this portal.
    if (!HeadTalks(self, game)) Hook(game, {hooks.DrawPortal, u"portal"}, self);
    Hook(game, {hooks.DrawEdictNoFirePanel, u"edicts"}, self);
    Hook(game, {hooks.DrawBedMapRooms, u"bed-map", u"BEDMAP_ROOMS"}, self);
  } else if (ModeIn(game.ScreenMode, {22, 28})) {
    DrawBottomForm(self, game, game.forms.conversationHud);
    for (NamedHook hook :
         {NamedHook{hooks.DrawPortalWedges, u"disposition-meter"}, NamedHook{hooks.DrawTimerDial, u"timer-dial"},
          NamedHook{hooks.DrawEdictNoFirePanel, u"edicts"}, NamedHook{hooks.DrawExpStars, u"exp-stars"}})
      Hook(game, hook, self);
  }
  r::SetOverlayMode(game.rasterizer, 0);
}

// The subtitles end at their time; while a screen stands over the world they wait undrawn, their
// time running on: the box is wider than the screens drawn with the HUD and would show beside them.
void DrawSubtitles(RTInstance self, GamePrivateData& game) {
  // The subtitles end exactly at their end time, and the font's queued lines are dropped with
  // them.
  if (!game.subtitleActive || game.subtitleEndTime <= game.gameClock) {
    game.subtitleActive = 0;
    if (game.subtitleFont) kivo::font::ClearQueuedLines(game.subtitleFont);
    return;
  }
  if (!ScreenStandsOverWorld(game)) Hook(game, {game.hudHooks.DrawSubtitleBox, u"subtitles"}, self);
}

// A tool tip stays 3 seconds after it was shown.
void DrawActorToolTip(RTInstance self, const GamePrivateData& game, RTTeskActorWrapper*& wrapper,
                      RTSuccess (*draw)(RTInstance, RTTeskActorWrapper*, int32_t, int32_t)) {
  if (!wrapper) return;
  // The wrapper is the game's own field, taken by reference, so clearing it ends the tip. Example:
  // a tip shown at 10.0 draws at 12.9 and is cleared at 13.0.
  if (game.gameClock - game.tipShownAt >= kToolTipLife) {
    wrapper = nullptr;
  } else if (draw) {
    const r::NotedPiece piece(game.rasterizer, u"actor-tool-tip");
    draw(self, wrapper, game.tipX, game.tipY);
  }
}

void DrawHandsOff(GamePrivateData& game) {
  if (!game.handsOff) return;
  const r::NotedPiece piece(game.rasterizer, u"hands-off");
  if (gui::TeskIcon* icon = FormIcon(game.forms.icons, u"NO_MOUSE_ICN"))
    DrawIconAt(game, icon, CentredX(game.screenWidth, icon->GetWidth()), 100);
}

// The shown boost icons, packed downward from y 290.
void DrawBoostIcons(GamePrivateData& game) {
  // Hidden icons take no slot: three shown icons land at y 290, 350 and 410.
  const int32_t x = static_cast<int32_t>(game.screenWidth) - (SkinIs800() ? 68 : 70);
  int32_t y = 290;
  const r::NotedPiece piece(game.rasterizer, u"boost-icons");
  for (gui::TeskIcon* icon : kivo::ListItems<gui::TeskIcon>(game.lists.boostIconList)) {
    if (!icon || icon->IsHidden()) continue;
    DrawIconAt(game, icon, x, y);
    y += 60;
  }
}

// An icon at the right edge with, for more than one of what it counts, the count over its corner.
void DrawCountedIcon(RTInstance self, GamePrivateData& game, gui::TeskIcon* icon, int32_t margin, int32_t y,
                     uint32_t count, int32_t numberInset, bool draw) {
  // The icon is placed even when it is not drawn, which keeps its position current for the
  // curbside popup's layout.
  const int32_t x = static_cast<int32_t>(game.screenWidth) - icon->GetWidth() - margin;
  icon->SetX(x);
  icon->SetY(y);
  if (!draw) return;
  icon->Draw(0, 0, game.rasterizer);
  // The count is clamped so the conversion to int32 cannot overflow. The number sits 15 pixels
  // above the icon's bottom, inset from its right edge.
  if (count > 1 && game.hudHooks.DrawNumber)
    game.hudHooks.DrawNumber(self, static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX)), kCounterStyle, x + icon->GetWidth() - numberInset, y + icon->GetHeight() - 15,
                             kCounterOffset);
}

uint32_t CountOf(const kivo::List* list) { return list ? list->count : 0; }

void DrawCurbside(RTInstance self, GamePrivateData& game) {
  const r::NotedPiece piece(game.rasterizer, u"curbside");
  const int32_t margin = EdgeMargin(kCurbsideIcon);
  gui::TeskIcon* curb = FormIcon(game.forms.icons, kCurbsideIcon.name);
  const uint32_t requests = CountOf(game.lists.curbsideList);
  if (requests && curb) DrawCountedIcon(self, game, curb, margin, kCurbsideIcon.y, requests, 5, true);
  if (!game.curbsideReply.shown) return;
  // The reply lasts 8 seconds; when it expires, the incoming request of the reply's doctor is
  // removed and nothing more is drawn.
  if (game.gameClock - game.curbsideReply.shownAt >= kCurbsideAckLife) {
    game.curbsideReply.shown = 0;
    RemoveIncomingCurbsideC(game, game.curbsideReply.doctor);
    return;
  }
  // When requests exist, the icon was already drawn with its count at the call above, so here it
  // is only placed.
  if (curb) DrawCountedIcon(self, game, curb, margin, kCurbsideIcon.y, 1, 5, requests == 0);
  gui::TeskForm* popup = game.forms.curbsidePopup;
  if (!popup) return;
  const gui::TeskIWidget* panel = FormWidget(popup, u"CURB_ACK_PNL");
  // The popup ends where the icon starts. Example: 1024 − 64 (icon) − 200 (panel) − 10 (margin)
  // gives x 750.
  popup->SetX(static_cast<int32_t>(game.screenWidth) - (curb ? curb->GetWidth() : 0) - (panel ? panel->GetWidth() : 0) -
              margin);
  popup->SetY(225);
  popup->Draw(0, 0, game.rasterizer);
}

// The hint icon, then the oldest hint goes to the log once it is 30 seconds old: one a frame.
void DrawHints(RTInstance self, GamePrivateData& game) {
  kivo::List* hints = game.lists.hintList;
  if (!hints || !hints->first) return;
  const r::NotedPiece piece(game.rasterizer, u"hint-icon");
  if (gui::TeskIcon* icon = FormIcon(game.forms.icons, kHintIcon.name))
    DrawCountedIcon(self, game, icon, EdgeMargin(kHintIcon), kHintIcon.y, hints->count, 15, true);
  const HintEntry* oldest = static_cast<const HintEntry*>(hints->first->data);
  // Only the oldest hint is checked and at most one is taken per call. A hint exactly 30 seconds
  // old waits one more frame.
  if (!oldest || !(game.gameClock - oldest->createdAt > kHintLife)) return;
  const std::u16string text = TakeFirstHint(game);
  // Without the log hook, the taken hint's text is dropped.
  if (game.hudHooks.AddLogLine) game.hudHooks.AddLogLine(self, u"Hint", text.c_str());
}

bool ToolTipDue(const GamePrivateData& game) {
  // The tool tip needs a low fade alpha, an active tip, and its delay elapsed since the tip
  // started.
  return game.fadeColor[3] < kPopUpHiddenAlpha && game.tooltipActive &&
         game.gameClock - game.tooltipStart >= game.tooltipDelay;
}

void DrawToolTip(const GamePrivateData& game) {
  if (!ToolTipDue(game) || !game.hudHooks.DrawMouseOverPopUp) return;
  const r::NotedPiece piece(game.rasterizer, u"tool-tip");
  game.hudHooks.DrawMouseOverPopUp(game.rasterizer, game.tooltipX, game.tooltipY, game.tooltipWidth, game.tooltipText);
}

// The menus take every press while open, the world going on under them: drawn over the world's
// overlays, the patient's with its bed map.
void DrawActorMenus(RTInstance self, GamePrivateData& game) {
  if (gui::TeskForm* doctor = game.forms.doctorMenu; game.doctorMenuOpen && doctor) {
    const r::NotedPiece menu(game.rasterizer, kScreenPiece, r::kActorMenu);
    doctor->Draw(0, 0, game.rasterizer);
  }
  gui::TeskForm* patient = game.forms.patientMenu;
  if (!game.patientMenuOpen || !patient) return;
  const r::NotedPiece menu(game.rasterizer, kScreenPiece, r::kActorMenu);
  patient->Draw(0, 0, game.rasterizer);
  const gui::TeskIWidget* bedMap = FormWidget(patient, u"PM_BEDMAP");
  const gui::TeskIWidget* underlay = FormWidget(patient, u"PM_BEDMAP_UNDERLAY");
  // The bed map draws only when `PM_BEDMAP` is a visible panel and the underlay exists, at the
  // underlay's absolute position.
  if (!bedMap || bedMap->GetType() != gui::kWidgetPanel || !static_cast<const gui::TeskPanel*>(bedMap)->IsVisible() ||
      !underlay || !game.hudHooks.DrawBedMap)
    return;
  const r::NotedPiece piece(game.rasterizer, u"bed-map", {}, u"PM_BEDMAP_UNDERLAY");
  game.hudHooks.DrawBedMap(self, underlay->AbsoluteX(), underlay->AbsoluteY(), 1);
}

void DrawHudForms(GamePrivateData& game, FormStage stage) {
  const ScreenFormRow* chosen[kMaxChosenForms];
  const size_t count = SelectScreenForms(stage, game.ScreenMode, game.previousScreenMode, game.antidoteOpen, chosen);
  for (size_t i = 0; i < count; ++i) {
    // The security row is drawn by its own routine; every other chosen row uses the common form
    // drawing.
    if (chosen[i]->form == &ScreenForms::security)
      DrawSecurityScreen(game, *chosen[i]);
    else
      DrawChosenForm(game, *chosen[i]);
  }
}

void DrawHud(RTInstance self, GamePrivateData& game, gui::SavedProjection& saved) {
  const HudHooks& hooks = game.hudHooks;
  Hook(game, {hooks.DrawClock, u"clock"}, self);
  DrawPortalAndSpecials(self, game);
  // The talking head hook is given the saved projection and runs outside the bracket. The bracket
  // is reopened right after it, so the calls that follow draw in screen space again.
  gui::EndScreenDrawing(self, saved);
  if (hooks.DrawTalkingHead) hooks.DrawTalkingHead(self, saved);
  gui::BeginScreenDrawing(self, &saved);
  if (HeadTalks(self, game)) Hook(game, {hooks.DrawPortalFrame, u"portal"}, self);
  DrawSubtitles(self, game);
  r::SetOverlayMode(game.rasterizer, 2);
  Hook(game, {hooks.DrawPatientIcons, u"patient-bar"}, self);
  DrawActorToolTip(self, game, game.patientTipWrapper, hooks.DrawPatientToolTip);
  DrawActorToolTip(self, game, game.doctorTipWrapper, hooks.DrawDoctorToolTip);
  Hook(game, {hooks.DrawActivePerks, u"active-perks"}, self);
  DrawHandsOff(game);
  DrawBoostIcons(game);
  DrawCurbside(self, game);
  DrawHints(self, game);
  r::SetOverlayMode(game.rasterizer, 0);
  DrawHudForms(game, FormStage::kHud);
  // The shot set-up's mode draws none of the HUD's forms.
  if (game.ScreenMode == 27 && game.bballShotArmed && !game.bballShotBusy) {
    // The event is raised on every frame while the shot stays armed and is not yet busy.
    RaiseGameEvent(game, u"DoTakeShot", {0});
  }
  // The tool tip and the actors' menus come after the HUD's forms, and the closing forms come
  // last, over everything else.
  DrawToolTip(game);
  DrawActorMenus(self, game);
  DrawHudForms(game, FormStage::kHudEnd);
}

}  // namespace

bool HudShown(const GamePrivateData& game) {
  // The script's hide flag wins over every mode.
  if (game.hudHidden) return false;
  const uint8_t mode = game.ScreenMode;
  if (ModeIn(mode, {0, 2, 16, 20, 22, 26, 27, 28})) return true;
  // Mode 21 shows the HUD unless the previous mode was 15, 6 or 8.
  return mode == 21 && !ModeIn(game.previousScreenMode, {15, 6, 8});
}

void DrawHudStage(RTInstance self, GamePrivateData& game, gui::SavedProjection& saved) {
  if (HudShown(game)) {
    DrawHud(self, game, saved);
    return;
  }
  if (!ToolTipDue(game)) return;
  // Without the HUD, the tool tip draws with depth testing and writes off, and both are turned
  // back on afterwards.
  r::EnableDepthTest(game.rasterizer, 0);
  r::EnableDepthWrite(game.rasterizer, 0);
  DrawToolTip(game);
  r::EnableDepthTest(game.rasterizer, 1);
  r::EnableDepthWrite(game.rasterizer, 1);
}

}  // namespace tesk::game
