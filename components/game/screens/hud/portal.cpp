#include "portal.h"

#include "ball_portal.h"
#include "form_drawing.h"
#include "hud_icons.h"
#include "hud_quads.h"
#include "kivo/rasterizer/noted_piece.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/numeric.h"
#include "portal_rings.h"
#include "widget.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

// Places and sizes are the 800-wide layout's or the 1024-wide one's; the 640-wide layout, which has
// none of its own, takes the 1024-wide ones.
constexpr uint8_t kBasketballMode = 27;
constexpr double kAnimationStepSeconds = 0.05;
constexpr int32_t kDigitStyle = 10;
constexpr int32_t kDefaultPlace = -1;
constexpr int32_t kSmallIconChange = -30;
constexpr uint32_t kGrowFromSwap = 10;  // swap steps 1-9 shrink the old icon, 10-19 grow the new one
constexpr uint32_t kSwapEnd = 20;
constexpr uint32_t kPopPeak = 5;  // pop steps 1-5 grow, 6-11 shrink
constexpr uint32_t kPopEnd = 12;
constexpr float kSmallPortalSpacing = 90.0f;
constexpr float kSmallPortalHalfSpan = 45.0f;

int32_t Trunc(double value) { return kivo::FloatToInt<int32_t>(value); }

float HalfWidth(const GamePrivateData& game) { return static_cast<float>(game.screenWidth) * 0.5f; }
float Height(const GamePrivateData& game) { return static_cast<float>(game.screenHeight); }

// An animation counter steps when more than 0.05 s passed since its last step.
void StepAnimation(const GamePrivateData& game, uint32_t& counter, float& stamp) {
  if (counter == 0 || !(game.gameClock - static_cast<double>(stamp) > kAnimationStepSeconds)) return;
  ++counter;
  stamp = static_cast<float>(game.gameClock);
}

// Where the default problem icon lies on each layout (the screen's half width less a, its height
// less b), how a size change of -30 moves it on the 1024-wide layout and how much larger than its
// sprite it is drawn: the question mark's square sprite is 10 pixels smaller than the other
// problems' pictures, and drawn as large as they are it fills its disc as they fill theirs, in the
// large portal and the small ones at both widths.
struct ProblemIconRow {
  uint32_t shown;
  int32_t icon;
  int32_t a800, b800;
  int32_t a1024, b1024;
  int32_t dx, dy;
  int32_t grow;
};

constexpr ProblemIconRow kProblemIcons[] = {
    {1, 37, 19, 102, 34, 116, 1, 5, 0},  {2, 19, 22, 109, 34, 124, 0, -2, 0}, {3, 31, 22, 109, 37, 120, -2, 0, 0},
    {4, 21, 22, 109, 37, 120, -2, 0, 0}, {5, 36, 22, 109, 35, 120, 2, 3, 0},  {6, 20, 22, 109, 37, 120, 0, 0, 0},
    {9, 26, 20, 107, 35, 122, 0, 0, 10},
};

const ProblemIconRow* ProblemIconOf(uint32_t shown) {
  for (const ProblemIconRow& row : kProblemIcons)
    if (row.shown == shown) return &row;
  return nullptr;
}

// A template of the master icons put at the HUD panel's widget of the same name, moved by (dx, dy),
// and drawn; the recording names it as that widget, whose layout marks it keeps.
void DrawTemplateAtHudWidget(const GamePrivateData& game, const char16_t* name, int32_t dx, int32_t dy) {
  gui::TeskIWidget* icon = FormWidget(game.forms.icons, name);
  const gui::TeskIWidget* place = FormWidget(game.forms.hud, name);
  if (!icon || !place) return;
  const r::NotedPiece piece(game.rasterizer, name);
  icon->SetX(place->AbsoluteX() + dx);
  icon->SetY(place->AbsoluteY() + dy);
  icon->Draw(0, 0, game.rasterizer);
}

void DrawLargePortal(RTInstance self, GamePrivateData& game) {
  r::EnableLighting(game.rasterizer, 0);
  r::EnableDepthTest(game.rasterizer, 0);
  DrawTemplateAtHudWidget(game, u"COLOR_WHEEL", 0, 0);
  r::EnableLighting(game.rasterizer, 1);
  r::EnableDepthTest(game.rasterizer, 1);
  DrawMainPortalWedges(self);
  DrawProblemIcon(self, 0, 0, kDefaultPlace, game.ProblemPortals[0]);
  RenderPortalNumber(self, 0, 0, &game.ProblemPortals[0]);
}

struct SmallPortalPlace {
  int32_t x, y;
};

// Two portals side by side 90 pixels apart; three with the first centred 68 pixels above.
void DrawSmallPortals(RTInstance self, GamePrivateData& game, uint32_t count) {
  DrawPortalFrame(self);
  const int32_t radius = SkinIs800() ? 30 : 37;
  const float fx = HalfWidth(game) - kSmallPortalHalfSpan;
  const float fy = Height(game) - (count == 2 ? 118.0f : 100.0f);
  const SmallPortalPlace left = {Trunc(fx), Trunc(fy)}, right = {Trunc(fx + kSmallPortalSpacing), Trunc(fy)};
  const SmallPortalPlace places[2][3] = {
      {left, right, {}},
      {{static_cast<int32_t>(game.screenWidth / 2), Trunc(fy - 68.0f)}, right, left}};
  for (uint32_t i = 0; i < count; ++i) {
    const SmallPortalPlace& at = places[count - 2][i];
    const auto x = static_cast<uint32_t>(at.x), y = static_cast<uint32_t>(at.y);
    DrawMiniWedge(self, x, y, radius, &game.ProblemPortals[i]);
    RenderPortalNumber(self, x, y, &game.ProblemPortals[i]);
  }
}

struct NumberPlace {
  int32_t x, y;
  int32_t sizeChange;
  int32_t spacing;  // between the 1 and the 0 of a 10
};

NumberPlace PlaceNumber(const GamePrivateData& game, uint32_t centreX, uint32_t centreY, int32_t number) {
  const bool ten = number == 10;
  if (centreX != 0 || centreY != 0)
    return {static_cast<int32_t>(centreX - 10u), static_cast<int32_t>(centreY - 10u), SkinIs800() ? -14 : -8, 20};
  if (SkinIs800())
    return {Trunc(HalfWidth(game) - (ten ? 18.0f : 11.0f)), Trunc(Height(game) - 154.0f), -8, 18};
  return {Trunc(HalfWidth(game) - (ten ? 26.0f : 16.0f)), Trunc(Height(game) - 175.0f), 0, 26};
}

// The pop's growth in pixels: up by one a step to 6, then back; 0 ends the pop.
int32_t PopGrowth(uint32_t& anim) {
  if (anim >= 1 && anim <= kPopPeak) return static_cast<int32_t>(anim);
  if (anim > kPopPeak && anim < kPopEnd) return static_cast<int32_t>(kPopEnd - anim);
  anim = 0;
  return 0;
}

}  // namespace

RTSuccess DrawPortal(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  if (game->ScreenMode == kBasketballMode) return DrawBallPortal(self);
  if (game->ProblemCount == 1)
    DrawLargePortal(self, *game);
  else if (game->ProblemCount == 2 || game->ProblemCount == 3)
    DrawSmallPortals(self, *game, game->ProblemCount);
  return kRTSuccess;
}

RTSuccess DrawPortalFrame(RTInstance self) {
  const GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  r::EnableLighting(game->rasterizer, 0);
  r::EnableDepthTest(game->rasterizer, 0);
  DrawTemplateAtHudWidget(*game, u"PORTAL_FRAME", 1, 1);
  r::EnableLighting(game->rasterizer, 1);
  r::EnableDepthTest(game->rasterizer, 1);
  return kRTSuccess;
}

RTSuccess DrawProblemIcon(RTInstance self, int32_t x, int32_t y, int32_t sizeChange, RTTeskActorWedgeData& portal) {
  const GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  if (portal.ProblemAnim >= kGrowFromSwap) portal.ShownProblem = portal.Problem;
  StepAnimation(*game, portal.ProblemAnim, portal.ProblemAnimTime);
  if (portal.ShownProblem == 0) {
    if (portal.ProblemAnim == 0) return kRTSuccess;
    // A first icon only grows in.
    portal.ProblemAnim = kGrowFromSwap;
    portal.ShownProblem = portal.Problem;
  }
  const bool is800 = SkinIs800();
  int32_t icon = 0;
  int32_t grow = 0;
  const int32_t restChange = is800 ? kSmallIconChange : 0;
  if (const ProblemIconRow* row = ProblemIconOf(portal.ShownProblem)) {
    icon = row->icon;
    grow = row->grow;
    if (sizeChange == kDefaultPlace) {
      x = Trunc(HalfWidth(*game) - static_cast<float>(is800 ? row->a800 : row->a1024));
      y = Trunc(Height(*game) - static_cast<float>(is800 ? row->b800 : row->b1024));
    } else if (sizeChange == kSmallIconChange && !is800) {
      x = Moved(x, row->dx);
      y = Moved(y, row->dy);
    }
  }
  if (sizeChange == kDefaultPlace) sizeChange = 0;
  if (sizeChange == 0) sizeChange = restChange;
  sizeChange += grow;
  const uint32_t anim = portal.ProblemAnim;
  if (anim >= 1 && anim < kSwapEnd) {
    // The old icon shrinks toward its centre, then the new one grows back from 10 pixels small.
    const int32_t shrink = static_cast<int32_t>(anim < kGrowFromSwap ? anim : kSwapEnd - anim);
    DrawHudIcon(self, icon, Trunc(x + shrink * 0.5), Trunc(y + shrink * 0.5), sizeChange - shrink, kHudIconUpright);
    return kRTSuccess;
  }
  portal.ProblemAnim = 0;
  portal.ShownProblem = portal.Problem;
  DrawHudIcon(self, icon, x, y, sizeChange, kHudIconUpright);
  return kRTSuccess;
}

RTSuccess RenderPortalNumber(RTInstance self, uint32_t aCenterX, uint32_t aCenterY, RTTeskActorWedgeData* apWedgeInfo) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !apWedgeInfo) return kRTSuccess;
  RTTeskActorWedgeData& portal = *apWedgeInfo;
  if (portal.PortalNumber != portal.ShownNumber) {
    portal.NumberAnim = 1;
    portal.ShownNumber = portal.PortalNumber;
  }
  const NumberPlace at = PlaceNumber(*game, aCenterX, aCenterY, portal.PortalNumber);
  StepAnimation(*game, portal.NumberAnim, portal.NumberTime);
  const int32_t k = PopGrowth(portal.NumberAnim);
  const auto draw = game->hudHooks.DrawNumber;
  if (!draw) return kRTSuccess;
  // Half the growth to the left and up keeps the digits centred. A 10 is its two digits, a spacing
  // apart, and nothing under them: the digit strip's own cell for 10 would lie beneath the 1 and the
  // 0 as a second number.
  const int32_t x = Trunc(at.x - k * 0.5), y = Trunc(at.y - k * 0.5);
  if (portal.PortalNumber != 10) {
    draw(self, portal.PortalNumber, kDigitStyle, x, y, at.sizeChange + k);
    return kRTSuccess;
  }
  draw(self, 1, kDigitStyle, x, y, at.sizeChange + k);
  draw(self, 0, kDigitStyle, Trunc(at.x - k * 0.5 + at.spacing), y, at.sizeChange + k);
  return kRTSuccess;
}

}  // namespace tesk::game
