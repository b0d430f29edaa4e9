/*
 * LocalToWorld maps a point through the world matrix of the wrapper's root node into the result
 * cell, and FixPosition refreshes that root node after a move.
 */
#include "placement_queries.h"

#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

using namespace kivo;

RTSuccess LocalToWorld(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  const RTFVector3D* local = Arguments(__func__, count, arguments).Vector(0);
  const RTTeskActorWrapper* w = WrapperOf(self, object);
  const RTFMatrix4x4* world = nullptr;
  // The matrix pointer is checked as well as the call's success before it is dereferenced.
  if (!local || !w || !scene_node::GetWorldMatrix(w->RootNode, &world) || !world) return kRTFailure;
  RTFVector3D placed;
  Mat4TransformPoint(*world, *local, &placed);
  return WriteVectorResult(result, placed) ? kRTSuccess : kRTFailure;
}

RTSuccess FixPosition(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  const RTTeskActorWrapper* w = WrapperOf(self, object);
  // Fails when there is no wrapper or when the refresh fails.
  return w && tesk_scene_node::RefreshNode(w->RootNode) ? kRTSuccess : kRTFailure;
}

}  // namespace tesk::actor
