// Ways across a walkable mesh against the floor reference's shortest ways, on a ward whose beds,
// partition and desks make the mesh's big polygons of open floor: the way the mesh gives between
// any two points of the ward is about as long as the shortest that keeps the walker's clearance,
// bending round a bed or the partition on its near side (a search by the polygons' edges' middles
// alone takes some round the far side, a fifth longer); and the way on from a corner of one repeats
// no corner.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "floor_plan.h"
#include "floor_reference.h"
#include "walkable_mesh.h"

namespace {

using tesk::actor::FloorBox;
using tesk::actor::FloorPlan;
using tesk::actor::WalkableMesh;

constexpr float kWalker = 0.4f;
// How much longer than the reference's shortest way the mesh's may be: a share, and the mesh's
// rounding of its edge by its cells at either end and round a corner.
constexpr float kLonger = 1.1f;
constexpr float kRounding = 0.1f;
constexpr float kShortest = 0.5f;  // ways shorter than this are left out: the rounding is all of them

RTFVector2D P(float x, float z) { return RTFVector2D{x, z}; }

FloorBox Box(float x0, float z0, float x1, float z1) {
  const RTFVector2D corners[4] = {P(x0, z0), P(x1, z0), P(x1, z1), P(x0, z1)};
  return FloorBox::FromCorners(corners);
}

// A ward 12 x 8 m: four beds along its south wall, a partition across its middle and three desks
// along its north wall.
FloorPlan Ward() {
  FloorPlan plan;
  tesk::actor::RoomFloor ward;
  ward.outline = {P(0, 0), P(12, 0), P(12, 8), P(0, 8)};
  ward.walls = {true, true, true, true};
  plan.rooms = {ward};
  for (float x : {1.5f, 4.5f, 7.5f, 10.5f}) plan.obstacles.push_back(Box(x - 0.5f, 0.0f, x + 0.5f, 2.2f));
  plan.obstacles.push_back(Box(3.0f, 4.0f, 9.0f, 4.3f));
  for (float x : {2.0f, 6.0f, 10.0f}) plan.obstacles.push_back(Box(x - 1.1f, 6.0f, x + 1.1f, 7.0f));
  return plan;
}

// The ward with a second one north of it, through a doorway in the wall between them (x 5 to 7),
// its beds along its north wall, and a corridor east of both, a doorway into each (z 5 to 7 and 10 to
// 12): ways from the one ward to the other through one doorway or two, round beds and desks.
FloorPlan Wing() {
  FloorPlan plan = Ward();
  tesk::actor::RoomFloor& south = plan.rooms[0];
  south.outline = {P(0, 0), P(12, 0), P(12, 5), P(12, 7), P(12, 8), P(7, 8), P(5, 8), P(0, 8)};
  south.walls = {true, true, false, true, true, false, true, true};
  tesk::actor::RoomFloor north;
  north.outline = {P(0, 8), P(5, 8), P(7, 8), P(12, 8), P(12, 10), P(12, 12), P(12, 16), P(0, 16)};
  north.walls = {true, false, true, true, false, true, true, true};
  tesk::actor::RoomFloor corridor;
  corridor.outline = {P(12, 0), P(15, 0), P(15, 16), P(12, 16), P(12, 12), P(12, 10), P(12, 8), P(12, 7), P(12, 5)};
  corridor.walls = {true, true, true, true, false, true, true, false, true};
  plan.rooms.push_back(north);
  plan.rooms.push_back(corridor);
  for (float x : {1.5f, 4.5f, 7.5f, 10.5f}) plan.obstacles.push_back(Box(x - 0.5f, 13.8f, x + 0.5f, 16.0f));
  plan.obstacles.push_back(Box(2.0f, 10.5f, 10.0f, 10.8f));
  return plan;
}

float LengthOf(const RTFVector2D& from, const tesk::actor::FloorWay& way) {
  float length = 0.0f;
  RTFVector2D at = from;
  for (const RTFVector2D& corner : way.corners) {
    length += tesk::actor::Apart(at, corner);
    at = corner;
  }
  return length;
}

std::string Text(const RTFVector2D& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// Points of a plan's floor: x and z from their first to below their last, `step` apart.
struct Grid {
  float x0, x1, z0, z1, step;
};

// The ways the mesh of the plan gives from the mesh's point nearest each point of one grid to that
// nearest each of another's, each about as long as the reference's shortest way; how many there are.
int WaysAboutAsLongAsTheShortest(const FloorPlan& plan, const Grid& from, const Grid& to) {
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> mesh = WalkableMesh::Build(plan, kWalker, &why);
  EXPECT_NE(mesh, nullptr);
  if (!mesh) return 0;
  const tesk::testing::FloorReference reference(plan, kWalker);
  int ways = 0;
  for (float x0 = from.x0; x0 < from.x1; x0 += from.step)
    for (float z0 = from.z0; z0 < from.z1; z0 += from.step)
      for (float x1 = to.x0; x1 < to.x1; x1 += to.step)
        for (float z1 = to.z0; z1 < to.z1; z1 += to.step) {
          const std::optional<RTFVector2D> a = mesh->Nearest(P(x0, z0), 0.0f), b = mesh->Nearest(P(x1, z1), 0.0f);
          if (!a || !b) continue;
          const std::optional<float> shortest = reference.ShortestWay(*a, *b);
          if (!shortest || *shortest < kShortest) continue;
          const std::optional<tesk::actor::FloorWay> way = mesh->Way(*a, *b, {});
          EXPECT_TRUE(way) << "from " << Text(*a) << " to " << Text(*b);
          if (!way) continue;
          EXPECT_LE(LengthOf(*a, *way), kLonger * *shortest + kRounding) << "from " << Text(*a) << " to " << Text(*b);
          ++ways;
        }
  return ways;
}

// From the points of the mesh 0.7 m apart to those 1.3 m apart.
TEST(WalkableWays, AWayAcrossAWardIsAboutAsLongAsTheShortest) {
  EXPECT_GT(WaysAboutAsLongAsTheShortest(Ward(), {0.5f, 12, 0.5f, 8, 0.7f}, {0.5f, 12, 0.5f, 8, 1.3f}), 1000);
}

// From the points of the south ward 1.1 m apart to those of the north ward 1.3 m apart: the ways
// through the doorway between them or round by the corridor.
TEST(WalkableWays, AWayFromRoomToRoomIsAboutAsLongAsTheShortest) {
  EXPECT_GT(WaysAboutAsLongAsTheShortest(Wing(), {0.5f, 12, 0.5f, 8, 1.1f}, {0.5f, 12, 8.5f, 16, 1.3f}), 500);
}

// From points of the ward, in 24 directions: the line stays on the floor as far as its reach and
// leaves it just beyond; from a point off the floor it reaches nowhere.
TEST(WalkableWays, ALineReachesAsFarAsItStaysOnTheFloor) {
  const FloorPlan plan = Ward();
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> mesh = WalkableMesh::Build(plan, kWalker, &why);
  ASSERT_NE(mesh, nullptr);
  constexpr float kFar = 20.0f, kNear = 0.02f;
  int cut = 0;
  for (const RTFVector2D from : {P(3.0f, 3.0f), P(6.0f, 5.2f), P(11.0f, 3.0f)})
    for (int k = 0; k < 24; ++k) {
      const float angle = 6.2831853f * static_cast<float>(k) / 24.0f;
      const RTFVector2D d{std::cos(angle), std::sin(angle)};
      const auto along = [&](float by) { return P(from.x + d.x * by, from.y + d.y * by); };
      const float reach = mesh->ReachToward(from, along(kFar));
      const std::string what = "from " + Text(from) + " toward " + Text(d);
      ASSERT_GT(reach, kNear) << what;
      EXPECT_TRUE(mesh->LineClear(from, along(reach - kNear))) << what;
      if (reach < kFar) {
        EXPECT_FALSE(mesh->LineClear(from, along(reach + kNear))) << what;
        ++cut;
      }
    }
  EXPECT_GT(cut, 60) << "lines the ward's walls and furniture cut";
  EXPECT_EQ(mesh->ReachToward(P(1.5f, 1.0f), P(6.0f, 3.0f)), 0.0f) << "from within a bed";
}

// A vehicle's plan asks the way on from a corner that a way bent round (vehicle_turns.h): from each
// corner of the ways across the ward, the way on to the end has no corner where the one before it
// (or its start) stands, which a plan going round it would take for a turn of its own, for ever.
TEST(WalkableWays, AWayOnFromACornerItBentRoundRepeatsNoCorner) {
  const FloorPlan plan = Ward();
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> mesh = WalkableMesh::Build(plan, kWalker, &why);
  ASSERT_NE(mesh, nullptr);
  int corners = 0;
  for (float x0 = 0.5f; x0 < 12; x0 += 1.1f)
    for (float x1 = 0.5f; x1 < 12; x1 += 1.1f)
      for (const float z0 : {3.0f, 5.0f})
        for (const float z1 : {3.0f, 5.0f}) {
          const std::optional<RTFVector2D> a = mesh->Nearest(P(x0, z0), 0.0f), b = mesh->Nearest(P(x1, z1), 0.0f);
          if (!a || !b) continue;
          const std::optional<tesk::actor::FloorWay> way = mesh->Way(*a, *b, {});
          ASSERT_TRUE(way);
          for (size_t i = 0; i + 1 < way->corners.size(); ++i) {
            const std::optional<tesk::actor::FloorWay> on = mesh->Way(way->corners[i], *b, {});
            ASSERT_TRUE(on);
            RTFVector2D before = way->corners[i];
            for (const RTFVector2D& corner : on->corners) {
              EXPECT_GE(tesk::actor::Apart(before, corner), tesk::actor::kOnTheFloor)
                  << "on from " << Text(way->corners[i]) << " to " << Text(*b) << " at " << Text(corner);
              before = corner;
            }
            ++corners;
          }
        }
  EXPECT_GT(corners, 100) << "corners ways went on from";
}

}  // namespace
