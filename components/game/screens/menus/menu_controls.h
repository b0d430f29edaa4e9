// What the actor menus do to their forms' controls: grey a button, place the form and move a
// panel across. A control the form lacks is skipped.
#pragma once

#include <cstdint>

#include "form.h"

namespace tesk::game {

// The button's greyed (dimmed) word: drawn at half colour, still reporting its clicks.
void SetGreyed(const gui::TeskForm* form, const char16_t* name, bool greyed);
// Whether the form's button of that name is greyed (false for a missing one).
bool IsGreyed(const gui::TeskForm* form, const char16_t* name);
// The form's y, then its x.
void PlaceForm(gui::TeskForm* form, uint32_t x, uint32_t y);
void SetControlX(const gui::TeskForm* form, const char16_t* name, int32_t x);

}  // namespace tesk::game
