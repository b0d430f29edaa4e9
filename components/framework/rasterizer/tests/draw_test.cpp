// Drawing through the vertex array: a strip (DrawStrips) and a list (DrawPrimitive) in the screen
// box and in perspective, read back from PNG screenshots; indices past the array; immediate
// batches, the cull modes and the saved drawing state.
#include <gtest/gtest.h>

#include "kivo/support/matrix.h"
#include "software_rasterizer.h"

namespace {

namespace r = kivo::rasterizer;
using tesk::testing::Picture;

// Colours as 0xRRGGBB, the form Picture::At returns. kRed and kGreen are what SetColor(1, 0, 0)
// and SetColorRGBA(0, 1, 0, 1) give.
constexpr uint32_t kClearColour = 0x102030;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;

class Draw : public tesk::testing::SoftwareRasterizer {
 protected:
  // Creates a primitive of `kind`, sizes it to `count` and copies `indices` in. A list counts
  // triangles and a strip counts indices, so a list of 1 holds three indices. The initializer list
  // must fit in that room. EXPECT is used rather than ASSERT because ASSERT only works in
  // functions returning void. Every primitive made is kept in made_ for TearDown.
  RTPrimitive* Make(uint32_t kind, std::initializer_list<uint32_t> indices, uint32_t count) {
    RTPrimitive* primitive = nullptr;
    EXPECT_EQ(r::CreatePrimitive(rasterizer(), kind, &primitive), kRTSuccess);
    EXPECT_EQ(r::ResizePrimitiveList(rasterizer(), primitive, count), kRTSuccess);
    std::copy(indices.begin(), indices.end(), primitive->indices);
    made_.push_back(primitive);
    return primitive;
  }
  // Destroys each primitive from Make before the base class's TearDown runs, so every
  // DestroyPrimitive comes ahead of whatever that teardown does with the rasterizer.
  void TearDown() override {
    for (RTPrimitive* primitive : made_) EXPECT_EQ(r::DestroyPrimitive(rasterizer(), primitive), kRTSuccess);
    SoftwareRasterizer::TearDown();
  }
  // A strip of four vertices (a quad over the left part) and a list of one triangle (right).
  void DrawStripAndList() {
    // The strip's four indices make the triangles (0, 1, 2) and (1, 2, 3), which together fill the
    // quad between the four corners.
    RTPrimitive* strip = Make(r::kTriangleStrip, {0, 1, 2, 3}, 4);
    // A list is sized in triangles: a count of 1 takes the three indices 4, 5 and 6.
    RTPrimitive* list = Make(r::kTriangleList, {4, 5, 6}, 1);
    // All seven entries of vertices_ are given, so indices 0 to 6 are in range. Each test fills
    // vertices_ before calling this.
    ASSERT_EQ(r::SetVertexArray(rasterizer(), vertices_, 7), kRTSuccess);
    // A colour stays in force for the draws after it: red for the strip, then green from
    // SetColorRGBA for the list.
    ASSERT_EQ(r::SetColor(rasterizer(), 1.0f, 0.0f, 0.0f), kRTSuccess);
    ASSERT_EQ(r::DrawStrips(rasterizer(), &strip, 1), kRTSuccess);
    ASSERT_EQ(r::SetColorRGBA(rasterizer(), 0.0f, 1.0f, 0.0f, 1.0f), kRTSuccess);
    ASSERT_EQ(r::DrawPrimitive(rasterizer(), list), kRTSuccess);
  }

  // Zeroed until a test copies its own coordinates in. The rasterizer is handed this array, so it
  // must hold the points when the draws run.
  RTFVector3D vertices_[7] = {};
  std::vector<RTPrimitive*> made_;
};

TEST_F(Draw, StripAndListInTheScreenBox) {
  // In the screen box, coordinates are pixels. The strip covers x 4 to 28 and y 4 to 40. The
  // triangle has its right angle at (36, 4) and its slanted edge runs from (36, 40) to (60, 4).
  const RTFVector3D screen[7] = {{4, 4, 0, 1},  {4, 40, 0, 1},  {28, 4, 0, 1}, {28, 40, 0, 1},
                                 {36, 4, 0, 1}, {36, 40, 0, 1}, {60, 4, 0, 1}};
  std::copy(std::begin(screen), std::end(screen), vertices_);
  BeginClearedFrame(kClearColour);
  ScreenBox();
  DrawStripAndList();
  const Picture picture = Shoot();
  // The screenshot has the frame's full width.
  ASSERT_EQ(picture.width(), int{kWidth});
  EXPECT_EQ(picture.At(16, 22), kRed) << "inside the strip";
  EXPECT_EQ(picture.At(5, 5), kRed) << "near the strip's top left: pixel (0, 0) is the top left";
  EXPECT_EQ(picture.At(40, 10), kGreen) << "inside the triangle";
  // On row 36 the slanted edge is at x = 36 + 24 * 4 / 36 ≈ 38.7, so x = 56 lies outside the
  // triangle.
  EXPECT_EQ(picture.At(56, 36), kClearColour) << "beside the triangle's slanted edge";
  EXPECT_EQ(picture.At(2, 2), kClearColour);
  // x = 32 lies between the strip's right edge at 28 and the triangle's left edge at 36.
  EXPECT_EQ(picture.At(32, 22), kClearColour) << "between the two";
  EXPECT_EQ(picture.At(16, 44), kClearColour);
}

TEST_F(Draw, StripAndListInPerspectiveWhereProjectPointSaysTheyAre) {
  // The camera sits at z = 5 looking down -z; the shapes lie in the plane z = 0.
  const RTFVector3D world[7] = {{-3, -2, 0, 1}, {-3, 2, 0, 1}, {-0.5f, -2, 0, 1}, {-0.5f, 2, 0, 1},
                                {0.5f, 2, 0, 1}, {0.5f, -2, 0, 1}, {3, 2, 0, 1}};
  std::copy(std::begin(world), std::end(world), vertices_);
  RTFMatrix4x4 camera;
  kivo::Mat4Identity(&camera);
  camera.m[3][2] = 5.0f;
  BeginClearedFrame(kClearColour);
  // The frustum is 1 unit wide and high at z = -1 and reaches to z = -100. ProjectPoint below
  // works from the same state, so the pixels checked come from the rasterizer rather than being
  // worked out by hand.
  ASSERT_EQ(r::SetProjection(rasterizer(), -0.5f, -0.5f, -1.0f, 0.5f, 0.5f, -100.0f), kRTSuccess);
  ASSERT_EQ(r::PushViewMatrix(rasterizer(), &camera), kRTSuccess);
  DrawStripAndList();
  // Projects a world point through the camera and truncates it to a pixel. The checks demand a
  // depth strictly between 0 and 1.
  auto pixel = [&](float x, float y) {
    const RTFVector3D point{x, y, 0, 1};
    float px = -1, py = -1, pz = -1;
    EXPECT_EQ(r::ProjectPoint(rasterizer(), &camera, &point, &px, &py, &pz), kRTSuccess);
    EXPECT_GT(pz, 0.0f);
    EXPECT_LT(pz, 1.0f);
    return std::pair{static_cast<int>(px), static_cast<int>(py)};
  };
  const auto inStrip = pixel(-1.5f, 1.0f);
  // At y = 1.5 the triangle's slanted edge from (0.5, -2) to (3, 2) is at x = 0.5 + 3.5 * 2.5 / 4
  // ≈ 2.69, so x = 1 is inside. At y = -1.5 the edge is at x ≈ 0.81, so (2.5, -1.5) lies outside.
  const auto inList = pixel(1.0f, 1.5f);
  const auto belowList = pixel(2.5f, -1.5f);
  // (0, 0) falls in the gap from x = -0.5 to 0.5, between the strip and the triangle.
  const auto between = pixel(0.0f, 0.0f);
  // Width / height scales x: the view spans x = +-0.5 * 64 / 48 on the near plane, +-3.33 at the
  // distance 5, so x = -3 lies 0.05 of the width from the left edge.
  EXPECT_EQ(pixel(-3.0f, 0.0f).first, 3);
  // Pops the camera pushed above, balancing the push, after every point has been projected.
  ASSERT_EQ(r::PopViewMatrix(rasterizer()), kRTSuccess);
  const Picture picture = Shoot();
  EXPECT_EQ(picture.At(inStrip.first, inStrip.second), kRed);
  EXPECT_EQ(picture.At(inList.first, inList.second), kGreen);
  EXPECT_EQ(picture.At(belowList.first, belowList.second), kClearColour);
  EXPECT_EQ(picture.At(between.first, between.second), kClearColour);
  EXPECT_LT(inStrip.second, between.second) << "y = 1 is above the centre: pixel rows count down";
}

TEST_F(Draw, AnIndexPastTheVertexArrayDrawsNothingAndIsReportedOnce) {
  const RTFVector3D screen[3] = {{4, 4, 0, 1}, {4, 40, 0, 1}, {60, 4, 0, 1}};
  // Index 3 is one past a three-vertex array, so this triangle must be refused.
  RTPrimitive* list = Make(r::kTriangleList, {0, 1, 3}, 1);
  RTPrimitive* good = Make(r::kTriangleList, {0, 1, 2}, 1);
  RTPrimitive* strips[] = {list, good};
  BeginClearedFrame(kClearColour);
  ScreenBox();
  ASSERT_EQ(r::SetVertexArray(rasterizer(), screen, 3), kRTSuccess);
  // A draw with a bad index returns 0 and draws nothing.
  EXPECT_EQ(r::DrawPrimitive(rasterizer(), list), 0u);
  // Given both primitives, DrawStrips draws the good one yet still returns 0 because of the bad
  // one.
  EXPECT_EQ(r::DrawStrips(rasterizer(), strips, 2), 0u) << "the good one is drawn, the bad one still fails";
  const uint32_t quad[] = {0, 1, 2, 9};
  // Vertex 9 is past the array as well, and the log names it separately below.
  EXPECT_EQ(r::DrawIndexedTriangles(rasterizer(), 2, quad), 0u);
  const Picture picture = Shoot();
  // No colour was set in this test, so the good triangle shows the default white. On row 10 its
  // slanted edge is near x = 50.7, so (10, 10) is inside.
  EXPECT_EQ(picture.At(10, 10), 0xFFFFFF) << "the good triangle, in the default white";
  const std::string log = host_.ErrorLog();
  const std::string message = "primitive 1 uses vertex 3 of an array of 3; not drawn";
  ASSERT_NE(log.find(message), std::string::npos) << log;
  // The bad list failed in both DrawPrimitive and DrawStrips, yet its message must appear only
  // once: a second search, starting just past the first match, finds nothing.
  EXPECT_EQ(log.find(message, log.find(message) + 1), std::string::npos) << "reported once";
  EXPECT_NE(log.find("primitive 0 uses vertex 9 of an array of 3"), std::string::npos);
}

TEST_F(Draw, BatchesDrawTheirVerticesWithTheColourEachWasGiven) {
  BeginClearedFrame(kClearColour);
  ScreenBox();
  ASSERT_EQ(r::BeginPrimitive(rasterizer(), r::kBatchQuads), kRTSuccess);
  // While a quad batch is open, a second BeginPrimitive is refused.
  EXPECT_EQ(r::BeginPrimitive(rasterizer(), r::kBatchLines), 0u) << "one batch at a time";
  // The colour given before the vertices applies to them. Its alpha of 0 still gives an opaque
  // pixel, as checked below.
  ASSERT_EQ(r::SetColorFromArray(rasterizer(), std::array<float, 4>{0.0f, 0.0f, 1.0f, 0.0f}.data()), kRTSuccess);
  // Corners at 8 and 24 make a 16-pixel square, with (16, 16) at its centre and (30, 16) to its
  // right.
  for (const auto& [x, y] : {std::pair{8.0f, 8.0f}, {8.0f, 24.0f}, {24.0f, 24.0f}, {24.0f, 8.0f}})
    ASSERT_EQ(r::Vertex3(rasterizer(), x, y, 0.0f), kRTSuccess);
  ASSERT_EQ(r::EndPrimitive(rasterizer()), kRTSuccess);
  // After EndPrimitive no batch is open, so Vertex3 has nothing to add to.
  EXPECT_EQ(r::Vertex3(rasterizer(), 1.0f, 1.0f, 0.0f), 0u) << "no batch is open";
  EXPECT_EQ(r::BeginPrimitive(rasterizer(), 0x102), 0u) << "strips are no batch kind";
  const Picture picture = Shoot();
  EXPECT_EQ(picture.At(16, 16), 0x0000FF) << "alpha 0 from the colour array still draws opaque";
  EXPECT_EQ(picture.At(30, 16), kClearColour);
}

TEST_F(Draw, LightingIsOffWhileTheScreenBoxIsInForce) {
  // A grey quad facing the light at the eye: lit it gains the diffuse light, in the screen box not.
  auto drawGrey = [&](bool screen) {
    BeginClearedFrame(kClearColour);
    if (screen) ScreenBox();
    EXPECT_EQ(r::EnableLighting(rasterizer(), 1), kRTSuccess);
    EXPECT_EQ(r::SetColor(rasterizer(), 0.5f, 0.5f, 0.5f), kRTSuccess);
    EXPECT_EQ(r::BeginPrimitive(rasterizer(), r::kBatchQuads), kRTSuccess);
    const float z = screen ? 0.0f : -2.0f;
    const float s = screen ? 64.0f : 3.0f;
    for (const auto& [x, y] : {std::pair{-s, -s}, {s, -s}, {s, s}, {-s, s}})
      EXPECT_EQ(r::Vertex3(rasterizer(), x, y, z), kRTSuccess);
    EXPECT_EQ(r::EndPrimitive(rasterizer()), kRTSuccess);
    // Only the screen run calls RestoreProjectionMode, pairing it with that run's ScreenBox.
    if (screen) {
      EXPECT_EQ(r::RestoreProjectionMode(rasterizer()), kRTSuccess);
    }
    // Lighting is switched off again, so each call of the lambda starts alike.
    EXPECT_EQ(r::EnableLighting(rasterizer(), 0), kRTSuccess);
    return Shoot().At(32, 24);
  };
  // Unlit grey 0.5 is 0x80 per channel, since 0.5 * 255 rounds to 128. When lit, the diffuse light
  // lifts the blue channel above that.
  EXPECT_GT(drawGrey(false) & 0xFF, 0x80u) << "lit";
  EXPECT_EQ(drawGrey(true), 0x808080u) << "not lit in the screen box";
}

TEST_F(Draw, CullModeOneDropsBackFacesAndTwoFrontFaces) {
  // Counter-clockwise seen from the camera (front) on the left, clockwise (back) on the right.
  const RTFVector3D world[6] = {{-3, -1, 0, 1}, {-1, -1, 0, 1}, {-2, 1, 0, 1},
                                {1, -1, 0, 1},  {2, 1, 0, 1},   {3, -1, 0, 1}};
  RTFMatrix4x4 camera;
  kivo::Mat4Identity(&camera);
  camera.m[3][2] = 5.0f;
  // Each pass sets one cull mode. It expects red where that mode keeps a triangle and the clear
  // colour where it drops one.
  for (const auto& [mode, front, back] : {std::tuple{r::kCullBack, kRed, kClearColour},
                                          std::tuple{r::kCullFront, kClearColour, kRed}}) {
    BeginClearedFrame(kClearColour);
    ASSERT_EQ(r::PushViewMatrix(rasterizer(), &camera), kRTSuccess);
    ASSERT_EQ(r::SetVertexArray(rasterizer(), world, 6), kRTSuccess);
    ASSERT_EQ(r::EnableCulling(rasterizer(), 1), kRTSuccess);
    ASSERT_EQ(r::SetCullMode(rasterizer(), mode), kRTSuccess);
    ASSERT_EQ(r::SetColor(rasterizer(), 1.0f, 0.0f, 0.0f), kRTSuccess);
    const uint32_t triangles[] = {0, 1, 2, 3, 4, 5};
    // Two triangles from six indices, drawn in the red just set.
    ASSERT_EQ(r::DrawIndexedTriangles(rasterizer(), 2, triangles), kRTSuccess);
    float x = 0, y = 0, z = 0;
    // (-2, -0.5) lies inside the left triangle and (2, -0.5) inside the right one: at y = -0.5
    // each triangle spans 1.5 units around its middle x.
    const RTFVector3D left{-2, -0.5f, 0, 1}, right{2, -0.5f, 0, 1};
    ASSERT_EQ(r::ProjectPoint(rasterizer(), &camera, &left, &x, &y, &z), kRTSuccess);
    // The left pixel is kept before x and y are reused for the right point.
    const std::pair leftPixel{static_cast<int>(x), static_cast<int>(y)};
    ASSERT_EQ(r::ProjectPoint(rasterizer(), &camera, &right, &x, &y, &z), kRTSuccess);
    ASSERT_EQ(r::PopViewMatrix(rasterizer()), kRTSuccess);
    const Picture picture = Shoot();
    EXPECT_EQ(picture.At(leftPixel.first, leftPixel.second), front) << "mode " << mode;
    EXPECT_EQ(picture.At(static_cast<int>(x), static_cast<int>(y)), back) << "mode " << mode;
  }
  // A cull mode of 3 is refused.
  EXPECT_EQ(r::SetCullMode(rasterizer(), 3), 0u);
}

TEST_F(Draw, PoppingTheDrawingStatePutsBackWhatThePushFound) {
  // A front face (left) and a back face (right) in perspective, back faces culled.
  const RTFVector3D world[6] = {{-3, -1, 0, 1}, {-1, -1, 0, 1}, {-2, 1, 0, 1},
                                {1, -1, 0, 1},  {2, 1, 0, 1},   {3, -1, 0, 1}};
  const uint32_t triangles[] = {0, 1, 2, 3, 4, 5};
  RTFMatrix4x4 camera;
  kivo::Mat4Identity(&camera);
  camera.m[3][2] = 5.0f;
  const RTFVector3D left{-2, -0.5f, 0, 1}, right{2, -0.5f, 0, 1};
  BeginClearedFrame(kClearColour);
  ASSERT_EQ(r::PushViewMatrix(rasterizer(), &camera), kRTSuccess);
  ASSERT_EQ(r::EnableCulling(rasterizer(), 1), kRTSuccess);
  ASSERT_EQ(r::SetCullMode(rasterizer(), r::kCullBack), kRTSuccess);
  float leftX = 0, leftY = 0, rightX = 0, rightY = 0, z = 0;
  // Both points are projected before the state is pushed. They are the reference the restored
  // state must match exactly.
  ASSERT_EQ(r::ProjectPoint(rasterizer(), &camera, &left, &leftX, &leftY, &z), kRTSuccess);
  ASSERT_EQ(r::ProjectPoint(rasterizer(), &camera, &right, &rightX, &rightY, &z), kRTSuccess);

  // Between this push and the pop, the viewport, projection mode and frustum change, view and
  // world matrices are pushed, and culling and depth test are turned off. The pop must undo all of
  // it.
  ASSERT_EQ(r::PushDrawingState(rasterizer()), kRTSuccess);
  RTFMatrix4x4 identity;
  kivo::Mat4Identity(&identity);
  ASSERT_EQ(r::SetViewport(rasterizer(), 0, 0, 10, 10), kRTSuccess);
  ASSERT_EQ(r::SetProjectionMode(rasterizer(), r::kOrthographic), kRTSuccess);
  ASSERT_EQ(r::SetProjection(rasterizer(), 0.0f, 0.0f, -1.0f, 10.0f, 10.0f, 1.0f), kRTSuccess);
  ASSERT_EQ(r::PushViewMatrix(rasterizer(), &identity), kRTSuccess);
  ASSERT_EQ(r::PushWorldMatrix(rasterizer(), &identity), kRTSuccess);
  ASSERT_EQ(r::EnableCulling(rasterizer(), 0), kRTSuccess);
  ASSERT_EQ(r::EnableDepthTest(rasterizer(), 0), kRTSuccess);
  ASSERT_EQ(r::PopDrawingState(rasterizer()), kRTSuccess);

  float x = 0, y = 0;
  ASSERT_EQ(r::ProjectPoint(rasterizer(), &camera, &left, &x, &y, &z), kRTSuccess);
  // Exact float equality: the same inputs through the restored viewport and projection must give
  // identical results.
  EXPECT_EQ(x, leftX);
  EXPECT_EQ(y, leftY);
  uint32_t mode = 99;
  ASSERT_EQ(r::GetProjectionMode(rasterizer(), &mode), kRTSuccess);
  EXPECT_EQ(mode, r::kPerspective);
  ASSERT_EQ(r::SetVertexArray(rasterizer(), world, 6), kRTSuccess);
  ASSERT_EQ(r::SetColor(rasterizer(), 1.0f, 0.0f, 0.0f), kRTSuccess);
  ASSERT_EQ(r::DrawIndexedTriangles(rasterizer(), 2, triangles), kRTSuccess);
  // The identity view pushed inside the saved state is gone after the pop, so this pop removes the
  // camera pushed at the start.
  EXPECT_EQ(r::PopViewMatrix(rasterizer()), kRTSuccess) << "the camera pushed before is back on the stack";
  const Picture picture = Shoot();
  EXPECT_EQ(picture.At(static_cast<int>(leftX), static_cast<int>(leftY)), kRed) << "the whole viewport again";
  EXPECT_EQ(picture.At(static_cast<int>(rightX), static_cast<int>(rightY)), kClearColour) << "culling on again";
  // One push was matched by one pop, so a second pop finds nothing saved and fails.
  EXPECT_EQ(r::PopDrawingState(rasterizer()), 0u) << "nothing saved";
}

}  // namespace
