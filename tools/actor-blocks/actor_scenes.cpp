/*
 * Builds the named scenes through a Scene helper that wraps the BlockWorld's calls and keeps the
 * first refusal in ok_, so a builder runs straight through without checks. Vehicle, seat, carry,
 * target and ambulance calls short-circuit once ok_ is false, but characters are still created.
 * BuildScene looks the name up in Builders, runs the builder, settles the transforms and reports
 * ok_.
 */
#include "actor_scenes.h"

#include <functional>
#include <map>

namespace actorblocks {

namespace {

namespace calls = kivo::actor;

constexpr RTFVector3D kPort{15.0f, 0.0f, 11.0f, 0.0f};  // the ambulance port

// The steps of a scene; each answers false when the world refused it.
class Scene {
 public:
  explicit Scene(BlockWorld& world) : world_(world) {}

  Symbol Actor(float x, float z) { return Check(world_.NewActor(RTFVector3D{x, 0.0f, z, 0.0f})); }
  Symbol Generic(float x, float z, int32_t tone, bool female, bool adult) {
    return Check(world_.NewGenericActor(RTFVector3D{x, 0.0f, z, 0.0f}, tone, female, adult));
  }

  uint32_t Vehicle(bool gurney, float x, float z) {
    const RTFVector3D at{x, 0.0f, z, 0.0f};
    uint32_t handle = calls::kNoVehicle;
    // When the add is skipped or refused, the handle stays kNoVehicle, and that value is what
    // later Use calls receive.
    ok_ = ok_ && (gurney ? calls::AddGurney : calls::AddWheelchair)(world_.controller(), &at, &handle);
    // Only the scene's first vehicle gets a "Vehicle" object, because bound_ stays true after the
    // first try even if that binding failed.
    if (ok_ && !bound_) {
      Symbol object = world_.NewObject(u"Vehicle");
      ok_ = object && world_.Call(calls::kSetVehicleObject, nullptr,
                                  {NumberCell(static_cast<int32_t>(handle)), ObjectCell(object)});
      bound_ = true;
    }
    return handle;
  }

  // The character takes the seat, and must then be in the mode.
  void Use(Symbol who, varno::NativeMethodSlot use, uint32_t handle, int32_t seat, uint32_t mode) {
    Step(who, use, {NumberCell(static_cast<int32_t>(handle)), NumberCell(seat)}, mode);
  }
  void Board(Symbol who, int32_t seat, uint32_t mode) { Step(who, calls::kUseAmbulance, {NumberCell(seat)}, mode); }
  void Carry(Symbol carrier, Symbol carried) { Step(carrier, calls::kCarry, {ObjectCell(carried)}, calls::kCarrier); }
  void Target(Symbol who, Symbol target) {
    ok_ = ok_ && who && target && world_.Call(calls::kSetTargetActor, who, {ObjectCell(target)});
  }
  void ShowAmbulance() {
    ok_ = ok_ && calls::ShowAmbulance(world_.controller(), &kPort);
  }

  bool ok() const { return ok_; }

 private:
  Symbol Check(Symbol object) {
    ok_ = ok_ && object;
    return object;
  }
  void Step(Symbol who, varno::NativeMethodSlot slot, std::vector<Cell> arguments, uint32_t mode) {
    // A step holds only when the call succeeds and the wrapper's VehicleMode afterwards equals the
    // expected mode; for example, Carry expects kCarrier.
    ok_ = ok_ && who && world_.Call(slot, who, std::move(arguments)) && world_.WrapperOf(who)->VehicleMode == mode;
  }

  BlockWorld& world_;
  bool ok_ = true;
  bool bound_ = false;
};

void Walkers(Scene& s) {
  s.ShowAmbulance();
  s.Actor(1.5f, 1.5f);
  s.Actor(4.0f, 4.0f);
}

// The wheelchair with its pusher and rider; the rider.
Symbol PushedChair(Scene& s) {
  // The pusher takes seat 0 and the rider seat 1, each on its own side of the chair at z 3.
  const uint32_t chair = s.Vehicle(false, 9.0f, 3.0f);
  Symbol pusher = s.Actor(9.0f, 2.0f);
  Symbol rider = s.Actor(9.0f, 4.0f);
  s.Use(pusher, calls::kUseWheelchairN, chair, 0, calls::kWheelchairPusher);
  s.Use(rider, calls::kUseWheelchairN, chair, 1, calls::kWheelchairRider);
  return rider;
}

struct LoadedGurney {
  uint32_t gurney;
  Symbol patient;
};

// A gurney with a patient on its bed.
LoadedGurney GurneyWithPatient(Scene& s, float x, float z) {
  const uint32_t gurney = s.Vehicle(true, x, z);
  // The patient starts 1 m along x from the gurney and then takes seat 1, the bed.
  Symbol patient = s.Actor(x + 1.0f, z);
  s.Use(patient, calls::kUseGurneyN, gurney, 1, calls::kOnGurney);
  return {gurney, patient};
}

void Three(Scene& s) {
  Symbol rider = PushedChair(s);
  const LoadedGurney loaded = GurneyWithPatient(s, 2.0f, 8.0f);
  // A new character takes seat 0 as driver; the empty gurney made next is not bound, since the
  // chair was bound first.
  s.Use(s.Actor(2.0f, 10.5f), calls::kUseGurneyN, loaded.gurney, 0, calls::kGurneyDriver);
  s.Vehicle(true, 5.5f, 9.0f);
  // A fresh walker at (1.5, 1.5) is set to target the chair's rider.
  s.Target(s.Actor(1.5f, 1.5f), rider);
}

void Carrying(Scene& s) {
  Symbol carrier = s.Actor(2.0f, 2.0f);
  Symbol carried = s.Actor(2.5f, 2.0f);
  s.Carry(carrier, carried);
  s.Vehicle(false, 9.0f, 3.0f);
}

void Ambulance(Scene& s) {
  s.ShowAmbulance();
  // The patient already on the gurney boards ambulance seat 1 and must still be in kOnGurney mode
  // afterwards.
  s.Board(GurneyWithPatient(s, 14.0f, 10.0f).patient, 1, calls::kOnGurney);
  Symbol driver = s.Actor(16.5f, 10.0f);
  s.Board(driver, 0, calls::kAmbulanceDriver);
}

void Generic(Scene& s) {
  s.Generic(1.5f, 1.5f, 3, true, true);
  s.Actor(4.0f, 4.0f);
  s.Generic(1.5f, 4.0f, 1, true, false);
  s.Generic(4.0f, 1.5f, 2, false, true);
}

// The map is built on its first call; it sorts by name, so it cannot give the listed order.
const std::map<std::string, std::function<void(Scene&)>>& Builders() {
  static const std::map<std::string, std::function<void(Scene&)>> builders = {
      {"empty", Walkers},
      {"one", [](Scene& s) { PushedChair(s); }},
      {"three", Three},
      {"carry", Carrying},
      {"ambulance", Ambulance},
      {"generic", Generic}};
  return builders;
}

}  // namespace

const std::vector<std::string>& SceneNames() {
  // Same names as Builders, kept in the order the header lists them.
  static const std::vector<std::string> names = {"empty", "one", "three", "carry", "ambulance", "generic"};
  return names;
}

bool BuildScene(BlockWorld& world, const std::string& name, std::string* error) {
  const auto builder = Builders().find(name);
  if (builder == Builders().end()) {
    *error = "no scene \"" + name + "\"";
    return false;
  }
  Scene scene(world);
  // The builder runs to its end even after a refusal, and the transforms are settled either way;
  // *error is written only on failure.
  builder->second(scene);
  world.Settle();
  if (!scene.ok()) *error = "the scene \"" + name + "\" could not be built";
  return scene.ok();
}

}  // namespace actorblocks
