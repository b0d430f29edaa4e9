#include "disposition_meter.h"

#include <cstdint>

#include "disposition_sector.h"
#include "game_record.h"
#include "hud_icons.h"
#include "hud_quads.h"
#include "hud_shapes.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/numeric.h"
#include "portal.h"
#include "portal_rings.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

constexpr int32_t kNoSector = -1;
constexpr int32_t kSheetTexels = 256;
constexpr size_t kSectorRimPoints = 100;
constexpr size_t kTopPoint = 25;  // the rim point straight above the centre
constexpr double kRimStep = (360.0 / 100.0) * 3.14159265 * (1.0 / 180.0);
constexpr double kNeedleStep = 0.06283185133552432;  // a hundredth of a turn
constexpr int32_t kFullTurn = 100;
constexpr int32_t kFaceHalf = 54;
constexpr double kCentreAboveBottom = 86.0;
constexpr uint32_t kLineThickness = 2;
constexpr float kRisingNeedleOffset = 41.0f;
constexpr float kFallingNeedleOffset = 38.0f;

// The face of a band of the disposition and the next better face, whose sector grows over it.
struct Band {
  int32_t lowest;  // the band holds the dispositions from here to the next band's lowest
  int32_t face;
  int32_t sector;
};
constexpr Band kBands[] = {{INT32_MIN, 122, kNoSector}, {-300, 122, 121}, {-200, 121, 120},
                           {-1, 120, 119},              {200, 119, 118},  {300, 118, kNoSector}};

const Band& BandOf(int32_t disposition) {
  const Band* band = &kBands[0];
  for (const Band& b : kBands)
    if (disposition >= b.lowest) band = &b;
  return *band;
}

struct Point {
  float x, y;
};

// The sector's rim points that the radius lines end on: the top of the circle and the start of
// the last slice.
struct SectorEdges {
  Point top;
  Point last;
};

// The sector's slices from the top of the circle anticlockwise, each textured from the sector
// icon half a turn round from its vertex; false when it has no slice.
bool DrawSector(const GamePrivateData& game, const HudIconRecord& icon, Point centre, SectorEdges* edges) {
  const RTInstance rasterizer = game.rasterizer;
  const auto texels = static_cast<float>(kSheetTexels);
  const auto w = static_cast<float>(icon.x1 - icon.x0), h = static_cast<float>(icon.y1 - icon.y0);
  const float u = static_cast<float>(icon.x0) / texels, v = static_cast<float>(kSheetTexels - icon.y1) / texels;
  const float du = w / texels, dv = h / texels;
  const Point middle = {u + du * 0.5f, v + dv * 0.5f};
  BeginTexturedHudPiece(rasterizer);
  RimPoint rim[kSectorRimPoints], texture[kSectorRimPoints];
  CircleRim(w * 0.5f, kRimStep, rim);
  CircleRim(du * 0.5f, kRimStep, texture);
  r::EnableLighting(rasterizer, 1);
  r::EnableDepthTest(rasterizer, 1);
  r::BeginPrimitive(rasterizer, r::kBatchTriangles);
  const int32_t shown = game.DispositionShown;
  const int32_t slices = shown < 0 ? shown + static_cast<int32_t>(kSectorRimPoints) : shown;
  for (int32_t j = 0; j < slices; ++j) {
    const size_t s = (static_cast<size_t>(j) + kTopPoint) % kSectorRimPoints, s1 = (s + 1) % kSectorRimPoints;
    const size_t t = (s + kSectorRimPoints / 2) % kSectorRimPoints, t1 = (t + 1) % kSectorRimPoints;
    r::TexCoord(rasterizer, 0, middle.x, middle.y);
    r::Vertex3(rasterizer, centre.x, centre.y, 0.0f);
    r::TexCoord(rasterizer, 0, middle.x + texture[t].x, middle.y + texture[t].y);
    r::Vertex3(rasterizer, centre.x + rim[s].x, centre.y + rim[s].y, 0.0f);
    r::TexCoord(rasterizer, 0, middle.x + texture[t1].x, middle.y + texture[t1].y);
    r::Vertex3(rasterizer, centre.x + rim[s1].x, centre.y + rim[s1].y, 0.0f);
    edges->last = {centre.x + rim[s].x, centre.y + rim[s].y};
  }
  r::EndPrimitive(rasterizer);
  r::EnableLighting(rasterizer, 0);
  r::EnableDepthTest(rasterizer, 0);
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  edges->top = {centre.x + rim[kTopPoint].x, centre.y + rim[kTopPoint].y};
  return slices > 0;
}

// The trend of the last change: 0 when the disposition fell, 1 when it rose, kept when equal.
void NoteTrend(GamePrivateData& game) {
  RTTeskActorWedgeData& portal = game.ConversationPortal;
  if (game.PrevDisposition > game.Disposition) portal.WedgeTrend = 0;
  if (game.PrevDisposition < game.Disposition) portal.WedgeTrend = 1;
}

// The radius lines to the top of the circle and to the start of the last slice, in the trend's
// colour.
void DrawRadiusLines(RTInstance self, const GamePrivateData& game, Point centre, const SectorEdges& edges) {
  const bool rose = game.ConversationPortal.WedgeTrend == 1;
  const float red = rose ? 0.0f : 1.0f, green = rose ? 1.0f : 0.0f;
  const RTFVector3D from = {centre.x, centre.y, 0.0f, 0.0f};
  for (Point end : {edges.top, edges.last}) {
    const RTFVector3D to = {end.x, end.y, 0.0f, 0.0f};
    DrawThickLine(self, &from, &to, kLineThickness, red, green, 0.0f);
  }
}

}  // namespace

RTSuccess DrawPortalWedges(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const RTInstance rasterizer = game->rasterizer;
  StepDispositionSector(*game);
  const int32_t cx = kivo::FloatToInt<int32_t>(game->screenWidth * 0.5);
  const int32_t cy = kivo::FloatToInt<int32_t>(static_cast<double>(game->screenHeight) - kCentreAboveBottom);
  const Point centre = {static_cast<float>(cx), static_cast<float>(cy)};
  const Band& band = BandOf(game->Disposition);
  DrawHudIcon(self, band.face, cx - kFaceHalf, cy - kFaceHalf, 0, kHudIconUpright);
  SectorEdges edges{};
  bool sliced = false;
  if (band.sector != kNoSector) {
    const HudIconRecord& icon = game->hudIcons[band.sector];
    uint32_t texture = 0;
    if (FindHudSheetTexture(*game, icon.sheet, &texture)) r::BindTexture(rasterizer, texture);
    sliced = DrawSector(*game, icon, centre, &edges);
  }
  DrawPortalFrame(self);
  r::EnableLighting(rasterizer, 0);
  r::EnableDepthTest(rasterizer, 0);
  NoteTrend(*game);
  // Without a slice the sector has no edge: no lines.
  if (sliced) DrawRadiusLines(self, *game, centre, edges);
  RTTeskActorWedgeData& portal = game->ConversationPortal;
  const int32_t turned = kFullTurn - (game->DispositionShown + static_cast<int32_t>(kTopPoint)) % kFullTurn;
  const auto angle = static_cast<float>(static_cast<double>(turned) * kNeedleStep);
  DrawPortalNeedle(self, centre.x, centre.y, angle, portal.WedgeTrend == 1 ? kRisingNeedleOffset : kFallingNeedleOffset,
                   portal.WedgeTrend);
  RenderPortalNumber(self, 0, 0, &portal);
  return kRTSuccess;
}

}  // namespace tesk::game
