// The script's one-step reads and writes: each write read back, the refusals, and the controller's
// flags that need no wrapper.
#include <gtest/gtest.h>

#include "actor_state.h"
#include "kivo/scene/scene_node_calls.h"
#include "movement_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;

// Each test drives the calls through the address of actor_ and checks the wrapper that Walker
// returned for it, kept in w_.
class Accessors : public MovementTest {
 protected:
  void SetUp() override {
    MovementTest::SetUp();
    // Returning here keeps Walker from running after a fatal failure in the base fixture's set-up.
    if (HasFatalFailure()) return;
    w_ = Walker(&actor_, 0.0f, 0.0f);
    ASSERT_TRUE(w_);
  }
  // Calls the slot with no arguments; a failed call is a nonfatal failure, and the
  // value-initialized cell is returned as it stands.
  Cell Result(varno::NativeMethodSlot slot, void* object) {
    Cell result{};
    EXPECT_EQ(Call(slot, object, {}, &result), kRTSuccess);
    return result;
  }

  char actor_ = 0;
  RTTeskActorWrapper* w_ = nullptr;
};

TEST_F(Accessors, RealSettingsReadBackWhatWasWritten) {
  const struct {
    varno::NativeMethodSlot set, get;
  } cases[] = {{calls::kSetBoundingRadius, calls::kGetBoundingRadius},
               {calls::kSetSlowingDistance, calls::kGetSlowingDistance},
               {calls::kSetMass, calls::kGetMass},
               {calls::kSetPathfollowingPredictionDistance, calls::kGetPathfollowingPredictionDistance}};
  // Each setter takes a real, then refuses text; the read after the refusal proves the earlier 0.3
  // was kept.
  for (const auto& c : cases) {
    ASSERT_EQ(Call(c.set, &actor_, {Real(0.3f)}), kRTSuccess);
    EXPECT_EQ(Result(c.get, &actor_).value.real, 0.3f);
    EXPECT_EQ(Call(c.set, &actor_, {Text(u"1")}), kRTFailure) << "a real is wanted";
    EXPECT_EQ(Result(c.get, &actor_).value.real, 0.3f);
  }
  ASSERT_EQ(Call(calls::kSetSlowingDistance, &actor_, {Number(2)}), kRTSuccess) << "a whole number is taken as a real";
  EXPECT_EQ(Result(calls::kGetSlowingDistance, &actor_).value.real, 2.0f);
  // The last bounding radius written in the loop was 0.3, and the wrapper's padded radius is
  // checked against 0.35 after it.
  EXPECT_FLOAT_EQ(w_->PaddedRadius, 0.35f);
}

TEST_F(Accessors, SetMassKeepsTheInverseMass) {
  // Read before the write and compared exactly after it: SetMass must not touch InverseMass.
  const float inverse = w_->InverseMass;
  ASSERT_EQ(Call(calls::kSetMass, &actor_, {Real(7.0f)}), kRTSuccess);
  EXPECT_EQ(w_->InverseMass, inverse);
}

TEST_F(Accessors, FlagsAndIdles) {
  ASSERT_EQ(Call(calls::kEnableIdles, &actor_, {Number(0)}), kRTSuccess);
  EXPECT_EQ(Result(calls::kIdlesEnabled, &actor_).value.number, 0);
  ASSERT_EQ(Call(calls::kEnableIdles, &actor_, {Number(1)}), kRTSuccess);
  EXPECT_EQ(Result(calls::kIdlesEnabled, &actor_).value.number, 1);
  // Each call writes its number into one wrapper field, reached through a pointer to member and
  // checked for both 1 and 0.
  for (auto [slot, field] : {std::pair{calls::kShowExclamationIcon, &RTTeskActorWrapper::ShowExclamation},
                             std::pair{calls::kShowTalkIcon, &RTTeskActorWrapper::ShowTalk},
                             std::pair{calls::kShowPerkIcon, &RTTeskActorWrapper::ShowPerk},
                             std::pair{calls::kEnableLookAt, &RTTeskActorWrapper::LookAtEnabled}}) {
    ASSERT_EQ(Call(slot, &actor_, {Number(1)}), kRTSuccess);
    EXPECT_EQ(w_->*field, 1u);
    ASSERT_EQ(Call(slot, &actor_, {Number(0)}), kRTSuccess);
    EXPECT_EQ(w_->*field, 0u);
  }
}

TEST_F(Accessors, ToggleDebuggingInfoTwiceRestoresTheFlag) {
  // Acts on the controller, not an actor; two toggles must restore the flag, so the test holds
  // whichever value it starts from.
  const RTBool before = Controller().debug;
  ASSERT_EQ(kivo::actor::ToggleDebuggingInfo(controller()), kRTSuccess);
  EXPECT_NE(Controller().debug, before);
  ASSERT_EQ(kivo::actor::ToggleDebuggingInfo(controller()), kRTSuccess);
  EXPECT_EQ(Controller().debug, before);
}

TEST_F(Accessors, TheVehicleMovementStateHasOneOwnerAtATime) {
  char other = 0;
  // A second wrapper gives two objects to compete for the one state: actor_ captures first and
  // other's capture reports 0.
  ASSERT_TRUE(Walker(&other, 2.0f, 0.0f));
  EXPECT_EQ(Result(calls::kCaptureVehicleMovementState, &actor_).value.number, 1);
  EXPECT_EQ(Result(calls::kCaptureVehicleMovementState, &other).value.number, 0);
  ASSERT_EQ(Call(calls::kReleaseVehicleMovementState, &other), kRTSuccess);
  EXPECT_EQ(Result(calls::kGetVehicleMovementState, &other).value.number, 0) << "only its owner releases it";
  // After the owner's release the state is free, so other's capture at the end reports 1.
  ASSERT_EQ(Call(calls::kReleaseVehicleMovementState, &actor_), kRTSuccess);
  EXPECT_EQ(Result(calls::kGetVehicleMovementState, &other).value.number, 1);
  EXPECT_EQ(Result(calls::kCaptureVehicleMovementState, &other).value.number, 1);
}

TEST_F(Accessors, GetLookAtPointCopiesThePoint) {
  // The fourth component is set to 0 and never compared; only x, y and z must come through.
  w_->LookAtPoint = RTFVector3D{1.0f, 2.0f, 3.0f, 0.0f};
  const RTFVector3D got = VectorResult(calls::kGetLookAtPoint, &actor_);
  EXPECT_EQ(got.x, 1.0f);
  EXPECT_EQ(got.y, 2.0f);
  EXPECT_EQ(got.z, 3.0f);
}

TEST_F(Accessors, OpenPatientToolTipTogglesAndLeavesTheMass) {
  const float mass = w_->Mass;
  ASSERT_EQ(Call(calls::kOpenPatientToolTip, &actor_, {Number(42)}), kRTSuccess);
  EXPECT_EQ(w_->ShowPatientToolTip, 1u);
  EXPECT_EQ(w_->PatientToolTipValue, 42u);
  // The same call again sets ShowPatientToolTip back to 0 instead of opening it a second time.
  ASSERT_EQ(Call(calls::kOpenPatientToolTip, &actor_, {Number(42)}), kRTSuccess);
  EXPECT_EQ(w_->ShowPatientToolTip, 0u);
  EXPECT_EQ(w_->Mass, mass);
}

TEST_F(Accessors, EnableUFGIsRefusedToARider) {
  ASSERT_EQ(Call(calls::kEnableUFG, &actor_, {Number(1)}), kRTSuccess);
  // With no vehicle set, enabling gives mode 7 and disabling returns it to kOnFoot.
  EXPECT_EQ(w_->VehicleMode, 7u);
  ASSERT_EQ(Call(calls::kEnableUFG, &actor_, {Number(0)}), kRTSuccess);
  EXPECT_EQ(w_->VehicleMode, kivo::actor::kOnFoot);
  VehicleRecord* const riding = reinterpret_cast<VehicleRecord*>(&actor_);  // only compared with null
  // With a non-null Vehicle, enabling is refused and the mode stays kOnFoot; Vehicle is cleared
  // afterwards so the wrapper does not keep pointing at actor_.
  w_->Vehicle = riding;
  EXPECT_EQ(Call(calls::kEnableUFG, &actor_, {Number(1)}), kRTFailure);
  EXPECT_EQ(w_->VehicleMode, kivo::actor::kOnFoot);
  w_->Vehicle = nullptr;
}

TEST_F(Accessors, TargetActorNeedsAWrapperAndAnObjectWithoutOneChangesNothing) {
  char other = 0, stranger = 0;
  RTTeskActorWrapper* target = Walker(&other, 2.0f, 0.0f);
  ASSERT_EQ(Call(calls::kSetTargetActor, &actor_, {Object(&other)}), kRTSuccess);
  EXPECT_EQ(w_->TargetActor, target);
  // stranger has no wrapper, so it cannot become the target, and the earlier target survives the
  // refusal.
  EXPECT_EQ(Call(calls::kSetTargetActor, &actor_, {Object(&stranger)}), kRTFailure);
  EXPECT_EQ(w_->TargetActor, target);
  ASSERT_EQ(Call(calls::kClearTargetActor, &actor_), kRTSuccess);
  EXPECT_EQ(w_->TargetActor, nullptr);
  // Any call made on an object without a wrapper fails; a plain getter shows it here.
  EXPECT_EQ(Call(calls::kGetMass, &stranger), kRTFailure);
}

uint32_t Flags(RTInstance node) {
  // The status of the read is ignored, so a failed read gives 0.
  uint32_t flags = 0;
  kivo::tesk_scene_node::GetStateWord(node, &flags);
  return flags;
}

TEST_F(Accessors, HideMarksTheRootHiddenAndNeitherNodeDrawnAndShowUndoesIt) {
  ASSERT_EQ(Call(calls::kHide, &actor_), kRTSuccess);
  // The masks select two bits of the word: after Hide the root has 0x8 without 0x1 and the body
  // lacks 0x1, and Show reverses both.
  EXPECT_EQ(Flags(w_->RootNode) & 0x9u, 0x8u);
  EXPECT_EQ(Flags(w_->BodyNode) & 0x1u, 0u);
  EXPECT_EQ(Result(calls::kIsVisible, &actor_).value.number, 0);
  ASSERT_EQ(Call(calls::kShow, &actor_), kRTSuccess);
  EXPECT_EQ(Flags(w_->RootNode) & 0x9u, 0x1u);
  EXPECT_EQ(Flags(w_->BodyNode) & 0x1u, 0x1u);
  EXPECT_EQ(Result(calls::kIsVisible, &actor_).value.number, 1);
}

}  // namespace
}  // namespace actortest
