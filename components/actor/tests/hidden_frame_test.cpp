// A hidden character is not drawn: the rasterizer's recording of a frame from a camera facing it
// holds its skin's drawing while it is shown, and nothing of it while it is hidden.
#include <gtest/gtest.h>

#include <numbers>

#include "kivo/camera/camera_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "movement_fixture.h"
#include "tesk/scene/scene_tree_calls.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;
using kivo::InstanceRef;

class HiddenFrame : public MovementTest {
 protected:
  void InstallMore(tesk::testing::CoreHost& host) override {
    MovementTest::InstallMore(host);
    host.InstallComponent(tesk::testing::CoreHost::StagedComponent("RTCamera"));
  }
  void SetUp() override {
    MovementTest::SetUp();
    if (HasFatalFailure()) return;
    // 4 m south of the origin, looking north (along -z of its placement turned about y).
    ASSERT_EQ(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, camera_.out(), 0, 1),
              kRTSuccess);
    InstanceRef lens;
    ASSERT_EQ(core().CreateInstanceByString(nullptr, kivo::camera::kClassName, lens.out(), 0, 1), kRTSuccess);
    ASSERT_EQ(kivo::camera::SetFieldOfView(lens.get(), std::numbers::pi_v<float> / 2), kRTSuccess);
    ASSERT_EQ(kivo::camera::SetClipPlanes(lens.get(), 0.5f, 50.0f), kRTSuccess);
    ASSERT_EQ(kivo::scene_node::SetEntity(camera_.get(), lens.get()), kRTSuccess);
    ASSERT_EQ(kivo::scene_node::SetEulerAngles(camera_.get(), 0.0f, std::numbers::pi_v<float>, 0.0f), kRTSuccess);
    const RTFVector3D at{0, 1, -4, 0};
    ASSERT_EQ(kivo::scene_node::SetTranslation(camera_.get(), &at), kRTSuccess);
    ASSERT_EQ(kivo::room::AddNode(Room(u"Ward"), camera_.get()), kRTSuccess);
    ASSERT_EQ(tesk::scene_tree::SetRenderCameraNode(tree(), camera_.get()), kRTSuccess);
  }
  void TearDown() override {
    if (tree()) tesk::scene_tree::SetRenderCameraNode(tree(), nullptr);
    if (camera_.get()) kivo::room::RemoveNode(Room(u"Ward"), camera_.get());
    camera_.Reset();
    MovementTest::TearDown();
  }
  std::vector<std::string> RecordedFrame() {
    EXPECT_EQ(tesk::scene_tree::UpdateTransforms(tree(), 0), kRTSuccess);
    BeginClearedFrame(0);
    StartRecording();
    EXPECT_EQ(tesk::scene_tree::Render(tree()), kRTSuccess);
    std::vector<std::string> lines = Recorded();
    kivo::rasterizer::EndScene(rasterizer());
    kivo::rasterizer::PresentFrame(rasterizer());
    return lines;
  }

  InstanceRef camera_;
};

// The mesh drawing calls of a recording: the skinned vertices and the primitives drawn from them.
size_t MeshCalls(const std::vector<std::string>& lines) {
  size_t calls = 0;
  for (const std::string& line : lines)
    calls += line.rfind("SetVertexArray(", 0) == 0 || line.rfind("DrawStrips(", 0) == 0 ||
             line.rfind("DrawPrimitive(", 0) == 0;
  return calls;
}

TEST_F(HiddenFrame, AHiddenCharactersSkinIsNotDrawn) {
  char actor = 0;
  ASSERT_TRUE(Walker(&actor, 0.0f, 0.0f));
  EXPECT_GT(MeshCalls(RecordedFrame()), 0u) << "the skin is drawn";
  ASSERT_EQ(Call(calls::kHide, &actor), kRTSuccess);
  EXPECT_EQ(MeshCalls(RecordedFrame()), 0u) << "nothing of the hidden character";
  ASSERT_EQ(Call(calls::kShow, &actor), kRTSuccess);
  EXPECT_GT(MeshCalls(RecordedFrame()), 0u) << "drawn again";
}

}  // namespace
}  // namespace actortest
