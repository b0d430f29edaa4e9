// The game object's lifecycle methods and the world teardown that ShutDown, ResetWorld and the
// saved-game loader share.
#include <algorithm>
#include <bit>
#include <iterator>
#include <vector>

#include "environment.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/varno_controller/varno_controller_calls.h"
#include "tesk/game_slots.h"
#include "varno/scripting_calls.h"

namespace tesk::game::method {

namespace scripting = varno::scripting;

// The game object, and the VM it runs in: a load may come before the front end's first frame.
TESK_GAME_SCRIPT_METHOD(Create) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  game->gameObject = object;
  game->vm = vm;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(Destroy) { return kRTSuccess; }

TESK_GAME_SCRIPT_METHOD(ShutDown) {
  FreeWorld(self);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(ResetWorld) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<int32_t> toFrontEnd = Arguments(__func__, count, arguments).Integer(0);
  if (!game || !toFrontEnd) return kRTFailure;
  game->returnToFrontEnd = static_cast<uint32_t>(*toFrontEnd);
  FreeWorld(self);
  return kRTSuccess;
}

namespace {

// The characters leave the world with it: each leaves its vehicle (its node then stands in a room)
// and the actor component destroys it as the script destroys one (its native reference, node,
// registrations and wrapper go), so that a script object that stays gets a new character from
// its next Create. Then the list goes and the actor component is told.
void ReleaseActors(GamePrivateData& game) {
  kivo::List* actors = game.lists.actorList;
  if (!actors) return;
  std::vector<void*> objects;
  for (RTTeskActorWrapper* wrapper : kivo::ListItems<RTTeskActorWrapper>(actors)) {
    kivo::actor::Reset(game.actorComponent, wrapper);
    objects.push_back(wrapper->ScriptObject);
  }
  for (void* object : objects) kivo::actor::DestroyActor(game.actorComponent, object);
  kivo::ListDestroy(actors);
  game.lists.actorList = nullptr;
  kivo::varno_controller::FreeWorld(game.actorComponent);
}

void ResetSingletonEvents(GamePrivateData& game) {
  scripting::TypeTable table = nullptr;
  if (game.varno && game.vm && scripting::VMGetTypeTable(game.varno, game.vm, &table) && table)
    scripting::TypeTableResetSingletonEvents(game.varno, game.vm, table);
}

}  // namespace

RTSuccess FreeWorld(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  SetGymOutlines(self, 1);
  for (RTInstance node : kivo::ListItems<RTInstanceRecord>(game->highlightProps))
    if (node) kivo::tesk_scene_node::SetScriptObject(node, nullptr);
  ReleaseActors(*game);
  // The hover of the last pointer move names what leaves with the world.
  game->hoveredActor = nullptr;
  Release(game->hoveredProp);
  kivo::ListCreate(&game->lists.actorList);
  kivo::CallMethod(self, kLevel, kResetC);
  game->hudState = 0;
  if (game->returnToFrontEnd && game->ScreenMode != ScreenStartGame) {
    game->ScreenMode = ScreenMainMenu;
    game->frontEndActive = -1;
  }
  game->returnToFrontEnd = 1;
  game->miniMapScale = std::bit_cast<float>(kMiniMapScaleBits);
  game->miniMapCenter[0] = -1.0f;
  game->miniMapCenter[1] = -10.0f;
  std::copy(std::begin(game->fadeColor), std::end(game->fadeColor), game->fadeTarget);
  game->freeCameraMode = 1;
  ResetSingletonEvents(*game);
  game->freeCameraMode = 1;
  game->zoomLerp.active = game->yawLerp.active = game->pitchLerp.active = 0;
  RestoreDroppedRooms(self, *game);
  game->cameraAttachActor = 0;
  game->cameraAttachWrapper = nullptr;
  game->cameraReleased = 0;
  game->freeCamera.axes[kZoomAxis].position = kFreeCameraZoom;
  game->freeCamera.axes[kPitchAxis].position = kFreeCameraPitch;
  if (game->actorComponent) kivo::actor::ResetStates(game->actorComponent);
  return kRTSuccess;
}

}  // namespace tesk::game::method
