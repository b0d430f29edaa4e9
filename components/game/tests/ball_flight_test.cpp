// The ball's flight on a ball without nodes (the hoop's frame is the world's): floor bounces, the
// swept contacts with known triangles, the eight-second park, the fixed-step runner and the path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "basketball.h"

namespace {

namespace game = tesk::game;
using game::HoopTriangle;

// A ball of radius 0.12 in flight since 0.0 above a floor at 0, with the given triangles.
struct Flight {
  std::vector<RTFVector3D> vertices;
  std::vector<HoopTriangle> triangles;
  game::HoopMesh mesh{};
  std::vector<game::BallPathPoint> path = std::vector<game::BallPathPoint>(game::kBallPathCapacity);
  game::RTTeskBBallShot ball{};

  Flight() {
    ball.radius = 0.12f;
    ball.inFlight = 1;
    ball.courtReady = 1;
    ball.floor = game::BallPlane{0.0f, 1.0f, 0.0f, 0.0f};
    ball.path = path.data();
    ball.mesh = &mesh;
  }
  // A triangle A, B, C with its plane along (B - A) x (C - A), which the caller gives.
  void AddTriangle(const RTFVector3D& a, const RTFVector3D& b, const RTFVector3D& c, const RTFVector3D& normal) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    const float d = normal.x * a.x + normal.y * a.y + normal.z * a.z;
    triangles.push_back(HoopTriangle{{first, first + 1, first + 2}, kivo::Plane{normal, d}});
    mesh.vertices = vertices.data();
    mesh.vertexCount = static_cast<uint32_t>(vertices.size());
    ball.triangles = triangles.data();
    ball.triangleCount = static_cast<uint32_t>(triangles.size());
  }
  // A wall at x facing -x (or +x), wide enough for every test here.
  void AddWallAt(float x, bool facingPlusX = false) {
    if (facingPlusX)
      AddTriangle({x, -2, -5, 0}, {x, 8, 0, 0}, {x, -2, 5, 0}, {1, 0, 0, 0});
    else
      AddTriangle({x, -2, -5, 0}, {x, -2, 5, 0}, {x, 8, 0, 0}, {-1, 0, 0, 0});
  }
  bool Collide(const RTFVector3D& s0, const RTFVector3D& s1, float r, float* t, kivo::Plane* plane) {
    return game::BallShotCollide(&mesh, triangles.data(), ball.triangleCount, s0, s1, r, t, plane);
  }
};

TEST(BallFlight, AFloorBounceKeepsTheTangentialSpeedAndTurnsSeventyPercentOfTheNormalOne) {
  Flight f;
  f.ball.position = RTFVector3D{1.0f, 0.5f, 2.0f, 1.0f};
  f.ball.velocity = RTFVector3D{1.5f, -4.0f, -0.5f, 0.0f};
  bool bounced = false;
  for (int step = 0; step < 100 && !bounced; ++step) {
    const RTFVector3D before = f.ball.velocity;
    game::BallShotStep(f.ball, game::kBallStep);
    const game::BallPathPoint& record = f.path[f.ball.pathCount - 1];
    bounced = record.bounce == 1;
    if (!bounced) continue;
    const float vy = before.y + -9.8f * static_cast<float>(game::kBallStep);
    EXPECT_FLOAT_EQ(f.ball.velocity.y, -0.7f * vy);
    EXPECT_FLOAT_EQ(f.ball.velocity.x, before.x);
    EXPECT_FLOAT_EQ(f.ball.velocity.z, before.z);
    EXPECT_NEAR(f.ball.position.y, 0.12f + 0.001f, 1e-6f);
    EXPECT_FLOAT_EQ(record.position.y, f.ball.position.y);
    EXPECT_EQ(record.plane.y, 1.0f);
    EXPECT_EQ(record.plane.offset, 0.0f);
  }
  EXPECT_TRUE(bounced);
}

TEST(BallFlight, AContactAtTheStartCountsForTheFloorAndAnEdgeButNotAFace) {
  Flight floor;
  floor.ball.position = RTFVector3D{0.0f, 0.12f, 0.0f, 1.0f};
  floor.ball.velocity = RTFVector3D{0.0f, -1.0f, 0.0f, 0.0f};
  game::BallShotStep(floor.ball, game::kBallStep);
  EXPECT_EQ(floor.path[0].bounce, 1u);
  EXPECT_GT(floor.ball.velocity.y, 0.0f);

  Flight wall;
  wall.AddWallAt(1.0f);
  float t = -1.0f;
  kivo::Plane plane{};
  // Touching the face at the start: no contact.
  EXPECT_FALSE(wall.Collide({0.875f, 0.0f, 0.0f, 1}, {1.25f, 0.0f, 0.0f, 1}, 0.125f, &t, &plane));
  // Touching the bottom edge (y = -2) at the start from below it: a contact at 0.
  EXPECT_TRUE(wall.Collide({1.0f, -2.125f, 0.0f, 1}, {1.0f, -1.0f, 0.0f, 1}, 0.125f, &t, &plane));
  EXPECT_EQ(t, 0.0f);
  EXPECT_EQ(plane.normal.x, -1.0f);
}

// A ball rolling into a wall: in the step that meets it the floor turns the ball first, and the
// wall's contact, taken on the step's unturned path, leaves the centre a little below the lifted
// floor. The floor catches it there at the start of the next step, so it rolls on and never sinks.
TEST(BallAgainstAWall, ABallAWallLeavesBelowTheFloorRollsOnOverIt) {
  Flight f;
  f.AddWallAt(1.0f);
  f.ball.position = RTFVector3D{0.79f, 0.121f, 0.0f, 1.0f};
  f.ball.velocity = RTFVector3D{5.0f, 0.0805f, 0.0f, 0.0f};
  game::BallShotStep(f.ball, game::kBallStep);
  ASSERT_EQ(f.path[0].plane.x, -1.0f) << "the wall is met in the first step";
  ASSERT_LT(f.ball.position.y, 0.12f) << "and leaves the ball below the lifted floor";
  float lowest = f.ball.position.y;
  for (int step = 1; step < 100; ++step) {
    game::BallShotStep(f.ball, game::kBallStep);
    lowest = std::min(lowest, f.ball.position.y);
  }
  EXPECT_GT(lowest, 0.118f);
  EXPECT_NEAR(f.ball.position.y, 0.121f, 0.002f) << "still rolling on the floor";
  EXPECT_LT(f.ball.velocity.x, 0.0f) << "away from the wall";
}

TEST(BallFlight, FloorAndTriangleInOneStepTakeTheTrianglesPointAndBothReflections) {
  Flight f;
  f.AddWallAt(1.0f);
  f.ball.position = RTFVector3D{0.8f, 0.2f, 0.0f, 1.0f};
  f.ball.velocity = RTFVector3D{20.0f, -10.0f, 0.0f, 0.0f};
  game::BallShotStep(f.ball, game::kBallStep);
  const float dt = static_cast<float>(game::kBallStep);
  const float vy = -10.0f + -9.8f * dt;
  // The wall is reached at t = 0.2 of the step, the floor (lifted by the radius) later.
  EXPECT_NEAR(f.ball.position.x, 0.88f - 0.001f, 1e-5f);
  EXPECT_NEAR(f.ball.position.y, 0.2f + vy * dt * 0.2f, 1e-5f);
  EXPECT_NEAR(f.ball.velocity.x, -0.7f * 20.0f, 1e-4f);
  EXPECT_NEAR(f.ball.velocity.y, -0.7f * vy, 1e-4f);
  EXPECT_EQ(f.path[0].bounce, 1u);
  EXPECT_EQ(f.path[0].plane.x, -1.0f);
}

TEST(BallFlight, TheNearestContactWinsAndTheFirstTriangleOnATie) {
  const RTFVector3D s0{0, 0, 0, 1}, s1{1, -1, 0, 1};
  const auto wall = [](Flight& f) {
    f.AddTriangle({0.5f, -0.45f, -5, 0}, {0.5f, -0.45f, 5, 0}, {0.5f, 5, 0, 0}, {-1, 0, 0, 0});
  };
  const auto floorAt = [](Flight& f, float y) {
    f.AddTriangle({-5, y, -5, 0}, {-5, y, 5, 0}, {5, y, 0, 0}, {0, 1, 0, 0});
  };
  float t = 0.0f;
  kivo::Plane plane{};
  Flight nearerSecond;
  wall(nearerSecond);
  floorAt(nearerSecond, -0.3f);
  ASSERT_TRUE(nearerSecond.Collide(s0, s1, 0.1f, &t, &plane));
  EXPECT_FLOAT_EQ(t, 0.2f);
  EXPECT_EQ(plane.normal.y, 1.0f);

  // Both reached at t = 0.4: the one listed first.
  for (bool wallFirst : {true, false}) {
    Flight tie;
    if (wallFirst) wall(tie);
    floorAt(tie, -0.5f);
    if (!wallFirst) wall(tie);
    ASSERT_TRUE(tie.Collide(s0, s1, 0.1f, &t, &plane));
    EXPECT_FLOAT_EQ(t, 0.4f);
    EXPECT_EQ(plane.normal.x, wallFirst ? -1.0f : 0.0f);
  }
}

// A face and an edge reached at the same t (0.5, exact in binary): the triangle listed first wins,
// whichever kind of contact it gives. The edge's triangle lies in the plane z = 0, along the path,
// so its face is never reached; its edge x = 0.625 crosses the path.
TEST(BallFlight, OnATieOfAFaceAndAnEdgeTheFirstTriangleWins) {
  const RTFVector3D s0{0, 0, 0, 1}, s1{1, 0, 0, 1};
  const auto edge = [](Flight& f) {
    f.AddTriangle({0.625f, -1, 0, 0}, {2, 0, 0, 0}, {0.625f, 1, 0, 0}, {0, 0, 1, 0});
  };
  for (bool edgeFirst : {true, false}) {
    Flight tie;
    if (edgeFirst) edge(tie);
    tie.AddWallAt(0.625f);
    if (!edgeFirst) edge(tie);
    float t = 0.0f;
    kivo::Plane plane{};
    ASSERT_TRUE(tie.Collide(s0, s1, 0.125f, &t, &plane)) << edgeFirst;
    EXPECT_EQ(t, 0.5f) << edgeFirst;
    EXPECT_EQ(plane.normal.z, edgeFirst ? 1.0f : 0.0f) << edgeFirst;
    EXPECT_EQ(plane.normal.x, edgeFirst ? 0.0f : -1.0f) << edgeFirst;
  }
}

TEST(BallFlight, AHoopOfManyTrianglesGivesTheNearestOfAllOfThem) {
  Flight f;
  // 5000 walls, each nearer than the one before: the last is the first contact.
  for (int i = 0; i < 5000; ++i) f.AddWallAt(2.0f - 0.0002f * static_cast<float>(i));
  float t = 0.0f;
  kivo::Plane plane{};
  ASSERT_TRUE(f.Collide({0, 0, 0, 1}, {2, 0, 0, 1}, 0.1f, &t, &plane));
  EXPECT_FLOAT_EQ(t, (2.0f - 0.0002f * 4999.0f - 0.1f) / 2.0f);
  EXPECT_EQ(f.mesh.lastHit, &f.triangles.back());
}

TEST(BallFlight, TheFourHundredAndFirstStepParksTheBallAndEndsTheFlight) {
  Flight f;
  f.ball.position = RTFVector3D{0.0f, 5.0f, 0.0f, 1.0f};
  for (int i = 0; i < 400; ++i) game::BallShotStep(f.ball, game::kBallStep);
  EXPECT_EQ(f.ball.inFlight, 1u);
  EXPECT_LT(f.ball.flightClock, 8.0);
  game::BallShotStep(f.ball, game::kBallStep);
  EXPECT_EQ(f.ball.inFlight, 0u);
  EXPECT_EQ(f.ball.position.x, 21.4f);
  EXPECT_EQ(f.ball.position.y, 0.0f);
  EXPECT_EQ(f.ball.position.z, 13.7f);
  EXPECT_EQ(f.ball.pathCount, 401u);
  const double clock = f.ball.flightClock;
  game::RunFixedSteps(f.ball, 100.0);
  EXPECT_EQ(f.ball.flightClock, clock) << "a parked ball takes no steps";
}

TEST(BallFlight, TheRunnerTakesTheWholeStepsUpToTheTarget) {
  Flight f;
  f.ball.position = RTFVector3D{0.0f, 5.0f, 0.0f, 1.0f};
  f.ball.flightClock = f.ball.launchTime = 3.0;
  game::RunFixedSteps(f.ball, 3.05);
  EXPECT_EQ(f.ball.pathCount, 2u);
  EXPECT_EQ(f.ball.flightClock, 3.0 + 2 * game::kBallStep);
  game::RunFixedSteps(f.ball, 1.0);
  EXPECT_EQ(f.ball.pathCount, 2u) << "a target behind the flight clock runs nothing";
  game::RunFixedSteps(f.ball, 100.0);
  EXPECT_EQ(f.ball.inFlight, 0u);
  EXPECT_EQ(f.ball.pathCount, 401u);
}

TEST(BallFlight, AFullPathStopsRecordingOnly) {
  Flight f;
  f.ball.position = RTFVector3D{0.0f, 5.0f, 0.0f, 1.0f};
  f.ball.pathCount = game::kBallPathCapacity - 1;
  game::BallShotStep(f.ball, game::kBallStep);
  EXPECT_EQ(f.ball.pathCount, game::kBallPathCapacity);
  EXPECT_EQ(f.path.back().position.y, f.ball.position.y);
  const RTFVector3D before = f.ball.position;
  game::BallShotStep(f.ball, game::kBallStep);
  EXPECT_EQ(f.ball.pathCount, game::kBallPathCapacity);
  EXPECT_LT(f.ball.position.y, before.y) << "the ball still moves";
  EXPECT_EQ(game::BallShotGetPath(f.ball), f.path.data());
}

TEST(BallFlight, OneLaunchGivesTheSamePathEachTime) {
  Flight f;
  f.AddWallAt(-1.5f, true);
  std::vector<game::BallPathPoint> first;
  for (int run = 0; run < 2; ++run) {
    game::LaunchBBallShot(f.ball, RTFVector3D{2.0f, 1.5f, 0.3f, 1.0f}, 1.2f, 0.1f, 0.08f, 10.0);
    game::RunFixedSteps(f.ball, 20.0);
    ASSERT_EQ(f.ball.pathCount, 401u);
    if (run == 0) {
      first.assign(f.path.begin(), f.path.begin() + f.ball.pathCount);
      continue;
    }
    EXPECT_EQ(std::memcmp(first.data(), f.path.data(), first.size() * sizeof(game::BallPathPoint)), 0);
  }
  bool bounced = false;
  for (const game::BallPathPoint& point : first) bounced = bounced || point.plane.x == 1.0f;
  EXPECT_TRUE(bounced) << "the flight meets the wall";
}

}  // namespace
