// The cursor ray and the picks, run in the test's process on the game's record: the lens's view
// volume, pixels to rays and back through the rasterizer's projection, the nearest character and
// prop, and whether the floor under the cursor is usable.
#include <cmath>

#include "cursor_ray.h"
#include "kivo/camera/camera_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/vector.h"
#include "picking_fixture.h"
#include "picks.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace r = kivo::rasterizer;

// Converts degrees to radians for the lens's field of view.
constexpr float kDegree = 3.14159265358979f / 180.0f;

// Compares x, y and z only; w is ignored.
void ExpectNear(const RTFVector3D& got, const RTFVector3D& want, float tolerance, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

using CursorPicks = PickingTest;

// With the lens current, the view volume is the lens's frustum: t = 0.1 × tan 20° ≈ 0.0364. A
// current node that is no camera fails the query. With no camera, the volume set by
// SetProjection(1..6) reads back as left 1, bottom 5, near 3, right 4, top 2, far 6.
TEST_F(CursorPicks, TheCurrentCameraAnswersItsOwnViewVolumeAndNoneLeavesTheProjection) {
  const RTInstance rasterizer = record().rasterizer;
  float v[6] = {};
  ASSERT_EQ(r::SetCurrentCamera(rasterizer, lens_.get()), kRTSuccess);
  ASSERT_EQ(r::GetViewVolume(rasterizer, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), kRTSuccess);
  const float t = 0.1f * std::tan(20 * kDegree);  // 40 degrees, 0.1 and 500: the lens as made
  const float corners[] = {-t, -t, -0.1f, t, t, -500.0f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], corners[i], 1e-6f) << "value " << i;
  ASSERT_EQ(r::SetCurrentCamera(rasterizer, cameraNode_.get()), kRTSuccess);
  EXPECT_EQ(r::GetViewVolume(rasterizer, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), kRTFailure)
      << "a current instance that is no camera";
  ASSERT_EQ(r::SetCurrentCamera(rasterizer, nullptr), kRTSuccess);
  ASSERT_EQ(r::SetProjection(rasterizer, 1, 2, 3, 4, 5, 6), kRTSuccess);
  ASSERT_EQ(r::GetViewVolume(rasterizer, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), kRTSuccess);
  const float projection[] = {1, 5, 3, 4, 2, 6};  // (left, bottom, near), (right, top, far)
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], projection[i]) << "value " << i;
}

// Pixel (0, 0) is the top-left corner. Its ray ends on the near plane at camera (-t × aspect, t,
// -0.1), which in world space is (2 - t × aspect, 9.9, 3 - t). The centre ray is (0, -0.1, 0) and
// meets the floor at (2, 0, 3). Building the rays must leave the other camera current.
TEST_F(CursorPicks, PixelsMapOntoTheNearPlaneWidenedByTheAspectAndTheEarlierCameraStaysCurrent) {
  LookDownAt(2, 3);
  kivo::InstanceRef other;
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::camera::kClassName, other.out(), 0, 0));
  ASSERT_EQ(r::SetCurrentCamera(record().rasterizer, other.get()), kRTSuccess);
  const float t = 0.1f * std::tan(20 * kDegree);
  const float aspect = static_cast<float>(kScreenWidth) / kScreenHeight;
  // The camera's x stays x, its y (up) is world -z, its z world y.
  const std::optional<game::CursorRay> corner = game::MakeCursorRay(record(), 0, 0);
  ASSERT_TRUE(corner);
  ExpectNear(corner->eye, {2, kEyeHeight, 3, 0}, 1e-6f, "the eye");
  ExpectNear(kivo::Vec3Add(corner->eye, corner->direction), {2 - t * aspect, kEyeHeight - 0.1f, 3 - t, 0}, 1e-6f,
             "pixel (0, 0): (left x aspect, top, near)");
  const std::optional<game::CursorRay> centre = game::MakeCursorRay(record(), kCentreX, kCentreY);
  ASSERT_TRUE(centre);
  ExpectNear(centre->direction, {0, -0.1f, 0, 0}, 1e-6f, "the centre: (0, 0, near)");
  ExpectNear(centre->floor, {2, 0, 3, 0}, 1e-5f, "straight down onto the floor");
  RTInstance current = nullptr;
  ASSERT_EQ(r::GetCurrentCamera(record().rasterizer, &current), kRTSuccess);
  EXPECT_EQ(current, other.get());
  // Releases the reference returned by GetCurrentCamera and clears the current camera, so later
  // tests start without one.
  core().ReleaseInstance(nullptr, current);
  r::SetCurrentCamera(record().rasterizer, nullptr);
}

// The rasterizer projects with the lens's volume over its viewport: points on the ray of a pixel
// of a panel that size project back onto that pixel.
TEST_F(CursorPicks, WorldPointsOnAPixelsRayProjectBackOntoThatPixel) {
  // Tilts and moves the camera arbitrarily. Each sampled pixel, including all four corners, is
  // checked at distances 3 and 60 along its ray and must project back to within 1e-3 of that
  // pixel.
  record().screenWidth = kWidth;
  record().screenHeight = kHeight;
  const RTFVector3D at{-3, 6, 4, 1};
  ASSERT_TRUE(kivo::scene_node::SetEulerAngles(cameraNode_.get(), -1.1f, 0.7f, 0.2f));
  ASSERT_TRUE(kivo::scene_node::SetTranslation(cameraNode_.get(), &at));
  RTFMatrix4x4 identity;
  kivo::Mat4Identity(&identity);
  ASSERT_TRUE(kivo::scene_node::ApplyParentMatrix(cameraNode_.get(), &identity));
  float f[kivo::camera::kFrustumValues] = {};
  ASSERT_TRUE(kivo::camera::GetFrustum(lens_.get(), f));
  ASSERT_EQ(r::SetProjection(record().rasterizer, f[0], f[1], f[2], f[3], f[4], f[5]), kRTSuccess);
  const RTFMatrix4x4* placement = nullptr;
  ASSERT_TRUE(kivo::scene_node::GetWorldMatrix(cameraNode_.get(), &placement));
  const uint32_t pixels[][2] = {{0, 0}, {63, 0}, {0, 47}, {63, 47}, {32, 24}, {10, 5}, {50, 40}, {17, 33}, {44, 9},
                                {5, 45}};
  for (const auto& [px, py] : pixels) {
    for (const float s : {3.0f, 60.0f}) {
      const std::optional<game::CursorRay> ray = game::MakeCursorRay(record(), px, py);
      ASSERT_TRUE(ray);
      const RTFVector3D world = kivo::Vec3Add(ray->eye, kivo::Vec3Scale(ray->direction, s));
      float x = 0, y = 0, z = 0;
      ASSERT_EQ(r::ProjectPoint(record().rasterizer, placement, &world, &x, &y, &z), kRTSuccess);
      EXPECT_NEAR(x, static_cast<float>(px), 1e-3f) << px << ", " << py << " at " << s;
      EXPECT_NEAR(y, static_cast<float>(py), 1e-3f) << px << ", " << py << " at " << s;
    }
  }
}

// The eye is at y 10 above x = 3. Ghost, at y 2, is nearest but has no model and is skipped. High
// and Twin tie at y 1, and High, added first, wins over Low at y 0. The corner pixel's ray misses
// every character, and with no camera node no ray is made at all.
TEST_F(CursorPicks, TheNearerCharacterWinsTheEarlierOfEqualsAndOneWithoutAModelIsSkipped) {
  LookDownAt(3, 0);
  AddCharacter(u"Staff", u"Low", 3, 0, 0);
  RTTeskActorWrapper* high = AddCharacter(u"Staff", u"High", 3, 1, 0);
  AddCharacter(u"Staff", u"Twin", 3, 1, 0);
  AddCharacter(u"Staff", u"Ghost", 3, 2, 0, false);
  const std::optional<game::CursorRay> ray = game::MakeCursorRay(record(), kCentreX, kCentreY);
  ASSERT_TRUE(ray);
  EXPECT_EQ(game::NearestActor(record(), *ray), high);
  const std::optional<game::CursorRay> beside = game::MakeCursorRay(record(), 0, 0);
  ASSERT_TRUE(beside);
  EXPECT_EQ(game::NearestActor(record(), *beside), nullptr);
  record().environment.cameraNode = nullptr;
  EXPECT_FALSE(game::MakeCursorRay(record(), kCentreX, kCentreY)) << "no eye, no ray";
}

// A prop in no room is one the scene does not draw.
TEST_F(CursorPicks, PropsTheNearerTheEarlierOfEqualsNoneInARoomWithoutPicksOrInNoRoomAndNoReferenceKept) {
  // Props are appended in the order first, twin, lower, higher. At x = 5, higher (y 1, nearer the
  // eye) still wins over lower, so distance decides before order. At x = 2, first beats its twin.
  // A prop in the 0x80 room or in no room is never picked. After the picks, 1000 calls of
  // NearestProp and FloorBlocked must leave the reference counts of both props and both rooms
  // unchanged.
  const RTInstance hall = AddRoom(-10, -10, 10, 10, 0);
  const RTInstance closed = AddRoom(10, -10, 20, 10, 0x80);
  const RTInstance first = AddNode(hall, 2, 0, 0, 0x10);
  const RTInstance twin = AddNode(hall, 2, 0, 0, 0x10);
  const RTInstance higher = AddNode(hall, 5, 1, 0, 0x10);
  const RTInstance lower = AddNode(hall, 5, 0, 0, 0x10);
  const RTInstance shut = AddNode(closed, 12, 0, 0, 0x10);
  const RTInstance unplaced = AddNode(nullptr, -4, 0, 0, 0x10);
  for (RTInstance prop : {first, twin, lower, higher, shut, unplaced})
    kivo::ListAppend(record().highlightProps, prop);
  struct Case {
    float x;
    RTInstance picked;
  };
  for (const Case& c : {Case{2, first}, Case{5, higher}, Case{12, nullptr}, Case{-4, nullptr}}) {
    LookDownAt(c.x, 0);
    const std::optional<game::CursorRay> ray = game::MakeCursorRay(record(), kCentreX, kCentreY);
    ASSERT_TRUE(ray);
    EXPECT_EQ(game::NearestProp(record(), *ray).get(), c.picked) << c.x;
  }
  LookDownAt(2, 0);
  const std::optional<game::CursorRay> ray = game::MakeCursorRay(record(), kCentreX, kCentreY);
  ASSERT_TRUE(ray);
  const auto counts = [&] {
    std::vector<uint32_t> counts;
    for (RTInstance held : {first, twin, hall, closed}) {
      uint32_t count = 0;
      core().GetRefCount(nullptr, held, &count);
      counts.push_back(count);
    }
    return counts;
  };
  const std::vector<uint32_t> before = counts();
  for (int i = 0; i < 1000; ++i) {
    game::NearestProp(record(), *ray);
    game::FloorBlocked(record(), *ray);
  }
  EXPECT_EQ(counts(), before);
}

// Each case looks straight down at one point. The floor counts as blocked outside every room, in
// the 0x80 room, on the obstacle box or sphere of a 0x1 node, and not under the 0x9 node's box or
// on bare floor in the hall. A level ray at y 1, which never reaches y 0, is also reported as
// blocked.
TEST_F(CursorPicks, TheFloorIsBlockedOutsideRoomsInARoomWithoutPicksAndUnderAnObstacleNode) {
  const RTInstance hall = AddRoom(-10, -10, 10, 10, 0);
  AddRoom(10, -10, 20, 10, 0x80);
  AddNode(hall, -5, 0, 0, 0x1, true);
  AddNode(hall, -7, 0, 0, 0x9, true);
  AddNode(hall, -3, 0, 0, 0x1);
  struct Case {
    const char* what;
    float x;
    float z;
    uint32_t blocked;
  };
  for (const Case& c : {Case{"no room", 50, 50, 1}, Case{"a room flagged 0x80", 15, 0, 1},
                        Case{"a 0x1 node's obstacle box", -5, 0, 1}, Case{"a 0x9 node", -7, 0, 0},
                        Case{"a 0x1 node's model", -3, 0, 1}, Case{"bare floor", 5, 5, 0}}) {
    LookDownAt(c.x, c.z);
    const std::optional<game::CursorRay> ray = game::MakeCursorRay(record(), kCentreX, kCentreY);
    ASSERT_TRUE(ray);
    EXPECT_EQ(game::FloorBlocked(record(), *ray), c.blocked) << c.what;
  }
  game::CursorRay level{};
  level.eye = RTFVector3D{5, 1, 5, 0};
  level.direction = RTFVector3D{1, 0, 0, 0};
  EXPECT_EQ(game::FloorBlocked(record(), level), 1u) << "a ray that never meets the floor";
}

}  // namespace
