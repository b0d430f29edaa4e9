#include "aoi_rings.h"

#include <optional>

#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/matrix.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

constexpr float kSpinRate = 0.2f;
constexpr float kInnerScale = 0.75f;
constexpr float kSpriteShare = 0.22265625f;  // 57 / 256 of the powers image
constexpr float kOuterHeight = 0.002f;
constexpr float kInnerHeight = 0.0028f;
constexpr float kSpriteHeight = 0.0031f;
// Where each slot's sprite sits, in radii on the floor (x, z).
constexpr float kSlotPlaces[3][2] = {{0.0f, -0.71875f}, {-0.6328125f, 0.3515625f}, {0.625f, 0.3515625f}};

// The square at the height under the pushed world matrix, its picture read from the texture
// coordinate array, cut to the floor.
void DrawOnFloor(RTInstance rasterizer, const FloorSquare& square, float height,
                 const std::vector<FloorTriangle>* floor) {
  const FloorPieces pieces = SquareOnFloor(square, height, floor);
  if (pieces.triangles.empty()) return;
  const auto points = static_cast<uint32_t>(pieces.points.size());
  r::SetVertexArray(rasterizer, pieces.points.data(), points);
  r::SetTexCoordArray(rasterizer, pieces.coordinates.data(), points);
  r::DrawIndexedTriangles(rasterizer, static_cast<uint32_t>(pieces.triangles.size() / 3), pieces.triangles.data());
}

// A ring's picture, whole, on the square of half-size `half` about the rings' centre.
void DrawRing(RTInstance rasterizer, float half, float height, const std::vector<FloorTriangle>* floor) {
  DrawOnFloor(rasterizer, FloorSquare{-half, -half, half, half, 0.0f, 0.0f, 1.0f, 1.0f}, height, floor);
}

// The floor of the room the player stands in, in the rings' frame (`toRings` takes a world point
// there); none when he stands in no room with a floor plan, where nothing tells the floor apart.
std::optional<std::vector<FloorTriangle>> FloorUnder(const RTTeskActorWrapper& player, const RTFMatrix4x4& toRings) {
  kivo::InstanceRef room;
  const RTFVector2D* outline = nullptr;
  const uint32_t* corners = nullptr;
  uint32_t points = 0, indices = 0;
  if (!player.RootNode || !Core().IsKindOfByName(nullptr, player.RootNode, kivo::tesk_scene_node::kClassName) ||
      !kivo::tesk_scene_node::GetNodeRoom(player.RootNode, room.out()) || !room.get() ||
      !kivo::room::GetFloorPlan(room.get(), &outline, &points, &corners, &indices) || !outline || !corners ||
      indices < 3)
    return std::nullopt;
  std::vector<FloorTriangle> floor;
  for (uint32_t i = 0; i + 2 < indices; i += 3) {
    FloorTriangle triangle{};
    for (uint32_t k = 0; k < 3; ++k) {
      if (corners[i + k] >= points) return std::nullopt;
      // The plan holds (x, -z).
      const RTFVector2D& at = outline[corners[i + k]];
      RTFVector3D local{};
      kivo::Mat4TransformPoint(toRings, RTFVector3D{at.x, 0.0f, -at.y, 1.0f}, &local);
      triangle.corners[k] = RTFVector2D{local.x, local.z};
    }
    floor.push_back(triangle);
  }
  return floor;
}

}  // namespace

AoiSpin& RingSpin() {
  static AoiSpin spin{};
  return spin;
}

RTSuccess DrawAOIQuad(GamePrivateData& game, RTInstance rasterizer, float radius, int32_t sprite, uint32_t slot,
                      const std::vector<FloorTriangle>* floor) {
  if (sprite < 0 || static_cast<size_t>(sprite) >= kAoiCellCount || slot >= 3) return kRTSuccess;
  const float cx = kSlotPlaces[slot][0] * radius;
  const float cz = kSlotPlaces[slot][1] * radius;
  const float h = radius * kSpriteShare;
  const AoiCell cell = game.library->aoiCells[sprite];
  const float d = kSpriteShare;
  r::BindTexture(rasterizer, game.textures.aoiPowers);
  r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  DrawOnFloor(rasterizer, FloorSquare{cx - h, cz - h, cx + h, cz + h, cell.u, cell.v, cell.u + d, cell.v + d},
              kSpriteHeight, floor);
  return kRTSuccess;
}

namespace method {

RTSuccess RenderAOI(RTInstance self, RTInstance rasterizer) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  if (game->securityViewActive) return kRTSuccess;
  const kivo::List* actors = game->lists.actorList;
  const RTTeskActorWrapper* player =
      actors && actors->first ? static_cast<const RTTeskActorWrapper*>(actors->first->data) : nullptr;
  const RTFMatrix4x4* body = nullptr;
  const RTFMatrix4x4* camera = nullptr;
  if (!player || !player->BodyNode || !kivo::scene_node::GetWorldMatrix(player->BodyNode, &body) || !body) return kRTFailure;
  if (!game->environment.cameraNode || !kivo::scene_node::GetWorldMatrix(game->environment.cameraNode, &camera) || !camera)
    return kRTFailure;
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  // The rings keep the player's place but not its heading, and turn with the game clock.
  RTFMatrix4x4 placed = *body;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) placed.m[row][column] = row == column ? 1.0f : 0.0f;
  AoiSpin& spin = RingSpin();
  const float clock = static_cast<float>(game->gameClock);
  spin.angle += (clock - spin.lastTime) * kSpinRate;
  spin.lastTime = clock;
  RTFMatrix4x4 turn{};
  kivo::Mat4RotationY(&turn, spin.angle);
  RTFMatrix4x4 world{};
  kivo::Mat4Multiply(turn, placed, &world);
  // The rings lie on the floor of the player's room: no part of them past its walls or its edge.
  RTFMatrix4x4 toRings{};
  const std::optional<std::vector<FloorTriangle>> floor =
      kivo::Mat4Inverse(world, &toRings) ? FloorUnder(*player, toRings) : std::nullopt;
  const std::vector<FloorTriangle>* under = floor ? &*floor : nullptr;
  r::PushViewMatrix(rasterizer, camera);
  r::PushWorldMatrix(rasterizer, &world);
  r::EnableBlending(rasterizer, 1);
  if (game->tuning.aoiAdditive)
    r::SetBlendFunc(rasterizer, r::kOne, r::kOne);
  else
    r::SetBlendFunc(rasterizer, r::kOneMinusSourceAlpha, r::kSourceAlpha);
  r::EnableDepthTest(rasterizer, 1);
  r::EnableDepthWrite(rasterizer, 0);
  r::SelectTextureUnit(rasterizer, 0);
  r::EnableTexturing(rasterizer, 1);
  // The pictures are read through the coordinates given with the corners: without the array every
  // corner would take the one current coordinate, a single texel over the whole square.
  r::EnableTexCoordArray(rasterizer, 1);
  r::BindTexture(rasterizer, game->textures.aoiOuter);
  const float radius = game->tuning.aoiRadius;
  DrawRing(rasterizer, radius, kOuterHeight, under);
  const float inner = radius * 0.5f * kInnerScale;
  r::EnableDepthTest(rasterizer, 1);
  r::BindTexture(rasterizer, game->textures.aoiInner);
  DrawRing(rasterizer, inner, kInnerHeight, under);
  for (uint32_t slot = 0; slot < 3; ++slot)
    DrawAOIQuad(*game, rasterizer, inner, game->equippedPowers[slot].index, slot, under);
  r::EnableTexCoordArray(rasterizer, 0);
  r::PopWorldMatrix(rasterizer);
  r::PopViewMatrix(rasterizer);
  r::EnableDepthTest(rasterizer, 1);
  r::EnableTexturing(rasterizer, 0);
  r::EnableBlending(rasterizer, 0);
  r::SetDepthFunc(rasterizer, r::kLess);
  r::EnableDepthWrite(rasterizer, 1);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(GetAOIRadius) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !result) return kRTFailure;
  result->type = varno::kTypeReal;
  result->value.real = game->tuning.aoiRadius;
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
