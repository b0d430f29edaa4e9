// The character screen's preview: the doctor turning in a small scene of its own, drawn into the
// preview panel's inner square.
#include "char_screen.h"
#include "game_context.h"
#include "kivo/camera/camera_calls.h"
#include "kivo/rasterizer/noted_piece.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/rasterizer/screen_space.h"
#include "kivo/rigid/rigid_calls.h"
#include "kivo/scene/plain_scene_tree_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "panel.h"
#include "scene_pass.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;
namespace node = kivo::scene_node;
namespace tree = kivo::plain_scene_tree;

// This is 40 degrees in radians, set as the camera's field of view on every draw.
constexpr float kPreviewAngle = 0.6981317f;  // 40 degrees
// This is the camera's starting offset, 2.8 along its back axis and 1 up, applied once by
// BuildPreviewScene through MoveCamera.
constexpr float kCameraBack = 2.8f;
constexpr float kCameraUp = 1.0f;
// The viewport is inset 8 pixels, so its side is the panel's width minus 16.
constexpr int32_t kPanelInset = 8;

// Make succeeds only when creation reports success and also leaves a non-null instance in the
// reference.
bool Make(const char16_t* className, kivo::InstanceRef* made) {
  return Core().CreateInstanceByString(nullptr, className, made->out(), 0, 0) && made->get();
}

}  // namespace

// All seven parts are made before any linking. If one fails, the parts already made stay in the
// screen's references, unlinked.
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

// The new position is the current translation (row 3) plus back times row 2 plus up times row 1.
// With an identity local matrix, back 2.8 and up 1 give (0, 1, 2.8). Moves are relative, so
// repeated calls add up.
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
  RTInstance rasterizer = game->rasterizer;
  // The recording notes the pass as a picture, drawn for the panel that holds it.
  const r::NotedPiece piece(rasterizer, u"doctor-preview", r::kCameraView);
  // The side comes from the width alone, so the preview is square whatever the panel's height.
  const int32_t side = panel->GetWidth() - 2 * kPanelInset;
  const int32_t x = panel->AbsoluteX() + kPanelInset;
  // This turns the panel's top-down position into a bottom-up one. For example, with screen height
  // 600 and a panel at y 100 and height 200, y = 600 - (300 - 8) = 308.
  const int32_t y = static_cast<int32_t>(game->screenHeight) - (panel->AbsoluteY() + panel->GetHeight() - kPanelInset);
  r::SavedProjection widgets{};
  // The current projection is saved here, and the last line passes the same box indexes in the
  // same argument order to restore it.
  r::GetProjection(rasterizer, &widgets.box[0], &widgets.box[3], &widgets.box[1], &widgets.box[4], &widgets.box[2],
                   &widgets.box[5]);
  r::GetProjectionMode(rasterizer, &widgets.mode);
  r::SetViewport(rasterizer, x, y, side, side);
  r::SetScissor(rasterizer, x, y, side, side);
  r::EnableScissor(rasterizer, 1);
  // Only depth is cleared, so the panel's already drawn background stays behind the doctor.
  r::Clear(rasterizer, r::kClearDepth);
  r::SetProjectionMode(rasterizer, r::kPerspective);
  kivo::camera::SetFieldOfView(s.camera.get(), kPreviewAngle);
  tree::SetRenderCameraNode(s.scene.get(), s.cameraNode.get());
  // Updating the tree with the current time advances the looping idle motion between draws.
  tree::Update(s.scene.get(), Now(), 0);
  StartScenePass(rasterizer);
  tree::Render(s.scene.get());
  // Back to the whole screen and the widgets' orthographic screen projection.
  r::SetViewport(rasterizer, 0, 0, static_cast<int32_t>(game->screenWidth), static_cast<int32_t>(game->screenHeight));
  // Scissor, depth test and depth write are turned off again for the widgets drawn after the
  // preview.
  r::EnableScissor(rasterizer, 0);
  r::EnableDepthTest(rasterizer, 0);
  r::EnableDepthWrite(rasterizer, 0);
  r::SetProjectionMode(rasterizer, widgets.mode);
  const std::array<float, 6>& cell = widgets.box;
  r::SetProjection(rasterizer, cell[0], cell[3], cell[1], cell[4], cell[2], cell[5]);
}

}  // namespace tesk::game
