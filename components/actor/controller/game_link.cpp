/*
 * Finds the game instance and reaches the game's scene tree and actor list through it.
 */
#include "game_link.h"

#include "kivo/support/module_core.h"
#include "tesk/game_slots.h"

namespace tesk::actor {

bool EnsureGame(ActorControllerData& actor) {
  // Once found, the game stays in the record, so later calls skip the lookup.
  return actor.game || kivo::ModuleCore()->GetFirstInstanceByString(nullptr, game::kClassName, &actor.game, 1, nullptr);
}

kivo::InstanceRef SceneTreeOf(const ActorControllerData& actor) {
  kivo::InstanceRef tree;
  if (actor.game) game::GetSceneTree(actor.game, tree.out());
  return tree;
}

kivo::List* ListedActors(const ActorControllerData& actor) {
  kivo::List* actors = nullptr;
  if (actor.game && game::call::GetActorList(actor.game, &actors) && actors) return actors;
  // The fallback is the controller's own list, and only while the controller still owns it.
  return actor.actorListOwned ? actor.actorList : nullptr;
}

}  // namespace tesk::actor
