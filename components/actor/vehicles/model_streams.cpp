/*
 * Writes a wheelchair's, gurney's or ambulance's model block to a stream and reads it back. Each
 * writer puts the version word first, then the block's values in a fixed order. Each reader checks
 * the version, reads every value into locals, and copies them into the record only once all reads
 * have succeeded. Reading an active ambulance also puts it back into the room under its root.
 */
#include "model_streams.h"

#include <algorithm>
#include <iterator>

#include "actor_frame.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/stream_values.h"
#include "vehicle_models.h"
#include "vehicle_nodes.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// Written before every block; readers accept any nonzero value in its place.
constexpr uint32_t kVersion = 1;

// Fails when the word can't be read or is zero; any other version is read as this layout.
bool ReadVersion(RTInstance stream) {
  uint32_t version = 0;
  return StreamReadUIntUnchecked(stream, &version) && version != 0;
}

}  // namespace

RTSuccess StreamWheelchairModelOut(RTInstance, VehicleRecord* vehicle, RTInstance stream) {
  const WheelchairModel* chair = vehicle ? WheelchairOf(*vehicle) : nullptr;
  return chair && StreamWriteUInt(stream, kVersion) && StreamWriteBytes(stream, chair->values, sizeof chair->values)
             ? kRTSuccess
             : kRTFailure;
}

RTSuccess StreamWheelchairModelIn(RTInstance, VehicleRecord* vehicle, RTInstance stream) {
  WheelchairModel* chair = vehicle ? WheelchairOf(*vehicle) : nullptr;
  // Read into a zeroed local first, so a stream that ends early leaves the chair's values as they
  // were.
  decltype(WheelchairModel::values) values = {};
  if (!chair || !ReadVersion(stream) || !StreamReadBytes(stream, values, sizeof values)) return kRTFailure;
  std::copy(std::begin(values), std::end(values), chair->values);
  return kRTSuccess;
}

RTSuccess StreamGurneyModelOut(RTInstance, VehicleRecord* vehicle, RTInstance stream) {
  const GurneyModel* gurney = vehicle ? GurneyOf(*vehicle) : nullptr;
  return gurney && StreamWriteUInt(stream, kVersion) && StreamWriteMatrix4(stream, gurney->matrix) &&
                 StreamWriteMatrix4(stream, gurney->leftGrip) && StreamWriteMatrix4(stream, gurney->rightGrip) &&
                 StreamWriteBytes(stream, gurney->values, sizeof gurney->values)
             ? kRTSuccess
             : kRTFailure;
}

RTSuccess StreamGurneyModelIn(RTInstance, VehicleRecord* vehicle, RTInstance stream) {
  GurneyModel* gurney = vehicle ? GurneyOf(*vehicle) : nullptr;
  // All three matrices and the values go into locals, so a failure partway leaves the gurney
  // untouched.
  RTFMatrix4x4 matrix, left, right;
  decltype(GurneyModel::values) values = {};
  if (!gurney || !ReadVersion(stream) || !StreamReadMatrix4(stream, &matrix) || !StreamReadMatrix4(stream, &left) ||
      !StreamReadMatrix4(stream, &right) || !StreamReadBytes(stream, values, sizeof values))
    return kRTFailure;
  gurney->matrix = matrix;
  gurney->leftGrip = left;
  gurney->rightGrip = right;
  std::copy(std::begin(values), std::end(values), gurney->values);
  return kRTSuccess;
}

RTSuccess StreamAmbulanceModelOut(RTInstance, VehicleRecord* vehicle, RTInstance stream) {
  const AmbulanceModel* ambulance = vehicle ? AmbulanceOf(*vehicle) : nullptr;
  return ambulance && StreamWriteUInt(stream, kVersion) && StreamWriteByte(stream, ambulance->state)
             ? kRTSuccess
             : kRTFailure;
}

RTSuccess StreamAmbulanceModelIn(RTInstance self, VehicleRecord* vehicle, RTInstance stream) {
  AmbulanceModel* ambulance = vehicle ? AmbulanceOf(*vehicle) : nullptr;
  uint32_t state = 0;
  // The byte is widened into a 32-bit word before it is stored as the state.
  if (!ambulance || !ReadVersion(stream) || !StreamReadByte(stream, &state)) return kRTFailure;
  ambulance->state = state;
  const RTFMatrix4x4* local = nullptr;
  // An inactive ambulance, or one whose root has no local matrix, keeps only its state and still
  // counts as read.
  if (!vehicle->active || !scene_node::GetLocalMatrix(vehicle->root, &local) || !local) return kRTSuccess;
  // Out of the room it may stand in first, so that showing it puts it in one room only.
  const RTFVector3D at = TranslationOf(*local);
  LeaveContainerRoom(vehicle->root);
  // The read succeeds or fails as showing the ambulance does.
  return kivo::actor::ShowAmbulance(self, &at);
}

}  // namespace tesk::actor
