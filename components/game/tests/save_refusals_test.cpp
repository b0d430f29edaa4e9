// Loads that are refused: another magic, a file cut short, a count larger than the bytes left, a
// place past the actor list, an environment without route planners. Each is reported with the
// stream's position and leaves the running game as it was: its whole state as the writer writes
// it, its exact clock and its screen modes; input is accepted again, the loading screen's pump is
// no longer registered and the snapshot's patch table is empty. All but an environment the store
// cannot load are refused by the load's check of the whole file, before its reset. The files are of
// the version before the checksum, whose rows are read until one refuses (a sealed file that is
// damaged is refused before its rows: save_seal_test.cpp).

#include <cstring>

#include "form_drawing.h"
#include "game_record.h"
#include "kivo/support/format.h"
#include "notices.h"
#include "save_file.h"
#include "save_fixture.h"
#include "tab_panel.h"
#include "tesk/game_slots.h"
#include "widget_kind.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

constexpr char kRefusal[] = "Couldn't load save game slot (-1), stream position (";
constexpr uint32_t kUnsealed = game::kSaveChecksum - 1;

class SaveRefusals : public SaveWorld {
 protected:
  void SetUp() override {
    SaveWorld::SetUp();
    ASSERT_NE(game::AppendHint(record(), u"Wash hands", 4.0f), nullptr);  // a list that is not empty
    file_ = Written(kUnsealed);
    places_ = Boundaries(kUnsealed);
    ASSERT_EQ(places_.back().offset, file_.size());
    before_ = Running();
  }

  // Where the group of rows that SaveC reports with the text ends.
  uint32_t After(const std::string& report) const {
    for (const Boundary& place : places_)
      if (place.after == report) return place.offset;
    ADD_FAILURE() << "no report " << report;
    return 0;
  }

  // The stream positions of the load's refusals since the mark.
  std::vector<uint32_t> RefusedAt() const {
    std::vector<uint32_t> positions;
    for (const std::string& line : LogSinceMark())
      if (const size_t at = line.find(kRefusal); at != std::string::npos)
        positions.push_back(static_cast<uint32_t>(std::stoul(line.substr(at + sizeof(kRefusal) - 1))));
    return positions;
  }

  // The load of the bytes is refused once, at a position no further than `furthest`, and the
  // running game is as it was. What a read of the file finds is refused before the load's reset
  // (the game object hears nothing); what only the rebuilt world shows comes after it.
  void ExpectRefused(const std::string& bytes, uint32_t furthest, bool beforeTheReset = true) {
    MarkLog();
    EXPECT_EQ(LoadBytes(bytes), kRTFailure);
    const std::vector<uint32_t> positions = RefusedAt();
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_LE(positions[0], furthest);
    EXPECT_EQ(LoggedSinceMark("LoadC(): Done with load!"), 0u);
    if (beforeTheReset) EXPECT_EQ(Heard(), "") << "the running game was touched";
    ExpectLoadEnded();
    ExpectRunning(before_);
  }

  std::string file_;
  std::vector<Boundary> places_;
  RunningGame before_;
};

TEST_F(SaveRefusals, AnotherMagicIsRefusedAtThePositionAfterItBeforeAnythingChanges) {
  struct Case {
    const char16_t* magic;
    uint32_t after;
  };
  for (const Case& c : {Case{u"Tesk1-SAVX", 4 + 22}, Case{u"Tesk", 4 + 10}, Case{u"", 4}}) {
    SCOPED_TRACE(Utf8(c.magic));
    tesk::testing::StreamBytes bytes;
    bytes.Wide(c.magic);
    MarkLog();
    EXPECT_EQ(LoadBytes(bytes.bytes() + file_.substr(4 + sizeof(game::kSaveMagic))), kRTFailure);
    EXPECT_EQ(RefusedAt(), std::vector<uint32_t>{c.after});
    EXPECT_EQ(Heard(), "") << "the running game was touched";
    ExpectLoadEnded();
    ExpectRunning(before_);
  }
}

// Every group of rows' end and 200 places between: a file cut there is refused, except in the
// sound and music rows, whose damage the load reports and goes past.
TEST_F(SaveRefusals, AFileCutAnywhereBeforeTheSoundIsRefused) {
  std::vector<uint32_t> cuts;
  for (const Boundary& place : places_) cuts.push_back(place.offset);
  cuts.pop_back();  // the whole file
  for (uint32_t i = 1; i <= 200; ++i) cuts.push_back(static_cast<uint32_t>(uint64_t{file_.size()} * i / 201));
  const uint32_t soundAt = After("the standing (sound next)");
  const uint32_t musicAt = After("the sound (music next)");
  for (uint32_t cut : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    if (cut < soundAt) {
      ExpectRefused(file_.substr(0, cut), cut);
    } else {
      MarkLog();
      EXPECT_EQ(LoadBytes(file_.substr(0, cut)), kRTSuccess);
      EXPECT_EQ(LoggedSinceMark("Couldn't load SFX data.  Attempting to continue."), cut < musicAt ? 1u : 0u);
      EXPECT_EQ(LoggedSinceMark("Couldn't load Music data.  Attempting to continue."), 1u);
      Heard();  // the load's own calls and events, heard here and not by the next refusal
      ExpectLoadEnded();
    }
  }
}

// Each count of ours raised to more than the bytes left could hold, at its place in the small
// world's file (whose lists are empty but for the two route planners, six props, two beds and a
// hint).
TEST_F(SaveRefusals, ACountLargerThanTheBytesLeftIsRefused) {
  struct Count {
    const char* row;
    uint32_t at;
    uint32_t stored = 0;
  };
  const uint32_t snapshotEnd = After("SaveC(): VNStreamOut() complete");
  const uint32_t chairsAt = After("SaveC(): Bed locations complete");
  const Count counts[] = {
      {"route planners (after index, clock, two objects, two flags)", snapshotEnd + 4 + 4 + 4 + 4 + 1 + 1, 2},
      {"actors", After("SaveC(): Char Stream complete")},
      {"props", After("SaveC(): Actor Wrappers complete"), static_cast<uint32_t>(record().highlightProps->count)},
      {"beds", After("SaveC(): Prop locations complete"), 2},
      {"GameChairs", chairsAt},
      {"GameSigChairs", chairsAt + 4},
      {"GamePediaChairs", chairsAt + 8},
      {"patients", After("SaveC(): Chair locations complete")},
      {"doctors", After("SaveC(): Patient list complete")},
      {"newbies", After("SaveC(): Doctor list complete")},
      {"staff", After("SaveC(): Newbie list complete")},
      {"edicts", After("SaveC(): Staff list complete")},
      {"conversation entries (after the log list)", After("SaveC(): Conversation list complete") - 4},
      {"curbside requests", After("SaveC(): Conversation list complete")},
      {"hints", After("SaveC(): Curbisde list complete"), 1},
      {"dropped rooms", After("SaveC(): Timers complete")},
      {"problem records (after outlines, menu flags, dilation)", After("SaveC(): Camera state complete") + 1 + 2 + 4},
  };
  for (const Count& count : counts) {
    SCOPED_TRACE(count.row);
    ASSERT_EQ(file_.substr(count.at, 4), U32Bytes(count.stored)) << "not the row's count";
    const uint32_t left = static_cast<uint32_t>(file_.size()) - count.at - 4;
    for (uint32_t raised : {left / 4 + 1, 0xFFFFFFFFu}) {
      SCOPED_TRACE("raised to " + std::to_string(raised));
      std::string damaged = file_;
      damaged.replace(count.at, 4, U32Bytes(raised));
      ExpectRefused(damaged, count.at + 4);
    }
  }
}

// A bed whose stored path is empty names no node: refused by the check, before the reset.
TEST_F(SaveRefusals, ABedWithAnEmptyPathIsRefused) {
  const uint32_t pathAt = After("SaveC(): Prop locations complete") + 4 + 4;  // the count, the first's object
  uint32_t units = 0;
  std::memcpy(&units, file_.data() + pathAt, 4);
  ASSERT_GT(units, 0u) << "not the first bed's path";
  std::string damaged = file_;
  damaged.replace(pathAt, 4 + (units + 1) * 2, U32Bytes(0));
  ExpectRefused(damaged, pathAt + 4);
}

// A place in the actor list that names no character fails the load; the camera's only leaves the
// camera unattached.
TEST_F(SaveRefusals, APlacePastTheActorListIsRefusedExceptTheCamerasWhichIsDropped) {
  struct Entry {
    const char* row;
    uint32_t at;
    std::string entry;  // after the count 1
  };
  const Entry entries[] = {
      {"patients", After("SaveC(): Chair locations complete"), U32Bytes(0) + std::string(1, '\0')},
      {"doctors", After("SaveC(): Patient list complete"), U32Bytes(0)},
      {"newbies", After("SaveC(): Doctor list complete"), U32Bytes(3)},
      {"staff", After("SaveC(): Newbie list complete"), U32Bytes(0xFFFFFFFFu)},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.row);
    std::string damaged = file_;
    damaged.replace(e.at, 4, U32Bytes(1) + e.entry);
    ExpectRefused(damaged, e.at + 4 + static_cast<uint32_t>(e.entry.size()));
  }

  // The camera block's attached flag follows its zoom, height, release flag, two vectors, the
  // position lerp, the pitch lerp, the free pitch and the yaw and zoom lerps.
  constexpr uint32_t kLerpBytes = 4 * 4 + 1;
  constexpr uint32_t kAttachedAt = 4 + 4 + 1 + 12 + 12 + (4 + 12 + 12 + 4 + 1) + kLerpBytes + 4 + 2 * kLerpBytes;
  const uint32_t attached = After("SaveC(): Dropped rooms complete") + kAttachedAt;
  ASSERT_EQ(file_[attached], '\0');
  std::string camera = file_;
  camera.replace(attached, 1, std::string(1, '\1') + U32Bytes(0));
  record().cameraAttachActor = 1;
  EXPECT_EQ(LoadBytes(camera), kRTSuccess);
  EXPECT_EQ(record().cameraAttachActor, 0u);
  EXPECT_EQ(record().cameraAttachWrapper, nullptr);
}

// The small hospital whose environment "03_HK" has a route planners' folder without a planner.
class SaveRefusalsWithoutPlanners : public SaveRefusals {
 protected:
  std::filesystem::path Store() const override {
    static const std::filesystem::path pack =
        BuildPack(HospitalDescription(R"({"path": "Root:03_HK:Assets:Pathfinding", "class": "RTComponent"})"));
    return pack;
  }
};

TEST_F(SaveRefusalsWithoutPlanners, AnEnvironmentWithoutRoutePlannersIsRefused) {
  const uint32_t indexAt = After("SaveC(): VNStreamOut() complete");
  std::string damaged = file_;
  damaged.replace(indexAt, 4, U32Bytes(3));  // "03_HK"
  ExpectRefused(damaged, static_cast<uint32_t>(file_.size()));
  EXPECT_EQ(LoggedSinceMark("RTTeskGame::LoadC(): No pathfinding meshes were loaded after the environment was set."),
            1u);
  EXPECT_EQ(record().environment.index, 0u);
  EXPECT_GT(record().pathfinderCount, 0u);
}

// The small hospital with a route planner for "tesk11_hard landing", an environment whose scene
// tree it lacks: only the environment's load finds that, after the load's reset.
class SaveRefusalsOfAnUnloadableEnvironment : public SaveRefusals {
 protected:
  std::filesystem::path Store() const override {
    static const std::filesystem::path pack =
        BuildPack(HospitalDescription(Graph("Root:tesk11_hard landing:Assets:Pathfinding:Walk")));
    return pack;
  }
};

// The game comes back with what the file does not hold too: the info screen's page and the tab the
// script asked it to open on next.
TEST_F(SaveRefusalsOfAnUnloadableEnvironment, IsRefusedAndTheGameComesBackFromBeforeTheLoad) {
  constexpr uint32_t kPage = 1;      // the fixture form's second page, "Log"
  constexpr int32_t kAskedTab = 1;  // the reset would leave page 0 and tab 0
  auto* tabs = game::gui::OfKind<game::gui::TeskTabPanel>(game::FormWidget(record().forms.info, u"IN_TAB"));
  ASSERT_NE(tabs, nullptr);
  ASSERT_GT(tabs->PageCount(), static_cast<uint32_t>(kAskedTab));
  tabs->SelectPage(kPage);
  ASSERT_EQ(CallScript(game::kSetOpeningInfoTab, {NumberCell(kAskedTab)}), kRTSuccess);
  const uint32_t indexAt = After("SaveC(): VNStreamOut() complete");
  std::string damaged = file_;
  damaged.replace(indexAt, 4, U32Bytes(1));  // "tesk11_hard landing"
  ExpectRefused(damaged, indexAt + 4 + 4 + 4 + 4, false);
  EXPECT_EQ(LoggedSinceMark("Cannot locate the environment's scenetree"), 1u);
  EXPECT_EQ(record().environment.index, 0u);
  EXPECT_GT(record().pathfinderCount, 0u);
  EXPECT_EQ(tabs->GetCurrentPage(), tabs->PageAt(kPage));
  EXPECT_EQ(record().menus.info.openingTab, kAskedTab);
}

TEST_F(SaveRefusals, AMissingSlotFileChangesNothingAndSaysNothing) {
  MarkLog();
  EXPECT_EQ(LoadSlot(7), kRTFailure);
  EXPECT_TRUE(LogSinceMark().empty()) << LogSinceMark().front();
  EXPECT_EQ(Heard(), "");
  ExpectRunning(before_);
  ExpectLoadEnded();
}

}  // namespace
