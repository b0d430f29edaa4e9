/*
 * Loads a stored vehicle scene tree into a typed model block, wraps it in a VehicleRecord and
 * gives the record its seat nodes. Each CreateX runs LoadModel, then NewRecord, then WithSeats
 * (the carry kind uses MakeSeat alone). Before a record exists, a failure frees the model with
 * Discard. Once it exists, DestroyVehicle frees the record with its model, so a caller never frees
 * both. Named nodes are picked out of the loaded object by a case-insensitive match of their
 * entity's name against a fixed table.
 */
#include "vehicle_making.h"

#include "kivo/scene/plain_scene_tree_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/matrix.h"
#include "kivo/support/wide_string.h"

namespace tesk::actor {

namespace {

using namespace kivo;
using namespace kivo::actor;

// Size of the name buffer in UTF-16 units; the last unit is forced to a terminator after the name
// is read.
constexpr uint32_t kNameUnits = 512;
constexpr uint32_t kRootFlags = 0xa1;
constexpr uint32_t kCarryRootFlags = 0xa9;
constexpr uint32_t kSeatFlags = 0x59;
constexpr float kPi = 3.14159265f;

constexpr const char16_t* kWheelchairNames[kWheelchairNodes] = {
    u"tesk01-stm-generic-wheelchair01-bigwheel-left",     u"tesk01-stm-generic-wheelchair01-bigwheel-right",
    u"tesk01-stm-generic-wheelchair01-leftcaster",        u"tesk01-stm-generic-wheelchair01-rightcaster",
    u"tesk01-stm-generic-wheelchair01-littlewheel-left", u"tesk01-stm-generic-wheelchair01-littlewheel-right"};
constexpr const char16_t* kGurneyNames[kGurneyNodes] = {
    u"tesk01-dm-generic-gurney01-frontwheels", u"tesk01-dm-generic-gurney01-leftrearstrut",
    u"tesk01-dm-generic-gurney01-leftrearwheel", u"tesk01-dm-generic-gurney01-rtrearstrut",
    u"tesk01-dm-generic-gurney01-rtrearwheel", u"tesk01-dm-generic-gurney01"};
constexpr const char16_t* kAmbulanceNames[kAmbulanceNodes] = {u"tesk01-dm-ambulanceport-ambulance-frontwheelRT",
                                                              u"tesk01-dm-ambulanceport-ambulance-frontwheelLF",
                                                              u"tesk01-dm-ambulanceport-ambulance-rearwheels"};

CoreTable& Core() { return *ModuleCore(); }

void Release(RTInstance node) {
  if (node) Core().ReleaseInstance(nullptr, node);
}

template <class T>
T* Allocate() {
  void* block = nullptr;
  // Null when MemAlloc fails; the block is not zeroed here.
  return Core().MemAlloc(nullptr, sizeof(T), &block, 1) ? static_cast<T*>(block) : nullptr;
}

// The index of the name among the wanted ones; count when it is none of them.
uint32_t NameIndex(RTInstance node, const char16_t* const* names, uint32_t count) {
  InstanceRef carried;
  char16_t name[kNameUnits] = {};
  // A node with no entity, or a name that cannot be read, counts as unnamed and is skipped by
  // CreateVehicle.
  if (!scene_node::GetEntity(node, carried.out()) || !carried.get() ||
      !Core().GetInstanceName(nullptr, carried.get(), name, kNameUnits))
    return count;
  name[kNameUnits - 1] = 0;
  for (uint32_t i = 0; i < count; ++i)
    if (WideStrEqualNoCase(name, names[i]) == 0) return i;
  return count;
}

// A seat's node (the record's reference) under `parent`, at `at`; its pending move applied. A seat
// that cannot be made stays no position, without a node.
bool MakeSeat(VehiclePosition& seat, RTInstance parent, const RTFVector3D& at) {
  RTInstance node = nullptr;
  // On any failure the seat is left untouched, so its node stays null and DestroyVehicle's Release
  // skips it.
  if (!Core().CreateInstanceByString(nullptr, tesk_scene_node::kClassName, &node, 0, 1) || !node) return false;
  tesk_scene_node::SetStateWord(node, kSeatFlags);
  scene_node::SetTranslation(node, &at);
  // The translation is applied before the node joins its parent.
  tesk_scene_node::ApplyMovement(node);
  if (!scene_node::AddChild(parent, node)) {
    // The node was never attached, so it is released here; nothing else holds it.
    Release(node);
    return false;
  }
  seat.node = node;
  seat.state = kPositionFree;
  return true;
}

// The record with its two seats under `parent`; a record whose seats cannot be made is destroyed.
RTSuccess WithSeats(VehicleRecord* made, RTInstance parent, const RTFVector3D& first, const RTFVector3D& second,
                    VehicleRecord** record) {
  // The second seat is tried only when the first was made. DestroyVehicle then gives back
  // whichever seat exists along with the model, so the caller must not Discard it again.
  if (!MakeSeat(made->positions[0], parent, first) || !MakeSeat(made->positions[1], parent, second)) {
    DestroyVehicle(made);
    return kRTFailure;
  }
  *record = made;
  return kRTSuccess;
}

// A record of the kind around a loaded model; null when the record cannot be had.
VehicleRecord* NewRecord(VehicleKind kind, void* model, RTInstance root, uint32_t rootFlags = kRootFlags) {
  VehicleRecord* record = Allocate<VehicleRecord>();
  if (!record) return nullptr;
  record->kind = kind;
  record->model = model;
  record->root = root;
  // This is the record's own hold on root, given back by Release(record->root) in DestroyVehicle.
  // When root is the model root, the model block keeps its own separate hold.
  Core().ResolveHandle(nullptr, root);
  tesk_scene_node::SetStateWord(root, rootFlags);
  return record;
}

// Loads the kind's model into a new block of type M; null when the tree is missing.
template <class M>
M* LoadModel(const char16_t* path, const char16_t* const* names, uint32_t count) {
  M* model = Allocate<M>();
  // CreateVehicle leaves model->loaded untouched on failure, so freeing the bare block is enough.
  if (model && CreateVehicle(&model->loaded, path, names, count, model->nodes)) return model;
  Core().MemFree(nullptr, model);
  return nullptr;
}

// Gives back what a model block holds (its named nodes, model root and object) and frees it; null
// does nothing.
template <class M>
void Discard(M* model) {
  if (!model) return;
  // Nodes that were never matched stay null, which Release skips.
  for (RTInstance node : model->nodes) Release(node);
  Release(model->loaded.modelRoot);
  AnimObjectDestroy(model->loaded.object);
  Core().MemFree(nullptr, model);
}

RTFMatrix4x4 Grip(float x) {
  RTFMatrix4x4 grip;
  Mat4Identity(&grip);
  // A grip 1.0 up and 1.8 behind the gurney's origin; x ±0.4 gives the two sides, which HandsOnBar
  // carries into the driver's body space.
  Mat4SetTranslation(&grip, RTFVector3D{x, 1.0f, -1.8f, 0.0f});
  return grip;
}

}  // namespace

RTSuccess CreateVehicle(LoadedModel* model, const char16_t* path, const char16_t* const* names, uint32_t count,
                        RTInstance* namedNodes) {
  InstanceRef stored, storedRoot;
  // The stored instance and its root are held only while loading; the InstanceRefs give them back
  // on return.
  if (!Core().GetInstanceByName(nullptr, path, stored.out(), 0) || !stored.get() ||
      !plain_scene_tree::GetRootNode(stored.get(), storedRoot.out()) || !storedRoot.get())
    return kRTFailure;
  TeskAnimObject* object = AnimObjectCreate();
  RTInstance root = nullptr;
  if (!object || !LoadVehicleSceneTree(*object, storedRoot.get(), &root)) {
    AnimObjectDestroy(object);
    return kRTFailure;
  }
  // model is written only after loading succeeded, so a failure leaves it as it was.
  SetTreeBounds(*object, root);
  model->object = object;
  model->modelRoot = root;
  for (RTInstance node : ListItems<RTInstanceRecord>(object->objectNodes)) {
    const uint32_t index = NameIndex(node, names, count);
    if (index == count) continue;
    // When two nodes carry the same name, the earlier match is released and the later one kept.
    Release(namedNodes[index]);
    namedNodes[index] = node;
    Core().ResolveHandle(nullptr, node);
  }
  return kRTSuccess;
}

RTSuccess CreateWheelchair(VehicleRecord** record) {
  *record = nullptr;
  auto* model = LoadModel<WheelchairModel>(kWheelchairTree, kWheelchairNames, kWheelchairNodes);
  VehicleRecord* made = model ? NewRecord(kWheelchairKind, model, model->loaded.modelRoot) : nullptr;
  if (!made) {
    Discard(model);
    return kRTFailure;
  }
  // Seat 0 at the chair's origin; seat 1 slightly up and forward of it.
  return WithSeats(made, made->root, RTFVector3D{}, RTFVector3D{0.0f, 0.1f, 0.2f, 0.0f}, record);
}

RTSuccess CreateGurney(VehicleRecord** record) {
  *record = nullptr;
  auto* model = LoadModel<GurneyModel>(kGurneyTree, kGurneyNames, kGurneyNodes);
  VehicleRecord* made = model ? NewRecord(kGurneyKind, model, model->loaded.modelRoot) : nullptr;
  if (!made) {
    Discard(model);
    return kRTFailure;
  }
  // Seats hang on the gurney's body node when it was found, else on the record's root.
  RTInstance body = model->nodes[kGurneyBody] ? model->nodes[kGurneyBody] : made->root;
  // Seat 0 at -2.4 along the heading matches VehicleSegmentLength for the gurney driver. On
  // failure WithSeats has already destroyed the record and model.
  if (!WithSeats(made, body, RTFVector3D{0.0f, 0.0f, -2.4f, 0.0f}, RTFVector3D{0.0f, 0.0f, -0.6f, 0.0f}, record))
    return kRTFailure;
  // Turns the second seat half a turn, so it faces backward.
  scene_node::SetEulerAngles(made->positions[1].node, 0.0f, kPi, 0.0f);
  model->leftGrip = Grip(0.4f);
  model->rightGrip = Grip(-0.4f);
  const RTFVector3D origin{};
  // The body is brought back to its parent's origin after the seats are placed under it.
  scene_node::SetTranslation(body, &origin);
  tesk_scene_node::ApplyMovement(body);
  return kRTSuccess;
}

RTSuccess CreateAmbulanceVehicle(VehicleRecord** record) {
  *record = nullptr;
  auto* model = LoadModel<AmbulanceModel>(kAmbulanceTree, kAmbulanceNames, kAmbulanceNodes);
  InstanceRef root;
  VehicleRecord* made = nullptr;
  // The ambulance gets a fresh root of its own with the model root as its child; the InstanceRef's
  // hold ends on return and the record keeps its own through NewRecord.
  if (model && Core().CreateInstanceByString(nullptr, tesk_scene_node::kClassName, root.out(), 0, 1) && root.get() &&
      scene_node::AddChild(root.get(), model->loaded.modelRoot))
    made = NewRecord(kAmbulanceKind, model, root.get());
  if (!made) {
    Discard(model);
    return kRTFailure;
  }
  model->state = 1;
  // Both seats are children of the model root, not of the fresh root.
  return WithSeats(made, model->loaded.modelRoot, RTFVector3D{-0.022f, 0.0f, -2.346f, 0.0f},
                   RTFVector3D{0.201f, 0.756f, 0.625f, 0.0f}, record);
}

RTSuccess CreateCarryVehicle(VehicleRecord** record) {
  *record = nullptr;
  auto* link = Allocate<CarryLink>();
  InstanceRef root;
  VehicleRecord* made = nullptr;
  if (link && Core().CreateInstanceByString(nullptr, tesk_scene_node::kClassName, root.out(), 0, 1) && root.get())
    made = NewRecord(kCarryKind, link, root.get(), kCarryRootFlags);
  // The carry kind has no model, so only seat 0 is made, under the record's own root.
  if (!made || !MakeSeat(made->positions[0], made->root, RTFVector3D{0.032f, 0.0f, 0.561f, 0.0f})) {
    // With a record, DestroyVehicle frees the link through CarryLinkOf; without one, the link
    // block is freed directly.
    if (made)
      DestroyVehicle(made);
    else
      Core().MemFree(nullptr, link);
    return kRTFailure;
  }
  *record = made;
  return kRTSuccess;
}

void DestroyVehicle(VehicleRecord* record) {
  if (!record) return;
  // Each seat's attached instance and node are given back before the model, the root and the
  // record itself.
  for (VehiclePosition& seat : record->positions) {
    Release(seat.attached);
    Release(seat.node);
  }
  // Each accessor that yields a block has that block released.
  if (auto* wheelchair = WheelchairOf(*record)) Discard(wheelchair);
  if (auto* gurney = GurneyOf(*record)) Discard(gurney);
  if (auto* ambulance = AmbulanceOf(*record)) Discard(ambulance);
  if (auto* link = CarryLinkOf(*record)) Core().MemFree(nullptr, link);
  Release(record->root);
  Core().MemFree(nullptr, record);
}

}  // namespace tesk::actor
