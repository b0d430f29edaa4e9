/*
 * Draws the world-space overlays under a character: ActorDrawing checks the actor and matrices,
 * then inside one InWorld bracket sets blending and draws the shadow square and, for staff, the
 * disposition ring, both as textured ground quads. Textures are loaded from resources on first
 * need and kept in the controller data; the shadow's first load also brings in the staff heads.
 * After that come the player's effects and, with the debug flag, the debug view.
 */
#include "actor_drawing.h"

#include <cstdint>
#include <iterator>
#include <optional>

#include "kivo/rasterizer/screen_space.h"
#include "kivo/scene/scene_node_calls.h"
#include "resource_texture.h"
#include "script_attributes.h"
#include "staff_heads.h"
#include "tesk/game_slots.h"
#include "world_overlays.h"

namespace tesk::actor {

namespace {

namespace r = kivo::rasterizer;

constexpr float kShadowHeight = 0.015f;
constexpr float kShadowHalfSize = 0.5f;
constexpr float kRingHeight = 0.02f;
constexpr float kRingHalfSize = 0.4f;

struct DispositionBand {
  int32_t below;  // the band holds dispositions under this value
  uint8_t r, g, b;
};
// The ring's colour by "dispToPlayer": -200 and less the darkest, 400 and more the lightest.
constexpr DispositionBand kDispositionBands[] = {
    {-199, 0, 16, 57},   {-100, 0, 77, 133},    {0, 0, 134, 205},       {100, 0, 174, 255},
    {200, 140, 197, 232}, {300, 206, 221, 232}, {INT32_MAX, 254, 237, 233}};

const RTFMatrix4x4* WorldMatrixOf(RTInstance node) {
  const RTFMatrix4x4* world = nullptr;
  return node && kivo::scene_node::GetWorldMatrix(node, &world) ? world : nullptr;
}

float CurrentTime(RTInstance game) {
  varno::RTVarnoConstantValue now{};
  game::call::GetCurrentTime(game, &now);
  return now.value.real;
}

// A textured square on the ground of the model frame at the height, depth writes off around it.
void DrawGroundQuad(RTInstance rasterizer, uint32_t texture, float height, float half) {
  r::EnableDepthWrite(rasterizer, 0);
  r::BindTexture(rasterizer, texture);
  r::BeginPrimitive(rasterizer, r::kBatchQuads);
  // The corners run around the square at plus and minus half in x and z, each with its texture
  // corner, so the whole image covers it.
  r::TexCoord(rasterizer, 0, 0.0f, 0.0f);
  r::Vertex3(rasterizer, -half, height, half);
  r::TexCoord(rasterizer, 0, 0.0f, 1.0f);
  r::Vertex3(rasterizer, -half, height, -half);
  r::TexCoord(rasterizer, 0, 1.0f, 1.0f);
  r::Vertex3(rasterizer, half, height, -half);
  r::TexCoord(rasterizer, 0, 1.0f, 0.0f);
  r::Vertex3(rasterizer, half, height, half);
  r::EndPrimitive(rasterizer);
  r::EnableDepthWrite(rasterizer, r::kDepthWritesOn);
}

// The shadow image on first need, and with it the staff's heads into the library's cache (once).
bool EnsureShadow(ActorControllerData& actor) {
  if (actor.shadowTexture) return true;
  if (!TextureFromResource(actor.rasterizer, game::kClassName, u"PPL_SHADOW",
                           u"RTTeskActor... Couldn't load disp shadow image from resource!", &actor.shadowTexture))
    return false;
  // Placed after the early return, the staff heads load only with the shadow's first successful
  // load.
  LoadStaffHeads(actor.rasterizer);
  return true;
}

// The disposition ring under a staff member; false when its image cannot be had. A staffer without
// a "dispToPlayer" gets no ring.
bool DrawDispositionRing(ActorControllerData& actor, const RTTeskActorWrapper& w) {
  if (!actor.circleTexture &&
      !TextureFromResource(actor.rasterizer, kivo::actor::kClassName, u"DISP_CIRCLE",
                           u"RTTeskActor... Couldn't load disp circle image from resource!", &actor.circleTexture))
    return false;
  const std::optional<int32_t> disposition = ReadNumber(actor, w.ScriptObject, u"dispToPlayer");
  if (!disposition) return true;
  const DispositionBand* band = std::begin(kDispositionBands);
  while (*disposition >= band->below && band + 1 != std::end(kDispositionBands)) ++band;
  r::SetColor(actor.rasterizer, band->r / 255.0f, band->g / 255.0f, band->b / 255.0f);
  DrawGroundQuad(actor.rasterizer, actor.circleTexture, kRingHeight, kRingHalfSize);
  return true;
}

}  // namespace

RTSuccess ActorDrawing(RTInstance self, RTInstance cameraNode, RTTeskActorWrapper* w) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !w) return kRTFailure;
  // An invisible actor or a controller without a game succeeds without drawing.
  if (!actor->game || !w->Visible) return kRTSuccess;
  RTInstance rasterizer = actor->rasterizer;
  const RTFMatrix4x4* camera = WorldMatrixOf(cameraNode);
  const RTFMatrix4x4* body = WorldMatrixOf(w->BodyNode);
  if (!camera || !body) return kRTFailure;
  const float now = CurrentTime(actor->game);
  // An avoid priority of 0 marks the player.
  const bool player = w->AvoidPriority == 0;
  bool drawn = true;
  InWorld(rasterizer, *camera, *body, [&] {
    r::EnableCulling(rasterizer, 0);
    r::EnableTexturing(rasterizer, 1);
    r::EnableBlending(rasterizer, 1);
    r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
    // The shadow is drawn before the ring so the ring blends over it; a failure skips the ring.
    drawn = EnsureShadow(*actor);
    if (drawn) DrawGroundQuad(rasterizer, actor->shadowTexture, kShadowHeight, kShadowHalfSize);
    if (drawn && w->Staffer) drawn = DrawDispositionRing(*actor, *w);
    r::EnableTexturing(rasterizer, 0);
    r::EnableBlending(rasterizer, 0);
    r::EnableCulling(rasterizer, 1);
  });
  // A failed image skips the player effects and the debug view.
  if (!drawn) return kRTFailure;
  if (player) DrawPlayerEffects(self, *actor, *camera, *body, now);
  r::EnableBlending(rasterizer, 0);
  // The debug view's points are in world coordinates, hence the identity world matrix.
  InWorld(rasterizer, *camera, r::kIdentityMatrix, [&] {
    if (actor->debug) DrawDebugView(*actor, *w);
  });
  return kRTSuccess;
}

}  // namespace tesk::actor
