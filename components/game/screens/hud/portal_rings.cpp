/*
 * Draws the portal's rings of wedges and their needles. A ring is a fan of triangles from a centre
 * to precomputed rim points, masked anticlockwise from the top up to the ring's WedgePos.
 * DrawMainPortalWedges draws the large ring over the colour wheel, and DrawMiniWedge draws a small
 * ring with its disc and problem icon. Each first steps the ring by the game clock, sets blending
 * with BeginRing, draws the slices and restores state with EndRing. The needle is drawn afterwards
 * as a textured quad that DrawTurnedQuad turns about the ring centre.
 */
#include "portal_rings.h"

#include <algorithm>
#include <cmath>

#include "form.h"
#include "form_drawing.h"
#include "hud_icons.h"
#include "hud_quads.h"
#include "hud_shapes.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/numeric.h"
#include "patient_list.h"
#include "portal.h"
#include "wedge_step.h"
#include "widget.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

constexpr double kSegmentAngle = 0.02094395183223784;  // 2 pi / 300
constexpr uint32_t kSegmentsPerWedge = 30;
constexpr uint32_t kTopSegment = 75;  // the rim point straight above the centre
// These are indices into the game's HUD icon records; a trend of 1 picks the rising needle.
constexpr int32_t kRisingNeedle = 23;
constexpr int32_t kFallingNeedle = 46;
constexpr int32_t kMaxWedgeValue = 10;
constexpr RTFColorRGB kBlack = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr RTFColorRGB kLargeMask = {0.0f, 0.30078125f, 0.5546875f, 0.0f};

using Rim = RimPoint[kRingPositions];

struct RingCentre {
  float x, y;
};

// Emits one triangle from the centre to rim points s and e, offset by the centre; it must be
// called between BeginPrimitive and EndPrimitive.
void Slice(RTInstance rasterizer, RingCentre c, const Rim& rim, const RTFColorRGB& colour, uint32_t s, uint32_t e) {
  r::SetColor(rasterizer, colour.r, colour.g, colour.b);
  r::Vertex3(rasterizer, c.x, c.y, 0.0f);
  r::Vertex3(rasterizer, c.x + rim[s].x, c.y + rim[s].y, 0.0f);
  r::Vertex3(rasterizer, c.x + rim[e].x, c.y + rim[e].y, 0.0f);
}

// One triangle list: the first `position` segments anticlockwise from the top in the mask's
// colour, then (with a lit colour) the rest. Whole wedges are one triangle each, except the last
// masked one and the lit segments up to the next wedge border. A position past the ring masks it
// once: a longer mask would only paint the same colour again.
void DrawRingSlices(RTInstance rasterizer, RingCentre c, const Rim& rim, uint32_t position, const RTFColorRGB& mask,
                    const RTFColorRGB* lit) {
  const uint32_t masked = std::min(position, kRingPositions);
  r::BeginPrimitive(rasterizer, r::kBatchTriangles);
  for (uint32_t i = 0; i < masked; ++i) {
    // Adding the top offset makes i = 0 the rim point straight above the centre.
    const uint32_t s = (i + kTopSegment) % kRingPositions;
    // A whole wedge is drawn only on a wedge border when a full wedge still ends before the masked
    // count. With 65 masked segments, segments 0 and 30 start whole wedges, and 60 to 64 are drawn
    // singly because 90 is not below 65.
    if (i % kSegmentsPerWedge == 0 && i + kSegmentsPerWedge < masked) {
      Slice(rasterizer, c, rim, mask, s, (s + kSegmentsPerWedge) % kRingPositions);
      // This jump plus the loop's increment lands i on the next wedge border.
      i += kSegmentsPerWedge - 1;
    } else {
      Slice(rasterizer, c, rim, mask, s, (s + 1) % kRingPositions);
    }
  }
  // The lit part starts at the unclamped position, so a position past the ring draws no lit
  // segments. At position 65, segments 65 to 89 are drawn singly and a whole wedge starts at 90.
  for (uint32_t i = position; lit && i < kRingPositions; ++i) {
    const uint32_t s = (i + kTopSegment) % kRingPositions;
    if (i % kSegmentsPerWedge == 0) {
      Slice(rasterizer, c, rim, *lit, s, (s + kSegmentsPerWedge) % kRingPositions);
      i += kSegmentsPerWedge - 1;
    } else {
      Slice(rasterizer, c, rim, *lit, s, (s + 1) % kRingPositions);
    }
  }
  r::EndPrimitive(rasterizer);
}

// Texturing is left off here and EndRing does not turn it back on; the needle turns it on itself.
void BeginRing(RTInstance rasterizer) {
  r::EnableBlending(rasterizer, 1);
  r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  r::EnableTexturing(rasterizer, 0);
  r::EnableSmoothing(rasterizer, 1);
}

void EndRing(RTInstance rasterizer) {
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  r::EnableBlending(rasterizer, 0);
  r::EnableSmoothing(rasterizer, 0);
}

// After the ring: the trend check and the needle (offsets along the radius for the rising and the
// falling needle), except for a portal whose problem shows none.
void DrawRingNeedle(RTInstance self, RTTeskActorWedgeData& ring, RingCentre c, float rising, float falling) {
  // CheckWedgeTrend runs before the needle is drawn, so WedgeTrend is current when it picks the
  // offset and the sprite.
  if (ring.ShownProblem == kNoNeedleProblem) return;
  CheckWedgeTrend(ring);
  DrawPortalNeedle(self, c.x, c.y, NeedleAngle(ring.WedgePos), ring.WedgeTrend == 1 ? rising : falling,
                   ring.WedgeTrend);
}

// The sheet's states and texture for the needle: the rising needle blends by its sheet, the falling
// one always normally.
void BindNeedleSheet(const GamePrivateData& game, int32_t icon, int32_t sheet) {
  const RTInstance rasterizer = game.rasterizer;
  const bool rising = icon == kRisingNeedle;
  // Only sheets 1 and 3 serve the rising needle, and only 2 and 3 serve the falling one; any other
  // sheet changes no state and binds no texture.
  const bool known = rising ? sheet == 1 || sheet == 3 : sheet == 2 || sheet == 3;
  if (!known) return;
  if (rising) {
    r::EnableBlending(rasterizer, 1);
    // Sheet 1 blends with the factors swapped, one minus source alpha against source alpha.
    if (sheet == 1)
      r::SetBlendFunc(rasterizer, r::kOneMinusSourceAlpha, r::kSourceAlpha);
    else
      r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  }
  uint32_t texture = 0;
  if (FindHudSheetTexture(game, sheet, &texture)) r::BindTexture(rasterizer, texture);
}

}  // namespace

void DrawTurnedQuad(RTInstance rasterizer, const TurnedRectangle& quad, const TexturePoint (&corners)[4]) {
  // Each corner is rotated by the quad's angle about the origin and then moved to the centre (x,
  // y). The quad spans a to a + w along the turned axis and b to b + h across it.
  const double cosine = std::cos(static_cast<double>(quad.angle)), sine = std::sin(static_cast<double>(quad.angle));
  // A corner given along the turned x axis and across it, turned and placed at the centre.
  const auto corner = [&](float along, float across, const TexturePoint& texture) {
    r::TexCoord(rasterizer, 0, texture.s, texture.t);
    r::Vertex3(rasterizer, static_cast<float>(quad.x + (along * cosine - across * sine)),
               static_cast<float>(quad.y + (along * sine + across * cosine)), 0.0f);
  };
  r::BeginPrimitive(rasterizer, r::kBatchQuads);
  corner(quad.a, quad.b, corners[0]);
  corner(quad.a, quad.b + quad.h, corners[1]);
  corner(quad.a + quad.w, quad.b + quad.h, corners[2]);
  corner(quad.a + quad.w, quad.b, corners[3]);
  r::EndPrimitive(rasterizer);
}

float NeedleAngle(uint32_t position) {
  // The top offset is added before the angle is taken, so position 0 gives kRingPositions − 75
  // steps and the needle points at the top rim point.
  const uint32_t turned = kRingPositions - (position + kTopSegment) % kRingPositions;
  return static_cast<float>(static_cast<double>(turned) * kSegmentAngle);
}

float BallAngle(uint32_t position) {
  // This is the same turn without the top offset.
  const uint32_t turned = kRingPositions - position % kRingPositions;
  return static_cast<float>(static_cast<double>(turned) * kSegmentAngle);
}

void DrawPortalNeedle(RTInstance self, float x, float y, float angle, float offset, uint32_t trend) {
  const GamePrivateData* game = RecordOf(self);
  if (!game) return;
  const RTInstance rasterizer = game->rasterizer;
  const int32_t index = trend == 1 ? kRisingNeedle : kFallingNeedle;
  const HudIconRecord& icon = game->hudIcons[index];
  r::EnableLighting(rasterizer, 0);
  r::EnableDepthTest(rasterizer, 0);
  r::SelectTextureUnit(rasterizer, 0);
  r::EnableTexturing(rasterizer, 1);
  // The falling needle enables alpha blending here; the rising needle gets its blending from
  // BindNeedleSheet.
  if (index == kFallingNeedle) {
    r::EnableBlending(rasterizer, 1);
    r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  }
  BindNeedleSheet(*game, index, icon.sheet);
  const auto w = static_cast<float>(icon.x1 - icon.x0), h = static_cast<float>(icon.y1 - icon.y0);
  // The icon's pixel box is taken from a 256-pixel sheet with v flipped. A box with y1 = 42 and y0
  // = 10 gives v = 214/256 and dv = 32/256.
  const float u = static_cast<float>(icon.x0) / 256.0f, v = static_cast<float>(256 - icon.y1) / 256.0f;
  const float du = w / 256.0f, dv = h / 256.0f;
  // The two corner sets reverse t against each other, so one needle's image is flipped across its
  // length.
  const TexturePoint rising[4] = {{u, v + dv}, {u, v}, {u + du, v}, {u + du, v + dv}};
  const TexturePoint falling[4] = {{u, v}, {u, v + dv}, {u + du, v + dv}, {u + du, v}};
  DrawTurnedQuad(rasterizer, TurnedRectangle{x, y, angle, offset, 0.0f, w, h},
                 index == kRisingNeedle ? rising : falling);
  EndHudPiece(rasterizer);
}

RTSuccess DrawMiniWedge(RTInstance self, uint32_t aCenterX, uint32_t aCenterY, int32_t aRadius,
                        RTTeskActorWedgeData* apWedgeInfo) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !apWedgeInfo) return kRTSuccess;
  RTTeskActorWedgeData& ring = *apWedgeInfo;
  const RTInstance rasterizer = game->rasterizer;
  // The rim sits 6 pixels inside the given radius, and the centre is moved down by that rim
  // radius: a radius of 30 gives a rim of 24 and a centre 24 pixels below aCenterY.
  const int64_t rimRadius = int64_t{aRadius} - 6;
  const RingCentre c = {static_cast<float>(aCenterX), static_cast<float>(aCenterY + rimRadius)};
  Rim rim;
  CircleRim(static_cast<double>(rimRadius), kSegmentAngle, rim);
  // The ring is stepped before drawing, so WedgePos already reflects the clock.
  StepWedge(ring, game->gameClock);
  BeginRing(rasterizer);
  r::EnableLighting(rasterizer, 0);
  // The colour of the value the ring heads for; a target past the empty ring has none: black.
  RTFColorRGB lit = kBlack;
  // The severity is 10 less the number of whole wedges in the target: a target of 90 gives 10 − 3
  // = 7, and a target of 0 gives 10.
  SeverityColour(kMaxWedgeValue - static_cast<int32_t>(ring.WedgeTarget / kSegmentsPerWedge), &lit);
  DrawRingSlices(rasterizer, c, rim, ring.WedgePos, kBlack, &lit);
  EndRing(rasterizer);
  r::EnableLighting(rasterizer, 1);
  // The disc is centred on the ring centre and raised one pixel.
  if (gui::TeskIWidget* disc = FormWidget(game->forms.icons, u"CROSS_DISP_BKG")) {
    disc->SetY(kivo::FloatToInt<int32_t>(c.y - static_cast<float>(disc->GetHeight() / 2) - 1.0));
    disc->SetX(kivo::FloatToInt<int32_t>(c.x - static_cast<float>(disc->GetWidth() / 2)));
    disc->Draw(0, 0, rasterizer);
  }
  // The needle lies 16 pixels inside the radius when rising and 21 when falling; for a radius of
  // 30 that is 14 and 9.
  DrawRingNeedle(self, ring, c, static_cast<float>(int64_t{aRadius} - 16), static_cast<float>(int64_t{aRadius} - 21));
  // The 1024-wide layout passes −30, which DrawProblemIcon treats as the small-icon change and
  // further moves by the icon row's dx and dy.
  if (SkinIs800())
    DrawProblemIcon(self, Moved(static_cast<int32_t>(aCenterX), -15), Moved(static_cast<int32_t>(aCenterY), 12), -45,
                    ring);
  else
    DrawProblemIcon(self, Moved(static_cast<int32_t>(aCenterX), -20), Moved(static_cast<int32_t>(aCenterY), 12), -30,
                    ring);
  return kRTSuccess;
}

RTSuccess DrawMainPortalWedges(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game || game->ProblemCount != 1) return kRTSuccess;
  RTTeskActorWedgeData& ring = game->ProblemPortals[0];
  const RTInstance rasterizer = game->rasterizer;
  BeginRing(rasterizer);
  const bool is800 = SkinIs800();
  const float half = static_cast<float>(game->screenWidth) * 0.5f;
  const int32_t formY = game->forms.hud ? game->forms.hud->GetY() : 0;
  // The centre is the half width, plus one on the 1024-wide layout, truncated, and 5 pixels below
  // the HUD form's top; a width of 1024 gives x = 513.
  const RingCentre c = {static_cast<float>(kivo::FloatToInt<int32_t>(is800 ? half : half + 1.0)),
                        static_cast<float>(int64_t{formY} + 5)};
  Rim rim;
  CircleRim(is800 ? 45.0 : 55.0, kSegmentAngle, rim);
  StepWedge(ring, game->gameClock);
  // The lit wedges stay open: the colour wheel under them shows through.
  if (ring.WedgePos <= kRingPositions) DrawRingSlices(rasterizer, c, rim, ring.WedgePos, kLargeMask, nullptr);
  EndRing(rasterizer);
  // The frame goes over the mask and under the needle.
  DrawPortalFrame(self);
  DrawRingNeedle(self, ring, c, is800 ? 31.0f : 41.0f, is800 ? 26.0f : 38.0f);
  return kRTSuccess;
}

}  // namespace tesk::game
