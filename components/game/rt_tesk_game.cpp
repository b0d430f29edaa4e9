// RTTeskGame: the game component's definition record. The game's level (object words 0x58 and
// 0x5C, the record at 0x60) has a record for each method built so far at its offset of
// tesk/game_slots.h; the methods of its parent RTVarnoGame that it replaces carry the override
// flag. Seven properties copy their value in and out of the game record.
#include <cstring>
#include <utility>
#include <type_traits>

#include "actor_menus.h"
#include "click_routes.h"
#include "construction.h"
#include "game_methods.h"
#include "hud_numbers.h"
#include "hud_shapes.h"
#include "portal.h"
#include "portal_rings.h"
#include "save_games.h"
#include "info_screen.h"
#include "perk_swap.h"
#include "kivo/support/component_kit.h"
#include "kivo/varno_game/varno_game_calls.h"
#include "tesk/game_slots.h"

namespace tesk::game {

namespace {

using namespace kivo;
using namespace method;

// Passed as the last argument of Script and Native in place of a bare true, so a reader can pick
// out the records that replace RTVarnoGame methods. Every record that omits it takes the default
// false. Only the records in gMethods that name it carry the flag; removing it from one while
// keeping the method changes only that flag in its record.
constexpr bool kOverrides = true;
// The result type name that Script and Native both give to Method, so every record in gMethods
// declares the same "RTSuccess" result whatever its slot or parameter text. A method meant to
// report another result type would need its own record builder rather than these two.
constexpr char16_t kResult[] = u"RTSuccess";

// Builds the record for a method whose slot is a ScriptSlot. ScriptSlot::Function fixes the C++
// signature that `function` must have. The parameter text is always empty, the result is kResult,
// and `overrides` is false unless kOverrides is passed. Entries such as Script(u"Main", Main,
// kMain, kOverrides) are the only way the flag reaches a script record.
RTMethodRecord Script(const char16_t* name, ScriptSlot::Function function, ScriptSlot slot, bool overrides = false) {
  return Method(name, function, slot, kResult, u"", overrides);
}
// Params are deduced only from `slot`, because the type named through
// MethodSlot<Params...>::Function sits in a non-deduced context. The slot constant therefore
// chooses the signature, and a function that does not convert to it fails to compile at that
// entry. `parameters` is the text list of the method's arguments, such as u"uint aX, uint aY", or
// empty for methods like PauseC that take none.
template <class... Params>
RTMethodRecord Native(const char16_t* name, typename MethodSlot<Params...>::Function function,
                      MethodSlot<Params...> slot, const char16_t* parameters, bool overrides = false) {
  // Identical to Script's call except that the caller's parameter text is forwarded instead of an
  // empty string. The record therefore carries both the typed slot and a readable parameter list.
  return Method(name, function, slot, kResult, parameters, overrides);
}

// The game's methods that replace RTVarnoGame's are called through RTVarnoGame's slots too.
#define TESK_GAME_SAME_SIGNATURE(name, ...)                                                 \
  static_assert(std::is_same_v<decltype(k##name), decltype(kivo::varno_game::k##name)>, \
                #name " must keep RTVarnoGame's signature");
// KIVO_VARNO_GAME_METHODS applies TESK_GAME_SAME_SIGNATURE to each name in its list. For each name
// it asserts that this game's k##name slot constant has exactly the type of
// kivo::varno_game::k##name. If a slot's parameters here drift from the parent's, the build stops
// with a message naming that method. The check covers each listed name, whether or not a gMethods
// entry carries kOverrides. The macro is undefined right after, so the name is free for later use.
KIVO_VARNO_GAME_METHODS(TESK_GAME_SAME_SIGNATURE)
#undef TESK_GAME_SAME_SIGNATURE

RTMethodRecord gMethods[] = {
    Script(u"Create", Create, kCreate),
    Script(u"Destroy", Destroy, kDestroy),
    Script(u"Startup", Startup, kStartup, kOverrides),
    Script(u"ShutDown", ShutDown, kShutDown, kOverrides),
    Script(u"Main", Main, kMain, kOverrides),
    Script(u"BMStartSave", BMStartSave, kBMStartSave),
    Script(u"BMSetPlayerExp", BMSetPlayerExp, kBMSetPlayerExp),
    Script(u"BMSetPlayerSkills", BMSetPlayerSkills, kBMSetPlayerSkills),
    Script(u"BMSetPlayerAttributes", BMSetPlayerAttributes, kBMSetPlayerAttributes),
    Script(u"BMSetPlayerPrestige", BMSetPlayerPrestige, kBMSetPlayerPrestige),
    Script(u"BMSetDispoCount", BMSetDispoCount, kBMSetDispoCount),
    Script(u"BMSetDispo", BMSetDispo, kBMSetDispo),
    Script(u"BMEndSave", BMEndSave, kBMEndSave),
    Script(u"BMLoad", BMLoad, kBMLoad),
    Script(u"ResetWorld", ResetWorld, kResetWorld),
    Script(u"ResetGameTime", ResetGameTime, kResetGameTime),
    Script(u"GetCurrentTime", GetCurrentTime, kGetCurrentTime),
    Native(u"GetCurrentTimeC", GetCurrentTimeC, kGetCurrentTimeC, u"float out opTime"),
    Native(u"GetGameTimeC", GetGameTimeC, kGetGameTimeC, u"float out opTime"),
    Script(u"GetGameTime", GetGameTime, kGetGameTime),
    Script(u"SetGameTime", SetGameTime, kSetGameTime),
    Script(u"SetTimeDilation", SetTimeDilation, kSetTimeDilation),
    Script(u"SetRelativeTimeDilation", SetRelativeTimeDilation, kSetRelativeTimeDilation),
    Script(u"GetTimeDilation", GetTimeDilation, kGetTimeDilation),
    Native(u"PauseC", PauseC, kPauseC, u"", kOverrides),
    Native(u"UnPauseC", UnPauseC, kUnPauseC, u"", kOverrides),
    Native(u"ResetC", ResetC, kResetC, u"", kOverrides),
    Native(u"SetOptionCallbacks", SetOptionCallbacks, kSetOptionCallbacks,
           u"void* apSetOptionCallback, void* apGetOptionCallback"),
    Native(u"SetMouseCursorCallback", SetMouseCursorCallback, kSetMouseCursorCallback, u"void* apCallback"),
    Native(u"SetMouseCursorC", SetMouseCursorC, kSetMouseCursorC, u"uint aCursor"),
    Script(u"SetMouseCursor", SetMouseCursor, kSetMouseCursor),
    Native(u"SetIdleCallback", SetIdleCallback, kSetIdleCallback, u"void* apCallback"),
    Native(u"SetRegistryCallbacks", SetRegistryCallbacks, kSetRegistryCallbacks, u"void* apReader, uint aUnused"),
    Script(u"PumpLoadingScreen", PumpLoadingScreen, kPumpLoadingScreen),
    Script(u"UnlockMovieSkip", UnlockMovieSkip, kUnlockMovieSkip),
    Native(u"SetMainWindowHandle", SetMainWindowHandle, kSetMainWindowHandle,
           u"void* apWindowHandle, uint aWidth, uint aHeight", kOverrides),
    Native(u"ResizeMainWindow", ResizeMainWindow, kResizeMainWindow, u"uint aWidth, uint aHeight", kOverrides),
    Native(u"SetInitialMousePos", SetInitialMousePos, kSetInitialMousePos, u"uint aX, uint aY", kOverrides),
    Native(u"MouseDblClick", MouseDblClick, kMouseDblClick, u"uint aX, uint aY", kOverrides),
    Native(u"KeyDown", KeyDown, kKeyDown, u"uint aKey, uint aShiftState", kOverrides),
    Native(u"MouseWheel", MouseWheel, kMouseWheel, u"", kOverrides),
    Native(u"MouseMove", MouseMove, kMouseMove, u"RTBool abLeftButton, RTBool abRightButton, uint aX, uint aY",
           kOverrides),
    Native(u"GetScreenSize", method::GetScreenSize, kGetScreenSize, u"uint out oWidth, uint out oHeight"),
    Native(u"GetGame", GetGame, kGetGame, u"VNobject out opGame"),
    Native(u"GetActorList", GetActorList, kGetActorList, u"void* out opList"),
    Native(u"GetVM", method::GetVM, kGetVM, u"void* out oppVM"),
    Native(u"GetSceneTree", method::GetSceneTree, kGetSceneTree, u"RTInstance out ophSceneTree"),
    Native(u"GetRootNode", GetRootNode, kGetRootNode, u"RTInstance out ophNode"),
    Native(u"GetPlayerEntity", GetPlayerEntity, kGetPlayerEntity, u"RTInstance out ophBody"),
    Native(u"GetPathfindingObject", GetPathfindingObject, kGetPathfindingObject,
           u"uint aIndex, RTInstance out ophPlanner"),
    Native(u"AddNode", method::AddNode, kAddNode, u"RTInstance ahNode"),
    Native(u"AttachEnvironmentNode", AttachEnvironmentNode, kAttachEnvironmentNode, u"RTInstance ahNode"),
    Native(u"RemoveNode", RemoveNode, kRemoveNode, u"RTInstance ahNode"),
    Native(u"AddActor", AddActor, kAddActor, u"RTTeskActorWrapper in apWrapper"),
    Native(u"RemoveActor", RemoveActor, kRemoveActor, u"RTTeskActorWrapper in apWrapper"),
    Native(u"SystemMessageC", SystemMessageC, kSystemMessageC, u"wchar[] apText"),
    Native(u"ResolveSceneHandle", ResolveSceneHandle, kResolveSceneHandle, u"uint aHandle, RTInstance out ophObject"),
    Native(u"IssueSceneHandle", IssueSceneHandle, kIssueSceneHandle, u"RTInstance ahObject, uint out opHandle"),
    Native(u"OpenDoctorMenu", OpenDoctorMenu, kOpenDoctorMenu,
           u"uint aX, uint aY, RTBool abSecurity, RTBool abFromHud"),
    Native(u"HandlePerkSwapClick", HandlePerkSwapClick, kHandlePerkSwapClick, u"int aX, int aY"),
    Native(u"SaveC", SaveC, kSaveC, u"int aSlot, wchar[] apDescription"),
    Native(u"LoadC", LoadC, kLoadC, u"int aSlot"),
    Native(u"ReadSaveHeader", ReadSaveHeader, kReadSaveHeader,
           u"int aSlot, SaveHeaderInfo out opInfo, RTBool abCharacterBlock"),
    Native(u"DeleteSaveSlot", DeleteSaveSlotC, kDeleteSaveSlot, u"int aSlot"),
    Native(u"LoadSavedGameFromBytes", LoadSavedGameFromBytes, kLoadSavedGameFromBytes, u"ubyte[] apBytes, uint aSize"),
    Native(u"ReadSaveHeaderFromBytes", ReadSaveHeaderFromBytes, kReadSaveHeaderFromBytes,
           u"ubyte[] apBytes, uint aSize, SaveHeaderInfo out opInfo, RTBool abCharacterBlock"),
    Native(u"WorldOverlaysShow", WorldOverlaysShow, kWorldOverlaysShow, u"RTBool out opShows"),
    Native(u"GetClockSeconds", GetClockSeconds, kGetClockSeconds, u"double out opSeconds"),
    Script(u"GetSpawnpointByName", GetSpawnpointByName, kGetSpawnpointByName),
    Script(u"AddWheelchair", AddWheelchair, kAddWheelchair),
    Script(u"AddGurney", AddGurney, kAddGurney),
    Script(u"GetVehiclePosition", GetVehiclePosition, kGetVehiclePosition),
    Script(u"SetVehiclePosition", SetVehiclePosition, kSetVehiclePosition),
    Script(u"GetVehicleAheadVector", GetVehicleAheadVector, kGetVehicleAheadVector),
    Script(u"GetVehicleRightVector", GetVehicleRightVector, kGetVehicleRightVector),
    Script(u"VehicleLocalToWorld", VehicleLocalToWorld, kVehicleLocalToWorld),
    Script(u"SetVehicleOrientation", SetVehicleOrientation, kSetVehicleOrientation),
    Script(u"GetVehicleType", GetVehicleType, kGetVehicleType),
    Script(u"RemoveVehicle", RemoveVehicle, kRemoveVehicle),
    Script(u"ShowAmbulance", ShowAmbulance, kShowAmbulance),
    Script(u"HideAmbulance", HideAmbulance, kHideAmbulance),
    Script(u"ResetAmbulance", ResetAmbulance, kResetAmbulance),
    Script(u"AddDoctor", AddDoctor, kAddDoctor),
    Script(u"AddNewbie", AddNewbie, kAddNewbie),
    Script(u"RemoveDoctor", RemoveDoctor, kRemoveDoctor),
    Script(u"RemoveNewbie", RemoveNewbie, kRemoveNewbie),
    Script(u"AddStaff", AddStaff, kAddStaff),
    Script(u"AddToRoster", AddToRoster, kAddToRoster),
    Script(u"ClearRoster", ClearRoster, kClearRoster),
    Script(u"EnableRoom", EnableRoom, kEnableRoom),
    Script(u"DisableGenderedRooms", DisableGenderedRooms, kDisableGenderedRooms),
    Script(u"StartFaucet", StartFaucet, kStartFaucet),
    Script(u"StopFaucet", StopFaucet, kStopFaucet),
    Script(u"GetRoomNameByPoint", GetRoomNameByPoint, kGetRoomNameByPoint),
    Script(u"NodeLocalToWorld", NodeLocalToWorld, kNodeLocalToWorld),
    Script(u"Page", Page, kPage),
    Script(u"SystemMessage", SystemMessage, kSystemMessage),
    Script(u"SetPerkRecieveTime", SetPerkRecieveTime, kSetPerkRecieveTime),
    Script(u"UpdatePerks", UpdatePerks, kUpdatePerks),
    Script(u"SetBedObject", SetBedObject, kSetBedObject),
    Script(u"SetHandsOff", SetHandsOff, kSetHandsOff),
    Script(u"SetFitnessBoost", SetFitnessBoost, kSetFitnessBoost),
    Script(u"SetUnFitnessBoost", SetUnFitnessBoost, kSetUnFitnessBoost),
    Script(u"SetGamersBoost", SetGamersBoost, kSetGamersBoost),
    Script(u"SetProximityIcon", SetProximityIcon, kSetProximityIcon),
    Script(u"CloseMenus", CloseMenus, kCloseMenus),
    Script(u"ShowTalkMenu", ShowTalkMenu, kShowTalkMenu),
    Script(u"TurnOffMarkerMenus", TurnOffMarkerMenus, kTurnOffMarkerMenus),
    Script(u"SetToxicOption", SetToxicOption, kSetToxicOption),
    Script(u"SetClickOnActor", SetClickOnActor, kSetClickOnActor),
    Native(u"OpenPatientMenu", OpenPatientMenu, kOpenPatientMenu,
           u"uint aX, uint aY, RTBool abSecurity, RTBool abDecon"),
    Script(u"SetEnvironment", SetEnvironment, kSetEnvironment),
    Script(u"AddLocation", AddLocation, kAddLocation),
    Script(u"SetPlayer", SetPlayer, kSetPlayer),
    Script(u"GetPlayerObject", GetPlayerObject, kGetPlayerObject),
    Script(u"DropRoomLights", DropRoomLights, kDropRoomLights),
    Script(u"RestoreRoomLights", RestoreRoomLights, kRestoreRoomLights),
    Script(u"ToggleWreckingBall", ToggleWreckingBall, kToggleWreckingBall),
    Script(u"IsWreckingBallShown", IsWreckingBallShown, kIsWreckingBallShown),
    Script(u"GetRoomCenter", GetRoomCenter, kGetRoomCenter),
    Script(u"EnableGlueTruck", EnableGlueTruck, kEnableGlueTruck),
    Script(u"EnableCeilingChunk", EnableCeilingChunk, kEnableCeilingChunk),
    Script(u"PlayCeilingChunk", PlayCeilingChunk, kPlayCeilingChunk),
    Script(u"GetPlayerRoomAmbientString", GetPlayerRoomAmbientString, kGetPlayerRoomAmbientString),
    Script(u"GetElevatorMatCount", GetElevatorMatCount, kGetElevatorMatCount),
    Script(u"GetElevatorMatNodeN", GetElevatorMatNodeN, kGetElevatorMatNodeN),
    Script(u"GetElevatorMatFloorN", GetElevatorMatFloorN, kGetElevatorMatFloorN),
    Script(u"TurnOnGymOutlines", TurnOnGymOutlines, kTurnOnGymOutlines),
    Script(u"TurnOffGymOutlines", TurnOffGymOutlines, kTurnOffGymOutlines),
    Script(u"TurnOnPropOutline", TurnOnPropOutline, kTurnOnPropOutline),
    Script(u"TurnOffPropOutline", TurnOffPropOutline, kTurnOffPropOutline),
#define TESK_GAME_PROP_RECORDS(countName, nodeName, list, typed) \
  Script(u"" #countName, countName, k##countName), Script(u"" #nodeName, nodeName, k##nodeName),
    TESK_GAME_PROP_LISTS(TESK_GAME_PROP_RECORDS)
#undef TESK_GAME_PROP_RECORDS
    Script(u"GetBasketballNode", GetBasketballNode, kGetBasketballNode),
    Script(u"EnterBBallMode", EnterBBallMode, kEnterBBallMode),
    Script(u"ExitBBallMode", ExitBBallMode, kExitBBallMode),
    Script(u"ShowBBallScoreboard", ShowBBallScoreboard, kShowBBallScoreboard),
    Script(u"HideBBallScoreboard", HideBBallScoreboard, kHideBBallScoreboard),
    Script(u"SetPlayerBBallScore", SetPlayerBBallScore, kSetPlayerBBallScore),
    Script(u"SetOpponentBBallScore", SetOpponentBBallScore, kSetOpponentBBallScore),
    Script(u"SetBBallShotNumber", SetBBallShotNumber, kSetBBallShotNumber),
    Script(u"ShootBall", ShootBall, kShootBall),
    Script(u"PresentBBallShot", PresentBBallShot, kPresentBBallShot),
    Script(u"CloseBBallShot", CloseBBallShot, kCloseBBallShot),
    Script(u"BBallGetShotPositionI", BBallGetShotPositionI, kBBallGetShotPositionI),
    Script(u"BBallGetNumShotPositions", BBallGetNumShotPositions, kBBallGetNumShotPositions),
    Script(u"BBallShootBad", BBallShootBad, kBBallShootBad),
    Script(u"BBallShootMiss", BBallShootMiss, kBBallShootMiss),
    Script(u"BBallShootMade", BBallShootMade, kBBallShootMade),
    Script(u"BBallShootGreat", BBallShootGreat, kBBallShootGreat),
    Script(u"GetDeconChamberNode", GetDeconChamberNode, kGetDeconChamberNode),
    Script(u"GetLinenCartNode", GetLinenCartNode, kGetLinenCartNode),
    Script(u"GetVendingNodeNType", GetVendingNodeNType, kGetVendingNodeNType),
    Script(u"GetBedMaxSevByName", GetBedMaxSevByName, kGetBedMaxSevByName),
    Script(u"GetBedNameN", GetBedNameN, kGetBedNameN),
    Script(u"GetNodeRight", GetNodeRight, kGetNodeRight),
    Script(u"GetNodeUp", GetNodeUp, kGetNodeUp),
    Script(u"GetNodeAhead", GetNodeAhead, kGetNodeAhead),
    Script(u"GetNodePosition", GetNodePosition, kGetNodePosition),
    Script(u"SetNodeObject", SetNodeObject, kSetNodeObject),
    Script(u"PlayNodeAnimation", PlayNodeAnimation, kPlayNodeAnimation),
    Script(u"OpenShowerDoor", OpenShowerDoor, kOpenShowerDoor),
    Script(u"CloseShowerDoor", CloseShowerDoor, kCloseShowerDoor),
    Script(u"BathroomStallDoorOpen", BathroomStallDoorOpen, kBathroomStallDoorOpen),
    Script(u"BathroomStallDoorClose", BathroomStallDoorClose, kBathroomStallDoorClose),
    Native(u"RenderC", RenderC, kRenderC, u"", kOverrides),
    Native(u"DrawNumber", DrawNumber, kDrawNumber, u"int aNumber, int aType, int aX, int aY, int aOffset"),
    Native(u"DrawMiniWedge", DrawMiniWedge, kDrawMiniWedge,
           u"uint aCenterX, uint aCenterY, int aRadius, RTTeskActorWedgeData* apWedgeInfo"),
    Native(u"RenderPortalNumber", RenderPortalNumber, kRenderPortalNumber,
           u"uint aCenterX, uint aCenterY, RTTeskActorWedgeData* apWedgeInfo"),
    Native(u"DrawBorderedCircle", DrawBorderedCircle, kDrawBorderedCircle,
           u"uint aCenterX, uint aCenterY, int aRadius, float aRed, float aGreen, float aBlue"),
    Script(u"ScreenFadeToColor", ScreenFadeToColor, kScreenFadeToColor),
    Script(u"CameraShake", CameraShake, kCameraShake),
    Script(u"CameraGetPosition", CameraGetPosition, kCameraGetPosition),
    Script(u"CameraSetPosition", CameraSetPosition, kCameraSetPosition),
    Script(u"CameraLerpToPosition", CameraLerpToPosition, kCameraLerpToPosition),
    Script(u"CameraAttachToUser", CameraAttachToUser, kCameraAttachToUser),
    Script(u"CameraDetachFromUser", CameraDetachFromUser, kCameraDetachFromUser),
    Script(u"CameraAttachToActor", CameraAttachToActor, kCameraAttachToActor),
    Script(u"CameraGetPitch", CameraGetPitch, kCameraGetPitch),
    Script(u"CameraGetYaw", CameraGetYaw, kCameraGetYaw),
    Script(u"CameraSetPitch", CameraSetPitch, kCameraSetPitch),
    Script(u"CameraSetYaw", CameraSetYaw, kCameraSetYaw),
    Script(u"CameraLerpToPitch", CameraLerpToPitch, kCameraLerpToPitch),
    Script(u"CameraLerpToYaw", CameraLerpToYaw, kCameraLerpToYaw),
    Script(u"CameraGetZoom", CameraGetZoom, kCameraGetZoom),
    Script(u"CameraSetZoom", CameraSetZoom, kCameraSetZoom),
    Script(u"CameraLerpToZoom", CameraLerpToZoom, kCameraLerpToZoom),
    Script(u"SFXAddBuffer", SFXAddBuffer, kSFXAddBuffer),
    Script(u"SFXPlay", SFXPlay, kSFXPlay),
    Script(u"SFXPlayAtPosition", SFXPlayAtPosition, kSFXPlayAtPosition),
    Script(u"SFXStop", SFXStop, kSFXStop),
    Script(u"FXPlay", FXPlay, kFXPlay),
    Script(u"FXSetActive", method::FXSetActive, kFXSetActive),
    Script(u"FXStop", FXStop, kFXStop),
    Script(u"FXAttachActor", FXAttachActor, kFXAttachActor),
    Script(u"FXAttachNode", FXAttachNode, kFXAttachNode),
    Script(u"FXSetSourceActor", FXSetSourceActor, kFXSetSourceActor),
    Script(u"FXRoll", FXRoll, kFXRoll),
    Script(u"FXYaw", FXYaw, kFXYaw),
    Script(u"FXPitch", FXPitch, kFXPitch),
    Script(u"FXClearRotation", method::FXClearRotation, kFXClearRotation),
    Native(u"FXActorRemove", FXActorRemove, kFXActorRemove, u"RTTeskActorWrapper in apWrapper"),
    Script(u"OpenGameOverScreen", OpenGameOverScreen, kOpenGameOverScreen),
    Script(u"SetGameOverReason", SetGameOverReason, kSetGameOverReason),
    Script(u"OpenHestlowFireScreen", OpenHestlowFireScreen, kOpenHestlowFireScreen),
    Script(u"OpenBetweenEpScreen", OpenBetweenEpScreen, kOpenBetweenEpScreen),
    Script(u"OpenAntidoteScreen", OpenAntidoteScreen, kOpenAntidoteScreen),
    Script(u"OpenGenericDialogScreen", OpenGenericDialogScreen, kOpenGenericDialogScreen),
    Script(u"OpenGenericOKScreen", OpenGenericOKScreen, kOpenGenericOKScreen),
    Script(u"OpenPickStaffScreen", OpenPickStaffScreen, kOpenPickStaffScreen),
    Script(u"OpenStaffManagementScreen1", OpenStaffManagementScreen1, kOpenStaffManagementScreen1),
    Script(u"OpenStaffManagementScreen2", OpenStaffManagementScreen2, kOpenStaffManagementScreen2),
    Script(u"OpenStaffManagementScreen3", OpenStaffManagementScreen3, kOpenStaffManagementScreen3),
    Script(u"OpenCurbsideScreen", OpenCurbsideScreen, kOpenCurbsideScreen),
    Script(u"OpenTutorialContScreen", OpenTutorialContScreen, kOpenTutorialContScreen),
    Script(u"OpenEpilogueScreen", OpenEpilogueScreen, kOpenEpilogueScreen),
    Script(u"OpenWarningScreen", OpenWarningScreen, kOpenWarningScreen),
    Script(u"StartPerkSwap", StartPerkSwap, kStartPerkSwap),
    Script(u"StartRecievePerk", StartRecievePerk, kStartRecievePerk),
    Script(u"GetPerkSwapPartner", GetPerkSwapPartner, kGetPerkSwapPartner),
    Script(u"SetPerkSwapReaction", SetPerkSwapReaction, kSetPerkSwapReaction),
    Script(u"SetPendingPerkSwapMode", SetPendingPerkSwapMode, kSetPendingPerkSwapMode),
    Script(u"ShowPerkSwapHint", ShowPerkSwapHint, kShowPerkSwapHint),
    Script(u"ShowPerkSwapHint2", ShowPerkSwapHint2, kShowPerkSwapHint2),
    Script(u"AddEdict", AddEdict, kAddEdict),
    Script(u"RemoveEdict", RemoveEdict, kRemoveEdict),
    Script(u"UpdateEdictStatus", UpdateEdictStatus, kUpdateEdictStatus),
    Script(u"SetEdictFailReason", SetEdictFailReason, kSetEdictFailReason),
    Script(u"AddActivePerk", AddActivePerk, kAddActivePerk),
    Script(u"UpdateActivePerk", UpdateActivePerk, kUpdateActivePerk),
    Script(u"RemoveActivePerk", RemoveActivePerk, kRemoveActivePerk),
    Script(u"AddIncomingCurbside", AddIncomingCurbside, kAddIncomingCurbside),
    Script(u"RemoveIncomingCurbside", RemoveIncomingCurbside, kRemoveIncomingCurbside),
    Script(u"SetCurbsideResponse", SetCurbsideResponse, kSetCurbsideResponse),
    Script(u"AddGameHint", AddGameHint, kAddGameHint),
    Script(u"DoPerkTargetting", DoPerkTargetting, kDoPerkTargetting),
    Script(u"SetupSubtitleBox", SetupSubtitleBox, kSetupSubtitleBox),
    Script(u"EndSubtitles", EndSubtitles, kEndSubtitles),
    Script(u"AddSubtitleText", AddSubtitleText, kAddSubtitleText),
    Script(u"AddTextToLog", AddTextToLog, kAddTextToLog),
    Script(u"SetPrestige", SetPrestige, kSetPrestige),
    Script(u"GetNumNewbiePatients", GetNumNewbiePatients, kGetNumNewbiePatients),
    Script(u"SetSkillNumbers", SetSkillNumbers, kSetSkillNumbers),
    Script(u"RecheckSPRequirements", RecheckSPRequirements, kRecheckSPRequirements),
    Script(u"OpenInfoScreen", OpenInfoScreen, kOpenInfoScreen),
    Script(u"SetOpeningInfoTab", SetOpeningInfoTab, kSetOpeningInfoTab),
    Script(u"ShowExpScreenHint", ShowExpScreenHint, kShowExpScreenHint),
    Script(u"UpdatePowersC", UpdatePowersC, kUpdatePowersC),
    Script(u"RefreshSuperPowersC", RefreshSuperPowersC, kRefreshSuperPowersC),
    Script(u"SetPortalNumber", SetPortalNumber, kSetPortalNumber),
    Script(u"ChangeWedge", ChangeWedge, kChangeWedge),
    Script(u"SetWedge", SetWedge, kSetWedge),
    Script(u"SetProblem", SetProblem, kSetProblem),
    Script(u"SetNumProblems", SetNumProblems, kSetNumProblems),
    Script(u"SetStats", SetStats, kSetStats),
    Script(u"ResetStats", ResetStats, kResetStats),
    Script(u"Set24HourClock", Set24HourClock, kSet24HourClock),
    Script(u"FormatGameTime", FormatGameTime, kFormatGameTime),
    Script(u"SetGeneralExp", SetGeneralExp, kSetGeneralExp),
    Script(u"SetDisposition", SetDisposition, kSetDisposition),
    Script(u"SetInitialDisposition", SetInitialDisposition, kSetInitialDisposition),
    Script(u"ShowCaptureDogPanel", ShowCaptureDogPanel, kShowCaptureDogPanel),
    Script(u"HideCaptureDogPanel", HideCaptureDogPanel, kHideCaptureDogPanel),
    Script(u"FadeConversationHUD", FadeConversationHUD, kFadeConversationHUD),
    Script(u"GetTargetObject", GetTargetObject, kGetTargetObject),
    Script(u"ClearTargetObject", ClearTargetObject, kClearTargetObject),
    Native(u"SetPatientObject", SetPatientObject, kSetPatientObject, u"VNobject apPatient"),
    Script(u"AddPatient", AddPatient, kAddPatient),
    Script(u"RemovePatient", RemovePatient, kRemovePatient),
    Native(u"RemovePatientC", RemovePatientC, kRemovePatientC, u"RTTeskActorWrapper in apWrapper"),
    Script(u"StartCountDown", StartCountDown, kStartCountDown),
    Script(u"ReSortPatientList", ReSortPatientList, kReSortPatientList),
    Script(u"SetBackFromTesting", SetBackFromTesting, kSetBackFromTesting),
    Script(u"UpdateNurseETA", UpdateNurseETA, kUpdateNurseETA),
    Script(u"UnreservePatients", UnreservePatients, kUnreservePatients),
    Native(u"DrawMasterIcon", DrawMasterIcon, kDrawMasterIcon,
           u"wchar[] apIconName, int aX, int aY, int aWidth, int aHeight"),
    Native(u"RenderTextBubble", RenderTextBubble, kRenderTextBubble,
           u"int aX, int aY, int aLength, int aWidth, RTFColorRGB in aColor, int aBubbleNum, int aTotalBubbles"),
    Native(u"DrawDoctorToolTip", DrawDoctorToolTip, kDrawDoctorToolTip,
           u"RTTeskActorWrapper in apWrapper, int aX, int aY"),
    Native(u"DrawPatientToolTip", DrawPatientToolTip, kDrawPatientToolTip,
           u"RTTeskActorWrapper in apWrapper, int aX, int aY"),
    Script(u"ShowHud", ShowHud, kShowHud),
    Script(u"DrawTitleText", DrawTitleText, kDrawTitleText),
    Script(u"EndTitleText", EndTitleText, kEndTitleText),
    Script(u"SetMiniMapLevel", SetMiniMapLevel, kSetMiniMapLevel),
    Script(u"EnableMiniMapFlash", EnableMiniMapFlash, kEnableMiniMapFlash),
    Script(u"ToggleMaps", ToggleMaps, kToggleMaps),
    Native(u"DisplayGambitIcon", DisplayGambitIcon, kDisplayGambitIcon,
           u"int aX, int aY, sbyte aGambit, RTBool abHighlight"),
    Native(u"DisplayHeadShot", DisplayHeadShot, kDisplayHeadShot,
           u"int aX, int aY, uint aTexture, RTBool abHighlight, wchar[] apCaption"),
    Native(u"DisplayGossip", DisplayGossip, kDisplayGossip,
           u"int aX, int aY, wchar[] apText1, wchar[] apText2, wchar[] apText3, wchar[] apText4, wchar[] apText5, "
           u"uint aTexture1, uint aTexture2"),
    Script(u"IsSpeechPlaying", IsSpeechPlaying, kIsSpeechPlaying),
    Script(u"ListenerGetGain", ListenerGetGain, kListenerGetGain),
    Script(u"ListenerGetGainFromOptions", ListenerGetGainFromOptions, kListenerGetGainFromOptions),
    Script(u"ListenerSetGain", ListenerSetGain, kListenerSetGain),
    Script(u"ListenerSetGainLerp", ListenerSetGainLerp, kListenerSetGainLerp),
    Script(u"PlaySpeech", PlaySpeech, kPlaySpeech),
    Script(u"ProcessAudio", ProcessAudio, kProcessAudio),
    Script(u"AmbientTransitionToBufferVarno", AmbientTransitionToBufferVarno, kAmbientTransitionToBufferVarno),
    Script(u"MusicCanStop", MusicCanStop, kMusicCanStop),
    Script(u"MusicSetSourceBuffer", MusicSetSourceBuffer, kMusicSetSourceBuffer),
    Script(u"MusicStart", MusicStart, kMusicStart),
    Script(u"MusicStop", MusicStop, kMusicStop),
    Script(u"MusicTransition", MusicTransition, kMusicTransition),
    Script(u"MusicTransitionToSource", MusicTransitionToSource, kMusicTransitionToSource),
    Native(u"MouseClick", MouseClick, kMouseClick, u"RTBool abLeftButton, RTBool abRightButton, uint aX, uint aY",
           kOverrides),
    Script(u"SetActiveCamera", SetActiveCamera, kSetActiveCamera),
    Script(u"LockSecurityScreen", LockSecurityScreen, kLockSecurityScreen),
    Script(u"UnlockSecurityScreen", UnlockSecurityScreen, kUnlockSecurityScreen),
    Native(u"RenderAOI", RenderAOI, kRenderAOI, u"RTInstance ahRasterizer"),
    Script(u"GetAOIRadius", GetAOIRadius, kGetAOIRadius),
    Script(u"PresentStartup", PresentStartup, kPresentStartup),
    Script(u"PresentEpisodeSelection", PresentEpisodeSelection, kPresentEpisodeSelection),
    Native(u"DrawMOPopUp", DrawMOPopUp, kDrawMOPopUp, u"int aX, int aY, int aWidth, wchar[] apText"),
    Script(u"PlayBink", PlayBink, kPlayBink),
    Script(u"BinkPlaying", BinkPlaying, kBinkPlaying),
    Script(u"DisplayBMPList", DisplayBMPList, kDisplayBMPList),
    Script(u"InSoftware", InSoftware, kInSoftware),
    Script(u"VarnoAssert", VarnoAssert, kVarnoAssert),
    Script(u"DebugOutput", DebugOutput, kDebugOutput),
    kEndOfMethods,
};

// A property's value copied into or out of its field: 4 bytes, 16 for a colour or vector.
template <auto Field>
RTSuccess SetProperty(RTInstance self, const void* value) {
  // Fails without copying if the instance has no game record or the caller passed no buffer. A
  // failed set leaves the field as it was.
  GamePrivateData* game = RecordOf(self);
  if (!game || !value) return kRTFailure;
  // Copies exactly sizeof the field, which Property limits to 4 or 16 bytes. The caller's buffer
  // must hold that many bytes: for example, 16 for FogColor and 4 for FogStart. memcpy moves the
  // bytes without reading a typed value through the untyped pointer.
  std::memcpy(&(game->*Field), value, sizeof(game->*Field));
  // Any record and buffer that pass the null check succeed; the value's contents are not checked
  // or range-limited here.
  return kRTSuccess;
}

// GetProperty mirrors SetProperty with the copy reversed, from the field into the caller's buffer.
// One instantiation exists per field named in gProperties.
template <auto Field>
RTSuccess GetProperty(RTInstance self, void* value) {
  // Fails for a missing record or a null output buffer, in which case the buffer is left
  // untouched.
  GamePrivateData* game = RecordOf(self);
  // Both pointers are checked before the copy, so a null output pointer never reaches memcpy.
  if (!game || !value) return kRTFailure;
  // Writes sizeof the field into `value`, so a caller asking for a 16-byte property must supply 16
  // bytes of room.
  std::memcpy(value, &(game->*Field), sizeof(game->*Field));
  // Success here means only that the bytes were copied.
  return kRTSuccess;
}

// Field is a pointer to a GamePrivateData member passed as a template argument. Each property
// record thus gets its own setter and getter compiled for that one field, with no per-call lookup
// of which field to touch. Adding a property means adding a member to GamePrivateData and one
// Property<&GamePrivateData::member> line in gProperties.
template <auto Field>
RTPropertyRecord Property(const char16_t* name, uint32_t type) {
  // Rejects at compile time any field whose size is neither 4 nor 16 bytes. For example, an 8-byte
  // double member would stop the build here rather than be copied with a size the type code does
  // not describe. std::declval is used only inside the unevaluated sizeof, so no object is made.
  static_assert(sizeof(std::declval<GamePrivateData&>().*Field) == 4 ||
                sizeof(std::declval<GamePrivateData&>().*Field) == 16);
  // The record keeps the name, the type code, then the setter and the getter, both cast to the
  // shared RTMethodFunc pointer type. Their real signatures are (RTInstance, const void*) for the
  // setter and (RTInstance, void*) for the getter.
  return RTPropertyRecord{name, type, reinterpret_cast<RTMethodFunc>(SetProperty<Field>),
                          reinterpret_cast<RTMethodFunc>(GetProperty<Field>)};
}

// Type codes stored in each property record. The 4-byte fields use kFloatType (FogStart, FogEnd,
// MiniMapScale, CameraHeight) or kBoolType (MiniMapOverride). The 16-byte fields use kColourType
// (FogColor) or kVectorType (MiniMapCenter). A new property should take the code that matches the
// size check in Property.
constexpr uint32_t kFloatType = 0x70404;
// Used only by FogColor, a 16-byte field.
constexpr uint32_t kColourType = 0x800B0404;
// Used only by MiniMapOverride, whose field must still be 4 bytes to pass Property's check.
constexpr uint32_t kBoolType = 0xA0404;
// Used only by MiniMapCenter, a 16-byte field.
constexpr uint32_t kVectorType = 0x800D1004;

// The value-initialised record {} closes the list, as kEndOfMethods closes gMethods. New
// properties go before it.
RTPropertyRecord gProperties[] = {
    Property<&GamePrivateData::fogStart>(u"FogStart", kFloatType),
    Property<&GamePrivateData::fogEnd>(u"FogEnd", kFloatType),
    Property<&GamePrivateData::fogColor>(u"FogColor", kColourType),
    Property<&GamePrivateData::miniMapOverride>(u"MiniMapOverride", kBoolType),
    Property<&GamePrivateData::miniMapScale>(u"MiniMapScale", kFloatType),
    Property<&GamePrivateData::miniMapCenter>(u"MiniMapCenter", kVectorType),
    Property<&GamePrivateData::cameraHeight>(u"CameraHeight", kFloatType),
    {},
};

// Built with designated initializers, which C++ requires to follow the declaration order of the
// aggregate's members. A new field must therefore be placed in that order, not simply appended.
// kLevel and kOwnTable are the two slot-table offsets, and kObjectSize and kSlotTableSize the
// sizes, all taken from tesk/game_slots.h. CreateGamePrivateData and DestroyGamePrivateData are
// named as the component's construct and destroy steps. `singleton` is set, so the definition
// declares one game object.
const RTComponentDef gDefinition = MakeComponentDef({
    .className = kClassName,
    .parentClassName = kivo::varno_game::kClassName,
    .description = u"Contains the base functionality that all TeskGames inherit.",
    .singleton = true,
    .objectSize = kObjectSize,
    .slotTableSize = kSlotTableSize,
    .firstSlotTableOffset = kLevel,
    .secondSlotTableOffset = kOwnTable,
    .methods = gMethods,
    .properties = gProperties,
    .construct = CreateGamePrivateData,
    .destroy = DestroyGamePrivateData,
});

}  // namespace

}  // namespace tesk::game

// Written outside the tesk::game namespace, so the definition is named in full. Qualified lookup
// still finds gDefinition inside the unnamed namespace of tesk::game.
KIVO_COMPONENT(tesk::game::gDefinition)
