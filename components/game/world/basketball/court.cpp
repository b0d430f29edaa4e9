// Setting up the court after an environment load: the ball object made from the hoop node (its
// mesh's triangles, in the hoop's frame), the walls of the room the hoop stands in, as high as the
// recorded throws fly, and the ball node (its mesh's radius), and given back with the environment
// and the game.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "basketball.h"
#include "game_context.h"
#include "kivo/scene/poly_model_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/geometry.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/matrix.h"
#include "kivo/support/vector.h"
#include "shot_file.h"

namespace tesk::game {

namespace {

constexpr float kDefaultRadius = 0.12f;

// The node's mesh, when it carries one.
kivo::InstanceRef MeshOf(RTInstance node) {
  kivo::InstanceRef entity;
  if (!kivo::scene_node::GetEntity(node, entity.out()) || !entity.get() ||
      !Core().IsKindOfByName(nullptr, entity.get(), kivo::poly_model::kClassName))
    return kivo::InstanceRef();
  return entity;
}

// The triangle of three of the court's vertices with its plane, along (B - A) x (C - A); one without
// area is left out.
void AddTriangle(BasketballCourt& court, uint32_t a, uint32_t b, uint32_t c) {
  const std::vector<RTFVector3D>& v = court.vertices;
  RTFVector3D normal{};
  kivo::Vec3Cross(kivo::Vec3Subtract(v[b], v[a]), kivo::Vec3Subtract(v[c], v[a]), &normal);
  if (!(kivo::Vec3Normalize(&normal) > kivo::kNormalizeFloor)) return;
  court.collisionTriangles.push_back(HoopTriangle{{a, b, c}, kivo::Plane{normal, kivo::Vec3Dot(normal, v[a])}});
}

// The hoop's vertices and triangles; a triangle with a corner past the vertices is left out.
void ReadHoop(RTInstance hoop, BasketballCourt& court) {
  const kivo::InstanceRef mesh = MeshOf(hoop);
  RTFVector3D* vertices = nullptr;
  uint32_t vertexCount = 0;
  RTPolyModelTriangle* triangles = nullptr;
  uint32_t triangleCount = 0;
  if (!mesh.get() || !kivo::poly_model::GetVectorListF(mesh.get(), &vertices, &vertexCount) || !vertices) return;
  if (!kivo::poly_model::GetTriangles(mesh.get(), &triangleCount, &triangles) || !triangleCount) {
    kivo::poly_model::ComputeShadowGeometry(mesh.get());
    kivo::poly_model::GetTriangles(mesh.get(), &triangleCount, &triangles);
  }
  court.vertices.assign(vertices, vertices + vertexCount);
  for (uint32_t i = 0; i < triangleCount && triangles; ++i) {
    const uint32_t* corners = triangles[i].corners;
    if (corners[0] < vertexCount && corners[1] < vertexCount && corners[2] < vertexCount)
      AddTriangle(court, corners[0], corners[1], corners[2]);
  }
}

// How high the walls must rise to keep every throw of the shot table in: the ball's top where its
// centre climbs highest; the floor's height without a shot.
float HighestThrow(const kivo::List* table, float radius, float floor) {
  float highest = floor;
  for (uint32_t index = 0; index < kShotPositionCount; ++index) {
    const ShotLocation* location = ShotLocationAt(table, index);
    for (uint32_t outcome = 0; location && outcome < kShotOutcomeCount; ++outcome)
      for (const RecordedShot* shot : kivo::ListItems<RecordedShot>(location->shots[outcome]))
        highest = std::max(highest, ThrowCeiling(shot->position, shot->p) + radius);
  }
  return highest;
}

// A wall on every edge of the footprint of the room the hoop stands in, its openings too, so that
// the ball never leaves the room: from the bottom of the room's box to its top, or up to `highest`
// where the throws fly above the room (the walls drawn round a court may be lower than its box:
// these are the ball's own), facing the room's inside, in the hoop's frame.
void AddRoomWalls(RTInstance hoop, float highest, BasketballCourt& court) {
  kivo::InstanceRef room;
  const RTFVector3D* footprint = nullptr;
  uint32_t count = 0, word = 0;
  RTFVector3D low{}, high{};
  const RTFMatrix4x4* toHoop = nullptr;
  if (!kivo::tesk_scene_node::GetNodeRoom(hoop, room.out()) || !room.get() ||
      !kivo::room::GetFootprint(room.get(), &footprint, &count, &word) || !footprint || count < 3 ||
      !kivo::room::GetBoundingBox(room.get(), &low, &high) ||
      !kivo::scene_node::GetInverseWorldMatrix(hoop, &toHoop) || !toHoop)
    return;
  std::vector<RTFVector2D> outline;
  for (uint32_t i = 0; i < count; ++i) outline.push_back(RTFVector2D{footprint[i].x, footprint[i].z});
  // With x and z as the plane's axes, a footprint of positive area has its inside on the left of
  // each edge; the triangles below face left of the edge they stand on.
  const bool insideOnTheLeft = kivo::PolygonTwiceArea(outline.data(), count) > 0;
  for (uint32_t i = 0; i < count; ++i) {
    RTFVector2D from = outline[i];
    RTFVector2D to = outline[(i + 1) % count];
    if (!insideOnTheLeft) std::swap(from, to);
    const auto first = static_cast<uint32_t>(court.vertices.size());
    const float top = std::max(high.y, highest);
    const RTFVector3D corners[] = {{from.x, low.y, from.y, 1.0f}, {to.x, low.y, to.y, 1.0f},
                                   {to.x, top, to.y, 1.0f}, {from.x, top, from.y, 1.0f}};
    for (const RTFVector3D& corner : corners) {
      RTFVector3D local{};
      kivo::Mat4TransformPoint(*toHoop, corner, &local);
      court.vertices.push_back(local);
    }
    AddTriangle(court, first, first + 1, first + 2);
    AddTriangle(court, first, first + 2, first + 3);
  }
}

float BallRadius(RTInstance ballNode) {
  const kivo::InstanceRef mesh = MeshOf(ballNode);
  float radius = 0.0f;
  if (!mesh.get() || !kivo::poly_model::GetBoundingSphere(mesh.get(), &radius) || !(radius > 0.0f) ||
      radius >= 1e6f)
    return kDefaultRadius;
  return radius;
}

float FloorHeight(RTInstance hoop) {
  const RTFMatrix4x4* world = nullptr;
  return kivo::scene_node::GetWorldMatrix(hoop, &world) && world ? world->m[3][1] : 0.0f;
}

}  // namespace

void SetUpCourt(GamePrivateData& game) {
  ReleaseCourt(game);
  RTInstance hoop = game.environment.nodes.basketballHoop;
  RTInstance ballNode = game.environment.nodes.basketball;
  if (!hoop || !ballNode) return;
  ReadShotLocations(game);
  auto ball = std::make_unique<BasketballCourt>();
  ball->mesh = &ball->hoopMesh;
  ball->pathRecords.resize(kBallPathCapacity);
  ball->path = ball->pathRecords.data();
  Hold(ball->hoopNode, hoop);
  Hold(ball->ballNode, ballNode);
  ball->radius = BallRadius(ballNode);
  ball->floor = BallPlane{0.0f, 1.0f, 0.0f, FloorHeight(hoop)};
  ReadHoop(hoop, *ball);
  ball->hoopTriangleCount = static_cast<uint32_t>(ball->collisionTriangles.size());
  AddRoomWalls(hoop, HighestThrow(game.shotEditor.locations, ball->radius, ball->floor.offset), *ball);
  ball->hoopMesh.vertices = ball->vertices.data();
  ball->hoopMesh.vertexCount = static_cast<uint32_t>(ball->vertices.size());
  ball->triangles = ball->collisionTriangles.data();
  ball->triangleCount = static_cast<uint32_t>(ball->collisionTriangles.size());
  ball->locations = game.shotEditor.locations;
  ball->courtReady = 1;
  game.basketball = std::move(ball);
}

void ReleaseCourt(GamePrivateData& game) {
  const std::unique_ptr<BasketballCourt> ball = std::move(game.basketball);
  if (!ball) return;
  if (ball->inFlight) ParkBall(*ball);
  Release(ball->ballNode);
  Release(ball->hoopNode);
}

}  // namespace tesk::game
