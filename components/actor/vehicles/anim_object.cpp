/*
 * Keeps the loaded copy of a vehicle's stored scene tree and works out its bounds.
 * AnimObjectCreate allocates the record, finds or makes the holder component and creates its two
 * lists. LoadVehicleSceneTree then copies the source tree node by node under that holder, putting
 * the copied modifiers in `rigids` and the nodes that carry an entity in `objectNodes`.
 * ComputeTreeBounds only descends through nodes in `objectNodes`, so it gives useful bounds only
 * after a load. AnimObjectDestroy releases the rigid copies and the holder, then frees the record.
 */
#include "anim_object.h"

#include <algorithm>

#include "kivo/rigid/rigid_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/matrix.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr char16_t kHolderPath[] = u"Root:OBJ_TEMP";
constexpr char16_t kHolderName[] = u"OBJ_TEMP";
constexpr uint32_t kCloneFlags = 0x59;
constexpr float kEmpty = 10000.0f;

CoreTable& Core() { return *ModuleCore(); }

// Uses the existing "Root:OBJ_TEMP" when the lookup finds it; otherwise creates an RTComponent and
// names it. If naming fails, the new instance is released, so failure always leaves *holder null.
bool FindOrMakeHolder(RTInstance* holder) {
  if (Core().GetInstanceByName(nullptr, kHolderPath, holder, 0) && *holder) return true;
  *holder = nullptr;
  if (Core().CreateInstanceByString(nullptr, u"RTComponent", holder, 0, 0) && *holder &&
      Core().SetInstanceName(nullptr, *holder, kHolderName))
    return true;
  if (*holder) Core().ReleaseInstance(nullptr, *holder);
  *holder = nullptr;
  return false;
}

// Succeeds only when the create call succeeds and also yields a non-null instance.
bool MakeUnder(RTInstance holder, const char16_t* className, InstanceRef* made) {
  return Core().CreateInstanceByString(holder, className, made->out(), 0, 1) && made->get();
}

// A copy of each of the source's modifiers, held by the object and by the clone.
void CopyModifiers(TeskAnimObject& object, RTInstance source, RTInstance clone) {
  const RTInstance* modifiers = nullptr;
  uint32_t count = 0;
  if (!scene_node::GetModifierList(source, &modifiers, &count)) return;
  for (uint32_t i = 0; i < count; ++i) {
    InstanceRef rigid;
    // One new instance is made under the holder for every modifier, whatever its kind; a modifier
    // whose instance cannot be made is skipped.
    if (!MakeUnder(object.holder, rigid::kClassName, &rigid)) continue;
    // Contents are copied only from a modifier that is of the rigid class.
    if (Core().IsKindOfByName(nullptr, modifiers[i], rigid::kClassName)) rigid::CopyInto(modifiers[i], rigid.get());
    scene_node::AddModifier(clone, rigid.get());
    // Take moves the reference into `rigids`; AnimObjectDestroy gives it back.
    ListAppend(object.rigids, rigid.Take());
  }
}

// Grows the box to take in the given box, keeping the w of min and max as they were.
void Widen(const RTFVector3D& low, const RTFVector3D& high, RTFVector3D* min, RTFVector3D* max) {
  *min = RTFVector3D{std::min(min->x, low.x), std::min(min->y, low.y), std::min(min->z, low.z), min->w};
  *max = RTFVector3D{std::max(max->x, high.x), std::max(max->y, high.y), std::max(max->z, high.z), max->w};
}

bool IsObjectNode(const TeskAnimObject& object, RTInstance node) {
  ListLink* link = nullptr;
  return ListFind(object.objectNodes, node, &link, nullptr) && link;
}

}  // namespace

TeskAnimObject* AnimObjectCreate() {
  void* block = nullptr;
  if (!Core().MemAlloc(nullptr, sizeof(TeskAnimObject), &block, 1) || !block) return nullptr;
  auto* object = static_cast<TeskAnimObject*>(block);
  // On any failure AnimObjectDestroy gives back whatever had already been made before the block is
  // freed.
  if (!FindOrMakeHolder(&object->holder) || !ListCreate(&object->rigids) || !ListCreate(&object->objectNodes)) {
    AnimObjectDestroy(object);
    return nullptr;
  }
  return object;
}

void AnimObjectDestroy(TeskAnimObject* object) {
  if (!object) return;
  for (RTInstance rigid : ListItems<RTInstanceRecord>(object->rigids)) Core().ReleaseInstance(nullptr, rigid);
  ListDestroy(object->rigids);
  ListDestroy(object->objectNodes);
  if (object->holder) Core().ReleaseInstance(nullptr, object->holder);
  Core().MemFree(nullptr, object);
}

RTSuccess LoadVehicleSceneTree(TeskAnimObject& object, RTInstance source, RTInstance* clone) {
  *clone = nullptr;
  InstanceRef made;
  if (!MakeUnder(object.holder, tesk_scene_node::kClassName, &made)) return kRTFailure;
  const RTFMatrix4x4* local = nullptr;
  if (scene_node::GetLocalMatrix(source, &local) && local) scene_node::SetLocalMatrix(made.get(), local);
  InstanceRef carried;
  if (scene_node::GetEntity(source, carried.out()) && carried.get()) {
    scene_node::SetEntity(made.get(), carried.get());
    // Only nodes whose source carries an entity are listed, and the list holds no reference to
    // them.
    ListAppend(object.objectNodes, made.get());
  }
  tesk_scene_node::SetStateWord(made.get(), kCloneFlags);
  // Set by the first node copied into this object, which is the root of the first tree loaded.
  if (!object.firstNode) object.firstNode = made.get();
  CopyModifiers(object, source, made.get());
  InstanceRef child;
  scene_node::GetFirstChild(source, child.out());
  while (child.get()) {
    InstanceRef childClone;
    // A child whose copy fails is left out; the walk still goes on to its siblings.
    if (LoadVehicleSceneTree(object, child.get(), childClone.out())) scene_node::AddChild(made.get(), childClone.get());
    InstanceRef next;
    scene_node::GetNextSibling(child.get(), next.out());
    child = std::move(next);
  }
  *clone = made.Take();
  return kRTSuccess;
}

void ComputeTreeBounds(const TeskAnimObject& object, RTInstance node, RTFVector3D* min, RTFVector3D* max) {
  *min = RTFVector3D{kEmpty, kEmpty, kEmpty, 0.0f};
  *max = RTFVector3D{-kEmpty, -kEmpty, -kEmpty, 0.0f};
  InstanceRef carried;
  const bool carries = scene_node::GetEntity(node, carried.out()) && carried.get();
  if (carries) renderable::GetBoundingBox(carried.get(), min, max);
  InstanceRef child;
  scene_node::GetFirstChild(node, child.out());
  while (child.get()) {
    // Children outside `objectNodes` add nothing, and neither do their subtrees.
    if (IsObjectNode(object, child.get())) {
      RTFVector3D low{}, high{};
      ComputeTreeBounds(object, child.get(), &low, &high);
      Widen(low, high, min, max);
    }
    InstanceRef next;
    scene_node::GetNextSibling(child.get(), next.out());
    child = std::move(next);
  }
  const RTFMatrix4x4* local = nullptr;
  // A node without an entity returns its children's box as it is, untransformed by its own matrix.
  if (!carries || !scene_node::GetLocalMatrix(node, &local) || !local) return;
  const RTFVector3D low = *min, high = *max;
  *min = RTFVector3D{kEmpty, kEmpty, kEmpty, 0.0f};
  *max = RTFVector3D{-kEmpty, -kEmpty, -kEmpty, 0.0f};
  // Bits 0, 1 and 2 of `corner` pick high or low for x, y and z. For example, corner 5 is (high.x,
  // low.y, high.z). The box around all eight transformed corners contains the rotated box.
  for (int corner = 0; corner < 8; ++corner) {
    const RTFVector3D at{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z, 0.0f};
    RTFVector3D placed{};
    Mat4TransformPoint(*local, at, &placed);
    Widen(placed, placed, min, max);
  }
}

void SetTreeBounds(const TeskAnimObject& object, RTInstance root) {
  RTFVector3D min{}, max{};
  ComputeTreeBounds(object, root, &min, &max);
  scene_node::SetBounds(root, &min, &max);
}

}  // namespace tesk::actor
