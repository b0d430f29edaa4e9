// form-view's layout check of a loaded form, with the skin's fonts: each widget's text fits the
// area its class draws it in, every child lies inside its parent panel, the form's widgets fit on
// the screen wherever the game places the form, no two shown siblings overlap, no child covers an
// untitled panel's caption, and a tab panel's tabs fit in its width. The form's description lets a
// widget clip its text, stand out of its parent or cover named siblings by design, and a form hold
// templates the game draws one at a time (its layout marks); those pass.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form.h"

namespace formview {

// What a form's description lets pass, read from the lines "clips NAME", "outside NAME", "templates
// NAME" and "overlaps NAME OTHER".
struct LayoutMarks {
  std::set<std::string> clips;
  std::set<std::string> outside;
  std::set<std::string> templates;
  std::set<std::pair<std::string, std::string>> overlaps;  // either order

  // False on a line of neither kind.
  bool Parse(std::string_view text);
  bool MayOverlap(const std::string& a, const std::string& b) const;
};

// Every fault of the form on a screen of the size, a line each: "FORM: WIDGET: what, sizes".
std::vector<std::string> CheckLayout(const std::string& formName, const tesk::game::gui::TeskForm& form,
                                     int32_t screenWidth, int32_t screenHeight, const LayoutMarks& marks);

}  // namespace formview
