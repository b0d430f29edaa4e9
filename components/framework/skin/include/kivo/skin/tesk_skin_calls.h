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
// A body's description may also give three colour slots (hair, eyes, scrubs), each a set of its
// mesh groups, and its street clothes, another set. The body's own settings go with its own
// appearance, for nodes without one: a slot's colour, which its groups then draw in (their diffuse
// colour, poly_model::SetGroupColor); the scrubs switch, off drawing the street clothes in place of
// the scrubs slot's groups (on, the street clothes are not drawn); and the display flag, off
// drawing nothing of the body. A node with an appearance of its own draws the body in its
// materials' colours, in its scrubs. These settings belong to the run: they are not streamed.
//
// Its stream is the skin's body, a version word of its own (3; version 1 holds nothing more,
// version 2 no colour slots or street clothes) and the assembled body's block (body_stream.cpp
// documents it).
#pragma once

#include "kivo/scene/bone_model_calls.h"
#include "kivo/scene/scene_node_calls.h"

namespace kivo::tesk_skin {

inline constexpr char16_t kClassName[] = u"RTTeskSkin";
inline constexpr uint32_t kPartGroupCount = tesk_scene_node::kPartGroupCount;
inline constexpr uint32_t kToneCount = 4;
enum ColourSlot : uint32_t { kHairSlot, kEyesSlot, kScrubsSlot, kColourSlotCount };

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
inline constexpr MethodSlot<uint32_t, const RTFColorRGB*> kSetSlotColor{0x3c};
inline constexpr MethodSlot<RTBool> kSetScrubs{0x40};
inline constexpr MethodSlot<RTBool> kSetDisplay{0x44};
inline constexpr MethodSlot<uint32_t, const uint32_t*, uint32_t> kSetSlotGroups{0x48};
inline constexpr MethodSlot<const uint32_t*, uint32_t> kSetStreetGroups{0x4c};
inline constexpr uint32_t kLevel = bone_model::kObjectSize;
inline constexpr uint32_t kOwnTable = kLevel + 4;
inline constexpr uint32_t kStateWord = kLevel + 8;
inline constexpr uint32_t kObjectSize = kStateWord + 4;
inline constexpr uint32_t kSlotTableSize = kSetStreetGroups + 4;
inline constexpr uint32_t kStreamVersion = 3;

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
// The body's own colour of a slot (its alpha is not used); the slot's groups draw in their
// materials' colours until it is first set.
inline RTSuccess SetSlotColor(RTInstance s, ColourSlot slot, const RTFColorRGB* colour) {
  return CallMethod(s, kLevel, kSetSlotColor, static_cast<uint32_t>(slot), colour);
}
// The body's own scrubs switch and display flag, both on until set.
inline RTSuccess SetScrubs(RTInstance s, RTBool on) { return CallMethod(s, kLevel, kSetScrubs, on); }
inline RTSuccess SetDisplay(RTInstance s, RTBool on) { return CallMethod(s, kLevel, kSetDisplay, on); }

// Building a body (the content tools): a new variant of the part group, the set of mesh groups it
// draws (each below the mesh's group count), which makes the skin an assembled body; the colour of
// a tone; the instance paths of the two part meshes; the mesh groups of a colour slot and those of
// the street clothes (each below the mesh's group count), replacing the sets given before, which
// also make the skin an assembled body.
inline RTSuccess AddPartVariant(RTInstance s, uint32_t group, const uint32_t* meshGroups, uint32_t count) {
  return CallMethod(s, kLevel, kAddPartVariant, group, meshGroups, count);
}
inline RTSuccess SetToneColor(RTInstance s, uint32_t tone, const RTFColorRGB* colour) {
  return CallMethod(s, kLevel, kSetToneColor, tone, colour);
}
inline RTSuccess SetBodyParts(RTInstance s, const char16_t* firstPath, const char16_t* secondPath) {
  return CallMethod(s, kLevel, kSetBodyParts, firstPath, secondPath);
}
inline RTSuccess SetSlotGroups(RTInstance s, ColourSlot slot, const uint32_t* meshGroups, uint32_t count) {
  return CallMethod(s, kLevel, kSetSlotGroups, static_cast<uint32_t>(slot), meshGroups, count);
}
inline RTSuccess SetStreetGroups(RTInstance s, const uint32_t* meshGroups, uint32_t count) {
  return CallMethod(s, kLevel, kSetStreetGroups, meshGroups, count);
}

}  // namespace kivo::tesk_skin
