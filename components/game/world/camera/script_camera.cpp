// The script's camera methods: they store targets and rates, which the frame advances. Angles
// cross the script boundary in degrees and live in the free camera's axes in radians; times are
// the game clock.
#include <cmath>

#include "camera_frame.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/varno_controller/varno_controller_calls.h"

namespace tesk::game::method {

namespace {

// kTurn is 2π and kInversePi is 1/π.
constexpr double kPi = 3.14159265;
constexpr double kTurn = 6.2831853;
constexpr double kInversePi = 0.31830988654751274;

// Radians(90) gives about 1.5707963.
float Radians(float degrees) { return static_cast<float>(degrees * kPi * (1.0 / 180.0)); }
// Degrees(1.5707963) gives about 90.
float Degrees(float radians) { return static_cast<float>(180.0 * radians * kInversePi); }
// A rate that moves `from` to `to` over the seconds; 0 for no time at all (the lerp then only
// takes its target at the next frame).
float RateOver(double from, double to, float seconds) {
  // Going from 0 to 10 over 2 seconds gives a rate of 5 per second.
  return seconds != 0.0f ? static_cast<float>((to - from) / seconds) : 0.0f;
}

// The game clock, a double, is stored as float end and last times. The frame's StepCameraLerp then
// advances the lerp from these values.
void StartLerp(CameraLerp& lerp, const GamePrivateData& game, float target, float rate, float seconds) {
  lerp.target = target;
  lerp.rate = rate;
  lerp.endTime = static_cast<float>(game.gameClock + seconds);
  lerp.lastTime = static_cast<float>(game.gameClock);
  lerp.active = 1;
}

RTSuccess WriteReal(Cell* result, float value) {
  // With no result cell nothing is written and the call fails.
  if (!result) return kRTFailure;
  result->value.real = value;
  return kRTSuccess;
}

FreeCameraAxis& Axis(GamePrivateData& game, FreeCameraAxisIndex index) { return game.freeCamera.axes[index]; }

}  // namespace

TESK_GAME_SCRIPT_METHOD(ScreenFadeToColor) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const RTFVector3D* colour = read.Vector(0);
  const std::optional<float> alpha = read.Real(1);
  const std::optional<float> time = read.Real(2);
  // All three arguments are needed; if any one is missing the fade is left untouched.
  if (!game || !colour || !alpha || !time) return kRTFailure;
  const float target[4] = {colour->x, colour->y, colour->z, *alpha};
  const float seconds = *time;
  for (int i = 0; i < 4; ++i) {
    // Each of the four channels (red, green, blue, alpha) gets its own rate from its current fade
    // value. Alpha going from 0 to 1 over 0.5 seconds gives a rate of 2.
    game->fadeRate[i] = RateOver(game->fadeColor[i], target[i], seconds);
    game->fadeTarget[i] = target[i];
  }
  game->fadeEndTime = static_cast<float>(game->gameClock + seconds);
  game->fadeLastTime = static_cast<float>(game->gameClock);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraShake) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<float> amplitude = read.Real(0);
  const std::optional<float> seconds = read.Real(1);
  // Unlike the other methods, only a refused read fails here. A missing amplitude or time counts
  // as 0.
  if (!game || read.refused()) return kRTFailure;
  game->shakeAmplitude = amplitude.value_or(0.0f);
  game->shakeEndTime = static_cast<float>(game->gameClock + seconds.value_or(0.0f));
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraGetPosition) {
  GamePrivateData* game = RecordOf(self);
  // The value written is the position lerp's current point, the point FollowScript centres on when
  // no actor is attached.
  if (!game || !result || !result->value.vector) return kRTFailure;
  *result->value.vector = game->positionLerp.current;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraSetPosition) {
  GamePrivateData* game = RecordOf(self);
  const RTFVector3D* position = Arguments(__func__, count, arguments).Vector(0);
  if (!game || !position) return kRTFailure;
  // The point jumps at once. Its y is stored, but the frame uses only x and z.
  game->positionLerp.current = *position;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraLerpToPosition) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const RTFVector3D* position = read.Vector(0);
  const std::optional<float> time = read.Real(1);
  if (!game || !position || !time) return kRTFailure;
  PositionLerp& lerp = game->positionLerp;
  const RTFVector3D& target = *position;
  const float seconds = *time;
  // Only x and z get rates. With x at 0, a target x of 6 and 3 seconds, the x rate is 2 per
  // second.
  lerp.rate =
      RTFVector3D{RateOver(lerp.current.x, target.x, seconds), 0.0f, RateOver(lerp.current.z, target.z, seconds), 0.0f};
  lerp.endTime = static_cast<float>(game->gameClock + seconds);
  lerp.lastTime = static_cast<float>(game->gameClock);
  lerp.target = target;
  lerp.active = 1;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraAttachToUser) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  // With cameraReleased at 0, UpdateCameraFrame follows the player. Any attached actor is dropped.
  game->freeCameraMode = 1;
  game->cameraReleased = 0;
  game->cameraAttachActor = 0;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraDetachFromUser) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  game->freeCameraMode = 0;
  // Released without free mode sends the frame to FollowScript. The rotate flags are cleared as
  // well.
  game->cameraReleased = 1;
  game->cameraAttachActor = 0;
  game->cameraRotateLeft = game->cameraRotateRight = 0;
  const kivo::List* actors = game->lists.actorList;
  RTFVector3D player;
  // The scripted point starts at the player's x and z so that the camera does not jump when it
  // detaches. The old w is kept.
  if (actors && actors->first && ActorPosition(static_cast<RTTeskActorWrapper*>(actors->first->data), &player))
    game->positionLerp.current = RTFVector3D{player.x, 0.0f, player.z, game->positionLerp.current.w};
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraAttachToActor) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  ScriptObject actor = read.Object(0);
  if (!game || read.refused()) return kRTFailure;
  void* wrapper = nullptr;
  // On any failed lookup the failure is reported and the attach state is left unchanged.
  if (!actor || !game->actorComponent ||
      !kivo::varno_controller::FindNativeRecord(game->actorComponent, actor, &wrapper) || !wrapper) {
    Report(u"Couldn't retrieve wrapper for actor to attach camera to!");
    return kRTFailure;
  }
  // While this flag is set, FollowScript centres on this actor, and UpdateCameraFrame never uses
  // user panning.
  game->cameraAttachActor = 1;
  game->cameraAttachWrapper = static_cast<RTTeskActorWrapper*>(wrapper);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraGetPitch) {
  GamePrivateData* game = RecordOf(self);
  // Pitch is stored in radians and returned in degrees.
  return game ? WriteReal(result, Degrees(Axis(*game, kPitchAxis).position)) : kRTFailure;
}

TESK_GAME_SCRIPT_METHOD(CameraGetYaw) {
  GamePrivateData* game = RecordOf(self);
  return game ? WriteReal(result, Degrees(Axis(*game, kYawAxis).position)) : kRTFailure;
}

TESK_GAME_SCRIPT_METHOD(CameraSetPitch) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<float> degrees = Arguments(__func__, count, arguments).Real(0);
  if (!game || !degrees) return kRTFailure;
  // The axis position is set directly, without starting a lerp.
  Axis(*game, kPitchAxis).position = Radians(*degrees);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraSetYaw) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<float> degrees = Arguments(__func__, count, arguments).Real(0);
  if (!game || !degrees) return kRTFailure;
  Axis(*game, kYawAxis).position = Radians(*degrees);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraLerpToPitch) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<float> degrees = read.Real(0);
  const std::optional<float> time = read.Real(1);
  if (!game || !degrees || !time) return kRTFailure;
  // This is the same conversion as Radians, but done in double before the cast.
  const float target = static_cast<float>(*degrees * kPi / 180.0);
  const float seconds = *time;
  StartLerp(game->pitchLerp, *game, target, RateOver(Axis(*game, kPitchAxis).position, target, seconds), seconds);
  return kRTSuccess;
}

// The shorter way round: both angles are first brought within one turn (keeping their signs).
TESK_GAME_SCRIPT_METHOD(CameraLerpToYaw) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<float> degrees = read.Real(0);
  const std::optional<float> time = read.Real(1);
  if (!game || !degrees || !time) return kRTFailure;
  FreeCameraAxis& yaw = Axis(*game, kYawAxis);
  const float seconds = *time;
  // fmod keeps the sign, so -450 degrees (about -7.854 radians) becomes about -1.5708.
  const float target = static_cast<float>(std::fmod(*degrees * kPi / 180.0, kTurn));
  const float from = static_cast<float>(std::fmod(static_cast<double>(yaw.position), kTurn));
  const double d = static_cast<double>(target) - from;
  float rate = 0.0f;
  if (seconds != 0.0f) {
    rate = static_cast<float>(d / seconds);
    // When the difference is more than half a turn, the lerp goes the other way. From 0.1 to 6.0
    // radians over 1 second, d is 5.9, so the rate is -(6.2831853 - 5.9), about -0.38 per second,
    // turning down past 0.
    if (std::fabs(d) > kPi) rate = static_cast<float>((d > 0 ? -1.0 : 1.0) * (kTurn - std::fabs(d)) / seconds);
  }
  // The axis takes the wrapped angle that d was measured from, and its velocity and acceleration
  // are cleared.
  yaw.position = from;
  yaw.velocity = 0.0f;
  yaw.acceleration = 0.0f;
  StartLerp(game->yawLerp, *game, target, rate, seconds);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraGetZoom) {
  GamePrivateData* game = RecordOf(self);
  return game ? WriteReal(result, game->cameraZoom) : kRTFailure;
}

TESK_GAME_SCRIPT_METHOD(CameraSetZoom) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<float> zoom = Arguments(__func__, count, arguments).Real(0);
  if (!game || !zoom) return kRTFailure;
  // The zoom is the distance BackAlongZ moves back along the camera's z axis.
  game->cameraZoom = *zoom;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(CameraLerpToZoom) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<float> zoom = read.Real(0);
  const std::optional<float> time = read.Real(1);
  if (!game || !zoom || !time) return kRTFailure;
  const float target = *zoom;
  const float seconds = *time;
  // The rate is measured from the current zoom, so a lerp started mid-way runs from wherever the
  // zoom is now.
  StartLerp(game->zoomLerp, *game, target, RateOver(game->cameraZoom, target, seconds), seconds);
  return kRTSuccess;
}

}  // namespace tesk::game::method
