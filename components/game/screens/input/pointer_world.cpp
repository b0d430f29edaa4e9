// The pointer over the world: the camera's rotation at the screen's corners and arrows, the actor or
// prop under the pointer marked for the script with its cursor, and the right-button drag's zoom.
#include <cmath>

#include "game_context.h"
#include "icon.h"
#include "kivo/actor/actor_calls.h"
#include "picks.h"
#include "pointer_groups.h"
#include "pointer_shared.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr float kNoSkillStamp = 999999995904.0f;  // 1e12 as a float: the grid shows its numbers
constexpr double kEdgeShare = 0.01;               // the rotation bands: 1% of the width and the height
constexpr float kZoomPerPixel = 0.015f;

bool CameraFollows(const GamePrivateData& game) { return game.freeCameraMode != 0; }

// The rotation arrow under the pointer asks for its turn and lights up; the other goes dark.
void HoverArrow(PointerMove& move, gui::TeskIcon* arrow, uint32_t& rotate) {
  if (!arrow) return;
  if (!arrow->Mouse(0, 0, move.x, move.y, kPressButtons)) {
    arrow->SetHighlight(0);
    return;
  }
  arrow->SetHighlight(1);
  rotate = 1;
  TakeCursor(move, kArrowCursor);
}

void RotateAtEdges(PointerMove& move) {
  GamePrivateData& game = move.game;
  if (move.left || move.right || game.paused || !CameraFollows(game)) return;
  const int32_t width = static_cast<int32_t>(game.screenWidth);
  const int32_t height = static_cast<int32_t>(game.screenHeight);
  const int32_t bandX = static_cast<int32_t>(std::trunc(width * kEdgeShare));
  const int32_t bandY = static_cast<int32_t>(std::trunc(height * kEdgeShare));
  game.cameraRotateLeft = game.cameraRotateRight = 0;
  if (move.y <= bandY || (height - bandY <= move.y && move.y <= height)) {
    if (move.x <= bandX) game.cameraRotateLeft = 1;
    if (width - bandX <= move.x && move.x <= width) game.cameraRotateRight = 1;
    return;
  }
  HoverArrow(move, game.widgets.cameraRotateLeft, game.cameraRotateLeft);
  HoverArrow(move, game.widgets.cameraRotateRight, game.cameraRotateRight);
}

// The actor under the pointer: the script's own methods choose the cursor; the actor is marked.
void HoverActor(PointerMove& move, RTTeskActorWrapper* actor) {
  GamePrivateData& game = move.game;
  const ScriptObject object = static_cast<ScriptObject>(actor->ScriptObject);
  if (!game.perkTargeting.active) {
    if (object == game.playerObject)
      SetCursor(move, kArrowCursor);
    else
      RunMethod(game, object, u"CheckConvoTarget");
  } else {
    RunMethodWithObject(game, game.perkTargeting.perk, u"CheckPerkTarget", object);
  }
  actor->ShowName = 1;
  actor->ShowNameTime = static_cast<float>(game.gameClock);
  game.hoveredActor = actor;
}

// The prop under the pointer: its script object hears "bMouseOver", and an available prop shows
// the target cursor. 0 when either flag cannot be read or written.
RTSuccess HoverProp(PointerMove& move, RTInstance prop) {
  GamePrivateData& game = move.game;
  const std::optional<ScriptObject> object = BoundObject(prop);
  if (!object || !*object) return kRTSuccess;
  if (!WriteFlag(game, *object, u"bMouseOver", true)) return kRTFailure;
  Hold(game.hoveredProp, prop);
  int32_t available = 0;
  if (!ReadWholeNumber(game, *object, u"available", varno::scripting::kWholeAttribute, &available)) return kRTFailure;
  if (!move.handled && available) SetCursor(move, kTargetCursor);
  return kRTSuccess;
}

// What lies under the pointer in the world's screen; a prop ends the move.
StepResult HoverWorld(PointerMove& move) {
  GamePrivateData& game = move.game;
  const bool free = !move.handled && game.ScreenMode == ScreenWorld;
  const uint32_t x = static_cast<uint32_t>(move.x);
  const uint32_t y = static_cast<uint32_t>(move.y);
  if (RTTeskActorWrapper* actor = free ? PickActorAtCursor(game, x, y) : nullptr) {
    HoverActor(move, actor);
    return kGoOn;
  }
  if (kivo::InstanceRef prop = free ? PickPropAtCursor(game, x, y) : kivo::InstanceRef(); prop.get())
    return HoverProp(move, prop.get());
  if (!game.perkTargeting.active && !move.handled) SetCursor(move, kArrowCursor);
  return kGoOn;
}

}  // namespace

StepResult PointerInWorld(PointerMove& move) {
  GamePrivateData& game = move.game;
  if (!game.environment.cameraLens) return kRTFailure;
  game.SkillGridStamp = kNoSkillStamp;
  game.SkillGridExpMode = 0;
  if (game.hoveredActor) game.hoveredActor->ShowName = 0;
  RotateAtEdges(move);
  if (const StepResult ended = HoverWorld(move)) return ended;
  const int32_t dy = move.y - static_cast<int32_t>(game.mouseY);
  game.mouseX = static_cast<uint32_t>(move.x);
  game.mouseY = static_cast<uint32_t>(move.y);
  if (move.left && move.right && CameraFollows(game)) return kRTSuccess;
  if (move.right && !game.paused && CameraFollows(game)) ZoomCamera(game, -static_cast<float>(dy) * kZoomPerPixel);
  EmptyToolTipText(game);
  return kRTSuccess;
}

}  // namespace tesk::game
