/*
 * Formats the name plate as title, blank, name. The title is left empty unless the actor is staff
 * and has a title that passes the comparison with kHiddenTitle.
 */
#include "name_plate.h"

#include "kivo/support/format.h"
#include "kivo/support/wide_string.h"

namespace tesk::actor {

namespace {

constexpr char16_t kHiddenTitle[] = u".!p@@p!.";

}  // namespace

std::u16string NamePlateText(bool staff, const std::optional<std::u16string>& title, const std::u16string& name) {
  const bool shown = staff && title && kivo::WideStrEqualNoCase(title->c_str(), kHiddenTitle) != 0;
  return kivo::Format(u"%s %s", shown ? *title : std::u16string(), name);
}

}  // namespace tesk::actor
