#include "neighbourhood.h"

#include "game_link.h"
#include "kivo/support/raise.h"
#include "neighbour_links.h"
#include "ranking.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// Refills NeighbourList with the surrounding actors (but the one filed as `own`) ranking above the
// actor and FreeNeighbourList with the others, in order, each by the link of its place around.
void Rank(RTTeskActorWrapper& w, const Surroundings& around, const scene_tree::QuadItem* own) {
  ClearNeighbours(w, around.actors.size());
  for (size_t k = 0; k < around.actors.size(); ++k) {
    const FiledActor& filed = around.actors[k];
    if (filed.item != own)
      AppendNeighbour(w, RanksAbove(w, *filed.wrapper) ? w.NeighbourList : w.FreeNeighbourList, k, filed.wrapper);
  }
}

}  // namespace

RTSuccess UpdateNeighborhood(RTInstance self, ActorControllerData& actor, RTTeskActorWrapper& w) {
  const InstanceRef tree = SceneTreeOf(actor);
  if (!tree.get()) return kRTFailure;
  w.NeighbourQueryList = nullptr;
  const scene_tree::QuadItem* item = actor.filedActors.FiledItem(tree.get(), w.RootNode);
  if (!item) {
    // The tree's query says why there is no answer (a missing node is reported).
    List* none = nullptr;
    scene_tree::QTQueryRadius(tree.get(), w.RootNode, w.NeighbourhoodRadius, &none);
    return kRTSuccess;
  }
  if (!w.NeighbourList) {
    ListCreate(&w.NeighbourList);
    RaiseFormatted(kLevelError, u"RTTeskActor::UpdateNeighborhood(): High priority steering actor list was recreated!");
  }
  // The actors of the actor's cell and of its neighbour leaves, in the scene tree's order: the quad
  // tree's radius query without asking each node for its actor, gathered once for every actor of the
  // cell. The actor itself stays in NeighbourQueryList, which every reader skips it in.
  Surroundings& around = actor.filedActors.Around(self, *item->cell);
  if (!actor.filedActors.RankedThisHold()) Rank(w, around, item);
  w.NeighbourQueryList = &around.list;
  return kRTSuccess;
}

}  // namespace tesk::actor
