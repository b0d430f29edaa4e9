#include "ball_portal.h"

#include <algorithm>

#include "form_drawing.h"
#include "hud_icons.h"
#include "hud_quads.h"
#include "hud_shapes.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/numeric.h"
#include "portal.h"
#include "portal_rings.h"
#include "wedge_step.h"
#include "widget.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

constexpr int32_t kBackgroundLift = 32;  // the background's bottom edge above the screen's
constexpr float kCentreLift = 86.0f;
constexpr int32_t kRadius = 55;
constexpr int32_t kArcRadii[] = {kRadius + 6, kRadius + 5, kRadius + 4};
// A pixel whose middle is this near the centre is on the portal: every pixel the outer arc passes
// through (its middle within half a diagonal of the arc) is.
constexpr int64_t kReach = kArcRadii[0] + 1;
constexpr int32_t kFullCircle = 360;
constexpr uint32_t kArcMiddle = 180;  // degrees from straight below: the top of the circle
constexpr RTFColorRGB kArcColour = {0.0f, 1.0f, 0.0f, 0.0f};
// The ball's picture on the HUD sheet of code 5: (138, 27) to (256, 106), turning round a point a
// third of its length from its first end and half way across.
constexpr int32_t kBallSheet = 5;
constexpr float kBallWidth = 118.0f;
constexpr float kBallHeight = 79.0f;
constexpr float kBallPivot = -0.33f;
constexpr TexturePoint kBallCorners[4] = {
    {0.5390625f, 0.5859375f + 0.30859375f}, {0.5390625f, 0.5859375f}, {0.5390625f + 0.4609375f, 0.5859375f},
    {0.5390625f + 0.4609375f, 0.5859375f + 0.30859375f}};

// The circle's centre: the middle of the screen, 86 pixels above its foot, at both widths.
RTFVector3D Centre(const GamePrivateData& game) {
  return {static_cast<float>(kivo::FloatToInt<int32_t>(game.screenWidth * 0.5)),
          static_cast<float>(kivo::FloatToInt<int32_t>(game.screenHeight - kCentreLift)), 0.0f, 0.0f};
}

void DrawBackground(const GamePrivateData& game) {
  gui::TeskIWidget* background = FormWidget(game.forms.icons, u"BBALL_PORTAL_BKG");
  if (!background) return;
  const auto width = static_cast<int32_t>(game.screenWidth), height = static_cast<int32_t>(game.screenHeight);
  background->SetX(width / 2 - background->GetWidth() / 2);
  background->SetY(height - background->GetHeight() - kBackgroundLift);
  background->Draw(0, 0, game.rasterizer);
}

void DrawArc(RTInstance self, const GamePrivateData& game, const RTFVector3D& centre) {
  // The script's width, kept within one circle: a negative one draws nothing.
  const int32_t half = std::clamp(game.BBallArcDegrees, 0, kFullCircle) / 2;
  const auto start = static_cast<uint32_t>(static_cast<int32_t>(kArcMiddle) - half);
  const auto end = static_cast<uint32_t>(static_cast<int32_t>(kArcMiddle) + half);
  for (int32_t radius : kArcRadii)
    DrawCircleArc(self, &centre, start, end, static_cast<float>(radius), kArcColour.r, kArcColour.g, kArcColour.b);
}

void DrawBall(const GamePrivateData& game, const RTFVector3D& centre, uint32_t position) {
  const RTInstance rasterizer = game.rasterizer;
  BeginTexturedHudPiece(rasterizer);
  uint32_t texture = 0;
  if (FindHudSheetTexture(game, kBallSheet, &texture)) r::BindTexture(rasterizer, texture);
  DrawTurnedQuad(rasterizer,
                 TurnedRectangle{centre.x, centre.y, BallAngle(position), kBallWidth * kBallPivot,
                                 kBallHeight * -0.5f, kBallWidth, kBallHeight},
                 kBallCorners);
  EndHudPiece(rasterizer);
}

}  // namespace

RTSuccess DrawBallPortal(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const RTInstance rasterizer = game->rasterizer;
  r::EnableBlending(rasterizer, 1);
  r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  r::EnableTexturing(rasterizer, 0);
  r::EnableSmoothing(rasterizer, 1);
  DrawBackground(*game);
  const RTFVector3D centre = Centre(*game);
  RTTeskActorWedgeData& ring = game->ProblemPortals[0];
  StepWedge(ring, game->gameClock, NumberDrop::kAlways);
  DrawPortalFrame(self);
  DrawArc(self, *game, centre);
  CheckWedgeTrend(ring);
  DrawBall(*game, centre, ring.WedgePos);
  r::EnableSmoothing(rasterizer, 0);
  return kRTSuccess;
}

bool BallPortalUnder(const GamePrivateData& game, int32_t x, int32_t y) {
  // In half pixels, from the pixel's middle.
  const RTFVector3D centre = Centre(game);
  const int64_t dx = 2 * (int64_t{x} - static_cast<int64_t>(centre.x)) + 1;
  const int64_t dy = 2 * (int64_t{y} - static_cast<int64_t>(centre.y)) + 1;
  return dx * dx + dy * dy <= 4 * kReach * kReach;
}

}  // namespace tesk::game
