// The pointer over the HUD of the world's screen: the arrow over every piece that takes a press,
// hands-off, the stat bars' thirds, the named HUD controls and the skill grid's cells with their
// tips, the actor menus, the curbside, hint and boost icons at the right edge (none of the HUD's
// pieces while the script hides it); and over the conversation's backdrop.
#include <algorithm>
#include <utility>

#include "click_screens.h"
#include "edge_icons.h"
#include "form.h"
#include "form_drawing.h"
#include "game_context.h"
#include "game_methods.h"
#include "icon.h"
#include "kivo/support/format.h"
#include "minimap.h"
#include "picks.h"
#include "pointer_groups.h"
#include "screen_controls.h"
#include "stat_markers.h"

namespace tesk::game {

namespace {

constexpr int32_t kTipOffset = 10;
constexpr int32_t kStatTipRise = 20;
constexpr int32_t kGridDepth = 70;     // the grid's two rows of cells
constexpr int32_t kGridSecondRow = 34;
constexpr int32_t kGridColumns = 3;
constexpr int32_t kGridTipRise = 20;
constexpr uint32_t kTimedBoosts = 3;  // fitness boost, unfit penalty, gamers boost

// The HUD controls that show a fixed tip, and those of the prestige wings (the prestige title).
struct NamedTip {
  const char16_t* control;
  const char16_t* tip;
  bool lit;  // the control lights up under the pointer
};
constexpr NamedTip kNamedTips[] = {
    {u"SPECIALS_BUTTON", u"Specials Menu", true},  {u"INFO_BUTTON", u"Information Screens", true},
    {u"1_ICON", u"First Floor", false},           {u"2_ICON", u"Second Floor", false},
    {u"A_ICON", u"Ambulance Port", false},
};
constexpr const char16_t* kWingParts[] = {
    u"LEFT_WING_WHOLE", u"RIGHT_WING_WHOLE", u"RIGHT_FEATHER_1", u"RIGHT_FEATHER_2", u"RIGHT_FEATHER_3",
    u"RIGHT_FEATHER_4", u"LEFT_FEATHER_1",   u"LEFT_FEATHER_2",  u"LEFT_FEATHER_3",  u"LEFT_FEATHER_4"};

// The grid's cells by row and column: the specialty and its name.
struct SkillCell {
  uint32_t specialty;
  const char16_t* name;
};
constexpr SkillCell kSkillCells[2][kGridColumns] = {
    {{3, u"General Surgery"}, {1, u"Toxicology"}, {2, u"Neurosurgery"}},
    {{0, u"Cardiology"}, {4, u"Pediatrics"}, {5, u"Orthopedics"}},
};


bool Inside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  return x >= left && x < left + width && y >= top && y < top + height;
}

void LightHudIcon(const GamePrivateData& game, const char16_t* name, bool lit) {
  if (gui::TeskIcon* icon = FormIcon(game.forms.hud, name)) icon->SetHighlight(lit ? 1 : 0);
}

// The stat bars' thirds: hygiene, energy, composure. Whether the pointer is on the bars.
bool ShowStatTip(PointerMove& move) {
  GamePrivateData& game = move.game;
  const gui::TeskIWidget* marker = FormWidget(game.forms.hud, u"STAT_MARKER");
  if (!marker ||
      !Inside(move.x, move.y, marker->AbsoluteX(), marker->AbsoluteY(), marker->GetWidth(), marker->GetHeight()))
    return false;
  const HealthStats& stats = game.stats;
  const int32_t third = (move.y - marker->AbsoluteY()) * 3 / std::max(marker->GetHeight(), 1);
  std::u16string tip;
  if (third == 0)
    tip = kivo::Format(u"Hygiene: Body %u%% Hands %u%%", stats.body, stats.hands);
  else if (third == 1)
    tip = kivo::Format(u"Energy: Rest %u%% Food %u%%", stats.rest, stats.food);
  else
    tip = kivo::Format(u"Composure: %d%%", WholePercent(stats.markers[2].level));
  ShowTip(move, move.x + kTipOffset, move.y - kStatTipRise, tip.c_str());
  return true;
}

// The cell of the grid under the pointer: its flag, the grid's stamp and its tip. Whether the
// pointer is on a cell. A column past the third (a width not a multiple of 3) is the third; a grid
// narrower than three pixels has no cells.
bool HoverSkillGrid(PointerMove& move) {
  GamePrivateData& game = move.game;
  const gui::TeskIWidget* panel = FormWidget(game.forms.hud, u"MAIN_PANEL");
  const gui::TeskIWidget* grid = FormWidget(game.forms.hud, u"SKILL_GRID");
  if (!panel || !grid) return false;
  const int32_t top = game.forms.hud->GetY() + panel->GetY() + grid->GetY();
  const int32_t left = game.forms.hud->GetX() + panel->GetX() + grid->GetX();
  const int32_t cellWidth = grid->GetWidth() / kGridColumns;
  if (move.y - top >= kGridDepth || cellWidth <= 0) return false;
  const int32_t row = move.y - top > kGridSecondRow ? 1 : 0;
  const int32_t column = std::clamp((move.x - left) / cellWidth, 0, kGridColumns - 1);
  const SkillCell& cell = kSkillCells[row][column];
  game.SkillGridStamp = static_cast<float>(game.gameClock);
  game.SkillHover[cell.specialty] = 1;
  ShowToolTip(game, left, top - kGridTipRise, cell.name, 0.0f, 0);
  return true;
}

// The named controls of the HUD form; whether the pointer is on one that answers.
bool HoverHudControls(PointerMove& move) {
  GamePrivateData& game = move.game;
  const std::u16string hit = HitControl(game.forms.hud, move.x, move.y, kHoverButtons);
  if (hit.empty()) return false;
  for (const NamedTip& named : kNamedTips) {
    if (!Is(hit, named.control)) continue;
    if (named.lit) LightHudIcon(game, named.control, true);
    ShowTip(move, move.x + kTipOffset, move.y + kTipOffset * 2, named.tip);
    return true;
  }
  for (const char16_t* wing : kWingParts) {
    if (!Is(hit, wing)) continue;
    ShowTip(move, move.x + kTipOffset, move.y + kTipOffset * 2, OrEmpty(game.prestigeTitle));
    return true;
  }
  return Is(hit, u"SKILL_GRID") && HoverSkillGrid(move);
}

bool MenuHit(gui::TeskForm* menu, const PointerMove& move) {
  return !HitControl(menu, move.x, move.y, kHoverButtons).empty();
}

// An icon at the right edge as the HUD stage places it; whether the pointer is on it, with its tip.
bool HoverEdgeIcon(PointerMove& move, const EdgeIconPlace& place, const char16_t* tip) {
  gui::TeskIcon* icon = PlaceEdgeIcon(move.game, place);
  if (!icon || !icon->Mouse(0, 0, move.x, move.y, kHoverButtons)) return false;
  TakeCursor(move, kArrowCursor);
  ShowTip(move, icon->GetX(), icon->GetY() + icon->GetHeight(), tip);
  return true;
}

// The expiry of the player's boost of that name, as an "Expires at" tip; the plain text without one.
std::u16string BoostTip(GamePrivateData& game, const char16_t* text, const char16_t* boost) {
  const uint32_t count = ListCount(game, ReadList(game, game.playerObject, u"boosts"));
  for (uint32_t i = 0; i < count; ++i) {
    const ScriptObject entry = ReadObject(game, game.playerObject, u"boosts", i);
    if (ReadText(game, entry, u"name") != boost) continue;
    varno::RTVarnoConstantValue expiry{};
    if (!ReadAttribute(game, entry, u"expireTime", varno::kTypeReal, &expiry)) break;
    return ExpiresAtTip(game, text, expiry.value.real);
  }
  return OrEmpty(text);
}

bool HoverBoostIcons(PointerMove& move) {
  GamePrivateData& game = move.game;
  constexpr const char16_t* kTimedNames[kTimedBoosts] = {u"Fitness Boost", nullptr, u"Gamers Boost"};
  uint32_t index = 0;
  for (gui::TeskIcon* icon : kivo::ListItems<gui::TeskIcon>(game.lists.boostIconList)) {
    const uint32_t which = index++;
    if (which >= kTimedBoosts) break;
    if (!icon || icon->IsHidden() || !icon->Mouse(0, 0, move.x, move.y, kHoverButtons)) continue;
    const std::u16string tip =
        kTimedNames[which] ? BoostTip(game, icon->GetToolTip(), kTimedNames[which]) : OrEmpty(icon->GetToolTip());
    TakeCursor(move, kArrowCursor);
    ShowTip(move, icon->GetX(), icon->GetY() + icon->GetHeight(), tip.c_str());
    return true;
  }
  return false;
}

// The HUD's own pieces under the pointer: the arrow over its mouse-over region, the stat bars' and
// the named controls' tips (which end the move), the minimap's hover and the icons at the right
// edge (which end it too).
StepResult HoverHudPieces(PointerMove& move) {
  GamePrivateData& game = move.game;
  gui::TeskIWidget* region = FormWidget(game.forms.hud, u"MOUSEOVER_REGION");
  const gui::TeskIWidget* regionParent = region ? region->GetParent() : nullptr;
  if (region && regionParent && !move.handled &&
      region->HitTest(regionParent->AbsoluteX(), regionParent->AbsoluteY(), move.x, move.y))
    TakeCursor(move, kArrowCursor);
  if (ShowStatTip(move) || HoverHudControls(move)) return kRTSuccess;
  if (game.miniMapMode) UpdateMiniMapHover(move.self, static_cast<float>(move.x), static_cast<float>(move.y));
  const kivo::List* requests = game.lists.curbsideList;
  if (requests && requests->count && HoverEdgeIcon(move, kCurbsideIcon, u"Incoming Curbside Request"))
    return kRTSuccess;
  if (game.lists.hintList && game.lists.hintList->count && HoverEdgeIcon(move, kHintIcon, u"Hint"))
    return kRTSuccess;
  if (HoverBoostIcons(move)) return kRTSuccess;
  return kGoOn;
}

// The prop the last move marked is no longer under the pointer; 0 when its flag cannot be written.
RTSuccess ForgetHoveredProp(GamePrivateData& game) {
  if (!game.hoveredProp) return kRTSuccess;
  const std::optional<ScriptObject> object = BoundObject(game.hoveredProp);
  Release(game.hoveredProp);
  if (object && *object && !WriteFlag(game, *object, u"bMouseOver", false)) return kRTFailure;
  return kRTSuccess;
}

}  // namespace

StepResult PointerOverHudPieces(PointerMove& move) {
  GamePrivateData& game = move.game;
  // HudUnder and WorldClicksEndAt find nothing while the script hides the HUD.
  if (game.ScreenMode == ScreenWorld && !move.handled &&
      (HudUnder(move.self, game, move.x, move.y) || WorldClicksEndAt(game, move.x, move.y)))
    TakeCursor(move, kArrowCursor);
  return kGoOn;
}

StepResult PointerOverHud(PointerMove& move) {
  GamePrivateData& game = move.game;
  if (game.ScreenMode != ScreenWorld) return kGoOn;
  if (game.playerObject && NumberOrZero(game, game.playerObject, u"bHandsOff")) TakeCursor(move, kHandsOffCursor);
  std::fill(std::begin(game.SkillHover), std::end(game.SkillHover), 0u);
  // The buttons go dark here; the one under the pointer lights again below.
  LightHudIcon(game, u"INFO_BUTTON", false);
  LightHudIcon(game, u"SPECIALS_BUTTON", false);
  for (auto [open, menu] : {std::pair{game.doctorMenuOpen, game.forms.doctorMenu},
                            std::pair{game.patientMenuOpen, game.forms.patientMenu}})
    if (open && MenuHit(menu, move)) TakeCursor(move, kArrowCursor);
  if (!game.hudHidden)
    if (const StepResult ended = HoverHudPieces(move)) return ended;
  if (!ForgetHoveredProp(game)) return kRTFailure;
  return kGoOn;
}

StepResult PointerOverConversation(PointerMove& move) {
  if (move.game.ScreenMode != ScreenConversation) return kGoOn;
  if (Is(HitControl(move.game.forms.conversationHud, move.x, move.y, kHoverButtons), u"CONV_BG"))
    TakeCursor(move, kArrowCursor);
  return kGoOn;
}

}  // namespace tesk::game
