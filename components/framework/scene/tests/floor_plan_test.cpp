// A room's floor plan: ear clipping covers the footprint exactly, keeps every point and winds each
// triangle counter-clockwise.
#include "floor_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

double TriangleArea(const std::vector<RTFVector2D>& p, const uint32_t* t) {
  return ((double{p[t[1]].x} - p[t[0]].x) * (double{p[t[2]].y} - p[t[0]].y) -
          (double{p[t[1]].y} - p[t[0]].y) * (double{p[t[2]].x} - p[t[0]].x)) /
         2.0;
}

TEST(FloorPlan, EarClippingCoversThePolygonWithEveryPointKept) {
  const struct {
    const char* what;
    std::vector<RTFVector2D> polygon;
    double area;  // 0: no triangles
  } cases[] = {
      {"a square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
      {"the square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
      {"a doorway's two points on one side", {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}}, 12},
      {"an L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
      {"a U with a doorway on its inner side", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
       9},
      {"two points", {{0, 0}, {1, 1}}, 0},
      {"points on a line", {{0, 0}, {1, 0}, {2, 0}}, 0},
  };
  for (const auto& c : cases) {
    const std::vector<uint32_t> triangles = room::EarClip(c.polygon);
    ASSERT_EQ(triangles.size() % 3, 0u) << c.what;
    double area = 0;
    std::set<uint32_t> used;
    for (size_t i = 0; i < triangles.size(); i += 3) {
      const double a = TriangleArea(c.polygon, &triangles[i]);
      EXPECT_GT(a, 0.0) << c.what << ": triangle " << i / 3;
      area += a;
      used.insert(triangles.begin() + static_cast<std::ptrdiff_t>(i), triangles.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
    EXPECT_NEAR(area, c.area, 1e-6) << c.what;
    if (c.area > 0) {
      EXPECT_EQ(used.size(), c.polygon.size()) << c.what;
    }
  }
}

TEST(FloorPlan, TheOutlineIsTheFootprintWithZTurned) {
  const room::FloorPlan plan = room::MakeFloorPlan({{1, 0, 2, 0}, {3, 0, 2, 0}, {3, 0, 5, 0}});
  ASSERT_EQ(plan.outline.size(), 3u);
  EXPECT_EQ(plan.outline[2].x, 3.0f);
  EXPECT_EQ(plan.outline[2].y, -5.0f);
  EXPECT_EQ(plan.triangles.size(), 3u);
  EXPECT_GT(TriangleArea(plan.outline, plan.triangles.data()), 0.0);
}

}  // namespace
