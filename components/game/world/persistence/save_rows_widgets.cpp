// The rows that carry widgets in their own stream blocks: the info screen's log list, the
// conversation entries' icons and the boost icons.
#include "form_loading.h"
#include "game_context.h"
#include "icon.h"
#include "kivo/support/stream_values.h"
#include "list_box.h"
#include "list_box_item.h"
#include "notices.h"
#include "save_rows.h"
#include "screen_controls.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

constexpr char16_t kLogList[] = u"IN_TAB_LOG_LOG_LIST";
constexpr uint32_t kSmallestConversationBytes = 4 + 4 + 4;  // text, time, a widget's first word

// A widget of the class read from its block: the caller's, or null when the block is refused.
template <class W>
W* ReadWidget(RTInstance stream) {
  auto* widget = new W();
  if (widget->StreamIn(stream)) return widget;
  gui::DestroyWidgetTree(widget);
  return nullptr;
}

// The widget, or an empty one of its class in its place.
template <class W>
bool WriteWidget(RTInstance stream, const W* widget) {
  const W empty;
  return (widget ? widget : &empty)->StreamOut(stream);
}

}  // namespace

bool WriteLogList(SaveContext& save) {
  return WriteWidget(save.stream, Control<gui::TeskListBox>(save.game.forms.info, kLogList));
}

// The saved list's texts go into the form's log list, in order.
bool ReadLogList(SaveContext& load) {
  gui::TeskListBox* saved = ReadWidget<gui::TeskListBox>(load.stream);
  if (!saved) return false;
  gui::TeskListBox* log = load.checking ? nullptr : Control<gui::TeskListBox>(load.game.forms.info, kLogList);
  if (log) {
    log->Clear();
    for (uint32_t i = 0; i < saved->ItemCount(); ++i) log->AddItem(saved->ItemAt(i)->GetText());
  }
  gui::DestroyWidgetTree(saved);
  return true;
}

bool WriteConversationEntries(SaveContext& save) {
  const GamePrivateData& game = save.game;
  const kivo::List* entries = game.lists.conversationList;
  if (!kivo::StreamWriteUInt(save.stream, entries ? entries->count : 0)) return false;
  for (const ConversationEntry* entry : kivo::ListItems<ConversationEntry>(entries))
    if (!kivo::StreamWriteWString(save.stream, entry->text) || !kivo::StreamWriteFloat(save.stream, entry->time) ||
        !WriteWidget(save.stream, entry->icon))
      return false;
  return true;
}

bool ReadConversationEntries(SaveContext& load) {
  if (!load.checking) ClearConversationEntries(load.game);
  uint32_t count = 0;
  if (!kivo::StreamReadCount(load.stream, kSmallestConversationBytes, &count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    char16_t* text = nullptr;
    float time = 0.0f;
    gui::TeskIcon* icon = nullptr;
    const bool read = kivo::StreamReadWStringBounded(load.stream, kSavedTextUnits, &text) &&
                      kivo::StreamHolds(load.stream, 4) && kivo::StreamReadFloat(load.stream, &time) &&
                      (icon = ReadWidget<gui::TeskIcon>(load.stream)) != nullptr &&
                      (load.checking || AppendConversationEntry(load.game, icon, time, text));
    if (load.checking) gui::DestroyWidgetTree(icon);
    Core().ArrayFree(nullptr, text);
    if (!read) return false;
  }
  return true;
}

bool WriteBoostIcons(SaveContext& save) {
  if (!save.Has(kSaveEpisodeTitle)) return true;
  kivo::ListLink* link = save.game.lists.boostIconList ? save.game.lists.boostIconList->first : nullptr;
  for (uint32_t i = 0; i < kBoostIconCount; ++i, link = link ? link->next : nullptr)
    if (!WriteWidget(save.stream, link ? static_cast<const gui::TeskIcon*>(link->data) : nullptr)) return false;
  return true;
}

// Each saved icon names its boost icon by its tool tip: that master icon takes the saved image and
// visibility and joins the list; an icon naming none gives its place to a hidden stand-in.
bool ReadBoostIcons(SaveContext& load) {
  if (!load.Has(kSaveEpisodeTitle)) return true;
  GamePrivateData& game = load.game;
  // A check reads the icons only.
  if (!load.checking) {
    if (!game.lists.boostIconList) return false;
    kivo::ListClear(game.lists.boostIconList);
  }
  for (uint32_t i = 0; i < kBoostIconCount; ++i) {
    gui::TeskIcon* saved = ReadWidget<gui::TeskIcon>(load.stream);
    if (!saved) return false;
    if (!load.checking) {
      gui::TeskIcon* boost = BoostIconByToolTip(game, saved->GetToolTip());
      if (boost) {
        if (boost->GetImage() != saved->GetImage()) boost->SetImage(saved->GetImage());
        boost->SetHidden(saved->IsHidden());
      }
      kivo::ListAppend(game.lists.boostIconList, boost ? boost : BoostStandIn(game, i));
    }
    gui::DestroyWidgetTree(saved);
  }
  return true;
}

}  // namespace tesk::game
