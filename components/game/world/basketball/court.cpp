// Setting up the court after an environment load: the ball object made from the hoop node (its
// mesh's triangles, in the hoop's frame) and the ball node (its mesh's radius), and given back
// with the environment and the game.
#include <memory>
#include <utility>

#include "basketball.h"
#include "game_context.h"
#include "kivo/scene/poly_model_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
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

// The hoop's vertices, and its triangles with their planes; a triangle with a corner past the
// vertices or without area is left out.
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
  court.hoopMesh.vertices = court.vertices.data();
  court.hoopMesh.vertexCount = vertexCount;
  for (uint32_t i = 0; i < triangleCount && triangles; ++i) {
    const uint32_t* corners = triangles[i].corners;
    if (corners[0] >= vertexCount || corners[1] >= vertexCount || corners[2] >= vertexCount) continue;
    const RTFVector3D& a = vertices[corners[0]];
    RTFVector3D normal{};
    kivo::Vec3Cross(kivo::Vec3Subtract(vertices[corners[1]], a), kivo::Vec3Subtract(vertices[corners[2]], a), &normal);
    if (!(kivo::Vec3Normalize(&normal) > kivo::kNormalizeFloor)) continue;
    court.hoopTriangles.push_back(
        HoopTriangle{{corners[0], corners[1], corners[2]}, kivo::Plane{normal, kivo::Vec3Dot(normal, a)}});
  }
  court.triangles = court.hoopTriangles.data();
  court.triangleCount = static_cast<uint32_t>(court.hoopTriangles.size());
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
  ReadHoop(hoop, *ball);
  ball->radius = BallRadius(ballNode);
  ball->floor = BallPlane{0.0f, 1.0f, 0.0f, FloorHeight(hoop)};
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
