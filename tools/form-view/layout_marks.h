// The layout marks of a form's description: what its layout checks let pass. Read from the lines
// "clips NAME", "outside NAME", "templates NAME" and "overlaps NAME OTHER" that the resource
// builder stores beside the form; the checks of recorded frames read the marks of every form,
// whose names may also name a piece the game draws by itself (its recording's note).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace formview {

struct LayoutMarks {
  std::set<std::string> clips;
  std::set<std::string> outside;
  std::set<std::string> templates;
  std::set<std::pair<std::string, std::string>> overlaps;  // either order

  // False on a line of neither kind.
  bool Parse(std::string_view text);
  bool MayOverlap(const std::string& a, const std::string& b) const;
};

}  // namespace formview
