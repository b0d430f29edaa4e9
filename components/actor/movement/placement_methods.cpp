/*
 * Script methods that place and turn an actor and read back its frame. SetPosition goes through
 * Place: the point, dropped to the ground, is classified into a room of the current scene tree,
 * the root node is moved into that room, "OnRoomEnter" is raised, and then, unless the room is
 * flagged out of the quad tree or disabled, the translation is applied and the frame's position
 * row updated. SetViewDirection rebuilds the heading from degrees and cancels any pending look.
 * The getters read the frame's rows, the target vector or the root's local translation.
 */
#include "placement_methods.h"

#include "actor_frame.h"
#include "degrees.h"
#include "game_link.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/raise.h"
#include "kivo/support/scalar_math.h"
#include "kivo/support/vector.h"
#include "script_events.h"
#include "tesk/scene/scene_tree_calls.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr char16_t kRoomEnter[] = u"OnRoomEnter";

// The zero vector when the node has no local matrix.
RTFVector3D LocalTranslation(RTInstance node) {
  const RTFMatrix4x4* local = nullptr;
  return scene_node::GetLocalMatrix(node, &local) ? Row(*local, kPositionRow) : RTFVector3D{};
}

// "OnRoomEnter" with the room's name on the node's script object.
void AnnounceRoom(const ActorControllerData& actor, RTInstance node, RTInstance room) {
  void* owner = nullptr;
  char16_t* name = nullptr;
  if (tesk_scene_node::GetScriptObject(node, &owner) && owner && component::GetName(room, &name))
    RaiseEvent(actor, owner, kRoomEnter, {name});
  // The name array is freed whether or not the event was raised.
  ModuleCore()->ArrayFree(nullptr, name);
}

// The root node leaves the room that holds it, if any, for `room`.
void MoveIntoRoom(RTInstance node, RTInstance room) {
  InstanceRef container;
  // A node in no room is just added; one already in a room leaves it first.
  if (tesk_scene_node::GetNodeRoom(node, container.out()) && container.get())
    room::RemoveNode(container.get(), node);
  room::AddNode(room, node);
}

void Place(const ActorControllerData& actor, RTTeskActorWrapper& w, RTFVector3D p) {
  // y is zeroed before the room lookup, so both the classification and the translation use the
  // ground point.
  p.y = 0.0f;
  const InstanceRef tree = SceneTreeOf(actor);
  if (!tree.get()) {
    RaiseFormatted(kLevelError, u"RTTeskActor::SetPosition(): Unable to get the current scene tree.");
    return;
  }
  InstanceRef room;
  if (!scene_tree::GetRoomByPoint(tree.get(), &p, room.out())) {
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::SetPosition(): Position <%.2f, %.2f, %.2f> could not be classified in a room.  "
                   u"Unable to set the actor position.",
                   p.x, p.y, p.z);
    return;
  }
  // The node joins the room and the event is raised before the flags are read, so a position in a
  // flagged room still leaves the actor in that room with the event sent, but with its translation
  // unchanged.
  MoveIntoRoom(w.RootNode, room.get());
  AnnounceRoom(actor, w.RootNode, room.get());
  uint32_t flags = 0;
  room::GetFlags(room.get(), &flags);
  if (flags & (room::kOutOfQuadTree | room::kDisabled)) {
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::SetPosition(): Position <%.2f, %.2f, %.2f> is classified as a dummy room.  This "
                   u"is probably a scripting error.",
                   p.x, p.y, p.z);
    return;
  }
  // The root is a moving node: its new translation waits as pending movement, applied here at once.
  scene_node::SetTranslation(w.RootNode, &p);
  tesk_scene_node::ApplyMovement(w.RootNode);
  // The frame's position row takes the point with w 1, matching the node.
  SetRow(&w.Frame, kPositionRow, RTFVector3D{p.x, p.y, p.z, 1.0f});
  w.Moving = 0;
}

void FaceHeading(RTTeskActorWrapper& w, float degrees) {
  // The heading is (sin, 0, cos): 0 degrees faces (0, 0, 1) and 90 degrees faces (1, 0, 0).
  const float angle = RadiansOf(degrees);
  SetHeading(&w.Frame, RTFVector3D{MathSin(angle), 0.0f, MathCos(angle), 0.0f});
  // The frame is written to the root node at once, so the node's matrix matches the new heading.
  scene_node::SetLocalMatrix(w.RootNode, &w.Frame);
  w.ViewDirectionSet = 1;
  // Pending looks are cleared so that an earlier request does not turn the actor away from the
  // heading just set.
  w.LookAtPointPending = 0;
  w.LookAtClosestPending = 0;
}

}  // namespace

RTSuccess SetPosition(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const RTFVector3D* point = Arguments(__func__, count, arguments).Vector(0);
  RTTeskActorWrapper* w = WrapperOf(self, object);
  if (!w || !point) return kRTFailure;
  Place(*StateOf(self), *w, *point);
  return kRTSuccess;
}

RTSuccess GetPosition(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  // Unlike the vector getters, the position comes from the root node's local matrix, not from the
  // wrapper's frame.
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) { WriteVectorResult(result, LocalTranslation(w.RootNode)); });
}

RTSuccess GetForwardVector(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) { WriteVectorResult(result, Row(w.Frame, kForwardRow)); });
}

RTSuccess GetSideVector(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) { WriteVectorResult(result, Row(w.Frame, kSideRow)); });
}

RTSuccess GetTargetVector(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) { WriteVectorResult(result, w.TargetVector); });
}

RTSuccess SetViewDirection(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<float> degrees = Arguments(__func__, count, arguments).Real(0);
  RTTeskActorWrapper* w = WrapperOf(self, object);
  if (!w || !degrees) return kRTFailure;
  FaceHeading(*w, *degrees);
  return kRTSuccess;
}

}  // namespace tesk::actor
