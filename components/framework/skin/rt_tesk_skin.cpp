// RTTeskSkin: a character's skin, or an assembled body (see tesk_skin_calls.h). Drawn for a node, it
// is posed by the motion player of that node, with that player's reaches and bone turn; a body then
// draws the mesh groups of the appearance it wears (with its own settings, its colours and clothes)
// and its two part meshes in its tone.
//
// Stream form: RTBoneModel's part (read and written through that level's own table), then
//   u32 version        3; a newer version is refused; version 1 ends here (a plain skin)
//   the assembled body's block (body_stream.cpp), as the version holds it
#include "body_methods.h"
#include "body_state.h"
#include "kivo/articulated/articulated_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/component_kit.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/layered_stream.h"
#include "kivo/support/parent_call.h"
#include "kivo/support/raise.h"
#include "kivo/support/stream_values.h"
#include "kivo/support/version_part.h"

namespace {

using namespace kivo;
namespace slot = kivo::tesk_skin;
namespace body_level = kivo::skin;

constexpr bool kOverrides = true;
constexpr ParentStream kSkinPart{bone_model::kOwnTable, bone_model::kStreamIn, bone_model::kStreamOut};
constexpr uint32_t kPlainVersion = 1;

RTSuccess Construct(RTInstance self) {
  return MakeState<body_level::BodyState>(self, slot::kStateWord) ? kRTSuccess : kRTFailure;
}

RTSuccess Destroy(RTInstance self) {
  EndState<body_level::BodyState>(self, slot::kStateWord);
  return kRTSuccess;
}

RTSuccess GetStageCount(RTInstance, uint32_t* count) { return SingleStageCount(count); }

RTSuccess StreamOut(RTInstance self, uint32_t stage, RTInstance stream) {
  body_level::BodyState* body = body_level::BodyOf(self);
  return body && CallParentMethod(self, bone_model::kOwnTable, bone_model::kStreamOut, stage, stream) &&
                 StreamWriteUInt(stream, slot::kStreamVersion) && body_level::WriteBodyBlock(stream, *body)
             ? kRTSuccess
             : kRTFailure;
}

RTSuccess StreamIn(RTInstance self, uint32_t stage, RTInstance stream) {
  body_level::BodyState* body = body_level::BodyOf(self);
  if (!body) return kRTFailure;
  return StreamInAfterParent(self, kSkinPart, stage, stream, [&] {
    uint32_t version = 0;
    if (!StreamReadVersion(stream, slot::kStreamVersion, &version)) {
      RaiseFormatted(kLevelError, u"RTTeskSkin::StreamIn(): the stream holds no version of %u or older",
                     slot::kStreamVersion);
      return false;
    }
    if (version == kPlainVersion) {
      *body = body_level::BodyState{};
      return true;
    }
    const PolyModelState* mesh = poly_model::StateOf(self);
    return body_level::ReadBodyBlock(stream, version, mesh ? mesh->materialCount : 0, body);
  });
}

// The motion player of the node being drawn, when the node is a game node that has one (an
// instance of another class is no player).
InstanceRef AnimatorOf(RTInstance node) {
  InstanceRef animator;
  if (node && ModuleCore()->IsKindOfByName(nullptr, node, tesk_scene_node::kClassName))
    tesk_scene_node::GetAnimator(node, animator.out());
  if (animator.get() && !ModuleCore()->IsKindOfByName(nullptr, animator.get(), articulated::kClassName))
    animator.Reset();
  return animator;
}

// The node's own appearance, when it is a game node that has one.
bool NodeAppearance(RTInstance node, tesk_scene_node::BodyAppearance* worn) {
  RTBool has = 0;
  if (node && ModuleCore()->IsKindOfByName(nullptr, node, tesk_scene_node::kClassName))
    tesk_scene_node::GetAppearance(node, worn, &has);
  return has != 0;
}

// Each mesh group is drawn unless a variant names it that the appearance does not wear; the street
// clothes only in place of the scrubs, when `street`.
void ChooseGroups(RTInstance self, const body_level::BodyState& body, const tesk_scene_node::BodyAppearance& worn,
                  bool street) {
  const PolyModelState* mesh = poly_model::StateOf(self);
  const uint32_t groups = mesh ? mesh->materialCount : 0;
  std::vector<RTBool> drawn(groups, 1);
  for (uint32_t g = 0; g < slot::kPartGroupCount; ++g)
    for (size_t v = 0; v < body.groups[g].size(); ++v)
      for (uint32_t index : body.groups[g][v])
        if (v != worn.variants[g]) drawn[index] = 0;
  for (uint32_t g = 0; g < slot::kPartGroupCount; ++g)
    if (worn.variants[g] < body.groups[g].size())
      for (uint32_t index : body.groups[g][worn.variants[g]]) drawn[index] = 1;
  if (street)
    for (uint32_t index : body.slotGroups[slot::kScrubsSlot]) drawn[index] = 0;
  for (uint32_t index : body.streetGroups) drawn[index] = street ? 1 : 0;
  for (uint32_t index = 0; index < groups; ++index) poly_model::SetGroupDrawn(self, index, drawn[index]);
}

// The groups of each colour slot whose colour the body was given draw in it.
void ColourSlots(RTInstance self, const body_level::BodyState& body) {
  for (uint32_t s = 0; s < slot::kColourSlotCount; ++s)
    if (body.ownColours[s])
      for (uint32_t index : body.slotGroups[s]) poly_model::SetGroupColor(self, index, &*body.ownColours[s]);
}

// Every group drawn again, in its material's colours.
void ResetGroups(RTInstance self) {
  const PolyModelState* mesh = poly_model::StateOf(self);
  for (uint32_t index = 0; mesh && index < mesh->materialCount; ++index) {
    poly_model::SetGroupDrawn(self, index, 1);
    poly_model::SetGroupColor(self, index, nullptr);
  }
}

// The parts in the tone's colour (their own past the four tones), each posed and drawn as a skin
// for the same node.
bool DrawParts(body_level::BodyState& body, uint32_t tone, uint32_t milliseconds,
               const RTSceneNodeEntityFrameInformation* frame) {
  const RTFColorRGB colour = tone < slot::kToneCount ? body.tones[tone] : RTFColorRGB{1.0f, 1.0f, 1.0f, 1.0f};
  bool drawn = true;
  for (size_t which = 0; which < body.parts.size(); ++which) {
    RTInstance part = body_level::PartOf(body, which);
    if (!part) continue;
    poly_model::SetColorMultiplierFVRGBA(part, &colour);
    drawn = renderable::ProcessFrame(part, milliseconds, frame) && drawn;
  }
  return drawn;
}

RTSuccess ProcessFrame(RTInstance self, uint32_t milliseconds, const RTSceneNodeEntityFrameInformation* frame) {
  body_level::BodyState* body = body_level::BodyOf(self);
  if (!frame || !body) return kRTFailure;
  const InstanceRef animator = AnimatorOf(frame->node);
  const RTFMatrix4x4* world = nullptr;
  if (animator.get() && scene_node::GetWorldMatrix(frame->node, &world)) {
    // The bones, when drawn, lie under the node's world matrix.
    rasterizer::PushWorldMatrix(frame->rasterizer, world);
    articulated::PoseAt(animator.get(), self, milliseconds);
    rasterizer::PopWorldMatrix(frame->rasterizer);
  }
  const auto drawSkin = [&] {
    return CallParentMethod(self, bone_model::kOwnTable, bone_model::kProcessFrame, milliseconds, frame) != 0;
  };
  if (!body->assembled) return drawSkin() ? kRTSuccess : kRTFailure;
  // A node without an appearance of its own shows the body with its own settings.
  tesk_scene_node::BodyAppearance worn = body->own;
  const bool own = !NodeAppearance(frame->node, &worn);
  if (own && !body->displayed) return kRTSuccess;
  ChooseGroups(self, *body, worn, own && !body->scrubsOn);
  if (own) ColourSlots(self, *body);
  const bool drawn = drawSkin();
  ResetGroups(self);
  return DrawParts(*body, worn.tone, milliseconds, frame) && drawn ? kRTSuccess : kRTFailure;
}

RTMethodRecord gMethods[] = {
    Method(u"GetStageCount", GetStageCount, slot::kGetStageCount, u"RTSuccess", u"uint out opCount", kOverrides),
    Method(u"StreamIn", StreamIn, slot::kStreamIn, u"RTSuccess", u"uint aStage, RTInstance ahStream", kOverrides),
    Method(u"StreamOut", StreamOut, slot::kStreamOut, u"RTSuccess", u"uint aStage, RTInstance ohStream", kOverrides),
    Method(u"ProcessFrame", ProcessFrame, slot::kProcessFrame, u"RTSuccess",
           u"uint aMSTime, RTSceneNodeEntityFrameInformation in apNodeInformation", kOverrides),
    Method(u"IsAssembledBody", body_level::IsAssembledBody, slot::kIsAssembledBody, u"RTSuccess",
           u"RTBool out opbAssembled"),
    Method(u"GetFirstBodyPart", body_level::GetFirstBodyPart, slot::kGetFirstBodyPart, u"RTSuccess",
           u"RTInstance out ophPart"),
    Method(u"GetSecondBodyPart", body_level::GetSecondBodyPart, slot::kGetSecondBodyPart, u"RTSuccess",
           u"RTInstance out ophPart"),
    Method(u"GetVariantCount", body_level::GetVariantCount, slot::kGetVariantCount, u"RTSuccess",
           u"uint aGroup, uint out opCount"),
    Method(u"SetVariant", body_level::SetVariant, slot::kSetVariant, u"RTSuccess", u"uint aGroup, uint aVariant"),
    Method(u"GetVariant", body_level::GetVariant, slot::kGetVariant, u"RTSuccess", u"uint aGroup, uint out opVariant"),
    Method(u"SetSkinTone", body_level::SetSkinTone, slot::kSetSkinTone, u"RTSuccess", u"uint aTone"),
    Method(u"GetSkinTone", body_level::GetSkinTone, slot::kGetSkinTone, u"RTSuccess", u"uint out opTone"),
    Method(u"AddPartVariant", body_level::AddPartVariant, slot::kAddPartVariant, u"RTSuccess",
           u"uint aGroup, uint[] in apGroups, uint anGroups"),
    Method(u"SetToneColor", body_level::SetToneColor, slot::kSetToneColor, u"RTSuccess",
           u"uint aTone, RTFColorRGB in apColor"),
    Method(u"SetBodyParts", body_level::SetBodyParts, slot::kSetBodyParts, u"RTSuccess",
           u"wchar[] in apFirstPath, wchar[] in apSecondPath"),
    Method(u"SetSlotColor", body_level::SetSlotColor, slot::kSetSlotColor, u"RTSuccess",
           u"uint aSlot, RTFColorRGB in apColor"),
    Method(u"SetScrubs", body_level::SetScrubs, slot::kSetScrubs, u"RTSuccess", u"RTBool abOn"),
    Method(u"SetDisplay", body_level::SetDisplay, slot::kSetDisplay, u"RTSuccess", u"RTBool abOn"),
    Method(u"SetSlotGroups", body_level::SetSlotGroups, slot::kSetSlotGroups, u"RTSuccess",
           u"uint aSlot, uint[] in apGroups, uint anGroups"),
    Method(u"SetStreetGroups", body_level::SetStreetGroups, slot::kSetStreetGroups, u"RTSuccess",
           u"uint[] in apGroups, uint anGroups"),
    kEndOfMethods,
};

const RTComponentDef gDefinition = MakeComponentDef({
    .className = slot::kClassName,
    .parentClassName = bone_model::kClassName,
    .description = u"A character's skin, posed by the motion player of the node it is drawn for, or a body assembled "
                   u"from part variants",
    .objectSize = slot::kObjectSize,
    .slotTableSize = slot::kSlotTableSize,
    .firstSlotTableOffset = slot::kLevel,
    .secondSlotTableOffset = slot::kOwnTable,
    .methods = gMethods,
    .construct = Construct,
    .destroy = Destroy,
});

}  // namespace

KIVO_COMPONENT(gDefinition)
