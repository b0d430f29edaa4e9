/*
 * Finds bed props by name and turns a click on the mini bed map into a "GoBed" event.
 * FindBedByName walks the environment's bed list and compares each node's name, cut to a bed
 * name's length, with the wanted name. MiniBedMapClick gets the skin's rectangle table through
 * BedMapLayout, tests the boxes in row order, and passes the row's entry of kBedMapBeds to
 * FindBedByName. The table's rows and kBedMapBeds share one index.
 */
#include "bed_lookup.h"

#include <algorithm>
#include <string>

#include "form_drawing.h"
#include "game_context.h"
#include "gui_skin.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/wide_string.h"
#include "patient_list.h"
#include "prop_tables.h"

namespace tesk::game {

namespace {

// A bed name is "bed_t1_01" (nine characters) or, in the main exam, "bed_mea_01" (ten); what
// follows is no part of it.
constexpr size_t kBedNameLength = 9;
constexpr size_t kMainExamBedNameLength = 10;

bool SameBed(const char16_t* nodeName, const char16_t* name) {
  // "bed_mea_01_x" is cut to ten characters, giving "bed_mea_01"; "bed_t1_01x" is cut to nine,
  // giving "bed_t1_01". A name shorter than the cut is kept whole because of the min.
  std::u16string cut(nodeName);
  cut.resize(std::min(cut.size(),
                      WideStrStartsWithNoCase(nodeName, u"bed_m") ? kMainExamBedNameLength : kBedNameLength));
  // The comparison yields 0 for a match.
  return kivo::WideStrEqualNoCase(cut.c_str(), name) == 0;
}

bool Contains(const BedMapRect& box, uint32_t mapX, uint32_t mapY, uint32_t x, uint32_t y) {
  // The box's offsets count from the map's corner, and the right and bottom edges are inside: box
  // {9, 12, 10, 18} on a map at (100, 200) covers x 109 to 119 and y 212 to 230.
  const uint32_t left = mapX + static_cast<uint32_t>(box.x), top = mapY + static_cast<uint32_t>(box.y);
  return x >= left && x <= left + static_cast<uint32_t>(box.width) && y >= top &&
         y <= top + static_cast<uint32_t>(box.height);
}

}  // namespace

bool FindBedByName(const GamePrivateData& game, const char16_t* name, ScriptObject* bed) {
  for (RTInstance node : kivo::ListItems<RTInstanceRecord>(game.environment.lists.beds)) {
    char16_t* nodeName = nullptr;
    if (!node || !kivo::component::GetName(node, &nodeName) || !nodeName) continue;
    const bool same = SameBed(nodeName, name);
    // The node name is released right after the comparison, on a match and a miss alike, so no
    // path keeps it.
    Core().ArrayFree(nullptr, nodeName);
    if (!same) continue;
    void* object = nullptr;
    kivo::tesk_scene_node::GetScriptObject(node, &object);
    *bed = static_cast<ScriptObject>(object);
    return true;
  }
  return false;
}

const BedMapRect* BedMapLayout(const GamePrivateData& game) {
  const int8_t variant = gui::GetSkinVariant();
  // Any other skin variant, the 640 layout among them, has no table, and the click is refused.
  if (variant != kSkinVariant1024 && variant != kSkinVariant800) return nullptr;
  return game.bedMapRects[variant];
}

RTSuccess MiniBedMapClick(RTInstance self, uint32_t mapX, uint32_t mapY, uint32_t clickX, uint32_t clickY,
                          uint32_t fromPatientMenu) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !game->selectedActor) return kRTFailure;
  int32_t staffClass = 0;
  // Only an actor with a staffClass attribute and no problem is refused, so a staff member who has
  // a problem can still be sent to a bed.
  if (ReadWholeNumber(*game, game->selectedActor, u"staffClass", varno::scripting::kWholeAttribute, &staffClass) &&
      NumberOrZero(*game, game->selectedActor, u"problem") == kNoProblem)
    return kRTFailure;
  if (!fromPatientMenu && NumberOrZero(*game, game->gameObject, u"bGameMiniBedMapDisabled")) return kRTFailure;
  const BedMapRect* boxes = BedMapLayout(*game);
  if (!boxes) return kRTFailure;
  for (uint32_t row = 0; row < kBedMapRows; ++row) {
    if (!Contains(boxes[row], mapX, mapY, clickX, clickY)) continue;
    ScriptObject bed = nullptr;
    // The first box that holds the click decides: a missing, unbound or disabled bed fails at once
    // instead of trying the later rows.
    if (!FindBedByName(*game, kBedMapBeds[row], &bed) || !bed || NumberOrZero(*game, bed, u"disabled"))
      return kRTFailure;
    varno::scripting::RaiseEvent(game->varno, game->vm, game->selectedActor, u"GoBed", {bed});
    return kRTSuccess;
  }
  return kRTFailure;
}

}  // namespace tesk::game
