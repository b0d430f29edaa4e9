// RTPolyModel: the mesh (see poly_model_calls.h). Its class level follows RTRenderable's, whose
// stream part comes first in the mesh's stream and whose drawing and measuring methods it
// overrides. The state record lives in the object word after the level's two table words.
// AddPrimitiveList is declared and has no function: calls through its slot fail.
#include "kivo/support/component_kit.h"
#include "kivo/support/raise.h"
#include "kivo/support/scalar_math.h"
#include "kivo/support/version_part.h"
#include "mesh_state.h"
#include "poly_model_methods.h"
#include "program_loading.h"

namespace kivo::mesh {

namespace {

namespace slot = kivo::poly_model;

// Last argument of the method records that carry it; DisplayNormals, ComputeShadowGeometry,
// GetTriangles and the group methods, among others, leave it out.
constexpr bool kInherited = true;
// Packed type words of the properties.
constexpr uint32_t kBoolProperty = 0xA0404;
constexpr uint32_t kFloatProperty = 0x70404;
// The stored bounding radius of a new mesh, set together with boundsDirty so that it is not taken
// for a measured one.
constexpr float kUnmeasuredRadius = 1e6f;

// Shared by every mesh of the library: the first construction reports the processor's SSE and
// loads the vertex and fragment programs.
bool gFirstConstruction = true;

// Makes the state record in kStateWord first, then requires a rasterizer: without one the record
// is ended again and construction fails, so no mesh is made while no rasterizer exists.
RTSuccess Construct(RTInstance self) {
  PolyModelState* state = MakeState<PolyModelState>(self, slot::kStateWord);
  if (!state) return kRTFailure;
  const InstanceRef rasterizer = TakeRasterizer();
  if (!rasterizer.get()) {
    RaiseFormatted(kLevelError, u"RTPolyModel::PolyModelConstruct(): there is no RTRasterizer; the mesh is not made");
    // Undoes MakeState, so the word holds no half-made record after the failure.
    EndState<PolyModelState>(self, slot::kStateWord);
    return kRTFailure;
  }
  // Defaults: a normal length of 1.0, a white colour multiplier, and bounds marked dirty.
  state->normalLength = 1.0f;
  state->boundingRadius = kUnmeasuredRadius;
  state->colorMultiplier = RTFColorRGB{1.0f, 1.0f, 1.0f, 1.0f};
  state->boundsDirty = 1;
  // Only the first construction in the library does this. The flag is cleared whatever
  // LoadPrograms does, so the programs are loaded at most once, with the first mesh's rasterizer;
  // the SSE report goes out at error level.
  if (gFirstConstruction) {
    ModuleCore()->RaiseError(nullptr,
                             HasSSE() ? u"RTPolyModel -- SSE extensions detected"
                                      : u"RTPolyModel -- SSE extensions not detected",
                             kLevelError);
    LoadPrograms(rasterizer.get());
    gFirstConstruction = false;
  }
  return kRTSuccess;
}

// Gives back everything the mesh holds. Its primitives go back to the rasterizer when there still
// is one; without one they went with it.
RTSuccess Destruct(RTInstance self) {
  // A mesh whose state was never made destructs with success and nothing to free.
  PolyModelState* state = StateOf(self);
  if (!state) return kRTSuccess;
  InstanceRef rasterizer;
  // Found by class name, not through TakeRasterizer; the calls below take whatever the lookup
  // gives, so a missing rasterizer does not stop the destruction.
  ModuleCore()->GetFirstInstanceByString(nullptr, rasterizer::kClassName, rasterizer.out(), 0, nullptr);
  // Material references go before the groups that point at them are dropped.
  for (uint32_t i = 0; i < state->materialCount; ++i) ModuleCore()->ReleaseInstance(nullptr, state->materials[i]);
  FreeArray(state->materials);
  DropGroups(*state, rasterizer.get());
  DestroyPrimitives(rasterizer.get(), state->primitives, state->primitiveCount);
  // An empty ShadowGeometry takes the place of the held one, so ReplaceShadowGeometry gives the
  // old one back.
  ShadowGeometry geometry;
  ReplaceShadowGeometry(*state, geometry, rasterizer.get());
  FreeArray(state->vertices);
  FreeArray(state->tangents);
  FreeArray(state->normals);
  FreeArray(state->planes);
  FreeArray(state->colors);
  // Each UV layer's coordinates are freed; the layers themselves live in the state record.
  for (UVLayer& layer : state->uvLayers) FreeArray(layer.coordinates);
  // Ended last, since every step above reads the state.
  EndState<PolyModelState>(self, slot::kStateWord);
  return kRTSuccess;
}

RTSuccess GetStageCount(RTInstance, uint32_t* count) { return SingleStageCount(count); }
// Serves both UpdatedVectorList and ComputePlanes: the calls succeed and change nothing.
RTSuccess DoesNothing(RTInstance) { return kRTSuccess; }
// Tangents passed in are ignored; the call still succeeds.
RTSuccess SetTangentListF(RTInstance, const RTFVector3D*, uint32_t) { return kRTSuccess; }

// Property accessors: setters go through the instance's own slots, so a derived class's methods
// serve them too; getters read the stored values.
RTSuccess SetDisplayNormals(RTInstance self, const RTBool* value) {
  // A null value fails; otherwise the call goes through the DisplayNormals slot of the instance's
  // table at kLevel.
  return value ? CallMethod(self, slot::kLevel, slot::kDisplayNormals, *value) : kRTFailure;
}
RTSuccess SetDisplayTangents(RTInstance self, const RTBool* value) {
  return value ? CallMethod(self, slot::kLevel, slot::kDisplayTangents, *value) : kRTFailure;
}
RTSuccess SetNormalLength(RTInstance self, const float* value) {
  // The float goes through the DisplayNormalLength slot in the same way.
  return value ? CallMethod(self, slot::kLevel, slot::kDisplayNormalLength, *value) : kRTFailure;
}

// The pointer to member picks the field: GetStored<float, &PolyModelState::normalLength> copies
// state->normalLength into *value.
template <class Value, Value PolyModelState::*kField>
RTSuccess GetStored(RTInstance self, Value* value) {
  const PolyModelState* state = StateOf(self);
  // A missing state or a null output fails without writing anything.
  if (!state || !value) return kRTFailure;
  *value = state->*kField;
  return kRTSuccess;
}

// Casts a typed accessor to the generic method type so it fits a property record; whoever calls it
// must use the accessor's own signature.
template <class F>
RTMethodFunc Accessor(F* function) {
  return reinterpret_cast<RTMethodFunc>(function);
}

// Return type text shared by every method record.
constexpr char16_t kSuccess[] = u"RTSuccess";

// Each record gives the method's name, function, slot, return type text and parameter text, with
// kInherited as a last argument where present; kEndOfMethods ends the table.
RTMethodRecord gMethods[] = {
    Method(u"GetStageCount", GetStageCount, slot::kGetStageCount, kSuccess, u"uint out opCount", kInherited),
    Method(u"StreamIn", StreamIn, slot::kStreamIn, kSuccess, u"uint aStage, RTInstance ahStream", kInherited),
    Method(u"StreamOut", StreamOut, slot::kStreamOut, kSuccess, u"uint aStage, RTInstance ohStream", kInherited),
    Method(u"ProcessFrame", ProcessFrame, slot::kProcessFrame, kSuccess,
           u"uint aMSTime, RTSceneNodeEntityFrameInformation in apNodeInformation", kInherited),
    Method(u"SetVectorListF", SetVectorListF, slot::kSetVectorListF, kSuccess,
           u"RTFVector3D[] apVectors, uint anVectors", kInherited),
    Method(u"GetVectorListF", GetVectorListF, slot::kGetVectorListF, kSuccess,
           u"RTFVector3D[] out oppVectors, uint out opnVectors", kInherited),
    Method(u"SetUVListF", SetUVListF, slot::kSetUVListF, kSuccess,
           u"uint aLayer, RTFVector2D[] apVectors, uint anVectors", kInherited),
    Method(u"GetUVListF", GetUVListF, slot::kGetUVListF, kSuccess,
           u"uint aLayer, RTFVector2D[] out oppVectors, uint out opnVectors", kInherited),
    Method(u"UpdatedVectorList", DoesNothing, slot::kUpdatedVectorList, kSuccess, u"", kInherited),
    Method(u"SetPrimitiveListCount", SetPrimitiveListCount, slot::kSetPrimitiveListCount, kSuccess,
           u"RTPrimitiveID aPrimitiveID, uint anPrimitives", kInherited),
    Method(u"GetPrimitiveList", GetPrimitiveList, slot::kGetPrimitiveList, kSuccess,
           u"RTPrimitiveID aPrimitiveID, RTPrimitive[] out oppPrimitives, uint out opnPrimitives", kInherited),
    Method(u"SetMaterialList", SetMaterialList, slot::kSetMaterialList, kSuccess,
           u"RTInstance[] aphMaterials, uint anMaterials", kInherited),
    Method(u"AddPrimitive", AddPrimitive, slot::kAddPrimitive, kSuccess,
           u"RTPrimitiveID aPrimitiveID, RTPrimitive aPrimitive", kInherited),
    Method(u"ComputePlanes", DoesNothing, slot::kComputePlanes, kSuccess, u"", kInherited),
    DeclaredMethod(u"AddPrimitiveList", slot::kAddPrimitiveList, kSuccess,
                   u"RTPrimitiveID aPrimitiveID, uint anPrimitives, RTPrimitive array appPrimitives", kInherited),
    Method(u"SetTangentListF", SetTangentListF, slot::kSetTangentListF, kSuccess,
           u"RTFVector3D[] apTangents, uint anTangents", kInherited),
    Method(u"GetTangentListF", GetTangentListF, slot::kGetTangentListF, kSuccess,
           u"RTFVector3D[] out oppTangents, uint out opnTangents", kInherited),
    Method(u"SetNormalListF", SetNormalListF, slot::kSetNormalListF, kSuccess,
           u"RTFVector3D[] apNormals, uint anNormals", kInherited),
    Method(u"GetNormalListF", GetNormalListF, slot::kGetNormalListF, kSuccess,
           u"RTFVector3D[] out oppNormals, uint out opnNormals", kInherited),
    Method(u"DisplayNormals", DisplayNormals, slot::kDisplayNormals, kSuccess, u"RTBool abEnable"),
    Method(u"DisplayTangents", DisplayTangents, slot::kDisplayTangents, kSuccess, u"RTBool abEnable"),
    Method(u"DisplayNormalLength", DisplayNormalLength, slot::kDisplayNormalLength, kSuccess, u"float aLength"),
    Method(u"CastShadowVolume", CastShadowVolume, slot::kCastShadowVolume, kSuccess,
           u"RTSceneNodeEntityFrameInformation in apNodeInformation, RTFVector3D in apLightPosition", kInherited),
    Method(u"ComputeShadowGeometry", ComputeShadowGeometry, slot::kComputeShadowGeometry, kSuccess, u""),
    Method(u"GetBoundingSphere", GetBoundingSphere, slot::kGetBoundingSphere, kSuccess, u"float out opRadius",
           kInherited),
    Method(u"GetTriangles", GetTriangles, slot::kGetTriangles, kSuccess,
           u"uint out opnTriangles, RTPolyModelTriangle* out oppTriangles"),
    Method(u"GetFlatTriangleList", GetFlatTriangleList, slot::kGetFlatTriangleList, kSuccess,
           u"RTTriangleList3D* out oppTriangleList"),
    Method(u"GetMaterialList", GetMaterialList, slot::kGetMaterialList, kSuccess,
           u"uint out opnTriangles, RTPolyModelTriangle* out oppTriangles", kInherited),
    Method(u"CleanGeometry", CleanGeometry, slot::kCleanGeometry, kSuccess, u""),
    Method(u"GetPrimitiveListByMaterialIndex", GetPrimitiveListByMaterialIndex, slot::kGetPrimitiveListByMaterialIndex,
           kSuccess,
           u"uint aiMaterial, RTPrimitiveID aPrimitiveID, RTPrimitive array out oppPrimitives, uint out opnPrimitives",
           kInherited),
    Method(u"GetColorListF", GetColorListF, slot::kGetColorListF, kSuccess,
           u"RTFVector3D[] out oppNormals, uint out opnNormals", kInherited),
    Method(u"GetBoundingBox", GetBoundingBox, slot::kGetBoundingBox, kSuccess,
           u"RTFVector3D out opMin, RTFVector3D out opMax", kInherited),
    Method(u"SetColorMultiplierFVRGBA", SetColorMultiplierFVRGBA, slot::kSetColorMultiplierFVRGBA, kSuccess,
           u"RTFColorRGB in apColor"),
    Method(u"GetColorMultiplierFVRGBA", GetColorMultiplierFVRGBA, slot::kGetColorMultiplierFVRGBA, kSuccess,
           u"RTFColorRGB out opColor"),
    Method(u"HasAlpha", HasAlpha, slot::kHasAlpha, kSuccess, u"RTBool out opbHasAlpha", kInherited),
    Method(u"EliminateTJunctions", EliminateTJunctions, slot::kEliminateTJunctions, kSuccess, u""),
    Method(u"UpdateAlphaInfo", UpdateAlphaInfo, slot::kUpdateAlphaInfo, kSuccess, u""),
    Method(u"SetGroupDrawn", SetGroupDrawn, slot::kSetGroupDrawn, kSuccess, u"uint aGroup, RTBool abDrawn"),
    Method(u"SetGroupColor", SetGroupColor, slot::kSetGroupColor, kSuccess, u"uint aGroup, RTFColorRGB in apColor"),
    kEndOfMethods,
};

// Each entry gives a name, a packed type word, a setter and a getter; the empty record ends the
// table.
RTPropertyRecord gProperties[] = {
    {u"DisplayNormals", kBoolProperty, Accessor(SetDisplayNormals),
     Accessor(GetStored<RTBool, &PolyModelState::displayNormals>)},
    {u"DisplayTangents", kBoolProperty, Accessor(SetDisplayTangents),
     Accessor(GetStored<RTBool, &PolyModelState::displayTangents>)},
    {u"NormalLength", kFloatProperty, Accessor(SetNormalLength),
     Accessor(GetStored<float, &PolyModelState::normalLength>)},
    {},
};

// The slot tables start at kLevel and kOwnTable; the property setters call their methods through
// kLevel slots, and Construct and Destruct above make and end the state.
const RTComponentDef gDefinition = MakeComponentDef({
    .className = slot::kClassName,
    .parentClassName = renderable::kClassName,
    .description = u"Contains the base functionality that all Meshs inherit.",
    .objectSize = slot::kObjectSize,
    .slotTableSize = slot::kSlotTableSize,
    .firstSlotTableOffset = slot::kLevel,
    .secondSlotTableOffset = slot::kOwnTable,
    .methods = gMethods,
    .properties = gProperties,
    .construct = Construct,
    .destroy = Destruct,
});

}  // namespace

}  // namespace kivo::mesh

KIVO_COMPONENT(kivo::mesh::gDefinition)
