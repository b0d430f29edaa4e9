// RTTeskSkin: the class of the characters' skins, an RTBoneModel (bone_model_calls.h) that poses
// itself as it is drawn. Drawn for a scene node that carries a motion player (an RTArticulated,
// the node's animator), it has the player pose it for the frame time (articulated::PoseAt: the
// motion evaluated, the skin deformed, the nodes the player carries placed on the bones) under the
// node's world matrix, so that its bones, when drawn, lie on the character; then it draws as the
// skin it is. Without a player it draws its lists as they stand (the bind pose until it was first
// deformed).
//
// Assembled bodies. A skin may be an assembled body, dressed from parts: four part groups, each a
// list of variants, a variant being a set of the skin's primitive (material) groups; the mesh
// groups that no variant names are always drawn, and of each part group only its variant's. Four
// skin tones colour its two part meshes (the bare skin: skins of the same skeleton, found by their
// instance paths), which deform with the body and draw for the same node after it, taking the tone
// as their colour multiplier; a tone past the four leaves them in their own colours. What a body
// wears is its appearance: the one of the node it is drawn for (tesk_scene_node::SetAppearance),
// else its own (SetSkinTone, SetVariant), so that every character of one body wears its own. A
// variant a part group does not have draws nothing of that group.
//
// Its stream is the skin's body, a version word of its own (2; version 1 holds nothing more) and
// the assembled body's block (rt_tesk_skin.cpp documents it).
#pragma once

#include "kivo/scene/bone_model_calls.h"
#include "kivo/scene/scene_node_calls.h"

namespace kivo::tesk_skin {

inline constexpr char16_t kClassName[] = u"RTTeskSkin";
inline constexpr uint32_t kPartGroupCount = tesk_scene_node::kPartGroupCount;
inline constexpr uint32_t kToneCount = 4;

inline constexpr MethodSlot<uint32_t*> kGetStageCount{0x00};  // each overrides the skin's method of its name
inline constexpr MethodSlot<uint32_t, RTInstance> kStreamIn{0x04};
inline constexpr MethodSlot<uint32_t, RTInstance> kStreamOut{0x08};
inline constexpr MethodSlot<uint32_t, const RTSceneNodeEntityFrameInformation*> kProcessFrame{0x0c};
inline constexpr MethodSlot<RTBool*> kIsAssembledBody{0x10};
inline constexpr MethodSlot<RTInstance*> kGetFirstBodyPart{0x14};
inline constexpr MethodSlot<RTInstance*> kGetSecondBodyPart{0x18};
inline constexpr MethodSlot<uint32_t, uint32_t*> kGetVariantCount{0x1c};
inline constexpr MethodSlot<uint32_t, uint32_t> kSetVariant{0x20};
inline constexpr MethodSlot<uint32_t, uint32_t*> kGetVariant{0x24};
inline constexpr MethodSlot<uint32_t> kSetSkinTone{0x28};
inline constexpr MethodSlot<uint32_t*> kGetSkinTone{0x2c};
inline constexpr MethodSlot<uint32_t, const uint32_t*, uint32_t> kAddPartVariant{0x30};
inline constexpr MethodSlot<uint32_t, const RTFColorRGB*> kSetToneColor{0x34};
inline constexpr MethodSlot<const char16_t*, const char16_t*> kSetBodyParts{0x38};
inline constexpr uint32_t kLevel = bone_model::kObjectSize;
inline constexpr uint32_t kOwnTable = kLevel + 4;
inline constexpr uint32_t kStateWord = kLevel + 8;
inline constexpr uint32_t kObjectSize = kStateWord + 4;
inline constexpr uint32_t kSlotTableSize = kSetBodyParts + 4;
inline constexpr uint32_t kStreamVersion = 2;

inline RTSuccess IsAssembledBody(RTInstance s, RTBool* assembled) {
  return CallMethod(s, kLevel, kIsAssembledBody, assembled);
}
// The body's part meshes with a reference for the caller; fail with null for a skin that is no
// assembled body or a part whose path names no plain skin.
inline RTSuccess GetFirstBodyPart(RTInstance s, RTInstance* part) {
  return CallMethod(s, kLevel, kGetFirstBodyPart, part);
}
inline RTSuccess GetSecondBodyPart(RTInstance s, RTInstance* part) {
  return CallMethod(s, kLevel, kGetSecondBodyPart, part);
}
// The number of variants of the part group (0 to 3); 0 for a plain skin.
inline RTSuccess GetVariantCount(RTInstance s, uint32_t group, uint32_t* count) {
  return CallMethod(s, kLevel, kGetVariantCount, group, count);
}
// The body's own variant of the group; one it does not have is refused.
inline RTSuccess SetVariant(RTInstance s, uint32_t group, uint32_t variant) {
  return CallMethod(s, kLevel, kSetVariant, group, variant);
}
inline RTSuccess GetVariant(RTInstance s, uint32_t group, uint32_t* variant) {
  return CallMethod(s, kLevel, kGetVariant, group, variant);
}
// The body's own skin tone (any value; 0 to 3 colour the parts).
inline RTSuccess SetSkinTone(RTInstance s, uint32_t tone) { return CallMethod(s, kLevel, kSetSkinTone, tone); }
inline RTSuccess GetSkinTone(RTInstance s, uint32_t* tone) { return CallMethod(s, kLevel, kGetSkinTone, tone); }

// Building a body (the content tools): a new variant of the part group, the set of mesh groups it
// draws (each below the mesh's group count), which makes the skin an assembled body; the colour of
// a tone; the instance paths of the two part meshes.
inline RTSuccess AddPartVariant(RTInstance s, uint32_t group, const uint32_t* meshGroups, uint32_t count) {
  return CallMethod(s, kLevel, kAddPartVariant, group, meshGroups, count);
}
inline RTSuccess SetToneColor(RTInstance s, uint32_t tone, const RTFColorRGB* colour) {
  return CallMethod(s, kLevel, kSetToneColor, tone, colour);
}
inline RTSuccess SetBodyParts(RTInstance s, const char16_t* firstPath, const char16_t* secondPath) {
  return CallMethod(s, kLevel, kSetBodyParts, firstPath, secondPath);
}

}  // namespace kivo::tesk_skin
