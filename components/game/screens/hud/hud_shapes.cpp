/*
 * Draws discs, arcs and thick lines straight through the record's rasterizer. DrawBorderedCircle
 * fills 60 FanSegment triangles from a rim built by DiscRim at 6-degree steps. All of them share a
 * corner 2 pixels right and down of the centre. It then draws four rings with DrawCircleArc, whose
 * per-degree angles come from ArcAngle. DrawThickLine stacks one-pixel strips offset along the
 * diagonal.
 */
#include "hud_shapes.h"

#include <cmath>

#include "game_record.h"
#include "hud_quads.h"
#include "kivo/rasterizer/rasterizer_calls.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

// Rim point 15 lies at 15 x 6 = 90 degrees, which with y negated is straight above the centre;
// segment 0 runs from point 15 to 16.
constexpr int kFirstRimPoint = 15;  // the fan starts a quarter turn round
constexpr double kRimStep = 0.104719755;  // 6 degrees in radians
// The shift is not scaled by the radius, so the shared corner sits 2 pixels off for every disc
// size.
constexpr float kCornerShift = 2.0f;      // the fan's shared corner is off the centre

// Degree i of an arc in radians: in extended precision, rounded to float.
float ArcAngle(uint32_t degree) {
  // The extra 90 degrees puts degree 0 at cos 0, sin 1, so y = centre.y + radius, below the centre
  // on a y-down screen.
  const long double angle = static_cast<long double>(degree + 90u) * 1.0L * static_cast<long double>(3.14159265) *
                            static_cast<long double>(1.0 / 180.0);
  return static_cast<float>(angle);
}

// Adding the same offset to x and y moves the point along the diagonal; w is set to 0.
RTFVector3D Shifted(const RTFVector3D& point, float offset) {
  return {point.x + offset, point.y + offset, point.z, 0.0f};
}

}  // namespace

void DiscRim(double radius, RimPoint (&rim)[kRimPoints]) { CircleRim(radius, kRimStep, rim); }

void FanSegment(RTInstance rasterizer, float cornerX, float cornerY, float cx, float cy,
                const RimPoint (&rim)[kRimPoints], int segment) {
  // The modulo wraps the rim: segment 44 uses points 59 and 0, and segment 45 uses points 0 and 1.
  const RimPoint& from = rim[(segment + kFirstRimPoint) % kRimPoints];
  const RimPoint& to = rim[(segment + kFirstRimPoint + 1) % kRimPoints];
  // Emits three loose vertices, so the caller must have begun a triangle batch; the corner comes
  // first, then the two rim points.
  r::Vertex3(rasterizer, cornerX, cornerY, 0.0f);
  r::Vertex3(rasterizer, cx + from.x, cy + from.y, 0.0f);
  r::Vertex3(rasterizer, cx + to.x, cy + to.y, 0.0f);
}

RTSuccess DrawCircleArc(RTInstance game, const RTFVector3D* centre, uint32_t start, uint32_t end, float radius,
                        float red, float green, float blue) {
  const GamePrivateData* record = RecordOf(game);
  if (!record || !centre) return kRTFailure;
  const RTInstance rasterizer = record->rasterizer;
  r::BeginPrimitive(rasterizer, r::kBatchLineStrip);
  for (uint32_t i = start; i < end; ++i) {
    const double angle = ArcAngle(i);
    const RTFVector3D vertex = {static_cast<float>(std::cos(angle)) * radius + centre->x,
                                static_cast<float>(std::sin(angle)) * radius + centre->y, centre->z, 0.0f};
    r::SetColor(rasterizer, red, green, blue);
    r::VertexVector(rasterizer, &vertex);
  }
  // White is set after the last vertex, so each call leaves the current colour white.
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  r::EndPrimitive(rasterizer);
  return kRTSuccess;
}

RTSuccess DrawThickLine(RTInstance game, const RTFVector3D* a, const RTFVector3D* b, uint32_t thickness, float red,
                        float green, float blue) {
  const GamePrivateData* record = RecordOf(game);
  if (!record || !a || !b) return kRTFailure;
  const RTInstance rasterizer = record->rasterizer;
  // Done in 64 bits so that 1 - half cannot wrap. Thickness 4 gives half 2 and offsets -1 to 2;
  // thickness 3 gives -1 to 1; thickness 0 gives first 1 and no lines.
  const int64_t half = thickness / 2;
  const int64_t first = thickness % 2 ? -half : 1 - half;
  r::EnableSmoothing(rasterizer, 1);
  for (int64_t offset = first; offset <= half; ++offset) {
    const RTFVector3D from = Shifted(*a, static_cast<float>(offset));
    const RTFVector3D to = Shifted(*b, static_cast<float>(offset));
    r::SetColor(rasterizer, red, green, blue);
    r::BeginPrimitive(rasterizer, r::kBatchLineStrip);
    r::VertexVector(rasterizer, &from);
    r::VertexVector(rasterizer, &to);
    r::EndPrimitive(rasterizer);
  }
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  r::EnableSmoothing(rasterizer, 0);
  return kRTSuccess;
}

RTSuccess DrawBorderedCircle(RTInstance game, uint32_t aCenterX, uint32_t aCenterY, int32_t aRadius, float aRed,
                             float aGreen, float aBlue) {
  const GamePrivateData* record = RecordOf(game);
  if (!record) return kRTFailure;
  const RTInstance rasterizer = record->rasterizer;
  const auto cx = static_cast<float>(aCenterX), cy = static_cast<float>(aCenterY);
  RimPoint rim[kRimPoints];
  DiscRim(static_cast<double>(aRadius), rim);
  // Blending, lighting and depth test are switched off before the fan, so the disc is flat colour
  // over whatever lies below.
  r::EnableBlending(rasterizer, 0);
  r::EnableLighting(rasterizer, 0);
  r::EnableDepthTest(rasterizer, 0);
  r::BeginPrimitive(rasterizer, r::kBatchTriangles);
  for (int k = 0; k < kRimPoints; ++k) {
    r::SetColor(rasterizer, aRed, aGreen, aBlue);
    FanSegment(rasterizer, cx + kCornerShift, cy + kCornerShift, cx, cy, rim, k);
  }
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  r::EndPrimitive(rasterizer);
  // The border: four one-pixel rings, black, white, white, black.
  const RTFVector3D centre = {cx, cy, 0.0f, 0.0f};
  constexpr float kRingShade[] = {0.0f, 1.0f, 1.0f, 0.0f};
  for (int ring = 0; ring < 4; ++ring) {
    // Widened so that aRadius + ring + 1 cannot overflow; radius 10 gives rings at 11, 12, 13 and
    // 14.
    const auto ringRadius = static_cast<float>(int64_t{aRadius} + ring + 1);
    DrawCircleArc(game, &centre, 0, 360, ringRadius, kRingShade[ring], kRingShade[ring], kRingShade[ring]);
  }
  EndHudPiece(rasterizer);
  return kRTSuccess;
}

}  // namespace tesk::game
