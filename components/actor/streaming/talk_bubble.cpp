/*
 * Writes and reads a character's talk bubble. The writer puts out two flag bytes and, when either
 * is set, every gambit and gossip item, storing each head texture only as whether it is the name's
 * alternate head (AlternateOf). The reader reads every item into locals and a ReadTexts holder
 * first, and only after all reads succeed does it copy them into the wrapper. It then finds the
 * heads again through `headOf`.
 */
#include "talk_bubble.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "kivo/support/module_core.h"
#include "kivo/support/wide_string.h"
#include "ordered_reads.h"
#include "ordered_writes.h"

namespace tesk::actor {

namespace {

using kivo::ModuleCore;

// One unit fewer than kGambitNameUnits, leaving room for the terminator the reader writes after
// the copied name.
constexpr uint32_t kNameUnits = kivo::actor::kGambitNameUnits - 1;
// The gossip's three lines, then its two names.
constexpr char16_t* RTTeskActorWrapper::*kGossipTexts[] = {
    &RTTeskActorWrapper::GossipText1, &RTTeskActorWrapper::GossipText2, &RTTeskActorWrapper::GossipText3,
    &RTTeskActorWrapper::GossipName1, &RTTeskActorWrapper::GossipName2};

// 1 when the texture is the name's alternate head rather than its primary one.
uint32_t AlternateOf(RTInstance self, const char16_t* name, uint32_t texture) {
  // With no name, an empty name or a texture of 0, there is no head to tell apart, so 0 is
  // returned.
  if (!name || !*name || !texture) return 0;
  uint32_t primary = 0, alternate = 0;
  kivo::actor::RetrieveHead(self, name, 0, &primary);
  kivo::actor::RetrieveHead(self, name, 1, &alternate);
  // A texture equal to both heads counts as the primary: primary 5, alternate 5, texture 5 gives
  // 0.
  return texture == alternate && texture != primary ? 1 : 0;
}

// The texts read, freed unless the wrapper took them.
struct ReadTexts {
  char16_t* name = nullptr;
  // Slot i holds the text read for kGossipTexts[i].
  char16_t* gossip[std::size(kGossipTexts)] = {};

  ~ReadTexts() {
    ModuleCore()->ArrayFree(nullptr, name);
    for (char16_t* text : gossip) ModuleCore()->ArrayFree(nullptr, text);
  }
};

}  // namespace

RTSuccess WriteTalkBubble(RTInstance self, const RTTeskActorWrapper& w, RTInstance stream) {
  OrderedWrites out{stream};
  out.Byte(w.GambitActive ? 1 : 0).Byte(w.GossipActive ? 1 : 0);
  // With neither flag set, only the two bytes are written, which matches the reader's early
  // return.
  if (!w.GambitActive && !w.GossipActive) return out.ok ? kRTSuccess : kRTFailure;
  out.U32(w.GambitKind).U32(w.GambitSubKind).U32(w.GambitIcon);
  out.Float(w.GambitProgress).Float(w.GambitRate).Float(w.GambitLastTime);
  out.Vector(w.GambitStart).Vector(w.GambitEnd).Vector(w.GossipP2).Vector(w.GossipP3);
  out.Text(w.HeadShotData).Byte(AlternateOf(self, w.HeadShotData, w.HeadShotId));
  for (char16_t* RTTeskActorWrapper::*text : kGossipTexts) out.Text(w.*text);
  out.Byte(AlternateOf(self, w.GossipName1, w.GossipHead1)).Byte(AlternateOf(self, w.GossipName2, w.GossipHead2));
  return out.ok ? kRTSuccess : kRTFailure;
}

RTSuccess ReadTalkBubble(RTTeskActorWrapper& w, RTInstance stream, const HeadLookup& headOf) {
  uint32_t gambit = 0, gossip = 0;
  OrderedReads in{stream};
  if (!in.Flag(gambit).Flag(gossip).ok) return kRTFailure;
  // Only the two flags are cleared; every other bubble field keeps its value.
  if (!gambit && !gossip) {
    w.GambitActive = w.GossipActive = 0;
    return kRTSuccess;
  }
  uint32_t kind = 0, subKind = 0, icon = 0, nameAlternate = 0, alternates[2] = {};
  float progress = 0.0f, rate = 0.0f, lastTime = 0.0f;
  RTFVector3D path[4] = {};
  ReadTexts texts;
  in.U32(kind).U32(subKind).U32(icon).Float(progress).Float(rate).Float(lastTime);
  for (RTFVector3D& point : path) in.Vector(point);
  in.Text(texts.name, kNameUnits).Flag(nameAlternate);
  for (char16_t*& text : texts.gossip) in.Text(text);
  in.Flag(alternates[0]).Flag(alternates[1]);
  // Every read happens before any wrapper field changes, so a failure leaves the wrapper as it
  // was, and ReadTexts frees what was read.
  if (!in.ok) return kRTFailure;

  w.GambitActive = gambit;
  w.GossipActive = gossip;
  w.GambitKind = kind;
  w.GambitSubKind = subKind;
  w.GambitIcon = icon;
  w.GambitProgress = progress;
  w.GambitRate = rate;
  w.GambitLastTime = lastTime;
  w.GambitStart = path[0];
  w.GambitEnd = path[1];
  w.GossipP2 = path[2];
  w.GossipP3 = path[3];
  // A missing name is taken as empty. An empty name gets HeadShotId 0 without a lookup.
  const char16_t* name = texts.name ? texts.name : u"";
  const size_t units = kivo::WideStrLen(name);
  std::copy_n(name, units, w.HeadShotData);
  w.HeadShotData[units] = u'\0';
  w.HeadShotId = units ? headOf(name, nameAlternate) : 0;
  // The old text is freed, and std::exchange nulls the slot, so ReadTexts' destructor does not
  // free a text the wrapper now owns.
  for (size_t i = 0; i < std::size(kGossipTexts); ++i) {
    char16_t*& held = w.*kGossipTexts[i];
    ModuleCore()->ArrayFree(nullptr, held);
    held = std::exchange(texts.gossip[i], nullptr);
  }
  w.GossipHead1 = w.GossipName1 ? headOf(w.GossipName1, alternates[0]) : 0;
  w.GossipHead2 = w.GossipName2 ? headOf(w.GossipName2, alternates[1]) : 0;
  return kRTSuccess;
}

}  // namespace tesk::actor
