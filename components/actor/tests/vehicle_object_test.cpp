// A vehicle's script object: the vehicle holds it against the script's collector, gives up one it
// replaces, and lets it go when the vehicle is removed, alone or with all the others.
#include "kivo/actor/vehicle_record.h"
#include "scripted_fixture.h"
#include "vehicle_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;
namespace script = varno::scripting;

class VehicleObjects : public ScriptedTest {
 protected:
  std::string MoreInstances() const override { return VehicleInstances(); }
  void InstallMore(tesk::testing::CoreHost& host) override {
    InstallSceneTrees(host);
    ScriptedTest::InstallMore(host);
  }
  uint32_t AddWheelchair(RTFVector3D at) {
    uint32_t handle = calls::kNoVehicle;
    calls::AddWheelchair(controller(), &at, &handle);
    return handle;
  }
  // The script's symbols still alive once the collector has run.
  uint32_t Alive() {
    uint32_t count = 0;
    script::VMCollectorCollect(varno_.get(), vm_);
    script::VMCollectorGetSymbolCount(varno_.get(), vm_, &count);
    return count;
  }
  Cell Object(script::Symbol object) {
    Cell cell{};
    cell.type = thing_;
    cell.value.pointer = object;
    return cell;
  }
  script::Symbol NewThing() {
    script::Symbol object = nullptr;
    script::VarnoVMConstructObject(varno_.get(), vm_, thing_, &object);
    return object;
  }
  uint32_t thing_ = 0;
};

TEST_F(VehicleObjects, AVehicleHoldsItsObjectUntilReplacedOrRemoved) {
  Run("Carts", "Carts is Thing;\nstate Switchboard { exit(); }\n");
  ASSERT_EQ(script::TypeTableRetrieveTypeIdxByName(varno_.get(), table_, u"Thing", &thing_), kRTSuccess);
  const uint32_t first = AddWheelchair(Point(-2, 0, -2));
  const uint32_t second = AddWheelchair(Point(2, 0, 2));
  ASSERT_NE(second, calls::kNoVehicle);
  const uint32_t none = Alive();
  ASSERT_NE(NewThing(), nullptr);
  ASSERT_EQ(Alive(), none) << "an object nothing holds is collected";
  // Each bound as soon as made: an unheld object may go at the next allocation.
  auto bind = [&](uint32_t handle) {
    script::Symbol object = NewThing();
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(Call(calls::kSetVehicleObject, this, {Number(static_cast<int32_t>(handle)), Object(object)}),
              kRTSuccess);
  };
  bind(first);
  bind(second);
  const uint32_t two = Alive();
  ASSERT_GT(two, none);
  bind(second);
  EXPECT_EQ(Alive(), two) << "the replaced object is let go";
  VehicleRecord* vehicle = nullptr;
  ASSERT_EQ(calls::GetVehicleN(controller(), first, &vehicle), kRTSuccess);
  ASSERT_EQ(calls::RemoveVehicle(controller(), vehicle), kRTSuccess);
  const uint32_t left = Alive();
  EXPECT_EQ(two - left, left - none) << "one of the two objects is let go";
  ASSERT_EQ(calls::RemoveAllVehicles(controller()), kRTSuccess);
  EXPECT_EQ(Alive(), none) << "the last object is let go";
}

}  // namespace
}  // namespace actortest
