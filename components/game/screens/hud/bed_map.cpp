/*
 * Draws the bed map one box at a time. For each row, DrawBedMap finds the row's bed, ReadBed reads
 * its script members into a BedState once, and DrawBed picks the box's look and draws it through a
 * BedBox that holds the box's absolute rectangle. DrawBed's result tells DrawBedMap whether the
 * bed takes part in flashing, and only then may its "lastFlashTime" stamp be renewed. Flash timing
 * runs on the game clock halved, in game minutes. DrawBedMapRooms places the map at the HUD's
 * "BEDMAP_ROOMS" widget, or hands that area to the minimap hook.
 */
#include "bed_map.h"

#include <algorithm>

#include "bed_lookup.h"
#include "form_drawing.h"
#include "game_context.h"
#include "hud_box.h"
#include "hud_shapes.h"
#include "patient_list.h"
#include "widget.h"

namespace tesk::game {

namespace {

constexpr RTFColorRGB kWhite = {1.0f, 1.0f, 1.0f, 0.0f};
constexpr RTFColorRGB kBlack = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr RTFColorRGB kGrey = {0.6f, 0.6f, 0.6f, 0.0f};
constexpr int32_t kMaxSeverity = 10;
// A flashing box shows its flash fill from a quarter game minute after its stamp; the stamp is
// renewed after half a game minute.
constexpr double kFlashShows = 0.25;
// With the stamp at minute 10.0, the flash fill shows from 10.25, and after 10.5 the stamp is
// rewritten, so the normal fill returns until a quarter minute later: a half-minute cycle, on for
// its second quarter.
constexpr double kFlashRenews = 0.5;

// What a bed's script members say, read once a frame.
struct BedState {
  bool disabled;
  bool dying;  // "bDying" and "bVisuallyDying"
  bool dead;   // the user's "bIsDead"
  // A bed in use gets a black frame instead of a white one.
  bool inUse;
  bool known;  // the user's problem is diagnosed
  bool flashOn;
  bool flashDue;
  // Set only when known is true; otherwise it stays zeroed.
  RTFColorRGB severity;
};

BedState ReadBed(GamePrivateData& game, ScriptObject bed, double now) {
  BedState state{};
  const ScriptObject user = ReadObject(game, bed, u"user");
  state.disabled = NumberOrZero(game, bed, u"disabled");
  // Both flags must be set for the bed to count as dying.
  state.dying = NumberOrZero(game, bed, u"bDying") && NumberOrZero(game, bed, u"bVisuallyDying");
  state.dead = NumberOrZero(game, user, u"bIsDead");
  state.inUse = NumberOrZero(game, bed, u"inUse");
  int32_t problem = kNoProblem, severity = kNoSeverity;
  GetPatientProblem(game, user, &problem, &severity);
  // Only a severity from 0 to 10, with the user diagnosed and having a problem, gets a colour.
  state.known = severity >= 0 && severity <= kMaxSeverity && NumberOrZero(game, user, u"bDiagnosed") &&
                problem != kNoProblem;
  if (state.known) SeverityColour(severity, &state.severity);
  const bool flicker = NumberOrZero(game, bed, u"bFlicker");
  const double since = now - RealOrZero(game, bed, u"lastFlashTime");
  state.flashOn = flicker && since > kFlashShows;
  state.flashDue = flicker && since > kFlashRenews;
  return state;
}

class BedBox {
 public:
  // The box's corner is the map's corner plus the table's offset.
  BedBox(RTInstance self, int32_t x, int32_t y, const BedMapRect& rect)
      : self_(self), x_(x + rect.x), y_(y + rect.y), width_(rect.width), height_(rect.height) {}

  void Outer(const RTFColorRGB& colour) const {
    DrawHudBox(self_, x_, y_, static_cast<uint32_t>(width_), static_cast<uint32_t>(height_), &colour, 0);
  }
  void Inner(const RTFColorRGB& colour) const {
    // The fill is inset one pixel on each side: a 10×18 box gets an 8×16 fill.
    DrawHudBox(self_, x_ + 1, y_ + 1, static_cast<uint32_t>(width_ - 2), static_cast<uint32_t>(height_ - 2), &colour,
               0);
  }
  void Cross(const RTFColorRGB& colour) const {
    const float left = static_cast<float>(x_ + 1), top = static_cast<float>(y_ + 1);
    // The cross runs between the fill's corners, one pixel inside the frame.
    const float right = static_cast<float>(x_ + width_ - 1), bottom = static_cast<float>(y_ + height_ - 1);
    Line({left, top, 0, 0}, {right, bottom, 0, 0}, colour);
    Line({right, top, 0, 0}, {left, bottom, 0, 0}, colour);
  }
  // The inner box black with a white cross: a disabled bed, a dying patient's flash.
  void Struck() const {
    Inner(kBlack);
    Cross(kWhite);
  }

 private:
  void Line(const RTFVector3D& a, const RTFVector3D& b, const RTFColorRGB& colour) const {
    DrawThickLine(self_, &a, &b, 1, colour.r, colour.g, colour.b);
  }

  RTInstance self_;
  int32_t x_, y_, width_, height_;
};

// The first case of the table that applies; true when the box's flash stamp may be renewed.
bool DrawBed(GamePrivateData& game, const BedBox& box, ScriptObject bed, const BedState& state) {
  const RTFColorRGB& frame = state.inUse ? kBlack : kWhite;
  // The cases run in order, so a disabled bed hides every other state, and a dying patient with no
  // known problem is shown as dying even if marked dead.
  if (state.disabled) {
    box.Outer(kWhite);
    box.Struck();
    return false;
  }
  if (state.dying && !state.known) {
    box.Outer(kWhite);
    if (state.flashOn)
      box.Struck();
    else
      box.Inner(kGrey);
    return true;
  }
  if (state.dead) {
    box.Outer(kBlack);
    box.Inner(kGrey);
    box.Cross(kBlack);
    return false;
  }
  box.Outer(frame);
  if (!state.known) {
    box.Inner(kGrey);
    return false;
  }
  // A bed marked "bPlayerMO" shows plain white and skips the flash, yet still counts as flashing
  // for the stamp.
  if (NumberOrZero(game, bed, u"bPlayerMO"))
    box.Inner(kWhite);
  else if (!state.flashOn)
    box.Inner(state.severity);
  else if (state.dying)
    box.Struck();
  else if (NumberOrZero(game, bed, u"bUserAbandoned"))
    box.Inner(kGrey);
  else
    box.Inner(state.severity);
  // Every bed with a known problem reports true, so its stamp keeps turning even while it shows a
  // steady fill.
  return true;
}

}  // namespace

RTSuccess DrawBedMap(RTInstance self, int32_t x, int32_t y) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const BedMapRect* rects = BedMapLayout(*game);
  if (!rects) return kRTSuccess;
  // Halving the clock gives game minutes, the unit of kFlashShows and kFlashRenews.
  const double now = game->gameClock * 0.5;
  const kivo::List* beds = game->environment.lists.beds;
  // At most as many rows as the list has beds, capped at thirteen; the rows follow the table's
  // order, not the list's.
  const uint32_t count = beds ? std::min(beds->count, kBedMapRows) : 0;
  for (uint32_t row = 0; row < count; ++row) {
    ScriptObject bed = nullptr;
    // A row name that matches no bed stops the whole map, and the rows after it are not drawn.
    if (!FindBedByName(*game, kBedMapBeds[row], &bed)) return kRTFailure;
    if (!bed) continue;
    const BedState state = ReadBed(*game, bed, now);
    const bool flashes = DrawBed(*game, BedBox(self, x, y, rects[row]), bed, state);
    // The stamp is written only when the bed flashes and half a minute has passed since the last
    // stamp.
    if (flashes && state.flashDue) WriteReal(*game, bed, u"lastFlashTime", static_cast<float>(now));
  }
  return kRTSuccess;
}

RTSuccess DrawBedMapRooms(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const gui::TeskIWidget* rooms = FormWidget(game->forms.hud, u"BEDMAP_ROOMS");
  if (!rooms) return kRTSuccess;
  const int32_t x = rooms->AbsoluteX();
  const int32_t y = rooms->AbsoluteY();
  // In minimap mode without a DrawMiniMap hook, nothing is drawn there.
  if (!game->miniMapMode)
    DrawBedMap(self, x, y);
  else if (game->hudHooks.DrawMiniMap)
    game->hudHooks.DrawMiniMap(self, static_cast<float>(x), static_cast<float>(y),
                               static_cast<float>(rooms->GetWidth()), static_cast<float>(rooms->GetHeight()));
  return kRTSuccess;
}

}  // namespace tesk::game
