// The patient bar's unusual entries: a doctor attribute that holds no object, and the last frame of
// a leaving entry.
#include <gtest/gtest.h>

#include "kivo/support/list.h"
#include "patient_fixture.h"
#include "patient_list.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

namespace game = tesk::game;

// A patient whose doctor attribute is a number: it holds no object.
constexpr char kStraySource[] = R"(Stray is Thing;

attributes
{
  attendingDoc is number;
  bDiagnosed is bool;
  readdOnRemoved is bool;
}

state Switchboard
{
}
)";

class PatientBarFaults : public PatientBarTest {
 protected:
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override {
    auto classes = PatientBarTest::MoreClasses();
    classes.emplace_back("Stray", kStraySource);
    return classes;
  }
  // The compact squares (33 pixels) drawn in a frame.
  size_t CompactSquares() {
    size_t squares = 0;
    for (const Quad& quad : Quads(DrawBar()))
      if (quad.texture == 0 && quad.w == 33 && quad.h == 33) ++squares;
    return squares;
  }
  // A player's patient on the bar, its arrival over.
  void Steady(const char16_t* name) {
    Script(game::kAddPatient, {ObjectCell(Patient(name, player_, 5))});
    for (auto* entry : kivo::ListItems<game::PatientListEntry>(record().lists.patientList)) {
      entry->isNew = 0;
      entry->animFrame = -1;
    }
  }
  // A Stray on the bar at position 0, before the patients there.
  game::PatientListEntry& Stray(bool leaving) {
    stray_.ScriptObject = NewObjectOf(u"Stray");
    SetText(static_cast<scripting::Symbol>(stray_.ScriptObject), u"name", u"Stray");
    EXPECT_TRUE(game::call::AddActor(game(), &stray_));
    game::PatientListEntry* entry = game::NewPatientEntry(&stray_, true);
    entry->isNew = 0;
    entry->isRemoved = leaving ? 1 : 0;
    kivo::ListInsertBefore(record().lists.patientList, record().lists.patientList->first, entry);
    return *entry;
  }
  uint32_t PatientCount() { return record().lists.patientList->count; }
  void AtFrame(game::PatientListEntry& entry, uint32_t f) {
    uint32_t now = 0;
    core().GetTime(nullptr, &now);
    entry.animStamp = now - f * 50;
  }

  RTTeskActorWrapper stray_{};
};

TEST_F(PatientBarFaults, ADoctorThatIsNoObjectIsDrawnAsThePlayersAndTheRestOfTheBarToo) {
  Steady(u"A");
  Steady(u"B");
  Stray(false);
  EXPECT_EQ(CompactSquares(), 3u);
  EXPECT_EQ(PatientCount(), 3u);
}

TEST_F(PatientBarFaults, ALeavingEntryWithADoctorThatIsNoObjectIsFinished) {
  Steady(u"A");
  AtFrame(Stray(true), 30);
  EXPECT_EQ(CompactSquares(), 1u);
  EXPECT_EQ(Order(), (std::vector<std::string>{"A"}));
}

TEST_F(PatientBarFaults, TheLastLeavingFrameDrawsNothing) {
  for (uint32_t face : {0u, 77u}) {
    const scripting::Symbol patient = Patient(u"P", player_, 5);
    WrapperOf(patient).HeadTexture = face;
    Script(game::kAddPatient, {ObjectCell(patient)});
    Entry(0).isNew = 0;
    Script(game::kRemovePatient, {ObjectCell(patient)});
    AtFrame(Entry(0), 30);
    // A side of -2: no square, no portrait (drawn 2 pixels wide before), no placeholder face.
    EXPECT_TRUE(Quads(DrawBar()).empty()) << "face " << face;
    EXPECT_EQ(PatientCount(), 0u) << "face " << face;
  }
}

}  // namespace
}  // namespace gametest
