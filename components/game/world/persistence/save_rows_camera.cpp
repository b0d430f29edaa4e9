// The camera's block (from 0xa09), in file order:
//   float zoom, float height, byte released (the camera no longer follows the player)
//   vector pan target, vector scripted position
//   position lerp: float end time, vector rate, vector target, float last time, byte active
//   pitch lerp: float rate, float end time, float target, float last time, byte active
//   float the free camera's pitch (radians)                                   from 0x10000
//   float the free camera's yaw (radians): the turn the player gave the view     from 0x10204
//   yaw lerp and zoom lerp, each as the pitch lerp
//   byte attached to an actor, then u32 that actor's place in the actor list when attached
//   colour fade colour, colour fade rates, float fade end time, float fade last time,
//   colour fade target, float shake end time, float shake amplitude, byte user control
//   float fade colour alpha, float fade rate alpha, float fade target alpha  from 0xb04
// The reader fills a copy of the camera's fields and stores it only once the block is read whole.
#include <algorithm>

#include "game_context.h"
#include "save_io.h"
#include "save_rows.h"

namespace tesk::game {

namespace {

struct CameraFields {
  float zoom;
  float height;
  uint32_t released;
  RTFVector3D pan;
  PositionLerp position;
  CameraLerp pitch;
  float freePitch;
  float freeYaw;
  CameraLerp yaw;
  CameraLerp zoomLerp;
  uint32_t attached;
  uint32_t attachedIndex;
  float fadeColor[4];
  float fadeRate[4];
  float fadeEndTime;
  float fadeLastTime;
  float fadeTarget[4];
  float shakeEndTime;
  float shakeAmplitude;
  uint32_t userControl;
};

// Every field in file order, written or read by `io`.
template <class Io>
bool Visit(Io& io, CameraFields& c, uint32_t version) {
  const auto lerp = [&](CameraLerp& l) {
    return io.Float(l.rate) && io.Float(l.endTime) && io.Float(l.target) && io.Float(l.lastTime) && io.Byte(l.active);
  };
  return io.Float(c.zoom) && io.Float(c.height) && io.Byte(c.released) && io.Vector(c.pan) &&
         io.Vector(c.position.current) && io.Float(c.position.endTime) && io.Vector(c.position.rate) &&
         io.Vector(c.position.target) && io.Float(c.position.lastTime) && io.Byte(c.position.active) &&
         lerp(c.pitch) && (version < kSaveFreePitch || io.Float(c.freePitch)) &&
         (version < kSaveFreeYaw || io.Float(c.freeYaw)) && lerp(c.yaw) && lerp(c.zoomLerp) &&
         io.Byte(c.attached) && (!c.attached || io.U32(c.attachedIndex)) && io.Colour(c.fadeColor) &&
         io.Colour(c.fadeRate) && io.Float(c.fadeEndTime) && io.Float(c.fadeLastTime) && io.Colour(c.fadeTarget) &&
         io.Float(c.shakeEndTime) && io.Float(c.shakeAmplitude) && io.Byte(c.userControl) &&
         (version < kSaveFadeAlpha ||
          (io.Float(c.fadeColor[3]) && io.Float(c.fadeRate[3]) && io.Float(c.fadeTarget[3])));
}

CameraFields Gather(const GamePrivateData& game) {
  CameraFields c{};
  c.zoom = game.cameraZoom;
  c.height = game.cameraHeight;
  c.released = game.cameraReleased;
  c.pan = game.freeCameraPosition;
  c.position = game.positionLerp;
  c.pitch = game.pitchLerp;
  c.freePitch = game.freeCamera.axes[kPitchAxis].position;
  c.freeYaw = game.freeCamera.axes[kYawAxis].position;
  c.yaw = game.yawLerp;
  c.zoomLerp = game.zoomLerp;
  c.attached = game.cameraAttachActor;
  std::copy(std::begin(game.fadeColor), std::end(game.fadeColor), c.fadeColor);
  std::copy(std::begin(game.fadeRate), std::end(game.fadeRate), c.fadeRate);
  c.fadeEndTime = game.fadeEndTime;
  c.fadeLastTime = game.fadeLastTime;
  std::copy(std::begin(game.fadeTarget), std::end(game.fadeTarget), c.fadeTarget);
  c.shakeEndTime = game.shakeEndTime;
  c.shakeAmplitude = game.shakeAmplitude;
  c.userControl = game.freeCameraMode;
  return c;
}

void Store(GamePrivateData& game, const CameraFields& c, uint32_t version) {
  game.cameraZoom = c.zoom;
  game.cameraHeight = c.height;
  game.cameraReleased = c.released;
  game.freeCameraPosition = c.pan;
  game.positionLerp = c.position;
  game.pitchLerp = c.pitch;
  // An axis read from the file stands still at its place.
  const auto place = [&](FreeCameraAxisIndex index, float position) {
    FreeCameraAxis& axis = game.freeCamera.axes[index];
    axis.position = position;
    axis.acceleration = axis.velocity = 0.0f;
  };
  if (version >= kSaveFreePitch) place(kPitchAxis, c.freePitch);
  if (version >= kSaveFreeYaw) place(kYawAxis, c.freeYaw);
  game.yawLerp = c.yaw;
  game.zoomLerp = c.zoomLerp;
  // An index naming no character leaves the camera unattached.
  game.cameraAttachWrapper = c.attached ? ActorAt(game, c.attachedIndex) : nullptr;
  game.cameraAttachActor = game.cameraAttachWrapper ? 1 : 0;
  std::copy(std::begin(c.fadeColor), std::end(c.fadeColor), game.fadeColor);
  std::copy(std::begin(c.fadeRate), std::end(c.fadeRate), game.fadeRate);
  game.fadeEndTime = c.fadeEndTime;
  game.fadeLastTime = c.fadeLastTime;
  std::copy(std::begin(c.fadeTarget), std::end(c.fadeTarget), game.fadeTarget);
  game.shakeEndTime = c.shakeEndTime;
  game.shakeAmplitude = c.shakeAmplitude;
  game.freeCameraMode = c.userControl;
}

}  // namespace

bool WriteCamera(SaveContext& save) {
  if (!save.Has(kSaveCamera)) return true;
  CameraFields c = Gather(save.game);
  if (c.attached) {
    const int32_t index = ActorIndexOf(save.game, save.game.cameraAttachWrapper);
    if (index < 0) return false;
    c.attachedIndex = static_cast<uint32_t>(index);
  }
  SaveFieldWriter writer{save.stream};
  return Visit(writer, c, save.version);
}

bool ReadCamera(SaveContext& load) {
  if (!load.Has(kSaveCamera)) return true;
  CameraFields c = Gather(load.game);
  SaveFieldReader reader{load.stream};
  if (!Visit(reader, c, load.version)) return false;
  if (!load.checking) Store(load.game, c, load.version);
  return true;
}

}  // namespace tesk::game
