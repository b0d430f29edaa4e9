// The security screen ("MENU_SECURITY"): the floor's camera buttons choose the view the monitor
// shows and tell the player's script object; the floor buttons switch the floor; OK and cancel
// leave. The script opens it and can hold back its presses.
#include "environment.h"
#include "game_context.h"
#include "game_methods.h"
#include "menu_screens.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr uint32_t kFloorFirstEntry[] = {0, 10, 16};  // the camera views of each floor start here
constexpr const char16_t* kFloorButtons[] = {u"SC_FLOOR_1", u"SC_FLOOR_2", u"SC_AMBULANCE_PORT"};
constexpr size_t kDigitUnit = 7;  // "SC_CAM_n": the camera's digit is the eighth unit

// The camera digit of a camera button's name; -1 for a name too short or whose eighth unit is no
// digit.
int32_t CameraDigit(const std::u16string& name) {
  if (name.size() <= kDigitUnit || name[kDigitUnit] < u'0' || name[kDigitUnit] > u'9') return -1;
  return name[kDigitUnit] - u'0';
}

// The first view from the floor's own on whose control is the button: the monitor shows it.
void ChooseView(GamePrivateData& game, const std::u16string& button) {
  const uint32_t floor = game.securityCameraIndex < std::size(kFloorFirstEntry) ? game.securityCameraIndex : 0;
  for (uint32_t entry = kFloorFirstEntry[floor]; entry < kSecurityCameraCount; ++entry) {
    if (!Is(button, SecurityCameraControl(entry))) continue;
    PlayInterfaceSound(game, u"env_secchgng");
    Hold(game.securityCameraNode, game.environment.cameraViews[entry]);
    return;
  }
}

}  // namespace

RTSuccess ClickSecurity(RTInstance, GamePrivateData& game, const ClickPress& press) {
  if (game.securityLocked) return kRTSuccess;
  const std::u16string hit = HitControl(game.forms.security, press.x, press.y);
  if (IsAny(hit, {u"SC_CANCEL", u"SC_OK"})) {
    PlayInterfaceSound(game, u"env_secoff");
    game.ScreenMode = ScreenWorld;
    return kRTSuccess;
  }
  if (hit.find(u"SC_CAM") != std::u16string::npos) {
    const int32_t digit = CameraDigit(hit);
    if (digit < 0) return kRTSuccess;
    RaisePlayerEvent(game, u"OnSecurityCamera", {static_cast<int32_t>(game.securityCameraIndex), digit});
    ChooseView(game, hit);
    return kRTSuccess;
  }
  for (uint32_t floor = 0; floor < std::size(kFloorButtons); ++floor) {
    if (!Is(hit, kFloorButtons[floor])) continue;
    PlayInterfaceSound(game, u"env_secchgng");
    game.securityCameraIndex = floor;
    game.securityFloorChanged = 1;
  }
  return kRTSuccess;
}

namespace method {

TESK_GAME_SCRIPT_METHOD(SetActiveCamera) {
  if (GamePrivateData* game = RecordOf(self)) game->ScreenMode = ScreenSecurity;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(LockSecurityScreen) {
  if (GamePrivateData* game = RecordOf(self)) game->securityLocked = 1;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(UnlockSecurityScreen) {
  if (GamePrivateData* game = RecordOf(self)) game->securityLocked = 0;
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
