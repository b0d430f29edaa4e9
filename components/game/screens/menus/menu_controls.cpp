/*
 * Small helpers for controls found by name on a form; each one does nothing when the control is
 * missing, or when PlaceForm is given a null form. Greying works through the button's dimmed flag,
 * and placement converts the unsigned coordinates to signed ones before setting y and then x.
 */
#include "menu_controls.h"

#include "button.h"
#include "screen_controls.h"

namespace tesk::game {

void SetGreyed(const gui::TeskForm* form, const char16_t* name, bool greyed) {
  if (gui::TeskButton* button = Control<gui::TeskButton>(form, name)) button->SetDimmed(greyed ? 1 : 0);
}

bool IsGreyed(const gui::TeskForm* form, const char16_t* name) {
  const gui::TeskButton* button = Control<gui::TeskButton>(form, name);
  return button && button->IsDimmed();
}

void PlaceForm(gui::TeskForm* form, uint32_t x, uint32_t y) {
  if (!form) return;
  form->SetY(static_cast<int32_t>(y));
  form->SetX(static_cast<int32_t>(x));
}

void SetControlX(const gui::TeskForm* form, const char16_t* name, int32_t x) {
  if (gui::TeskIWidget* control = AnyControl(form, name)) control->SetX(x);
}

}  // namespace tesk::game
