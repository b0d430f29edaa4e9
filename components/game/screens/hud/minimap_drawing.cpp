// Drawing the minimap into its screen rectangle: the current level's rooms seen from above through
// the camera placement C (flashing rooms pulse, a hovered one is brighter and names itself in the
// tool tip), the actors as coloured squares, then the level's part of the overlay image at half
// opacity. The projection and the viewport in force are put back after.
#include <algorithm>
#include <iterator>

#include "game_context.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/interpolate.h"
#include "kivo/support/list.h"
#include "kivo/support/matrix.h"
#include "minimap.h"
#include "minimap_tables.h"
#include "patient_list.h"
#include "pointer_shared.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

// Minus a quarter turn in radians about x, which points the minimap's view straight down.
constexpr float kLookDown = -1.5707964f;
// Factor on the RGB of a hovered room, and also the peak brightness of a flash.
constexpr float kHoverBrightness = 2.5f;
constexpr float kTipDelay = -5.0f;
// Pixels between the minimap's bottom edge and the tool tip: the tip's y is y + h + 2.
constexpr float kTipGap = 2.0f;
// Half the side of an actor's square, so each marker is 1 by 1 world units, raised 0.1 above the
// floor.
constexpr float kMarkerHalf = 0.5f;
constexpr float kMarkerHeight = 0.1f;
// Depth of the overlay quad, inside the -1 to 1 range that DrawOverlay's projection uses.
constexpr float kOverlayDepth = 0.2f;
constexpr float kOverlayColour[4] = {1.0f, 1.0f, 1.0f, 0.5f};
// Two triangles over corners ordered top-left, bottom-left, top-right, bottom-right; both the
// markers and the overlay use this order.
constexpr uint32_t kQuad[6] = {0, 1, 2, 2, 1, 3};

// The marker colours by the actor's kind word: the player, a doctor, a patient (by severity).
constexpr int32_t kPlayerKind = 0;
constexpr int32_t kDoctorKind = 1;
constexpr int32_t kPatientKind = 2;

// Only red, green and blue are scaled; alpha is kept.
void Brighten(float* colour, float k) {
  for (int i = 0; i < 3; ++i) colour[i] *= k;
}

// A flashing entry's brightness now: the phase flips once its half period has run (core clock),
// and the brightness rises from 1.0 to 2.5 in phase 1 and falls back in phase 0.
float FlashBrightness(MiniMapEntry& entry) {
  // Now() is scaled by 0.001 into the seconds that phaseTime holds.
  const float t = static_cast<float>(Now()) * 0.001f;
  // At most one flip per call. With halfPeriod 0.5 and phaseTime 10.0, a call at t = 10.5 flips
  // the phase and sets phaseTime to 10.5, so f restarts at 0. After a long pause the phase still
  // flips only once, so f stays below 1.
  if (entry.phaseTime + entry.halfPeriod <= t) {
    entry.flashPhase = entry.flashPhase ? 0 : 1;
    entry.phaseTime = t;
  }
  const float f = (t - entry.phaseTime) / entry.halfPeriod;
  return entry.flashPhase ? kivo::HermiteBlend(1.0f, kHoverBrightness, f) : kivo::HermiteBlend(kHoverBrightness, 1.0f, f);
}

void DrawRooms(GamePrivateData& game, int32_t x, int32_t tipY) {
  MiniMapState& state = game.miniMap;
  for (MiniMapEntry& entry : state.entries) {
    // The entries of the other levels are skipped, but they keep their flash phase until their
    // level is shown.
    if (entry.level != state.level) continue;
    float colour[4];
    // The colour is worked on as a copy, so brightening never builds up in the entry's stored
    // colour from one frame to the next.
    std::copy(std::begin(entry.colour), std::end(entry.colour), colour);
    // A flash takes precedence over hover brightness, but a hovered flashing room still shows its
    // tool tip.
    if (entry.flash)
      Brighten(colour, FlashBrightness(entry));
    else if (entry.hovered)
      Brighten(colour, kHoverBrightness);
    // The tip goes at the minimap's left edge, just below it; each hovered entry on the level
    // calls ShowToolTip.
    if (entry.hovered) ShowToolTip(game, x, tipY, entry.name, kTipDelay, 0);
    r::SetColorRGBAArray(game.rasterizer, colour);
    // The triangles index into the shared room vertex array that DrawMiniMap sets just before
    // calling DrawRooms.
    r::DrawPrimitive(game.rasterizer, entry.triangles);
  }
}

void MarkerColour(GamePrivateData& game, const RTTeskActorWrapper& actor, float* colour) {
  // Grey is the colour for any other kind word; for a patient, SeverityColour overwrites it using
  // the script's problem_severity, which is 0 when unset.
  RTFColorRGB severity{0.5f, 0.5f, 0.5f, 1.0f};
  if (actor.AvoidPriority == kPlayerKind) severity = {1.0f, 1.0f, 1.0f, 1.0f};
  if (actor.AvoidPriority == kDoctorKind) severity = {0.0f, 0.0f, 1.0f, 1.0f};
  if (actor.AvoidPriority == kPatientKind)
    SeverityColour(NumberOrZero(game, static_cast<ScriptObject>(actor.ScriptObject), u"problem_severity"), &severity);
  colour[0] = severity.r;
  colour[1] = severity.g;
  colour[2] = severity.b;
  colour[3] = 1.0f;
}

void DrawActors(GamePrivateData& game) {
  // Actors that are null, invisible, without a root node or without a world matrix are skipped.
  for (RTTeskActorWrapper* actor : kivo::ListItems<RTTeskActorWrapper>(game.lists.actorList)) {
    const RTFMatrix4x4* world = nullptr;
    if (!actor || !actor->Visible || !actor->RootNode || !kivo::scene_node::GetWorldMatrix(actor->RootNode, &world) ||
        !world)
      continue;
    // The translation row gives the actor's world x and z; its height is dropped, because the view
    // looks straight down.
    const float px = world->m[3][0], pz = world->m[3][2];
    const RTFVector3D corners[4] = {{px - kMarkerHalf, kMarkerHeight, pz - kMarkerHalf, 0.0f},
                                    {px - kMarkerHalf, kMarkerHeight, pz + kMarkerHalf, 0.0f},
                                    {px + kMarkerHalf, kMarkerHeight, pz - kMarkerHalf, 0.0f},
                                    {px + kMarkerHalf, kMarkerHeight, pz + kMarkerHalf, 0.0f}};
    float colour[4];
    MarkerColour(game, *actor, colour);
    r::SetColorRGBAArray(game.rasterizer, colour);
    // This replaces the room vertex array, so the rooms must be drawn before the markers, as
    // DrawMiniMap does.
    r::SetVertexArray(game.rasterizer, corners, 4);
    r::DrawIndexedTriangles(game.rasterizer, 2, kQuad);
  }
}

// C: the rotation that looks down, placed at the centre (cx, 0, cz).
void MiniMapCamera(const GamePrivateData& game, RTFMatrix4x4* camera) {
  // The rotation is built first, then its translation row is overwritten with the centre (cx, 0,
  // cz); MiniMapWorldPoint inverts the same matrix.
  kivo::Mat4RotationX(camera, kLookDown);
  camera->m[3][0] = game.miniMapCenter[0];
  camera->m[3][1] = 0.0f;
  camera->m[3][2] = game.miniMapCenter[1];
  camera->m[3][3] = 1.0f;
}

void DrawOverlay(GamePrivateData& game, float w, float h) {
  RTInstance raster = game.rasterizer;
  RTFMatrix4x4 identity;
  kivo::Mat4Identity(&identity);
  // Pixel space over the viewport, with left 0, top 0, right w and bottom h, so the corners below
  // map straight onto the minimap's rectangle.
  r::SetProjection(raster, 0.0f, 0.0f, -1.0f, w, h, 1.0f);
  r::PushViewMatrix(raster, &identity);
  r::PushWorldMatrix(raster, &identity);
  const RTFVector3D corners[4] = {{0.0f, 0.0f, kOverlayDepth, 0.0f},
                                  {0.0f, h, kOverlayDepth, 0.0f},
                                  {w, 0.0f, kOverlayDepth, 0.0f},
                                  {w, h, kOverlayDepth, 0.0f}};
  r::SetColorRGBAArray(raster, kOverlayColour);
  r::SetVertexArray(raster, corners, 4);
  r::EnableLighting(raster, 0);
  r::EnableDepthTest(raster, 0);
  r::EnableBlending(raster, 1);
  r::SetBlendFunc(raster, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  r::SelectTextureUnit(raster, 0);
  r::BindTexture(raster, game.miniMap.overlayTexture);
  r::EnableTexturing(raster, 1);
  // This rasterizer draws a texture coordinate array only while the array is switched on.
  r::EnableTexCoordArray(raster, 1);
  // The level's texture coordinates choose its part of the overlay image, so each level shows only
  // its own plan.
  r::SetTexCoordArray(raster, kMiniMapLevels[game.miniMap.level].texCoords, 4);
  r::DrawIndexedTriangles(raster, 2, kQuad);
  // Both switches go off again, so that the next untextured draws, such as the rooms and markers
  // of the next frame, are not textured.
  r::EnableTexCoordArray(raster, 0);
  r::EnableTexturing(raster, 0);
  // These pops match the pushes above; the projection is put back by DrawMiniMap.
  r::PopWorldMatrix(raster);
  r::PopViewMatrix(raster);
}

}  // namespace

RTSuccess DrawMiniMap(RTInstance self, float x, float y, float w, float h) {
  GamePrivateData* game = RecordOf(self);
  // Without a rasterizer or a built minimap this draws nothing, yet still returns success.
  if (!game || !game->rasterizer || !game->miniMap.built) return kRTSuccess;
  MiniMapState& state = game->miniMap;
  RTInstance raster = game->rasterizer;
  const MiniMapLevel& level = kMiniMapLevels[state.level];
  // While miniMapOverride is set, the scale and centre are left as they are instead of being taken
  // from the level table.
  if (!game->miniMapOverride) {
    // The narrow flag comes from the load. For level 1 loaded on a screen narrower than 1024, the
    // scale is 0.65 instead of 0.5.
    game->miniMapScale = state.narrow[state.level] ? level.scaleNarrow : level.scale1024;
    std::copy(std::begin(level.center), std::end(level.center), game->miniMapCenter);
  }
  const int32_t left = static_cast<int32_t>(x), top = static_cast<int32_t>(y);
  const int32_t width = static_cast<int32_t>(w), height = static_cast<int32_t>(h);
  // The rectangle is stored for MiniMapWorldPoint, which maps pointer positions against the last
  // draw.
  state.x = static_cast<uint32_t>(left);
  state.y = static_cast<uint32_t>(top);
  state.width = static_cast<uint32_t>(width);
  state.height = static_cast<uint32_t>(height);
  r::EnableLighting(raster, 0);
  r::EnableDepthTest(raster, 0);
  // The viewport's y counts from the bottom. With a screen height of 768, top 500 and height 200,
  // it is 68.
  r::SetViewport(raster, left, static_cast<int32_t>(game->screenHeight) - top - height, width, height);
  float saved[6];
  // The projection in force is saved, so it can be put back after the minimap.
  r::GetProjection(raster, &saved[0], &saved[1], &saved[2], &saved[3], &saved[4], &saved[5]);
  const float s = game->miniMapScale;
  // The box spans w times s world units across. With w = 200 and s = 0.5 it runs from -50 to 50,
  // with top positive and bottom negative.
  state.box = {-(w / 2) * s, (w / 2) * s, (h / 2) * s, -(h / 2) * s, -1.0f, 1.0f};
  r::SetProjection(raster, state.box.left, state.box.top, state.box.nearZ, state.box.right, state.box.bottom,
                   state.box.farZ);
  // The camera is kept in the state, because the pointer mapping needs the same placement.
  MiniMapCamera(*game, &state.camera);
  kivo::Mat4Identity(&state.world);
  r::PushViewMatrix(raster, &state.camera);
  r::PushWorldMatrix(raster, &state.world);
  r::EnableBlending(raster, 1);
  r::SetBlendFunc(raster, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  r::SetRenderSwitchA(raster, 0);
  r::SetRenderSwitchB(raster, 0);
  r::SetRenderSwitchC(raster, 0);
  r::SetRenderSwitchD(raster, 0);
  // One array holds the vertices of every room on every level; each entry's triangle list picks
  // out its own vertices.
  r::SetVertexArray(raster, state.vertices.data(), static_cast<uint32_t>(state.vertices.size()));
  DrawRooms(*game, left, static_cast<int32_t>(y + h + kTipGap));
  // Blending is turned off so the actor squares draw opaque.
  r::EnableBlending(raster, 0);
  DrawActors(*game);
  r::PopWorldMatrix(raster);
  r::PopViewMatrix(raster);
  // The overlay goes last, at half opacity, over both the rooms and the markers.
  DrawOverlay(*game, w, h);
  r::SetProjection(raster, saved[0], saved[1], saved[2], saved[3], saved[4], saved[5]);
  // The full-screen viewport is restored, because the minimap narrowed it to its own rectangle.
  r::SetViewport(raster, 0, 0, static_cast<int32_t>(game->screenWidth), static_cast<int32_t>(game->screenHeight));
  // Left as every HUD piece leaves the rasterizer.
  r::EnableBlending(raster, 0);
  r::SetColor(raster, 1.0f, 1.0f, 1.0f);
  r::EnableLighting(raster, 1);
  r::EnableDepthTest(raster, 1);
  return kRTSuccess;
}

}  // namespace tesk::game
