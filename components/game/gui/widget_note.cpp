#include "widget_note.h"

#include "kivo/support/format.h"

namespace tesk::game::gui {

const char* WidgetTypeName(uint8_t type) {
  switch (type) {
    case kWidgetForm:
      return "form";
    case kWidgetPanel:
      return "panel";
    case kWidgetButton:
      return "button";
    case kWidgetTextBox:
      return "textbox";
    case kWidgetTabPanel:
      return "tabpanel";
    case kWidgetLabel:
      return "label";
    case kWidgetColorBox:
      return "colorbox";
    case kWidgetIcon:
      return "icon";
    case kWidgetEditBox:
      return "editbox";
    case kWidgetSlider:
      return "slider";
    case kWidgetProgressBar:
      return "progressbar";
    case kWidgetListBox:
      return "listbox";
    case kWidgetPercentBar:
      return "percentbar";
    default:
      return "widget";
  }
}

NotedWidget::NotedWidget(RTInstance rasterizer, const TeskIWidget& widget, int32_t x, int32_t y)
    : piece_(rasterizer, widget.GetName(), Details(widget, x, y)) {}

std::u16string NotedWidget::Details(const TeskIWidget& widget, int32_t x, int32_t y) {
  return kivo::Format(u"%s %d %d %d %d%s", WidgetTypeName(widget.GetType()), x, y, widget.GetWidth(),
                      widget.GetHeight(), widget.IsInactive() ? u" inactive" : u"");
}

}  // namespace tesk::game::gui
