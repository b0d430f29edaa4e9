// The record of an RTTeskSkin's level: what makes it an assembled body (tesk_skin_calls.h). A plain
// skin keeps it empty.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "kivo/skin/tesk_skin_calls.h"
#include "kivo/support/instance_ref.h"

namespace kivo::skin {

using tesk_skin::kColourSlotCount;
using tesk_skin::kPartGroupCount;
using tesk_skin::kToneCount;

using Variant = std::vector<uint32_t>;  // mesh group indices

struct BodyState {
  bool assembled = false;
  std::array<std::vector<Variant>, kPartGroupCount> groups;
  std::array<RTFColorRGB, kToneCount> tones{};
  std::array<std::u16string, 2> partPaths;
  std::array<InstanceRef, 2> parts;  // looked up by their paths at their first need
  tesk_scene_node::BodyAppearance own{};
  std::array<std::vector<uint32_t>, kColourSlotCount> slotGroups;  // the mesh groups of each colour slot
  std::vector<uint32_t> streetGroups;  // the mesh groups of the street clothes
  // The body's own settings of the run, not streamed: a slot's colour once set, the scrubs switch
  // and the display flag.
  std::array<std::optional<RTFColorRGB>, kColourSlotCount> ownColours;
  bool scrubsOn = true;
  bool displayed = true;
};

BodyState* BodyOf(RTInstance skin);

// The part mesh (0 or 1) of the body, looked up by its path when first asked for: a bone model that
// is no assembled body. Null when there is none.
RTInstance PartOf(BodyState& body, size_t which);

// The stream block of an assembled body after the skin's own version word, as that version holds
// it; `meshGroups` is the skin's group count, which every group index must stay below. A damaged
// block is refused with a message and leaves the body as it was.
bool ReadBodyBlock(RTInstance stream, uint32_t version, uint32_t meshGroups, BodyState* body);
bool WriteBodyBlock(RTInstance stream, const BodyState& body);

}  // namespace kivo::skin
