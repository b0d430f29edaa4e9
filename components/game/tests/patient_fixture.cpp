/*
 * Builds a patient-bar test game on top of the HUD fixture. The Ward class is added to the script
 * classes, and SetUp points the game record at the fixture's VM, creates the world lists, sets a
 * screen width and fonts, and makes the player actor. Actor creates every script object: it enters
 * the Switchboard state, runs MakeLists and registers a wrapper with the game. The remaining
 * helpers read and write script attributes through Cell values, drive the game's native slots and
 * HUD hook, and read back the patient list and each doctor's "heard" log.
 */
#include "patient_fixture.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "world_lists.h"

namespace gametest {

namespace {

// Each list method only appends "<method> <name>;" to heard, so tests can compare an exact log.
// AddPatient and ReSortPatientList are bound to the game's native methods, which lets the script
// call back into the list while the game is running it. MakeLists gives every Ward an empty log
// and two four-slot lists of zeros.
constexpr char kWardSource[] = R"(Ward is Thing;

attributes
{
  attendingDoc is Ward;
  currentPatient is Ward;
  seekedBed is Ward;
  bDiagnosed is bool;
  problem is number;
  problem_severity is number;
  highestProbIndex is number;
  problemList is list;
  problemSeverityList is list;
  numKnownProblems is number;
  bIsDead is bool;
  readdOnRemoved is bool;
  bSigPatient is bool;
  bIsReserved is bool;
  bIsInTesting is bool;
  bInTestingRoom is bool;
  bHeadingToBed is bool;
  bWaitingForTech is bool;
  bDocWaitingForNurse is bool;
  bHasNurse is bool;
  bPlayerMO is bool;
  heard is string;
  bReenter is bool;
  other is Ward;
}

method AddPatient(p is Ward) implemented "RTTeskGame.AddPatient";
method ReSortPatientList() implemented "RTTeskGame.ReSortPatientList";

method MakeLists()
{
  heard = "";
  problemList = [0, 0, 0, 0];
  problemSeverityList = [0, 0, 0, 0];
}

' With bReenter set, the first call sorts the list again and adds "other" from inside the sweep.
method RemoveFromPatList(p is Ward)
{
  heard = heard + "RemoveFromPatList " + p.name + ";";
  if (bReenter)
  {
    bReenter = false;
    ReSortPatientList();
    AddPatient(other);
  }
}

method AddToPatList(p is Ward)
{
  heard = heard + "AddToPatList " + p.name + ";";
}

state Switchboard
{
}
)";

}  // namespace

// Registers the class under the name "Ward", which NewObjectOf(u"Ward") in Actor depends on.
std::vector<std::pair<std::string, std::string>> PatientBarTest::MoreClasses() const {
  return {{"Ward", kWardSource}};
}

void PatientBarTest::SetUp() {
  HudTest::SetUp();
  // A fatal failure in the base setup leaves the VM half built, so nothing below may run.
  if (HasFatalFailure()) return;
  tesk::game::GamePrivateData& game = record();
  game.vm = vm();
  // The world lists, patientList among them, must exist before any patient is added or any list is
  // read back.
  ASSERT_TRUE(tesk::game::CreateMissingWorldLists(game));
  game.screenWidth = 800;
  game.subtitleFont = Font(core(), u"Verdana");
  game.outlineFont14 = Font(core(), u"Verdana14o");
  // The player is an ordinary registered Ward. The record's playerObject then names it as the
  // player.
  player_ = Actor(u"Player");
  game.playerObject = player_;
}

// The context is set to Switchboard before MakeLists runs. The wrapper goes into a deque, whose
// emplace_back never moves existing elements, so the pointer handed to AddActor stays valid for
// the whole test. HeadTexture is written only after registration.
scripting::Symbol PatientBarTest::Actor(const char16_t* name, uint32_t face) {
  const scripting::Symbol object = NewObjectOf(u"Ward");
  EXPECT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));
  EXPECT_TRUE(scripting::RunMethodByName(varno(), vm(), object, u"MakeLists", 1));
  SetText(object, u"name", name);
  RTTeskActorWrapper& wrapper = wrappers_.emplace_back();
  wrapper.ScriptObject = object;
  EXPECT_TRUE(tesk::game::call::AddActor(game(), &wrapper));
  wrapper.HeadTexture = face;
  return object;
}

// A negative severity stores bDiagnosed false but still writes the severity. Patient(u"S",
// player_, 7, 3) gives a diagnosed patient with problem 3 and severity 7; Patient(u"U", player_,
// -1) gives an undiagnosed one with severity -1 and problem 0.
scripting::Symbol PatientBarTest::Patient(const char16_t* name, scripting::Symbol doctor, int32_t severity,
                                          int32_t code) {
  const scripting::Symbol patient = Actor(name);
  Bind(patient, u"attendingDoc", doctor);
  SetFlag(patient, u"bDiagnosed", severity >= 0);
  SetNumber(patient, u"problem", code);
  SetNumber(patient, u"problem_severity", severity);
  return patient;
}

// Linear search by script object. A miss records a non-fatal failure and returns the first
// wrapper, so the calling test keeps running.
RTTeskActorWrapper& PatientBarTest::WrapperOf(scripting::Symbol object) {
  for (RTTeskActorWrapper& wrapper : wrappers_)
    if (wrapper.ScriptObject == object) return wrapper;
  ADD_FAILURE() << "no wrapper";
  return wrappers_.front();
}

// Runs the kAddNewbie slot with the doctor as its only argument.
void PatientBarTest::MakeNewbie(scripting::Symbol doctor) { Script(tesk::game::kAddNewbie, {ObjectCell(doctor)}); }

void PatientBarTest::SetFlag(scripting::Symbol object, const char16_t* name, bool flag) {
  // The cell is zeroed so that only type and number are set. A bool goes in as the number 1 or 0.
  Cell value{};
  value.type = varno::kTypeBool;
  value.value.number = flag ? 1 : 0;
  ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &value));
}

// Any nonzero number reads as true. A failed read leaves the zeroed cell, which reads as false.
bool PatientBarTest::FlagOf(scripting::Symbol object, const char16_t* name) {
  Cell value{};
  EXPECT_TRUE(scripting::SymbolReadAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, varno::kTypeBool,
                                             &value));
  return value.value.number != 0;
}

// Stores the object as a first-class-type cell, the same form Object reads back.
void PatientBarTest::Bind(scripting::Symbol object, const char16_t* name, scripting::Symbol value) {
  Cell cell{};
  cell.type = varno::kFirstClassType;
  cell.value.pointer = value;
  ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &cell));
}

scripting::Symbol PatientBarTest::Object(scripting::Symbol object, const char16_t* name) {
  Cell value{};
  EXPECT_TRUE(scripting::SymbolReadAttribute(varno(), vm(), object, name, scripting::kWholeAttribute,
                                             varno::kFirstClassType, &value));
  // A failed read leaves the zeroed cell, so the result is null.
  return static_cast<scripting::Symbol>(value.value.pointer);
}

std::string PatientBarTest::Heard(scripting::Symbol doctor) {
  Cell value{};
  EXPECT_TRUE(scripting::SymbolReadAttribute(varno(), vm(), doctor, u"heard", scripting::kWholeAttribute,
                                             varno::kTypeString, &value));
  // A null text gives the empty string. The buffer the read returns is converted first and then
  // released with the core's ArrayFree.
  const std::string heard = value.value.text ? platform::ToUtf8(value.value.text) : "";
  core().ArrayFree(nullptr, value.value.text);
  return heard;
}

void PatientBarTest::Script(varno::NativeMethodSlot slot, std::vector<Cell> arguments) {
  Cell result{};
  // An ASSERT inside a void helper returns only from the helper, so a failing call marks the test
  // failed without stopping it. The result cell is discarded.
  ASSERT_TRUE(CallScript(slot, std::move(arguments), &result));
}

Cell PatientBarTest::ObjectCell(scripting::Symbol object) {
  Cell cell{};
  cell.type = varno::kFirstClassType;
  cell.value.pointer = object;
  return cell;
}

// Walks patientList in order and reads the name of each entry's actor script object. The read's
// result is not checked; a name that comes back null shows as "?".
std::vector<std::string> PatientBarTest::Order() {
  std::vector<std::string> names;
  for (auto* entry : kivo::ListItems<tesk::game::PatientListEntry>(record().lists.patientList)) {
    Cell value{};
    scripting::SymbolReadAttribute(varno(), vm(), static_cast<scripting::Symbol>(entry->actor->ScriptObject), u"name",
                                   scripting::kWholeAttribute, varno::kTypeString, &value);
    names.push_back(value.value.text ? platform::ToUtf8(value.value.text) : "?");
    core().ArrayFree(nullptr, value.value.text);
  }
  return names;
}

tesk::game::PatientListEntry& PatientBarTest::Entry(uint32_t index) {
  kivo::ListLink* link = nullptr;
  // Looks up the entry at that position in patientList, counting from the head.
  EXPECT_TRUE(kivo::ListElementAt(record().lists.patientList, index, &link));
  return *static_cast<tesk::game::PatientListEntry*>(link->data);
}

std::vector<Call> PatientBarTest::DrawBar() {
  // Calls records every call made while the lambda runs the game's DrawPatientIcons hook.
  return Calls([&] { record().hudHooks.DrawPatientIcons(game()); });
}

// Multiplying before dividing keeps sub-second steps from truncating to zero. For example, 500 ms
// becomes half of kTicksPerSecond.
void PatientBarTest::AdvanceMs(uint64_t ms) { platform::AdvanceClock(ms * platform::kTicksPerSecond / 1000); }

}  // namespace gametest
