// RTPartMan: a particle effect's manager (see part_man_calls.h). Its texts, systems and times
// belong to the running game: its stream form is RTComponent's.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "kivo/particles/part_man_calls.h"
#include "kivo/particles/particle_system_calls.h"
#include "kivo/support/component_kit.h"
#include "kivo/support/raise.h"

namespace {

using namespace kivo;
namespace slot = kivo::part_man;

// The offset of the object's last four bytes, where MakeState, StateIn and EndState keep and find
// this instance's ManagerState; the same offset must be used by every call, or StateOf would read
// some other word of the object.
constexpr uint32_t kStateWord = slot::kObjectSize - 4;

struct ManagerState {
  std::string title;
  float duration = 0.0f;  // seconds; 0: until the systems are done
  std::vector<RTInstance> systems;  // one reference each
  // The time that Start was given; Advance measures a duration from it, so it only means something
  // while running is true.
  uint32_t startedAt = 0;
  bool running = false;  // from Start until Stop (or the effect finishing, which stops it)

  // Releases each held system once and then empties the list, so a second call releases nothing.
  void DropSystems() {
    for (RTInstance system : systems) ModuleCore()->ReleaseInstance(nullptr, system);
    systems.clear();
  }
};

ManagerState* StateOf(RTInstance self) { return StateIn<ManagerState>(self, kStateWord); }

RTSuccess Construct(RTInstance self) { return MakeState<ManagerState>(self, kStateWord) ? kRTSuccess : kRTFailure; }

// StateOf can give null when Construct failed to make the state, and then there is nothing to
// release; EndState is called either way.
RTSuccess Destroy(RTInstance self) {
  if (ManagerState* manager = StateOf(self)) manager->DropSystems();
  EndState<ManagerState>(self, kStateWord);
  return kRTSuccess;
}

// Puts the manager back to how Construct left it, except startedAt, which Start overwrites before
// anything reads it.
RTSuccess Clear(RTInstance self) {
  ManagerState* manager = StateOf(self);
  if (!manager) return kRTFailure;
  manager->DropSystems();
  manager->title.clear();
  manager->duration = 0.0f;
  manager->running = false;
  return kRTSuccess;
}

// A null text gives an empty title.
RTSuccess SetTextA(RTInstance self, const char* text) {
  ManagerState* manager = StateOf(self);
  if (!manager) return kRTFailure;
  manager->title = text ? text : "";
  return kRTSuccess;
}

// The options: "duration S" lines; false with the reason.
bool ReadOptions(const char* text, float* duration, std::u16string* why) {
  // A null text reads as no lines, so the duration becomes 0 and the effect runs until its systems
  // are done.
  std::istringstream lines(text ? text : "");
  std::string line;
  float found = 0.0f;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string word, value, more;
    if (!(words >> word)) continue;
    char* end = nullptr;
    // A missing value leaves end null, and strtof stops end at the first byte it cannot read, so
    // "1.5s" fails the check below; NaN fails seconds > 0 and infinity fails isfinite.
    const float seconds = (words >> value) ? std::strtof(value.c_str(), &end) : 0.0f;
    if (word != "duration" || !end || *end != '\0' || !(seconds > 0.0f) || !std::isfinite(seconds) ||
        (words >> more)) {
      *why = Format(u"RTPartMan::SetTextB(): line %d: an option is \"duration S\" with S above 0", number);
      return false;
    }
    // A later duration line replaces an earlier one: "duration 1\nduration 2" gives 2.
    found = seconds;
  }
  *duration = found;
  return true;
}

RTSuccess SetTextB(RTInstance self, const char* text) {
  ManagerState* manager = StateOf(self);
  if (!manager) return kRTFailure;
  std::u16string why;
  if (!ReadOptions(text, &manager->duration, &why)) {
    // The reason goes to the core's error log; the tests look for it there.
    ModuleCore()->RaiseError(nullptr, why.c_str(), kLevelError);
    return kRTFailure;
  }
  return kRTSuccess;
}

// The system must be a particle system whose handle still resolves; nothing checks for duplicates,
// so the same system added twice is stored twice.
RTSuccess AddSystem(RTInstance self, RTInstance system) {
  ManagerState* manager = StateOf(self);
  if (!manager || !system || !ModuleCore()->IsKindOfByName(nullptr, system, particle_system::kClassName) ||
      !ModuleCore()->ResolveHandle(nullptr, system))
    return kRTFailure;
  manager->systems.push_back(system);
  return kRTSuccess;
}

// The output is set to null before the checks, so every failure past the null-pointer test leaves
// null behind; an index past the end, or a system whose handle no longer resolves, fails.
RTSuccess GetSystem(RTInstance self, uint32_t index, RTInstance* system) {
  ManagerState* manager = StateOf(self);
  if (!manager || !system) return kRTFailure;
  *system = nullptr;
  if (index >= manager->systems.size() || !ModuleCore()->ResolveHandle(nullptr, manager->systems[index]))
    return kRTFailure;
  *system = manager->systems[index];
  return kRTSuccess;
}

RTSuccess GetSystemCount(RTInstance self, uint32_t* count) {
  ManagerState* manager = StateOf(self);
  if (!manager || !count) return kRTFailure;
  *count = static_cast<uint32_t>(manager->systems.size());
  return kRTSuccess;
}

RTSuccess Stop(RTInstance self) {
  ManagerState* manager = StateOf(self);
  if (!manager) return kRTFailure;
  // Each system goes idle; running becomes false, so the next Update reports kFinished without
  // advancing anything.
  for (RTInstance system : manager->systems) particle_system::SetState(system, particle_system::kIdle);
  manager->running = false;
  return kRTSuccess;
}

// Advances every system and says whether the effect goes on; a finished effect is stopped, and a
// stopped one has finished, whatever its duration says.
RTSuccess Advance(RTInstance self, ManagerState& manager, uint32_t milliseconds, int32_t* result) {
  // A stopped effect advances none of its systems.
  if (!manager.running) {
    *result = slot::kFinished;
    return kRTSuccess;
  }
  bool live = false;
  // Every system is advanced, since the call comes before the ||; with no systems live stays
  // false, so the effect is finished at once.
  for (RTInstance system : manager.systems) {
    RTBool systemLive = 0;
    particle_system::Advance(system, milliseconds, &systemLive);
    live = live || systemLive;
  }
  // A duration replaces what the systems said. Started at 1000 with 1.5 s: at 2499, 1499 < 1500
  // and it goes on; at 2500 it is finished. The unsigned subtraction still gives the elapsed time
  // across a clock that wraps past 2^32.
  if (manager.duration > 0.0f)
    live = static_cast<double>(milliseconds - manager.startedAt) < static_cast<double>(manager.duration) * 1000.0;
  if (!live) Stop(self);
  *result = live ? slot::kGoesOn : slot::kFinished;
  return kRTSuccess;
}

// Every system is set running and started at the same time, and one Advance at that time gives the
// first result, so an effect with no systems and no duration is already finished when Start
// returns.
RTSuccess Start(RTInstance self, uint32_t milliseconds, int32_t* result) {
  ManagerState* manager = StateOf(self);
  if (!manager || !result) return kRTFailure;
  manager->startedAt = milliseconds;
  manager->running = true;
  for (RTInstance system : manager->systems) {
    particle_system::SetState(system, particle_system::kRunning);
    particle_system::StartAt(system, milliseconds);
  }
  return Advance(self, *manager, milliseconds, result);
}

RTSuccess Update(RTInstance self, uint32_t milliseconds, int32_t* result) {
  ManagerState* manager = StateOf(self);
  if (!manager || !result) return kRTFailure;
  return Advance(self, *manager, milliseconds, result);
}

// Each entry binds a function to its slot from part_man_calls.h with the signature text the core
// shows; kEndOfMethods ends the table.
RTMethodRecord gMethods[] = {
    Method(u"Clear", Clear, slot::kClear, u"RTSuccess", u""),
    Method(u"SetTextA", SetTextA, slot::kSetTextA, u"RTSuccess", u"uchar[] apText"),
    Method(u"SetTextB", SetTextB, slot::kSetTextB, u"RTSuccess", u"uchar[] apText"),
    Method(u"AddSystem", AddSystem, slot::kAddSystem, u"RTSuccess", u"RTInstance ahSystem"),
    Method(u"GetSystem", GetSystem, slot::kGetSystem, u"RTSuccess", u"uint aIndex, RTInstance out ophSystem"),
    Method(u"Start", Start, slot::kStart, u"RTSuccess", u"uint aMSTime, int out opResult"),
    Method(u"Update", Update, slot::kUpdate, u"RTSuccess", u"uint aMSTime, int out opResult"),
    Method(u"Stop", Stop, slot::kStop, u"RTSuccess", u""),
    Method(u"GetSystemCount", GetSystemCount, slot::kGetSystemCount, u"RTSuccess", u"uint out opCount"),
    kEndOfMethods,
};

const RTComponentDef gDefinition = MakeComponentDef({
    .className = slot::kClassName,
    .parentClassName = u"RTComponent",
    .description = u"A particle effect: the particle systems it drives together",
    .objectSize = slot::kObjectSize,
    .slotTableSize = slot::kSlotTableSize,
    .firstSlotTableOffset = slot::kLevel,
    .secondSlotTableOffset = slot::kOwnTable,
    .methods = gMethods,
    .construct = Construct,
    .destroy = Destroy,
});

}  // namespace

KIVO_COMPONENT(gDefinition)
