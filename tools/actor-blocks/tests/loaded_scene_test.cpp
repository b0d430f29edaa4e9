// A scene as a load brings it back: a character's pose drawn right after the load is the saved
// motion's at the saved time, not a blend in from the motion the new character stands on; a
// walker's move keeps its start time; the vehicles get the same handles at every load.
#include <algorithm>
#include <cmath>
#include <vector>

#include "blocks_fixture.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/rigid/rigid_calls.h"
#include "kivo/scene/motion_calls.h"
#include "wrapper_block.h"

namespace blockstest {
namespace {

namespace calls = kivo::actor;

constexpr int32_t kLying = 34;  // the sample's motion of a patient lying on a gurney's bed

void Collect(const kivo::MotionNode* node, std::vector<float>* pose) {
  if (!node) return;
  const RTFVector3D& at = node->position.position;
  const KeyQuaternion& turn = node->rotation.rotation;
  pose->insert(pose->end(), {at.x, at.y, at.z, turn.w, turn.v.x, turn.v.y, turn.v.z});
  for (uint32_t i = 0; i < node->childCount; ++i) Collect(node->children[i], pose);
}

// Every node's position and rotation as the player poses them at the frame time.
std::vector<float> PoseAt(RTInstance player, uint32_t milliseconds) {
  kivo::InstanceRef motion;
  kivo::MotionNode* root = nullptr;
  std::vector<float> pose;
  if (kivo::rigid::Evaluate(player, milliseconds, motion.out()) && motion.get() &&
      kivo::motion::GetRootNode(motion.get(), &root))
    Collect(root, &pose);
  return pose;
}

RTTeskActorWrapper* OnTheBed(BlockWorld& world) {
  for (RTTeskActorWrapper* w : world.Actors())
    if (w->VehicleMode == calls::kOnGurney) return w;
  return nullptr;
}

class LoadedScene : public BlocksTest {};

TEST_F(LoadedScene, TheGurneysPatientComesBackLyingAsDrawnAtTheSave) {
  Build("three");
  RTTeskActorWrapper* patient = OnTheBed(world());
  ASSERT_NE(patient, nullptr);
  float tween = 0.0f;
  ASSERT_TRUE(kivo::rigid::GetTween(patient->Animator, &tween));
  ASSERT_GT(tween, 0.0f) << "a change of motion blends";
  ASSERT_TRUE(world().Call(calls::kPlayAnimation, static_cast<Symbol>(patient->ScriptObject),
                           {actorblocks::NumberCell(kLying), actorblocks::NumberCell(1)}));
  PoseAt(patient->Animator, 1000);
  const std::vector<float> saved = PoseAt(patient->Animator, 1500);  // well past the blend
  ASSERT_FALSE(saved.empty());

  ASSERT_TRUE(Read(Write(tesk::actor::kWrapperBlockVersion))) << ::testing::PrintToString(Messages());
  patient = OnTheBed(world());
  ASSERT_NE(patient, nullptr);
  const std::vector<float> loaded = PoseAt(patient->Animator, 2000);
  ASSERT_EQ(loaded.size(), saved.size());
  float furthest = 0.0f;
  for (size_t i = 0; i < saved.size(); ++i) furthest = std::max(furthest, std::fabs(loaded[i] - saved[i]));
  EXPECT_LT(furthest, 1e-4f) << "the furthest a node's position or rotation lies from the saved pose";
}

// A walker braking toward its goal stops once it has walked half as long again as its path should
// take, counted from the time its move started: that time comes back, or a load would stop it.
TEST_F(LoadedScene, AWalkersMoveStartTimeComesBack) {
  Build("empty");
  ASSERT_FALSE(world().Actors().empty());
  world().Actors().front()->MoveStartTime = 1503.25f;
  ASSERT_TRUE(Read(Write(tesk::actor::kWrapperBlockVersion))) << ::testing::PrintToString(Messages());
  ASSERT_FALSE(world().Actors().empty());
  EXPECT_EQ(world().Actors().front()->MoveStartTime, 1503.25f);
}

// The handles name the pool in its order from 1, and the first vehicle's script object holds its
// handle, however many vehicles came and went before.
TEST_F(LoadedScene, EveryLoadGivesTheVehiclesTheSameHandles) {
  Build("three");
  const WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    ASSERT_TRUE(Read(written)) << ::testing::PrintToString(Messages());
    VehicleRecord* pooled = nullptr;
    uint32_t count = 0;
    for (; calls::GetPooledVehicle(controller(), count, &pooled); ++count) {
      VehicleRecord* named = nullptr;
      EXPECT_TRUE(calls::GetVehicleN(controller(), count + 1, &named));
      EXPECT_EQ(named, pooled) << "handle " << count + 1;
    }
    EXPECT_EQ(count, 3u);
    ASSERT_TRUE(calls::GetPooledVehicle(controller(), 0, &pooled));
    varno::RTVarnoConstantValue handle{};
    ASSERT_TRUE(varno::scripting::SymbolReadAttribute(world().script(), world().vm(),
                                                      static_cast<Symbol>(pooled->scriptObject), u"fVehicle",
                                                      varno::scripting::kWholeAttribute, varno::kTypeNumber, &handle));
    EXPECT_EQ(handle.value.number, 1);
  }
}

}  // namespace
}  // namespace blockstest
