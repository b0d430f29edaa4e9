// A square laid on the floor cut to the floor's triangles: what lies off the floor goes, what lies
// on it keeps the square's own texture coordinates and its triangles' turn.
#include "floor_pieces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace game = tesk::game;

// Twice the area of the pieces, and whether each triangle turns as the square's own.
struct Coverage {
  double area = 0.0;
  bool turnsAsTheSquare = true;
};

Coverage Of(const game::FloorPieces& pieces) {
  Coverage c;
  for (size_t i = 0; i + 2 < pieces.triangles.size(); i += 3) {
    const RTFVector3D& a = pieces.points[pieces.triangles[i]];
    const RTFVector3D& b = pieces.points[pieces.triangles[i + 1]];
    const RTFVector3D& d = pieces.points[pieces.triangles[i + 2]];
    const double turn = (b.x - a.x) * (d.z - a.z) - (b.z - a.z) * (d.x - a.x);
    c.area += std::fabs(turn);
    c.turnsAsTheSquare = c.turnsAsTheSquare && turn < 0.0;
  }
  return c;
}

// The floor of a room from x0 to x1 and z0 to z1, in two triangles.
std::vector<game::FloorTriangle> Room(float x0, float z0, float x1, float z1) {
  return {{{{x0, z0}, {x1, z0}, {x1, z1}}}, {{{x0, z0}, {x1, z1}, {x0, z1}}}};
}

constexpr game::FloorSquare kRing{-1.5f, -1.5f, 1.5f, 1.5f, 0.0f, 0.0f, 1.0f, 1.0f};

TEST(FloorPieces, TheSquareKeepsToTheFloorUnderIt) {
  const std::vector<game::FloorTriangle> wide = Room(-5, -5, 5, 5);
  const std::vector<game::FloorTriangle> byAWall = Room(-5, -5, 1, 5);      // a wall at x = 1
  const std::vector<game::FloorTriangle> inACorner = Room(-0.5f, -5, 5, 0.5f);  // walls at x = -0.5, z = 0.5
  const std::vector<game::FloorTriangle> elsewhere = Room(4, 4, 8, 8);
  const struct {
    const char* what;
    const std::vector<game::FloorTriangle>* floor;
    double area;  // twice the area on the floor
  } cases[] = {{"no floor known: the whole square", nullptr, 18.0},
               {"a room round it", &wide, 18.0},
               {"a wall through it", &byAWall, 2 * 3.0 * 2.5},
               {"a corner", &inACorner, 2 * 2.0 * 2.0},
               {"another room", &elsewhere, 0.0}};
  for (const auto& c : cases) {
    const game::FloorPieces pieces = game::SquareOnFloor(kRing, 0.002f, c.floor);
    const Coverage coverage = Of(pieces);
    EXPECT_NEAR(coverage.area, c.area, 1e-4) << c.what;
    EXPECT_TRUE(coverage.turnsAsTheSquare) << c.what;
    ASSERT_EQ(pieces.points.size(), pieces.coordinates.size()) << c.what;
    for (size_t i = 0; i < pieces.points.size(); ++i) {
      const RTFVector3D& p = pieces.points[i];
      EXPECT_EQ(p.y, 0.002f) << c.what;
      EXPECT_GE(p.x, -1.5f - 1e-5f) << c.what;
      EXPECT_LE(p.x, (c.floor == &byAWall ? 1.0f : 1.5f) + 1e-5f) << c.what;
      // The picture stays where the square put it: u along x, v along z.
      EXPECT_NEAR(pieces.coordinates[i].x, (p.x + 1.5f) / 3.0f, 1e-5f) << c.what;
      EXPECT_NEAR(pieces.coordinates[i].y, (p.z + 1.5f) / 3.0f, 1e-5f) << c.what;
    }
  }
}

// A square whose picture is a cell of a sheet (a power's sprite) keeps the cell's coordinates.
TEST(FloorPieces, ACellOfASheetKeepsItsCoordinates) {
  const game::FloorSquare sprite{0.0f, 0.0f, 0.5f, 0.5f, 0.25f, 0.5f, 0.5f, 0.75f};
  const std::vector<game::FloorTriangle> half = Room(-1, -1, 0.25f, 1);
  const game::FloorPieces pieces = game::SquareOnFloor(sprite, 0.0f, &half);
  ASSERT_FALSE(pieces.points.empty());
  for (size_t i = 0; i < pieces.points.size(); ++i) {
    EXPECT_NEAR(pieces.coordinates[i].x, 0.25f + pieces.points[i].x * 0.5f, 1e-5f);
    EXPECT_NEAR(pieces.coordinates[i].y, 0.5f + pieces.points[i].z * 0.5f, 1e-5f);
    EXPECT_LE(pieces.points[i].x, 0.25f + 1e-5f);
  }
  EXPECT_NEAR(Of(pieces).area, 2 * 0.25 * 0.5, 1e-5);
}

}  // namespace
