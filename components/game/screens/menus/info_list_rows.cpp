// The list-row accessors of the info screen's pages: a row carrying a copy of a template panel,
// the first visible row and the selection.
#include "info_screen.h"
#include "list_box_item.h"
#include "panel.h"
#include "widget_clone.h"

namespace tesk::game {

RTSuccess SetListItemPanel(gui::TeskListBoxItem* item, const gui::TeskPanel* templatePanel) {
  if (!item || !templatePanel) return kRTFailure;
  gui::TeskPanel* copy = gui::CloneOfKind(templatePanel);
  if (!copy) return kRTFailure;
  item->SetPanel(copy);
  return kRTSuccess;
}

gui::TeskPanel* GetListItemPanel(const gui::TeskListBoxItem* item) { return item ? item->GetPanel() : nullptr; }

void SetListTopRow(gui::TeskListBox* list, int32_t row) {
  if (list) list->SetTopRow(row);
}

void SetListSelection(gui::TeskListBox* list, int32_t row) {
  if (list) list->SetSelectedIndex(row);
}

gui::TeskPanel* AddPanelRow(gui::TeskListBox* list, const gui::TeskPanel* templatePanel) {
  gui::TeskListBoxItem* item = list ? list->AddItem(u"") : nullptr;
  if (!item || !SetListItemPanel(item, templatePanel)) return nullptr;
  gui::TeskPanel* panel = GetListItemPanel(item);
  panel->SetY(0);
  panel->SetX(0);
  return panel;
}

}  // namespace tesk::game
