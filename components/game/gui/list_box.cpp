/*
 * Shows a scrolling column of rows, each a heap-allocated TeskListBoxItem held by pointer in a
 * kivo list and deleted by RemoveItem, Clear or the destructor. Rows are drawn from topRow_ down,
 * each at least rowHeight_ tall, taller when its wrapped text needs it, plus an 8-pixel gap, and
 * DrawRows recounts visibleRows_ as it goes. Mouse hit-tests the two arrow icons, the scroll track
 * and the rows; PressRow walks the rows with the visibleRows_ of the last draw, so clicks follow
 * what was drawn. Resizing or streaming in recounts the rows and scrolls back to the top.
 */
#include "list_box.h"

#include <algorithm>

#include "draw_primitives.h"
#include "gui_skin.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/numeric.h"
#include "kivo/support/stream_values.h"
#include "skin_frames.h"
#include "stream_fields.h"
#include "widget_text.h"

namespace tesk::game::gui {

namespace {

namespace r = kivo::rasterizer;

// StreamIn refuses a stored version above this with its message.
constexpr uint32_t kListBoxVersion = 0x505;
constexpr uint32_t kFitIconsVersion = 0x505;  // the fit-icons flag from here on
// Given to StreamReadCount as the fewest bytes one streamed item can take.
constexpr uint32_t kSmallestItemBytes = 21;   // version, empty text, colour, no icon
constexpr int32_t kRowGap = 8;
constexpr int32_t kTextMargin = 12;
// Passed as the height bound when measuring text, so only the width limits the wrapping.
constexpr int32_t kNoHeightLimit = 9999;
constexpr float kHighlightGain = 1.5f;
constexpr Colour kRowColour = {24.0f / 255.0f, 44.0f / 255.0f, 68.0f / 255.0f, 0.85f};
// Red, green and blue are scaled by 1.5, to 36, 66 and 102 out of 255, and the alpha is kept.
constexpr Colour kHighlightedRowColour = {kRowColour.r * kHighlightGain, kRowColour.g* kHighlightGain,
                                          kRowColour.b* kHighlightGain, kRowColour.a};

struct ArrowRect {
  int32_t x, y, side;
};
// The arrow's square in the element image's pixels, chosen once in the constructor by the variant
// at that time.
constexpr ArrowRect kLargeArrow = {78, 0, 20};
constexpr ArrowRect kSmallArrow = {61, 0, 15};

// Only variant 1 counts as small; variants 0 and 2 use the large measures.
bool Small() { return GetSkinVariant() == kSkinSmall; }

int32_t Px(int64_t value) { return static_cast<int32_t>(value); }

int32_t Truncated(float value) { return kivo::FloatToInt<int32_t>(value); }

}  // namespace

// Both arrows use the same element piece; the down arrow also gets TeskIconSetFlag's flag 1. The
// 300 by 200 size goes through this class's setters, so the visible rows are counted.
TeskListBox::TeskListBox() : TeskIWidget(kWidgetListBox) {
  kivo::ListCreate(&items_);
  const ArrowRect& arrow = Small() ? kSmallArrow : kLargeArrow;
  for (TeskIcon* icon : {&up_, &down_}) {
    icon->SetImage(kElementImage);
    icon->SetImageRect(arrow.x, arrow.y, arrow.side, arrow.side);
  }
  TeskIconSetFlag(&down_, 1);
  SetWidth(300);
  SetHeight(200);
}

TeskListBox::~TeskListBox() {
  Clear();
  kivo::ListDestroy(items_);
}

void TeskListBox::SetWidth(int32_t width) {
  TeskIWidget::SetWidth(width);
  CountVisibleRows();
}

void TeskListBox::SetHeight(int32_t height) {
  TeskIWidget::SetHeight(height);
  CountVisibleRows();
}

// With row height 20 the pitch is 28, so a 200-pixel list shows 200 / 28 = 7 rows. The pitch is 0
// only for a row height of -8. Every resize also returns to the top row.
void TeskListBox::CountVisibleRows() {
  const int64_t pitch = int64_t{rowHeight_} + kRowGap;
  visibleRows_ = pitch ? Px(GetHeight() / pitch) : 0;
  topRow_ = 0;
}

// The item is deleted and null returned when there is no list, the text cannot be set or the link
// fails; otherwise the list holds it.
TeskListBoxItem* TeskListBox::Insert(const char16_t* text, RTSuccess (*link)(kivo::List*, void*)) {
  auto* item = new TeskListBoxItem();
  if (!item) return nullptr;
  if (!items_ || !item->SetText(text) || !link(items_, item)) {
    delete item;
    return nullptr;
  }
  return item;
}

TeskListBoxItem* TeskListBox::AddItem(const char16_t* text) { return Insert(text, kivo::ListAppend); }

TeskListBoxItem* TeskListBox::PrependItem(const char16_t* text) { return Insert(text, kivo::ListPrepend); }

TeskListBoxItem* TeskListBox::ItemAt(uint32_t index) const {
  void* data = nullptr;
  return items_ && kivo::ListDataAt(items_, index, &data) ? static_cast<TeskListBoxItem*>(data) : nullptr;
}

// The selection follows its item: with row 5 selected, removing row 2 selects row 4, and removing
// row 5 clears it. topRow_ and hover_ stay as they were.
void TeskListBox::RemoveItem(uint32_t index) {
  TeskListBoxItem* item = ItemAt(index);
  if (!item) return;
  kivo::ListRemove(items_, item);
  delete item;
  const auto removed = static_cast<int32_t>(index);
  if (selected_ == removed)
    selected_ = -1;
  else if (selected_ > removed)
    --selected_;
}

void TeskListBox::Clear() {
  for (TeskListBoxItem* item : kivo::ListItems<TeskListBoxItem>(items_)) delete item;
  if (items_) kivo::ListClear(items_);
  selected_ = -1;
}

// The items' own selected flags are cleared only in multi-select mode, where PressRow sets them.
void TeskListBox::DeselectAll() {
  selected_ = -1;
  topRow_ = 0;
  if (!multiSelect_) return;
  for (TeskListBoxItem* item : kivo::ListItems<TeskListBoxItem>(items_)) item->SetSelected(0);
}

void TeskListBox::ScrollUp() {
  if (topRow_ > 0) --topRow_;
}

// The walk stops once past the height: the rows from the top row either all fit or not. A top row
// at or past the last item still moves on.
void TeskListBox::ScrollDown() {
  kivo::ListLink* link = nullptr;
  if (!items_ || !kivo::ListElementAt(items_, static_cast<uint32_t>(topRow_), &link)) {
    ++topRow_;
    return;
  }
  int64_t used = 0;
  // With a 200-pixel height and 28-pixel rows, eight rows from the top sum to 224 and scroll one
  // row; seven sum to 196 and leave it.
  for (; link; link = link->next) {
    used += int64_t{RowHeight(*static_cast<TeskListBoxItem*>(link->data))} + kRowGap;
    if (used > GetHeight()) {
      ++topRow_;
      return;
    }
  }
}

// Measured at the width less the 12-pixel margin, the same bound Draw sets before drawing; a null
// text measures as empty.
uint32_t TeskListBox::TextHeight(const TeskListBoxItem& item) const {
  const char16_t* text = item.GetText();
  return static_cast<uint32_t>(
      MeasureTextHeight(GetFont(), text ? text : u"", PixelSub(GetWidth(), kTextMargin), kNoHeightLimit));
}

uint32_t TeskListBox::RowHeight(const TeskListBoxItem& item) const {
  return std::max(TextHeight(item), static_cast<uint32_t>(rowHeight_));
}

// The arrow column's x: past the row area and the icon column by 1 pixel in the small variant, 7
// otherwise.
int32_t TeskListBox::ScrollColumnX(int32_t x) const {
  return Px(int64_t{x} + GetWidth() + iconColumn_ + (Small() ? 1 : 7));
}

void TeskListBox::Draw(int32_t originX, int32_t originY, RTInstance rasterizer) {
  const int32_t x = PixelAdd(GetX(), originX);
  const int32_t y = PixelAdd(GetY(), originY);
  // The frame starts 4 pixels left and reaches past the icon column and the arrows: the width, the
  // navy frame's corner width, the icon column and the arrow width, less 6.
  const int64_t frameWidth = int64_t{GetWidth()} + CornerWidth(Pieces().navyFrame) + iconColumn_ + up_.GetWidth() - 6;
  DrawSkinFrame(rasterizer, FrameStyle::kList, PixelSub(x, 4), y, Px(frameWidth), GetHeight());
  SetTextBounds(GetFont(), PixelSub(GetWidth(), kTextMargin), kNoHeightLimit);
  // The bar is drawn when rows were cut off or the list is scrolled, so a list scrolled down keeps
  // its bar even when the rest fits.
  const bool overflowing = DrawRows(x, y, rasterizer) || topRow_ != 0;
  if (overflowing) DrawScrollBar(x, y, rasterizer);
}

bool TeskListBox::DrawRows(int32_t x, int32_t y, RTInstance rasterizer) {
  const int64_t height = GetHeight();
  const int32_t textX = Px(int64_t{x} + iconColumn_ + 4);
  const int32_t rowWidth = Px(int64_t{GetWidth()} + iconColumn_ - 8);
  const RTInstance font = GetFont();
  visibleRows_ = 0;
  kivo::ListLink* link = nullptr;
  if (items_) kivo::ListElementAt(items_, static_cast<uint32_t>(topRow_), &link);
  int64_t used = 0;
  int32_t penY = PixelAdd(y, kRowGap);
  for (int32_t index = topRow_; link; link = link->next, ++index) {
    TeskListBoxItem& item = *static_cast<TeskListBoxItem*>(link->data);
    const uint32_t textHeight = TextHeight(item);
    const uint32_t rowHeight = std::max(textHeight, static_cast<uint32_t>(rowHeight_));
    // The first row is drawn even when taller than the list; after it, a 200-pixel list of
    // 28-pixel rows draws 7 rows (196), and the eighth, reaching 224, returns true.
    if (visibleRows_ > 0 && used + rowHeight + kRowGap > height) return true;
    if (used >= height) break;
    used += int64_t{rowHeight} + kRowGap;
    const bool lit = index == selected_ || item.IsSelected();
    DrawSolidQuad(rasterizer, PixelAdd(x, 4), penY, rowWidth, static_cast<int32_t>(rowHeight),
                  lit ? kHighlightedRowColour : kRowColour);
    if (item.GetIcon()) DrawItemIcon(item.GetIcon(), PixelAdd(x, 4), penY, rasterizer);
    const char16_t* text = item.GetText();
    // Shorter text is centred: in a 20-pixel row, 12-pixel text starts 4 pixels down; taller text
    // starts at the top and the row grows to fit it.
    const int32_t textY = textHeight <= static_cast<uint32_t>(rowHeight_)
                              ? PixelAdd(penY, PixelSub(rowHeight_, static_cast<int32_t>(textHeight)) / 2)
                              : penY;
    DrawText(font, text ? text : u"", textX, textY, item.GetColor());
    if (item.GetPanel()) item.GetPanel()->Draw(textX, penY, rasterizer);
    r::EnableDepthTest(rasterizer, 0);
    penY = Px(int64_t{penY} + rowHeight + kRowGap);
    ++visibleRows_;
  }
  return false;
}

// Scaled to the row height (at the icon's own proportions) when the list fits icons; an icon with
// no height keeps its own size.
void TeskListBox::DrawItemIcon(TeskIcon* icon, int32_t x, int32_t y, RTInstance rasterizer) const {
  const int32_t width = icon->GetWidth();
  const int32_t height = icon->GetHeight();
  if (!fitIcons_ || height == 0) {
    icon->Draw(x, y, rasterizer);
    return;
  }
  // A 40 by 20 icon in 30-pixel rows draws 60 by 30; its own size is put back afterwards, so later
  // draws start from it.
  icon->SetWidth(Px(int64_t{width} * rowHeight_ / height));
  icon->SetHeight(rowHeight_);
  icon->Draw(x, y, rasterizer);
  icon->SetWidth(width);
  icon->SetHeight(height);
}

// The arrows sit 8 pixels inside the top and bottom; between them the first piece is the top cap,
// the same piece flipped is the bottom cap 13 pixels above the down arrow, and the second piece is
// stretched between the caps.
void TeskListBox::DrawScrollBar(int32_t x, int32_t y, RTInstance rasterizer) {
  const int32_t scrollX = ScrollColumnX(x);
  const int64_t bottom = int64_t{y} + GetHeight() - down_.GetHeight();
  up_.Draw(scrollX, PixelAdd(y, kRowGap), rasterizer);
  down_.Draw(scrollX, Px(bottom - kRowGap), rasterizer);
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  r::BindTexture(rasterizer, ElementTexture());
  r::EnableTexturing(rasterizer, 1);
  r::EnableBlending(rasterizer, 1);
  r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  const SkinPiecePair& track = Pieces().listScrollA;
  const int8_t variant = GetSkinVariant();
  const int32_t capWidth = track.width[variant];
  const int32_t capHeight = track.height[variant];
  const int32_t topCap = Px(int64_t{y} + kRowGap + up_.GetHeight());
  const int32_t bottomCap = Px(bottom - 13);
  DrawTexturedQuad(rasterizer, Current(track.first), scrollX, topCap, capWidth, capHeight);
  DrawTexturedQuadMirrorY(rasterizer, Current(track.first), scrollX, bottomCap, capWidth, capHeight);
  const UvRect& middle = Current(track.second);
  DrawRowStretchQuad(rasterizer, scrollX, PixelAdd(topCap, capHeight), capWidth,
                     PixelSub(bottomCap, PixelAdd(topCap, capHeight)), middle.left, middle.right, middle.top);
  // Without items there is no thumb, which keeps DrawThumb from dividing by a zero count.
  if (ItemCount()) DrawThumb(scrollX, y, rasterizer);
}

// The thumb's length is the share of the rows shown, its top the share of the rows above them.
void TeskListBox::DrawThumb(int32_t scrollX, int32_t y, RTInstance rasterizer) const {
  const SkinPiecePair& thumb = Pieces().listScrollB;
  const int8_t variant = GetSkinVariant();
  const int32_t capHeight = Pieces().listScrollA.height[variant];
  const int32_t thumbWidth = thumb.width[variant];
  const int32_t end = thumb.height[variant];
  const auto count = static_cast<float>(ItemCount());
  // With, say, a 200-pixel list, a 20-pixel down arrow and 10-pixel caps, the track is 200 - 20 -
  // 13 - 20 = 147 pixels.
  const auto trackLength = static_cast<float>(int64_t{GetHeight()} - down_.GetHeight() - 13 - 2 * int64_t{capHeight});
  // visibleRows_ is clamped to 0..count, so the share stays between 0 and 1; 5 rows shown out of
  // 10 give 0.5.
  const float share = static_cast<float>(std::min<int64_t>(std::max(visibleRows_, 0), ItemCount())) / count;
  const float shortest = 2.0f * static_cast<float>(end);
  // Continuing with 6-pixel ends: 0.5 × 147, less 2, the cap and four end heights, gives 37.5; the
  // length never falls below two end heights.
  const float length =
      std::max(share * trackLength - 2.0f - static_cast<float>(capHeight) - 4.0f * static_cast<float>(end), shortest);
  float top = static_cast<float>(topRow_) / count * trackLength + static_cast<float>(y) + 8.0f +
              static_cast<float>(up_.GetHeight()) + static_cast<float>(capHeight);
  const auto lowest = static_cast<float>(int64_t{y} + GetHeight() - down_.GetHeight() - 8 - 2 - capHeight);
  // Keeps the thumb's bottom above the lower cap when the top row's share pushes it too far down.
  if (top + length > lowest) top = lowest - length;
  const int32_t thumbX = PixelAdd(scrollX, 5);
  const int32_t thumbTop = Truncated(top);
  const int32_t thumbLength = Truncated(length);
  const UvRect& endPiece = Current(thumb.first);
  const UvRect& middle = Current(thumb.second);
  DrawTexturedQuad(rasterizer, endPiece, thumbX, thumbTop, thumbWidth, end);
  DrawTexturedQuadMirrorY(rasterizer, endPiece, thumbX, PixelAdd(thumbTop, thumbLength), thumbWidth, end);
  DrawRowStretchQuad(rasterizer, thumbX, PixelAdd(thumbTop, end), thumbWidth, PixelAdd(PixelSub(thumbLength, end), 1),
                     middle.left, middle.right, middle.top);
}

// The arrows scroll only on button state exactly 1, but every call still runs their hover
// tracking. Points on the track between them are claimed without scrolling, and rows are hit only
// inside a 4-pixel inset.
const char16_t* TeskListBox::Mouse(int32_t originX, int32_t originY, int32_t pointX, int32_t pointY, uint32_t buttons) {
  if (IsInactive()) return nullptr;
  const int64_t x = PixelAdd(GetX(), originX);
  const int64_t y = PixelAdd(GetY(), originY);
  const int64_t width = GetWidth();
  const int64_t height = GetHeight();
  const int32_t column = Px(x + width + iconColumn_ + 5);
  const int64_t downTop = y + height - down_.GetHeight() - kRowGap;
  if (up_.Mouse(column, Px(y + kRowGap), pointX, pointY, buttons) && buttons == 1) {
    ScrollUp();
    return GetName();
  }
  if (down_.Mouse(column, Px(downTop), pointX, pointY, buttons) && buttons == 1) {
    ScrollDown();
    return GetName();
  }
  if (column <= pointX && pointX <= int64_t{column} + up_.GetWidth() && y + kRowGap + up_.GetHeight() <= pointY &&
      pointY <= downTop)
    return GetName();
  if (x + 4 < pointX && pointX < x + width + iconColumn_ - 4 && y + 4 < pointY && pointY < y + height - 4)
    return PressRow(Px(x), Px(y), pointX, pointY, buttons);
  return nullptr;
}

// Rows are walked as drawn, a row without a text at its panel's height (without the gap).
const char16_t* TeskListBox::PressRow(int32_t x, int32_t y, int32_t pointX, int32_t pointY, uint32_t buttons) {
  kivo::ListLink* link = nullptr;
  if (items_) kivo::ListElementAt(items_, static_cast<uint32_t>(topRow_), &link);
  int64_t walked = 0;
  // Uses the visibleRows_ of the last draw. With y 100 and 28-pixel rows, a point at 150 passes
  // row 0 (28 + 104 = 132) and hits row 1 (160).
  for (int32_t row = 0; link && row < visibleRows_ && walked < GetHeight(); ++row, link = link->next) {
    TeskListBoxItem& item = *static_cast<TeskListBoxItem*>(link->data);
    TeskPanel* panel = item.GetPanel();
    if (item.GetText()) {
      walked += int64_t{RowHeight(item)} + kRowGap;
    } else if (panel) {
      // An item with neither text nor panel adds no height, so it shares the span of the next row.
      walked += panel->GetHeight();
    }
    if (walked + y + 4 < pointY) continue;
    const int32_t index = PixelAdd(topRow_, row);
    // Without button state 1 the row only becomes the hover row.
    if (buttons != 1) {
      hover_ = index;
      return GetName();
    }
    selected_ = index;
    // The panel gets the y of its top, moved 12 pixels up in the small variant and 4 pixels down
    // otherwise.
    if (panel) panel->Mouse(x, Px(walked + y - panel->GetHeight() + (Small() ? -12 : 4)), pointX, pointY, buttons);
    // In multi-select mode a click toggles the item, and turning it off also clears the single
    // selection.
    if (multiSelect_) {
      item.SetSelected(!item.IsSelected());
      if (!item.IsSelected()) selected_ = -1;
    }
    return GetName();
  }
  return GetName();
}

// The order must match StreamIn's: the count, each item, the row height, the icon column, then the
// fit-icons byte.
RTSuccess TeskListBox::StreamOut(RTInstance stream) const {
  if (!TeskIWidget::StreamOut(stream) || !kivo::StreamWriteUInt(stream, kListBoxVersion) ||
      !kivo::StreamWriteUInt(stream, ItemCount()))
    return kRTFailure;
  for (const TeskListBoxItem* item : kivo::ListItems<TeskListBoxItem>(items_))
    if (!item->StreamOut(stream)) return kRTFailure;
  return kivo::StreamWriteUInt(stream, static_cast<uint32_t>(rowHeight_)) &&
                 kivo::StreamWriteUInt(stream, static_cast<uint32_t>(iconColumn_)) &&
                 kivo::StreamWriteByte(stream, fitIcons_ ? 1 : 0)
             ? kRTSuccess
             : kRTFailure;
}

// Read items are appended after any already held; on a failure, the items read so far stay in the
// list.
RTSuccess TeskListBox::StreamIn(RTInstance stream) {
  uint32_t version = 0;
  uint32_t count = 0;
  if (!TeskIWidget::StreamIn(stream) ||
      !ReadClassVersion(stream, kListBoxVersion, u"TeskListBox::StreamIn() -- Version is newer than reader",
                        &version) ||
      !kivo::StreamReadCount(stream, kSmallestItemBytes, &count))
    return kRTFailure;
  for (uint32_t i = 0; i < count; ++i) {
    auto* item = new TeskListBoxItem();
    if (!item) return kRTFailure;
    if (!item->StreamIn(stream) || !items_ || !kivo::ListAppend(items_, item)) {
      delete item;
      return kRTFailure;
    }
  }
  uint32_t rowHeight = 0;
  uint32_t column = 0;
  if (!kivo::StreamReadUInt(stream, &rowHeight) || !kivo::StreamReadUInt(stream, &column)) return kRTFailure;
  // The row height is checked against kMaxStreamedRowHeight before it is kept; the icon column is
  // taken as read.
  if (!RefuseAbove(rowHeight, kMaxStreamedRowHeight, u"TeskListBox::StreamIn() -- Row height is out of range"))
    return kRTFailure;
  rowHeight_ = static_cast<int32_t>(rowHeight);
  iconColumn_ = static_cast<int32_t>(column);
  if (version >= kFitIconsVersion && !kivo::StreamReadByte(stream, &fitIcons_)) return kRTFailure;
  // Recounts the rows for the streamed row height and returns to the top row.
  CountVisibleRows();
  return kRTSuccess;
}

}  // namespace tesk::game::gui
