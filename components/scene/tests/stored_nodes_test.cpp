// A room loaded from the instance store whose node carries child nodes with meshes, as the sample's
// entrance carries its door leaves: each child is drawn where its parents put it, frame after frame
// and after the parent moves. The test holds neither child: the store would unload a child nobody
// holds between the transform update and the draw, and fetch it again without its parent's matrix.
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/temp_dir.h"
#include "kivo/camera/camera_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "scene_test.h"
#include "software_rasterizer.h"
#include "tesk/scene/scene_tree_calls.h"

namespace {

using namespace scenetest;
using namespace kivo;
namespace tree_calls = tesk::scene_tree;
using tesk::testing::Quoted;

// The door at (3, 0, 0), its leaf 1 above it, and the leaf's handle 0.4 along it and 0.1 in front.
constexpr char kPack[] = R"({"instances": [
  {"path": "Root:Ward:Rooms:Bay", "class": "RTBrellinRoom",
   "room": {"box": [[-10, 0, -10], [10, 3, 10]],
            "nodes": [{"name": "Door", "position": [3, 0, 0], "state": 1,
                       "children": [{"name": "Leaf", "position": [0, 1, 0], "state": 1,
                                     "entity": "Root:Ward:Meshes:Leaf",
                                     "children": [{"name": "Handle", "position": [0.4, 0, 0.1], "state": 1,
                                                   "entity": "Root:Ward:Meshes:Handle"}]}]}]}},
  {"path": "Root:Ward:Meshes:Leaf", "class": "RTPolyModel",
   "mesh": {"materials": ["Root:Ward:Materials:Steel"], "box": {"size": [1, 2, 0.1]}}},
  {"path": "Root:Ward:Meshes:Handle", "class": "RTPolyModel",
   "mesh": {"materials": ["Root:Ward:Materials:Steel"], "box": {"size": [0.1, 0.1, 0.1]}}},
  {"path": "Root:Ward:Materials:Steel", "class": "RTMaterial", "material": {"color": [0.5, 0.5, 0.55]}}
]})";

class StoredNodes : public SceneTest {
 protected:
  void InstallMore(tesk::testing::CoreHost& host) override {
    for (std::string_view name : {"RTCamera", "RTPolyModel", "RTMaterial"})
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
    std::filesystem::create_directories(host.root() / "store");
    tesk::testing::WriteFile(files_.path() / "pack.json", kPack);
    const auto packed = tesk::testing::RunCommand(tesk::BuildPath(KIVOPACK).string() + " build " +
                                                      Quoted((files_.path() / "pack.json").string()) + " " +
                                                      Quoted((host.root() / "store/root.kivopack").string()),
                                                  files_.path());
    ASSERT_EQ(packed.status, 0) << packed.err;
  }

  // The bay from the store in a tree of its own, seen by a camera 10 in front of the door.
  void SetUp() override {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(window_.Open(host_));
    tree_ = MakeTree();
    ASSERT_EQ(core().GetInstanceByName(nullptr, u"Root:Ward:Rooms:Bay", bay_.out(), 0), kRTSuccess);
    ASSERT_EQ(tree_calls::AddRoom(tree_.get(), bay_.get()), kRTSuccess);
    ASSERT_EQ(core().GetInstanceByName(nullptr, u"Root:Ward:Rooms:Bay:Door", door_.out(), 0), kRTSuccess);
    camera_ = MakeNode(u"Camera", At(3, 1, 10));
    ASSERT_EQ(core().CreateInstanceByString(nullptr, camera::kClassName, lens_.out(), 0, 1), kRTSuccess);
    ASSERT_EQ(camera::SetFieldOfView(lens_.get(), std::numbers::pi_v<float> / 2), kRTSuccess);
    ASSERT_EQ(camera::SetClipPlanes(lens_.get(), 1.0f, 100.0f), kRTSuccess);
    ASSERT_EQ(scene_node::SetEntity(camera_.get(), lens_.get()), kRTSuccess);
    ASSERT_EQ(tree_calls::SetRenderCameraNode(tree_.get(), camera_.get()), kRTSuccess);
  }

  void TearDown() override {
    if (tree_.get()) tree_calls::SetRenderCameraNode(tree_.get(), nullptr);
    lens_.Reset();
    camera_.Reset();
    door_.Reset();
    bay_.Reset();
    tree_.Reset();
    window_.Close();
    SceneTest::TearDown();
  }

  // One frame as the game draws it: the transform update, then the draw. The world positions the
  // meshes were drawn at, in the order drawn.
  std::vector<RTFVector3D> DrawnAt() {
    EXPECT_EQ(tree_calls::UpdateTransforms(tree_.get(), 0), kRTSuccess);
    window_.BeginClearedFrame(0);
    window_.StartRecording();
    EXPECT_EQ(tree_calls::Render(tree_.get()), kRTSuccess);
    std::vector<RTFVector3D> positions;
    for (const std::string& line : window_.Recorded()) {
      const tesk::testing::Call call = tesk::testing::ParseCall(line);
      if (call.name == "PushWorldMatrix" && call.args.size() == 16)
        positions.push_back(At(float(call.args[12]), float(call.args[13]), float(call.args[14])));
    }
    EXPECT_EQ(rasterizer::EndScene(window_.rasterizer()), kRTSuccess);
    return positions;
  }

  tesk::testing::TempDir files_;
  tesk::testing::OffscreenWindow window_;
  InstanceRef tree_, bay_, door_, camera_, lens_;
};

TEST_F(StoredNodes, ChildNodesAreDrawnWhereTheirParentsPutThemInEveryFrame) {
  const struct {
    float doorX;  // where the door stands for the frame
    RTFVector3D leaf, handle;
  } frames[] = {
      {3, At(3, 1, 0), At(3.4f, 1, 0.1f)},
      {3, At(3, 1, 0), At(3.4f, 1, 0.1f)},
      {1, At(1, 1, 0), At(1.4f, 1, 0.1f)},
      {1, At(1, 1, 0), At(1.4f, 1, 0.1f)},
  };
  for (const auto& frame : frames) {
    SCOPED_TRACE("door at x " + std::to_string(frame.doorX));
    const RTFVector3D door = At(frame.doorX, 0, 0);
    ASSERT_EQ(scene_node::SetTranslation(door_.get(), &door), kRTSuccess);
    const std::vector<RTFVector3D> drawn = DrawnAt();
    ASSERT_EQ(drawn.size(), 2u) << "the leaf, then its handle";
    for (const auto& [at, expected] : {std::pair{drawn[0], frame.leaf}, std::pair{drawn[1], frame.handle}}) {
      EXPECT_FLOAT_EQ(at.x, expected.x);
      EXPECT_FLOAT_EQ(at.y, expected.y);
      EXPECT_FLOAT_EQ(at.z, expected.z);
    }
  }
}

}  // namespace
