/*
 * Provides thin helpers over a form's widget lookup, its mouse hit test, the label, panel,
 * text-box and button setters, the sound player and the script's event call. Each lookup that
 * finds nothing, whether from a null form or a wrong name or kind, makes the helper do nothing or
 * return null, false or empty. Screens can therefore call them without checking for controls
 * first.
 */
#include "screen_controls.h"

#include "game_context.h"
#include "kivo/support/wide_string.h"
#include "sound_effects.h"

namespace tesk::game {

gui::TeskIWidget* AnyControl(const gui::TeskForm* form, const char16_t* name) {
  return form ? form->FindWidgetByName(name) : nullptr;
}

std::u16string HitControl(gui::TeskForm* form, int32_t x, int32_t y, uint32_t buttons) {
  const char16_t* name = form ? form->Mouse(0, 0, x, y, buttons) : nullptr;
  // A null form or a miss gives an empty string.
  return name ? std::u16string(name) : std::u16string();
}

bool Is(const std::u16string& hit, const char16_t* name) {
  // An empty hit never matches, even against an empty name. WideStrEqualNoCase returning 0 means
  // equal.
  return !hit.empty() && kivo::WideStrEqualNoCase(hit.c_str(), name) == 0;
}

bool IsFiller(const gui::TeskListBoxItem* item) { return IsFillerText(item ? item->GetText() : nullptr); }

// A null text is never filler.
bool IsFillerText(const char16_t* text) { return text && kivo::WideStrEqualNoCase(text, kFiller) == 0; }

bool IsAny(const std::u16string& hit, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names)
    if (Is(hit, name)) return true;
  return false;
}

void ShowPanel(const gui::TeskForm* form, const char16_t* name, bool shown) {
  // SetVisible is given 1 or 0.
  if (gui::TeskPanel* panel = Control<gui::TeskPanel>(form, name)) panel->SetVisible(shown ? 1 : 0);
}

bool PanelShown(const gui::TeskForm* form, const char16_t* name) {
  const gui::TeskPanel* panel = Control<gui::TeskPanel>(form, name);
  return panel && panel->IsVisible();
}

void SetLabel(const gui::TeskForm* form, const char16_t* name, const char16_t* text) {
  if (gui::TeskLabel* label = Control<gui::TeskLabel>(form, name)) label->SetText(text);
}

const char16_t* LabelText(const gui::TeskForm* form, const char16_t* name) {
  const gui::TeskLabel* label = Control<gui::TeskLabel>(form, name);
  return label ? label->GetText() : nullptr;
}

void SetTextBox(const gui::TeskForm* form, const char16_t* name, const char16_t* text) {
  if (gui::TeskTextBox* box = Control<gui::TeskTextBox>(form, name)) box->SetText(text);
}

// Missing names are skipped, and the rest are enabled or disabled in list order.
void EnableControls(const gui::TeskForm* form, std::initializer_list<const char16_t*> names, bool enabled) {
  for (const char16_t* name : names) {
    gui::TeskIWidget* control = AnyControl(form, name);
    if (!control) continue;
    if (enabled)
      control->Enable();
    else
      control->Disable();
  }
}

bool Highlighted(const gui::TeskForm* form, const char16_t* name) {
  const gui::TeskButton* button = Control<gui::TeskButton>(form, name);
  return button && button->IsHighlighted();
}

void SetHighlighted(const gui::TeskForm* form, const char16_t* name, bool highlighted) {
  if (gui::TeskButton* button = Control<gui::TeskButton>(form, name)) button->SetHighlighted(highlighted ? 1 : 0);
}

// The selected button is set first and the other is cleared second. Passing the same name twice
// therefore leaves it cleared.
void SelectOfPair(const gui::TeskForm* form, const char16_t* selected, const char16_t* cleared) {
  SetHighlighted(form, selected, true);
  SetHighlighted(form, cleared, false);
}

void PlayInterfaceSound(GamePrivateData& game, const char16_t* sound) {
  PlaySoundByName(game, sound, 0.5f, 0, nullptr);
}

void RaiseEventOn(GamePrivateData& game, ScriptObject object, const char16_t* event,
                  std::initializer_list<varno::scripting::EventArgument> arguments) {
  // Every event goes through RaiseEvent with the record's varno and vm.
  varno::scripting::RaiseEvent(game.varno, game.vm, object, event, arguments);
}

void RaisePlayerEvent(GamePrivateData& game, const char16_t* event,
                      std::initializer_list<varno::scripting::EventArgument> arguments) {
  // The event targets the record's playerObject as it currently stands.
  RaiseEventOn(game, game.playerObject, event, arguments);
}

}  // namespace tesk::game
