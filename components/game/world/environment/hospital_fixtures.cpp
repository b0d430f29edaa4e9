// The main hospital's fixed scene nodes: the security-camera views (resolved once per game, by the
// scenario) and the five shower stalls with their doors.
#include <iterator>
#include <string>

#include "environment.h"
#include "game_context.h"
#include "kivo/support/format.h"
#include "kivo/support/instance_ref.h"

namespace tesk::game {

namespace {

// Bucket count of the shower table, which is rebuilt with this size on every call to
// SetUpShowerStalls.
constexpr uint32_t kShowerBuckets = 13;
// Width of a variant's mask: the scenario index is taken modulo this before its bit is picked, so
// the shift stays below 32.
constexpr uint32_t kScenarioBits = 32;

// A scene-node name, used for each scenario whose bit is set in mask.
struct CameraVariant {
  const char16_t* node;
  uint32_t mask;  // the scenarios the variant serves, by bit
};

// One security-camera view: only the first variantCount variants are read, and a later variant
// overrides an earlier one that serves the same scenario.
struct SecurityCameraView {
  CameraVariant variants[2];
  uint32_t variantCount;
  const char16_t* control;  // the security-camera screen's control that shows the view
};

// The low sixteen bits, the mask of a variant that serves scenarios 0 to 15.
constexpr uint32_t kAll = 0xffff;

// One entry per slot of EnvironmentState::cameraViews, by the same index. Controls repeat across
// entries: entries 0, 10 and 16 all name "SC_CAM_0".
constexpr SecurityCameraView kCameraViews[kSecurityCameraCount] = {
    {{{u"cam-exam-1", kAll}}, 1, u"SC_CAM_0"},
    {{{u"cam-trauma-1", kAll}}, 1, u"SC_CAM_1"},
    {{{u"cam-trauma-2", kAll}}, 1, u"SC_CAM_2"},
    {{{u"cam-northhall-1", kAll}}, 1, u"SC_CAM_3"},
    {{{u"cam-triage-3", kAll}}, 1, u"SC_CAM_4"},
    {{{u"cam-mainexam-2", kAll}}, 1, u"SC_CAM_5"},
    {{{u"cam-midhall-1", kAll}}, 1, u"SC_CAM_6"},
    {{{u"cam-elv-lobby-1", kAll}}, 1, u"SC_CAM_7"},
    {{{u"cam-exam-2", kAll}}, 1, u"SC_CAM_8"},
    {{{u"cam-southhall-1", kAll}}, 1, u"SC_CAM_9"},
    {{{u"cam-doctor-lounge", kAll}}, 1, u"SC_CAM_0"},
    {{{u"cam-cafeteria", kAll}}, 1, u"SC_CAM_1"},
    {{{u"cam-gym-unwrecked", 0xff9f}, {u"cam-gym-wrecked", 0x0060}}, 2, u"SC_CAM_2"},
    {{{u"cam-doctor1-office", kAll}}, 1, u"SC_CAM_3"},
    {{{u"cam-doctor2-office", kAll}}, 1, u"SC_CAM_4"},
    {{{u"cam-floor2-nurse", kAll}}, 1, u"SC_CAM_5"},
    {{{u"cam-snowport-2", kAll}, {u"cam-snowport-2", 0x0000}}, 2, u"SC_CAM_0"},
    {{{u"cam-snowport-1", kAll}, {u"cam-snowport-1", 0x0000}}, 2, u"SC_CAM_1"},
};

// Stall and door names pair up by index with EnvironmentState::showers.
constexpr const char16_t* kStallNames[kShowerStallCount] = {u"Shower-Stall-01", u"Shower-Stall-02", u"Shower-Stall-03",
                                                            u"Shower-Stall-04", u"Shower-Stall-05"};
constexpr const char16_t* kDoorNames[kShowerStallCount] = {u"Shower-Door-01", u"Shower-Door-02", u"Shower-Door-03",
                                                           u"Shower-Door-04", u"Shower-Door-05"};

// The path is always under the Tesk environment's scene-node folder, whatever environment is
// loading.
std::u16string HospitalNodePath(const char16_t* name) {
  return kivo::Format(u"Root:Tesk:Assets:TeskSceneNodes:%s", name);
}

// Holds the node of the name in the field when there is one.
bool TakeHospitalNode(RTInstance& field, const char16_t* name) {
  // found keeps the lookup's reference. The field is set only when the lookup succeeds, so a miss
  // leaves it as it was.
  kivo::InstanceRef found;
  Core().GetInstanceByName(nullptr, HospitalNodePath(name).c_str(), found.out(), 0);
  if (found.get()) Hold(field, found.get());
  return found.get() != nullptr;
}

// The last variant that serves the scenario; null when none does (a scenario of 16 or more).
const char16_t* ViewNodeFor(const SecurityCameraView& view, uint32_t scenario) {
  // Scenario 5 picks bit 0x20: 0xff9f lacks it and 0x0060 has it, so the gym view resolves to
  // "cam-gym-wrecked".
  const char16_t* chosen = nullptr;
  for (uint32_t i = 0; i < view.variantCount; ++i)
    if (view.variants[i].mask & (1u << (scenario % kScenarioBits))) chosen = view.variants[i].node;
  return chosen;
}

}  // namespace

// The ready flag is set before the early return, so a repeated call still marks the cameras ready
// but looks nothing up again.
void ResolveSecurityCameras(GamePrivateData& game) {
  EnvironmentState& environment = game.environment;
  game.securityCamerasReady = 1;
  if (environment.cameraViewsResolved) return;
  for (size_t i = 0; i < std::size(kCameraViews); ++i) {
    // Each slot is released before its lookup. A name that cannot be found is reported with its
    // full path.
    Release(environment.cameraViews[i]);
    const char16_t* name = ViewNodeFor(kCameraViews[i], static_cast<uint32_t>(game.scenarioIndex));
    if (name && !TakeHospitalNode(environment.cameraViews[i], name)) Report(HospitalNodePath(name));
  }
  // The views are resolved only once. Nothing here clears this flag, so later loads keep the views
  // of the scenario first seen.
  environment.cameraViewsResolved = 1;
}

// An entry of 18 or more gives null.
const char16_t* SecurityCameraControl(uint32_t entry) {
  return entry < std::size(kCameraViews) ? kCameraViews[entry].control : nullptr;
}

// A stall that cannot be found is left out; its entry waits for a later load.
void SetUpShowerStalls(RTInstance self, GamePrivateData& game) {
  EnvironmentState& environment = game.environment;
  // The table is rebuilt on each call because Load restarts the scene handles before it gets here,
  // so keys from an earlier load would not match.
  if (environment.showerTable) kivo::HashTableDestroy(environment.showerTable);
  environment.showerTable = nullptr;
  kivo::HashTableCreate(&environment.showerTable, kShowerBuckets, nullptr);
  for (size_t i = 0; i < kShowerStallCount; ++i) {
    ShowerStall& stall = environment.showers[i];
    stall.stallName = kStallNames[i];
    stall.doorName = kDoorNames[i];
    // A stall held since an earlier load is kept. Only a missing one is looked up.
    if (!stall.stall) TakeHospitalNode(stall.stall, stall.stallName);
    // A door already held only has its swing reset. A newly found door gets its swing set up.
    if (stall.door)
      DoorSwingReset(game, &stall);
    else if (TakeHospitalNode(stall.door, stall.doorName))
      DoorSwingSetup(game, &stall);
    // A missing stall gets no outline, list entry or table key, although its door was still
    // handled above.
    if (!stall.stall) continue;
    SetNodeOutline(self, stall.stall, true);
    kivo::ListAppend(environment.lists.showers, stall.stall);
    kivo::ListAppend(game.highlightProps, stall.stall);
    const uint32_t key = game.sceneHandles ? game.sceneHandles->Issue(stall.stall) : kivo::kNoHandle;
    // The table stores a pointer into environment.showers. That array lives inside the state, so
    // the pointer outlives the call.
    if (environment.showerTable && key != kivo::kNoHandle) kivo::HashTableInsert(environment.showerTable, key, &stall);
  }
}

}  // namespace tesk::game
