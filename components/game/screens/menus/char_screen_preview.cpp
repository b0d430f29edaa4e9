// The character screen's preview: the doctor turning in a small scene of its own, drawn into the
// preview panel's inner square, or beside the text of the load and save screens' description.
#include "char_screen.h"
#include "game_context.h"
#include "kivo/camera/camera_calls.h"
#include "kivo/rigid/rigid_calls.h"
#include "kivo/scene/plain_scene_tree_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "panel.h"
#include "scene_pass.h"
#include "widget_kind.h"

namespace tesk::game {

namespace {

namespace node = kivo::scene_node;
namespace tree = kivo::plain_scene_tree;

constexpr float kPreviewAngle = 0.6981317f;  // 40 degrees
constexpr float kCameraBack = 2.8f;
constexpr float kCameraUp = 1.0f;
constexpr int32_t kPanelInset = 8;
// A panel that holds text marks where the figure stands, clear of the text, with a frameless panel
// of this name among its children.
constexpr char16_t kFigurePlace[] = u"DBX_FIGURE";

struct FigureBox {
  gui::ScreenBox box;
  const char16_t* place;  // the panel whose place the figure takes
};

// The figure fills the panel's figure place when it has one, else the panel's inner square: 8
// pixels in from its left, right and bottom edges.
FigureBox FigureBoxOf(const gui::TeskPanel& panel) {
  if (const auto* place = gui::OfKind<gui::TeskPanel>(panel.FindWidgetByName(kFigurePlace)))
    return {place->InsideFrame(), kFigurePlace};
  const int32_t side = panel.GetWidth() - 2 * kPanelInset;
  return {{panel.AbsoluteX() + kPanelInset, panel.AbsoluteY() + panel.GetHeight() - kPanelInset - side, side, side},
          panel.GetName()};
}

bool Make(const char16_t* className, kivo::InstanceRef* made) {
  return Core().CreateInstanceByString(nullptr, className, made->out(), 0, 0) && made->get();
}

}  // namespace

bool BuildPreviewScene(RTTeskGameCharScreen& s) {
  if (!Make(tree::kClassName, &s.scene) || !Make(node::kClassName, &s.rootNode) ||
      !Make(node::kClassName, &s.cameraNode) || !Make(kivo::tesk_scene_node::kClassName, &s.characterNode) ||
      !Make(kivo::camera::kClassName, &s.camera) || !Make(u"RTInfDirLight", &s.light) ||
      !Make(node::kClassName, &s.lightNode))
    return false;
  node::SetEntity(s.cameraNode.get(), s.camera.get());
  MoveCamera(s, kCameraBack, kCameraUp);
  tree::SetRootNode(s.scene.get(), s.rootNode.get());
  node::AddChild(s.rootNode.get(), s.cameraNode.get());
  node::AddChild(s.rootNode.get(), s.characterNode.get());
  // The light shines the way the camera looks, onto the doctor's front.
  node::SetEntity(s.lightNode.get(), s.light.get());
  node::AddChild(s.rootNode.get(), s.lightNode.get());
  return true;
}

void MoveCamera(const RTTeskGameCharScreen& s, float back, float up) {
  const RTFMatrix4x4* local = nullptr;
  if (!s.cameraNode.get() || !node::GetLocalMatrix(s.cameraNode.get(), &local) || !local) return;
  const auto& m = local->m;
  RTFVector3D at{m[3][0] + m[2][0] * back + m[1][0] * up, m[3][1] + m[2][1] * back + m[1][1] * up,
                 m[3][2] + m[2][2] * back + m[1][2] * up, 0.0f};
  node::SetTranslation(s.cameraNode.get(), &at);
}

void ShowModel(const RTTeskGameCharScreen& s) {
  if (s.characterNode.get() && s.model.get()) node::SetEntity(s.characterNode.get(), s.model.get());
}

void CharScreenDrawPreview(RTTeskGameCharScreen& s) {
  GamePrivateData* game = RecordOf(s.game);
  if (!game || !s.scene.get()) return;
  const gui::TeskPanel* panel = game->menus.characterScreen.previewPanel ? game->menus.characterScreen.previewPanel
                                                                         : s.previewPanel;
  if (!panel) return;
  const FigureBox figure = FigureBoxOf(*panel);
  const BoxedScenePass pass(game->rasterizer, game->screenWidth, game->screenHeight, figure.box,
                            BoxedScenePass::Background::kKept, u"doctor-preview", figure.place);
  kivo::camera::SetFieldOfView(s.camera.get(), kPreviewAngle);
  tree::SetRenderCameraNode(s.scene.get(), s.cameraNode.get());
  tree::Update(s.scene.get(), Now(), 0);
  tree::Render(s.scene.get());
}

}  // namespace tesk::game
