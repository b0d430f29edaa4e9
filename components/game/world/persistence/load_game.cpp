// Loading a saved game. The file is read whole, its magic, version and checksum checked, and then
// every row read and checked as the load reads it (SaveContext::checking) before the running game
// changes at all. The running game is then kept as an image in memory: the whole game through the
// save file's writer while the player is in the world, the VM's snapshot alone at the front end. A
// load that still fails (on what only the rebuilt world shows, such as an environment whose scene
// tree the store lacks) brings the game back from that image (without the load's reports), so no
// half-loaded world remains.
#include <vector>

#include "form_drawing.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "loading_screen.h"
#include "music.h"
#include "patient_list.h"
#include "save_file.h"
#include "save_games.h"
#include "save_rows.h"
#include "save_seal.h"
#include "slot_files.h"
#include "tab_panel.h"
#include "whole_file.h"
#include "widget_kind.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

constexpr int32_t kNoSlot = -1;

// The game whose loading screen the VM's long reads keep alive.
RTInstance gLoadingGame = nullptr;

void LoadingCallback() {
  if (gLoadingGame) method::PumpLoadingScreen(gLoadingGame, nullptr, 0, nullptr, nullptr, nullptr);
}

gui::TeskTabPanel* InfoTabs(const GamePrivateData& g) {
  return gui::OfKind<gui::TeskTabPanel>(FormWidget(g.forms.info, u"IN_TAB"));
}

// The info screen's current page, page 0 when it has none.
uint32_t InfoPage(const GamePrivateData& g) {
  const gui::TeskTabPanel* tabs = InfoTabs(g);
  for (uint32_t page = 0; tabs && page < tabs->PageCount(); ++page)
    if (tabs->PageAt(page) == tabs->GetCurrentPage()) return page;
  return 0;
}

// What a failed load puts back besides the image: the screens' words, the exact clock, which the
// file keeps only as a float, the HUD's skill numbers and stats and the info screen's page and the
// tab it opens on next, which it does not hold.
struct KeptWords {
  uint8_t screenMode;
  uint8_t previousScreenMode;
  uint8_t menuReturnScreenMode;
  int32_t frontEndActive;
  uint32_t returnToFrontEnd;
  uint32_t paused;
  double gameClock;
  double timeDilation;
  uint32_t lastTick;
  SkillNumbers skills;
  HealthStats stats;
  uint32_t infoPage;
  int32_t openingTab;

  static KeptWords Of(const GamePrivateData& g) {
    return {g.ScreenMode, g.previousScreenMode, g.menuReturnScreenMode, g.frontEndActive, g.returnToFrontEnd,
            g.paused,     g.gameClock,          g.timeDilation,         g.lastTick,       g.skills,
            g.stats,      InfoPage(g),          g.menus.info.openingTab};
  }
  void PutBack(GamePrivateData& g) const {
    g.ScreenMode = screenMode;
    g.previousScreenMode = previousScreenMode;
    g.menuReturnScreenMode = menuReturnScreenMode;
    g.frontEndActive = frontEndActive;
    g.returnToFrontEnd = returnToFrontEnd;
    g.paused = paused;
    g.gameClock = gameClock;
    g.timeDilation = timeDilation;
    g.lastTick = lastTick;
    g.skills = skills;
    g.stats = stats;
    if (gui::TeskTabPanel* tabs = InfoTabs(g)) tabs->SelectPage(infoPage);
    g.menus.info.openingTab = openingTab;
  }
};

struct Image {
  kivo::InstanceRef stream;
  bool world = false;  // the whole game, else the VM and the game's two objects
};

uint32_t PositionOf(RTInstance stream) {
  uint32_t position = 0;
  kivo::stream::GetPosition(stream, &position);
  return position;
}

// A load refused at the position of the file.
void ReportRefusal(int32_t slot, uint32_t position) {
  Report(kivo::Format(u"Couldn't load save game slot (%d), stream position (%d)", slot, position));
}

void Pop(const GamePrivateData& game) { scripting::ArgPopStack(game.varno, game.vm); }

// An event of the load itself, raised as news of the running session: the script hears it before
// its next pass, so that what it puts back of the game the file does not hold (the HUD's active
// perks, its subtitle, the nurse's bar) is there in the first frame drawn after the load; a save
// made before it has heard it leaves it out, or loading that save would raise it a second time.
void Announce(const GamePrivateData& game, const char16_t* event) {
  Pop(game);
  scripting::TriggerSessionEvent(game.varno, game.vm, game.gameObject, event);
  Pop(game);
}

bool InWorld(const GamePrivateData& game) { return game.sceneTree && game.frontEndActive == 0 && game.gameObject; }

// The running game written into memory; none when it cannot be.
Image TakeImage(RTInstance self, GamePrivateData& game, RTInstance actors) {
  Image image;
  image.world = InWorld(game);
  if (!kivo::memory_stream::Create(image.stream.out())) return {};
  RTInstance s = image.stream.get();
  bool written = false;
  if (image.world) {
    SaveContext save{self, game, s, kSaveVersion, false, actors};
    written = WriteSavedGame(save, nullptr);
  } else {
    written = game.varno && game.vm && scripting::VNStreamOut(game.varno, s, game.vm) &&
              scripting::VNStreamObjectReferenceOut(game.varno, s, game.gameObject) &&
              scripting::VNStreamObjectReferenceOut(game.varno, s, game.playerObject);
  }
  if (game.varno) scripting::VNDestroyPatchTable(game.varno);
  if (!written || !kivo::stream::Seek(s, 0)) return {};
  return image;
}

// Steps before the file: the script's reset, the characters' and the music's, the loading screen.
bool Prepare(SaveContext& load) {
  GamePrivateData& game = load.game;
  scripting::VMCollectorCollect(game.varno, game.vm);
  load.Heap(u"Before Load");
  Pop(game);
  RunMethod(game, game.gameObject, u"ResetGame");
  load.Heap(u"After ResetGame()");
  scripting::VMCollectorCollect(game.varno, game.vm);
  load.Heap(u"After Collection");
  kivo::actor::SetVM(load.actors, game.vm);
  for (RTTeskActorWrapper* wrapper : kivo::ListItems<RTTeskActorWrapper>(game.lists.actorList))
    if (!kivo::actor::Reset(load.actors, wrapper)) return false;
  MusicReset(game);
  AmbientStop(game);
  game.library->loading = 1;
  BeginLoadingScreen(game);
  gLoadingGame = load.self;
  scripting::SetLoadingCallback(game.varno, LoadingCallback);
  return true;
}

// Header and body of a whole file; the header's texts are not kept, and its character block goes to
// the character screen unless the file is only checked.
bool ReadFile(SaveContext& load) {
  SaveHeaderInfo info{};
  const bool header = ReadSaveHeaderFrom(load.game, load.stream, &info, !load.checking, &load.version);
  FreeSaveHeaderInfo(info);
  return header && ReadSavedGameBody(load);
}

// The steps after the body that settle the loaded game; `announce` raises the load's events.
void Settle(SaveContext& load, bool announce) {
  GamePrivateData& game = load.game;
  game.lastTick = Now();
  Pop(game);
  RunMethod(game, game.gameObject, u"SetStaffRoster");
  SortPatientList(game);
  Pop(game);
  RunMethod(game, game.gameObject, u"ResetSpeechQueue");
  if (announce && load.nextEpisode) {
    Announce(game, u"DoNextEpisode");
    game.ScreenMode = game.previousScreenMode = ScreenWorld;
  }
  load.Heap(u"Before patch table free");
  scripting::VNDestroyPatchTable(game.varno);
  load.Heap(u"After patch table free");
  kivo::actor::SetPlayer(load.actors, game.playerObject);
  game.selectedActor = nullptr;
}

// The loading callback and flag go, whatever the end of the load.
void EndLoading(GamePrivateData& game) {
  scripting::SetLoadingCallback(game.varno, nullptr);
  gLoadingGame = nullptr;
  game.library->loading = 0;
}

// The world to the front end's: what the game is after leaving the hospital.
void FreeToFrontEnd(RTInstance self, GamePrivateData& game) {
  game.returnToFrontEnd = 1;
  method::FreeWorld(self);
}

bool RestoreFrontEnd(RTInstance self, GamePrivateData& game, RTInstance image) {
  method::FreeWorld(self);
  const bool read = scripting::VNStreamIn(game.varno, image, game.vm) &&
                    scripting::VNStreamObjectReferenceIn(game.varno, image, &game.gameObject) &&
                    scripting::VNPatchObject(game.varno, &game.gameObject) &&
                    scripting::VNStreamObjectReferenceIn(game.varno, image, &game.playerObject) &&
                    scripting::VNPatchObject(game.varno, &game.playerObject);
  scripting::VNDestroyPatchTable(game.varno);
  return read;
}

// The game as it was before the load, from its image.
void Restore(RTInstance self, GamePrivateData& game, RTInstance actors, Image& image, const KeptWords& kept) {
  bool restored = false;
  if (image.stream.get() && image.world) {
    SaveContext load{self, game, image.stream.get(), kSaveVersion, false, actors};
    restored = Prepare(load) && ReadFile(load);
    if (restored) Settle(load, false);
    scripting::VNDestroyPatchTable(game.varno);
  } else if (image.stream.get()) {
    restored = RestoreFrontEnd(self, game, image.stream.get());
  }
  if (!restored) {
    Report(u"RTTeskGame::LoadC(): The game could not be brought back from before the load; the world is freed.");
    FreeToFrontEnd(self, game);
  }
  EndLoading(game);
  if (restored) kept.PutBack(game);
}

// The whole file read and checked as the load reads it, changing nothing of the running game; a
// refusal is reported with the stream's position.
bool CheckFile(RTInstance self, GamePrivateData& game, RTInstance stream, RTInstance actors, int32_t slot) {
  SaveContext check{self, game, stream, kSaveVersion, false, actors, true};
  const bool read = ReadFile(check);
  if (!read)
    ReportRefusal(slot, PositionOf(stream));
  scripting::VNDestroyPatchTable(game.varno);
  return read && kivo::stream::Seek(stream, 0);
}

RTSuccess LoadBytes(RTInstance self, const uint8_t* bytes, uint32_t size, int32_t slot) {
  GamePrivateData* record = RecordOf(self);
  if (!record || !record->varno || !record->vm) return kRTFailure;
  GamePrivateData& game = *record;
  DebugPrintf(u"************************* LOAD BEGIN ****************************");
  uint32_t blocksBefore = 0;
  uint32_t bytesBefore = 0;
  Core().GetMemoryStats(nullptr, &blocksBefore, &bytesBefore);
  uint32_t version = 0;
  uint32_t position = 0;
  if (!SavedGameIntact(bytes, size, &version, &position)) {
    ReportRefusal(slot, position);
    Report(version >= kSaveChecksum && version <= kSaveVersion
               ? u"LoadC(): the file is damaged: its checksum does not match its bytes."
               : u"LoadC(): the file is not a saved game of a version this game reads.");
    return kRTFailure;
  }
  kivo::InstanceRef stream;
  if (!kivo::memory_stream::CreateWith(bytes, size, stream.out())) return kRTFailure;
  kivo::InstanceRef actors;
  if (!Core().GetFirstInstanceByString(nullptr, u"RTTeskActor", actors.out(), 0, nullptr) || !actors.get())
    return kRTFailure;
  // Nothing of the running game changes before the whole file has been read and checked: a file
  // refused here leaves the game as it was, what it saves and what it does not.
  if (!CheckFile(self, game, stream.get(), actors.get(), slot)) return kRTFailure;
  const KeptWords kept = KeptWords::Of(game);
  Image image = TakeImage(self, game, actors.get());
  SaveContext load{self, game, stream.get(), kSaveVersion, true, actors.get()};
  if (!Prepare(load) || !ReadFile(load)) {
    ReportRefusal(slot, PositionOf(stream.get()));
    scripting::VNDestroyPatchTable(game.varno);
    Restore(self, game, actors.get(), image, kept);
    return kRTFailure;
  }
  Settle(load, true);
  EndLoading(game);
  Announce(game, u"OnLoaded");
  load.Heap(u"Before garbage collection");
  scripting::VMCollectorCollect(game.varno, game.vm);
  load.Heap(u"After garbage collection");
  Report(u"LoadC(): Done with load!");
  load.Heap(u"[[AFTER LOAD]]");
  uint32_t blocksAfter = 0;
  uint32_t bytesAfter = 0;
  Core().GetMemoryStats(nullptr, &blocksAfter, &bytesAfter);
  DebugPrintf(u"From beginning, delta blocks: %d, delta heap: %d", static_cast<int32_t>(blocksAfter - blocksBefore),
              static_cast<int32_t>(bytesAfter - bytesBefore));
  return kRTSuccess;
}

}  // namespace

RTSuccess LoadC(RTInstance self, int32_t slot) {
  GamePrivateData* game = RecordOf(self);
  std::u16string path;
  std::vector<uint8_t> bytes;
  if (!game || !SaveSlotPath(*game, slot, &path) || !ReadWholeFile(path, kMaxSaveBytes, u"LoadC", &bytes))
    return kRTFailure;
  return LoadBytes(self, bytes.data(), static_cast<uint32_t>(bytes.size()), slot);
}

RTSuccess LoadSavedGameFromBytes(RTInstance self, const uint8_t* bytes, uint32_t size) {
  return bytes || size == 0 ? LoadBytes(self, bytes, size, kNoSlot) : kRTFailure;
}

}  // namespace tesk::game
