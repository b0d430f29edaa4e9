// The overlays' geometry: a glow ring's arrays and indices, its shape and its two draws; a floatie's
// rise and end; the debug circle's points.
#include <gtest/gtest.h>

#include <cmath>

#include "debug_circle.h"
#include "floatie_drawing.h"
#include "glow_ring_drawing.h"
#include "overlay_fixture.h"

namespace actortest {
namespace {

using tesk::actor::Floatie;
using tesk::actor::GlowRing;
using tesk::testing::Named;

using OverlayGeometry = OverlayTest;

// The controller's first ring as the actor images made it: 16 segments, at its start.
TEST_F(OverlayGeometry, ARingOfSixteenSegmentsClosesOnItsFirstPair) {
  ASSERT_NE(NewPerson(), nullptr);
  ASSERT_EQ(record().ringCount, 6u);
  const GlowRing& ring = *record().rings[0];
  ASSERT_EQ(ring.SegmentCount, 16u);
  // Each segment's band quad is two triangles over rim vertices 2i, 2i+1, 2i+2 and 2i+3, so
  // segment 0 reads {1, 0, 3, 3, 0, 2}; segment 15 begins at index 6 × 15 = 90 and wraps onto
  // vertices 1 and 0 instead of 33 and 32, closing the ring.
  const uint32_t firstBand[] = {1, 0, 3, 3, 0, 2};
  const uint32_t lastBand[] = {31, 30, 1, 1, 30, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ring.BandIndices[i], firstBand[i]) << i;
    EXPECT_EQ(ring.BandIndices[90 + i], lastBand[i]) << i;
  }
  // Fan triangles take three indices each, so the last (segment 15) starts at 45: the centre
  // vertex 32, even rim vertex 30, then back round to vertex 0.
  const uint32_t lastFan[] = {32, 30, 0};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ring.FanIndices[45 + i], lastFan[i]) << i;
  // Vertex 30 belongs to segment 15, so its u is 15/16; even rim vertices take v = 1 and odd ones
  // v = 0.
  EXPECT_FLOAT_EQ(ring.TexCoords[30].x, 15.0f / 16.0f);
  EXPECT_EQ(ring.TexCoords[30].y, 1.0f);
  EXPECT_EQ(ring.TexCoords[31].y, 0.0f);

  EXPECT_FLOAT_EQ(ring.Radius, 0.5f);
  EXPECT_FLOAT_EQ(ring.Height, 1.0f);
  // Even vertices sit at y = 0.1 and odd ones at 0.1 plus the height, 1.1; vertex 0 starts at z =
  // radius, and vertex 8 (segment 4 of 16) lies at x = radius.
  EXPECT_NEAR(ring.Vertices[0].z, 0.5f, 1e-6f);
  EXPECT_NEAR(ring.Vertices[1].y, 1.1f, 1e-6f);
  EXPECT_NEAR(ring.Vertices[8].x, 0.5f, 1e-6f);  // a quarter of the way round
  EXPECT_NEAR(ring.Vertices[8].y, 0.1f, 1e-6f);
  EXPECT_EQ(ring.Vertices[32].x, 0.0f);           // the centre

  const std::vector<RasterCall> calls = Calls([&] { tesk::actor::DrawGlowRing(ring, rasterizer(), 5); });
  const std::vector<RasterCall> arrays = Named(calls, {"SetVertexArray", "SetTexCoordArray"});
  ASSERT_EQ(arrays.size(), 2u);
  // 33 vertices in each array: 16 segments × 2 rim vertices, plus the centre.
  for (const RasterCall& array : arrays) EXPECT_EQ(array.args.at(0), 33) << array.name;
  const std::vector<RasterCall> triangles = Named(calls, {"DrawIndexedPrimitive"});
  ASSERT_EQ(triangles.size(), 2u);
  EXPECT_EQ(triangles[0].args.at(0), 0x104);
  // The second argument counts triangles: 96 band indices / 3 = 32, and 48 fan indices / 3 = 16.
  EXPECT_EQ(triangles[0].args.at(1), 32);  // the band: 96 indices
  EXPECT_EQ(triangles[1].args.at(1), 16);  // the floor disc: 48 indices
}

TEST_F(OverlayGeometry, AFloatieRisesFasterEachStepAndEndsWithItsLife) {
  Floatie flying{};
  Floatie* floatie = &flying;
  floatie->active = 1;
  floatie->life = 3.5f;
  float lastRise = 0.0f;
  // A life of 3.5 spent in steps of 0.5 lasts exactly 7 steps, so the floatie stays active through
  // step 6 and goes idle on step 7; each step must rise further than the one before.
  for (int step = 1; step <= 7; ++step) {
    const float before = floatie->position.y;
    tesk::actor::StepFloatie(floatie, 0.5f);
    EXPECT_GT(floatie->position.y - before, lastRise) << step;
    lastRise = floatie->position.y - before;
    EXPECT_EQ(floatie->active, step < 7 ? 1u : 0u) << step;
  }
  const float height = floatie->position.y;
  tesk::actor::StepFloatie(floatie, 0.5f);
  EXPECT_EQ(floatie->position.y, height) << "an idle floatie stays";
}

TEST_F(OverlayGeometry, ADebugCircleOfNoRadiusIsItsCentreAtEveryDegree) {
  const RTFVector3D centre{1.0f, 0.1f, -2.0f, 0.0f};
  const std::vector<RasterCall> calls =
      Calls([&] { tesk::actor::DrawDebugCircle(rasterizer(), centre, 0.0f, 1.0f, 1.0f, 0.0f); });
  const std::vector<RasterCall> points = Named(calls, {"VertexVector"});
  // One point per degree, and with radius zero every one of the 360 lands on the centre.
  ASSERT_EQ(points.size(), 360u);
  for (const RasterCall& point : points) {
    EXPECT_EQ(point.args.at(0), 1.0);
    EXPECT_NEAR(point.args.at(1), 0.1, 1e-6);
    EXPECT_EQ(point.args.at(2), -2.0);
  }
  EXPECT_EQ(Named(calls, {"BeginPrimitive"}).at(0).args.at(0), 0x106);
}

}  // namespace
}  // namespace actortest
