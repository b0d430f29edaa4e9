// Reading a character's block of a saved game. All values little-endian; byte = 0 or 1 for flags;
// vector = x, y, z floats; matrix = 16 floats column by column; text = u32 length in UTF-16 units,
// then the units and a terminator (only the 0 when empty); instance = its path as a text (empty for
// none). "from" is the first version whose block holds the item.
//
//   from     item
//   -        u32 version (0x500 to 0x10005; older and newer blocks are refused)
//   -        u32 first word; u32 vehicle mode; u32 ambulance seat; byte moving; vector target;
//            u32 look-at enabled; float look-at value; vector look-at point; byte look at point
//            pending; byte look at closest pending; byte can move; byte brake at goal; u32 steering
//            state; vector goal; byte goal flag (path planning's option)
//   -        u32 n, n x {vector, float width}: the path's points (checked against the bytes left)
//   -        float path length, distance on path, arrival tolerance, slowing distance, prediction
//            distance; matrix frame; float mass, inverse mass, damping; byte reverse; vector
//            locomotion A; vector velocity; vector locomotion B; float speed, max speed, previous
//            max speed; vector force, steering; float max steering, steering constraint, path
//            start time; vector navigation; vector smoothed acceleration, smoothed steering;
//            float plan value 1, 2; vector plan 1, 2, 3; float radius, outer radius; u32 signal
//            flags 0, 1; u32 floor; byte staffer
//   -        u32 script object: its reference in the VM's snapshot (never none)
//   -        matrix root: the root's local matrix
//   -        byte has vehicle, then when 1 the vehicle reference:
//              u32 version 0x600; u32 kind; u32 reference: for a carrier (mode 8) of a carry
//              (kind 4) the carried character's index, else the vehicle's place in the pool (-1:
//              none)
//   -        byte in ambulance
//   0x600    u32 m, m x text: the motion player's motions by path (at most 255 units each,
//            checked against the bytes left); byte looping; byte playing
//   0x10003  float rate
//   -        u32 current motion; float motion time; byte moving (animation)
//   0x10001  byte idles off
//   0x700    u32 target actor's index (-1: none); instance target node
//   0x705    instance head render
//   0x800    byte exclamation, talk and perk icons
//   0x900    u32 root's state word (also the body's; bit 0 the visible flag), written without the
//            frame phase (bits 16-19) that the transform update marks anew every frame
//   0x10000  left then right hand: byte 1 and the held object's name as a text, or byte 0
//   0x10004  byte: the body node wears an appearance of its own; when 1 that appearance: instance
//            body, instance head render, u32 tone, u32 variants of part groups 0 and 1, u32 of
//            groups 2 and 3 (body_appearance.h). A 0 leaves the node wearing none.
//   0x10004  byte gambit, byte gossip; when either is 1 the talk bubble: u32 kind, sub-kind, icon;
//            float progress, rate, last step's time; vector path points 0 to 3; text gambit's
//            name; byte its alternate head; text gossip lines 1 to 3, names 1 and 2; byte each
//            name's alternate head (talk_bubble.h). Head textures are looked up again by name.
//   0x10004  u32 spoken texts (at most 3), each newest first: text, float said at, float duration
//            (spoken_texts.h)
//   0x10004  float wheel angle (degrees), which a wheelchair's or gurney's turn follows; u32 idle
//            motion, float the time it was chosen, byte next idle a variation (the idle cycle)
//   0x10005  the move's progress: its bounds, a vehicle's track and manoeuvre (move_progress.h)
// Below 0x600 the player keeps the motions the factory gave it, looping and playing. Blocks of
// 0x10002 and 0x10003 could hold the appearance only for a custom-headed wrapper, which the game
// never made: none holds it, and they are read without it (the factory's choice stays).
#include <cstdint>

#include "actor_images.h"
#include "body_appearance.h"
#include "game_link.h"
#include "hand_objects.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/rigid/rigid_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/core_memory.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "kivo/support/raise.h"
#include "move_progress.h"
#include "ordered_reads.h"
#include "release_vehicle.h"
#include "spoken_texts.h"
#include "staff_heads.h"
#include "talk_bubble.h"
#include "tesk/game_slots.h"
#include "varno/scripting_calls.h"
#include "wrapper_block.h"
#include "wrapper_factory.h"
#include "wrapper_lookup.h"
#include "wrapper_seating.h"
#include "wrapper_teardown.h"

namespace tesk::actor {

namespace {

using namespace kivo;
namespace scripting = varno::scripting;

constexpr uint32_t kPathPointBytes = 16;
constexpr uint32_t kMotionPathUnits = 255;
constexpr uint32_t kHeldNameUnits = 255;
constexpr uint32_t kBodyKindBits = 0xFFF0;
constexpr uint32_t kBodyKind = 0x50;
constexpr uint32_t kSpeechFlag = 2;  // the element of "fSpeechItem" set on loading

constexpr char16_t kUnreadBlock[] = u"RTTeskActor::RTTeskActorWrapperStreamIn(): Unable to read the actor's block.";

void Fail(const char16_t* text) { RaiseText(text); }

// Items 2 to 52.
bool ReadMovement(RTTeskActorWrapper& w, RTInstance stream) {
  OrderedReads in{stream};
  in.I32(w.AvoidPriority).U32(w.VehicleMode).I32(w.AmbulanceSeat).Byte(w.Moving).Vector(w.TargetVector);
  in.U32(w.LookAtEnabled).Float(w.LookAtValue).Vector(w.LookAtPoint).Byte(w.LookAtPointPending);
  in.Byte(w.LookAtClosestPending).Byte(w.CanMove).Byte(w.BrakeAtGoal).U32(w.SteeringState).Vector(w.Goal);
  uint32_t count = 0;
  in.Byte(w.PlanPathOption).U32(count);
  if (!in.ok || !StreamHolds(stream, uint64_t{count} * kPathPointBytes)) return false;
  void* block = nullptr;
  if (count && !ModuleCore()->ArrayAlloc(nullptr, sizeof(PathPoint), count, &block, 1)) return false;
  auto* points = static_cast<PathPoint*>(block);
  for (uint32_t i = 0; i < count && in.ok; ++i) {
    RTFVector3D at{};
    in.Vector(at).Float(points[i].width);
    points[i].x = at.x;
    points[i].y = at.y;
    points[i].z = at.z;
  }
  if (!in.ok) {
    ModuleCore()->ArrayFree(nullptr, block);
    return false;
  }
  ModuleCore()->ArrayFree(nullptr, w.PathPoints);
  w.PathPoints = points;
  w.PathPointCount = count;
  in.Float(w.PathLength).Float(w.DistanceOnPath).Float(w.ArrivalTolerance).Float(w.SlowingDistance);
  in.Float(w.PredictionDistance).Matrix(w.Frame).Float(w.Mass).Float(w.InverseMass).Float(w.Damping);
  in.Byte(w.MoveReverse).Vector(w.LocomotionVectors[0]).Vector(w.Velocity).Vector(w.LocomotionVectors[1]);
  in.Float(w.Speed).Float(w.MaxSpeed).Float(w.PreviousMaxSpeed).Vector(w.Force).Vector(w.Steering);
  in.Float(w.MaxSteering).Float(w.SteeringConstraint).Float(w.MoveStartTime).Vector(w.NavigationVector);
  in.Vector(w.Acceleration).Vector(w.SmoothedSteering).Float(w.PlanValues[0]).Float(w.PlanValues[1]);
  for (RTFVector3D& vector : w.PlanVectors) in.Vector(vector);
  in.Float(w.Radius).Float(w.PaddedRadius).U32(w.SignalFlags[0]).U32(w.SignalFlags[1]).U32(w.Floor);
  return in.Byte(w.Staffer).ok;
}

// Item 53: the script object, which must be in the snapshot and have no character yet. A check
// sees only that the reference names an object of the snapshot.
scripting::Symbol ReadScriptObject(RTInstance self, const ActorControllerData& actor, RTInstance stream,
                                   bool checking) {
  scripting::Symbol object = nullptr;
  if (!scripting::VNStreamObjectReferenceIn(actor.script, stream, &object) ||
      (!checking && !scripting::VNPatchObject(actor.script, &object)))
    return nullptr;
  if (!object) {
    Fail(u"RTTeskActor::RTTeskActorWrapperStreamIn(): The actor's script object is not in the saved game.");
    return nullptr;
  }
  if (!checking && WrapperOf(self, object)) {
    Fail(u"RTTeskActor::RTTeskActorWrapperStreamIn(): The actor's script object already has a wrapper.");
    return nullptr;
  }
  return object;
}

// Items 58 to 62: the motions by path, then the two switches and the rate; the player takes them
// when `apply` (a check only finds each motion).
bool ReadMotions(const RTTeskActorWrapper& w, RTInstance stream, uint32_t version, RTBool* looping, RTBool* playing,
                 bool apply) {
  uint32_t count = 0;
  if ((apply && !rigid::ClearMotions(w.Animator)) || !StreamReadUInt(stream, &count) ||
      !StreamHolds(stream, uint64_t{count} * 4))
    return false;
  for (uint32_t i = 0; i < count; ++i) {
    char16_t* path = nullptr;
    if (!StreamReadWStringBounded(stream, kMotionPathUnits, &path)) return false;
    InstanceRef motion;
    const bool found = path && ModuleCore()->GetInstanceByName(nullptr, path, motion.out(), 0);
    ModuleCore()->ArrayFree(nullptr, path);
    if (!found) {
      Fail(u"Could not find motion specified");
      return false;
    }
    uint32_t index = 0;
    if (apply && !rigid::AppendMotion(w.Animator, motion.get(), &index)) return false;
  }
  OrderedReads in{stream};
  in.Byte(*looping).Byte(*playing);
  if (version < kRateFrom) return in.ok;
  float rate = 1.0f;
  return in.Float(rate).Then([&] { return !apply || rigid::SetRate(w.Animator, rate); }).ok;
}

// The saved motion set as it stood, without the blend that a change of motion starts: the motion
// it would blend in from is only where the new player stands (its first), never what was drawn.
bool SetSavedMotion(RTInstance player, uint32_t index) {
  float tween = 0.0f;
  if (!rigid::GetTween(player, &tween) || !rigid::SetTween(player, 0.0f)) return false;
  const bool set = rigid::SetMotion(player, index);
  rigid::SetTween(player, tween);
  return set;
}

// Items 63 to 66, and the player's switches, which it takes when `apply`.
bool ReadPlaying(RTTeskActorWrapper& w, RTInstance stream, uint32_t version, RTBool looping, RTBool playing,
                 bool apply) {
  uint32_t current = 0;
  float time = 0.0f;
  OrderedReads in{stream};
  if (!in.U32(current).Float(time).ok) return false;
  if (apply && !SetSavedMotion(w.Animator, current))
    ModuleCore()->DebugPrint(nullptr, u"[WARNING] Animation out of bounds on articulated!");
  in.Then([&] { return !apply || rigid::SetMotionTime(w.Animator, time); }).Byte(w.MoveAnimation);
  if (version >= kIdlesFrom) in.Byte(w.IdlesDisabled);
  return in
      .Then([&] {
        return !apply || (rigid::SetLooping(w.Animator, looping) && rigid::SetPlaying(w.Animator, playing));
      })
      .ok;
}

// The wheel angle and the idle cycle, which the block's last items carry.
bool ReadTurnAndIdles(RTTeskActorWrapper& w, RTInstance stream) {
  uint32_t variation = 0;
  OrderedReads in{stream};
  in.Float(w.WheelAngle).U32(w.IdleMotion).Float(w.IdleSwitchTime).Flag(variation);
  w.IdleVariation = variation;
  return in.ok;
}

// An instance item in place of the one the field held.
bool ReadInstance(RTInstance stream, RTInstance& field) {
  InstanceRef read;
  if (!StreamReadInstanceRef(stream, read.out())) return false;
  if (field) ModuleCore()->ReleaseInstance(nullptr, field);
  field = read.Take();
  return true;
}

// Items 67 to 73. The target's index waits for the bind; below kTargetFrom there is none. The nodes
// take the state word when `apply`.
bool ReadLinksAndFlags(RTTeskActorWrapper& w, RTInstance stream, uint32_t version, bool apply) {
  OrderedReads in{stream};
  w.TargetActor = nullptr;
  w.TargetActorIndex = -1;
  if (version >= kTargetFrom) in.I32(w.TargetActorIndex).Then([&] { return ReadInstance(stream, w.TargetNode); });
  if (version >= kHeadRenderFrom) in.Then([&] { return ReadInstance(stream, w.HeadRender); });
  if (version >= kIconsFrom) in.Byte(w.ShowExclamation).Byte(w.ShowTalk).Byte(w.ShowPerk);
  if (version < kNodeFlagsFrom || !in.ok) return in.ok;
  uint32_t flags = 0;
  if (!in.U32(flags).ok) return false;
  if (apply) {
    tesk_scene_node::SetStateWord(w.RootNode, flags);
    tesk_scene_node::SetStateWord(w.BodyNode, flags);
  }
  w.Visible = flags & 1;
  return true;
}

// Item 15 of the reading: a "fSpeechItem" list of three or more has its flag element set.
bool MarkSpeech(const ActorControllerData& actor, scripting::Symbol object) {
  const auto vm = static_cast<scripting::VM>(actor.vm);
  varno::RTVarnoConstantValue list{};
  uint32_t count = 0;
  if (!scripting::SymbolReadAttribute(actor.script, vm, object, u"fSpeechItem", scripting::kWholeAttribute,
                                      varno::kTypeList, &list) ||
      !scripting::ListGetElementCount(actor.script, static_cast<scripting::List>(list.value.pointer), &count)) {
    Fail(u"RTTeskActor::RTTeskActorWrapperStreamIn(): The actor has no \"fSpeechItem\" list.");
    return false;
  }
  if (count <= kSpeechFlag) return true;
  varno::RTVarnoConstantValue* element = nullptr;
  if (!scripting::ListRetrieveElementN(actor.script, static_cast<scripting::List>(list.value.pointer), kSpeechFlag,
                                       &element) ||
      !element)
    return false;
  varno::RTVarnoConstantValue set{};
  set.type = element->type;
  set.value.word = 1;
  return scripting::SymbolWriteAttribute(actor.script, vm, object, u"fSpeechItem", kSpeechFlag, &set);
}

// Items 74 and 75: each object named is put in its hand when `apply`; one that cannot be is reported
// there.
bool ReadHands(RTInstance self, RTTeskActorWrapper& w, RTInstance stream, bool apply) {
  for (auto attach : {AttachLeftHandObject, AttachRightHandObject}) {
    uint32_t held = 0;
    char16_t* name = nullptr;
    if (!StreamReadByte(stream, &held) || (held && !StreamReadWStringBounded(stream, kHeldNameUnits, &name)))
      return false;
    if (held && apply) attach(self, &w, name);
    ModuleCore()->ArrayFree(nullptr, name);
  }
  return true;
}

// Reads a block into a wrapper, or with `checking` reads and checks it into a scratch wrapper that
// nothing else knows: then no node, room, vehicle, player, script object or game changes.
class BlockReader {
 public:
  BlockReader(RTInstance self, ActorControllerData& actor, RTTeskActorWrapper& w, RTInstance stream, bool checking)
      : self_(self), actor_(actor), w_(w), stream_(stream), checking_(checking) {}

  bool Read(void* vm) {
    if (!StreamReadUInt(stream_, &version_)) return false;
    if (version_ > kWrapperBlockVersion) {
      Fail(u"(RTTeskActorWrapperStreamIn) Version of stream is newer than reader");
      return false;
    }
    if (version_ < kOldestWrapperBlock) {
      RaiseFormatted(kLevelError, u"(RTTeskActorWrapperStreamIn) Version %u of stream is older than reader",
                     version_);
      return false;
    }
    if (!checking_) actor_.vm = vm;
    if (!ReadMovement(w_, stream_) || !(object_ = ReadScriptObject(self_, actor_, stream_, checking_))) return false;
    if (!checking_) {
      tesk_scene_node::SetScriptObject(w_.RootNode, object_);
      tesk_scene_node::SetScriptObject(w_.BodyNode, object_);
    }
    return Seat() && Attach() && Body() && Rest();
  }

  // A block that failed: the wrapper leaves its vehicle and its script object.
  void Undo() {
    ReleaseEveryVehicle(self_, &w_);
    w_.VehicleMode = kivo::actor::kOnFoot;
    w_.CarriedActorIndex = -1;
    if (attached_) varno_controller::DetachNativeRecord(self_, object_);
  }

 private:
  // Items 54 to 57.
  bool Seat() {
    const SeatedBody saved = SeatedBody::Of(w_);
    RTFMatrix4x4 root;
    uint32_t hasVehicle = 0, inAmbulance = 0;
    if (!StreamReadMatrix4(stream_, &root) || (!checking_ && !PlaceInRoom(actor_, w_, root)) ||
        !StreamReadByte(stream_, &hasVehicle) ||
        (hasVehicle && !ReadVehicleReference(self_, actor_, w_, stream_, !checking_)) ||
        !StreamReadByte(stream_, &inAmbulance))
      return false;
    if (checking_) return true;
    if (inAmbulance) BoardAmbulance(self_, w_);
    SettleOnFoot(self_, w_);
    saved.PutBack(w_);
    return true;
  }

  bool Attach() {
    if (checking_) return true;
    attached_ = varno_controller::AttachNativeRecord(self_, object_, &w_) != 0;
    uint32_t flags = 0;
    return attached_ && tesk_scene_node::GetStateWord(w_.BodyNode, &flags) &&
           tesk_scene_node::SetStateWord(w_.BodyNode, (flags & ~kBodyKindBits) | kBodyKind);
  }

  // Items 58 to 73.
  bool Body() {
    RTBool looping = 1, playing = 1;
    if (version_ >= kMotionsFrom && !ReadMotions(w_, stream_, version_, &looping, &playing, !checking_)) return false;
    return ReadPlaying(w_, stream_, version_, looping, playing, !checking_) &&
           ReadLinksAndFlags(w_, stream_, version_, !checking_);
  }

  // The overlay images, the script object's speech flag, items 74 to 76, the 0x10004 items (looks,
  // talk bubble, spoken texts, turn and idles), the move's progress, and the game told of the
  // character.
  bool Rest() {
    if (!checking_) {
      // A game loaded before any character was made has its overlay images loaded here; a missing
      // image leaves its message and the character is read all the same.
      LoadActorImages(self_);
      w_.ScriptObject = object_;
      if (!MarkSpeech(actor_, object_)) return false;
    }
    if (version_ >= kHandsFrom && !ReadHands(self_, w_, stream_, !checking_)) return false;
    if (version_ >= kAppearanceFrom &&
        !(ReadBodyAppearance(w_, stream_, !checking_) && ReadTalkBubble(w_, stream_, HeadOf()) &&
          ReadSpokenTexts(w_, stream_) && ReadTurnAndIdles(w_, stream_)))
      return false;
    if (version_ >= kMoveProgressFrom && !ReadMoveProgress(w_, stream_)) return false;
    if (checking_) return true;
    // The game gives a character it registers the first word of a new one; a loaded character
    // keeps the saved word (a doctor's 1 too, when no list names it any more).
    const int32_t firstWord = w_.AvoidPriority;
    if (!game::call::AddActor(actor_.game, &w_)) return false;
    w_.AvoidPriority = firstWord;
    return true;
  }

  // A bubble's heads found as its sender found them; a game loaded before its first drawing has the
  // staff's heads loaded first, which that drawing would load. A check looks up none.
  HeadLookup HeadOf() const {
    return [this](const char16_t* name, RTBool alternate) {
      if (checking_) return 0u;
      LoadStaffHeads(actor_.rasterizer);
      uint32_t texture = 0;
      kivo::actor::RetrieveHead(self_, name, alternate, &texture);
      return texture;
    };
  }

  RTInstance self_;
  ActorControllerData& actor_;
  RTTeskActorWrapper& w_;
  RTInstance stream_;
  const bool checking_;
  uint32_t version_ = 0;
  scripting::Symbol object_ = nullptr;
  bool attached_ = false;
};

}  // namespace

RTSuccess ActorWrapperStreamIn(RTInstance self, RTTeskActorWrapper* wrapper, RTInstance stream, void* vm) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !wrapper || !stream || !actor->script) return kRTFailure;
  BlockReader reader(self, *actor, *wrapper, stream, false);
  if (reader.Read(vm)) return kRTSuccess;
  reader.Undo();
  Fail(kUnreadBlock);
  return kRTFailure;
}

RTSuccess ActorWrapperStreamCheck(RTInstance self, const char16_t* skinName, RTInstance body, RTInstance stream) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !stream || !actor->script || !LookFound(skinName, body)) return kRTFailure;
  auto* scratch = static_cast<RTTeskActorWrapper*>(CoreAlloc(sizeof(RTTeskActorWrapper)));
  if (!scratch) return kRTFailure;
  *scratch = RTTeskActorWrapper{};
  bool read = ListCreate(&scratch->SpeechList) != 0;
  if (read) {
    BlockReader reader(self, *actor, *scratch, stream, true);
    read = reader.Read(nullptr);
  }
  FreeWrapper(self, scratch);
  if (read) return kRTSuccess;
  Fail(kUnreadBlock);
  return kRTFailure;
}

}  // namespace tesk::actor
