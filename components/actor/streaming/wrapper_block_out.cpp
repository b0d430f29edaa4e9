// Writing a character's block; the layout is documented at the top of wrapper_block_in.cpp.
#include <cstring>

#include "body_appearance.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/articulated/articulated_calls.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "move_progress.h"
#include "ordered_writes.h"
#include "spoken_texts.h"
#include "talk_bubble.h"
#include "varno/scripting_calls.h"
#include "vehicle_models.h"
#include "wrapper_block.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// Size of the buffer a motion's path is copied into; the path call is allowed to fill all of it.
constexpr uint32_t kMotionPathUnits = 256;  // a motion's path, terminator included
constexpr uint32_t kHeldNameUnits = 256;    // the name of an object held in a hand
constexpr int32_t kNone = -1;

// Reinterprets the bits so a signed field fits a 32-bit unsigned slot: kNone (-1) is written as
// 0xFFFFFFFF.
uint32_t Signed(int32_t value) { return static_cast<uint32_t>(value); }

// The vehicle reference: a carrier names the character it carries, any other user its vehicle's
// place in the pool.
bool WriteVehicleReference(RTInstance self, const RTTeskActorWrapper& w, OrderedWrites& out) {
  const VehicleRecord& vehicle = *w.Vehicle;
  // Stays kNone when a carrier carries nobody or the vehicle is not found in the pool.
  int32_t reference = kNone;
  const CarryLink* carry = CarryLinkOf(vehicle);
  // A carry link alone is not enough: only the carrier mode writes the carried character, and any
  // other mode falls to the pool lookup.
  if (carry && w.VehicleMode == kivo::actor::kCarrier) {
    reference = carry->carried ? carry->carried->SaveIndex : kNone;
  } else {
    uint32_t index = 0;
    if (kivo::actor::GetVehicleIndex(self, const_cast<VehicleRecord*>(&vehicle), &index))
      reference = static_cast<int32_t>(index);
  }
  // The kind goes through a signed byte before widening, so its sign is kept in the 32-bit field.
  const auto kind = static_cast<int32_t>(static_cast<int8_t>(vehicle.kind));
  // The version comes first, so a reader can refuse a newer sub-block before reading the rest.
  out.U32(kVehicleReferenceVersion).U32(Signed(kind)).U32(Signed(reference));
  return out.ok;
}

// The motions of the body by path, then its looping and playing switches and, from kRateFrom, its
// rate.
bool WriteMotions(const RTTeskActorWrapper& w, uint32_t version, OrderedWrites& out) {
  uint32_t count = 0;
  RTBool looping = 0, playing = 0;
  // On this failure nothing has been written yet, not even the count.
  if (!articulated::GetMotionCount(w.Animator, &count) || !articulated::GetSwitches(w.Animator, &looping, &playing))
    return false;
  out.U32(count);
  // Each motion is written as its path text; the loop ends early once out.ok drops.
  for (uint32_t i = 0; i < count && out.ok; ++i) {
    InstanceRef motion;
    char16_t path[kMotionPathUnits] = {};
    out.Then([&] {
      return articulated::GetMotionN(w.Animator, i, motion.out()) &&
             ModuleCore()->GetInstancePath(nullptr, motion.get(), path, kMotionPathUnits);
    });
    out.Text(path);
  }
  out.Byte(looping).Byte(playing);
  float rate = 1.0f;
  // The rate starts at 1.0 and is written only from kRateFrom, so older layouts end with the two
  // switch bytes.
  if (version >= kRateFrom) out.Then([&] { return rigid::GetRate(w.Animator, &rate); }).Float(rate);
  return out.ok;
}

// A hand: 0, or 1 and the name of the object it holds.
void WriteHand(RTInstance hand, OrderedWrites& out) {
  InstanceRef held;
  scene_node::GetEntity(hand, held.out());
  // An empty hand is the single byte 0, telling the reader that no name follows.
  if (!held.get()) {
    out.Byte(0);
    return;
  }
  char16_t name[kHeldNameUnits] = {};
  // One unit less than the buffer is offered, so the zero-filled last unit always terminates the
  // name.
  out.Then([&] { return ModuleCore()->GetInstanceName(nullptr, held.get(), name, kHeldNameUnits - 1); });
  out.Byte(1).Text(name);
}

void WriteHands(const RTTeskActorWrapper& w, OrderedWrites& out) {
  // Without both hand nodes, both hands are written empty, so the layout always keeps its two hand
  // entries.
  if (!w.LeftHandNode || !w.RightHandNode) {
    out.Byte(0).Byte(0);
    return;
  }
  WriteHand(w.LeftHandNode, out);
  WriteHand(w.RightHandNode, out);
}

}  // namespace

RTSuccess WriteWrapperBlock(RTInstance self, RTInstance script, const RTTeskActorWrapper& w, RTInstance stream,
                            uint32_t version) {
  // Only versions from kOldestWrapperBlock to kWrapperBlockVersion can be written, and a script is
  // needed for the body's object reference further down.
  if (version < kOldestWrapperBlock || version > kWrapperBlockVersion || !script) return kRTFailure;
  OrderedWrites out{stream};
  // The order of every write below is the block's layout; moving or dropping one shifts every
  // later field for the reader.
  out.U32(version).U32(Signed(w.AvoidPriority)).U32(w.VehicleMode).U32(Signed(w.AmbulanceSeat)).Byte(w.Moving);
  out.Vector(w.TargetVector).U32(w.LookAtEnabled).Float(w.LookAtValue).Vector(w.LookAtPoint);
  out.Byte(w.LookAtPointPending).Byte(w.LookAtClosestPending).Byte(w.CanMove).Byte(w.BrakeAtGoal);
  out.U32(w.SteeringState).Vector(w.Goal).Byte(w.PlanPathOption).U32(w.PathPointCount);
  // Exactly PathPointCount points follow the count, each as its position with w set to 0, then its
  // width.
  for (uint32_t i = 0; i < w.PathPointCount; ++i) {
    const PathPoint& point = w.PathPoints[i];
    out.Vector(RTFVector3D{point.x, point.y, point.z, 0.0f}).Float(point.width);
  }
  out.Float(w.PathLength).Float(w.DistanceOnPath).Float(w.ArrivalTolerance).Float(w.SlowingDistance);
  out.Float(w.PredictionDistance).Matrix(w.Frame).Float(w.Mass).Float(w.InverseMass).Float(w.Damping);
  out.Byte(w.MoveReverse).Vector(w.LocomotionVectors[0]).Vector(w.Velocity).Vector(w.LocomotionVectors[1]);
  out.Float(w.Speed).Float(w.MaxSpeed).Float(w.PreviousMaxSpeed).Vector(w.Force).Vector(w.Steering);
  out.Float(w.MaxSteering).Float(w.SteeringConstraint).Float(w.MoveStartTime).Vector(w.NavigationVector);
  out.Vector(w.Acceleration).Vector(w.SmoothedSteering).Float(w.PlanValues[0]).Float(w.PlanValues[1]);
  for (const RTFVector3D& vector : w.PlanVectors) out.Vector(vector);
  out.Float(w.Radius).Float(w.PaddedRadius).U32(w.SignalFlags[0]).U32(w.SignalFlags[1]).U32(w.Floor);
  out.Byte(w.Staffer);
  void* object = nullptr;
  out.Then([&] { return tesk_scene_node::GetScriptObject(w.BodyNode, &object); });
  out.Then([&] {
    return varno::scripting::VNStreamObjectReferenceOut(script, stream, static_cast<varno::scripting::Symbol>(object));
  });
  const RTFMatrix4x4* root = nullptr;
  // A null matrix counts as a failure too.
  out.Then([&] { return scene_node::GetLocalMatrix(w.RootNode, &root) && root; });
  // Checked here because the root matrix is dereferenced next; a failure in any earlier step also
  // ends the write.
  if (!out.ok) return kRTFailure;
  // Presence byte: the vehicle reference sub-block follows only after a 1.
  out.Matrix(*root).Byte(w.Vehicle ? 1 : 0);
  if (w.Vehicle) out.Then([&] { return WriteVehicleReference(self, w, out); });
  out.Byte(w.Ambulance ? 1 : 0);
  // Version gates: each later feature appends its fields only from the version that introduced it,
  // so writing an older version gives the older, shorter layout.
  if (version >= kMotionsFrom) out.Then([&] { return WriteMotions(w, version, out); });
  uint32_t current = 0;
  float time = 0.0f;
  out.Then([&] { return rigid::GetMotion(w.Animator, &current) && rigid::GetMotionTime(w.Animator, &time); });
  out.U32(current).Float(time).Byte(w.MoveAnimation);
  if (version >= kIdlesFrom) out.Byte(w.IdlesDisabled);
  if (version >= kTargetFrom) {
    // A missing target actor is written as kNone.
    out.U32(Signed(w.TargetActor ? w.TargetActor->SaveIndex : kNone)).Instance(w.TargetNode);
  }
  if (version >= kHeadRenderFrom) out.Instance(w.HeadRender);
  if (version >= kIconsFrom) out.Byte(w.ShowExclamation).Byte(w.ShowTalk).Byte(w.ShowPerk);
  if (version >= kNodeFlagsFrom) {
    // The frame phase is the transform update's own mark, set anew every frame: not the character's.
    uint32_t flags = 0;
    out.Then([&] { return tesk_scene_node::GetStateWord(w.RootNode, &flags); })
        .U32(flags & ~tesk_scene_node::kPhaseBits);
  }
  if (version >= kHandsFrom) WriteHands(w, out);
  if (version >= kAppearanceFrom) {
    out.Then([&] {
      // These sub-blocks write straight to the stream in this order, and && stops at the first one
      // that fails.
      return WriteBodyAppearance(w, stream) && WriteTalkBubble(self, w, stream) && WriteSpokenTexts(w, stream);
    });
    out.Float(w.WheelAngle).U32(w.IdleMotion).Float(w.IdleSwitchTime).Byte(w.IdleVariation);
  }
  if (version >= kMoveProgressFrom) out.Then([&] { return WriteMoveProgress(w, stream); });
  return out.ok ? kRTSuccess : kRTFailure;
}

}  // namespace tesk::actor
