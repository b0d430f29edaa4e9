// The methods of an RTTeskSkin that make and dress an assembled body (tesk_skin_calls.h), each as
// the calling wrapper of its name there describes it.
#pragma once

#include "kivo/skin/tesk_skin_calls.h"

namespace kivo::skin {

RTSuccess IsAssembledBody(RTInstance self, RTBool* assembled);
RTSuccess GetFirstBodyPart(RTInstance self, RTInstance* part);
RTSuccess GetSecondBodyPart(RTInstance self, RTInstance* part);
RTSuccess GetVariantCount(RTInstance self, uint32_t group, uint32_t* count);
RTSuccess SetVariant(RTInstance self, uint32_t group, uint32_t variant);
RTSuccess GetVariant(RTInstance self, uint32_t group, uint32_t* variant);
RTSuccess SetSkinTone(RTInstance self, uint32_t tone);
RTSuccess GetSkinTone(RTInstance self, uint32_t* tone);
RTSuccess AddPartVariant(RTInstance self, uint32_t group, const uint32_t* meshGroups, uint32_t count);
RTSuccess SetToneColor(RTInstance self, uint32_t tone, const RTFColorRGB* colour);
RTSuccess SetBodyParts(RTInstance self, const char16_t* firstPath, const char16_t* secondPath);
RTSuccess SetSlotColor(RTInstance self, uint32_t slot, const RTFColorRGB* colour);
RTSuccess SetScrubs(RTInstance self, RTBool on);
RTSuccess SetDisplay(RTInstance self, RTBool on);
RTSuccess SetSlotGroups(RTInstance self, uint32_t slot, const uint32_t* meshGroups, uint32_t count);
RTSuccess SetStreetGroups(RTInstance self, const uint32_t* meshGroups, uint32_t count);

}  // namespace kivo::skin
