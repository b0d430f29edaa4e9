/*
 * Two script methods build script lists of the script objects found near a character or near a
 * point. GetNeighborhood asks the scene tree's quad tree for the nodes within the wrapper's
 * NeighbourhoodRadius of its root node and appends each node's script object.
 * CheckLocationForActors has FindActorsNearPoint collect wrappers into a temporary list and
 * appends their script objects. Both make the result list through ScriptObjectList before the
 * search, so the result cell holds a list even when a later step fails.
 */
#include "nearby_actors.h"

#include <string>

#include "game_link.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/list.h"
#include "kivo/support/raise.h"
#include "path_planning.h"
#include "script_list.h"
#include "tesk/scene/scene_tree_calls.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

using namespace kivo;

RTSuccess GetNeighborhood(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  const ActorControllerData* actor = StateOf(self);
  const RTTeskActorWrapper* w = WrapperOf(self, object);
  if (!actor || !w) {
    RaiseText(u"RTTeskActor::GetNeighborhood(): Unable to get actor wrapper.");
    return kRTFailure;
  }
  // The list is made before the scene tree is looked up, so the result cell is already typed as a
  // list on every later failure.
  ScriptObjectList found(actor->script, result);
  if (!found.made()) return kRTFailure;
  const InstanceRef tree = SceneTreeOf(*actor);
  if (!tree.get()) {
    RaiseText(u"RTTeskActor::GetNeighborhood(): Unable to get scene tree from TeskGame.");
    return kRTFailure;
  }
  // The list is the scene tree's, refilled by its next query: read it before anything else asks.
  List* nodes = nullptr;
  // The search radius is the wrapper's own NeighbourhoodRadius, centred on its root node.
  if (!scene_tree::QTQueryRadius(tree.get(), w->RootNode, w->NeighbourhoodRadius, &nodes)) {
    RaiseFormatted(kLevelError, u"RTTeskActor::GetNeighborhood(): QTQueryRadius() returned failure (%s).",
                   std::u16string(w->SkinName ? w->SkinName : u""));
    return kRTFailure;
  }
  if (!nodes) {
    RaiseText(u"RTTeskActor::GetNeighborhood(): Neighborhood list is NULL!");
    return kRTFailure;
  }
  // A node without a script object is reported and skipped; the loop goes on with the rest.
  for (RTInstance node : ListItems<RTInstanceRecord>(nodes)) {
    void* carried = nullptr;
    if (!tesk_scene_node::GetScriptObject(node, &carried) || !carried)
      RaiseText(u"RTTeskActor::GetNeighborhood(): NULL Varno object returned from scene node.");
    else
      found.Append(carried);
  }
  return kRTSuccess;
}

RTSuccess CheckLocationForActors(RTInstance self, ScriptObject, uint32_t count, Cell* arguments, Cell* result, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const RTFVector3D* point = read.Vector(0);
  const std::optional<float> radius = read.Real(1);
  const ActorControllerData* actor = StateOf(self);
  if (!actor || !point || !radius) return kRTFailure;
  ScriptObjectList found(actor->script, result);
  List* wrappers = nullptr;
  // The wrappers list is created here and destroyed once the loop has read it.
  if (!found.made() || !ListCreate(&wrappers)) return kRTFailure;
  // The search fills the wrappers list; the script objects are taken from it in the loop below.
  FindActorsNearPoint(self, *actor, *point, *radius, wrappers);
  for (const RTTeskActorWrapper* other : ListItems<RTTeskActorWrapper>(wrappers)) {
    if (!other->ScriptObject)
      RaiseText(u"RTTeskActor::CheckLocationForActors(): Wrapper Varno object is NULL.");
    else
      found.Append(other->ScriptObject);
  }
  // Only the temporary wrappers list is destroyed; the script objects have already been appended
  // to the result list.
  ListDestroy(wrappers);
  return kRTSuccess;
}

}  // namespace tesk::actor
