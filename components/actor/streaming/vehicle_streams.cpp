// The vehicles block of a saved game. All values little-endian; a matrix is 16 floats column by
// column (m00, m10, m20, m30, m01, ...).
//
// Block:
//   u32 version           1; 2 and above are refused
//   entry                 the ambulance (its kind must be 2)
//   u32 count             vehicles of the pool, checked against the bytes left
//   count x {u32 kind, matrix root, entry}
//                         in pool order: 0 wheelchair, 1 gurney (2 is refused: one ambulance only);
//                         the vehicle is made at the matrix's translation, then its entry is read
// Entry:
//   u32 version           2; 3 and above are refused
//   u32 kind              the record's kind, sign-widened; it must be the record's own
//   u8 active
//   matrix root           the root's world matrix (zeros without a root), read as its local matrix
//   u32 users             read and dropped: the users count themselves in again as they take seats
//   4 x {u32 state, matrix seat}
//                         each seat's state and its node's local matrix (zeros without a node); every
//                         seat with a node is read back free, at the matrix
//   model block           wheelchair, gurney or ambulance (model_streams.h)
//   u8 has object         from version 2
//   u32 object            when has object is 1: the script object's reference in the VM's snapshot;
//                         its "fVehicle" attribute gets the vehicle's handle, and a vehicle whose
//                         object lacks it keeps no object
// The fixed part of an entry is read whole before the record changes.
#include "vehicle_streams.h"

#include <vector>

#include "actor_state.h"
#include "ambulance.h"
#include "game_link.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "kivo/support/raise.h"
#include "kivo/support/stream_values.h"
#include "model_streams.h"
#include "ordered_reads.h"
#include "ordered_writes.h"
#include "varno/scripting_calls.h"
#include "vehicle_methods.h"
#include "vehicle_models.h"
#include "vehicle_pool.h"
#include "vehicle_pooling.h"
#include "walkable_meshes.h"

namespace tesk::actor {

namespace {

using namespace kivo;
using namespace kivo::actor;
namespace scripting = varno::scripting;

constexpr uint32_t kBlockVersion = 1;
constexpr uint32_t kEntryVersion = 2;
constexpr uint32_t kFirstEntryWithObject = 2;
constexpr uint32_t kMatrixBytes = 64;
constexpr uint32_t kEntryFixedBytes = 4 + 4 + 1 + kMatrixBytes + 4 + kVehiclePositions * (4 + kMatrixBytes);
constexpr uint32_t kSmallestModelBytes = 4 + sizeof(WheelchairModel::values);
constexpr uint32_t kSmallestPoolEntryBytes = 4 + kMatrixBytes + kEntryFixedBytes + kSmallestModelBytes;

constexpr char16_t kNoGame[] = u"RTTeskActor::StreamVehiclesIn(): Unable to get the TeskGame instance.";
constexpr char16_t kNewerBlock[] = u"RTTeskActor::StreamVehiclesIn(): Stream version is newer then the reader.";
constexpr char16_t kNewerEntry[] = u"RTTeskActor::StreamVehicleIn(): Stream version is newer then the reader.";
constexpr char16_t kSecondAmbulance[] =
    u"RTTeskActor::StreamVehiclesIn(): There should only be one ambulance instance.";
constexpr char16_t kUnreadBlock[] = u"RTTeskActor::StreamVehiclesIn(): Unable to read the vehicles block.";

uint32_t Widened(uint8_t code) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(code))); }

RTFMatrix4x4 WorldOrZeros(RTInstance node) {
  const RTFMatrix4x4* world = nullptr;
  return node && scene_node::GetWorldMatrix(node, &world) && world ? *world : RTFMatrix4x4{};
}

RTFMatrix4x4 LocalOrZeros(RTInstance node) {
  const RTFMatrix4x4* local = nullptr;
  return node && scene_node::GetLocalMatrix(node, &local) && local ? *local : RTFMatrix4x4{};
}

RTSuccess ModelOut(RTInstance self, const VehicleRecord& vehicle, RTInstance stream) {
  auto* record = const_cast<VehicleRecord*>(&vehicle);
  switch (vehicle.kind) {
    case kWheelchairKind:
      return StreamWheelchairModelOut(self, record, stream);
    case kGurneyKind:
      return StreamGurneyModelOut(self, record, stream);
    case kAmbulanceKind:
      return StreamAmbulanceModelOut(self, record, stream);
    case kCarryKind:
      return kRTSuccess;
  }
  return kRTFailure;
}

RTSuccess ModelIn(RTInstance self, VehicleRecord& vehicle, RTInstance stream) {
  switch (vehicle.kind) {
    case kWheelchairKind:
      return StreamWheelchairModelIn(self, &vehicle, stream);
    case kGurneyKind:
      return StreamGurneyModelIn(self, &vehicle, stream);
    case kAmbulanceKind:
      return StreamAmbulanceModelIn(self, &vehicle, stream);
    default:
      return kRTFailure;
  }
}

// The fixed part of an entry as read.
struct EntryFixed {
  uint32_t version = 0;
  uint32_t kind = 0;
  uint32_t active = 0;
  RTFMatrix4x4 root{};
  RTFMatrix4x4 seats[kVehiclePositions]{};
};

bool ReadFixed(RTInstance stream, EntryFixed* entry) {
  if (!StreamHolds(stream, kEntryFixedBytes - 4)) return false;
  uint32_t users = 0;
  OrderedReads in{stream};
  in.U32(entry->kind).Byte(entry->active).Matrix(entry->root).U32(users);
  for (RTFMatrix4x4& seat : entry->seats) {
    uint32_t state = 0;
    in.U32(state).Matrix(seat);
  }
  return in.ok;
}

// The record placed, emptied and its seats freed as the entry says.
void Apply(RTInstance self, VehicleRecord& vehicle, const EntryFixed& entry) {
  if (vehicle.kind == kAmbulanceKind) ResetAmbulance(self);
  vehicle.active = entry.active;
  if (vehicle.root) {
    scene_node::SetLocalMatrix(vehicle.root, &entry.root);
    tesk_scene_node::ApplyMovement(vehicle.root);
  }
  vehicle.users = 0;
  for (uint32_t seat = 0; seat < kVehiclePositions; ++seat) {
    VehiclePosition& position = vehicle.positions[seat];
    if (!position.node) continue;
    position.state = kPositionFree;
    scene_node::SetLocalMatrix(position.node, &entry.seats[seat]);
  }
}

// The object's "fVehicle" takes the vehicle's handle; false when the object has no such number.
bool PointBack(const ActorControllerData& actor, VehicleRecord& vehicle, scripting::Symbol object) {
  varno::RTVarnoConstantValue value{};
  value.type = varno::kTypeNumber;
  value.value.number = static_cast<int32_t>(HandleOf(const_cast<ActorControllerData&>(actor), &vehicle));
  return actor.script && actor.vm &&
         scripting::SymbolWriteAttribute(actor.script, static_cast<scripting::VM>(actor.vm), object, u"fVehicle",
                                         scripting::kWholeAttribute, &value);
}

// Scratch records of each kind, with model blocks of their own, that a check reads entries into:
// no one sees them, and an ambulance among them is not active, so its model part shows nothing.
class ScratchVehicles {
 public:
  ScratchVehicles() {
    Make(kWheelchairKind, &chair_);
    Make(kGurneyKind, &gurney_);
    Make(kAmbulanceKind, &ambulance_);
  }
  VehicleRecord& Of(uint32_t kind) { return records_[kind]; }

 private:
  void Make(VehicleKind kind, void* model) {
    records_[kind].kind = kind;
    records_[kind].model = model;
  }
  WheelchairModel chair_{};
  GurneyModel gurney_{};
  AmbulanceModel ambulance_{};
  VehicleRecord records_[kAmbulanceKind + 1]{};
};

// One entry into the record, whose kind it must carry. A check (`checking`, into a scratch record)
// reads the same and refuses the same but places nothing and takes no script object: it only sees
// that a reference names an object of the snapshot.
RTSuccess StreamVehicleIn(RTInstance self, const ActorControllerData& actor, VehicleRecord& vehicle,
                          RTInstance stream, bool checking) {
  EntryFixed entry;
  if (!StreamReadUInt(stream, &entry.version)) return kRTFailure;
  if (entry.version > kEntryVersion) {
    RaiseText(kNewerEntry);
    return kRTFailure;
  }
  if (!ReadFixed(stream, &entry)) return kRTFailure;
  if (entry.kind != Widened(vehicle.kind)) {
    RaiseFormatted(kLevelError, u"RTTeskActor::StreamVehicleIn(): An entry of kind %d for a vehicle of kind %d.",
                   static_cast<int32_t>(entry.kind), static_cast<int32_t>(vehicle.kind));
    return kRTFailure;
  }
  if (!checking) Apply(self, vehicle, entry);
  if (!ModelIn(self, vehicle, stream)) return kRTFailure;
  if (entry.version < kFirstEntryWithObject) return kRTSuccess;
  uint32_t has = 0;
  scripting::Symbol object = nullptr;
  OrderedReads in{stream};
  in.Byte(has);
  if (has) {
    in.Then([&] { return actor.script && scripting::VNStreamObjectReferenceIn(actor.script, stream, &object); });
    if (!checking) in.Then([&] { return scripting::VNPatchObject(actor.script, &object); });
    if (in.ok && !object) {
      RaiseText(u"RTTeskActor::StreamVehicleIn(): The vehicle's script object is not in the saved game.");
      return kRTFailure;
    }
  }
  if (!in.ok) return kRTFailure;
  if (!checking) HoldVehicleObject(actor, vehicle, object && PointBack(actor, vehicle, object) ? object : nullptr);
  return kRTSuccess;
}

bool IsPooledKind(uint32_t kind) { return kind == kWheelchairKind || kind == kGurneyKind; }

// A vehicle of the kind at the translation; its record, or null (reported) when none was made.
VehicleRecord* MakePooled(RTInstance self, uint32_t kind, const RTFMatrix4x4& root) {
  const RTFVector3D at{root.m[3][0], root.m[3][1], root.m[3][2], 0.0f};
  uint32_t handle = kNoVehicle;
  if (kind == kWheelchairKind && !AddWheelchair(self, &at, &handle))
    RaiseText(u"RTTeskActor::StreamVehiclesIn(): Unable to stream in wheelchair.");
  else if (kind == kGurneyKind && !AddGurney(self, &at, &handle))
    RaiseText(u"RTTeskActor::StreamVehiclesIn(): Unable to stream in gurney.");
  VehicleRecord* vehicle = nullptr;
  GetVehicleN(self, handle, &vehicle);
  return vehicle;
}

// The block read into the ambulance and new pooled vehicles (each also noted in `made`), or, with
// `scratch`, checked against its records: then nothing is made or changed.
RTSuccess ReadBlock(RTInstance self, const ActorControllerData& actor, RTInstance stream,
                    std::vector<VehicleRecord*>& made, ScratchVehicles* scratch) {
  uint32_t version = 0;
  if (!StreamReadUInt(stream, &version)) return kRTFailure;
  if (version > kBlockVersion) {
    RaiseText(kNewerBlock);
    return kRTFailure;
  }
  VehicleRecord* ambulance = scratch ? &scratch->Of(kAmbulanceKind) : actor.ambulance;
  if (!ambulance) {
    RaiseText(u"RTTeskActor::StreamVehiclesIn(): There is no ambulance to read into.");
    return kRTFailure;
  }
  if (!StreamVehicleIn(self, actor, *ambulance, stream, scratch != nullptr)) return kRTFailure;
  uint32_t count = 0;
  if (!StreamReadUInt(stream, &count)) return kRTFailure;
  if (!StreamHolds(stream, uint64_t{count} * kSmallestPoolEntryBytes)) {
    RaiseFormatted(kLevelError, u"RTTeskActor::StreamVehiclesIn(): %u vehicles do not fit in the stream.", count);
    return kRTFailure;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t kind = 0;
    RTFMatrix4x4 root;
    if (!StreamReadUInt(stream, &kind) || !StreamReadMatrix4(stream, &root)) return kRTFailure;
    if (kind == kAmbulanceKind) {
      RaiseText(kSecondAmbulance);
      return kRTFailure;
    }
    if (!IsPooledKind(kind)) {
      RaiseFormatted(kLevelError, u"RTTeskActor::StreamVehiclesIn(): Unknown vehicle kind %d.",
                     static_cast<int32_t>(kind));
      return kRTFailure;
    }
    VehicleRecord* vehicle = scratch ? &scratch->Of(kind) : MakePooled(self, kind, root);
    if (!vehicle) return kRTFailure;
    if (!scratch) made.push_back(vehicle);
    if (!StreamVehicleIn(self, actor, *vehicle, stream, scratch != nullptr)) return kRTFailure;
  }
  return kRTSuccess;
}

}  // namespace

RTSuccess StreamVehicleOut(RTInstance self, const VehicleRecord* vehicle, RTInstance stream) {
  const ActorControllerData* actor = StateOf(self);
  if (!actor || !vehicle) return kRTFailure;
  OrderedWrites out{stream};
  out.U32(kEntryVersion).U32(Widened(vehicle->kind)).Byte(vehicle->active).Matrix(WorldOrZeros(vehicle->root));
  out.U32(vehicle->users);
  for (const VehiclePosition& seat : vehicle->positions) out.U32(Widened(seat.state)).Matrix(LocalOrZeros(seat.node));
  if (!out.ok || !ModelOut(self, *vehicle, stream)) return kRTFailure;
  const auto object = static_cast<varno::scripting::Symbol>(vehicle->scriptObject);
  if (!StreamWriteByte(stream, object ? 1 : 0)) return kRTFailure;
  return !object || (actor->script && scripting::VNStreamObjectReferenceOut(actor->script, stream, object))
             ? kRTSuccess
             : kRTFailure;
}

RTSuccess StreamVehiclesOut(RTInstance self, RTInstance stream) {
  const ActorControllerData* actor = StateOf(self);
  // The floor's queued tiles are made before the save, as the load makes its floor whole.
  if (actor && actor->walkableMeshes) actor->walkableMeshes->MakeAllQueued();
  if (!actor || !StreamWriteUInt(stream, kBlockVersion) || !StreamVehicleOut(self, actor->ambulance, stream) ||
      !StreamWriteUInt(stream, actor->vehicles->count))
    return kRTFailure;
  for (const VehicleRecord* vehicle : ListItems<VehicleRecord>(actor->vehicles))
    if (!StreamWriteUInt(stream, Widened(vehicle->kind)) || !StreamWriteMatrix4(stream, WorldOrZeros(vehicle->root)) ||
        !StreamVehicleOut(self, vehicle, stream))
      return kRTFailure;
  return kRTSuccess;
}

RTSuccess StreamVehiclesIn(RTInstance self, RTInstance stream) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  if (!EnsureGame(*actor)) {
    RaiseText(kNoGame);
    return kRTFailure;
  }
  RemoveAllVehicles(self);
  // The pool read comes back with handles from 1 in its order, whatever game ran before: a save
  // right after the load writes the handles that the loaded file gave the vehicles' objects.
  RestartEmptyPool(*actor);
  std::vector<VehicleRecord*> made;
  if (ReadBlock(self, *actor, stream, made, nullptr)) return kRTSuccess;
  for (VehicleRecord* vehicle : made) RemoveVehicle(self, vehicle);
  RaiseText(kUnreadBlock);
  return kRTFailure;
}

RTSuccess StreamVehiclesCheck(RTInstance self, RTInstance stream) {
  const ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  ScratchVehicles scratch;
  std::vector<VehicleRecord*> made;
  if (ReadBlock(self, *actor, stream, made, &scratch)) return kRTSuccess;
  RaiseText(kUnreadBlock);
  return kRTFailure;
}

}  // namespace tesk::actor
