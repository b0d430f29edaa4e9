// The mesh's materials and the groups of primitives drawn with them, and the primitives made by
// SetPrimitiveListCount. The mesh owns every primitive it holds and destroys it through the
// rasterizer when it lets it go.
#include "kivo/material/material_calls.h"
#include "kivo/support/raise.h"
#include "mesh_state.h"
#include "poly_model_methods.h"

namespace kivo::mesh {

namespace {

namespace r = kivo::rasterizer;

// A null handle is rejected before the core is asked; any other handle must be of the material
// class by name.
bool IsMaterial(RTInstance instance) {
  return instance && ModuleCore()->IsKindOfByName(nullptr, instance, material::kClassName);
}

// The new handles with a reference each, or failure with none taken.
bool TakeMaterials(const RTInstance* materials, uint32_t n, RTInstance** out) {
  // On success *out holds the n handles in the given order. If handle i fails to resolve, the i
  // handles already resolved are released and the array freed, so the caller holds nothing.
  if (!NewArray(n, out)) return false;
  for (uint32_t i = 0; i < n; ++i) {
    if (!ModuleCore()->ResolveHandle(nullptr, materials[i])) {
      for (uint32_t j = 0; j < i; ++j) ModuleCore()->ReleaseInstance(nullptr, (*out)[j]);
      FreeArray(*out);
      return false;
    }
    (*out)[i] = materials[i];
  }
  return true;
}

// Raises the message at error level and returns false, so a check can end with return Refuse(...).
bool Refuse(const char16_t* message) {
  ModuleCore()->RaiseError(nullptr, message, kLevelError);
  return false;
}

// The checks of AddPrimitive, with their messages.
bool Acceptable(const PolyModelState& state, uint32_t kind, const RTPrimitive* primitive) {
  // Groups are made only by SetMaterialList, so a mesh whose material list was never set refuses
  // every primitive.
  if (!state.groups) return Refuse(u"No materials exist for this mesh, cannot add primitive!");
  // Only strips and lists are filed into groups; the general kind is made by SetPrimitiveListCount
  // instead.
  if (kind != r::kTriangleStrip && kind != r::kTriangleList)
    return Refuse(u"Unsupported primitive type passed to RTPolyModel::AddPrimitive()");
  if (!primitive) return false;
  // The kind the primitive carries must match the kind passed, or it would be filed in the wrong
  // array of its group.
  if (primitive->kind != kind) {
    RaiseFormatted(kLevelError, u"RTPolyModel::AddPrimitive(): a primitive of kind 0x%X is passed as kind 0x%X",
                   primitive->kind, kind);
    return false;
  }
  // Valid indexes run from 0 to materialCount - 1: with 3 materials, index 2 passes and 3 is
  // refused.
  if (primitive->materialIndex < state.materialCount) return true;
  return Refuse(kind == r::kTriangleStrip ? u"Triangle strip indexes a material > the # of materials in the mesh"
                                          : u"Triangle list indexes a material > the # of materials in the mesh");
}

}  // namespace

// Every entry is checked before anything changes, so a bad entry leaves the mesh as it was. On
// success the old materials are released, the old groups dropped, and each new group starts empty
// with its material and cached alpha flag.
RTSuccess SetMaterialList(RTInstance self, const RTInstance* materials, uint32_t n) {
  PolyModelState* state = StateOf(self);
  if (!state || (n && !materials)) return kRTFailure;
  for (uint32_t i = 0; i < n; ++i)
    if (!IsMaterial(materials[i])) {
      RaiseFormatted(kLevelError, u"RTPolyModel::SetMaterialList(): material %u of %u is no RTMaterial", i + 1, n);
      return kRTFailure;
    }
  // The new handles are taken before the old ones go: the list handed in may be the mesh's own.
  RTInstance* taken = nullptr;
  MaterialGroup* groups = nullptr;
  // The groups array is made before any handle is taken, so its failure takes no references.
  if (!NewArray(n, &groups)) return kRTFailure;
  if (!TakeMaterials(materials, n, &taken)) {
    FreeArray(groups);
    return kRTFailure;
  }
  for (uint32_t i = 0; i < state->materialCount; ++i) ModuleCore()->ReleaseInstance(nullptr, state->materials[i]);
  FreeArray(state->materials);
  InstanceRef rasterizer = TakeRasterizer();
  // Primitives added to the old groups go with them; they must be added again to the new groups.
  DropGroups(*state, rasterizer.get());
  state->materials = taken;
  state->groups = groups;
  state->materialCount = n;
  for (uint32_t i = 0; i < n; ++i) {
    groups[i].material = taken[i];
    // The alpha flag is read once here; HasAlpha and DrawGroups use this copy until
    // UpdateAlphaInfo reads it again.
    material::HasAlpha(taken[i], &groups[i].hasAlpha);
  }
  return kRTSuccess;
}

// Hands out the mesh's own array with no reference taken; it stays valid until the next
// SetMaterialList or destruction. An empty list gives null, 0 and failure.
RTSuccess GetMaterialList(RTInstance self, RTInstance** materials, uint32_t* n) {
  PolyModelState* state = StateOf(self);
  if (!state || !materials || !n) return kRTFailure;
  const bool held = state->materials && state->materialCount;
  *materials = held ? state->materials : nullptr;
  *n = held ? state->materialCount : 0;
  return held ? kRTSuccess : kRTFailure;
}

// The primitive is registered with the rasterizer, then appended to the strips or lists of the
// group its materialIndex names; from then on the mesh holds it.
RTSuccess AddPrimitive(RTInstance self, uint32_t kind, RTPrimitive* primitive) {
  PolyModelState* state = StateOf(self);
  if (!state || !Acceptable(*state, kind, primitive)) return kRTFailure;
  InstanceRef rasterizer = TakeRasterizer();
  if (!rasterizer.get() || !r::RegisterPrimitive(rasterizer.get(), primitive)) return kRTFailure;
  MaterialGroup& group = state->groups[primitive->materialIndex];
  const bool added = kind == r::kTriangleStrip ? AppendToArray(group.strips, group.stripCount, primitive)
                                               : AppendToArray(group.lists, group.listCount, primitive);
  return added ? kRTSuccess : kRTFailure;
}

// Only the general kind is accepted. All n primitives are made before the old ones are destroyed,
// so a failure part way keeps the old list.
RTSuccess SetPrimitiveListCount(RTInstance self, uint32_t kind, uint32_t n) {
  PolyModelState* state = StateOf(self);
  if (!state || kind != r::kGeneralList) return kRTFailure;
  InstanceRef rasterizer = TakeRasterizer();
  RTPrimitive** made = nullptr;
  if (!rasterizer.get() || !NewArray(n, &made)) return kRTFailure;
  for (uint32_t i = 0; i < n; ++i)
    if (!r::CreatePrimitive(rasterizer.get(), kind, &made[i])) {
      uint32_t count = i;
      DestroyPrimitives(rasterizer.get(), made, count);
      return kRTFailure;
    }
  DestroyPrimitives(rasterizer.get(), state->primitives, state->primitiveCount);
  state->primitives = made;
  state->primitiveCount = n;
  return kRTSuccess;
}

// Answers with a new array of copies, group by group in material order: strips of 2 and 3 in
// groups 0 and 1 give 5 entries, group 0's first. Changing a copy changes nothing in the mesh.
RTSuccess GetPrimitiveList(RTInstance self, uint32_t kind, RTPrimitive** copies, uint32_t* n) {
  PolyModelState* state = StateOf(self);
  if (!state || !copies || !n || (kind != r::kTriangleStrip && kind != r::kTriangleList)) return kRTFailure;
  const bool strips = kind == r::kTriangleStrip;
  uint32_t total = 0;
  for (uint32_t g = 0; g < state->materialCount; ++g)
    total += strips ? state->groups[g].stripCount : state->groups[g].listCount;
  if (!NewArray(total, copies)) return kRTFailure;
  uint32_t at = 0;
  for (uint32_t g = 0; g < state->materialCount; ++g) {
    const MaterialGroup& group = state->groups[g];
    const uint32_t count = strips ? group.stripCount : group.listCount;
    for (uint32_t i = 0; i < count; ++i) (*copies)[at++] = *(strips ? group.strips : group.lists)[i];
  }
  *n = total;
  return kRTSuccess;
}

// Gives the group's own arrays, not copies. A kind other than strip or list leaves both outputs
// untouched and still succeeds.
RTSuccess GetPrimitiveListByMaterialIndex(RTInstance self, uint32_t material, uint32_t kind, RTPrimitive*** primitives,
                                          uint32_t* n) {
  PolyModelState* state = StateOf(self);
  if (!state || !primitives || !n || material >= state->materialCount) return kRTFailure;
  const MaterialGroup& group = state->groups[material];
  if (kind == r::kTriangleStrip) {
    *primitives = group.strips;
    *n = group.stripCount;
  } else if (kind == r::kTriangleList) {
    *primitives = group.lists;
    *n = group.listCount;
  }
  return kRTSuccess;
}

// True when any group's cached flag is set; with no materials the answer is 0.
RTSuccess HasAlpha(RTInstance self, RTBool* hasAlpha) {
  PolyModelState* state = StateOf(self);
  if (!state || !hasAlpha) return kRTFailure;
  *hasAlpha = 0;
  for (uint32_t g = 0; g < state->materialCount; ++g)
    if (state->groups[g].hasAlpha) *hasAlpha = 1;
  return kRTSuccess;
}

RTSuccess SetGroupDrawn(RTInstance self, uint32_t group, RTBool drawn) {
  PolyModelState* state = StateOf(self);
  if (!state || !state->groups || group >= state->materialCount) return kRTFailure;
  // Read by DrawGroups, which skips hidden groups in both stages.
  state->groups[group].hidden = drawn ? 0 : 1;
  return kRTSuccess;
}

RTSuccess SetGroupColor(RTInstance self, uint32_t group, const RTFColorRGB* colour) {
  PolyModelState* state = StateOf(self);
  if (!state || !state->groups || group >= state->materialCount) return kRTFailure;
  // A null colour makes the group uncoloured again; a colour makes DrawGroup draw it untextured,
  // tinting its vertex colours unless its material is self-lit.
  state->groups[group].coloured = colour ? 1 : 0;
  state->groups[group].colour = colour ? *colour : RTFColorRGB{};
  return kRTSuccess;
}

// Refreshes each group's cached alpha flag from its material, for when a material's alpha changed
// after SetMaterialList.
RTSuccess UpdateAlphaInfo(RTInstance self) {
  PolyModelState* state = StateOf(self);
  if (!state) return kRTFailure;
  for (uint32_t g = 0; g < state->materialCount; ++g)
    material::HasAlpha(state->groups[g].material, &state->groups[g].hasAlpha);
  return kRTSuccess;
}

}  // namespace kivo::mesh
