// A copy of a widget as its own class: CloneWidget's copy when it comes back of the source's kind,
// else null (a copy of another kind, or the part of one made before a failure, destroyed).
#pragma once

#include "widget_kind.h"
#include "widget_stream.h"
#include "widget_tree.h"

namespace tesk::game::gui {

template <class W>
W* CloneOfKind(const W* widget) {
  TeskIWidget* copy = nullptr;
  W* typed = widget && CloneWidget(widget, &copy) ? OfKind<W>(copy) : nullptr;
  if (!typed) DestroyWidgetTree(copy);
  return typed;
}

}  // namespace tesk::game::gui
