// The vehicle methods of the game's script: each forwards to the actor component, where vehicles
// live, turning the script's handle into the vehicle record first (GetVehicleN). The ambulance
// methods report the actor component's outcome as 1 or 0 in the result cell and succeed. A missing
// handle cell stands for no vehicle: the adds then answer -1, and the accessors hand the actor
// component a null vehicle, which it reports; a cell of another type fails the method.
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/actor/vehicle_record.h"

namespace tesk::game::method {

namespace {

namespace actor = kivo::actor;

// The vehicle record of the handle in the argument cell; null for none.
VehicleRecord* VehicleArgument(const GamePrivateData& game, ScriptArguments& read, uint32_t index) {
  VehicleRecord* vehicle = nullptr;
  const std::optional<int32_t> handle = read.Integer(index);
  if (game.actorComponent && handle) actor::GetVehicleN(game.actorComponent, static_cast<uint32_t>(*handle), &vehicle);
  return vehicle;
}

using Add = RTSuccess (*)(RTInstance, const RTFVector3D*, uint32_t*);

RTSuccess AddVehicle(RTInstance self, ScriptArguments read, Cell* result, Add add) {
  GamePrivateData* game = RecordOf(self);
  const RTFVector3D* at = read.Vector(0);
  if (!game || !result || read.refused()) return kRTFailure;
  uint32_t handle = actor::kNoVehicle;
  if (!game->actorComponent || !at || !add(game->actorComponent, at, &handle)) handle = actor::kNoVehicle;
  result->value.word = handle;
  return kRTSuccess;
}

using Read = RTSuccess (*)(RTInstance, VehicleRecord*, RTFVector3D*);

// A vector of the vehicle into the result's block.
RTSuccess ReadVector(RTInstance self, ScriptArguments arguments, Cell* result, Read read) {
  GamePrivateData* game = RecordOf(self);
  VehicleRecord* vehicle = game ? VehicleArgument(*game, arguments, 0) : nullptr;
  if (!game || arguments.refused() || !game->actorComponent || !result || !result->value.vector) return kRTFailure;
  return read(game->actorComponent, vehicle, result->value.vector);
}

// An ambulance step on the actor component, its outcome in the result cell, 1 or 0; the method
// itself succeeds.
template <class Step>
RTSuccess OnAmbulance(RTInstance self, Cell* result, Step step) {
  const GamePrivateData* game = RecordOf(self);
  const bool done = game && game->actorComponent && step(game->actorComponent);
  if (result) result->value.number = done ? 1 : 0;
  return kRTSuccess;
}

}  // namespace

TESK_GAME_SCRIPT_METHOD(AddWheelchair) {
  return AddVehicle(self, Arguments(__func__, count, arguments), result, actor::AddWheelchair);
}

TESK_GAME_SCRIPT_METHOD(AddGurney) {
  return AddVehicle(self, Arguments(__func__, count, arguments), result, actor::AddGurney);
}

TESK_GAME_SCRIPT_METHOD(GetVehiclePosition) {
  return ReadVector(self, Arguments(__func__, count, arguments), result, actor::GetVehiclePositionC);
}

TESK_GAME_SCRIPT_METHOD(GetVehicleAheadVector) {
  return ReadVector(self, Arguments(__func__, count, arguments), result, actor::GetVehicleAheadVectorC);
}

TESK_GAME_SCRIPT_METHOD(GetVehicleRightVector) {
  return ReadVector(self, Arguments(__func__, count, arguments), result, actor::GetVehicleRightVectorC);
}

TESK_GAME_SCRIPT_METHOD(SetVehiclePosition) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  VehicleRecord* vehicle = VehicleArgument(*game, read, 0);
  const RTFVector3D* at = read.Vector(1);
  if (!at || read.refused() || !game->actorComponent) return kRTFailure;
  return actor::SetVehiclePositionC(game->actorComponent, vehicle, at);
}

TESK_GAME_SCRIPT_METHOD(VehicleLocalToWorld) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  VehicleRecord* vehicle = VehicleArgument(*game, read, 0);
  const RTFVector3D* local = read.Vector(1);
  if (!local || read.refused() || !game->actorComponent || !result || !result->value.vector) return kRTFailure;
  return actor::VehicleLocalToWorldC(game->actorComponent, vehicle, local, result->value.vector);
}

TESK_GAME_SCRIPT_METHOD(SetVehicleOrientation) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  VehicleRecord* vehicle = VehicleArgument(*game, read, 0);
  const std::optional<float> degrees = read.Real(1);
  if (read.refused() || !game->actorComponent) return kRTFailure;
  return actor::SetVehicleOrientationC(game->actorComponent, vehicle, degrees.value_or(0.0f));
}

// The kind is the record's first byte, signed; the result is left as it was without a vehicle.
TESK_GAME_SCRIPT_METHOD(GetVehicleType) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  const VehicleRecord* vehicle = VehicleArgument(*game, read, 0);
  if (read.refused() || !result) return kRTFailure;
  if (vehicle) result->value.number = static_cast<int8_t>(vehicle->kind);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(RemoveVehicle) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  VehicleRecord* vehicle = VehicleArgument(*game, read, 0);
  return read.refused() || !game->actorComponent ? kRTFailure : actor::RemoveVehicle(game->actorComponent, vehicle);
}

// The ambulance stands in the room at the point of the first cell.
TESK_GAME_SCRIPT_METHOD(ShowAmbulance) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const RTFVector3D* at = read.Vector(0);
  if (read.refused()) return kRTFailure;
  return OnAmbulance(self, result, [at](RTInstance actors) { return at && actor::ShowAmbulance(actors, at); });
}

TESK_GAME_SCRIPT_METHOD(HideAmbulance) { return OnAmbulance(self, result, actor::HideAmbulance); }

TESK_GAME_SCRIPT_METHOD(ResetAmbulance) { return OnAmbulance(self, result, actor::ResetAmbulance); }

}  // namespace tesk::game::method
