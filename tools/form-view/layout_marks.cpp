/*
 * Reads mark lines into the sets of LayoutMarks, adding to what earlier Parse calls stored, and
 * looks an overlap pair up in either order.
 */
#include "layout_marks.h"

#include <sstream>

namespace formview {

bool LayoutMarks::Parse(std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind, name, other, extra;
    // A fourth word is read only so that a line with too many words can be refused; any missing
    // words stay empty.
    words >> kind >> name >> other >> extra;
    std::set<std::string>* single = kind == "clips"       ? &clips
                                    : kind == "outside"   ? &outside
                                    : kind == "templates" ? &templates
                                                          : nullptr;
    if (single && !name.empty() && other.empty()) {
      single->insert(name);
    } else if (kind == "overlaps" && !other.empty() && extra.empty()) {
      overlaps.insert({name, other});
    } else if (!kind.empty()) {
      // Blank lines pass. The first bad line ends the parse, but marks read before it stay in the
      // sets.
      return false;
    }
  }
  return true;
}

bool LayoutMarks::MayOverlap(const std::string& a, const std::string& b) const {
  return overlaps.count({a, b}) || overlaps.count({b, a});
}

}  // namespace formview
