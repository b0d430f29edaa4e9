// The rows after the lists: the timer, the rooms with dropped lights, the gym's outlines, the
// conversation HUD's state and the player's standing. A problem record (B33) is save_io.h's.
#include "environment.h"
#include "game_context.h"
#include "hud_state.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/timer/timer_calls.h"
#include "map_toggle.h"
#include "form_drawing.h"
#include "save_io.h"
#include "save_rows.h"

namespace tesk::game {

namespace {

// The least one saved room name takes in the stream, so StreamReadCount can refuse a count that
// the bytes left cannot hold.
constexpr uint32_t kSmallestNameBytes = 4;
// A loaded star count must be below this; 5 or more is stored as 0.
constexpr uint32_t kStarStates = 5;
// Bounds of the clamp on a loaded time dilation: a saved 0.25 becomes 1.0 and a saved 64 becomes
// 32.
constexpr double kSlowestDilation = 1.0;
constexpr double kFastestDilation = 32.0;

// The conversation mode is kept when the game goes back to the conversation once the screens the
// save was made from close.
bool ReturnsToConversation(const GamePrivateData& game) {
  // True while the conversation itself is shown, or while the save screen is open directly over
  // it.
  if (game.ScreenMode == ScreenConversation || game.previousScreenMode == ScreenConversation) return true;
  // The save screen was opened over the in-game menu, and that menu paused a conversation.
  return game.previousScreenMode == ScreenGameMenu && game.menuReturnScreenMode == ScreenConversation;
}

}  // namespace

// A game without a timer fails the save rather than leaving the row out.
bool WriteTimer(SaveContext& save) {
  return save.game.timer && kivo::timer::StreamOut(save.game.timer, kivo::component::kStreamWhole, save.stream);
}

bool ReadTimer(SaveContext& load) {
  uint32_t ticks = 0;
  // A check reads the timer's stream into a local tick count, so the running timer is left
  // untouched.
  if (load.checking) return kivo::timer::ReadStream(load.stream, &ticks);
  return load.game.timer && kivo::timer::StreamIn(load.game.timer, kivo::component::kStreamWhole, load.stream);
}

bool WriteDroppedRooms(SaveContext& save) {
  if (!save.Has(kSaveDroppedRooms)) return true;
  kivo::List* rooms = save.game.droppedRoomList;
  // A missing list is written as count 0, which the loop then matches by writing nothing.
  if (!kivo::StreamWriteUInt(save.stream, rooms ? rooms->count : 0)) return false;
  for (RTInstance room : kivo::ListItems<RTInstanceRecord>(rooms)) {
    char16_t* name = nullptr;
    // The name is freed whether or not it was written, and a room whose name cannot be fetched
    // fails the row.
    const bool written = kivo::component::GetName(room, &name) && kivo::StreamWriteWString(save.stream, name);
    Core().ArrayFree(nullptr, name);
    if (!written) return false;
  }
  return true;
}

// Each room's lights are dropped again by its name; a room the environment lacks is reported by
// the drop and the row goes on.
bool ReadDroppedRooms(SaveContext& load) {
  if (!load.Has(kSaveDroppedRooms)) return true;
  uint32_t count = 0;
  // Refuses a count that, at 4 bytes per name, is larger than the stream can still hold.
  if (!kivo::StreamReadCount(load.stream, kSmallestNameBytes, &count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    char16_t* name = nullptr;
    if (!kivo::StreamReadWStringBounded(load.stream, kSavedNameUnits, &name)) return false;
    // A null name drops nothing, and a check never drops lights.
    if (name && !load.checking) DropRoomLightsByName(load.self, name);
    Core().ArrayFree(nullptr, name);
  }
  return true;
}

bool WriteGymOutlines(SaveContext& save) {
  return !save.Has(kSaveGymOutlines) || kivo::StreamWriteByte(save.stream, save.game.environment.gymOutlinesOn);
}

bool ReadGymOutlines(SaveContext& load) {
  if (!load.Has(kSaveGymOutlines)) return true;
  uint32_t on = 0;
  if (!kivo::StreamReadByte(load.stream, &on)) return false;
  // Any nonzero byte turns the outlines on.
  if (!load.checking) SetGymOutlines(load.self, on ? 1 : 0);
  return true;
}

bool WriteConversationState(SaveContext& save) {
  GamePrivateData& game = save.game;
  RTInstance s = save.stream;
  // Order is menu flags, then dilation, then the conversation row; each is present only when its
  // flag is set, and ReadConversationState takes them in the same order.
  if (save.Has(kSaveMenuFlags) &&
      (!kivo::StreamWriteByte(s, game.captureDogPanel) || !kivo::StreamWriteByte(s, game.toxicOption)))
    return false;
  // The double dilation is narrowed to a float for the file.
  if (save.Has(kSaveDilation) && !kivo::StreamWriteFloat(s, static_cast<float>(game.timeDilation))) return false;
  if (!save.Has(kSaveConversation)) return true;
  if (!kivo::StreamWriteUInt(s, game.ProblemCount)) return false;
  SaveFieldWriter writer{s};
  // Past the three records the third stands for every further one.
  for (uint32_t i = 0; i < game.ProblemCount; ++i)
    if (!VisitProblem(writer, game.ProblemPortals[std::min(i, kProblemPortalCount - 1)])) return false;
  return kivo::StreamWriteByte(s, ReturnsToConversation(game) ? 1 : 0) &&
         kivo::StreamWriteUInt(s, static_cast<uint32_t>(game.Disposition)) &&
         kivo::StreamWriteByte(s, game.miniMapMode);
}

bool ReadConversationState(SaveContext& load) {
  GamePrivateData& game = load.game;
  RTInstance s = load.stream;
  // Starts from the current values, so a file without the menu-flags row stores them back
  // unchanged.
  uint32_t menuFlags[2] = {game.captureDogPanel, game.toxicOption};
  if (load.Has(kSaveMenuFlags) && (!kivo::StreamReadByte(s, &menuFlags[0]) || !kivo::StreamReadByte(s, &menuFlags[1])))
    return false;
  float dilation = static_cast<float>(game.timeDilation);
  // The four bytes are checked as present before the float is read.
  if (load.Has(kSaveDilation) && (!kivo::StreamHolds(s, 4) || !kivo::StreamReadFloat(s, &dilation))) return false;
  if (!load.checking) {
    game.captureDogPanel = menuFlags[0];
    game.toxicOption = menuFlags[1];
    if (load.Has(kSaveDilation))
      game.timeDilation = std::clamp(static_cast<double>(dilation), kSlowestDilation, kFastestDilation);
  }
  if (!load.Has(kSaveConversation)) return true;
  uint32_t count = 0;
  if (!kivo::StreamReadCount(s, kProblemRecordBytes, &count)) return false;
  // Records past the third all land in slot 2, so the last one read wins there; for count 5,
  // record 4 ends in slot 2.
  RTTeskActorWedgeData records[kProblemPortalCount] = {game.ProblemPortals[0], game.ProblemPortals[1],
                                                       game.ProblemPortals[2]};
  SaveFieldReader reader{s};
  for (uint32_t i = 0; i < count; ++i)
    if (!VisitProblem(reader, records[std::min(i, kProblemPortalCount - 1)])) return false;
  uint32_t conversation = 0;
  int32_t disposition = 0;
  uint32_t mapMode = 0;
  if (!reader.Byte(conversation) || !reader.I32(disposition) || !reader.Byte(mapMode)) return false;
  // A check has read the whole row and stops before anything is stored.
  if (load.checking) return true;
  std::copy(std::begin(records), std::end(records), game.ProblemPortals);
  // The count is stored as read, so it can be above three, matching what WriteConversationState
  // wrote.
  game.ProblemCount = count;
  if (conversation) {
    // The form is placed only when it exists, but the mode is set to the conversation either way.
    if (game.forms.conversationHud) PlaceBottomForm(game, game.forms.conversationHud);
    game.ScreenMode = ScreenConversation;
    SetupConversationButtons(game, false);
  } else {
    game.ScreenMode = ScreenWorld;
  }
  SetDispositionC(game, disposition);
  // The saved view is switched to as the map's title strip switches: only when another view is
  // shown. The game's first bed view keeps the floor labels that a switch to the beds hides.
  if ((mapMode != 0) != (game.miniMapMode != 0)) ShowMapView(load.self, game, mapMode != 0);
  return true;
}

bool WriteStanding(SaveContext& save) {
  const GamePrivateData& game = save.game;
  RTInstance s = save.stream;
  // Each part is written only when its flag is set, in the order ReadStanding reads them.
  return (!save.Has(kSaveExperience) ||
          (kivo::StreamWriteUInt(s, game.prestige) && kivo::StreamWriteUInt(s, game.expStars.level) &&
           kivo::StreamWriteUInt(s, game.expStars.stars))) &&
         (!save.Has(kSaveNextEpisode) || kivo::StreamWriteByte(s, game.menus.talk.nextEpisode));
}

bool ReadStanding(SaveContext& load) {
  GamePrivateData& game = load.game;
  RTInstance s = load.stream;
  uint32_t prestige = 0, level = 0, stars = 0, nextEpisode = 0;
  if (load.Has(kSaveExperience) &&
      (!kivo::StreamReadUInt(s, &prestige) || !kivo::StreamReadUInt(s, &level) || !kivo::StreamReadUInt(s, &stars)))
    return false;
  // All fields are read into locals first, so a short stream fails before anything changes.
  if (load.Has(kSaveNextEpisode) && !kivo::StreamReadByte(s, &nextEpisode)) return false;
  if (load.checking) return true;
  if (load.Has(kSaveExperience)) {
    SetPrestigeC(load.self, prestige);
    game.expStars.level = level;
    // An out-of-range count is reset, so a saved 7 stars becomes 0.
    game.expStars.stars = stars < kStarStates ? stars : 0;
  }
  // The flag also goes into the load context, where code after this row can see it.
  if (load.Has(kSaveNextEpisode)) load.nextEpisode = game.menus.talk.nextEpisode = nextEpisode;
  return true;
}

}  // namespace tesk::game
