// The sample's motions as the actor gets them: every path of its motion table from the staged
// instance store by name, each tree shaped as the Bip01 skeleton description, rotation keys
// sign-aligned, a walk whose legs swing, and lying idles that lay the body on its back along the
// character's side, at the height of a gurney's mattress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/core_host.h"
#include "host/motion_table.h"
#include "kivo/scene/motion_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/quaternion_curve.h"
#include "platform/utf.h"

namespace {

using namespace kivo;

using tesk::testing::kMotionTable;

// "walk", for example, becomes Root:Characters:Assets:Motions:DrProto_walk.
std::u16string MotionPath(const char* name) {
  return u"Root:Characters:Assets:Motions:DrProto_" + platform::FromUtf8(name);
}

struct SkeletonBone {
  std::u16string name;
  // Indexes into the vector that Skeleton returns.
  std::vector<size_t> children;  // indexes, in the order listed
};

// Bones are read in file order, and a parent is searched for only among bones already added (i + 1
// < size leaves out the new one). A parent listed after its child is therefore never linked, and a
// parent name that several bones share gets the child under each of them. ExpectShape takes bone 0
// as the root.
std::vector<SkeletonBone> Skeleton() {
  std::ifstream in(tesk::BuildPath(SAMPLE_SKELETON));
  const nlohmann::json description = nlohmann::json::parse(in);
  std::vector<SkeletonBone> bones;
  for (const auto& item : description["bones"]) {
    bones.push_back({platform::FromUtf8(item["name"].get<std::string>()), {}});
    if (!item.contains("parent")) continue;
    for (size_t i = 0; i + 1 < bones.size(); ++i)
      if (bones[i].name == platform::FromUtf8(item["parent"].get<std::string>()))
        bones[i].children.push_back(bones.size() - 1);
  }
  return bones;
}

class SampleMotions : public tesk::testing::StartedCore {
 protected:
  // Links the staged store in as store/root.kivopack under the host's root, which is where the
  // motions are looked up by name.
  void InstallComponents(tesk::testing::CoreHost& host) override {
    for (const char* name : {"RTEditable", "RTAnimTrack"})
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
    std::filesystem::create_directories(host.root() / "store");
    std::filesystem::create_symlink(tesk::BuildPath(SAMPLE_STORE), host.root() / "store/root.kivopack");
  }
  // The held motion references are dropped before StartedCore::TearDown runs.
  void TearDown() override {
    motions_.clear();
    StartedCore::TearDown();
  }

  // A failed lookup is recorded, yet a reference is still kept and the possibly null motion is
  // returned. motions_ gains one entry per call, even when the same name is asked for twice.
  RTInstance Motion(const char* name) {
    RTInstance motion = nullptr;
    EXPECT_EQ(core().GetInstanceByName(nullptr, MotionPath(name).c_str(), &motion, 0), kRTSuccess) << name;
    return motions_.emplace_back(motion).get();
  }

  // The node's subtree has the bone's subtree, name by name and child by child.
  void ExpectShape(const MotionNode* node, const std::vector<SkeletonBone>& bones, size_t bone, const char* motion) {
    // An ASSERT here returns only from this level of recursion. The node's i-th child is paired
    // with the bone's i-th listed child, so the order must match as well as the names.
    ASSERT_EQ(std::u16string(node->name), bones[bone].name) << motion;
    ASSERT_EQ(node->childCount, bones[bone].children.size()) << motion;
    for (size_t i = 0; i < node->childCount; ++i)
      ExpectShape(node->children[i], bones, bones[bone].children[i], motion);
  }

  // A non-negative dot product between neighbouring keys keeps them in one hemisphere, so q and
  // -q, which are the same rotation, are not mixed. Keys (1, 0, 0, 0) and then (-1, 0, 0, 0) give
  // -1 and fail.
  static void ExpectAligned(const MotionNode* node, const char* motion) {
    for (uint32_t i = 1; i < node->rotations.count; ++i) {
      const KeyQuaternion& a = node->rotations.keys[i - 1].rotation;
      const KeyQuaternion& b = node->rotations.keys[i].rotation;
      EXPECT_GE(QuatDot({a.w, a.v.x, a.v.y, a.v.z}, {b.w, b.v.x, b.v.y, b.v.z}), 0) << motion << " key " << i;
    }
    for (uint32_t i = 0; i < node->childCount; ++i) ExpectAligned(node->children[i], motion);
  }

  std::vector<InstanceRef> motions_;
};

// Indexing into `loaded` below needs the table to have at least 105 entries.
TEST_F(SampleMotions, EveryTablePathLoadsShapedAsTheSkeleton) {
  const std::vector<SkeletonBone> bones = Skeleton();
  std::vector<RTInstance> loaded;
  for (const char* name : kMotionTable) {
    RTInstance motion = Motion(name);
    ASSERT_NE(motion, nullptr) << name;
    loaded.push_back(motion);
    MotionNode* root = nullptr;
    ASSERT_EQ(motion::GetRootNode(motion, &root), kRTSuccess);
    ASSERT_NE(root, nullptr) << name;
    ExpectShape(root, bones, 0, name);
    ExpectAligned(root, name);
  }
  // The instances are compared by pointer, so repeated lookups of one path must return the same
  // instance.
  EXPECT_EQ(loaded[1], loaded[44]) << "a name that stands twice is one instance";
  EXPECT_EQ(loaded[6], loaded[96]);
  EXPECT_NE(loaded[103], loaded[104]);

  MotionNode* node = nullptr;
  // Only the status is checked; node is overwritten on each lookup.
  for (const char16_t* asked :
       {u"Bip01 Pelvis", u"Bip01 Spine", u"Bip01 L UpperArm", u"Bip01 L Hand", u"Bip01 R UpperArm", u"Bip01 R Hand"})
    EXPECT_EQ(motion::GetNode(loaded[0], asked, &node), kRTSuccess);
}

TEST_F(SampleMotions, TheWalksLegsSwing) {
  RTInstance walk = Motion("walk");
  MotionNode* left = nullptr;
  MotionNode* right = nullptr;
  ASSERT_EQ(motion::GetNode(walk, u"Bip01 L Thigh", &left), kRTSuccess);
  ASSERT_EQ(motion::GetNode(walk, u"Bip01 R Thigh", &right), kRTSuccess);
  float start = 0, end = 0;
  ASSERT_EQ(motion::GetInfo(walk, &start, &end), kRTSuccess);
  // End must lie after start, or the quarter and three-quarter points would coincide.
  ASSERT_GT(end, start);
  // The thigh node is read after each UpdateFrame, so the same left and right pointers give the
  // new pose. Opposite signs make a negative product: 0.2 × -0.15 = -0.03.
  auto swing = [&](const MotionNode* thigh) { return thigh->rotation.rotation.v.x; };
  // With start 0 and end 1.2, the frames sampled are 0.3 and then 0.9.
  ASSERT_EQ(motion::UpdateFrame(walk, start + (end - start) / 4, 1), kRTSuccess);
  const float leftForward = swing(left), rightForward = swing(right);
  ASSERT_EQ(motion::UpdateFrame(walk, start + 3 * (end - start) / 4, 1), kRTSuccess);
  EXPECT_LT(leftForward * swing(left), 0) << "a quarter and three quarters through, the left leg swings both ways";
  EXPECT_LT(leftForward * rightForward, 0) << "the legs swing opposite";
}

// A patient on a gurney's bed faces the gurney's side: lying along its own side axis puts the body
// along the gurney, head toward the driver.
TEST_F(SampleMotions, TheLyingIdlesLayTheBodyOnItsBackAlongItsSideAtMattressHeight) {
  for (const char* name : {"GNMLIEIDEL1", "GNMLIEIDEL2", "GNMLIEIDEL3", "GNCLIEIDLE"}) {
    RTInstance lie = Motion(name);
    MotionNode* hips = nullptr;
    ASSERT_EQ(motion::GetRootNode(lie, &hips), kRTSuccess);
    float start = 0, end = 0;
    ASSERT_EQ(motion::GetInfo(lie, &start, &end), kRTSuccess);
    RTFMatrix4x4 pose;
    // Posed at the first frame; the root node, which stands for the hips, is then read as a
    // matrix.
    ASSERT_EQ(motion::UpdateFrame(lie, start, 1), kRTSuccess);
    ASSERT_EQ(motion::GetNodeTM(lie, hips, &pose), kRTSuccess);
    const struct {
      const char* what;
      int row;
      RTFVector3D want;
    } axes[] = {{"the spine lies along the side", 1, {1, 0, 0, 0}}, {"the face looks up", 2, {0, 1, 0, 0}}};
    for (const auto& axis : axes)
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(pose.m[axis.row][i], (&axis.want.x)[i], 0.05f) << name << ": " << axis.what;
    // Row 3 holds the translation, so its y must lie between 0.87 and 0.97.
    EXPECT_NEAR(pose.m[3][1], 0.92f, 0.05f) << name << ": the hips just above a mattress at 0.8";
  }
}

}  // namespace
