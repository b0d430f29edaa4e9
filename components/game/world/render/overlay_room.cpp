#include "overlay_room.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "edge_icons.h"
#include "edict_rows.h"
#include "hud_state.h"
#include "patient_bar.h"
#include "patient_strip.h"
#include "screen_forms.h"

namespace tesk::game {

namespace {

int32_t Right(const ScreenBox& box) { return box.x + box.width; }
int32_t Bottom(const ScreenBox& box) { return box.y + box.height; }

bool Holds(const ScreenBox& room, const ScreenBox& box) {
  return room.x <= box.x && Right(box) <= Right(room) && room.y <= box.y && Bottom(box) <= Bottom(room);
}

// The patient bar's columns: its patients' strip and the free newbies' strip right of it.
std::pair<int32_t, int32_t> BarColumns(const GamePrivateData& game) {
  const PatientStrip strip = StripLayout(game);
  const int32_t newbies = FreeNewbies(game);
  if (newbies == 0) return {strip.left, strip.rightEnd};
  return {strip.left, std::max(strip.rightEnd, NewbieStripLeft(strip) + kStripCell * newbies)};
}

// The room as rectangles whose union it is: below the bar's reach, and left and right of the bar up
// to the screen's top (one piece when the bar is empty).
std::vector<ScreenBox> WorldRoom(const GamePrivateData& game) {
  const int32_t left = EdictRowsRight(game);
  const int32_t right = static_cast<int32_t>(game.screenWidth) - kRightColumnWidth;
  const int32_t bottom = SubtitleBoxTop(game);
  const auto [barLeft, barRight] = BarColumns(game);
  if (barRight <= barLeft) return {{left, 0, right - left, bottom}};
  return {{left, kPatientBarReach, right - left, bottom - kPatientBarReach},
          {left, 0, barLeft - left, bottom},
          {barRight, 0, right - barRight, bottom}};
}

// The nearest place for the box inside one of the rooms that meets none of the taken boxes. The
// nearest lies where the box stands or against the edges of the rooms and of the taken boxes, so
// those are the places tried.
std::optional<ScreenBox> Nearest(const ScreenBox& box, std::span<const ScreenBox> rooms,
                                 std::span<const ScreenBox> taken) {
  std::vector<int32_t> xs = {box.x}, ys = {box.y};
  for (const ScreenBox& room : rooms) {
    xs.insert(xs.end(), {room.x, Right(room) - box.width});
    ys.insert(ys.end(), {room.y, Bottom(room) - box.height});
  }
  for (const ScreenBox& other : taken) {
    xs.insert(xs.end(), {other.x - box.width, Right(other)});
    ys.insert(ys.end(), {other.y - box.height, Bottom(other)});
  }
  std::optional<ScreenBox> best;
  int64_t bestDistance = 0;
  for (const int32_t x : xs)
    for (const int32_t y : ys) {
      const ScreenBox place{x, y, box.width, box.height};
      if (std::none_of(rooms.begin(), rooms.end(), [&](const ScreenBox& room) { return Holds(room, place); }) ||
          std::any_of(taken.begin(), taken.end(), [&](const ScreenBox& other) { return Meets(place, other); }))
        continue;
      const int64_t dx = x - box.x, dy = y - box.y;
      const int64_t distance = dx * dx + dy * dy;
      if (!best || distance < bestDistance) {
        best = place;
        bestDistance = distance;
      }
    }
  return best;
}

}  // namespace

bool ScreenStandsOverWorld(const GamePrivateData& game) {
  const ScreenFormRow* chosen[kMaxChosenForms];
  for (FormStage stage : {FormStage::kScreens, FormStage::kHud, FormStage::kHudEnd}) {
    const size_t count = SelectScreenForms(stage, game.ScreenMode, game.previousScreenMode, game.antidoteOpen, chosen);
    // A row without its form draws nothing: no screen stands there.
    for (size_t i = 0; i < count; ++i)
      if (game.forms.*(chosen[i]->form)) return true;
  }
  return false;
}

ScreenBox PlaceInWorldRoom(const GamePrivateData& game, const ScreenBox& box, std::span<const ScreenBox> taken) {
  const std::vector<ScreenBox> room = WorldRoom(game);
  const ScreenBox screen{0, 0, static_cast<int32_t>(game.screenWidth), static_cast<int32_t>(game.screenHeight)};
  if (std::optional<ScreenBox> free = Nearest(box, room, taken)) return *free;
  if (std::optional<ScreenBox> inRoom = Nearest(box, room, {})) return *inRoom;
  return Nearest(box, std::span<const ScreenBox>(&screen, 1), {}).value_or(box);
}

}  // namespace tesk::game
