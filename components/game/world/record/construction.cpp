/*
 * Builds and tears down the game component's private record. CreateGamePrivateData attaches the
 * record to the instance's state word and fills defaults. It then takes the actor, scripting and
 * timer singletons, creates the lists and tables the rest of the game expects, and wires the HUD
 * and key hook tables to their drawing and input functions. DestroyGamePrivateData undoes this in
 * a set order: the video first, then subsystem shutdowns, lists, strings, pathfinders and held
 * instances, and the state word last. Library returns one GameLibrary shared by all records.
 */
#include "construction.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <cstdlib>
#include <ctime>

#include "active_perks.h"
#include "bed_map.h"
#include "char_screen.h"
#include "cheat_panel.h"
#include "disposition_meter.h"
#include "edict_rows.h"
#include "effects.h"
#include "environment.h"
#include "exp_stars.h"
#include "portal.h"
#include "game_clock.h"
#include "form_loading.h"
#include "game_context.h"
#include "game_record.h"
#include "game_methods.h"
#include "hud_numbers.h"
#include "hud_state.h"
#include "info_screen.h"
#include "gui_skin.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/audio/audio_service_calls.h"
#include "kivo/support/component_kit.h"
#include "kivo/support/raise.h"
#include "kivo/support/wide_string.h"
#include "notices.h"
#include "kivo/timer/timer_calls.h"
#include "minimap.h"
#include "minimap_state.h"
#include "mouse_over_popup.h"
#include "patient_bar.h"
#include "room_ambience.h"
#include "music.h"
#include "skill_grid.h"
#include "sound_effects.h"
#include "stat_markers.h"
#include "talking_head.h"
#include "tesk/game_slots.h"
#include "timer_dial.h"
#include "varno/scripting_calls.h"
#include "video.h"
#include "world_lists.h"

namespace tesk::game {

namespace {

using namespace kivo;

// Placeholder option setter that only reports the missing host callback until the host installs
// its own.
int32_t DefaultSetOption(int32_t, int32_t) {
  Core().RaiseError(nullptr, u"**** SetOptionI() callback not set!!!", kLevelError);
  return 0;
}

// Placeholder getter; besides reporting, it writes 0 to a non-null output so callers read a
// defined value.
int32_t DefaultGetOption(int32_t, int32_t* value) {
  Core().RaiseError(nullptr, u"**** GetOptionI() callback not set!!!", kLevelError);
  if (value) *value = 0;
  return 0;
}

// The report text goes out at error level as a progress line before the lookup; a failed lookup or
// a null result gives false, which makes construction fail.
bool TakeSingleton(const char16_t* report, const char16_t* className, RTInstance* out) {
  Core().RaiseError(nullptr, report, kLevelError);
  return Core().GetFirstInstanceByString(nullptr, className, out, 1, nullptr) && *out;
}

// Loads the instances the game reaches by path later, so that they come from the store now; no
// reference is kept.
void Preload(RTInstance self) {
  // Each instance is looked up and released at once; a path that is not found is skipped without
  // error.
  for (const char16_t* path : {u"Root:Heads:Assets:Motions", u"Root:Heads:Assets:Meshes:Skins", u"Root:TeskAudio"}) {
    RTInstance found = nullptr;
    if (Core().GetInstanceByName(self, path, &found, 0) && found) Core().ReleaseInstance(nullptr, found);
  }
}

void SetHudDefaults(GamePrivateData& game) {
  // The HUD icon and bed map tables are copied so each record can change its own copies.
  std::copy(std::begin(kHudIconTable), std::end(kHudIconTable), game.hudIcons);
  // Copies the two-dimensional table as one flat run of kBedMapLayouts * kBedMapRows entries.
  std::copy(&kBedMapRects[0][0], &kBedMapRects[0][0] + kBedMapLayouts * kBedMapRows, &game.bedMapRects[0][0]);
  game.highlightedHudIcon = kNoHudIcon;
  DefaultSuperPowerLevels(game.superPowerLevels);
  game.ScreenMode = ScreenMainMenu;
  game.frontEndActive = -1;
  game.returnToFrontEnd = 1;
  game.prestige = 100;
  WideStrDup(u"Anonymous", &game.prestigeTitle);
  // Negative, so a clock starting at 0.0 is already 40 seconds past it.
  game.perkReceiveTime = -40.0f;
  game.SkillGridStamp = 9999.0f;
  game.Disposition = game.PrevDisposition = 1;
  ResetPlayerFigures(game);
  FreeEquippedPowers(game);
  // Starts with kNoDialMark, so no mark is shown, and with the centre at 50, 50.
  game.timerDial = TimerDial{kNoDialMark, 50, 50, 0, 0};
  game.countDown.seconds = 60;
  game.countDown.state = -1;
  game.clickSelection = -1;
  game.endingMusicSource = -1;
  InitMenuState(game.menus);
}

// Leaves the field null after freeing it.
void FreeText(char16_t*& text) {
  Core().ArrayFree(nullptr, text);
  text = nullptr;
}

}  // namespace

GameLibrary& Library() {
  // Function-local static: created on first call and shared by every game record of the library.
  static GameLibrary library{};
  return library;
}

RTSuccess CreateGamePrivateData(RTInstance self) {
  // Seeds the C random generator from the wall clock at each record creation.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // MakeState attaches the record under kStateWord, where RecordOf finds it; null means no record
  // and failure.
  GamePrivateData* made = MakeState<GamePrivateData>(self, kStateWord);
  if (!made) return kRTFailure;
  GamePrivateData& game = *made;
  game.setOptionCallback = DefaultSetOption;
  game.getOptionCallback = DefaultGetOption;
  game.gameClock = 0.0;
  game.timeDilation = 1.0;
  game.cameraZoom = 8.1f;
  game.cameraZoomMax = 12.1f;
  game.cameraZoomMin = 6.1f;
  game.cameraZoomClamp = 1;
  game.lastTick = Now();
  game.library = &Library();
  // The three singletons are taken in order, and the first failure returns failure before any list
  // or hook is set up.
  if (!TakeSingleton(u"Creating RTTeskActor", kivo::actor::kClassName, &game.actorComponent) ||
      !TakeSingleton(u"Creating RTVarno", varno::scripting::kClassName, &game.varno) ||
      !TakeSingleton(u"Creating RTTeskTimer", kivo::timer::kClassName, &game.timer))
    return kRTFailure;
  SetHudDefaults(game);
  ListCreate(&game.perkList);
  for (List*& list : game.hudLists) ListCreate(&list);
  // The audio service is optional: the lookup's result is ignored and the field may stay null.
  Core().GetFirstInstanceByString(nullptr, kivo::audio_service::kClassName, &game.audioService, 1, nullptr);
  game.listenerGain.duration = 1.0f;
  CreateFreeCamera(&game.freeCamera);
  game.cameraHeight = 0.95f;
  game.fogColor[0] = game.fogColor[1] = game.fogColor[2] = 0.4f;
  game.fogEnd = 100.0f;
  game.fogStart = -50.0f;
  // Logged at error level as a progress line, like the singleton reports.
  Core().RaiseError(nullptr, u"Done Creating Private Data", kLevelError);
  Preload(self);
  // The scale is stored as a bit pattern and reinterpreted as a float with std::bit_cast.
  game.miniMapScale = std::bit_cast<float>(kMiniMapScaleBits);
  game.miniMapCenter[0] = -1.0f;
  game.miniMapCenter[1] = -10.0f;
  game.fadeColor[3] = 0.0f;
  // The fade target starts equal to the current colour, so no fade is under way at creation.
  std::copy(std::begin(game.fadeColor), std::end(game.fadeColor), game.fadeTarget);
  game.freeCameraMode = 1;
  game.hudHooks.DrawMouseOverPopUp = gui::DrawMouseOverPopUp;
  game.hudHooks.DrawTalkingHead = DrawTalkingHead;
  game.hudHooks.TalkingHeadActive = TalkingHeadActive;
  game.hudHooks.DrawNumber = DrawNumber;
  game.hudHooks.DrawSubtitleBox = DrawSubtitleBox;
  game.hudHooks.AddLogLine = AddLogLine;
  game.hudHooks.DrawDoctorToolTip = method::DrawDoctorToolTip;
  game.hudHooks.DrawPatientToolTip = method::DrawPatientToolTip;
  // These lambdas wrap the draw functions to fit the hook signatures.
  game.hudHooks.DrawPatientIcons = [](RTInstance self) { DrawPatientIcons(self); };
  game.hudHooks.DrawClock = [](RTInstance self) { DrawClock(self); };
  game.hudHooks.DrawTimerDial = [](RTInstance self) { DrawTimerDial(self); };
  game.hudHooks.DrawStatMarkers = [](RTInstance self) { DrawStatMarkers(self); };
  game.hudHooks.DrawExpStars = [](RTInstance self) { DrawExpStars(self); };
  game.hudHooks.DrawSkillGrid = [](RTInstance self) { DrawSkillGrid(self); };
  game.hudHooks.DrawPortalWedges = [](RTInstance self) { DrawPortalWedges(self); };
  game.hudHooks.DrawActivePerks = [](RTInstance self) { DrawActivePerks(self); };
  game.hudHooks.DrawEdictNoFirePanel = [](RTInstance self) { DrawEdictNoFirePanel(self); };
  game.hudHooks.DrawBedMapRooms = [](RTInstance self) { DrawBedMapRooms(self); };
  game.hudHooks.DrawPortal = [](RTInstance self) { DrawPortal(self); };
  game.hudHooks.DrawPortalFrame = [](RTInstance self) { DrawPortalFrame(self); };
  // The hook's fourth argument is discarded.
  game.hudHooks.DrawBedMap = [](RTInstance self, int32_t x, int32_t y, uint32_t) { DrawBedMap(self, x, y); };
  // The minimap entries are set up before the minimap hooks that use them are assigned.
  InitMiniMapEntries(game.miniMap);
  game.hudHooks.SelectMiniMapLevel = SelectMiniMapLevel;
  game.hudHooks.SetMiniMapEntryFlash = SetMiniMapEntryFlash;
  game.hudHooks.LoadMiniMapOverlay = LoadMiniMapOverlay;
  game.hudHooks.DrawMiniMap = DrawMiniMap;
  game.hudHooks.UpdateMiniMapHover = UpdateMiniMapHover;
  game.hudHooks.PickMiniMapPosition = PickMiniMapPosition;
  game.keyHooks.OpenInfoScreenC = OpenInfoScreenC;
  game.keyHooks.OpenCheatPanel = OpenCheatPanel;
  game.keyHooks.SetVideoSkip = [](RTInstance) -> RTSuccess { return video::SetVideoSkip(); };
  // No cursor callback until the host sets one.
  game.cursorCallback = nullptr;
  // A count of 0 keeps the destroy loop over pathfinders from running while none exist.
  game.pathfinderCount = 0;
  ListCreate(&game.environmentList);
  ListCreate(&game.droppedRoomList);
  ListCreate(&game.curbsideCandidates);
  ListCreate(&game.treatmentChoices);
  MakeShotTable(&game.shotEditor.locations);
  game.worldClicks = 1;
  game.environment.gymOutlinesOn = 1;
  SetUpGymRoomPairs(game.environment);
  // Owned by the record and deleted in DestroyGamePrivateData.
  game.sceneHandles = new HandleTable(HandleTable::Holds::kInstances);
  BuildRoomAmbienceMap(&game.roomAmbience);
  game.scenarioIndex = -1;
  return kRTSuccess;
}

RTSuccess DestroyGamePrivateData(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  // Destroying an instance without a record still succeeds.
  if (!game) return kRTSuccess;
  // The movie, its textures and its sound go before the rasterizer and the audio service.
  video::VideoClose();
  ReleaseEnvironment(self, *game);
  ReleaseMiniMap(*game);
  ReleaseLevelUpStar(game->expStars);
  DestroyCharScreen(*game);
  DestroyForms(*game);
  MusicShutdown(*game);
  SFXShutdown(*game);
  FXShutdown(*game);
  ClearNoticeLists(*game);
  DestroyWorldLists(*game);
  DestroyShotTable(game->shotEditor.locations);
  // The skin the start-up loaded, whole or in part, goes with the game.
  gui::ReleaseGuiSkin();
  // Each list is destroyed and its field nulled; this includes highlightProps and spawnPoints,
  // which the environment makes.
  for (List** list :
       {&game->perkList, &game->hudLists[0], &game->hudLists[1], &game->environmentList, &game->droppedRoomList,
        &game->highlightProps, &game->spawnPoints, &game->curbsideCandidates, &game->treatmentChoices}) {
    ListDestroy(*list);
    *list = nullptr;
  }
  delete game->sceneHandles;
  StrHashTableDestroy(game->roomAmbience);
  for (char16_t** text :
       {&game->dataRoot, &game->prestigeTitle, &game->pageText, &game->systemMessageText, &game->tooltipText,
        &game->titleText})
    FreeText(*text);
  // Each pathfinder is released before the array that holds them is freed.
  for (uint32_t i = 0; i < game->pathfinderCount; ++i) Release(game->pathfinders[i]);
  Core().ArrayFree(nullptr, game->pathfinders);
  // Releases the one reference each field holds, both the singletons taken at construction and the
  // instances set later by Startup.
  for (RTInstance* held :
       {&game->audioService, &game->actorComponent, &game->varno, &game->timer, &game->rasterizer, &game->routePlanner,
        &game->sceneTree, &game->rootNode, &game->worldNode, &game->followNode, &game->speechSource,
        &game->markStream, &game->subtitleFont, &game->outlineFont14, &game->outlineFont18, &game->titleFont, &game->inspector})
    Release(*held);
  // The state word is cleared last, after every field has been read.
  EndState<GamePrivateData>(self, kStateWord);
  return kRTSuccess;
}

}  // namespace tesk::game
