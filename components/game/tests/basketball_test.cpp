// The basketball through the game over the small hospital with a court in its hall: the court's
// set-up and release with each load, the launch, the shot file and the script's methods.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "basketball.h"
#include "build_paths.h"
#include "environment_fixture.h"
#include "game_context.h"
#include "host/temp_dir.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "label.h"
#include "list_box.h"
#include "panel.h"
#include "platform/utf.h"
#include "shot_file.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

// The hoop: a backboard of two triangles facing +z; the ball: an octahedron of radius 0.12.
std::string CourtMeshes() {
  return R"({"path": "Root:Tesk:Assets:Meshes:Hoop", "class": "RTPolyModel",
       "mesh": {"materials": ["Root:Cloth"], "vertices": [[-1.9, 2.9, -0.1], [-0.1, 2.9, -0.1], [-0.1, 4.1, -0.1],
                [-1.9, 4.1, -0.1]], "groups": [{"triangles": [[0, 1, 2], [0, 2, 3]]}]}},
     {"path": "Root:Tesk:Assets:Meshes:Ball", "class": "RTPolyModel",
       "mesh": {"materials": ["Root:Cloth"], "vertices": [[0.12, 0, 0], [-0.12, 0, 0], [0, 0.12, 0], [0, -0.12, 0],
                [0, 0, 0.12], [0, 0, -0.12]],
                "groups": [{"triangles": [[0, 2, 4], [4, 2, 1], [1, 2, 5], [5, 2, 0], [4, 3, 0], [1, 3, 4],
                                          [5, 3, 1], [0, 3, 5]]}]}})";
}

// A table of one location (0) with one shot per outcome, in the shot file's form.
std::string Le32(uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
// Le32 and LeFloat copy the value's four bytes in the host's own order, so the file comes out
// little-endian only on a little-endian host.
std::string LeFloat(float value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
// Lays out a 4-byte version and a 4-byte location count, then for each location three position
// floats followed by four outcomes, each a 4-byte count of 1 and one shot of six floats; one
// location is 12 + 4 × (4 + 24) = 124 bytes, so ShotFile(…, 1, …) is 132 bytes in all.
std::string ShotFile(uint32_t version, uint32_t locations, float power) {
  std::string bytes = Le32(version) + Le32(locations);
  for (uint32_t location = 0; location < locations; ++location) {
    // Every location gets the same position, which the shot-position and presenting tests read
    // back as 0.979, 0, 2.8358.
    bytes += LeFloat(0.979f) + LeFloat(0.0f) + LeFloat(2.8358f);
    for (int outcome = 0; outcome < 4; ++outcome) {
      // The first of these counts sits at byte 8 + 12 = 20, where the damaged-file test writes 2
      // over it.
      bytes += Le32(1);
      // The fourth value is the shot's p, power plus the outcome's index, so with power 1 the
      // outcomes 0 to 3 carry p 1 to 4; the sixth value 0.06 is the Y the editor's list shows.
      for (float value : {0.9790f, 1.5f, 2.8358f, power + static_cast<float>(outcome), 0.0f, 0.06f})
        bytes += LeFloat(value);
    }
  }
  return bytes;
}

// Each test starts the game, gives the game object a Switchboard context and loads the court
// environment; ball(), Call, ShotPosition and MoveHoop then reach the court the load built.
class Basketball : public EnvironmentTest {
 protected:
  // The pack is a function-local static, so it is built on the first call and shared by every
  // later test of this fixture; the hoop stands at the origin and the ball at (8, 1, 3).
  std::filesystem::path Store() const override {
    static const std::filesystem::path pack =
        BuildPack(HospitalDescription(CourtMeshes(), Prop("bball_hoop", "Hoop", "0, 0, 0") + ",\n" +
                                                         Prop("bball_ball", "Ball", "8, 1, 3")));
    return pack;
  }
  // The forms come from the build's form directory, and BBALL_SHOTS is a one-location table with
  // power 1, so only location 0 has shots unless the shot file on the drive is read instead.
  std::vector<ResourceItem> Resources() const override {
    std::vector<ResourceItem> items =
        ResourcesWithForms({{"HUD_PANEL_1024", "hud_panel_1024.json"}, {"MENU_BBALL_SETUP", "menu_bball_setup.json"}},
                           tesk::BuildPath(GAME_FORMS_DIR));
    items.push_back({"BBALL_SHOTS", ShotFile(0x10000, 1, 1.0f)});
    return items;
  }
  void SetUp() override {
    // TESK_DRIVE_C points at this test's temporary directory and is set before the base set-up, so
    // a shot file written there first (as BasketballShotFile does) is in place when the court
    // loads.
    setenv("TESK_DRIVE_C", drive_.path().c_str(), 1);
    EnvironmentTest::SetUp();
    GiveWindow(1024, 1024, 768);
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
    record().vm = vm();
    // The game object is a probe with an empty heard text and a Switchboard context, so events
    // raised on it queue until Heard runs a pass over it.
    record().gameObject = NewProbe();
    SetText(record().gameObject, u"heard", u"");
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), record().gameObject, u"Switchboard", 0));
    // Load must build the court; the tests that follow dereference record().basketball through
    // ball() without checking it again.
    ASSERT_TRUE(Load());
    ASSERT_NE(record().basketball, nullptr);
  }
  void TearDown() override {
    EnvironmentTest::TearDown();
    // Unset only after the base tear-down, so the game still sees the drive while it shuts down.
    unsetenv("TESK_DRIVE_C");
  }

  // Valid only while a court is loaded; after Load(4) record().basketball is null.
  game::RTTeskBBallShot& ball() { return *record().basketball; }
  std::string Heard() {
    RunOnePass(record().gameObject);
    return TextOf(record().gameObject, u"heard");
  }
  // Wraps CallScript and hands back the result cell; the optional status lets a test check a
  // refused call without failing on it.
  Cell Call(varno::NativeMethodSlot slot, std::vector<Cell> arguments, RTSuccess* status = nullptr) {
    Cell result{};
    const RTSuccess done = CallScript(slot, std::move(arguments), &result);
    if (status) *status = done;
    return result;
  }
  // The result cell's vector points at the local at, so the script method writes the position
  // straight into it; when the method refuses, at stays all zero, which the out-of-range and
  // no-court checks rely on.
  RTFVector3D ShotPosition(int32_t index) {
    RTFVector3D at{};
    Cell result{};
    result.value.vector = &at;
    CallScript(game::kBBallGetShotPositionI, {NumberCell(index)}, &result);
    return at;
  }
  // A missing label yields "(none)", so a wrong form fails the comparison with readable text
  // instead of crashing.
  std::string LabelText(const char16_t* name) {
    const auto* label = static_cast<gui::TeskLabel*>(record().forms.hud->FindWidgetByName(name));
    return label ? platform::ToUtf8(label->GetText()) : "(none)";
  }
  // Sets the hoop node's translation and then applies an identity parent matrix, so the hoop's
  // place in the world is exactly the translation given.
  void MoveHoop(const RTFVector3D& to) {
    RTInstance hoop = record().environment.nodes.basketballHoop;
    kivo::scene_node::SetTranslation(hoop, &to);
    RTFMatrix4x4 identity{};
    for (int i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
    kivo::scene_node::ApplyParentMatrix(hoop, &identity);
  }

  // A fresh temporary directory for each test; a derived fixture can write into it before calling
  // Basketball::SetUp.
  tesk::testing::TempDir drive_;
};

TEST_F(Basketball, TheCourtComesFromTheHoopAndBallNodes) {
  game::BasketballCourt& b = *record().basketball;
  EXPECT_EQ(b.hoopTriangleCount, 2u);
  // Hoop triangles come first in the list, so triangles[0] is the backboard's.
  EXPECT_EQ(b.triangleCount, 2u + 8u) << "the hoop's, then two for each wall of the hall";
  // The backboard lies in z = -0.1 facing +z, which gives the plane normal z of 1 and d of -0.1.
  EXPECT_EQ(b.triangles[0].plane.normal.z, 1.0f);
  EXPECT_FLOAT_EQ(b.triangles[0].plane.d, -0.1f);
  EXPECT_FLOAT_EQ(b.radius, 0.12f);
  EXPECT_EQ(b.floor.offset, 0.0f);
  EXPECT_EQ(b.courtReady, 1u);
  EXPECT_EQ(b.inFlight, 0u);
  EXPECT_EQ(b.ballNode, Node(u"bball_ball"));
  EXPECT_EQ(b.hoopNode, Node(u"bball_hoop"));
  // The court and the shot editor share one location table rather than keeping two.
  EXPECT_EQ(b.locations, record().shotEditor.locations);
  EXPECT_EQ(record().environment.nodes.basketball, Node(u"bball_ball"));

  // An environment without a court has no basketball.
  ASSERT_TRUE(Load(4));
  // Loading an environment without a court releases the previous court and leaves none.
  EXPECT_EQ(record().basketball, nullptr);
}

TEST_F(Basketball, CourtSetUpsAndReleasesLeaveNoBlocks) {
  uint32_t blocks = 0, bytes = 0, blocksAfter = 0;
  // One load before the baseline, so what a single loaded court holds is already counted; 200 more
  // set-ups and releases must end at the same block count.
  ASSERT_TRUE(Load());
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocks, &bytes));
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(Load());
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocksAfter, &bytes));
  EXPECT_EQ(blocksAfter, blocks);
}

TEST_F(Basketball, ALaunchAimsAtTheRimFromTheHoopsPlace) {
  MoveHoop(RTFVector3D{2.0f, 0.5f, -1.0f, 0.0f});
  game::RTTeskBBallShot& b = ball();
  const game::HoopTriangle hit{};
  // A stale hit and path count, so the launch is seen to clear both.
  b.mesh->lastHit = &hit;
  b.pathCount = 7;
  const RTFVector3D from{1.0f, 1.5f, 3.0f, 1.0f};
  game::LaunchBBallShot(b, from, 1.2f, 0.1f, 0.06f, 12.5);
  // Hoop at (2, 0.5, -1), launch from (1, 1.5, 3): the aim point is 1 to the hoop's -x plus the
  // 0.1 argument in x, and 50 × 0.06 = 3 higher in y, giving (0.1, 2, -4).
  RTFVector3D aim{2.0f - 1.0f - 1.0f + 0.1f, 0.5f - 1.5f + 50.0f * 0.06f, -1.0f - 3.0f, 0.0f};
  const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y + aim.z * aim.z);
  // Length √20.01 ≈ 4.473 and speed 0.5 × 1.2 × 10 = 6, so the expected velocity is about (0.134,
  // 2.683, -5.365).
  for (float* v : {&aim.x, &aim.y, &aim.z}) *v = *v / length * 0.5f * 1.2f * 10.0f;
  EXPECT_NEAR(b.velocity.x, aim.x, 1e-5f);
  EXPECT_NEAR(b.velocity.y, aim.y, 1e-5f);
  EXPECT_NEAR(b.velocity.z, aim.z, 1e-5f);
  EXPECT_EQ(b.position.z, 3.0f);
  EXPECT_EQ(b.mesh->lastHit, nullptr);
  EXPECT_EQ(b.pathCount, 0u);
  EXPECT_EQ(b.inFlight, 1u);
  // Both the flight clock and the launch time take the time argument as given.
  EXPECT_EQ(b.flightClock, 12.5);
  EXPECT_EQ(b.launchTime, 12.5);

  b.inFlight = 0;
  b.courtReady = 0;
  // With courtReady cleared the launch returns early: nothing flies and the launch time keeps the
  // earlier 12.5.
  game::LaunchBBallShot(b, RTFVector3D{}, 2.0f, 0.0f, 0.0f, 20.0);
  EXPECT_EQ(b.inFlight, 0u) << "a court that is not ready launches nothing";
  EXPECT_EQ(b.launchTime, 12.5);
}

TEST_F(Basketball, TheFrameFliesTheBallOnHalfTheGameClockAndAResetParksIt) {
  game::RTTeskBBallShot& b = ball();
  record().gameClock = 10.0;
  // A script shot launches on half the game clock: 10.0 gives a launch time of 5.0.
  Call(game::kBBallShootMade, {NumberCell(0)});
  ASSERT_EQ(b.inFlight, 1u);
  EXPECT_EQ(b.launchTime, 5.0);
  record().gameClock = 10.1;
  record().timeDilation = 0.0;
  // The clock moves to 10.1, half of it 5.05, so the frame has 0.05 s of flight clock to step
  // through.
  CallScript(game::kMain);
  EXPECT_EQ(b.pathCount, 2u) << "0.05 s of flight clock: two whole steps";
  const RTFMatrix4x4* placed = nullptr;
  ASSERT_TRUE(kivo::scene_node::GetLocalMatrix(b.ballNode, &placed));
  // Row 3 of the local matrix holds the translation, so its y must equal the ball's y after the
  // frame.
  EXPECT_EQ(placed->m[3][1], b.position.y) << "the ball node follows the ball";
  // The level's reset grounds the ball and parks it at x = 21.4.
  kivo::CallMethod(game(), game::kLevel, game::kResetC);
  EXPECT_EQ(b.inFlight, 0u);
  EXPECT_EQ(b.position.x, 21.4f);
}

// This fixture writes no shot file to the drive, so the table comes from the BBALL_SHOTS resource.
TEST_F(Basketball, ShotsComeFromTheResourceUnlessTheShotFileOpens) {
  const game::ShotLocation* location = game::ShotLocationAt(record().shotEditor.locations, 0);
  ASSERT_NE(location, nullptr);
  for (int outcome = 0; outcome < 4; ++outcome) {
    ASSERT_NE(location->shots[outcome], nullptr);
    ASSERT_EQ(location->shots[outcome]->count, 1u);
    // With one shot per outcome any draw picks it, and its p is 1 + outcome as ShotFile wrote.
    EXPECT_EQ(game::PickShot(location, static_cast<game::ShotOutcome>(outcome), 0.5)->p, 1.0f + outcome);
  }
  // The table has a slot for every position; location 1 exists but the one-location resource left
  // its lists null.
  EXPECT_EQ(game::ShotLocationAt(record().shotEditor.locations, 1)->shots[0], nullptr);
}

class BasketballShotFile : public Basketball {
 protected:
  // The file is written to the drive before the base set-up, so the load that set-up runs finds
  // it: two locations with power 5.
  void SetUp() override {
    tesk::testing::WriteFile(drive_.path() / "usr/brellin/shotdata.dat", ShotFile(0x10000, 2, 5.0f));
    Basketball::SetUp();
  }
};

TEST_F(BasketballShotFile, TheShotFileComesFirst) {
  const game::ShotLocation* second = game::ShotLocationAt(record().shotEditor.locations, 1);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->shots[game::kShotGreat], nullptr);
  // Location 1's great shot has p = 5 + 3 = 8, which the resource could not give, since it has
  // only location 0 and p up to 4.
  EXPECT_EQ(game::PickShot(second, game::kShotGreat, 0.0)->p, 8.0f);
}

// The stream's bytes as a memory stream.
kivo::InstanceRef StreamOf(const std::string& bytes) {
  kivo::InstanceRef stream;
  // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that returns a
  // value.
  EXPECT_TRUE(kivo::memory_stream::CreateWith(bytes.data(), static_cast<uint32_t>(bytes.size()), stream.out()));
  return stream;
}

// Writes the editor's table, reads it into a fresh table, writes that again and compares bytes, so
// reading and writing must agree field for field.
TEST_F(Basketball, AnEditorSaveReadsBackEqual) {
  kivo::List* table = record().shotEditor.locations;
  kivo::InstanceRef written;
  ASSERT_TRUE(kivo::memory_stream::Create(written.out()));
  ASSERT_TRUE(game::BBallShotTableStreamOut(table, written.get()));
  kivo::List* read = nullptr;
  ASSERT_TRUE(game::MakeShotTable(&read));
  ASSERT_TRUE(game::ReadShotTable(written.get(), u"saved", &read));
  kivo::InstanceRef again;
  ASSERT_TRUE(kivo::memory_stream::Create(again.out()));
  ASSERT_TRUE(game::BBallShotTableStreamOut(read, again.get()));
  const uint8_t* first = nullptr;
  const uint8_t* second = nullptr;
  uint32_t size = 0, sizeAgain = 0;
  kivo::memory_stream::GetBuffer(written.get(), &first);
  kivo::memory_stream::GetBuffer(again.get(), &second);
  kivo::stream::GetSize(written.get(), &size);
  kivo::stream::GetSize(again.get(), &sizeAgain);
  ASSERT_EQ(size, sizeAgain);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first), size),
            std::string(reinterpret_cast<const char*>(second), size));
  // The miss shot's p of 2 places kShotMiss at outcome 1; a draw of 1.0 still picks the one shot.
  EXPECT_EQ(game::PickShot(game::ShotLocationAt(read, 0), game::kShotMiss, 1.0)->p, 2.0f);
  // The read table belongs to the test, so it destroys it here.
  game::DestroyShotTable(read);
}

TEST_F(Basketball, ADamagedShotFileIsRefusedWhole) {
  const std::string good = ShotFile(0x10000, 1, 1.0f);
  std::string pastTheEnd = good;
  // The first outcome's count becomes 2 while one shot follows, so the reader consumes the next
  // outcome's bytes as a shot and runs past the end of the file.
  pastTheEnd.replace(8 + 12, 4, Le32(2));  // two bad shots, one written
  // A version one above 0x10000 and 65 locations, one more than the 64 positions, must both be
  // refused.
  std::vector<std::pair<std::string, std::string>> cases = {{"version", ShotFile(0x10001, 1, 1.0f)},
                                                            {"65 locations", ShotFile(0x10000, 65, 1.0f)},
                                                            {"count past the end", pastTheEnd}};
  // Every prefix of the good 132-byte file, the empty one included, must also be refused.
  for (size_t cut = 0; cut < good.size(); ++cut) cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
  uint32_t blocks = 0, bytes = 0;
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocks, &bytes));
  for (const auto& [name, file] : cases) {
    kivo::List* table = nullptr;
    ASSERT_TRUE(game::MakeShotTable(&table));
    kivo::InstanceRef stream = StreamOf(file);
    EXPECT_FALSE(game::ReadShotTable(stream.get(), u"shotdata.dat", &table)) << name;
    // A refused file leaves every list of every position null: nothing from the part read before
    // the damage survives.
    for (uint32_t i = 0; i < game::kShotPositionCount; ++i)
      for (kivo::List* list : game::ShotLocationAt(table, i)->shots) EXPECT_EQ(list, nullptr) << name;
    game::DestroyShotTable(table);
  }
  uint32_t blocksAfter = 0;
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocksAfter, &bytes));
  // Refused reads free whatever they built, so the block count returns to the baseline.
  EXPECT_EQ(blocksAfter, blocks);
  // One log line per case: 3 + 132 = 135.
  EXPECT_EQ(Logged("RTTeskGame::ReadShotTable()... shotdata.dat is damaged at byte"), cases.size());
}

TEST_F(Basketball, EnteringTheModeSetsThePortalTheArcAndTheWheel) {
  record().gameClock = 42.0;
  // Set beforehand so the entry is seen to clear it.
  record().bballWheel.aiming = 1;
  // The two arguments become the arc of 90 degrees and the wheel's 2.0 seconds.
  Call(game::kEnterBBallMode, {NumberCell(90), RealCell(2.0f)});
  const RTTeskActorWedgeData& portal = record().ProblemPortals[0];
  EXPECT_EQ(record().ScreenMode, game::ScreenBBallPlay);
  EXPECT_EQ(portal.Problem, 3u);
  EXPECT_EQ(portal.ProblemAnim, 1u);
  EXPECT_EQ(portal.ProblemAnimTime, 42.0f);
  EXPECT_EQ(portal.WedgePos, 300u);
  EXPECT_EQ(portal.WedgeTarget, 300u);
  EXPECT_EQ(record().BBallArcDegrees, 90);
  EXPECT_EQ(record().bballWheel.aiming, 0u);
  EXPECT_EQ(record().bballWheel.seconds, 2.0f);
  EXPECT_EQ(record().bballShotArmed, 0u);
  record().bballWheel.aiming = 1;
  // Leaving the mode returns to the world screen and again clears the wheel's aiming.
  Call(game::kExitBBallMode, {});
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  EXPECT_EQ(record().bballWheel.aiming, 0u);
}

TEST_F(Basketball, TheScoreboardShowsItsPanelAndTexts) {
  const auto* panel = static_cast<gui::TeskPanel*>(record().forms.hud->FindWidgetByName(u"BBALL_PANEL"));
  ASSERT_NE(panel, nullptr);
  // Hidden on load, until the script shows it.
  EXPECT_EQ(panel->IsVisible(), 0u) << "hidden until the script shows it";
  Call(game::kShowBBallScoreboard, {});
  EXPECT_EQ(panel->IsVisible(), 1u);
  EXPECT_EQ(record().BBallScoreboardShown, 1u);
  Call(game::kSetBBallShotNumber, {NumberCell(3), NumberCell(5)});
  Call(game::kSetPlayerBBallScore, {NumberCell(12)});
  // A negative score shows with its sign.
  Call(game::kSetOpponentBBallScore, {NumberCell(-4)});
  EXPECT_EQ(LabelText(u"BBALL_SHOT"), "3 of 5");
  EXPECT_EQ(LabelText(u"BBALL_HOME_SCORE"), "12");
  EXPECT_EQ(LabelText(u"BBALL_GUEST_SCORE"), "-4");
  Call(game::kHideBBallScoreboard, {});
  EXPECT_EQ(panel->IsVisible(), 0u);
  EXPECT_EQ(record().BBallScoreboardShown, 0u);
}

TEST_F(Basketball, ShotPositionsFollowTheHoop) {
  // Always 64 positions, however many locations the shot table holds.
  EXPECT_EQ(Call(game::kBBallGetNumShotPositions, {}).value.number, 64);
  RTFVector3D at = ShotPosition(0);
  EXPECT_FLOAT_EQ(at.x, 0.9790f);
  EXPECT_EQ(at.y, 0.0f);
  EXPECT_FLOAT_EQ(at.z, 2.8358f);
  MoveHoop(RTFVector3D{1.0f, 0.0f, -2.0f, 0.0f});
  // After moving the hoop to (1, 0, -2), position 9 lies -0.2201 in x and +3.9939 in z from it.
  at = ShotPosition(9);
  EXPECT_FLOAT_EQ(at.x, 1.0f - 0.2201f);
  EXPECT_FLOAT_EQ(at.z, -2.0f + 3.9939f);
  // Indices outside 0 to 63 leave the vector all zero.
  for (int32_t outside : {64, -1}) {
    at = ShotPosition(outside);
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.z, 0.0f);
  }
}

TEST_F(Basketball, AShotOfAnOutcomeIsLaunchedOrReportedWhenThereIsNone) {
  record().gameClock = 3.0;
  RTSuccess status = 0;
  Call(game::kBBallShootGreat, {NumberCell(0)}, &status);
  EXPECT_EQ(status, kRTSuccess);
  EXPECT_EQ(ball().inFlight, 1u);
  // At game clock 3.0 the launch time is 1.5, half of it, and the ball starts at the shot's y of
  // 1.5.
  EXPECT_EQ(ball().launchTime, 1.5);
  EXPECT_FLOAT_EQ(ball().position.y, 1.5f);
  // Grounded by hand, so each refused case below can show that nothing flew.
  ball().inFlight = 0;
  struct Case {
    varno::NativeMethodSlot slot;
    int32_t location;
    const char* message;
  };
  // Location 1 and location 2 have no shots; 64 and -1 fall outside the table; each refusal logs
  // its message once and fails the call.
  const Case cases[] = {{game::kBBallShootBad, 1, "Couldn't find a bad shot to take at this location (1)"},
                        {game::kBBallShootMiss, 64, "Couldn't find a miss shot to take at this location (64)"},
                        {game::kBBallShootMade, -1, "Couldn't find a made shot to take at this location (-1)"},
                        {game::kBBallShootGreat, 2, "Couldn't find a great shot to take at this location (2)"}};
  for (const Case& c : cases) {
    Call(c.slot, {NumberCell(c.location)}, &status);
    EXPECT_EQ(status, kRTFailure) << c.message;
    EXPECT_EQ(Logged(c.message), 1u);
    EXPECT_EQ(ball().inFlight, 0u) << c.message;
  }
}

TEST_F(Basketball, APickedShotIsUniformAndTheLastAtOne) {
  // Location 5 is empty in the one-location resource, so after the loop it holds exactly the four
  // shots appended here.
  game::ShotLocation* location = game::ShotLocationAt(record().shotEditor.locations, 5);
  for (int i = 0; i < 4; ++i) {
    auto* shot = static_cast<game::RecordedShot*>(nullptr);
    // Allocated through the core's allocator, since the list takes the shot and the table's
    // release frees it.
    core().MemAlloc(nullptr, sizeof(game::RecordedShot), reinterpret_cast<void**>(&shot), 1);
    *shot = game::RecordedShot{{}, static_cast<float>(i), 0.0f, 0.0f};
    ASSERT_TRUE(game::AppendShotList1(location, shot));
  }
  const game::ShotLocation* one = game::ShotLocationAt(record().shotEditor.locations, 0);
  // With one shot every draw from 0 to 1 picks it; the bad shot's p of 1 places kShotBad at
  // outcome 0.
  for (double r : {0.0, 0.999, 1.0}) EXPECT_EQ(game::PickShot(one, game::kShotBad, r)->p, 1.0f) << r;
  EXPECT_EQ(game::PickShot(location, game::kShotBad, 0.0)->p, 0.0f);
  // With four shots the index follows the draw times the count: 0.0 gives 0, 0.5 gives 2, 0.999
  // gives 3, and 1.0, which would give 4, picks the last shot.
  EXPECT_EQ(game::PickShot(location, game::kShotBad, 0.999)->p, 3.0f);
  EXPECT_EQ(game::PickShot(location, game::kShotBad, 1.0)->p, 3.0f);
  EXPECT_EQ(game::PickShot(location, game::kShotBad, 0.5)->p, 2.0f);
}

TEST_F(Basketball, PresentingAShotOpensTheEditorAtTheFirstPosition) {
  Call(game::kPresentBBallShot, {NumberCell(7)});
  EXPECT_EQ(record().ScreenMode, game::ScreenBBallSetup);
  // The editor opens at position 0 whatever shot number is presented, and keeps 7 as the presented
  // value.
  EXPECT_EQ(record().shotEditor.location, 0u);
  EXPECT_EQ(record().shotEditor.presented, 7);
  // Shot position 0 by the hoop at the origin.
  EXPECT_EQ(Heard(), "OnBBallSetPosition 0 <0.979000, 0.000000, 2.835800>;");
  const auto* box = static_cast<gui::TeskListBox*>(record().forms.bballSetup->FindWidgetByName(u"SHOT_BOX"));
  ASSERT_NE(box, nullptr);
  // One list item per outcome of location 0.
  ASSERT_EQ(box->ItemCount(), 4u);
  // Item 3 is the great shot: p of 1 + 3 = 4, X and Y from the shot's last two values.
  EXPECT_EQ(platform::ToUtf8(box->ItemAt(3)->GetText()), "(((GREAT))) P: 4.000000, X: 0.000000, Y: 0.060000");
  Call(game::kCloseBBallShot, {});
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
}

TEST_F(Basketball, WithoutACourtTheShotMethodsChangeNothing) {
  // With the court loaded the call answers 1.
  EXPECT_EQ(Call(game::kShootBall, {}).value.number, 1);
  ASSERT_TRUE(Load(4));
  RTSuccess status = kRTSuccess;
  // After Load(4) there is no court: the call answers 0 and fails.
  EXPECT_EQ(Call(game::kShootBall, {}, &status).value.number, 0);
  EXPECT_EQ(status, kRTFailure);
  record().ScreenMode = game::ScreenWorld;
  // Presenting without a court fails, leaves the screen mode alone and raises no event on the game
  // object.
  Call(game::kPresentBBallShot, {NumberCell(1)}, &status);
  EXPECT_EQ(status, kRTFailure);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
  EXPECT_EQ(Heard(), "");
  Call(game::kBBallShootMade, {NumberCell(0)}, &status);
  EXPECT_EQ(status, kRTFailure);
  EXPECT_EQ(Logged("Couldn't find a made shot to take at this location (0)"), 1u);
  // Without a court the shot position stays all zero.
  EXPECT_EQ(ShotPosition(0).z, 0.0f);
}

// The walls round the hoop's room: a hall whose footprint runs clockwise, with an opening in its
// edge at z = 6 between x = 8 and 10, and the hoop turned a quarter about y in the middle of it, so
// that the walls are laid in a frame that is not the world's.
class BasketballWalls : public Basketball {
 protected:
  // A second static pack of its own: the hoop is placed by a full matrix, a quarter turn about y
  // at (9, 0, 3), and the hall's footprint runs from x 6 to 12 and z 0 to 6, with edge 2, from (8,
  // 6) to (10, 6), as the opening.
  std::filesystem::path Store() const override {
    static const std::filesystem::path pack = BuildPack(HospitalDescription(
        CourtMeshes(),
        R"({"name": "bball_hoop", "matrix": [0, 0, -1, 0,  0, 1, 0, 0,  1, 0, 0, 0,  9, 0, 3, 1], "state": 17,
            "entity": "Root:Tesk:Assets:Meshes:Hoop"},)" +
            Prop("bball_ball", "Ball", "8, 1, 3"),
        R"("footprint": [[6, 0], [6, 6], [8, 6], [10, 6], [12, 6], [12, 0]], "openings": [2],)"));
    return pack;
  }
};

TEST_F(BasketballWalls, ABallThrownAtAWallOrTheOpeningComesBackIntoTheRoom) {
  game::BasketballCourt& b = *record().basketball;
  // Six footprint edges of two triangles each follow the hoop's.
  EXPECT_EQ(b.triangleCount, b.hoopTriangleCount + 12u) << "two for each of the six edges, the opening's too";
  struct Throw {
    const char* at;
    RTFVector3D velocity;
    RTFVector3D inward;  // the normal of the bounce off what it is thrown at
  };
  // The walls rise above the hall's box (3 high) as far as the shot table's throws fly: its
  // strongest (power 4) leaves the hands at 20 m/s, faster than the throw up the east wall, which
  // meets it 6 m high.
  const Throw throws[] = {{"the east wall", {6, 0, 0, 0}, {-1, 0, 0, 0}},
                          {"the west wall", {-6, 0, 0, 0}, {1, 0, 0, 0}},
                          {"the opening", {0, 0, 6, 0}, {0, 0, -1, 0}},
                          {"the south wall", {0, 0, -6, 0}, {0, 0, 1, 0}},
                          {"high up the east wall", {5, 12, 0, 0}, {-1, 0, 0, 0}}};
  // Every path point must stay at least one ball radius inside each wall.
  const float r = b.radius;
  for (const Throw& thrown : throws) {
    // Each throw starts in the middle of the hall with no acceleration and clocks at zero, so only
    // the walls turn the ball.
    b.position = RTFVector3D{9.0f, 1.0f, 3.0f, 1.0f};
    b.velocity = thrown.velocity;
    b.acceleration = RTFVector3D{};
    b.flightClock = b.launchTime = 0.0;
    b.pathCount = 0;
    b.inFlight = 1;
    // 1.5 s of fixed steps: at 6 m/s the ball reaches a wall 3 m away in half a second, with time
    // left to come back.
    game::RunFixedSteps(b, 1.5);
    bool bounced = false;
    for (uint32_t i = 0; i < b.pathCount; ++i) {
      const game::BallPathPoint& point = b.path[i];
      ASSERT_GE(point.position.x, 6.0f + r) << thrown.at << ", step " << i;
      ASSERT_LE(point.position.x, 12.0f - r) << thrown.at << ", step " << i;
      ASSERT_GE(point.position.z, 0.0f + r) << thrown.at << ", step " << i;
      ASSERT_LE(point.position.z, 6.0f - r) << thrown.at << ", step " << i;
      // A throw counts as bounced only if some path point is a bounce whose plane normal is the
      // expected inward one, with no y part.
      bounced = bounced || (point.bounce && std::abs(point.plane.x - thrown.inward.x) < 1e-5f &&
                            std::abs(point.plane.z - thrown.inward.z) < 1e-5f && std::abs(point.plane.y) < 1e-5f);
    }
    EXPECT_TRUE(bounced) << thrown.at;
    // A negative dot product of the final and the thrown horizontal velocity means the ball is
    // heading back into the room.
    EXPECT_LT(b.velocity.x * thrown.velocity.x + b.velocity.z * thrown.velocity.z, 0.0f)
        << thrown.at << ": the ball comes back";
  }
}

}  // namespace
