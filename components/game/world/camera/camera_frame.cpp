/*
 * Each frame places the game's camera node. The free camera first takes the rotate flags as yaw
 * pushes and steps, and its pitch and yaw axes become the node's angles. The node's local matrix
 * then gives the starting translation, which one of three followers replaces: the player while the
 * camera is not released, the user's panning in free-camera mode with no attached actor, or else
 * the scripted lerps or an attached actor. A shake offset is added while the game clock has not
 * passed the shake's end time. FollowUserPanning zeroes the side and forward axes after reading
 * them, so those positions count as movement gathered since the last frame.
 */
#include "camera_frame.h"

#include "kivo/actor/actor_calls.h"
#include "kivo/camera/camera_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/random.h"

namespace tesk::game {

namespace {

constexpr float kRotatePush = 4.0f;
constexpr float kPanHeight = 2.0f;

void PushRotation(GamePrivateData& game) {
  // Outside the world and conversation screens the rotate flags are cleared, so they push no yaw
  // and stay off until something sets them again.
  if (game.ScreenMode != ScreenWorld && game.ScreenMode != ScreenConversation)
    game.cameraRotateLeft = game.cameraRotateRight = 0;
  // Left wins when both flags are set.
  if (game.cameraRotateLeft)
    FreeCameraPushYaw(&game.freeCamera, kRotatePush);
  else if (game.cameraRotateRight)
    FreeCameraPushYaw(&game.freeCamera, -kRotatePush);
}

// `at` plus the camera's z axis times the zoom, `height` added to y.
RTFVector3D BackAlongZ(const RTFMatrix4x4& m, float zoom, const RTFVector3D& at, float height) {
  // Row 2 of the matrix is the camera's z axis. With zoom 10, z axis (0, 0, 1), `at` (1, 0, 2) and
  // height 3, the result is (1, 3, 12).
  return RTFVector3D{at.x + m.m[2][0] * zoom, at.y + height + m.m[2][1] * zoom, at.z + m.m[2][2] * zoom, 1.0f};
}

RTTeskActorWrapper* Player(const GamePrivateData& game) {
  const kivo::List* actors = game.lists.actorList;
  // The player is the first entry of the actor list. An empty or missing list gives null, which
  // ActorPosition refuses, so *t keeps the node's own translation.
  return actors && actors->first ? static_cast<RTTeskActorWrapper*>(actors->first->data) : nullptr;
}

void FollowPlayer(const GamePrivateData& game, const RTFMatrix4x4& m, RTFVector3D* t) {
  RTFVector3D player;
  if (ActorPosition(Player(game), &player)) *t = BackAlongZ(m, game.cameraZoom, player, game.cameraHeight);
}

void FollowUserPanning(GamePrivateData& game, const RTFMatrix4x4& m, RTFVector3D* t) {
  FreeCameraAxis* axes = game.freeCamera.axes;
  RTFVector3D& pan = game.freeCameraPosition;
  const float side = axes[kSideAxis].position;
  const float forward = axes[kForwardAxis].position;
  // Side movement follows the matrix's x-axis row and forward movement its z-axis row, both kept
  // to x and z. With side 1 and x axis (0.6, 0, 0.8), x gains 0.6 and z gains 0.8.
  pan.x += m.m[0][0] * side;
  pan.z += m.m[0][2] * side;
  pan.x += m.m[2][0] * forward;
  pan.z += m.m[2][2] * forward;
  *t = BackAlongZ(m, game.cameraZoom, RTFVector3D{pan.x, 0.0f, pan.z, 1.0f}, kPanHeight);
  // Zeroed after use, so the next frame adds only what the axes gather after this point.
  axes[kSideAxis].position = 0.0f;
  axes[kForwardAxis].position = 0.0f;
}

void FollowScript(GamePrivateData& game, const RTFMatrix4x4& m, RTFVector3D* t) {
  const double clock = game.gameClock;
  FreeCameraAxis* axes = game.freeCamera.axes;
  // All lerps step before any value is read, so this frame's pitch, yaw, zoom and point are the
  // ones used.
  StepPositionLerp(&game.positionLerp, clock);
  StepCameraLerp(&game.pitchLerp, clock, &axes[kPitchAxis].position);
  StepCameraLerp(&game.yawLerp, clock, &axes[kYawAxis].position);
  StepCameraLerp(&game.zoomLerp, clock, &game.cameraZoom);
  RTFVector3D actor;
  // An attached actor overrides the position lerp. When his position can't be read, *t stays at
  // the node's current translation.
  if (game.cameraAttachActor) {
    if (ActorPosition(game.cameraAttachWrapper, &actor)) *t = BackAlongZ(m, game.cameraZoom, actor, game.cameraHeight);
    return;
  }
  const RTFVector3D& point = game.positionLerp.current;
  *t = BackAlongZ(m, game.cameraZoom, RTFVector3D{point.x, 0.0f, point.z, 1.0f}, game.cameraHeight);
}

void Shake(const GamePrivateData& game, RTFVector3D* t) {
  // Written as a negated <= so that a NaN end time also returns. Within the time window the shake
  // runs up to and including the end time.
  if (!(game.gameClock <= game.shakeEndTime)) return;
  // Each offset is (RandomReal() - 0.5) times the amplitude. The first draw goes to y, the second
  // to x and the third to z.
  const double d1 = (kivo::RandomReal() - 0.5) * game.shakeAmplitude;
  const double d2 = (kivo::RandomReal() - 0.5) * game.shakeAmplitude;
  const double d3 = (kivo::RandomReal() - 0.5) * game.shakeAmplitude;
  t->x = static_cast<float>(t->x + d2);
  t->y = static_cast<float>(t->y + d1);
  t->z = static_cast<float>(t->z + d3);
}

}  // namespace

bool ActorPosition(const RTTeskActorWrapper* wrapper, RTFVector3D* position) {
  // Where the actor is seen: his body's world place. A gurney driver's root stays at the gurney
  // while his body rides its seat behind it, and a rider's root hangs under a seat.
  const RTInstance node = wrapper ? (wrapper->BodyNode ? wrapper->BodyNode : wrapper->RootNode) : nullptr;
  const RTFMatrix4x4* world = nullptr;
  // False when there is no wrapper, no node or no world matrix; *position is then left unchanged.
  if (!node || !kivo::scene_node::GetWorldMatrix(node, &world) || !world) return false;
  *position = RTFVector3D{world->m[3][0], world->m[3][1], world->m[3][2], 1.0f};
  return true;
}

void UpdateCameraFrame(GamePrivateData& game, uint32_t frameStart) {
  PushRotation(game);
  // frameStart is in milliseconds, so 2500 steps the free camera at 2.5 seconds.
  StepFreeCamera(&game.freeCamera, static_cast<float>(frameStart * 0.001));
  const RTInstance node = game.environment.cameraNode;
  // Without a camera node the free camera has still stepped, but nothing is placed.
  if (!node) return;
  const FreeCameraAxis* axes = game.freeCamera.axes;
  // Roll is always 0.
  kivo::scene_node::SetEulerAngles(node, axes[kPitchAxis].position, axes[kYawAxis].position, 0.0f);
  if (game.environment.cameraLens)
    kivo::camera::SetFieldOfView(game.environment.cameraLens, game.environment.fieldOfView);
  const RTFMatrix4x4* local = nullptr;
  // The local matrix is read after the angles are set, so its axes reflect the new orientation.
  // Its row 3 is the translation used when no follower writes one.
  if (!kivo::scene_node::GetLocalMatrix(node, &local) || !local) return;
  const RTFMatrix4x4 m = *local;
  RTFVector3D t{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
  // The order matters: a camera that is not released always follows the player, whatever the
  // free-camera and attach flags say.
  if (!game.cameraReleased)
    FollowPlayer(game, m, &t);
  else if (game.freeCameraMode && !game.cameraAttachActor)
    FollowUserPanning(game, m, &t);
  else
    FollowScript(game, m, &t);
  Shake(game, &t);
  kivo::scene_node::SetTranslation(node, &t);
}

}  // namespace tesk::game
