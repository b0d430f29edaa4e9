/*
 * Script-callable methods that drive the motion player of an actor's wrapper: they add motions
 * found by instance path, play, stop or replace them, report whether the current one is done, and
 * get or set the player's tween time, position and rate. Each method finds the wrapper from the
 * caller's instance and object, reads its arguments through ScriptArguments, and fails when the
 * wrapper, its player or an argument is missing. Motions are looked up either under a caller-given
 * root plus ":Assets:Motions:" or under the fixed custom folder. Playing a motion sets the
 * wrapper's MoveAnimation flag; StopAnimation with a value other than -1 clears it.
 */
#include "animation_methods.h"

#include <string>

#include "kivo/articulated/articulated_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/raise.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// The longest instance paths the methods make, in UTF-16 units without the terminator; a name that
// would make a longer one is found nowhere.
constexpr size_t kMotionPathUnits = 511;
// AddCustomAnimation and ReplaceAnimation check custom-folder paths against this limit;
// PlayOneShotAnimation checks the same folder against kMotionPathUnits.
constexpr size_t kCustomPathUnits = 255;
constexpr char16_t kCustomMotionFolder[] = u"Root:Characters:Assets:Motions:DrProto_";

// The motion at the path, with a reference; empty when the path is too long or names nothing.
InstanceRef FindMotion(const std::u16string& path, size_t limit) {
  InstanceRef motion;
  // The limit counts the whole path, prefix included. The custom folder prefix is 39 units, so
  // under the 255 limit a custom name may be at most 216 units long.
  if (path.size() <= limit) ModuleCore()->GetInstanceByName(nullptr, path.c_str(), motion.out(), 0);
  return motion;
}

InstanceRef FindCustomMotion(const char16_t* name, size_t limit) {
  // The name is appended with no separator, because the folder already ends in "DrProto_". For
  // example, u"Wave" becomes "…Motions:DrProto_Wave".
  return FindMotion(std::u16string(kCustomMotionFolder) + name, limit);
}

// AddCustomAnimation and ReplaceAnimation raise this message just before they return failure.
void CannotFindCustom() { RaiseFormatted(kLevelError, u"Cannot find custom animation"); }

// The player of the calling object's wrapper; null when it has none.
RTInstance PlayerOf(RTInstance self, void* object) {
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  return wrapper ? wrapper->Animator : nullptr;
}

template <class Setter>
RTSuccess SetReal(RTInstance self, void* object, ScriptArguments read, Setter set) {
  // The argument is read before the player is looked up. Both must be present, and then the
  // setter's own result is what the method returns.
  const std::optional<float> value = read.Real(0);
  RTInstance player = PlayerOf(self, object);
  return player && value ? set(player, *value) : kRTFailure;
}

template <class Getter>
RTSuccess GetReal(RTInstance self, void* object, Cell* result, Getter get) {
  RTInstance player = PlayerOf(self, object);
  // The getter writes its value straight into the result cell's real slot.
  return player && result ? get(player, &result->value.real) : kRTFailure;
}

}  // namespace

RTSuccess PlayMotionC(RTInstance, RTTeskActorWrapper* wrapper, uint32_t index, RTBool loop) {
  // SetMotion must accept the index first. When it does not, neither the MoveAnimation flag nor
  // the looping state changes.
  if (!wrapper || !rigid::SetMotion(wrapper->Animator, index)) return kRTFailure;
  wrapper->MoveAnimation = 1;
  rigid::SetLooping(wrapper->Animator, loop);
  // The method's result is whether playback could be started.
  return rigid::SetPlaying(wrapper->Animator, 1);
}

RTSuccess AddMotion(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* root = read.Text(0);
  const char16_t* name = read.Text(1);
  if (!root || !name || !result) return kRTFailure;
  result->type = varno::kTypeNumber;
  // The result is preset to -1, so a lookup that finds nothing still answers success, with -1 as
  // the index.
  result->value.number = -1;
  // For example, root "Root:Characters" and name "Walk" give
  // "Root:Characters:Assets:Motions:Walk".
  const InstanceRef motion = FindMotion(std::u16string(root) + u":Assets:Motions:" + name, kMotionPathUnits);
  if (!motion.get()) return kRTSuccess;
  RTInstance player = PlayerOf(self, object);
  // A missing player fails only after the lookup has been made.
  if (!player) return kRTFailure;
  uint32_t index = 0;
  // If the append fails, the answer stays -1 and the method still succeeds.
  if (rigid::AppendMotion(player, motion.get(), &index)) result->value.number = static_cast<int32_t>(index);
  return kRTSuccess;
}

RTSuccess PlayAnimation(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> index = read.Integer(0);
  const std::optional<int32_t> loop = read.Integer(1);
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  if (!wrapper || !index || !loop) return kRTFailure;
  // Any nonzero loop argument is passed on as 1.
  return PlayMotionC(self, wrapper, static_cast<uint32_t>(*index), *loop ? 1 : 0);
}

RTSuccess AddCustomAnimation(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  const char16_t* name = Arguments(__func__, count, arguments).Text(0);
  RTInstance player = PlayerOf(self, object);
  if (!player || !name || !result) return kRTFailure;
  const InstanceRef motion = FindCustomMotion(name, kCustomPathUnits);
  // Unlike AddMotion, a custom motion that is not found raises an error and fails instead of
  // answering -1.
  if (!motion.get()) {
    CannotFindCustom();
    return kRTFailure;
  }
  uint32_t index = 0;
  if (!articulated::AddCustomMotion(player, motion.get(), &index)) return kRTFailure;
  // The result is written only once the add has succeeded. The cell's type is not set here.
  result->value.number = static_cast<int32_t>(index);
  return kRTSuccess;
}

RTSuccess ReplaceAnimation(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> index = read.Integer(0);
  const char16_t* name = read.Text(1);
  RTInstance player = PlayerOf(self, object);
  if (!player || !index || !name) return kRTFailure;
  const InstanceRef motion = FindCustomMotion(name, kCustomPathUnits);
  if (!motion.get()) {
    CannotFindCustom();
    return kRTFailure;
  }
  // The index selects which entry of the player's set the found motion replaces. The call's result
  // is returned as is.
  return articulated::ReplaceMotion(player, static_cast<uint32_t>(*index), motion.get());
}

// Each call appends the motion again: the set grows by one per call.
RTSuccess PlayOneShotAnimation(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const char16_t* name = Arguments(__func__, count, arguments).Text(0);
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  if (!wrapper || !name) return kRTFailure;
  // The flag is set before the lookup, so it stays 1 even when the motion cannot be found.
  wrapper->MoveAnimation = 1;
  const InstanceRef motion = FindCustomMotion(name, kMotionPathUnits);
  uint32_t index = 0;
  if (!motion.get() || !rigid::AppendMotion(wrapper->Animator, motion.get(), &index)) {
    RaiseFormatted(kLevelError, u"Cannot locate animation: %s", name);
    // A missing motion is reported through the raised error only; the script still gets success.
    return kRTSuccess;
  }
  // The motion just appended is selected, played once without looping, and the results of these
  // calls are ignored.
  rigid::SetMotion(wrapper->Animator, index);
  rigid::SetLooping(wrapper->Animator, 0);
  rigid::SetPlaying(wrapper->Animator, 1);
  return kRTSuccess;
}

// -1 holds the pose where it is; any other value lets the current motion loop on and hands the body
// back to the per-frame update.
RTSuccess StopAnimation(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<int32_t> motion = Arguments(__func__, count, arguments).Integer(0);
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  if (!wrapper || !motion) return kRTFailure;
  // With -1 the method returns whether the player could be paused; MoveAnimation is left as it
  // was.
  if (*motion == -1) return rigid::SetPlaying(wrapper->Animator, 0);
  rigid::SetLooping(wrapper->Animator, 1);
  rigid::SetPlaying(wrapper->Animator, 1);
  wrapper->MoveAnimation = 0;
  return kRTSuccess;
}

RTSuccess IsAnimationPlaying(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  RTInstance player = PlayerOf(self, object);
  // done starts at 1, and the answer is its inverse: 0 when the motion is done and 1 while it
  // plays.
  RTBool done = 1;
  if (!player || !result || !rigid::IsMotionDone(player, &done)) return kRTFailure;
  result->value.number = done ? 0 : 1;
  return kRTSuccess;
}

// The three Set/Get pairs below differ only in which player accessor they pass to SetReal or
// GetReal.
RTSuccess SetAnimationTweenTime(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  return SetReal(self, object, Arguments(__func__, count, arguments), rigid::SetTween);
}
RTSuccess GetAnimationTweenTime(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return GetReal(self, object, result, rigid::GetTween);
}
RTSuccess SetAnimationPosition(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  return SetReal(self, object, Arguments(__func__, count, arguments), rigid::SetMotionTime);
}
RTSuccess GetAnimationPosition(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return GetReal(self, object, result, rigid::GetMotionTime);
}
RTSuccess SetAnimationRate(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  return SetReal(self, object, Arguments(__func__, count, arguments), rigid::SetRate);
}
RTSuccess GetAnimationRate(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return GetReal(self, object, result, rigid::GetRate);
}

// The icon's colour and radius are not kept: both only answer (a value of another kind fails).
RTSuccess SetIconColor(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  read.Vector(0);
  // The value read is discarded. It is read only so that refused() reports whether argument 0 had
  // the right kind.
  return WrapperOf(self, object) && !read.refused() ? kRTSuccess : kRTFailure;
}
RTSuccess SetIconRadius(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  read.Real(0);
  return WrapperOf(self, object) && !read.refused() ? kRTSuccess : kRTFailure;
}

}  // namespace tesk::actor
