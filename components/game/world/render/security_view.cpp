#include "security_view.h"

#include "form.h"
#include "form_drawing.h"
#include "kivo/support/numeric.h"
#include "panel.h"
#include "scene_pass.h"
#include "tesk/scene/scene_tree_calls.h"
#include "widget_kind.h"

namespace tesk::game {

namespace {

constexpr char16_t kMonitor[] = u"SC_MVS_PNL";
constexpr const char16_t* kCameraPanels[3][2] = {
    {u"SC_F1_LFT_PNL", u"SC_F1_RT_PNL"},
    {u"SC_F2_LFT_PNL", u"SC_F2_RT_PNL"},
    {u"SC_AP_LFT_PNL", u"SC_AP_RT_PNL"},
};

gui::TeskPanel* FormPanel(const gui::TeskForm* form, const char16_t* name) {
  return gui::OfKind<gui::TeskPanel>(FormWidget(form, name));
}

void ShowSelectedCamera(const GamePrivateData& game, const gui::TeskForm* form) {
  if (!game.securityCamerasReady) return;
  for (uint32_t camera = 0; camera < 3; ++camera)
    for (const char16_t* name : kCameraPanels[camera])
      if (gui::TeskPanel* panel = FormPanel(form, name))
        camera == game.securityCameraIndex ? panel->Show() : panel->Hide();
}

// The camera's picture fills the monitor panel inside its frame's line and nothing past it: the
// scene is fitted to that box (its projection follows the box's shape) and clipped to it.
void RenderMonitor(GamePrivateData& game, const gui::TeskForm* form) {
  const gui::TeskPanel* monitor = FormPanel(form, kMonitor);
  if (!monitor || !game.securityCameraNode || !game.sceneTree) return;
  const BoxedScenePass pass(game.rasterizer, game.screenWidth, game.screenHeight, monitor->InsideFrame(),
                            BoxedScenePass::Background::kCleared, u"security-picture", kMonitor);
  tesk::scene_tree::SetRenderCameraNode(game.sceneTree, game.securityCameraNode);
  tesk::scene_tree::UpdateTransforms(game.sceneTree, kivo::FloatToInt<uint32_t>(game.gameClock * 1000.0));
  game.securityViewActive = 1;
  tesk::scene_tree::Render(game.sceneTree);
  game.securityViewActive = 0;
}

}  // namespace

void DrawSecurityScreen(GamePrivateData& game, const ScreenFormRow& row) {
  gui::TeskForm* form = game.forms.*row.form;
  if (!form) return;
  ShowSelectedCamera(game, form);
  DrawCentredForm(game, form, row.panel, row.shift);
  RenderMonitor(game, form);
}

}  // namespace tesk::game
