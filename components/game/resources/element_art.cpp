#include "element_art.h"

#include <cmath>

#include "character_art.h"
#include "hud_glyph_art.h"
#include "hud_sheet_art.h"
#include "portal_art.h"
#include "skin_piece_table.h"
#include "template_art.h"

namespace tesk::art {

namespace {

namespace gui = tesk::game::gui;

constexpr int kElementSide = 128;
constexpr int kMarkerSide = 2;

// The pixels a rectangle's coordinates cover, first to last: up to the far corner, or the texel a
// half-pixel coordinate names.
struct Span {
  int first;
  int last;
};

Span Covered(float from, float to) {
  const int first = static_cast<int>(std::floor(from));
  const int last = to == std::floor(to) ? static_cast<int>(to) - 1 : static_cast<int>(std::floor(to));
  return {first, std::max(first, last)};
}

struct FrameArt {
  Rgba border;
  Rgba fill;
};

// By the pixel table's records; the thin frame serves the teal and the navy styles alike.
constexpr Rgba kBlackFill = {0, 0, 0, 204};
constexpr Rgba kSlate = {37, 57, 81, 255};
constexpr Rgba kList = {7, 25, 51, 255};
constexpr FrameArt kFrameArt[gui::kFrameRecordCount] = {
    {kGold, kTeal}, {kSilver, kNavy}, {kGold, kBlackFill}, {kSilver, kSlate}, {kGold, kTeal},
    {kGold, kNavy}, {kSilver, kList}, {kSilver, kList},    {kSilver, kList},
};

// The colour at `depth` pixels in from the frame's outer side.
Rgba Band(const FrameArt& art, int depth, int bandWidth) { return depth < bandWidth ? art.border : art.fill; }

void DrawFrameRecord(Canvas& c, const gui::FramePixels& pixels, int size, const FrameArt& art) {
  const int band = gui::FrameLineWidth(pixels.width[size]);
  const gui::PixelRect& corner = pixels.corner[size];
  const Span cx = Covered(corner.x0, corner.x1), cy = Covered(corner.y0, corner.y1);
  const int left = cx.first;
  for (int y = cy.first; y <= cy.last; ++y)
    for (int x = left; x <= cx.last; ++x) c.Set(x, y, Band(art, std::min(x - left, y - cy.first), band));
  c.Fill(left, cy.first, kMarkerSide, kMarkerSide, kWhite);
  const gui::PixelRect& top = pixels.topEdge[size];
  const Span tx = Covered(top.x0, top.x1), ty = Covered(top.y0, top.y1);
  for (int y = ty.first; y <= ty.last; ++y)
    for (int x = tx.first; x <= tx.last; ++x) c.Set(x, y, Band(art, y - ty.first, band));
  const gui::PixelRect& side = pixels.sideEdge[size];
  if (side.x1 == 0 && side.y1 == 0) return;
  const Span sx = Covered(side.x0, side.x1), sy = Covered(side.y0, side.y1);
  for (int y = sy.first; y <= sy.last; ++y)
    for (int x = sx.first; x <= sx.last; ++x) c.Set(x, y, Band(art, x - sx.first, band));
}

constexpr Rgba kTrough = {10, 20, 40, 255};

// A vertical strip: `fill` between one-pixel `side` columns.
void Trough(Canvas& c, const gui::PixelRect& rect, Rgba fill, Rgba side) {
  const Span x = Covered(rect.x0, rect.x1), y = Covered(rect.y0, rect.y1);
  const int w = x.last - x.first + 1, h = y.last - y.first + 1;
  c.Fill(x.first, y.first, w, h, side);
  if (w > 2) c.Fill(x.first + 1, y.first, w - 2, h, fill);
}

// A horizontal groove over the middle third of the rows, silver above and below a dark middle.
void Groove(Canvas& c, const gui::PixelRect& rect) {
  const Span x = Covered(rect.x0, rect.x1), y = Covered(rect.y0, rect.y1);
  const int w = x.last - x.first + 1, h = y.last - y.first + 1;
  const int top = y.first + h / 3, depth = std::max(3, h / 3);
  c.Fill(x.first, top, w, depth, kSilver);
  c.Fill(x.first, top + 1, w, depth - 2, kTrough);
}

// The subtitle box's pointer: its upper third fills the gap the box leaves in its foot, and below
// it a tail narrows to a point, rimmed in gold like the box; clear around the tail.
void BubbleTail(Canvas& c, const gui::PixelRect& rect, Rgba fill) {
  const Span x = Covered(rect.x0, rect.x1), y = Covered(rect.y0, rect.y1);
  const float left = static_cast<float>(x.first), right = static_cast<float>(x.last + 1);
  const float bottom = static_cast<float>(y.last + 1), middle = (left + right) / 2;
  const int shoulder = (y.last - y.first + 1) / 3;
  c.Fill(x.first, y.first, x.last - x.first + 1, shoulder, fill);
  const auto top = static_cast<float>(y.first + shoulder);
  c.FillPolygon({{left, top}, {right, top}, {middle, bottom}}, kGold);
  c.FillPolygon({{left + 2, top}, {right - 2, top}, {middle, bottom - 3}}, fill);
}

// A step's tick across the groove.
void Tick(Canvas& c, const gui::PixelRect& rect) {
  const Span x = Covered(rect.x0, rect.x1), y = Covered(rect.y0, rect.y1);
  const int w = x.last - x.first + 1, h = y.last - y.first + 1;
  c.Fill(x.first + w / 2 - 1, y.first + h / 4, 2, h / 2, kSilver);
}

Canvas ElementSheet(int size) {
  Canvas sheet(kElementSide, kElementSide);
  for (int i = 0; i < gui::kFrameRecordCount; ++i)
    DrawFrameRecord(sheet, gui::kFramePixels[i], size, kFrameArt[i]);
  // The list's scroll bar: a dark trough with silver sides (its end, then the strip that stretches)
  // and a gold thumb (likewise); the slider: a dark groove with silver edges across the middle rows
  // (left end, right end), a silver tick at each step, and the groove's stretched column.
  const gui::PairPixels* pairs = gui::kPairPixels;
  Trough(sheet, pairs[gui::kListScrollAPair].first[size], kTrough, kSilver);
  Trough(sheet, pairs[gui::kListScrollAPair].second[size], kTrough, kSilver);
  Trough(sheet, pairs[gui::kListScrollBPair].first[size], kGold, Mix(kGold, kNavy, 0.5f));
  Trough(sheet, pairs[gui::kListScrollBPair].second[size], kGold, Mix(kGold, kNavy, 0.5f));
  Groove(sheet, pairs[gui::kSliderTrackPair].first[size]);
  Groove(sheet, pairs[gui::kSliderTrackPair].second[size]);
  Groove(sheet, pairs[gui::kSliderThumbPair].first[size]);
  Tick(sheet, pairs[gui::kSliderThumbPair].first[size]);
  Groove(sheet, pairs[gui::kSliderThumbPair].second[size]);
  BubbleTail(sheet, gui::kBubblePointerPixels[size], {10, 49, 84, 255});
  if (size == 0) DrawHudSprites(sheet, game::kSkinElementsSheet);
  return sheet;
}

// Faint scan lines: the form adds it over its frame.
Canvas XrayOverlay() {
  Canvas overlay(kElementSide, kElementSide, {0, 0, 0, 255});
  for (int y = 0; y < kElementSide; y += 4) overlay.Fill(0, y, kElementSide, 1, {0, 24, 32, 255});
  return overlay;
}

}  // namespace

void DrawSprite(Canvas& c, const gui::PixelRect& rect, Rgba face) {
  const Span x = Covered(rect.x0, rect.x1), y = Covered(rect.y0, rect.y1);
  const int w = x.last - x.first + 1, h = y.last - y.first + 1;
  c.Fill(x.first, y.first, w, h, Mix(face, kNavy, 0.4f));
  if (w > 2 && h > 2) c.Fill(x.first + 1, y.first + 1, w - 2, h - 2, face);
}

std::vector<NamedImage> GuiImages() {
  std::vector<NamedImage> images = {{"1024_ELEMENTS", ElementSheet(0)},
                                    {"800_ELEMENTS", ElementSheet(1)},
                                    {"CHARACTER_A", CharacterSheet()},
                                    {"XRAY_OVERLAY", XrayOverlay()}};
  int colour = 100;
  for (const char* name :
       {"MAIN_MENU_ICONS", "ICONS_A", "ICONS_B", "ICONS_C", "ICONS_G", "ATT_FACES", "PERKS", "SECURITY1", "SECURITY2"})
    images.push_back({name, TileSheet(colour += 16, kElementSide)});
  // The master icons' templates and the HUD's glyphs have sheets of their own.
  for (NamedImage& image : images) {
    if (image.name == "ICONS_B") image.image = PortalTemplateSheet();
    if (image.name == "ICONS_C") image.image = PowerTemplateSheet();
    if (image.name == "ICONS_G") image.image = HudGlyphSheet();
    if (image.name == "PERKS") image.image = PerkTemplateSheet();
  }
  return images;
}

}  // namespace tesk::art
