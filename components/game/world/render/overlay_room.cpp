#include "overlay_room.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "screen_forms.h"
#include "widget_kind.h"

namespace tesk::game {

namespace {

ScreenBox Union(const ScreenBox& a, const ScreenBox& b) {
  const int32_t left = std::min(a.x, b.x);
  const int32_t top = std::min(a.y, b.y);
  const int32_t right = std::max(a.x + a.width, b.x + b.width);
  const int32_t bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

// What an open menu covers: its shown panels (the form's sub-menus among them), and what else it
// holds at its top level.
std::optional<ScreenBox> MenuBox(gui::TeskForm* menu) {
  std::optional<ScreenBox> box;
  for (gui::TeskIWidget* child : menu->Children().Items()) {
    if (const gui::TeskPanel* panel = gui::OfKind<gui::TeskPanel>(child); panel && !panel->IsVisible()) continue;
    const ScreenBox shown{child->AbsoluteX(), child->AbsoluteY(), child->GetWidth(), child->GetHeight()};
    box = box ? Union(*box, shown) : shown;
  }
  return box;
}

}  // namespace

bool ScreenStandsOverWorld(const GamePrivateData& game) {
  const ScreenFormRow* chosen[kMaxChosenForms];
  for (FormStage stage : {FormStage::kScreens, FormStage::kHud, FormStage::kHudEnd}) {
    const size_t count = SelectScreenForms(stage, game.ScreenMode, game.previousScreenMode, game.antidoteOpen, chosen);
    // A row without its form draws nothing: no screen stands there.
    for (size_t i = 0; i < count; ++i)
      if (game.forms.*(chosen[i]->form)) return true;
  }
  return false;
}

// A menu that opens during the step (a patient menu asked for) counts from then on.
bool WorldOverlayFits(const GamePrivateData& game, const ScreenBox& box) {
  if (!game.worldOverlayStep) return true;
  if (ScreenStandsOverWorld(game)) return false;
  for (auto [open, menu] : {std::pair{game.doctorMenuOpen, game.forms.doctorMenu},
                            std::pair{game.patientMenuOpen, game.forms.patientMenu}}) {
    if (!open || !menu) continue;
    const std::optional<ScreenBox> covered = MenuBox(menu);
    if (covered && Meets(box, *covered)) return false;
  }
  return true;
}

}  // namespace tesk::game
