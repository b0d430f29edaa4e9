/*
 * Script methods that set and read an actor's speed and steering limits, run steering queries,
 * post look requests and start the controller's aura. Setters take real argument 0 through SetReal
 * and fail without change when it or the wrapper is missing; getters write a real into the result.
 * Steering magnitude is stored per 0.03-second step and turned back into a per-second value when
 * read. Steering queries only compute a vector into the result block from the wrapper as it
 * stands. The aura belongs to the controller, not to the actor named by the call.
 */
#include "steering_methods.h"

#include "actor_control.h"
#include "game_link.h"
#include "steering.h"
#include "tesk/game_slots.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

// Setting a magnitude of 2 stores 0.06; reading it back multiplies by about 33.333334, giving 2
// again.
constexpr float kStep = 0.03f;
constexpr double kStepsPerSecond = 33.33333407839141;  // 1 / the single-precision 0.03

// Sets a float of the wrapper from real argument 0.
template <class Set>
RTSuccess SetReal(RTInstance self, void* object, ScriptArguments read, Set set) {
  const std::optional<float> value = read.Real(0);
  RTTeskActorWrapper* w = WrapperOf(self, object);
  // The value is read before the wrapper is looked up, but both must be present for the setter to
  // run.
  if (!w || !value) return kRTFailure;
  set(*w, *value);
  return kRTSuccess;
}

template <class Get>
RTSuccess GetReal(RTInstance self, void* object, Cell* result, Get get) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    // The result cell is optional; without it the call still succeeds.
    if (result) result->value.real = get(w);
  });
}

// The steering query's vector, into the result block zeroed first.
template <class Behaviour>
RTSuccess Steer(RTInstance self, void* object, Cell* result, Behaviour steer) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    // Zeroed first, so a behaviour that writes nothing returns (0, 0, 0, 0).
    RTFVector3D vector{};
    steer(w, &vector);
    WriteVectorResult(result, vector);
  });
}

}  // namespace

RTSuccess SetMovementSpeed(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  return SetReal(self, object, Arguments(__func__, count, arguments), [](RTTeskActorWrapper& w, float speed) {
    // Each call overwrites PreviousMaxSpeed, so after two calls only the speed before the second
    // is kept.
    w.PreviousMaxSpeed = w.MaxSpeed;
    w.MaxSpeed = speed;
  });
}

RTSuccess GetMovementSpeed(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return GetReal(self, object, result, [](const RTTeskActorWrapper& w) { return w.MaxSpeed; });
}

RTSuccess SetMaxSteeringMagnitude(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  return SetReal(self, object, Arguments(__func__, count, arguments),
                 [](RTTeskActorWrapper& w, float magnitude) { w.MaxSteering = magnitude * kStep; });
}

RTSuccess GetMaxSteeringMagnitude(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return GetReal(self, object, result,
                 [](const RTTeskActorWrapper& w) { return static_cast<float>(w.MaxSteering * kStepsPerSecond); });
}

RTSuccess SetSteeringConstraint(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  return SetReal(self, object, Arguments(__func__, count, arguments),
                 [](RTTeskActorWrapper& w, float degrees) { w.SteeringConstraint = degrees; });
}

RTSuccess GetSteeringConstraint(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return GetReal(self, object, result, [](const RTTeskActorWrapper& w) { return w.SteeringConstraint; });
}

RTSuccess GetFuturePosition(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  const std::optional<float> t = Arguments(__func__, count, arguments).Real(0);
  // A missing time fails before the wrapper is looked up, even for an object that has one.
  if (!t) return kRTFailure;
  return Steer(self, object, result,
               [&](const RTTeskActorWrapper& w, RTFVector3D* out) { ComputeFuturePosition(w, *t, out); });
}

RTSuccess SteerToArrive(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  const RTFVector3D* target = Arguments(__func__, count, arguments).Vector(0);
  if (!target) return kRTFailure;
  return Steer(self, object, result, [&](const RTTeskActorWrapper& w, RTFVector3D* out) {
    // Arrive slows over the wrapper's own SlowingDistance, which no argument changes.
    SteerForArrive(w, *target, w.SlowingDistance, out);
  });
}

RTSuccess SteerToSeek(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  const RTFVector3D* target = Arguments(__func__, count, arguments).Vector(0);
  if (!target) return kRTFailure;
  return Steer(self, object, result,
               [&](const RTTeskActorWrapper& w, RTFVector3D* out) { SteerForSeek(w, *target, 1.0f, out); });
}

RTSuccess SteerToNothing(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return Steer(self, object, result, [](const RTTeskActorWrapper&, RTFVector3D*) {});
}

RTSuccess SteerToFollowPath(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  const std::optional<float> t = Arguments(__func__, count, arguments).Real(0);
  if (!t) return kRTFailure;
  return Steer(self, object, result,
               [&](const RTTeskActorWrapper& w, RTFVector3D* out) { SteerForFollowPath(w, *t, out); });
}

RTSuccess LookAtPoint(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  // A missing wrapper or point makes LookAtPointC fail with nothing changed.
  return LookAtPointC(self, WrapperOf(self, object), Arguments(__func__, count, arguments).Vector(0));
}

RTSuccess LookAtClosest(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return OnWrapper(self, object, [](RTTeskActorWrapper& w) {
    // The two look requests exclude each other: asking for the closest actor cancels a pending
    // point.
    w.LookAtPointPending = 0;
    w.LookAtClosestPending = 1;
  });
}

RTSuccess LookAtNothing(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return OnWrapper(self, object, [](RTTeskActorWrapper& w) {
    // Both requests are cancelled; the actor's current facing is left as it is.
    w.LookAtPointPending = 0;
    w.LookAtClosestPending = 0;
  });
}

RTSuccess AuraAnimate(RTInstance self, ScriptObject, uint32_t count, Cell* arguments, Cell*, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const RTFVector3D* start = read.Vector(0);
  const RTFVector3D* end = read.Vector(1);
  const std::optional<float> duration = read.Real(2);
  const std::optional<int32_t> value = read.Integer(3);
  // The fourth argument may be absent and then counts as 0; the call fails when the reader reports
  // a refused argument.
  if (!start || !end || !duration || read.refused()) return kRTFailure;
  return StartAura(self, *start, *end, *duration, static_cast<uint32_t>(value.value_or(0)));
}

RTSuccess StartAura(RTInstance self, const RTFVector3D& start, const RTFVector3D& end, float duration,
                    uint32_t value) {
  ActorControllerData* actor = StateOf(self);
  // The game must exist, since the aura's start time comes from its current time.
  if (!actor || !EnsureGame(*actor)) return kRTFailure;
  Aura& aura = actor->aura;
  aura.active = 1;
  game::call::GetCurrentTimeC(actor->game, &aura.startTime);
  aura.endTime = aura.startTime + duration;
  // Velocity is per second: start (0, 0, 0), end (4, 0, 2) and duration 2 give (2, 0, 1), so start
  // plus velocity times 2 reaches end at endTime.
  aura.velocity[0] = (end.x - start.x) / duration;
  aura.velocity[1] = (end.y - start.y) / duration;
  aura.velocity[2] = (end.z - start.z) / duration;
  // Alpha starts at 1 and falls by 1/duration per second, reaching 0 after duration seconds;
  // duration 2 gives -0.5.
  aura.fadeRate = -1.0f / duration;
  aura.position[0] = start.x;
  aura.position[1] = start.y;
  aura.position[2] = start.z;
  aura.alpha = 1.0f;
  aura.further[0] = aura.further[1] = 0;
  aura.value = value;
  return kRTSuccess;
}

}  // namespace tesk::actor
