// The minimap over rooms made at run time in the picking fixture's scene tree: its build, the
// mapping between the screen and the world, its drawing on the recording rasterizer, the pointer
// and the flash words with their save block. The minimap runs in the game through the HUD hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hud_fixture.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/support/matrix.h"
#include "minimap.h"
#include "minimap_state.h"
#include "picking_fixture.h"
#include "platform/clock.h"
#include "host/stream_bytes.h"

namespace gametest {
namespace {

namespace game = tesk::game;

// The game's script object for these tests: it keeps the point of the last "OnSelectedPosition".
constexpr char kMapGameSource[] = R"(MapGame is Thing;

attributes
{
  heard is string;
  px is real;
  py is real;
  pz is real;
}

event OnSelectedPosition(p is vector3)
{
  px = p.x;
  py = p.y;
  pz = p.z;
  heard = heard + "OnSelectedPosition;";
}

state Switchboard
{
}
)";

// Indexes into record().miniMap.entries: Main Exam, which level 1 draws sixteenth, and the
// off-limit rooms, level 1's last entry.
constexpr uint32_t kEntryMainExam = 30;
constexpr uint32_t kEntryOffLimits = 37;

// Which overlay the game's resources hold.
enum class Overlay { kImage, kMissing, kBroken };

// Fixture on top of PickingTest: adds the overlay resource and the MapGame class, and points the
// game record at a MapGame object on a 1024x768 screen, so picks on the minimap reach its
// OnSelectedPosition.
class MiniMapTest : public PickingTest {
 protected:
  // Read by Resources(); MiniMapWithout overrides it to leave the overlay out or to corrupt it.
  virtual Overlay overlay() const { return Overlay::kImage; }
  std::vector<ResourceItem> Resources() const override {
    std::vector<ResourceItem> items = PickingTest::Resources();
    const std::vector<uint8_t> png = tesk::testing::TinyPng();
    // The image and the broken text go under the same resource name; kMissing adds neither.
    if (overlay() == Overlay::kImage) items.push_back({"MINIMAP_OVERLAY_1024", std::string(png.begin(), png.end())});
    if (overlay() == Overlay::kBroken) items.push_back({"MINIMAP_OVERLAY_1024", "not an image at all"});
    return items;
  }
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override {
    auto classes = PickingTest::MoreClasses();
    classes.push_back({"MapGame", kMapGameSource});
    return classes;
  }
  void SetUp() override {
    PickingTest::SetUp();
    // Stops before making objects when the base fixture has already failed.
    if (HasFatalFailure()) return;
    mapGame_ = NewObjectOf(u"MapGame");
    SetText(mapGame_, u"heard", u"");
    // The object gets a running context in Switchboard before it becomes the game object; the
    // 1024x768 size feeds the viewport and scale figures the tests expect.
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), mapGame_, u"Switchboard", 0));
    record().gameObject = mapGame_;
    record().screenWidth = 1024;
    record().screenHeight = 768;
  }
  void TearDown() override {
    // Puts back the game object PickingTest set, since SetUp replaced it, before the base teardown
    // runs.
    record().gameObject = gameObject_;
    PickingTest::TearDown();
  }

  // A named room whose box starts at the floor, as the sample's rooms do.
  RTInstance Room(const char16_t* name, float x0, float z0, float x1, float z1, uint32_t flags = 0) {
    // The box spans y 0 to 3, so points picked in these rooms come back on the floor with py 0.
    RTInstance room = AddRoom(x0, z0, x1, z1, flags, name);
    const RTFVector3D min{x0, 0, z0, 1}, max{x1, 3, z1, 1};
    EXPECT_TRUE(kivo::room::SetBoundingBox(room, &min, &max));
    return room;
  }
  // Builds for a 400x300 rectangle at the origin; Draw and DrawCalls default to the same
  // rectangle.
  RTSuccess Load() { return hooks().LoadMiniMapOverlay(game(), 0, 0, 400, 300); }
  void Draw(float x = 0, float y = 0, float w = 400, float h = 300) { hooks().DrawMiniMap(game(), x, y, w, h); }
  // Recording starts just before the draw, so only the draw's own calls are parsed.
  std::vector<Call> DrawCalls(float x = 0, float y = 0, float w = 400, float h = 300) {
    StartRecording();
    Draw(x, y, w, h);
    std::vector<Call> calls;
    for (const std::string& line : Recorded()) calls.push_back(ParseCall(line));
    return calls;
  }
  const game::HudHooks& hooks() { return record().hudHooks; }
  game::MiniMapEntry& Entry(uint32_t index) { return record().miniMap.entries[index]; }
  // A failed read is reported and leaves the value at zero.
  float Real(const char16_t* name) {
    Cell value{};
    EXPECT_TRUE(scripting::SymbolReadAttribute(varno(), vm(), mapGame_, name, scripting::kWholeAttribute,
                                               varno::kTypeReal, &value));
    return value.value.real;
  }
  // The core clock in milliseconds; the flash test turns it into seconds for phaseTime.
  uint32_t CoreMilliseconds() {
    uint32_t now = 0;
    core().GetTime(nullptr, &now);
    return now;
  }

  scripting::Symbol mapGame_ = nullptr;
};

// Each level's rooms: one room of every level, Main Exam twice.
class MiniMapRooms : public MiniMapTest {
 protected:
  // Nine rooms, of which the build takes six (24 vertices): Trauma 1, Exam 1 and the lower-case
  // main exam stay out.
  void SetUp() override {
    MiniMapTest::SetUp();
    if (HasFatalFailure()) return;
    Room(u"Main Exam", -2, -12, 1, -8);
    Room(u"Main Exam", 1, -12, 3, -10);
    Room(u"Trauma 1", 5, 5, 6, 6, 0x10);
    Room(u"Exam 1", 7, 7, 8, 8, 0x40);
    Room(u"main exam", 9, 9, 10, 10);
    Room(u"Ambulance Port", 10, 20, 20, 28);
    Room(u"Gym", 0, -300, 20, -290);
    Room(u"Players off-limit Rooms", -101, -86, -100, -84);
    Room(u"Exam 2", 30, 30, 31, 31, 0x80);
  }
};

TEST_F(MiniMapRooms, ABuildTakesEachNamedRoomOnceForEveryOccurrenceAndSkipsTheOthers) {
  // Level 0 before the load shows that the build itself sets level 1.
  record().miniMap.level = 0;
  ASSERT_EQ(Load(), kRTSuccess);
  const game::MiniMapState& state = record().miniMap;
  EXPECT_EQ(state.level, 1u);
  // Main Exam twice, the ambulance port, the gym, the off-limit rooms and Exam 2: four points each.
  ASSERT_EQ(state.vertices.size(), 24u);
  const game::MiniMapEntry& exam = Entry(kEntryMainExam);
  ASSERT_EQ(exam.polygons.size(), 2u);
  // Four triangles for two rectangles: indices 0-5 use the first room's corners 0-3 and 6-11 the
  // second's 4-7, so each room's indices are offset by the vertices built before it.
  ASSERT_EQ(exam.triangles->count, 4u);
  for (uint32_t i = 0; i < 6; ++i) EXPECT_LT(exam.triangles->indices[i], 4u);
  for (uint32_t i = 6; i < 12; ++i) {
    EXPECT_GE(exam.triangles->indices[i], 4u);
    EXPECT_LT(exam.triangles->indices[i], 8u);
  }
  // The second room's first corner as a vertex (x, 0, z, 0) and as a polygon point (x, z).
  EXPECT_EQ(state.vertices[4].x, 1.0f);
  EXPECT_EQ(state.vertices[4].y, 0.0f);
  EXPECT_EQ(state.vertices[4].z, -12.0f);
  EXPECT_EQ(state.vertices[4].w, 0.0f);
  EXPECT_EQ(exam.polygons[1][0].x, 1.0f);
  EXPECT_EQ(exam.polygons[1][0].y, -12.0f);
  // Entries 28 and 31 get no polygons from the build.
  for (uint32_t skipped : {28u, 31u}) EXPECT_TRUE(Entry(skipped).polygons.empty()) << skipped;
  // The level lists: each level draws its own entries in table order.
  const uint32_t perLevel[] = {1, 23, 14};
  for (int32_t level = 0; level < 3; ++level) {
    hooks().SelectMiniMapLevel(game(), level);
    EXPECT_EQ(Named(DrawCalls(), {"DrawPrimitive"}).size(), perLevel[level]) << level;
  }
}

TEST_F(MiniMapRooms, TheScreenMapsToTheWorldThroughTheLastDraw) {
  ASSERT_EQ(Load(), kRTSuccess);
  Draw();
  // With scale 0.5 and centre (-0.5, -10), a pixel maps to centre + (pixel - rectangle centre) x
  // scale: (200, 150) is the centre itself, and (0, 0) gives -0.5 - 200 x 0.5 = -100.5 and -10 -
  // 150 x 0.5 = -85, inside the off-limit room.
  EXPECT_EQ(record().miniMapScale, 0.5f);
  ASSERT_EQ(hooks().PickMiniMapPosition(game(), 200, 150), kRTSuccess);
  EXPECT_EQ(Heard(mapGame_), "OnSelectedPosition;");
  EXPECT_FLOAT_EQ(Real(u"px"), -0.5f);
  EXPECT_EQ(Real(u"py"), 0.0f);
  EXPECT_FLOAT_EQ(Real(u"pz"), -10.0f);
  EXPECT_EQ(SoundsPlayed("INTERFACE_MOUSEOVER1"), 1u);
  ASSERT_EQ(hooks().PickMiniMapPosition(game(), 0, 0), kRTSuccess);
  // A second lone event shows that Heard reports only what arrived since its last read.
  EXPECT_EQ(Heard(mapGame_), "OnSelectedPosition;");
  EXPECT_FLOAT_EQ(Real(u"px"), -100.5f);
  EXPECT_FLOAT_EQ(Real(u"pz"), -85.0f);
  EXPECT_EQ(Real(u"py"), 0.0f) << "on the floor, where the rooms' boxes start";
  // Over no room, and over a room that takes no clicks.
  EXPECT_EQ(hooks().PickMiniMapPosition(game(), 399, 1), kRTFailure);
  hooks().SelectMiniMapLevel(game(), 1);
  // The override on level 1 centres the view on Exam 2, and a pick at the centre pixel fails
  // there; Heard then stays empty.
  record().miniMapOverride = 1;
  record().miniMapCenter[0] = 30.5f;
  record().miniMapCenter[1] = 30.5f;
  Draw();
  EXPECT_EQ(hooks().PickMiniMapPosition(game(), 200, 150), kRTFailure);
  EXPECT_EQ(Heard(mapGame_), "");
}

TEST_F(MiniMapRooms, ANarrowScreenTakesTheNarrowScaleAndTheOverrideKeepsScaleAndCentre) {
  record().screenWidth = 800;
  ASSERT_EQ(Load(), kRTSuccess);
  Draw();
  // An 800-wide screen gives scale 0.65 instead of 0.5, while the centre's z stays at -10.
  EXPECT_EQ(record().miniMapScale, 0.65f);
  EXPECT_EQ(record().miniMapCenter[1], -10.0f);
  // With the override set, the draw keeps the scale and centre written here instead of computing
  // its own.
  record().miniMapOverride = 1;
  record().miniMapScale = 2.0f;
  record().miniMapCenter[0] = 5.0f;
  hooks().SelectMiniMapLevel(game(), 2);
  const std::vector<Call> calls = DrawCalls();
  EXPECT_EQ(record().miniMapScale, 2.0f);
  EXPECT_EQ(record().miniMapCenter[0], 5.0f);
  EXPECT_EQ(Named(calls, {"DrawPrimitive"}).size(), 14u) << "the second floor's rooms";
  const std::vector<Call> box = Named(calls, {"SetProjection"});
  ASSERT_FALSE(box.empty());
  EXPECT_EQ(box[0].args.at(0), -400.0) << "left = -(w / 2) x 2";
  const std::vector<Call> tex = Named(calls, {"SetTexCoordArray"});
  ASSERT_EQ(tex.size(), 1u);
  EXPECT_FLOAT_EQ(tex[0].args.at(1), 0.4296875f) << "level 2's first u";
}

TEST_F(MiniMapRooms, TheDrawSetsItsViewAndBoxDrawsTheLevelsRoomsThenActorsAndOverlayAndRestores) {
  ASSERT_EQ(Load(), kRTSuccess);
  RTTeskActorWrapper* doctor = AddCharacter(u"Staff", u"Doctor", 2, 0, 3);
  RTTeskActorWrapper* patient = AddCharacter(u"Patient", u"Pat", -4, 0, -10);
  RTTeskActorWrapper* other = AddCharacter(u"Staff", u"Porter", 1, 0, 1);
  RTTeskActorWrapper* hidden = AddCharacter(u"Staff", u"Hidden", 1, 0, 1);
  player_->AvoidPriority = 0;
  doctor->AvoidPriority = 1;
  patient->AvoidPriority = 2;
  other->AvoidPriority = 7;
  hidden->AvoidPriority = 1;
  for (RTTeskActorWrapper* w : {player_, doctor, patient, other}) w->Visible = 1;
  hidden->Visible = 0;
  SetNumber(static_cast<scripting::Symbol>(patient->ScriptObject), u"problem_severity", 7);
  const std::vector<Call> calls = DrawCalls(10, 20, 400, 300);

  const std::vector<Call> viewports = Named(calls, {"SetViewport"});
  ASSERT_EQ(viewports.size(), 2u);
  // The viewport's y is measured from the screen bottom: 768 - 20 - 300 = 448; the second call
  // restores the full screen.
  EXPECT_EQ(viewports[0].args, (std::vector<double>{10, 768 - 20 - 300, 400, 300}));
  EXPECT_EQ(viewports[1].args, (std::vector<double>{0, 0, 1024, 768}));
  const std::vector<Call> boxes = Named(calls, {"SetProjection"});
  ASSERT_EQ(boxes.size(), 3u);
  // The world box is the rectangle's half size times the scale, 200 x 0.5 = 100 by 150 x 0.5 = 75,
  // with z from -1 to 1; the second box is the rectangle in pixels.
  EXPECT_EQ(boxes[0].args, (std::vector<double>{-100, 75, -1, 100, -75, 1}));
  EXPECT_EQ(boxes[1].args, (std::vector<double>{0, 0, -1, 400, 300, 1}));
  const std::vector<Call> saved = Named(calls, {"GetProjection"});
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(boxes[2].args, saved[0].args) << "the projection in force put back";
  const std::vector<Call> views = Named(calls, {"PushViewMatrix"});
  ASSERT_EQ(views.size(), 2u);
  RTFMatrix4x4 c;
  // The first view matrix holds a rotation about x by -pi/2, and its row 3 carries the centre.
  kivo::Mat4RotationX(&c, -1.5707964f);
  EXPECT_FLOAT_EQ(views[0].args.at(5), c.m[1][1]);
  EXPECT_FLOAT_EQ(views[0].args.at(6), c.m[1][2]);
  EXPECT_EQ(views[0].args.at(12), -0.5) << "row 3: the centre";
  EXPECT_EQ(views[0].args.at(14), -10.0);

  // The level's 23 entries in table order, then four actors (the hidden one left out), then the
  // overlay.
  const std::vector<Call> colours = Named(calls, {"SetColorRGBAArray"});
  ASSERT_EQ(colours.size(), 23u + 4u + 1u);
  EXPECT_NEAR(colours[0].args.at(1), 50 / 255.0, 1e-6) << "Main Entrance first";
  EXPECT_NEAR(colours[0].args.at(3), 58 / 255.0, 1e-6);
  EXPECT_NEAR(colours[15].args.at(1), 44 / 255.0, 1e-6) << "Main Exam sixteenth";
  // Actor colours follow their settings: the player (priority 0) white, the doctor (priority 1)
  // blue, the patient (priority 2, severity 7) 1, 182/255, 0, the porter (priority 7) grey; the
  // last colour is the overlay's white at half alpha.
  const std::vector<double> white{4, 1, 1, 1, 1}, blue{4, 0, 0, 1, 1}, grey{4, 0.5, 0.5, 0.5, 1};
  EXPECT_EQ(colours[23].args, white);
  EXPECT_EQ(colours[24].args, blue);
  EXPECT_NEAR(colours[25].args.at(1), 1.0, 1e-6);
  EXPECT_NEAR(colours[25].args.at(2), 182 / 255.0, 1e-6);
  EXPECT_NEAR(colours[25].args.at(3), 0.0, 1e-6);
  EXPECT_EQ(colours[26].args, grey);
  EXPECT_EQ(colours[27].args, (std::vector<double>{4, 1, 1, 1, 0.5}));
  const std::vector<Call> squares = Named(calls, {"DrawIndexedTriangles"});
  ASSERT_EQ(squares.size(), 5u);
  // Each actor square is two triangles over six indices 0,1,2,2,1,3, matching the corner order of
  // the square below.
  EXPECT_EQ(squares[0].args, (std::vector<double>{2, 6, 0, 1, 2, 2, 1, 3}));
  const std::vector<Call> arrays = Named(calls, {"SetVertexArray"});
  // One vertex array before the actors, one per drawn actor, one for the overlay, so index 2 is
  // the doctor's, after the player's.
  ASSERT_EQ(arrays.size(), 1u + 4u + 1u);
  // The doctor's square: (2 -+ 0.5, 0.1, 3 -+ 0.5) corners (-, -), (-, +), (+, -), (+, +).
  const std::vector<double> square{4, 1.5, 0.1, 2.5, 1.5, 0.1, 3.5, 2.5, 0.1, 2.5, 2.5, 0.1, 3.5};
  ASSERT_EQ(arrays[2].args.size(), square.size());
  for (size_t i = 0; i < square.size(); ++i) EXPECT_NEAR(arrays[2].args[i], square[i], 1e-6) << i;
  EXPECT_EQ(arrays[5].args.at(3), 0.2) << "the overlay at depth 0.2";
  EXPECT_EQ(Named(calls, {"BindTexture"}).at(0).args.at(0), record().miniMap.overlayTexture);
  const std::vector<Call> tex = Named(calls, {"SetTexCoordArray"});
  ASSERT_EQ(tex.size(), 1u);
  EXPECT_EQ(tex[0].args.at(1), 0.0);
  EXPECT_FLOAT_EQ(tex[0].args.at(4), 0.3294118f) << "level 1's bottom-left v";
  // Pushes and pops balance, and replaying the states shows the draw leaves blending and texturing
  // off and lighting and depth testing on.
  EXPECT_EQ(Named(calls, {"PushViewMatrix"}).size(), Named(calls, {"PopViewMatrix"}).size());
  EXPECT_EQ(Named(calls, {"PushWorldMatrix"}).size(), Named(calls, {"PopWorldMatrix"}).size());
  const HudStates left = Replay(calls, kDirtyStates);
  EXPECT_EQ(left.blending, 0);
  EXPECT_EQ(left.texturing, 0);
  EXPECT_EQ(left.lighting, 1);
  EXPECT_EQ(left.depthTest, 1);
}

TEST_F(MiniMapRooms, AFlashingRoomPulsesOnTheCoreClockAndAHoveredOneIsBrighterWithItsName) {
  ASSERT_EQ(Load(), kRTSuccess);
  ASSERT_EQ(hooks().SetMiniMapEntryFlash(game(), u"Main Exam", 1), kRTSuccess);
  game::MiniMapEntry& exam = Entry(kEntryMainExam);
  // The phase is started at 0 on the current core time, so the steps below are measured from it.
  exam.flashPhase = 0;
  exam.phaseTime = CoreMilliseconds() * 0.001f;
  const double green = 59 / 255.0;
  // Each step advances the clock, draws, and checks the phase and Main Exam's green as green x k.
  // Over each 500 ms phase k moves linearly between 2.5 and 1: down in phase 0 (1.75 at 250 ms,
  // close to 1 at 499 ms), up in phase 1, with the phase flipping at 500 and 1000 ms.
  struct Step {
    uint32_t advanceMs;
    uint32_t phase;
    double k;
  } steps[] = {{0, 0, 2.5}, {250, 0, 1.75}, {249, 0, 1.0 + 1.5 * 0.00001192}, {1, 1, 1.0},
               {250, 1, 1.75}, {249, 1, 2.5}, {1, 0, 2.5}};
  for (const Step& step : steps) {
    // The clock advances in nanoseconds, hence milliseconds times 1,000,000.
    platform::AdvanceClock(uint64_t{step.advanceMs} * 1'000'000);
    const std::vector<Call> colours = Named(DrawCalls(), {"SetColorRGBAArray"});
    EXPECT_EQ(exam.flashPhase, step.phase) << step.advanceMs;
    EXPECT_NEAR(colours.at(15).args.at(2), green * step.k, 0.01) << step.advanceMs;
    EXPECT_EQ(colours.at(15).args.at(4), 1.0) << "alpha stays";
  }
  // Hovered and not flashing: 2.5 times brighter, and its name as the tool tip 2 pixels below.
  hooks().SetMiniMapEntryFlash(game(), u"Main Exam", 0);
  // (200, 150) is the centre of the last 400x300 draw at the origin, which lies over Main Exam.
  hooks().UpdateMiniMapHover(game(), 200, 150);
  EXPECT_EQ(exam.hovered, 1u);
  const std::vector<Call> colours = Named(DrawCalls(10, 20, 400, 300), {"SetColorRGBAArray"});
  EXPECT_NEAR(colours.at(15).args.at(2), green * 2.5, 1e-5);
  ASSERT_NE(record().tooltipText, nullptr);
  EXPECT_EQ(std::u16string(record().tooltipText), u"Main Exam");
  // The tool tip takes the rectangle's left edge, 10, and its bottom, 20 + 300, plus 2.
  EXPECT_EQ(record().tooltipX, 10);
  EXPECT_EQ(record().tooltipY, 322);
  EXPECT_EQ(record().tooltipDelay, -5.0f);
  EXPECT_EQ(record().tooltipWidth, 0);
}

TEST_F(MiniMapRooms, HoverMarksRoomsOfEveryLevelAndBeyondTheRectangleAndNamesTheInvisibleOnes) {
  ASSERT_EQ(Load(), kRTSuccess);
  Draw();
  // The off-limit rooms (alpha 0) at the top-left corner: hovered, named, and never seen.
  hooks().UpdateMiniMapHover(game(), 0.5f, 0.5f);
  EXPECT_EQ(Entry(kEntryOffLimits).hovered, 1u);
  const std::vector<Call> colours = Named(DrawCalls(), {"SetColorRGBAArray"});
  // Level 1's last colour, that of the off-limit rooms, has alpha 0.
  EXPECT_EQ(colours.at(22).args.at(4), 0.0);
  EXPECT_EQ(std::u16string(record().tooltipText), u"Players off-limit Rooms");
  // Far beyond the rectangle, on the ambulance level: (15, 24) is 31 pixels right, 68 below... of
  // level 1's view, at (15 + 0.5) / 0.5 + 200 and (24 + 10) / 0.5 + 150.
  hooks().UpdateMiniMapHover(game(), 231, 218);
  // The hover moves: the ambulance port is marked and the off-limit rooms are cleared.
  EXPECT_EQ(Entry(14).hovered, 1u) << "the ambulance port";
  EXPECT_EQ(Entry(kEntryOffLimits).hovered, 0u);
  // (221, -425) maps to -0.5 + 21 x 0.5 = 10 and -10 - 575 x 0.5 = -297.5, inside the gym, on
  // another level than the one drawn.
  hooks().UpdateMiniMapHover(game(), 200 + 21, 150 - 575);
  EXPECT_EQ(Entry(4).hovered, 1u) << "the gym, on the second floor";
  // A rectangle without area hovers and picks nothing.
  Draw(0, 0, 0, 300);
  hooks().UpdateMiniMapHover(game(), 0, 0);
  for (uint32_t i = 0; i < game::kMiniMapEntryCount; ++i) EXPECT_EQ(Entry(i).hovered, 0u) << i;
  EXPECT_EQ(hooks().PickMiniMapPosition(game(), 0, 0), kRTFailure);
}

TEST_F(MiniMapRooms, AReloadReleasesTheLastBuild) {
  ASSERT_EQ(Load(), kRTSuccess);
  const uint32_t firstTexture = record().miniMap.overlayTexture;
  StartRecording();
  ASSERT_EQ(Load(), kRTSuccess);
  const std::vector<std::string> lines = Recorded();
  // A reload destroys the earlier build's primitives and its overlay texture before rebuilding, so
  // vertices and polygons stay at their first counts instead of doubling.
  EXPECT_EQ(CountStarting(lines, "DestroyPrimitive("), 38u);
  EXPECT_EQ(CountStarting(lines, "DestroyTexture(" + std::to_string(firstTexture)), 1u);
  EXPECT_EQ(record().miniMap.vertices.size(), 24u);
  EXPECT_EQ(Entry(kEntryMainExam).polygons.size(), 2u);
}

TEST_F(MiniMapTest, FlashWordsByExactNameAndTheirSaveBlock) {
  namespace t = tesk::testing;
  // Before a build there is no entry to flash.
  EXPECT_EQ(hooks().SetMiniMapEntryFlash(game(), u"Main Exam", 1), kRTFailure);
  // Before the first reset: flash 0 and phase 1 for every entry.
  kivo::InstanceRef out = t::MemoryStreamWith("");
  // Before any reset each entry streams as flash 0 and then phase 1.
  ASSERT_EQ(game::StreamOutMiniMapFlags(game(), out.get()), kRTSuccess);
  std::string fresh;
  // Two bytes per entry, flash first and phase second; the 76-byte blocks below hold 38 entries.
  for (uint32_t i = 0; i < game::kMiniMapEntryCount; ++i) fresh += std::string("\0\1", 2);
  EXPECT_EQ(t::MemoryStreamBytes(out.get()), fresh);
  ASSERT_EQ(Load(), kRTSuccess);
  // The lower-case name finds nothing, while a flash of 3 on the exact name is accepted.
  EXPECT_EQ(hooks().SetMiniMapEntryFlash(game(), u"main exam", 1), kRTFailure);
  EXPECT_EQ(hooks().SetMiniMapEntryFlash(game(), u"Main Exam", 3), kRTSuccess);
  EXPECT_EQ(Entry(kEntryMainExam).flashPhase, 1u) << "the phase stays";
  // The reset zeroes both bytes of every entry.
  ASSERT_EQ(game::ResetMiniMapEntries(game()), kRTSuccess);
  kivo::InstanceRef zeros = t::MemoryStreamWith("");
  ASSERT_EQ(game::StreamOutMiniMapFlags(game(), zeros.get()), kRTSuccess);
  EXPECT_EQ(t::MemoryStreamBytes(zeros.get()), std::string(76, '\0'));
  // Reading: every byte zero-extended; a stream cut short stops at its end, the rest untouched.
  std::string block(76, '\0');
  block[2 * kEntryMainExam] = '\x07';
  block[2 * kEntryMainExam + 1] = '\x01';
  kivo::InstanceRef in = t::MemoryStreamWith(block);
  ASSERT_EQ(game::StreamInMiniMapFlags(game(), in.get()), kRTSuccess);
  EXPECT_EQ(Entry(kEntryMainExam).flash, 7u);
  EXPECT_EQ(Entry(kEntryMainExam).flashPhase, 1u);
  // Entry 37's flash is set first so the cut stream can be shown to leave it alone.
  Entry(37).flash = 9;
  // Ten bytes of 2 fill the first five entries, entry 4's phase among them, and then the read
  // fails, leaving entries 30 and 37 as they were.
  kivo::InstanceRef cut = t::MemoryStreamWith(std::string(10, '\x02'));
  EXPECT_EQ(game::StreamInMiniMapFlags(game(), cut.get()), kRTFailure);
  EXPECT_EQ(Entry(4).flashPhase, 2u);
  EXPECT_EQ(Entry(kEntryMainExam).flash, 7u);
  EXPECT_EQ(Entry(37).flash, 9u);
  EXPECT_EQ(game::StreamInMiniMapFlags(game(), nullptr), kRTFailure);
  EXPECT_EQ(game::StreamOutMiniMapFlags(game(), nullptr), kRTFailure);
}

// Variant fixture whose overlay() chooses the missing or the broken resource.
template <Overlay kind>
class MiniMapWithout : public MiniMapTest {
 protected:
  Overlay overlay() const override { return kind; }
};
using MiniMapMissingOverlay = MiniMapWithout<Overlay::kMissing>;
using MiniMapBrokenOverlay = MiniMapWithout<Overlay::kBroken>;

TEST_F(MiniMapMissingOverlay, ALoadWithoutTheOverlayReportsItAndLeavesAnEmptyMinimap) {
  // The room is added after SetUp, so it is in place before the load.
  Room(u"Main Exam", -2, -12, 1, -8);
  EXPECT_EQ(Load(), kRTFailure);
  // The missing overlay is logged once; afterwards the draw records nothing, and hover, pick and
  // flash all fail.
  EXPECT_EQ(Logged("RTTeskGame... Couldn't load MINIMAP_OVERLAY from resource!"), 1u);
  StartRecording();
  Draw();
  EXPECT_TRUE(Recorded().empty());
  hooks().UpdateMiniMapHover(game(), 200, 150);
  EXPECT_EQ(Entry(kEntryMainExam).hovered, 0u);
  EXPECT_EQ(hooks().PickMiniMapPosition(game(), 200, 150), kRTFailure);
  EXPECT_EQ(hooks().SetMiniMapEntryFlash(game(), u"Main Exam", 1), kRTFailure);
}

TEST_F(MiniMapBrokenOverlay, AnOverlayThatMakesNoTextureFailsQuietlyAndGivesItsStreamBack) {
  Room(u"Main Exam", -2, -12, 1, -8);
  EXPECT_EQ(Load(), kRTFailure);
  // An overlay that makes no texture fails without the missing-resource log; the resource stream
  // count back at 0 shows its stream was released, and the rooms stay unbuilt.
  EXPECT_EQ(Logged("Couldn't load MINIMAP_OVERLAY"), 0u);
  EXPECT_EQ(LiveResourceStreams(), 0);
  EXPECT_TRUE(Entry(kEntryMainExam).polygons.empty());
  EXPECT_EQ(hooks().PickMiniMapPosition(game(), 200, 150), kRTFailure);
}

}  // namespace
}  // namespace gametest
