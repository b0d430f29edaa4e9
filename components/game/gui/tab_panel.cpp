/*
 * Implements the tab panel as a list of Page records, each owning a TeskPanel and its name, plus a
 * pointer to the current page's panel. Size changes are copied to every page. Hit tests, the page
 * contents drawn, and mouse input outside the tabs go to the current page only. A tab's width is
 * its caption's measured width plus padding, floored at the minimum tab width, and tabs advance by
 * their width minus kTabOverlap. Streaming writes the pages in list order, and reading replaces
 * the constructor's default page.
 */
#include "tab_panel.h"

#include <algorithm>

#include "gui_skin.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/stream_values.h"
#include "skin_frames.h"
#include "stream_fields.h"
#include "widget_text.h"
#include "widget_tree.h"

namespace tesk::game::gui {

namespace {

namespace r = kivo::rasterizer;

constexpr uint32_t kTabPanelVersion = 0x600;
constexpr uint32_t kMinTabWidthVersion = 0x600;
constexpr uint32_t kPageBytes = 8;  // at least a page name's count and its panel's version
// A label is centred in its tab, whose width leaves it its margin clear of both sides' overlaps
// however long the caption; it stands 4 pixels below the tab's top where a line of the font leaves
// room above the page, higher on the small skin's lower tabs.
constexpr int32_t kTabPadding = 2 * (TeskTabPanel::kTabOverlap + TeskTabPanel::kTabLabelMargin);
// Upper bound for the label's distance below the tab's top; LayoutTab clamps the room left above
// the page into 0..4.
constexpr int32_t kTabTextTop = 4;
// Mouse makes a tab's page current only when the button mask is exactly this value.
constexpr uint32_t kFirstButton = 1;

}  // namespace

// A page: its panel (the tab panel's) and its name.
struct TeskTabPanel::Page {
  // Pages come from and go back to the library's object allocator. Because this operator new is
  // noexcept, a null result from ObjectNew makes the new-expression yield null, which AddPage
  // tests.
  static void* operator new(size_t bytes) noexcept { return kivo::ObjectNew(bytes); }
  static void operator delete(void* block) { kivo::ObjectDelete(block); }

  TeskPanel* panel = nullptr;
  OwnedText name;
};

TeskTabPanel::TeskTabPanel() : TeskIWidget(kWidgetTabPanel) {
  // The list must exist before AddPage appends to it, so every tab panel starts with one page, and
  // that page is current.
  kivo::ListCreate(&pages_);
  SetWidth(320);
  SetHeight(240);
  SetY(24);
  AddPage(u"Tab");
}

TeskTabPanel::~TeskTabPanel() {
  // Both the record and its panel belong to the tab panel and are freed together here.
  for (Page* page : kivo::ListItems<Page>(pages_)) {
    delete page->panel;
    delete page;
  }
  kivo::ListDestroy(pages_);
}

void TeskTabPanel::SetWidth(int32_t width) {
  TeskIWidget::SetWidth(width);
  for (Page* page : kivo::ListItems<Page>(pages_)) page->panel->SetWidth(width);
}

void TeskTabPanel::SetHeight(int32_t height) {
  TeskIWidget::SetHeight(height);
  for (Page* page : kivo::ListItems<Page>(pages_)) page->panel->SetHeight(height);
}

// Null when the index is past the end, which is why PageAt and PageName return null for a missing
// page.
TeskTabPanel::Page* TeskTabPanel::PageRecord(uint32_t index) const {
  void* page = nullptr;
  return kivo::ListDataAt(pages_, index, &page) ? static_cast<Page*>(page) : nullptr;
}

TeskPanel* TeskTabPanel::PageAt(uint32_t index) const {
  const Page* page = PageRecord(index);
  return page ? page->panel : nullptr;
}

const char16_t* TeskTabPanel::PageName(uint32_t index) const {
  const Page* page = PageRecord(index);
  return page ? page->name.Get() : nullptr;
}

RTSuccess TeskTabPanel::AddPage(const char16_t* name) {
  Page* page = new Page();
  if (!page) return kRTFailure;
  page->panel = new TeskPanel();
  // Any failing step undoes what was made so far. The panel delete also covers a panel that was
  // never created, and the record only enters the list when ListAppend, the last test, succeeds.
  if (!page->panel || !page->name.Set(name) || !page->panel->SetCaption(u"") || !kivo::ListAppend(pages_, page)) {
    delete page->panel;
    delete page;
    return kRTFailure;
  }
  // Parent and size are set only once the page is listed, and the new page becomes current even
  // when other pages exist.
  page->panel->SetParent(this);
  page->panel->SetWidth(GetWidth());
  page->panel->SetHeight(GetHeight());
  page->panel->SetFrameStyle(kPanelList);
  current_ = page->panel;
  return kRTSuccess;
}

void TeskTabPanel::RemovePage(uint32_t index) {
  Page* page = PageRecord(index);
  if (!page) return;
  kivo::ListRemove(pages_, page);
  // The record is unlinked first, so PageAt(0) is the next remaining page, or null when none is
  // left, and never the page being removed.
  if (current_ == page->panel) current_ = PageAt(0);
  DestroyWidgetTree(page->panel);
  delete page;
}

void TeskTabPanel::SelectPage(uint32_t index) {
  if (TeskPanel* panel = PageAt(index)) current_ = panel;
}

TeskIWidget* TeskTabPanel::FindWidgetByName(const char16_t* name) const {
  for (const Page* page : kivo::ListItems<Page>(pages_))
    if (TeskIWidget* found = page->panel->FindWidgetByName(name)) return found;
  return nullptr;
}

void TeskTabPanel::RemoveChild(TeskIWidget* widget) {
  // With no current page this does nothing; other pages are not searched.
  if (current_) current_->RemoveChild(widget);
}

TeskTabPanel::TabLayout TeskTabPanel::LayoutTab(uint32_t index) const {
  const int32_t caption = MeasureTextWidth(GetFont(), PageName(index));
  const auto minimum = static_cast<int64_t>(minTabWidth_);
  // Example: a 60-pixel caption gets 60 + 2*(20+6) = 112, below the default minimum of 128, so the
  // tab is 128 wide and its label starts (128-60)/2 = 34 pixels from the tab's left.
  const auto width = static_cast<int32_t>(std::max<int64_t>(int64_t{caption} + kTabPadding, minimum));
  const SkinPieces& pieces = Pieces();
  const int32_t above = CornerHeight(pieces.pageTab) - CornerHeight(pieces.listFrame);
  // Example: 20 pixels of room with a 16-pixel line gives 4, a 12-pixel line gives 8 clamped to 4,
  // and a 20-pixel line gives 0.
  const int32_t top = std::clamp(above - MeasureLineHeight(GetFont()), 0, kTabTextTop);
  return {width, (width - caption) / 2, top};
}

TeskIWidget* TeskTabPanel::HitTest(int32_t originX, int32_t originY, int32_t pointX, int32_t pointY) {
  // Only the current page is hit-tested; the tabs themselves never count as a hit here, although
  // Mouse still handles presses on them.
  if (!current_) return nullptr;
  return current_->HitTest(PixelAdd(GetX(), originX), PixelAdd(GetY(), originY), pointX, pointY);
}

void TeskTabPanel::DrawTabs(int32_t x, int32_t y, RTInstance rasterizer, bool current) const {
  const RTInstance font = GetFont();
  for (uint32_t i = 0; i < PageCount(); ++i) {
    const TabLayout tab = LayoutTab(i);
    // Each pass draws either the non-current tabs or the current one alone, so two passes put the
    // current tab over its neighbours.
    if ((PageAt(i) == current_) == current) {
      const NotedFrame noted(rasterizer, TabStyle::kPage, x, y, tab.width);  // the label is the tab's
      DrawPageTab(rasterizer, x, y, tab.width);
      SetTextBounds(font, tab.width, kTabStripHeight);
      DrawText(font, PageName(i), PixelAdd(x, tab.labelLeft), PixelAdd(y, tab.labelTop), kTextWhite);
      // Depth testing is switched off after each drawn tab, while noted still lives for the rest
      // of this block.
      r::EnableDepthTest(rasterizer, 0);
    }
    // x advances for every tab, drawn or not, so each tab keeps the same place in both passes.
    x = PixelAdd(x, PixelSub(tab.width, kTabOverlap));
  }
}

void TeskTabPanel::Draw(int32_t originX, int32_t originY, RTInstance rasterizer) {
  const int32_t x = PixelAdd(GetX(), originX);
  const int32_t y = PixelAdd(GetY(), originY);
  r::EnableDepthTest(rasterizer, 0);
  // The strip starts inside the list frame's corner and reaches down onto the page.
  const SkinPieces& pieces = Pieces();
  const int32_t tabX = PixelAdd(x, CornerWidth(pieces.listFrame));
  const int32_t tabY = PixelAdd(PixelSub(y, CornerHeight(pieces.pageTab)), CornerHeight(pieces.listFrame));
  // The order matters: the other tabs first, then the page over them, then the current tab over
  // the page.
  DrawTabs(tabX, tabY, rasterizer, false);
  if (current_) current_->Draw(x, y, rasterizer);
  DrawTabs(tabX, tabY, rasterizer, true);
  HandMouseStateToParent();
}

const char16_t* TeskTabPanel::Mouse(int32_t originX, int32_t originY, int32_t pointX, int32_t pointY,
                                    uint32_t buttons) {
  if (IsInactive()) return nullptr;
  const int32_t x = PixelAdd(GetX(), originX);
  const int32_t y = PixelAdd(GetY(), originY);
  int32_t tabX = x;
  for (uint32_t i = 0; i < PageCount(); ++i) {
    const int32_t width = LayoutTab(i).width;
    // A press counts on a tab in the kTabStripHeight band directly above the widget's top,
    // starting at the widget's own x.
    if (PointInside(pointX, pointY, tabX, PixelSub(y, kTabStripHeight), width, kTabStripHeight)) {
      // A press on a tab with any other button combination ends the search and goes to the current
      // page instead.
      if (buttons != kFirstButton) break;
      current_ = PageAt(i);
      return GetName();
    }
    tabX = PixelAdd(tabX, PixelSub(width, kTabOverlap));
  }
  return current_ ? current_->Mouse(x, y, pointX, pointY, buttons) : nullptr;
}

RTSuccess TeskTabPanel::StreamOut(RTInstance stream) const {
  if (!TeskIWidget::StreamOut(stream) || !kivo::StreamWriteUInt(stream, kTabPanelVersion) ||
      !kivo::StreamWriteUInt(stream, PageCount()))
    return kRTFailure;
  for (const Page* page : kivo::ListItems<Page>(pages_))
    if (!kivo::StreamWriteWString(stream, page->name.Get()) || !page->panel->StreamOut(stream)) return kRTFailure;
  // The minimum tab width comes last, after all pages, which is where StreamIn reads it.
  return kivo::StreamWriteUInt(stream, minTabWidth_);
}

RTSuccess TeskTabPanel::StreamIn(RTInstance stream) {
  uint32_t version = 0;
  uint32_t count = 0;
  if (!TeskIWidget::StreamIn(stream) ||
      !ReadClassVersion(stream, kTabPanelVersion, u"TeskTabPanel::StreamIn() -- Version is newer than reader",
                        &version) ||
      !kivo::StreamReadCount(stream, kPageBytes, &count))
    return kRTFailure;
  // Drops the first existing page, which for a fresh tab panel is the constructor's default page.
  RemovePage(0);
  // Only pages added from here on are removed again when reading fails.
  const uint32_t before = PageCount();
  bool read = true;
  for (uint32_t i = 0; read && i < count; ++i) {
    OwnedText name;
    // Each page is appended before its panel is read, so a failure after AddPage leaves a page for
    // the rollback to remove.
    read = ReadText(stream, &name) && AddPage(name.Get()) && PageAt(PageCount() - 1)->StreamIn(stream);
  }
  // Blocks older than kMinTabWidthVersion carry no minimum tab width, and the current value stays.
  if (read && version >= kMinTabWidthVersion) read = kivo::StreamReadUInt(stream, &minTabWidth_);
  if (!read) {
    while (PageCount() > before) RemovePage(PageCount() - 1);
    return kRTFailure;
  }
  // AddPage left the last page current; this makes page 0 current, and does nothing when no page
  // was read.
  SelectPage(0);
  return kRTSuccess;
}

}  // namespace tesk::game::gui
