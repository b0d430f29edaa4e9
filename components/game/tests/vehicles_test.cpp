// The game's vehicle methods over the recording actor: a failed add answers -1, a handle of no
// vehicle reaches the actor component as a null vehicle, and the type is the record's first byte,
// signed, or the result left alone.
#include "game_fixture.h"
#include "kivo/actor/actor_calls.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

using VehicleMethods = GameTest;

TEST_F(VehicleMethods, AFailedAddAnswersMinusOneAndSucceeds) {
  RTFVector3D at{1.0f, 0.0f, 2.0f, 0.0f};
  // Both add slots are checked alike.
  for (const auto slot : {game::kAddGurney, game::kAddWheelchair}) {
    Cell result{};
    EXPECT_EQ(CallScript(slot, {VectorCell(&at)}, &result), kRTSuccess);
    // The call succeeds, and the result carries the actor component's kNoVehicle answer.
    EXPECT_EQ(result.value.word, kivo::actor::kNoVehicle);
    result = Cell{};
    // A number cell as the point fails the call and leaves the result at zero.
    EXPECT_EQ(CallScript(slot, {NumberCell(3)}, &result), kRTFailure) << "a point that is no vector is refused";
    EXPECT_EQ(result.value.word, 0u);
  }
}

TEST_F(VehicleMethods, TheTypeIsTheSignedFirstByteOrTheResultLeftAlone) {
  // Handles -1 and 999 leave the pre-set 55 in place; the -2 for handle 7 shows the byte is read
  // as signed.
  for (const auto& [handle, want] : {std::pair{-1, 55}, std::pair{999, 55}, std::pair{7, -2}}) {
    Cell result{};
    result.value.number = 55;
    EXPECT_EQ(CallScript(game::kGetVehicleType, {NumberCell(handle)}, &result), kRTSuccess);
    EXPECT_EQ(result.value.number, want) << handle;
  }
}

TEST_F(VehicleMethods, AHandleOfNoVehicleReachesTheActorComponentAsANullVehicle) {
  RTFVector3D position{};
  Cell result = VectorCell(&position);
  // Handle 999 is passed on as a null vehicle and fails. The text cell fails before the actor
  // component is called, so the null call is logged only once.
  EXPECT_EQ(CallScript(game::kGetVehiclePosition, {NumberCell(999)}, &result), kRTFailure);
  EXPECT_EQ(CallScript(game::kGetVehiclePosition, {TextCell(u"7")}, &result), kRTFailure) << "a mistyped handle";
  EXPECT_EQ(Logged("RTTeskActor.GetVehiclePositionC(null)"), 1u) << "the mistyped handle is refused first";
  EXPECT_EQ(CallScript(game::kGetVehiclePosition, {NumberCell(7)}, &result), kRTSuccess);
  // Handle 7 succeeds and writes the position through the vector the result cell holds.
  EXPECT_EQ(position.z, 3.0f);
}

TEST_F(VehicleMethods, RemovalHandsOnTheVehicleAndAnswersWithTheActorComponent) {
  EXPECT_EQ(CallScript(game::kRemoveVehicle, {NumberCell(7)}), kRTSuccess);
  // -1 reaches the actor component as null, and the failure is its answer; each call is logged
  // once.
  EXPECT_EQ(CallScript(game::kRemoveVehicle, {NumberCell(-1)}), kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor.RemoveVehicle(7)"), 1u);
  EXPECT_EQ(Logged("RTTeskActor.RemoveVehicle(null)"), 1u);
}

// The ambulance methods succeed and put the actor component's answer, 1 or 0, in the result.
TEST_F(VehicleMethods, TheAmbulanceMethodsAnswerInTheResultCell) {
  RTFVector3D port{1.0f, 0.0f, 2.0f, 0.0f}, nowhere{-1.0f, 0.0f, 0.0f, 0.0f};
  const struct {
    const char* what;
    varno::NativeMethodSlot slot;
    std::vector<Cell> arguments;
    int32_t answer;
  } cases[] = {
      {"show at a port", game::kShowAmbulance, {VectorCell(&port)}, 1},
      {"show nowhere", game::kShowAmbulance, {VectorCell(&nowhere)}, 0},
      {"hide, extra cells ignored", game::kHideAmbulance, {NumberCell(1), TextCell(u"x")}, 1},
      {"hide refused", game::kHideAmbulance, {}, 0},
      {"reset", game::kResetAmbulance, {}, 1},
      {"reset refused", game::kResetAmbulance, {}, 0},
  };
  for (const auto& c : cases) {
    Cell result{};
    // 55 is pre-set so that a method writing no answer would show it.
    result.value.number = 55;
    EXPECT_EQ(CallScript(c.slot, c.arguments, &result), kRTSuccess) << c.what;
    EXPECT_EQ(result.value.number, c.answer) << c.what;
  }
  Cell refused{};
  refused.value.number = 55;
  EXPECT_EQ(CallScript(game::kShowAmbulance, {NumberCell(3)}, &refused), kRTFailure) << "show at no vector";
  // A refused call leaves the result untouched.
  EXPECT_EQ(refused.value.number, 55);
}

}  // namespace
