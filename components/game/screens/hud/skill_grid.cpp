#include "skill_grid.h"

#include <algorithm>

#include "exp_bar_rows.h"
#include "form.h"
#include "form_drawing.h"
#include "game_context.h"
#include "gui_skin.h"
#include "hud_icons.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/numeric.h"
#include "master_glyphs.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

constexpr uint32_t kToxicology = 1;
constexpr double kLookSeconds = 1.0;

// The pixel constants of a layout: the digits' offset and the rows' distances below the grid.
struct GridLayout {
  int32_t numberOffset;
  int32_t topRow;
  int32_t bottomRow;
};
constexpr GridLayout kLayout800 = {-18, 19, 20};
constexpr GridLayout kLayoutOther = {-15, 23, 22};

// A cell's place in the grid: its column (0 to 2) and row (0 top), and its widgets.
struct SkillCell {
  uint32_t specialty;
  int32_t column;
  int32_t row;
  const char16_t* cell;
  const char16_t* frame;
};
// In drawing order.
constexpr SkillCell kCells[] = {
    {1, 1, 0, u"SKILL_TOXIC", u"PORTAL_SKILLS_TOXI"}, {2, 2, 0, u"SKILL_NEURO", u"PORTAL_SKILLS_NEUR"},
    {3, 0, 0, u"SKILL_GENSUR", u"PORTAL_SKILLS_GSUR"}, {0, 0, 1, u"SKILL_CARDIO", u"PORTAL_SKILLS_CARD"},
    {4, 1, 1, u"SKILL_PEDIA", u"PORTAL_SKILLS_PEDI"}, {5, 2, 1, u"SKILL_ORTHO", u"PORTAL_SKILLS_ORTH"},
};
// How far above its number's anchor a bar starts, by row.
constexpr int32_t kBarRise[] = {20, 19};

// The bar's sprites: the cap (drawn again upside down at the bottom), the track and the fill.
struct BarLook {
  int32_t height;
  int32_t cap, track, fill;
  int32_t fillEnd;  // the fill stops this many rows above the bottom cap's row
};
constexpr BarLook kBar = {25, 114, 115, 116, 0};
constexpr BarLook kHoveredBar = {30, 111, 112, 113, 1};

struct GridOrigin {
  int32_t x, y;
  int32_t columnStep, rowStep;
};

// The grid's screen origin and steps from "MAIN_PANEL" and "SKILL_GRID"; false without them.
bool FindGrid(const GamePrivateData& game, GridOrigin* origin) {
  const gui::TeskForm* form = game.forms.hud;
  const gui::TeskIWidget* panel = FormWidget(form, u"MAIN_PANEL");
  const gui::TeskIWidget* grid = FormWidget(form, u"SKILL_GRID");
  if (!panel || !grid) return false;
  *origin = {form->GetX() + panel->GetX() + grid->GetX(), form->GetY() + panel->GetY() + grid->GetY(),
             grid->GetWidth() / 3 + 3, grid->GetHeight() / 3};
  return true;
}

// The cell's anchor, as the 32-bit floats the layout gives.
void CellAnchor(const GridOrigin& grid, const GridLayout& layout, const SkillCell& cell, float* x, float* y) {
  const int32_t columnX[] = {4, grid.columnStep, 2 * grid.columnStep - 5};
  *x = static_cast<float>(grid.x + columnX[cell.column]);
  *y = static_cast<float>(cell.row == 0 ? grid.y + layout.topRow : grid.y + grid.rowStep + layout.bottomRow);
}

// The cell's frame template moved over the cell with 3 pixels to spare on every side, and drawn.
void DrawHoverFrame(const GamePrivateData& game, const SkillCell& cell) {
  const gui::TeskIWidget* widget = FormWidget(game.forms.hud, cell.cell);
  gui::TeskIcon* frame = MasterGlyph(game, cell.frame);
  if (!widget || !widget->GetParent() || !frame) return;
  const gui::TeskIWidget* parent = widget->GetParent();
  const gui::TeskForm* form = game.forms.hud;
  frame->SetY(form->GetY() + parent->GetY() + widget->GetY() - 3);
  frame->SetX(form->GetX() + parent->GetX() + widget->GetX() - 3);
  frame->SetWidth(widget->GetWidth() + 6);
  frame->SetHeight(widget->GetHeight() + 6);
  if (cell.specialty == kToxicology) r::EnableLighting(game.rasterizer, 0);
  frame->Draw(0, 0, game.rasterizer);
}

// The skill number: 10 as the cells 1 and 0, ten pixels apart; anything else as one cell.
void DrawSkillNumber(RTInstance self, const GamePrivateData& game, uint32_t specialty, int32_t x, int32_t y,
                     int32_t offset) {
  const auto draw = game.hudHooks.DrawNumber;
  if (!draw) return;
  const int32_t number = game.skills.numbers[specialty];
  const int32_t style = game.skills.styles[specialty];
  if (number == 10) {
    draw(self, 1, style, x - 10, y, offset);
    draw(self, 0, style, x, y, offset);
    return;
  }
  draw(self, number, style, x, y, offset);
}

void DrawCell(RTInstance self, GamePrivateData& game, const GridOrigin& grid, const GridLayout& layout,
              const SkillCell& cell) {
  float x = 0.0f, y = 0.0f;
  CellAnchor(grid, layout, cell, &x, &y);
  const uint32_t hovered = game.SkillHover[cell.specialty];
  if (hovered) DrawHoverFrame(game, cell);
  const int32_t left = kivo::FloatToInt<int32_t>(x);
  if (game.SkillGridExpMode == 0) {
    DrawSkillNumber(self, game, cell.specialty, left, kivo::FloatToInt<int32_t>(y), layout.numberOffset);
    return;
  }
  DrawSpecialtyExpBar(self, left, kivo::FloatToInt<int32_t>(y - static_cast<float>(kBarRise[cell.row])),
                      cell.specialty, hovered);
}

}  // namespace

RTSuccess DrawSkillGrid(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game || game->BBallScoreboardShown) return kRTSuccess;
  const GridLayout& layout = gui::GetSkinVariant() == kSkinVariant800 ? kLayout800 : kLayoutOther;
  GridOrigin grid{};
  if (FindGrid(*game, &grid))
    for (const SkillCell& cell : kCells) DrawCell(self, *game, grid, layout, cell);
  if (game->gameClock - static_cast<double>(game->SkillGridStamp) > kLookSeconds && game->SkillGridExpMode == 0) {
    game->SkillGridExpMode = 1;
    RaisePlayerEvent(*game, u"OnBLI");
  }
  return kRTSuccess;
}

RTSuccess DrawSpecialtyExpBar(RTInstance self, int32_t x, int32_t y, uint32_t specialty, uint32_t hovered) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const BarLook& bar = hovered ? kHoveredBar : kBar;
  const int32_t experience = NumberOrZero(*game, game->playerObject, u"expSpecific", specialty);
  const ExpBarRows rows = SpecialtyExpBarRows(experience, bar.height);
  constexpr int32_t kFirstRow = 3;
  DrawHudIcon(self, bar.cap, x, y, 0, kHudIconUpright);
  for (int32_t row = kFirstRow; row < rows.empty; ++row) DrawHudIcon(self, bar.track, x, y + row, 0, kHudIconUpright);
  for (int32_t row = std::max(rows.empty, kFirstRow); row < bar.height - bar.fillEnd; ++row) {
    DrawHudIcon(self, bar.track, x, y + row, 0, kHudIconUpright);
    DrawHudIcon(self, bar.fill, x, y + row, 0, kHudIconUpright);
  }
  DrawHudIcon(self, bar.cap, x, y + bar.height, 0, kHudIconUpsideDown);
  return kRTSuccess;
}

}  // namespace tesk::game
