// The swinging doors: the five shower doors, which the script opens by their stall's handle, and
// the two bathroom stall doors, opened by index. A door swings about the vertical: its node's yaw.
#include "doors.h"
#include "environment.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/scene/scene_node_calls.h"

namespace tesk::game {

namespace {

// Opening subtracts this from the closed yaw, so a shower door that is closed at 0 targets about
// -2.967 radians, and a close call targets the closed yaw again.
constexpr float kShowerOpening = 2.9670597250000004f;  // 170 degrees
constexpr float kStallOpening = 1.5707963249999999f;   // 90 degrees
// Converts clock seconds since StartSwing into StepSwing's easing parameter t; at 1.0, t is simply
// the seconds since the swing began.
constexpr float kSwingRate = 1.0f;                     // one second from start to target

// Reads the game clock through GetCurrentTimeC; with no game record that call fails without
// writing, so the result stays 0.
float Now(RTInstance self) {
  float now = 0.0f;
  method::GetCurrentTimeC(self, &now);
  return now;
}

// The start is the current angle, not the closed one, so an open or close issued mid-swing eases
// on from wherever the door stands instead of jumping.
void StartSwing(DoorSwing& swing, float target, float now) {
  swing.startTime = now;
  swing.targetAngle = target;
  swing.startAngle = swing.currentAngle;
}

// t is recomputed from startTime on every call, so the pose depends only on the clock and not on
// how many frames ran; the write sets pitch and roll to 0 each time.
void StepSwing(DoorSwing& swing, RTInstance door, float now) {
  const float t = (now - swing.startTime) * kSwingRate;
  swing.currentAngle = EasedDoor(swing.startAngle, swing.targetAngle, t);
  kivo::scene_node::SetEulerAngles(door, 0.0f, swing.currentAngle, 0.0f);
}

// A negative script index arrives here as a large uint32, so it fails the bound like any index at
// or past kStallDoorCount.
StallDoor* StallDoorAt(GamePrivateData* game, uint32_t index) {
  return game && index < kStallDoorCount ? &game->environment.stallDoors[index] : nullptr;
}

// The shower stall keyed by the handle in the first argument; null for a node that is none.
ShowerStall* StallOfHandle(GamePrivateData& game, ScriptArguments read) {
  // The handle is used as a uint32 hash key; a missing argument, an unbuilt table or an unknown
  // key all give null, which the open and close calls then reject.
  void* stall = nullptr;
  const std::optional<int32_t> handle = read.Integer(0);
  if (!handle || !game.environment.showerTable ||
      !kivo::HashTableLookup(game.environment.showerTable, static_cast<uint32_t>(*handle), &stall))
    return nullptr;
  return static_cast<ShowerStall*>(stall);
}

}  // namespace

// The door's closed angle is its yaw.
RTSuccess DoorSwingSetup(GamePrivateData&, ShowerStall* stall) {
  if (!stall || !stall->door) return kRTFailure;
  float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;
  // Only the yaw is kept: pitch and roll are read and dropped, and StepSwing later writes them as
  // 0.
  kivo::scene_node::GetEulerAngles(stall->door, &pitch, &yaw, &roll);
  stall->swing = DoorSwing{yaw, yaw, yaw, yaw, 0.0f, 0};
  return kRTSuccess;
}

RTSuccess DoorSwingReset(GamePrivateData&, ShowerStall* stall) {
  if (!stall) return kRTFailure;
  DoorSwing& swing = stall->swing;
  // Closes the door at once rather than swinging it: start, target and current all equal
  // closedAngle, so later steps ease between equal angles.
  swing.currentAngle = swing.closedAngle;
  swing.targetAngle = swing.startAngle = swing.currentAngle;
  swing.startTime = 0.0f;
  swing.last = 0;
  return kRTSuccess;
}

RTSuccess ShowerDoorOpen(RTInstance self, ShowerStall* stall) {
  if (!stall || !stall->door) return kRTFailure;
  StartSwing(stall->swing, stall->swing.closedAngle - kShowerOpening, Now(self));
  return kRTSuccess;
}

RTSuccess ShowerDoorClose(RTInstance self, ShowerStall* stall) {
  if (!stall || !stall->door) return kRTFailure;
  StartSwing(stall->swing, stall->swing.closedAngle, Now(self));
  return kRTSuccess;
}

RTSuccess StallDoorOpen(RTInstance self, uint32_t index) {
  StallDoor* door = StallDoorAt(RecordOf(self), index);
  if (!door) return kRTFailure;
  StartSwing(door->swing, door->swing.closedAngle - kStallOpening, Now(self));
  return kRTSuccess;
}

RTSuccess StallDoorClose(RTInstance self, uint32_t index) {
  StallDoor* door = StallDoorAt(RecordOf(self), index);
  if (!door) return kRTFailure;
  StartSwing(door->swing, door->swing.closedAngle, Now(self));
  return kRTSuccess;
}

// Hold takes its own reference on each node and gives up the earlier one, so running this on every
// environment switch from SetEnvironmentC does not pile up references; a null node leaves the door
// null, and StallDoorsUpdate skips it.
void StallDoorsStartup(GamePrivateData& game) {
  EnvironmentState& environment = game.environment;
  Hold(environment.stallDoors[0].door, environment.nodes.maleStallDoor);
  Hold(environment.stallDoors[1].door, environment.nodes.femaleStallDoor);
}

void StallDoorsUpdate(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return;
  // One clock read serves every stall door in this frame.
  const float now = Now(self);
  for (StallDoor& door : game->environment.stallDoors)
    if (door.door) StepSwing(door.swing, door.door, now);
}

void UpdateDoorSwing(RTInstance self, ShowerStall* stall) {
  if (stall && stall->door) StepSwing(stall->swing, stall->door, Now(self));
}

void UpdateDoors(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return;
  MainEntranceDoorsUpdate(self);
  StallDoorsUpdate(self);
  // Shower stalls without a door node are skipped inside UpdateDoorSwing.
  for (ShowerStall& stall : game->environment.showers) UpdateDoorSwing(self, &stall);
}

namespace method {

// A node that is no shower stall changes nothing; success either way.
TESK_GAME_SCRIPT_METHOD(OpenShowerDoor) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ShowerDoorOpen(self, StallOfHandle(*game, Arguments(__func__, count, arguments)));
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CloseShowerDoor) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ShowerDoorClose(self, StallOfHandle(*game, Arguments(__func__, count, arguments)));
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(BathroomStallDoorOpen) {
  const std::optional<int32_t> index = Arguments(__func__, count, arguments).Integer(0);
  // A missing argument fails here; an index out of range fails in StallDoorAt.
  return index ? StallDoorOpen(self, static_cast<uint32_t>(*index)) : kRTFailure;
}

TESK_GAME_SCRIPT_METHOD(BathroomStallDoorClose) {
  const std::optional<int32_t> index = Arguments(__func__, count, arguments).Integer(0);
  return index ? StallDoorClose(self, static_cast<uint32_t>(*index)) : kRTFailure;
}

}  // namespace method

}  // namespace tesk::game
