// The game's methods built so far, as the definition record registers them. Script methods take
// (instance, calling script object, argument count, argument cells, result cell, VM); native ones
// their plain arguments.
#pragma once

#include <cstdint>
#include <optional>

#include "game_record.h"
#include "varno/call_cells.h"
#include "varno/script_arguments.h"

namespace tesk::game {

using Cell = varno::RTVarnoConstantValue;

#define TESK_GAME_SCRIPT_METHOD(name)                                                                              \
  RTSuccess name([[maybe_unused]] RTInstance self, [[maybe_unused]] ScriptObject object,                           \
                 [[maybe_unused]] uint32_t count, [[maybe_unused]] Cell* arguments, [[maybe_unused]] Cell* result, \
                 [[maybe_unused]] VM vm)

using varno::ScriptArguments;

// The checked reader of one call of the game's script method `method` (its __func__): a cell of
// another type than the method reads is refused with a message that names the method and the
// argument.
inline ScriptArguments Arguments(const char* method, uint32_t count, const Cell* cells) {
  return ScriptArguments(kClassName, method, count, cells);
}
// The scene node or room of the script handle in the argument; null for a missing or refused
// argument, for no node (0 and 0xFFFFFFFF) and for a handle whose object is gone. No reference is
// added.
inline RTInstance NodeArgument(const GamePrivateData& game, ScriptArguments& read, uint32_t index) {
  const std::optional<int32_t> handle = read.Integer(index);
  if (!handle || !game.sceneHandles) return nullptr;
  return static_cast<RTInstance>(game.sceneHandles->Resolve(static_cast<uint32_t>(*handle)));
}
// A text to print: null prints as empty.
inline const char16_t* OrEmpty(const char16_t* text) { return text ? text : u""; }

namespace method {

// Lifecycle.
TESK_GAME_SCRIPT_METHOD(Create);
TESK_GAME_SCRIPT_METHOD(Destroy);
TESK_GAME_SCRIPT_METHOD(ShutDown);
TESK_GAME_SCRIPT_METHOD(ResetWorld);
TESK_GAME_SCRIPT_METHOD(Startup);
// The mark file (mark_files.cpp).
TESK_GAME_SCRIPT_METHOD(BMStartSave);
TESK_GAME_SCRIPT_METHOD(BMSetPlayerExp);
TESK_GAME_SCRIPT_METHOD(BMSetPlayerSkills);
TESK_GAME_SCRIPT_METHOD(BMSetPlayerAttributes);
TESK_GAME_SCRIPT_METHOD(BMSetPlayerPrestige);
TESK_GAME_SCRIPT_METHOD(BMSetDispoCount);
TESK_GAME_SCRIPT_METHOD(BMSetDispo);
TESK_GAME_SCRIPT_METHOD(BMEndSave);
TESK_GAME_SCRIPT_METHOD(BMLoad);
// The world teardown shared by ShutDown, ResetWorld and the saved-game loader.
RTSuccess FreeWorld(RTInstance self);

// Clock and frame.
TESK_GAME_SCRIPT_METHOD(Main);
TESK_GAME_SCRIPT_METHOD(ResetGameTime);
TESK_GAME_SCRIPT_METHOD(GetCurrentTime);
TESK_GAME_SCRIPT_METHOD(GetGameTime);
TESK_GAME_SCRIPT_METHOD(SetGameTime);
TESK_GAME_SCRIPT_METHOD(SetTimeDilation);
TESK_GAME_SCRIPT_METHOD(SetRelativeTimeDilation);
TESK_GAME_SCRIPT_METHOD(GetTimeDilation);
RTSuccess GetCurrentTimeC(RTInstance self, float* time);
RTSuccess GetClockSeconds(RTInstance self, double* seconds);
RTSuccess GetGameTimeC(RTInstance self, float* time);
RTSuccess PauseC(RTInstance self);
RTSuccess UnPauseC(RTInstance self);
RTSuccess ResetC(RTInstance self);
// Internal: last tick := now, clock := 0; a set from native code; the per-frame advance.
void ResetGameClock(GamePrivateData& game);
void SetGameTimeNative(GamePrivateData& game, float gameTime);
void AdvanceGameClock(GamePrivateData& game);

// Frame render and the script camera.
RTSuccess RenderC(RTInstance self);
TESK_GAME_SCRIPT_METHOD(ScreenFadeToColor);
TESK_GAME_SCRIPT_METHOD(CameraShake);
TESK_GAME_SCRIPT_METHOD(CameraGetPosition);
TESK_GAME_SCRIPT_METHOD(CameraSetPosition);
TESK_GAME_SCRIPT_METHOD(CameraLerpToPosition);
TESK_GAME_SCRIPT_METHOD(CameraAttachToUser);
TESK_GAME_SCRIPT_METHOD(CameraDetachFromUser);
TESK_GAME_SCRIPT_METHOD(CameraAttachToActor);
TESK_GAME_SCRIPT_METHOD(CameraGetPitch);
TESK_GAME_SCRIPT_METHOD(CameraGetYaw);
TESK_GAME_SCRIPT_METHOD(CameraSetPitch);
TESK_GAME_SCRIPT_METHOD(CameraSetYaw);
TESK_GAME_SCRIPT_METHOD(CameraLerpToPitch);
TESK_GAME_SCRIPT_METHOD(CameraLerpToYaw);
TESK_GAME_SCRIPT_METHOD(CameraGetZoom);
TESK_GAME_SCRIPT_METHOD(CameraSetZoom);
TESK_GAME_SCRIPT_METHOD(CameraLerpToZoom);

// Host entries and properties.
RTSuccess SetOptionCallbacks(RTInstance self, OptionSetter setter, OptionGetter getter);
RTSuccess SetMouseCursorCallback(RTInstance self, CursorCallback callback);
RTSuccess SetMouseCursorC(RTInstance self, uint32_t cursor);
TESK_GAME_SCRIPT_METHOD(SetMouseCursor);
RTSuccess SetIdleCallback(RTInstance self, IdleCallback callback);
RTSuccess SetRegistryCallbacks(RTInstance self, RegistryReader reader, uintptr_t unused);
TESK_GAME_SCRIPT_METHOD(PumpLoadingScreen);
TESK_GAME_SCRIPT_METHOD(UnlockMovieSkip);
RTSuccess SetMainWindowHandle(RTInstance self, void* window, uint32_t width, uint32_t height);
RTSuccess ResizeMainWindow(RTInstance self, uint32_t width, uint32_t height);
RTSuccess SetInitialMousePos(RTInstance self, uint32_t x, uint32_t y);
RTSuccess MouseDblClick(RTInstance self, uint32_t x, uint32_t y);
// Keys and the wheel (screens/input/).
RTSuccess KeyDown(RTInstance self, uint32_t key, uint32_t shiftState);
RTSuccess MouseWheel(RTInstance self, int32_t x, int32_t y, int32_t delta);
RTSuccess MouseMove(RTInstance self, uint32_t left, uint32_t right, int32_t x, int32_t y);
// The security screen: opened by the script, its presses held back while locked.
TESK_GAME_SCRIPT_METHOD(SetActiveCamera);
TESK_GAME_SCRIPT_METHOD(LockSecurityScreen);
TESK_GAME_SCRIPT_METHOD(UnlockSecurityScreen);
RTSuccess GetScreenSize(RTInstance self, uint32_t* width, uint32_t* height);
// Reads an option through the host's getter; 0 when the getter fails.
int32_t OptionValue(GamePrivateData& game, int32_t id);

// World registries.
RTSuccess GetGame(RTInstance self, ScriptObject* game);
RTSuccess GetActorList(RTInstance self, kivo::List** list);
RTSuccess GetVM(RTInstance self, VM* vm);
RTSuccess GetSceneTree(RTInstance self, RTInstance* tree);
RTSuccess GetRootNode(RTInstance self, RTInstance* node);
RTSuccess GetPlayerEntity(RTInstance self, RTInstance* body);
RTSuccess GetPathfindingObject(RTInstance self, uint32_t index, RTInstance* planner);
RTSuccess AddNode(RTInstance self, RTInstance node);
RTSuccess AttachEnvironmentNode(RTInstance self, RTInstance node);
RTSuccess RemoveNode(RTInstance self, RTInstance node);
RTSuccess AddActor(RTInstance self, RTTeskActorWrapper* wrapper);
RTSuccess RemoveActor(RTInstance self, RTTeskActorWrapper* wrapper);
RTSuccess SystemMessageC(RTInstance self, const char16_t* text);
RTSuccess ResolveSceneHandle(RTInstance self, uint32_t handle, RTInstance* object);
RTSuccess IssueSceneHandle(RTInstance self, RTInstance object, uint32_t* handle);
TESK_GAME_SCRIPT_METHOD(GetSpawnpointByName);
// Vehicles (world/registries/vehicles.cpp).
TESK_GAME_SCRIPT_METHOD(AddWheelchair);
TESK_GAME_SCRIPT_METHOD(AddGurney);
TESK_GAME_SCRIPT_METHOD(GetVehiclePosition);
TESK_GAME_SCRIPT_METHOD(SetVehiclePosition);
TESK_GAME_SCRIPT_METHOD(GetVehicleAheadVector);
TESK_GAME_SCRIPT_METHOD(GetVehicleRightVector);
TESK_GAME_SCRIPT_METHOD(VehicleLocalToWorld);
TESK_GAME_SCRIPT_METHOD(SetVehicleOrientation);
TESK_GAME_SCRIPT_METHOD(GetVehicleType);
TESK_GAME_SCRIPT_METHOD(RemoveVehicle);
TESK_GAME_SCRIPT_METHOD(ShowAmbulance);
TESK_GAME_SCRIPT_METHOD(HideAmbulance);
TESK_GAME_SCRIPT_METHOD(ResetAmbulance);
TESK_GAME_SCRIPT_METHOD(AddDoctor);
TESK_GAME_SCRIPT_METHOD(AddNewbie);
TESK_GAME_SCRIPT_METHOD(RemoveDoctor);
TESK_GAME_SCRIPT_METHOD(RemoveNewbie);
TESK_GAME_SCRIPT_METHOD(AddStaff);
TESK_GAME_SCRIPT_METHOD(AddToRoster);
TESK_GAME_SCRIPT_METHOD(ClearRoster);
TESK_GAME_SCRIPT_METHOD(EnableRoom);
TESK_GAME_SCRIPT_METHOD(DisableGenderedRooms);
TESK_GAME_SCRIPT_METHOD(StartFaucet);
TESK_GAME_SCRIPT_METHOD(StopFaucet);
TESK_GAME_SCRIPT_METHOD(GetRoomNameByPoint);
TESK_GAME_SCRIPT_METHOD(NodeLocalToWorld);
TESK_GAME_SCRIPT_METHOD(Page);
TESK_GAME_SCRIPT_METHOD(SystemMessage);
TESK_GAME_SCRIPT_METHOD(SetPerkRecieveTime);
TESK_GAME_SCRIPT_METHOD(UpdatePerks);
TESK_GAME_SCRIPT_METHOD(SetBedObject);
TESK_GAME_SCRIPT_METHOD(SetHandsOff);
TESK_GAME_SCRIPT_METHOD(SetFitnessBoost);
TESK_GAME_SCRIPT_METHOD(SetUnFitnessBoost);
TESK_GAME_SCRIPT_METHOD(SetGamersBoost);
TESK_GAME_SCRIPT_METHOD(SetProximityIcon);
TESK_GAME_SCRIPT_METHOD(CloseMenus);
TESK_GAME_SCRIPT_METHOD(ShowTalkMenu);
TESK_GAME_SCRIPT_METHOD(TurnOffMarkerMenus);
TESK_GAME_SCRIPT_METHOD(SetToxicOption);
TESK_GAME_SCRIPT_METHOD(SetClickOnActor);

// Environment, rooms and room props.
TESK_GAME_SCRIPT_METHOD(SetEnvironment);
TESK_GAME_SCRIPT_METHOD(AddLocation);
TESK_GAME_SCRIPT_METHOD(SetPlayer);
TESK_GAME_SCRIPT_METHOD(GetPlayerObject);
TESK_GAME_SCRIPT_METHOD(DropRoomLights);
TESK_GAME_SCRIPT_METHOD(RestoreRoomLights);
TESK_GAME_SCRIPT_METHOD(ToggleWreckingBall);
TESK_GAME_SCRIPT_METHOD(IsWreckingBallShown);
TESK_GAME_SCRIPT_METHOD(GetRoomCenter);
TESK_GAME_SCRIPT_METHOD(EnableGlueTruck);
TESK_GAME_SCRIPT_METHOD(EnableCeilingChunk);
TESK_GAME_SCRIPT_METHOD(PlayCeilingChunk);
TESK_GAME_SCRIPT_METHOD(GetPlayerRoomAmbientString);
TESK_GAME_SCRIPT_METHOD(GetElevatorMatCount);
TESK_GAME_SCRIPT_METHOD(GetElevatorMatNodeN);
TESK_GAME_SCRIPT_METHOD(GetElevatorMatFloorN);
TESK_GAME_SCRIPT_METHOD(TurnOnGymOutlines);
TESK_GAME_SCRIPT_METHOD(TurnOffGymOutlines);
TESK_GAME_SCRIPT_METHOD(TurnOnPropOutline);
TESK_GAME_SCRIPT_METHOD(TurnOffPropOutline);

// Prop queries: each count method and node method of a prop list (the node method sets the result's
// type code to number, but for beds), then the single props and the questions on one node.
#define TESK_GAME_PROP_LISTS(PAIR)                                                    \
  PAIR(GetSinkCount, GetSinkNodeN, sinks, true)                                       \
  PAIR(GetChairCount, GetChairNodeN, waitingChairs, true)                             \
  PAIR(GetSigChairCount, GetSigChairNodeN, sigChairs, true)                           \
  PAIR(GetPediaChairCount, GetPediaChairNodeN, pediatricChairs, true)                 \
  PAIR(GetCafeteriaChairCount, GetCafeteriaChairNodeN, cafeteriaChairs, true)         \
  PAIR(GetCafeteriaTrayCount, GetCafeteriaTrayNodeN, cafeteriaTrays, true)            \
  PAIR(GetVendingMachineCount, GetVendingNodeN, vendingMachines, true)                \
  PAIR(GetSecurityCameraCount, GetSecurityCameraNodeN, securityCameras, true)         \
  PAIR(GetEllipticalCount, GetEllipticalNodeN, ellipticals, true)                     \
  PAIR(GetBenchCount, GetBenchNodeN, benches, true)                                   \
  PAIR(GetShoulderPressCount, GetShoulderPressNodeN, shoulderPresses, true)           \
  PAIR(GetRowingMachineCount, GetRowingMachineNodeN, rowingMachines, true)            \
  PAIR(GetYogaMatCount, GetYogaMatNodeN, yogaMats, true)                              \
  PAIR(GetGameMachineCount, GetGameMachineNodeN, gameMachines, true)                  \
  PAIR(GetShowerCount, GetShowerNodeN, showers, true)                                 \
  PAIR(GetCotCount, GetCotNodeN, cots, true)                                          \
  PAIR(GetBedCount, GetBedNodeN, beds, false)
#define TESK_GAME_PROP_DECLARATIONS(countName, nodeName, list, typed) \
  TESK_GAME_SCRIPT_METHOD(countName);                                 \
  TESK_GAME_SCRIPT_METHOD(nodeName);
TESK_GAME_PROP_LISTS(TESK_GAME_PROP_DECLARATIONS)
#undef TESK_GAME_PROP_DECLARATIONS
TESK_GAME_SCRIPT_METHOD(GetBasketballNode);

// Basketball (world/basketball/).
TESK_GAME_SCRIPT_METHOD(EnterBBallMode);
TESK_GAME_SCRIPT_METHOD(ExitBBallMode);
TESK_GAME_SCRIPT_METHOD(ShowBBallScoreboard);
TESK_GAME_SCRIPT_METHOD(HideBBallScoreboard);
TESK_GAME_SCRIPT_METHOD(SetPlayerBBallScore);
TESK_GAME_SCRIPT_METHOD(SetOpponentBBallScore);
TESK_GAME_SCRIPT_METHOD(SetBBallShotNumber);
TESK_GAME_SCRIPT_METHOD(ShootBall);
TESK_GAME_SCRIPT_METHOD(PresentBBallShot);
TESK_GAME_SCRIPT_METHOD(CloseBBallShot);
TESK_GAME_SCRIPT_METHOD(BBallGetShotPositionI);
TESK_GAME_SCRIPT_METHOD(BBallGetNumShotPositions);
TESK_GAME_SCRIPT_METHOD(BBallShootBad);
TESK_GAME_SCRIPT_METHOD(BBallShootMiss);
TESK_GAME_SCRIPT_METHOD(BBallShootMade);
TESK_GAME_SCRIPT_METHOD(BBallShootGreat);
TESK_GAME_SCRIPT_METHOD(GetDeconChamberNode);
TESK_GAME_SCRIPT_METHOD(GetLinenCartNode);
TESK_GAME_SCRIPT_METHOD(GetVendingNodeNType);
TESK_GAME_SCRIPT_METHOD(GetBedMaxSevByName);
TESK_GAME_SCRIPT_METHOD(GetBedNameN);
TESK_GAME_SCRIPT_METHOD(GetNodeRight);
TESK_GAME_SCRIPT_METHOD(GetNodeUp);
TESK_GAME_SCRIPT_METHOD(GetNodeAhead);
TESK_GAME_SCRIPT_METHOD(GetNodePosition);
TESK_GAME_SCRIPT_METHOD(SetNodeObject);
TESK_GAME_SCRIPT_METHOD(PlayNodeAnimation);

// Animated doors: the shower and stall doors the script swings.
TESK_GAME_SCRIPT_METHOD(OpenShowerDoor);
TESK_GAME_SCRIPT_METHOD(CloseShowerDoor);
TESK_GAME_SCRIPT_METHOD(BathroomStallDoorOpen);
TESK_GAME_SCRIPT_METHOD(BathroomStallDoorClose);

// Sound effects (audio/sound_effects.h holds their native operations).
TESK_GAME_SCRIPT_METHOD(SFXAddBuffer);
TESK_GAME_SCRIPT_METHOD(SFXPlay);
TESK_GAME_SCRIPT_METHOD(SFXPlayAtPosition);
TESK_GAME_SCRIPT_METHOD(SFXStop);

// Particle effects (effects/effects.h holds their native operations).
TESK_GAME_SCRIPT_METHOD(FXPlay);
TESK_GAME_SCRIPT_METHOD(FXSetActive);
TESK_GAME_SCRIPT_METHOD(FXStop);
TESK_GAME_SCRIPT_METHOD(FXAttachActor);
TESK_GAME_SCRIPT_METHOD(FXAttachNode);
TESK_GAME_SCRIPT_METHOD(FXSetSourceActor);
TESK_GAME_SCRIPT_METHOD(FXRoll);
TESK_GAME_SCRIPT_METHOD(FXYaw);
TESK_GAME_SCRIPT_METHOD(FXPitch);
TESK_GAME_SCRIPT_METHOD(FXClearRotation);
// The actor component's call when it destroys an actor record: its effects hang nowhere.
RTSuccess FXActorRemove(RTInstance self, RTTeskActorWrapper* wrapper);

// The screens the script opens.
TESK_GAME_SCRIPT_METHOD(OpenGameOverScreen);
TESK_GAME_SCRIPT_METHOD(SetGameOverReason);
TESK_GAME_SCRIPT_METHOD(OpenHestlowFireScreen);
TESK_GAME_SCRIPT_METHOD(OpenBetweenEpScreen);
TESK_GAME_SCRIPT_METHOD(OpenAntidoteScreen);
TESK_GAME_SCRIPT_METHOD(OpenGenericDialogScreen);
TESK_GAME_SCRIPT_METHOD(OpenGenericOKScreen);
TESK_GAME_SCRIPT_METHOD(OpenPickStaffScreen);
TESK_GAME_SCRIPT_METHOD(OpenStaffManagementScreen1);
TESK_GAME_SCRIPT_METHOD(OpenStaffManagementScreen2);
TESK_GAME_SCRIPT_METHOD(OpenStaffManagementScreen3);
TESK_GAME_SCRIPT_METHOD(OpenCurbsideScreen);
TESK_GAME_SCRIPT_METHOD(OpenTutorialContScreen);
TESK_GAME_SCRIPT_METHOD(OpenEpilogueScreen);
TESK_GAME_SCRIPT_METHOD(OpenWarningScreen);

// Notices: edicts, active perks, curbside requests and replies, hints, perk targeting.
TESK_GAME_SCRIPT_METHOD(AddEdict);
TESK_GAME_SCRIPT_METHOD(RemoveEdict);
TESK_GAME_SCRIPT_METHOD(UpdateEdictStatus);
TESK_GAME_SCRIPT_METHOD(SetEdictFailReason);
TESK_GAME_SCRIPT_METHOD(AddActivePerk);
TESK_GAME_SCRIPT_METHOD(UpdateActivePerk);
TESK_GAME_SCRIPT_METHOD(RemoveActivePerk);
TESK_GAME_SCRIPT_METHOD(AddIncomingCurbside);
TESK_GAME_SCRIPT_METHOD(RemoveIncomingCurbside);
TESK_GAME_SCRIPT_METHOD(SetCurbsideResponse);
TESK_GAME_SCRIPT_METHOD(AddGameHint);
TESK_GAME_SCRIPT_METHOD(DoPerkTargetting);

// HUD state: subtitles, the log, prestige, skill numbers, portals, stats, the conversation HUD,
// the target object and the pop-ups the frame draws.
TESK_GAME_SCRIPT_METHOD(SetupSubtitleBox);
TESK_GAME_SCRIPT_METHOD(EndSubtitles);
TESK_GAME_SCRIPT_METHOD(AddSubtitleText);
TESK_GAME_SCRIPT_METHOD(AddTextToLog);
TESK_GAME_SCRIPT_METHOD(SetPrestige);
TESK_GAME_SCRIPT_METHOD(GetNumNewbiePatients);
TESK_GAME_SCRIPT_METHOD(SetSkillNumbers);
// Super powers (screens/menus/super_powers.cpp).
TESK_GAME_SCRIPT_METHOD(RecheckSPRequirements);
TESK_GAME_SCRIPT_METHOD(UpdatePowersC);
// The slots refilled from the script (screens/menus/refresh_super_powers.cpp).
TESK_GAME_SCRIPT_METHOD(RefreshSuperPowersC);
TESK_GAME_SCRIPT_METHOD(SetPortalNumber);
TESK_GAME_SCRIPT_METHOD(ChangeWedge);
TESK_GAME_SCRIPT_METHOD(SetWedge);
TESK_GAME_SCRIPT_METHOD(SetProblem);
TESK_GAME_SCRIPT_METHOD(SetNumProblems);
TESK_GAME_SCRIPT_METHOD(SetStats);
TESK_GAME_SCRIPT_METHOD(ResetStats);
TESK_GAME_SCRIPT_METHOD(SetDisposition);
TESK_GAME_SCRIPT_METHOD(SetInitialDisposition);
TESK_GAME_SCRIPT_METHOD(ShowCaptureDogPanel);
TESK_GAME_SCRIPT_METHOD(HideCaptureDogPanel);
TESK_GAME_SCRIPT_METHOD(FadeConversationHUD);
TESK_GAME_SCRIPT_METHOD(GetTargetObject);
TESK_GAME_SCRIPT_METHOD(ClearTargetObject);
RTSuccess SetPatientObject(RTInstance self, ScriptObject patient);
// The patient list (patient_methods.cpp).
TESK_GAME_SCRIPT_METHOD(AddPatient);
TESK_GAME_SCRIPT_METHOD(RemovePatient);
TESK_GAME_SCRIPT_METHOD(StartCountDown);
TESK_GAME_SCRIPT_METHOD(ReSortPatientList);
TESK_GAME_SCRIPT_METHOD(SetBackFromTesting);
TESK_GAME_SCRIPT_METHOD(UpdateNurseETA);
TESK_GAME_SCRIPT_METHOD(UnreservePatients);
// The actor component's call before it destroys an actor: its entry starts leaving.
RTSuccess RemovePatientC(RTInstance self, RTTeskActorWrapper* wrapper);
RTSuccess DrawMasterIcon(RTInstance self, const char16_t* name, int32_t x, int32_t y, int32_t width, int32_t height);
// 0 when the doctor's hygiene, energy or composure cannot be read (nothing is drawn).
RTSuccess DrawDoctorToolTip(RTInstance self, RTTeskActorWrapper* wrapper, int32_t x, int32_t y);
RTSuccess DrawPatientToolTip(RTInstance self, RTTeskActorWrapper* wrapper, int32_t x, int32_t y);
// One speech bubble of a group (text_bubble.cpp); the colour is not used. Always 1.
RTSuccess RenderTextBubble(RTInstance self, int32_t x, int32_t y, int32_t length, int32_t height,
                           const RTFColorRGB* colour, int32_t bubble, int32_t total);

// The script's HUD switches: shown or hidden, the title text, the minimap's level, flashes and
// map mode (hud_methods.cpp, map_toggle.cpp).
TESK_GAME_SCRIPT_METHOD(ShowHud);
TESK_GAME_SCRIPT_METHOD(DrawTitleText);
TESK_GAME_SCRIPT_METHOD(EndTitleText);
TESK_GAME_SCRIPT_METHOD(SetMiniMapLevel);
TESK_GAME_SCRIPT_METHOD(EnableMiniMapFlash);
TESK_GAME_SCRIPT_METHOD(ToggleMaps);
// The overlays the actor component draws beside a character (actor_overlays.cpp); each returns 1.
RTSuccess DisplayGambitIcon(RTInstance self, int32_t x, int32_t y, int8_t gambit, uint32_t highlight);
RTSuccess DisplayHeadShot(RTInstance self, int32_t x, int32_t y, uint32_t texture, uint32_t highlight,
                          const char16_t* caption);
RTSuccess DisplayGossip(RTInstance self, int32_t x, int32_t y, const char16_t* text1, const char16_t* text2,
                        const char16_t* text3, const char16_t* text4, const char16_t* text5, uint32_t texture1,
                        uint32_t texture2);
// Whether what the actor component draws over its characters shows this frame (overlay_room.h): 1
// or 0 into *shows. Fails without the out word.
RTSuccess WorldOverlaysShow(RTInstance self, uint32_t* shows);

// Speech, the listener gain and the audio update; music and ambience.
TESK_GAME_SCRIPT_METHOD(ProcessAudio);
TESK_GAME_SCRIPT_METHOD(ListenerSetGain);
TESK_GAME_SCRIPT_METHOD(ListenerSetGainLerp);
TESK_GAME_SCRIPT_METHOD(ListenerGetGain);
TESK_GAME_SCRIPT_METHOD(ListenerGetGainFromOptions);
TESK_GAME_SCRIPT_METHOD(IsSpeechPlaying);
TESK_GAME_SCRIPT_METHOD(PlaySpeech);
TESK_GAME_SCRIPT_METHOD(MusicSetSourceBuffer);
TESK_GAME_SCRIPT_METHOD(MusicTransition);
TESK_GAME_SCRIPT_METHOD(MusicTransitionToSource);
TESK_GAME_SCRIPT_METHOD(MusicStart);
TESK_GAME_SCRIPT_METHOD(MusicStop);
TESK_GAME_SCRIPT_METHOD(MusicCanStop);
TESK_GAME_SCRIPT_METHOD(AmbientTransitionToBufferVarno);

// Area-of-interest rings and the front end's frames.
RTSuccess RenderAOI(RTInstance self, RTInstance rasterizer);
TESK_GAME_SCRIPT_METHOD(GetAOIRadius);
TESK_GAME_SCRIPT_METHOD(PresentStartup);
TESK_GAME_SCRIPT_METHOD(PresentEpisodeSelection);

// Movies: the script's methods; PlayMovie opens the movie (a UTF-16 name under the data root) and
// sets moviePlaying; StepMovie steps a playing movie and clears moviePlaying when it has ended.
RTSuccess PlayMovie(RTInstance self, const char16_t* name);
TESK_GAME_SCRIPT_METHOD(PlayBink);
TESK_GAME_SCRIPT_METHOD(BinkPlaying);
void StepMovie(GamePrivateData& game);

// The clock's form and its text (clock_time.cpp), and the experience stars (exp_stars.cpp).
TESK_GAME_SCRIPT_METHOD(Set24HourClock);
TESK_GAME_SCRIPT_METHOD(FormatGameTime);
TESK_GAME_SCRIPT_METHOD(SetGeneralExp);

// The picture slide show and two small state methods.
TESK_GAME_SCRIPT_METHOD(DisplayBMPList);
TESK_GAME_SCRIPT_METHOD(InSoftware);
TESK_GAME_SCRIPT_METHOD(VarnoAssert);
// A script's line for the debug output alone (not the terminal).
TESK_GAME_SCRIPT_METHOD(DebugOutput);
RTSuccess DrawMOPopUp(RTInstance self, int32_t x, int32_t y, int32_t width, const char16_t* text);

// Internal: heap statistics to the debug output, with the differences since the last call.
void LogHeapStats(RTInstance self, const char16_t* tag);
// Internal: the start-up's textures, tuning numbers and fonts; false at the first that fails
// (after its message, where it has one).
bool LoadStartupResources(GamePrivateData& game);
// The screen width option (option 1), 0 counting as 1024.
int32_t ScreenWidthOption(GamePrivateData& game);
// Fills the library's area-of-interest cell table; 1.
RTSuccess BuildIconAtlasTable();

}  // namespace method

}  // namespace tesk::game
