/*
 * Reads and changes the BodyState that BodyOf finds in a skin, and each exported method returns
 * kRTFailure when the skin has no such state. Setters that take mesh group lists first check every
 * index against the skin's material count, then store the list and mark the body assembled.
 * SetBodyParts records the two part paths, and PartOf later looks up and caches each part from its
 * path. The part getters answer only once the body is assembled.
 */
#include "body_methods.h"

#include "body_state.h"
#include "kivo/support/component_kit.h"

namespace kivo::skin {

namespace {

uint32_t MeshGroupCount(RTInstance self) {
  const PolyModelState* mesh = poly_model::StateOf(self);
  // A skin without poly model state counts as having zero groups, so any non-empty list then fails
  // GroupsOfMesh.
  return mesh ? mesh->materialCount : 0;
}

RTSuccess GivePart(RTInstance self, size_t which, RTInstance* part) {
  if (!part) return kRTFailure;
  *part = nullptr;
  BodyState* body = BodyOf(self);
  // A plain, unassembled skin never reaches PartOf, so its part paths are never looked up.
  RTInstance found = body && body->assembled ? PartOf(*body, which) : nullptr;
  // On any failure `*part` stays null, as set above.
  if (!found || !ModuleCore()->ResolveHandle(nullptr, found)) return kRTFailure;
  *part = found;
  return kRTSuccess;
}

// Whether the list names only groups of the mesh.
bool GroupsOfMesh(RTInstance self, const uint32_t* meshGroups, uint32_t count) {
  // A null list with a zero count passes and yields an empty set. With 5 groups, the list {1, 4}
  // passes and {5} fails.
  if (count && !meshGroups) return false;
  const uint32_t groups = MeshGroupCount(self);
  for (uint32_t i = 0; i < count; ++i)
    if (meshGroups[i] >= groups) return false;
  return true;
}

// A set of mesh groups of a body's description, which makes the skin an assembled body.
RTSuccess SetGroupSet(RTInstance self, std::vector<uint32_t>& set, const uint32_t* meshGroups, uint32_t count) {
  BodyState* body = BodyOf(self);
  if (!body || !GroupsOfMesh(self, meshGroups, count)) return kRTFailure;
  // Replaces the previous set with a copy of the caller's indices.
  set.assign(meshGroups, meshGroups + count);
  body->assembled = true;
  return kRTSuccess;
}

}  // namespace

BodyState* BodyOf(RTInstance skin) { return StateIn<BodyState>(skin, tesk_skin::kStateWord); }

RTInstance PartOf(BodyState& body, size_t which) {
  // `which` must be 0 or 1, because std::array's operator[] does not check its range.
  InstanceRef& part = body.parts[which];
  const std::u16string& path = body.partPaths[which];
  // A cached part is returned without a new lookup, and an empty path gives null.
  if (part.get() || path.empty()) return part.get();
  InstanceRef found;
  RTBool assembled = 0;
  if (!ModuleCore()->GetInstanceByName(nullptr, path.c_str(), found.out(), 0) ||
      !ModuleCore()->IsKindOfByName(nullptr, found.get(), bone_model::kClassName))
    return nullptr;
  // A part that is itself a body would draw its parts again, without end.
  if (ModuleCore()->IsKindOfByName(nullptr, found.get(), tesk_skin::kClassName) &&
      tesk_skin::IsAssembledBody(found.get(), &assembled) && assembled)
    return nullptr;
  // The part is cached only after it passes every check, so a refused lookup is tried again on the
  // next call.
  part = std::move(found);
  return part.get();
}

RTSuccess IsAssembledBody(RTInstance self, RTBool* assembled) {
  const BodyState* body = BodyOf(self);
  if (!body || !assembled) return kRTFailure;
  *assembled = body->assembled ? 1 : 0;
  return kRTSuccess;
}

RTSuccess GetFirstBodyPart(RTInstance self, RTInstance* part) { return GivePart(self, 0, part); }
RTSuccess GetSecondBodyPart(RTInstance self, RTInstance* part) { return GivePart(self, 1, part); }

RTSuccess GetVariantCount(RTInstance self, uint32_t group, uint32_t* count) {
  const BodyState* body = BodyOf(self);
  if (!body || !count || group >= kPartGroupCount) return kRTFailure;
  *count = static_cast<uint32_t>(body->groups[group].size());
  return kRTSuccess;
}

RTSuccess SetVariant(RTInstance self, uint32_t group, uint32_t variant) {
  BodyState* body = BodyOf(self);
  // A group needs a variant before one can be chosen: a group with 3 variants accepts 0 to 2, and
  // an empty group accepts none.
  if (!body || group >= kPartGroupCount || variant >= body->groups[group].size()) return kRTFailure;
  body->own.variants[group] = variant;
  return kRTSuccess;
}

RTSuccess GetVariant(RTInstance self, uint32_t group, uint32_t* variant) {
  const BodyState* body = BodyOf(self);
  if (!body || !variant || group >= kPartGroupCount) return kRTFailure;
  *variant = body->own.variants[group];
  return kRTSuccess;
}

RTSuccess SetSkinTone(RTInstance self, uint32_t tone) {
  BodyState* body = BodyOf(self);
  if (!body) return kRTFailure;
  // Unlike SetToneColor, this does not check the tone against kToneCount.
  body->own.tone = tone;
  return kRTSuccess;
}

RTSuccess GetSkinTone(RTInstance self, uint32_t* tone) {
  const BodyState* body = BodyOf(self);
  if (!body || !tone) return kRTFailure;
  *tone = body->own.tone;
  return kRTSuccess;
}

RTSuccess AddPartVariant(RTInstance self, uint32_t group, const uint32_t* meshGroups, uint32_t count) {
  BodyState* body = BodyOf(self);
  if (!body || group >= kPartGroupCount || !GroupsOfMesh(self, meshGroups, count)) return kRTFailure;
  // The new variant's index is the group's size before this call.
  body->groups[group].emplace_back(meshGroups, meshGroups + count);
  body->assembled = true;
  return kRTSuccess;
}

RTSuccess SetToneColor(RTInstance self, uint32_t tone, const RTFColorRGB* colour) {
  BodyState* body = BodyOf(self);
  if (!body || !colour || tone >= kToneCount) return kRTFailure;
  // Alpha is always stored as 1.0, whatever the caller passed.
  body->tones[tone] = RTFColorRGB{colour->r, colour->g, colour->b, 1.0f};
  return kRTSuccess;
}

RTSuccess SetBodyParts(RTInstance self, const char16_t* firstPath, const char16_t* secondPath) {
  BodyState* body = BodyOf(self);
  if (!body) return kRTFailure;
  const char16_t* paths[] = {firstPath, secondPath};
  for (size_t which = 0; which < 2; ++which) {
    // A null path is stored as empty, so PartOf gives null for it. Resetting the cached part makes
    // the next PartOf look it up from the new path.
    body->partPaths[which] = paths[which] ? paths[which] : u"";
    body->parts[which].Reset();
  }
  return kRTSuccess;
}

RTSuccess SetSlotColor(RTInstance self, uint32_t slot, const RTFColorRGB* colour) {
  BodyState* body = BodyOf(self);
  if (!body || !colour || slot >= kColourSlotCount) return kRTFailure;
  body->ownColours[slot] = RTFColorRGB{colour->r, colour->g, colour->b, 1.0f};
  return kRTSuccess;
}

RTSuccess SetScrubs(RTInstance self, RTBool on) {
  BodyState* body = BodyOf(self);
  if (!body) return kRTFailure;
  // Any nonzero RTBool counts as on.
  body->scrubsOn = on != 0;
  return kRTSuccess;
}

RTSuccess SetDisplay(RTInstance self, RTBool on) {
  BodyState* body = BodyOf(self);
  if (!body) return kRTFailure;
  body->displayed = on != 0;
  return kRTSuccess;
}

RTSuccess SetSlotGroups(RTInstance self, uint32_t slot, const uint32_t* meshGroups, uint32_t count) {
  BodyState* body = BodyOf(self);
  if (!body || slot >= kColourSlotCount) return kRTFailure;
  return SetGroupSet(self, body->slotGroups[slot], meshGroups, count);
}

RTSuccess SetStreetGroups(RTInstance self, const uint32_t* meshGroups, uint32_t count) {
  BodyState* body = BodyOf(self);
  return body ? SetGroupSet(self, body->streetGroups, meshGroups, count) : kRTFailure;
}

}  // namespace kivo::skin
