// form-view's layout check of a loaded form, with the skin's fonts: each widget's text fits the
// area its class draws it in, every child lies inside its parent panel, the form's widgets fit on
// the screen wherever the game places the form, no two shown siblings overlap, no child covers an
// untitled panel's caption, and a tab panel's tabs fit in its width. The form's description lets a
// widget clip its text, stand out of its parent or cover named siblings by design, and a form hold
// templates the game draws one at a time (its layout marks); those pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "form.h"
#include "layout_marks.h"

namespace formview {

// Every fault of the form on a screen of the size, a line each: "FORM: WIDGET: what, sizes".
std::vector<std::string> CheckLayout(const std::string& formName, const tesk::game::gui::TeskForm& form,
                                     int32_t screenWidth, int32_t screenHeight, const LayoutMarks& marks);

}  // namespace formview
