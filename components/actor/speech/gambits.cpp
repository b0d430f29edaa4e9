/*
 * Starts and ends the speech bubbles a script sends over an actor wrapper. SendGambit and
 * SendGossip check their arguments and store what the bubble shows on the wrapper. They then set
 * the points of its rising path from the body node's world position and restart its progress at
 * the game clock through StartPath. Each switches off the other kind's flag. Named bubbles fetch
 * head textures through HeadOf, gossip keeps its own text copies until FreeGossipTexts, and
 * ReleaseGambit switches both off.
 */
#include "gambits.h"

#include <algorithm>

#include "actor_state.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/module_core.h"
#include "kivo/support/raise.h"
#include "kivo/support/vector.h"
#include "kivo/support/wide_string.h"
#include "tesk/game_slots.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// Kinds from 20 up and kind 13 are accepted but show nothing: SendGambit returns success before
// touching the gambit fields.
constexpr uint32_t kFirstIgnoredKind = 20;
constexpr uint32_t kIgnoredKind = 13;
constexpr uint32_t kNamedSubKind = 2;
constexpr uint32_t kNamedSubKindFlagged = 3;


// The game's time, or 0 when the controller has no state or no game.
float GameTime(RTInstance self) {
  const ActorControllerData* actor = StateOf(self);
  float now = 0.0f;
  if (actor && actor->game) game::call::GetGameTimeC(actor->game, &now);
  return now;
}

// The translation of the body node's world matrix, or the origin when there is no body node or no
// matrix.
RTFVector3D BodyPosition(const RTTeskActorWrapper& wrapper) {
  RTFVector3D position{};
  const RTFMatrix4x4* world = nullptr;
  if (wrapper.BodyNode && scene_node::GetWorldMatrix(wrapper.BodyNode, &world) && world)
    Mat4GetTranslation(*world, &position);
  return position;
}

// Progress per unit of game time, so the path completes in `duration`: 4 gives 0.25, while 0 or a
// negative duration falls back to 1/5 = 0.2.
float RateOf(float duration) { return 1.0f / (duration > 0.0f ? duration : kDefaultBubbleDuration); }

void StartPath(RTInstance self, RTTeskActorWrapper& wrapper, float duration) {
  wrapper.GambitRate = RateOf(duration);
  wrapper.GambitProgress = 0.0f;
  wrapper.GambitLastTime = GameTime(self);
}

// The head texture of the name, or 0 with the two messages.
uint32_t HeadOf(RTInstance self, const char16_t* name, RTBool alternate, const char16_t* missing) {
  uint32_t texture = 0;
  if (kivo::actor::RetrieveHead(self, name, alternate, &texture) && texture) return texture;
  RaiseText(missing);
  RaiseText(name);
  return 0;
}

// The pointer is nulled between the free and the copy, so it never holds the freed block.
void Replace(char16_t*& stored, const char16_t* text) {
  ModuleCore()->ArrayFree(nullptr, stored);
  stored = nullptr;
  WideStrDup(text, &stored);
}

}  // namespace

void FreeGossipTexts(RTTeskActorWrapper* wrapper) {
  for (char16_t** text : {&wrapper->GossipText1, &wrapper->GossipText2, &wrapper->GossipText3, &wrapper->GossipName1,
                          &wrapper->GossipName2}) {
    ModuleCore()->ArrayFree(nullptr, *text);
    *text = nullptr;
  }
}

// The listener, integers 1 to 3 and the real at 5 are checked first, and a missing one fails with
// the wrapper untouched. After that, result is 1 and gossip is off, even for an ignored kind.
RTSuccess SendGambit(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  if (!wrapper || !WrapperOf(self, read.Object(0))) return kRTFailure;
  const std::optional<int32_t> kind = read.Integer(1), subKind = read.Integer(2), value = read.Integer(3);
  const std::optional<float> duration = read.Real(5);
  if (!kind || !subKind || !value || !duration) return kRTFailure;
  if (result) result->value.number = 1;
  wrapper->GossipActive = 0;
  const auto gambitKind = static_cast<uint32_t>(*kind);
  if (gambitKind >= kFirstIgnoredKind || gambitKind == kIgnoredKind) return kRTSuccess;
  wrapper->GambitKind = gambitKind;
  wrapper->GambitSubKind = static_cast<uint32_t>(*subKind);
  wrapper->GambitIcon = static_cast<uint32_t>(*value);
  // A named gambit without a name fails and switches the gambit off. A missing head render only
  // sets result 0, and the bubble still shows with texture 0.
  if (wrapper->GambitSubKind == kNamedSubKind || wrapper->GambitSubKind == kNamedSubKindFlagged) {
    const char16_t* name = read.Text(4);
    if (!name || !*name) {
      RaiseText(u"Gambit (with name) was sent, yet there was no name attached??");
      if (result) result->value.number = 0;
      wrapper->GambitActive = 0;
      return kRTFailure;
    }
    const RTBool alternate = read.Integer(6).value_or(0) != 0;
    wrapper->HeadShotId = HeadOf(self, name, alternate, u"Couldn't retrieve head render for gambit!!!");
    if (!wrapper->HeadShotId && result) result->value.number = 0;
    // Cut to the buffer, terminator included.
    const size_t units = std::min(WideStrLen(name), size_t{kivo::actor::kGambitNameUnits - 1});
    std::copy_n(name, units, wrapper->HeadShotData);
    wrapper->HeadShotData[units] = u'\0';
  }
  wrapper->GambitActive = 1;
  const RTFVector3D body = BodyPosition(*wrapper);
  // The gambit rises from 2.2 to 3.2 above the body: a body at (1, 0, 4) runs from (1, 2.2, 4) to
  // (1, 3.2, 4).
  wrapper->GambitStart = Vec3Add(body, RTFVector3D{0.0f, 2.2f, 0.0f, 0.0f});
  wrapper->GambitEnd = Vec3Add(body, RTFVector3D{0.0f, 3.2f, 0.0f, 0.0f});
  StartPath(self, *wrapper, *duration);
  return kRTSuccess;
}

// The gambit is switched off as soon as both wrappers are found, before the names and duration are
// checked, so even a failed call ends a showing gambit.
RTSuccess SendGossip(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  RTTeskActorWrapper* wrapper = WrapperOf(self, object);
  RTTeskActorWrapper* listener = wrapper ? WrapperOf(self, read.Object(0)) : nullptr;
  if (!listener) return kRTFailure;
  wrapper->GambitActive = 0;
  const char16_t* name1 = read.Text(4);
  const char16_t* name2 = read.Text(5);
  const std::optional<float> duration = read.Real(6);
  if (!name1 || !*name1 || !name2 || !*name2) {
    RaiseText(u"Gossip (with name) was sent, yet there was no name attached??");
    return kRTFailure;
  }
  if (!duration) return kRTFailure;
  const RTBool alternate = read.Integer(7).value_or(0) != 0;
  wrapper->GossipHead1 = HeadOf(self, name1, alternate, u"Couldn't retrieve head render for head shot 1!!!");
  wrapper->GossipHead2 = HeadOf(self, name2, alternate, u"Couldn't retrieve head render for head shot 2!!!");
  Replace(wrapper->GossipText1, read.Text(1));
  Replace(wrapper->GossipText2, read.Text(2));
  Replace(wrapper->GossipText3, read.Text(3));
  Replace(wrapper->GossipName1, name1);
  Replace(wrapper->GossipName2, name2);
  wrapper->GossipActive = 1;
  const RTFVector3D speaker = BodyPosition(*wrapper);
  const RTFVector3D hearer = BodyPosition(*listener);
  // The vector is normalized over all three axes, so a height difference shortens the sideways
  // offsets below.
  RTFVector3D d = Vec3Subtract(hearer, speaker);
  Vec3Normalize(&d);
  // The path runs 0.5 behind the speaker, 2.5 above it, 2.5 above the hearer, then 0.5 past the
  // hearer. Speaker at the origin and hearer at (4, 0, 0) give (-0.5, 0, 0), (0, 2.5, 0), (4, 2.5,
  // 0) and (4.5, 0, 0).
  wrapper->GambitStart = RTFVector3D{speaker.x - 0.5f * d.x, speaker.y, speaker.z - 0.5f * d.z, 0.0f};
  wrapper->GambitEnd = Vec3Add(speaker, RTFVector3D{0.0f, 2.5f, 0.0f, 0.0f});
  wrapper->GossipP2 = Vec3Add(hearer, RTFVector3D{0.0f, 2.5f, 0.0f, 0.0f});
  wrapper->GossipP3 = RTFVector3D{hearer.x + 0.5f * d.x, hearer.y, hearer.z + 0.5f * d.z, 0.0f};
  StartPath(self, *wrapper, *duration);
  return kRTSuccess;
}

RTSuccess ReleaseGambit(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  // Clears both flags without freeing the gossip copies, which stay until SendGossip replaces them
  // or FreeGossipTexts runs.
  return OnWrapper(self, object, [](RTTeskActorWrapper& w) { w.GambitActive = w.GossipActive = 0; });
}

}  // namespace tesk::actor
