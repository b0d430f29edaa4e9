// The patient list: severity colours, a patient's problem, the sort and its sweep, adding,
// removing and finishing a removal, the count-down, the nurse's ETA, the actor's removal and the
// list's save section.
#include <gtest/gtest.h>

#include <cmath>

#include "kivo/support/instance_ref.h"
#include "kivo/support/list.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"
#include "patient_fixture.h"
#include "patient_list.h"
#include "patient_section.h"
#include "percent_bar.h"
#include "tesk/game_slots.h"
#include "world_lists.h"

namespace gametest {
namespace {

namespace game = tesk::game;

// SeverityColour is run for severities -1 through 11, one step past each end of the 0..10 range.
// Alpha is checked to be 0.5 for every severity. Outside the range the caller's RGB must be left
// alone; inside it, each channel must match its table row.
TEST(PatientColours, SeveritiesZeroToTenHaveTheirColoursAndEveryOtherKeepsTheCallers) {
  // The table entries are written as counts out of 255.
  const float n = 1.0f / 255.0f;
  const float table[11][3] = {{0, 1, 0},           {0, 1, 0},          {126 * n, 1, 0},   {182 * n, 1, 0},
                              {210 * n, 1, 0},     {1, 1, 31 * n},     {1, 212 * n, 31 * n}, {1, 182 * n, 0},
                              {1, 151 * n, 0},     {1, 86 * n, 0},     {1, 0, 0}};
  for (int32_t severity = -1; severity <= 11; ++severity) {
    // A distinct starting value in each channel shows exactly which channels the call left
    // untouched.
    RTFColorRGB colour = {0.25f, 0.5f, 0.75f, 1.0f};
    game::SeverityColour(severity, &colour);
    EXPECT_EQ(colour.a, 0.5f);
    if (severity < 0 || severity > 10) {
      EXPECT_EQ(colour.r, 0.25f);
      EXPECT_EQ(colour.g, 0.5f);
      EXPECT_EQ(colour.b, 0.75f);
      continue;
    }
    // The floats nearest n/255.
    for (int i = 0; i < 3; ++i) {
      const float channel = i == 0 ? colour.r : i == 1 ? colour.g : colour.b;
      // 0 and 1 are compared as they are. Any other entry is rounded back to the nearest k/255 in
      // double and then cast to float. For example, 126 * n becomes round(126.0...) / 255, which
      // is 126/255, so the float error of the multiplication never decides the comparison.
      const double exact = table[severity][i] == 0 || table[severity][i] == 1
                               ? table[severity][i]
                               : std::round(table[severity][i] * 255.0) / 255.0;
      // Streaming the severity and channel index names the failing cell.
      EXPECT_EQ(channel, static_cast<float>(exact)) << severity << " " << i;
    }
  }
}

// An empty subclass, used only to give these tests their own fixture name.
class PatientList : public PatientBarTest {};

// GetPatientProblem is run on four patients. A null patient leaves both outputs at their starting
// 77 and 88. An undiagnosed patient gets severity -1 and keeps problem 77. A single-problem
// patient reads problem and problem_severity. A patient with several problems reads the lists at
// highestProbIndex: index 1 gives 9 and 5.
TEST_F(PatientList, AProblemIsReadFromThePatientsMembers) {
  const scripting::Symbol undiagnosed = Patient(u"U", player_, -1);
  const scripting::Symbol single = Patient(u"S", player_, 7, 3);
  const scripting::Symbol several = Patient(u"M", player_, 0, 10);
  for (int32_t k = 0; k < 3; ++k) {
    // Fills the first three of the four slots MakeLists created.
    SetElement(several, u"problemList", static_cast<uint32_t>(k), std::vector<int32_t>{4, 9, 3}[k]);
    SetElement(several, u"problemSeverityList", static_cast<uint32_t>(k), std::vector<int32_t>{2, 5, 1}[k]);
  }
  SetNumber(several, u"highestProbIndex", 1);
  struct Case {
    scripting::Symbol patient;
    int32_t problem, severity;
  } cases[] = {{nullptr, 77, 88}, {undiagnosed, 77, -1}, {single, 3, 7}, {several, 9, 5}};
  for (const Case& c : cases) {
    int32_t problem = 77, severity = 88;
    game::GetPatientProblem(record(), c.patient, &problem, &severity);
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(severity, c.severity);
  }
  // An index past the lists: severity -1, problem 10.
  SetNumber(several, u"highestProbIndex", 9);
  int32_t problem = 0, severity = 0;
  game::GetPatientProblem(record(), several, &problem, &severity);
  EXPECT_EQ(problem, 10);
  EXPECT_EQ(severity, -1);
}

// Five patients are added: P5a, O10 (another doctor's), PU (undiagnosed), N7 (the newbie's) and
// P5b. The player's patients come first, severity 5 before undiagnosed, with P5a kept ahead of its
// equal P5b; the newbie's N7 comes last. O10 is dropped as it is added, which the player's log
// records.
TEST_F(PatientList, TheSortPutsThePlayersPatientsFirstMostSevereFirstAndKeepsEqualKeysInOrder) {
  const scripting::Symbol other = Actor(u"Other");
  const scripting::Symbol newbie = Actor(u"Newbie");
  MakeNewbie(newbie);
  const scripting::Symbol patients[] = {Patient(u"P5a", player_, 5), Patient(u"O10", other, 10),
                                        Patient(u"PU", player_, -1), Patient(u"N7", newbie, 7),
                                        Patient(u"P5b", player_, 5)};
  for (scripting::Symbol patient : patients) Script(game::kAddPatient, {ObjectCell(patient)});
  // Another doctor's patient stays only while it is leaving.
  EXPECT_EQ(Order(), (std::vector<std::string>{"P5a", "P5b", "PU", "N7"}));
  // The leaving entry is appended directly, bypassing AddPatient, so no further RemoveFromPatList
  // is heard for it.
  game::PatientListEntry* leaving = game::NewPatientEntry(&WrapperOf(patients[1]), false);
  leaving->isRemoved = 1;
  kivo::ListAppend(record().lists.patientList, leaving);
  // Eleven repeated sorts must return the same order each time. This shows the sort is stable for
  // equal keys and that the leaving O10 keeps its place ahead of N7.
  for (int round = 0; round < 11; ++round) {
    game::SortPatientList(record());
    EXPECT_EQ(Order(), (std::vector<std::string>{"P5a", "P5b", "PU", "O10", "N7"}));
  }
  EXPECT_EQ(record().newbiePatientCount, 1);
  // Dropped when it was added, and only then.
  EXPECT_EQ(Heard(player_), "RemoveFromPatList O10;");
}

// Three patients are added. Mine is dead and belongs to the player, so it is dropped. Hers is dead
// but belongs to the newbie, so it stays. Theirs is handed to a doctor who is neither the player
// nor the newbie, so it is dropped. Both drops are heard by the player, and the newbie count comes
// back through kGetNumNewbiePatients as 1.
TEST_F(PatientList, TheSweepDropsThePlayersDeadAndOtherDoctorsPatientsAndCountsTheNewbies) {
  const scripting::Symbol newbie = Actor(u"Newbie");
  const scripting::Symbol other = Actor(u"Other");
  MakeNewbie(newbie);
  const scripting::Symbol mine = Patient(u"Mine", player_, 3);
  const scripting::Symbol hers = Patient(u"Hers", newbie, 4);
  const scripting::Symbol theirs = Patient(u"Theirs", player_, 2);
  for (scripting::Symbol patient : {mine, hers, theirs}) Script(game::kAddPatient, {ObjectCell(patient)});
  SetFlag(mine, u"bIsDead", true);
  SetFlag(hers, u"bIsDead", true);
  Bind(theirs, u"attendingDoc", other);
  // The sweep runs through the script slot, which is the path the game script uses.
  Script(game::kReSortPatientList);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Hers"}));
  EXPECT_EQ(Heard(player_), "RemoveFromPatList Mine;RemoveFromPatList Theirs;");
  Cell count{};
  ASSERT_TRUE(CallScript(game::kGetNumNewbiePatients, {}, &count));
  EXPECT_EQ(count.value.number, 1);
}

// The first removal re-enters the list, sorting again and adding Late. Each dead patient is still
// removed and heard exactly once, and the entry added from inside the sweep survives.
TEST_F(PatientList, AHandlerThatSortsAndAddsDuringTheSweepLeavesASoundList) {
  const scripting::Symbol dead = Patient(u"Dead", player_, 6);
  const scripting::Symbol alsoDead = Patient(u"AlsoDead", player_, 5);
  const scripting::Symbol late = Patient(u"Late", player_, 4);
  for (scripting::Symbol p : {dead, alsoDead}) {
    Script(game::kAddPatient, {ObjectCell(p)});
    SetFlag(p, u"bIsDead", true);
  }
  // Set on the player because the player is the doctor whose RemoveFromPatList is called.
  SetFlag(player_, u"bReenter", true);
  Bind(player_, u"other", late);
  Script(game::kReSortPatientList);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Late"}));
  EXPECT_EQ(Heard(player_), "RemoveFromPatList Dead;RemoveFromPatList AlsoDead;");
}

// Adding the same patient twice keeps one entry. That entry has AvoidPriority 2, isNew 1,
// animFrame 1 and a 40 x 5 nurse bar. Once the entry is marked removed, a new add makes a second
// entry beside the leaving one.
TEST_F(PatientList, AddingRefusesStrangersAndKeepsOneEntryUnlessTheFirstIsLeaving) {
  const scripting::Symbol patient = Patient(u"Pat", player_, 5);
  Script(game::kAddPatient, {ObjectCell(patient)});
  Script(game::kAddPatient, {ObjectCell(patient)});
  ASSERT_EQ(Order().size(), 1u);
  EXPECT_EQ(WrapperOf(patient).AvoidPriority, 2);
  EXPECT_EQ(Entry(0).isNew, 1u);
  EXPECT_EQ(Entry(0).animFrame, 1);
  ASSERT_NE(Entry(0).nurseBar, nullptr);
  EXPECT_EQ(Entry(0).nurseBar->GetWidth(), 40);
  EXPECT_EQ(Entry(0).nurseBar->GetHeight(), 5);
  Script(game::kRemovePatient, {ObjectCell(patient)});
  EXPECT_EQ(Entry(0).isRemoved, 1u);
  Script(game::kAddPatient, {ObjectCell(patient)});
  EXPECT_EQ(Order().size(), 2u);
  // A Ward made without Actor has no wrapper, so the add is refused and the refusal is logged.
  Script(game::kAddPatient, {ObjectCell(NewObjectOf(u"Ward"))});
  EXPECT_EQ(Logged("Trying to add a patient who doesn't exist in the actor list."), 1u);
  EXPECT_EQ(Order().size(), 2u);
}

// A newbie's patient is removed with readdOnRemoved set. Finishing the removal makes the newbie
// hear the removal and the player hear the add. The patient's doctor becomes the player and the
// flag is cleared. A fresh entry now stands beside the old one.
TEST_F(PatientList, FinishingARemovalWithReaddHandsThePatientToThePlayer) {
  const scripting::Symbol newbie = Actor(u"Newbie");
  MakeNewbie(newbie);
  const scripting::Symbol patient = Patient(u"Pat", newbie, 5);
  Script(game::kAddPatient, {ObjectCell(patient)});
  Script(game::kRemovePatient, {ObjectCell(patient)});
  SetFlag(patient, u"readdOnRemoved", true);
  game::FinishPatientRemoval(record(), 0);
  EXPECT_EQ(Heard(newbie), "RemoveFromPatList Pat;");
  EXPECT_EQ(Heard(player_), "AddToPatList Pat;");
  EXPECT_EQ(Object(patient, u"attendingDoc"), player_);
  EXPECT_FALSE(FlagOf(patient, u"readdOnRemoved"));
  ASSERT_EQ(Order().size(), 2u);
  // The old entry goes the next time its removal ends.
  const uint32_t old = Entry(0).isRemoved ? 0 : 1;
  game::FinishPatientRemoval(record(), old);
  ASSERT_EQ(Order().size(), 1u);
  EXPECT_EQ(Entry(0).isRemoved, 0u);
  EXPECT_EQ(Entry(0).isNew, 1u);
}

// A 75-second count-down gives shown 60 and phase 1, with start copied from gameClock 12.5. A
// second start with 30 seconds gives shown 30 and phase 0.
TEST_F(PatientList, TheCountDownTheNurseAndTheReservations) {
  record().gameClock = 12.5;
  Script(game::kStartCountDown, {NumberCell(75)});
  EXPECT_EQ(record().countDown.seconds, 75u);
  EXPECT_EQ(record().countDown.shown, 60u);
  EXPECT_EQ(record().countDown.start, 12.5f);
  EXPECT_EQ(record().countDown.state, 1);
  EXPECT_EQ(record().countDown.phase, 1u);
  Script(game::kStartCountDown, {NumberCell(30)});
  EXPECT_EQ(record().countDown.shown, 30u);
  EXPECT_EQ(record().countDown.phase, 0u);

  const scripting::Symbol patient = Patient(u"Pat", player_, 5);
  const scripting::Symbol vip = Patient(u"Vip", player_, 4);
  for (scripting::Symbol p : {patient, vip}) {
    Script(game::kAddPatient, {ObjectCell(p)});
    SetFlag(p, u"bIsReserved", true);
  }
  SetFlag(vip, u"bSigPatient", true);
  // A fraction of 0.37 becomes a nurseEta of 37. A last argument of 1 gives a red bar (r 1, g 0);
  // the next call, with 0, gives a green one.
  Script(game::kUpdateNurseETA, {ObjectCell(patient), RealCell(0.37f), NumberCell(0), NumberCell(1)});
  const game::PatientListEntry& entry = Entry(0);
  EXPECT_EQ(entry.nurseEta, 37.0f);
  EXPECT_EQ(entry.nurseBar->GetColor().r, 1.0f);
  EXPECT_EQ(entry.nurseBar->GetColor().g, 0.0f);
  Script(game::kUpdateNurseETA, {ObjectCell(patient), RealCell(0.5f), NumberCell(0), NumberCell(0)});
  EXPECT_EQ(entry.nurseBar->GetColor().r, 0.0f);
  EXPECT_EQ(entry.nurseBar->GetColor().g, 1.0f);
  Script(game::kSetBackFromTesting, {ObjectCell(patient)});
  EXPECT_EQ(entry.isBackFromTesting, 1u);
  // Unreserving clears bIsReserved on Pat but leaves it set on Vip, which has bSigPatient.
  Script(game::kUnreservePatients);
  EXPECT_FALSE(FlagOf(patient, u"bIsReserved"));
  EXPECT_TRUE(FlagOf(vip, u"bIsReserved"));
}

// A remove and a re-add leave two entries for one wrapper. Removing the actor frees both, and the
// component's RemovePatientC still succeeds once there is nothing left to find.
TEST_F(PatientList, RemovingAnActorFreesItsEntriesAndTheActorComponentsCallFindsNone) {
  const scripting::Symbol patient = Patient(u"Pat", player_, 5);
  Script(game::kAddPatient, {ObjectCell(patient)});
  Script(game::kRemovePatient, {ObjectCell(patient)});
  Script(game::kAddPatient, {ObjectCell(patient)});
  ASSERT_EQ(Order().size(), 2u);
  RTTeskActorWrapper& wrapper = WrapperOf(patient);
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, &wrapper));
  EXPECT_EQ(record().lists.patientList->count, 0u);
  EXPECT_TRUE(game::call::RemovePatientC(game(), &wrapper));
}

// Write serialises the list into a fresh memory stream and returns its bytes. Read copies bytes
// into another stream, rewinds it, and parses.
class PatientSection : public PatientBarTest {
 protected:
  std::string Write() {
    kivo::InstanceRef stream = NewStream();
    EXPECT_TRUE(game::WritePatientSection(record(), stream.get()));
    return Bytes(stream.get());
  }
  kivo::InstanceRef NewStream() {
    kivo::InstanceRef stream;
    EXPECT_TRUE(kivo::memory_stream::Create(stream.out()));
    return stream;
  }
  std::string Bytes(RTInstance stream) {
    uint32_t size = 0;
    kivo::stream::GetSize(stream, &size);
    // Writing leaves the position at the end, so the stream is rewound before its bytes are read.
    kivo::stream::Seek(stream, 0);
    std::string bytes(size, '\0');
    kivo::StreamReadBytes(stream, bytes.data(), size);
    return bytes;
  }
  RTSuccess Read(const std::string& bytes) {
    kivo::InstanceRef stream = NewStream();
    kivo::StreamWriteBytes(stream.get(), bytes.data(), static_cast<uint32_t>(bytes.size()));
    kivo::stream::Seek(stream.get(), 0);
    return game::ReadPatientSection(record(), stream.get());
  }
  // Copies the value's bytes as they lie in memory, so expected sections use the host's byte
  // order.
  static std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
};

TEST_F(PatientSection, EntriesRoundTripAndDamagedSectionsAddNothing) {
  const scripting::Symbol a = Patient(u"A", player_, 5);
  const scripting::Symbol b = Patient(u"B", player_, 4);
  const scripting::Symbol c = Patient(u"C", player_, 3);
  for (scripting::Symbol p : {a, b, c}) Script(game::kAddPatient, {ObjectCell(p)});
  Script(game::kRemovePatient, {ObjectCell(c)});
  // Removing B's bar makes the null-bar case part of the round trip.
  delete Entry(1).nurseBar;
  Entry(1).nurseBar = nullptr;
  // The player is actor 0: A, B and C are actors 1, 2 and 3. The leaving C is left out.
  const std::string written = Write();
  // Traced, the section is a count of 2, then actor 1 with a byte of 1 and actor 2 with a byte of
  // 0. The byte follows the nurse bar: A has one, and B's was deleted.
  EXPECT_EQ(written, U32(2) + U32(1) + '\1' + U32(2) + '\0');

  // An older file holds 0xFFFFFFFF in a leaving entry's place: the reader skips it.
  const std::string saved = U32(3) + U32(1) + '\1' + U32(2) + '\0' + U32(0xFFFFFFFF);
  // Empties the list so that only the read can supply its entries.
  game::ClearPatients(record());
  ASSERT_TRUE(Read(saved));
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B"}));
  // Entries that are read back get animFrame -1 and isNew 0, where freshly added ones get 1 and 1.
  EXPECT_EQ(Entry(0).animFrame, -1);
  EXPECT_EQ(Entry(0).isNew, 0u);
  ASSERT_NE(Entry(0).nurseBar, nullptr);
  EXPECT_EQ(Entry(0).nurseBar->GetWidth(), 40);
  EXPECT_EQ(Entry(1).nurseBar, nullptr);
  // Writing again must reproduce the first section byte for byte.
  EXPECT_EQ(Write(), written);

  game::ClearPatients(record());
  // Every truncation, from empty to one byte short, must fail and leave the list empty. The read
  // adds entries all at once or not at all.
  for (size_t cut = 0; cut < saved.size(); ++cut) {
    EXPECT_FALSE(Read(saved.substr(0, cut))) << cut;
    EXPECT_EQ(record().lists.patientList->count, 0u) << cut;
  }
  // A count of 1 naming an actor that does not exist fails, logs the index, and adds nothing.
  EXPECT_FALSE(Read(U32(1) + U32(9) + '\0'));
  EXPECT_EQ(Logged("entry 0 names actor 9, which is not listed"), 1u);
  EXPECT_EQ(record().lists.patientList->count, 0u);
}

}  // namespace
}  // namespace gametest
