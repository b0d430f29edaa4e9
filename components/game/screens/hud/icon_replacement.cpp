/*
 * Checks every input, clones the template, and moves the old icon's position onto the clone. The
 * clone also gets the old icon's flag and colour, the old size when asked for, and the template's
 * texture. The clone is then named and added to the old icon's panel, and only after that is the
 * old icon removed and destroyed. Each refusal goes through Refuse, which raises an error-level
 * message naming the icon and returns failure.
 */
#include "icon_replacement.h"

#include "kivo/support/format.h"
#include "kivo/support/raise.h"
#include "panel.h"
#include "widget_kind.h"
#include "widget_clone.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

constexpr size_t kNameUnits = 512;

gui::TeskPanel* ParentPanel(const gui::TeskIcon& icon) {
  return gui::OfKind<gui::TeskPanel>(icon.GetParent());
}

RTSuccess Refuse(const char16_t* why, const char16_t* name) {
  kivo::RaiseFormatted(kivo::kLevelError, u"RTTeskGame... Cannot replace the icon %s: %s", name ? name : u"", why);
  return kRTFailure;
}

}  // namespace

RTSuccess ReplaceIconFromTemplate(RTInstance /*game*/, gui::TeskIcon* icon, const gui::TeskIcon* templateIcon,
                                  const char16_t* name, gui::TeskIcon** replaced, IconSize size) {
  if (!name) return Refuse(u"no name", name);
  if (!icon) return Refuse(u"the icon is missing", name);
  if (!templateIcon) return Refuse(u"the template is missing", name);
  gui::TeskPanel* panel = ParentPanel(*icon);
  if (!panel) return Refuse(u"the icon is not in a panel", name);
  // The name is copied into a zero-filled local buffer before anything is cloned, and FormatTo is
  // given the buffer's size, kNameUnits.
  char16_t copiedName[kNameUnits] = {};
  kivo::FormatTo(copiedName, kNameUnits, u"%s", name);
  gui::TeskIcon* clone = gui::CloneOfKind(templateIcon);
  if (!clone) return Refuse(u"the template cannot be copied", name);
  clone->SetX(icon->GetX());
  clone->SetY(icon->GetY());
  if (size == IconSize::kOld) {
    clone->SetHeight(icon->GetHeight());
    clone->SetWidth(icon->GetWidth());
  }
  gui::TeskIconSetFlag(clone, gui::TeskIconGetFlag(icon));
  clone->SetTextureId(templateIcon->GetTextureId());
  gui::TeskIconSetColor(clone, gui::TeskIconGetColor(icon));
  // A clone that cannot be named or added is destroyed here, so on failure the old icon is still
  // in its panel.
  if (!clone->SetName(copiedName) || !panel->AddChild(clone)) {
    gui::DestroyWidgetTree(clone);
    return Refuse(u"the copy cannot be named or placed", name);
  }
  panel->RemoveChild(icon);
  gui::DestroyWidgetTree(icon);
  if (replaced) *replaced = clone;
  return kRTSuccess;
}

}  // namespace tesk::game
