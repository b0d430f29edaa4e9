/*
 * Draws the HUD's timer dial from the game clock. Half the clock, counted in 48-unit segments and
 * held to 60, is the time passed, and the disc fills the segments that remain: blue up to an
 * edict's mark and orange after it. DrawTimerDial first lets AdoptDialEdict set the mark from the
 * head of the edict list when none is set. It then draws the fill and a shrunken ring copy with
 * lighting and depth testing off, the black hands with them on, and the centre glyph with them off
 * again. DrawDialMark picks its sprite by the markFireable flag that AdoptDialEdict stores on the
 * same TimerDial record.
 */
#include "timer_dial.h"

#include <algorithm>
#include <cmath>

#include "form_drawing.h"
#include "gui_skin.h"
#include "hud_quads.h"
#include "hud_shapes.h"
#include "icon.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/list.h"
#include "kivo/support/numeric.h"
#include "master_glyphs.h"
#include "notice_records.h"
#include "widget_stream.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

constexpr float kRadius = 22.0f;
constexpr float kRadius800 = 15.0f;
constexpr uint32_t kSegments = 60;
constexpr uint32_t kMinutesPerSegment = 48;
constexpr double kPi = 3.14159265;
constexpr int32_t kRingShrink = 20;
// With q at 0, the mark sprite's near edge starts 13 pixels behind the rim point along the
// sprite's angle; on the 800 skin the shift below makes it 11.
constexpr float kMarkOffset = -13.0f;

struct SheetRect {
  float left, top, right, bottom;  // texels of the 256 x 256 sheet, from its top-left corner
};
constexpr SheetRect kPlainMark = {204, 128, 227, 150};
constexpr SheetRect kFireableMark = {66, 151, 88, 170};
constexpr float kSheetTexels = 256.0f;
constexpr float kMarkScale800 = 0.8f;
constexpr float kMarkOffsetShift800 = 2.0f;

// Segments passed by a game minute, held to the dial's 60 (no count wraps below zero).
uint32_t SegmentsPassed(uint32_t minute) { return std::min(minute / kMinutesPerSegment, kSegments); }

// The open first edict that asks for the dial, or null.
const EdictEntry* DialEdict(const GamePrivateData& game) {
  if (!game.lists.edictList || !game.lists.edictList->first) return nullptr;
  // Only the list's head is examined, so an open dial edict further down the list never marks the
  // dial.
  const auto* edict = static_cast<const EdictEntry*>(game.lists.edictList->first->data);
  return edict && !edict->finished && edict->extraValue ? edict : nullptr;
}

// With no mark, the dial's edict's expiry becomes it (the pointer handler clears it again).
void AdoptDialEdict(GamePrivateData& game) {
  if (game.timerDial.markTime != kNoDialMark) return;
  if (const EdictEntry* edict = DialEdict(game)) {
    // The expiry is made a whole number so that SegmentsPassed turns it into segments the same way
    // as the halved clock.
    game.timerDial.markTime = kivo::FloatToInt<uint32_t>(edict->expiry);
    game.timerDial.markFireable = edict->fireable;
  }
}

struct ScreenPoint {
  float x, y;
};

// The angle, in radians clockwise from 12 o'clock, `passed` segments of 6 degrees round.
double SegmentAngle(uint32_t passed) { return static_cast<double>(passed) * 6.0 * kPi / 180.0; }

// The rim point `passed` segments clockwise from 12 o'clock.
ScreenPoint RimAt(uint32_t passed, float cx, float cy, float radius) {
  const double b = SegmentAngle(passed);
  // Screen y grows downward, so subtracting the cosine puts 0 at the top: 15 segments is 90
  // degrees and lands at (cx + radius, cy), 3 o'clock.
  return {static_cast<float>(cx + radius * std::sin(b)), static_cast<float>(cy - radius * std::cos(b))};
}

void BlackLineToCentre(RTInstance self, ScreenPoint from, float cx, float cy) {
  const RTFVector3D a = {from.x, from.y, 0.0f, 0.0f};
  const RTFVector3D b = {cx, cy, 0.0f, 0.0f};
  DrawThickLine(self, &a, &b, 1, 0.0f, 0.0f, 0.0f);
}

// Blue from segment 0 up to the mark, orange after it up to now.
void DrawSegments(RTInstance rasterizer, float cx, float cy, float radius, uint32_t remaining, uint32_t mark) {
  RimPoint rim[kRimPoints];
  // The rim table is built for this radius once per call and shared by every FanSegment.
  DiscRim(radius, rim);
  r::BeginPrimitive(rasterizer, r::kBatchTriangles);
  for (uint32_t s = 0; s < mark; ++s) {
    r::SetColor(rasterizer, 0.0f, 179.0f / 255.0f, 230.0f / 255.0f);
    FanSegment(rasterizer, cx, cy, cx, cy, rim, static_cast<int>(s));
  }
  // Segment index `mark` itself is in neither run; with no mark, mark equals remaining, this loop
  // draws nothing, and every remaining segment is blue.
  for (uint32_t s = mark + 1; s < remaining; ++s) {
    r::SetColor(rasterizer, 1.0f, 0.5f, 0.0f);
    FanSegment(rasterizer, cx, cy, cx, cy, rim, static_cast<int>(s));
  }
  r::EndPrimitive(rasterizer);
}

// A copy of "TIMER_BKG" 20 pixels smaller each way over the disc; the template keeps its size.
void DrawRing(const GamePrivateData& game, int32_t cx, int32_t cy) {
  const gui::TeskIcon* ring = MasterGlyph(game, u"TIMER_BKG");
  gui::TeskIWidget* copy = nullptr;
  if (!ring || !gui::CloneWidget(ring, &copy) || !copy) {
    gui::DestroyWidgetTree(copy);
    return;
  }
  copy->SetHeight(copy->GetHeight() - kRingShrink);
  copy->SetWidth(copy->GetWidth() - kRingShrink);
  copy->SetY(cy - copy->GetHeight() / 2);
  // The ring is centred on the dial and moved 2 pixels further left: a 64-pixel ring shrunk to 44
  // around (40, 40) lands at x 16, y 18.
  copy->SetX(cx - copy->GetWidth() / 2 - 2);
  copy->Draw(0, 0, game.rasterizer);
  gui::DestroyWidgetTree(copy);
}

void DrawCentre(const GamePrivateData& game, int32_t cx, int32_t cy) {
  gui::TeskIcon* centre = MasterGlyph(game, u"TIMER_CENTER");
  if (!centre) return;
  const int8_t variant = gui::GetSkinVariant();
  // The two known skin variants place the glyph by fixed offsets from the centre; any other
  // variant draws it where its template already sits.
  if (variant == kSkinVariant800)
    DrawGlyphAt(game, centre, cx - 6, cy - 8);
  else if (variant == kSkinVariant1024)
    DrawGlyphAt(game, centre, cx - 8, cy - 12);
  else
    centre->Draw(0, 0, game.rasterizer);
}

}  // namespace

RTSuccess DrawTimerDial(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const RTInstance rasterizer = game->rasterizer;
  TimerDial& dial = game->timerDial;
  // The radius is left in dial.radius as a whole number, 22 or 15.
  const float radius = SkinIs800() ? kRadius800 : kRadius;
  const auto cx = static_cast<float>(dial.centerX), cy = static_cast<float>(dial.centerY);
  dial.radius = static_cast<int32_t>(radius);
  // A clock of 1000 gives 500, so 500 / 48 = 10 segments have passed and 50 remain.
  const uint32_t passed = SegmentsPassed(kivo::FloatToInt<uint32_t>(game->gameClock * 0.5));
  AdoptDialEdict(*game);
  const bool marked = dial.markTime != kNoDialMark;
  // Without a mark, the mark sits at now, so DrawSegments' blue run covers every remaining
  // segment.
  const uint32_t markPassed = marked ? SegmentsPassed(dial.markTime) : passed;
  r::EnableLighting(rasterizer, 0);
  r::EnableDepthTest(rasterizer, 0);
  DrawSegments(rasterizer, cx, cy, radius, kSegments - passed, kSegments - markPassed);
  DrawRing(*game, dial.centerX, dial.centerY);
  r::EnableLighting(rasterizer, 1);
  r::EnableDepthTest(rasterizer, 1);
  BlackLineToCentre(self, RimAt(passed, cx, cy, radius), cx, cy);
  BlackLineToCentre(self, RimAt(0, cx, cy, radius), cx, cy);
  if (marked) {
    const ScreenPoint mark = RimAt(markPassed, cx, cy, radius);
    BlackLineToCentre(self, mark, cx, cy);
    // The sprite is turned half a circle beyond the mark's segment angle.
    DrawDialMark(self, static_cast<float>(SegmentAngle(markPassed) + kPi), kMarkOffset, mark.x, mark.y);
  }
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  r::EnableLighting(rasterizer, 0);
  r::EnableDepthTest(rasterizer, 0);
  DrawCentre(*game, dial.centerX, dial.centerY);
  r::EnableLighting(rasterizer, 1);
  r::EnableDepthTest(rasterizer, 1);
  return kRTSuccess;
}

RTSuccess DrawDialMark(RTInstance self, float angle, float offset, float x, float y) {
  const GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const RTInstance rasterizer = game->rasterizer;
  BeginTexturedHudPiece(rasterizer);
  r::BindTexture(rasterizer, game->textures.generalIcons);
  const SheetRect& rect = game->timerDial.markFireable ? kFireableMark : kPlainMark;
  float w = rect.right - rect.left, h = rect.bottom - rect.top;
  // v counts from the sheet's bottom: the plain mark's bottom of 150 gives vB = 106 / 256, about
  // 0.414, and dv = 22 / 256.
  const float uL = rect.left / kSheetTexels, vB = (kSheetTexels - rect.bottom) / kSheetTexels;
  // The texel spans are taken before the 800-skin scale, so the smaller quad still shows the whole
  // sprite.
  const float du = w / kSheetTexels, dv = h / kSheetTexels;
  if (SkinIs800()) {
    w *= kMarkScale800;
    h *= kMarkScale800;
    offset += kMarkOffsetShift800;
  }
  const double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
  auto corner = [&](float p, float q) {
    r::Vertex3(rasterizer, static_cast<float>(p * c - q * s + x), static_cast<float>(p * s + q * c + y), 0.0f);
  };
  r::BeginPrimitive(rasterizer, r::kBatchQuads);
  // The q = 0 corners get vB + dv, the rect's top row, so the sprite's top edge starts at the
  // offset.
  r::TexCoord(rasterizer, 0, uL, vB + dv);
  corner(offset, 0.0f);
  r::TexCoord(rasterizer, 0, uL, vB);
  corner(offset, h);
  r::TexCoord(rasterizer, 0, uL + du, vB);
  corner(offset + w, h);
  r::TexCoord(rasterizer, 0, uL + du, vB + dv);
  corner(offset + w, 0.0f);
  r::EndPrimitive(rasterizer);
  EndHudPiece(rasterizer);
  return kRTSuccess;
}

}  // namespace tesk::game
