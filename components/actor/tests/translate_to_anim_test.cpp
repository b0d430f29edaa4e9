// TranslateToAnim: a switch to a motion that holds the pelvis elsewhere moves the actor so that the
// pelvis stays where it stood in the world; a skin without a pelvis is refused with its message.
#include <gtest/gtest.h>

#include "kivo/scene/bone_model_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "movement_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;

// The pelvis's places in the skin's model space under the two motions (the root bone at (0, 1, 0)).
constexpr RTFVector3D kSitting{0.3f, 0.6f, 0.1f, 0};
constexpr RTFVector3D kLeaning{-0.2f, 1.0f, 0.25f, 0};

class TranslateToAnim : public MovementTest {
 protected:
  std::string MoreInstances() const override {
    return R"({"path": "Root:Characters:Assets:Meshes:Skins:Pelvic", "class": "RTTeskSkin",
       "skin": {"skeleton": "pelvis.json", "materials": ["Root:Cloth"], "limbs": [{"bone": "Bip01 Spine",
       "capsule": 0.1}]}},
      {"path": "Root:Characters:Assets:Motions:DrProto_Sit", "class": "RTAnimTrack",
       "motion": {"skeleton": "pelvis.json", "family": "sit.json"}},
      {"path": "Root:Characters:Assets:Motions:DrProto_Lean", "class": "RTAnimTrack",
       "motion": {"skeleton": "pelvis.json", "family": "lean.json"}})";
  }
  int32_t AddMotion(void* object, const char16_t* name) {
    Cell index{};
    EXPECT_EQ(Call(calls::kAddCustomAnimation, object, {Text(name)}, &index), kRTSuccess);
    return index.value.number;
  }
  // The pelvis in the world as the skin is drawn for the actor.
  RTFVector3D Pelvis(const RTTeskActorWrapper* w, uint32_t milliseconds) {
    DrawBody(w, milliseconds);
    RTBoneNode* pelvis = nullptr;
    const RTFMatrix4x4 *bone = nullptr, *body = nullptr;
    RTFVector3D world{};
    EXPECT_EQ(kivo::bone_model::GetNode(w->Skin, u"Bip01 Pelvis", &pelvis), kRTSuccess);
    EXPECT_EQ(kivo::bone_model::GetNodeTM(w->Skin, pelvis, &bone), kRTSuccess);
    EXPECT_EQ(kivo::scene_node::GetWorldMatrix(w->BodyNode, &body), kRTSuccess);
    if (bone && body) kivo::Mat4TransformPoint(*body, RTFVector3D{bone->m[3][0], bone->m[3][1], bone->m[3][2], 0}, &world);
    return world;
  }
};

void ExpectNear(const RTFVector3D& actual, const RTFVector3D& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The actor faces along x (a quarter turn) so that the jump is turned into the world; the switch
// cuts to the new motion although the player blends changes of motion.
TEST_F(TranslateToAnim, KeepsThePelvisWhereItStoodInTheWorld) {
  char actor = 0;
  ASSERT_EQ(Create(&actor, u"Pelvic"), kRTSuccess);
  RTTeskActorWrapper* w = WrapperOf(&actor);
  ASSERT_TRUE(w);
  const int32_t sit = AddMotion(&actor, u"Sit");
  const int32_t lean = AddMotion(&actor, u"Lean");
  ASSERT_EQ(Place(&actor, RTFVector3D{2, 0, 3, 0}), kRTSuccess);
  Face(&actor, 90);
  ASSERT_EQ(Call(calls::kPlayAnimation, &actor, {Number(sit), Number(1)}), kRTSuccess);
  ASSERT_EQ(FrameAt(0.3f), kRTSuccess);
  DrawBody(w, 300);  // the blend into the first motion starts
  ASSERT_EQ(FrameAt(0.5f), kRTSuccess);
  const RTFVector3D before = Pelvis(w, 500);
  const RTFMatrix4x4 root = RootMatrix(w);
  RTFVector3D sitting{}, leaning{};
  kivo::Mat4TransformPoint(root, kSitting, &sitting);
  kivo::Mat4TransformPoint(root, kLeaning, &leaning);
  ExpectNear(before, sitting, "the pelvis of the first motion");

  ASSERT_EQ(Call(calls::kTranslateToAnim, &actor, {Number(lean), Number(1)}), kRTSuccess);
  EXPECT_EQ(CurrentMotion(w), static_cast<uint32_t>(lean));
  const RTFVector3D at = Position(w);
  ExpectNear(at, RTFVector3D{root.m[3][0] + sitting.x - leaning.x, root.m[3][1] + sitting.y - leaning.y,
                             root.m[3][2] + sitting.z - leaning.z, 0},
             "the actor moved by the pelvis's jump");
  ExpectNear(Pelvis(w, 500), before, "the pelvis stays, drawn at once");
  ASSERT_EQ(FrameAt(0.7f), kRTSuccess);
  ExpectNear(Pelvis(w, 700), before, "and in the next frame");
  Cell tween{};
  ASSERT_EQ(Call(calls::kGetAnimationTweenTime, &actor, {}, &tween), kRTSuccess);
  EXPECT_FLOAT_EQ(tween.value.real, 0.1f) << "the player's blend time is kept";
}

TEST_F(TranslateToAnim, ASkinWithoutAPelvisIsRefusedWithTheActorsName) {
  char actor = 0;
  RTTeskActorWrapper* w = Walker(&actor, 1.0f, 1.0f);
  ASSERT_TRUE(w);
  const size_t named = Logged("Doctor");
  const uint32_t playing = CurrentMotion(w);
  EXPECT_EQ(Call(calls::kTranslateToAnim, &actor, {Number(3), Number(0)}), kRTFailure);
  EXPECT_EQ(Logged("***Cannot find pelvis bone!***"), 1u);
  EXPECT_EQ(Logged("Doctor"), named + 1);
  EXPECT_EQ(CurrentMotion(w), playing);
  ExpectNear(Position(w), RTFVector3D{1, 0, 1, 0}, "the actor stays");
  int stranger = 0;
  EXPECT_EQ(Call(calls::kTranslateToAnim, &stranger, {Number(3), Number(0)}), kRTFailure);
}

}  // namespace
}  // namespace actortest
