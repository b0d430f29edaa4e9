// The game component through the real core: its definition and parent level, construction and
// properties, the clock, Main, Startup's skeleton, the world teardown, the registries and pause.
#include <bit>
#include <cstring>

#include <gmock/gmock.h>

#include "game_fixture.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/audio/audio_service_calls.h"
#include "kivo/varno_game/varno_game_calls.h"
#include "patient_entry.h"
#include "platform/clock.h"
#include "search_paths.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
using tesk::game::GamePrivateData;

// Ticks per millisecond of the manual core clock, as the integer quotient of the per-second rate;
// AdvanceMs multiplies by it, so whole milliseconds become whole ticks.
constexpr uint64_t kTicksPerMs = platform::kTicksPerSecond / 1000;

// The product is taken in 64 bits because kTicksPerMs is uint64_t, so a large millisecond count
// does not wrap before the clock sees it.
void AdvanceMs(uint32_t ms) { platform::AdvanceClock(ms * kTicksPerMs); }

// Option callback for Startup: it answers 12 for option 9 and 0 for every other id, and it reports
// success for each. The Startup test relies on option 9 being 12 to expect a clockStyle of 0.
int32_t GetOption(int32_t id, int32_t* value) {
  *value = id == 9 ? 12 : 0;
  return 1;
}
// Accepts any option write and reports success without keeping anything.
int32_t SetOption(int32_t, int32_t) { return 1; }

class Game : public GameTest {};

// The slot offsets come from the core's method records found by name. Main is then called at the
// parent level, so the call must dispatch to the game's override to be refused.
TEST_F(Game, RecordsSitAtTheHeaderOffsetsAndMainReachesTheGameThroughItsParentLevel) {
  RTMethodRecord* record = nullptr;
  ASSERT_TRUE(core().FindMethod(nullptr, game(), u"GetPathfindingObject", &record));
  EXPECT_EQ(record->slotOffset, game::kGetPathfindingObject);
  ASSERT_TRUE(core().FindMethod(nullptr, game(), u"SetMainWindowHandle", &record));
  EXPECT_EQ(record->slotOffset, 0x20u);
  EXPECT_EQ(record->overrides, 1u);
  // The parent's own Main would succeed; the game's refuses an argument.
  Cell argument = NumberCell(1);
  Cell result{};
  EXPECT_EQ(kivo::CallMethod(game(), kivo::varno_game::kLevel, kivo::varno_game::kMain, nullptr, 1u, &argument, &result,
                             vm()),
            kRTFailure);
  EXPECT_EQ(Logged("RTTeskGame::Main()... Too many parameters sent in"), 1u);
}

TEST_F(Game, ConstructionLogsInOrderAndSetsItsDefaults) {
  const std::vector<std::string> expected = {"Creating RTTeskActor", "Creating RTVarno", "Creating RTTeskTimer",
                                             "Done Creating Private Data"};
  // `next` moves on only when the expected text it is waiting for turns up. Other lines may fall
  // between the four, but reaching expected.size() proves they appeared in this order.
  size_t next = 0;
  for (const std::string& line : LogLines())
    if (next < expected.size() && line.find(expected[next]) != std::string::npos) ++next;
  EXPECT_EQ(next, expected.size());
  const GamePrivateData& g = record();
  EXPECT_EQ(g.gameClock, 0.0);
  EXPECT_EQ(g.timeDilation, 1.0);
  EXPECT_FLOAT_EQ(g.cameraZoom, 8.1f);
  EXPECT_FLOAT_EQ(g.cameraHeight, 0.95f);
  EXPECT_EQ(g.ScreenMode, 3);
  EXPECT_EQ(g.frontEndActive, -1);
  EXPECT_EQ(g.returnToFrontEnd, 1u);
  EXPECT_EQ(g.scenarioIndex, -1);
  // The scale is compared bit for bit, so the exact float pattern is checked rather than a near
  // value.
  EXPECT_EQ(std::bit_cast<uint32_t>(g.miniMapScale), 0x3EE8B439u);
  EXPECT_FLOAT_EQ(g.freeCamera.axes[game::kPitchAxis].position, -0.7853982f);
  // The room ambience table is built at construction with 38 entries.
  EXPECT_EQ(g.roomAmbience->entryCount, 38u);
  EXPECT_NE(g.audioService, nullptr);
}

TEST_F(Game, PropertiesCopyTheirBytesAndLeaveTheirNeighbours) {
  struct Case {
    const char16_t* name;
    size_t bytes;
  };
  // The scalar properties move 4 bytes and the colour and centre move 16, which are their widths
  // in the record.
  for (const Case& c : {Case{u"FogStart", 4}, Case{u"FogColor", 16}, Case{u"MiniMapScale", 4},
                        Case{u"MiniMapCenter", 16}, Case{u"CameraHeight", 4}}) {
    RTPropertyRecord* property = nullptr;
    ASSERT_TRUE(core().FindProperty(nullptr, game(), c.name, &property));
    // The buffers are 20 bytes, wider than the widest property, so a setter or getter that touched
    // more than its own bytes would show in the tail.
    unsigned char in[20];
    std::memset(in, 0x5A, sizeof in);
    // The property record holds untyped accessors. They are called here as (instance, raw buffer)
    // functions, the form the core uses for properties.
    auto set = reinterpret_cast<RTSuccess (*)(RTInstance, const void*)>(property->setter);
    auto get = reinterpret_cast<RTSuccess (*)(RTInstance, void*)>(property->getter);
    ASSERT_EQ(set(game(), in), kRTSuccess);
    unsigned char out[20];
    std::memset(out, 0, sizeof out);
    ASSERT_EQ(get(game(), out), kRTSuccess);
    // Worked case: FogColor must give back 0x5A in bytes 0 to 15 and leave 16 to 19 at the 0 they
    // were cleared to.
    for (size_t i = 0; i < sizeof out; ++i) EXPECT_EQ(out[i], i < c.bytes ? 0x5A : 0) << "byte " << i;
  }
}

TEST_F(Game, TheClockFollowsResetsSetsDilationPausesAndTheWrap) {
  GamePrivateData& g = record();
  g.gameObject = NewProbe();
  Cell time{};
  ASSERT_TRUE(CallScript(game::kResetGameTime));
  ASSERT_TRUE(CallScript(game::kGetCurrentTime, {}, &time));
  EXPECT_EQ(time.value.real, 0.0f);

  // After setting 10, GetGameTime answers the 10 and GetCurrentTime answers 20. The two reads are
  // expected to differ.
  ASSERT_TRUE(CallScript(game::kSetGameTime, {RealCell(10.0f)}));
  CallScript(game::kGetCurrentTime, {}, &time);
  EXPECT_EQ(time.value.real, 20.0f);
  CallScript(game::kGetGameTime, {}, &time);
  EXPECT_EQ(time.value.real, 10.0f);
  const std::vector<std::string> lines = LogLines();
  // The script-side log line is found first and the C-side line is searched for only from there
  // on, so the check also fixes their order.
  const auto script = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("GAME TIME SET TO (in VARNO Code): 10.000000") != std::string::npos;
  });
  ASSERT_NE(script, lines.end());
  EXPECT_NE(std::find_if(script, lines.end(),
                         [](const std::string& l) {
                           return l.find("GAME TIME SET TO (in C Code): 10.000000") != std::string::npos;
                         }),
            lines.end());

  ASSERT_TRUE(CallScript(game::kResetGameTime));
  g.timeDilation = 2.0;
  // At dilation 2, 40 ms of core time should add 40 ms × 2 = 0.08 s to the kept clock on the next
  // Main.
  AdvanceMs(40);
  ASSERT_TRUE(CallScript(game::kMain));
  EXPECT_NEAR(g.gameClock, 0.08, 1e-12);

  // While paused, Main must add nothing. The 500 ms spent paused must also not arrive as one jump
  // on the first Main after resuming, so the clock stays at 0.08.
  g.paused = 1;
  AdvanceMs(500);
  CallScript(game::kMain);
  g.paused = 0;
  CallScript(game::kMain);
  EXPECT_NEAR(g.gameClock, 0.08, 1e-12) << "a pause adds nothing and no jump follows";

  g.timeDilation = 1.0;
  // Relative dilation multiplies: 1.0 × 0.5 × 0.5 gives 0.25. ResetC then puts it back to 1.0.
  CallScript(game::kSetRelativeTimeDilation, {RealCell(0.5f)});
  CallScript(game::kSetRelativeTimeDilation, {RealCell(0.5f)});
  EXPECT_EQ(g.timeDilation, 0.25);
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kResetC));
  EXPECT_EQ(g.timeDilation, 1.0);

  const double kept = g.gameClock;
  AdvanceMs(100);
  // Main with an argument is refused before it advances, so the 100 ms just added to the core
  // clock leave the kept clock as it was.
  EXPECT_EQ(CallScript(game::kMain, {NumberCell(1)}), kRTFailure);
  EXPECT_EQ(g.gameClock, kept);
}

// The clock in seconds is the one the game keeps; the published float form rounds it (to 1/2048 s
// at 8,000 s).
TEST_F(Game, TheClockInSecondsIsTheKeptDoubleAndTheFloatFormRoundsIt) {
  record().gameClock = 8000.016;
  double seconds = 0.0;
  ASSERT_TRUE(game::call::GetClockSeconds(game(), &seconds));
  // The double reading is the stored value unchanged.
  EXPECT_EQ(seconds, 8000.016);
  float rounded = 0.0f;
  ASSERT_TRUE(game::call::GetCurrentTimeC(game(), &rounded));
  // The float reading is expected to equal the float literal of the same decimal value, that is,
  // the nearest float to the kept double.
  EXPECT_EQ(rounded, 8000.016f);
  // A null output pointer is refused.
  EXPECT_EQ(game::call::GetClockSeconds(game(), nullptr), kRTFailure);
}

TEST_F(Game, StartupRefusesArgumentsRunsItsSkeletonOnceAndReadsTheClockOption) {
  // The option callbacks and a window of the rasterizer's size must be handed over before Startup.
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kSetOptionCallbacks, SetOption, GetOption));
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kSetMainWindowHandle, static_cast<void*>(nullptr),
                               uint32_t{kWidth}, uint32_t{kHeight}));
  EXPECT_EQ(CallScript(game::kStartup, {NumberCell(1)}), kRTFailure);
  EXPECT_EQ(Logged("RTTeskGame::Startup()... Too many parameters sent in"), 1u);
  // The refused call must leave no actor list behind, so the argument check comes before any of
  // Startup's work.
  EXPECT_EQ(record().lists.actorList, nullptr) << "nothing before the audio device";

  ASSERT_EQ(CallScript(game::kStartup), kRTSuccess);
  const std::vector<std::string> expected = {
      "In Startup()...",       "[Polyline before]**** Heap:",   "[Polyline after]",
      "[Polyline after free]", "RTTeskActor.CreateAmbulance()", "Startup()... Loaded the ambulance"};
  size_t next = 0;
  std::string firstHeap;
  for (const std::string& line : LogLines()) {
    // Only the first heap report is kept for parsing; later ones are ignored.
    if (firstHeap.empty() && line.find("[Polyline before]") != std::string::npos) firstHeap = line;
    if (next < expected.size() && line.find(expected[next]) != std::string::npos) ++next;
  }
  EXPECT_EQ(next, expected.size());
  uint32_t blocks = 0, bytes = 0, symbols = 0, dBlocks = 0, dBytes = 0, dSymbols = 0;
  // sscanf must fill all six counts; a count below 6 means the report's wording changed.
  ASSERT_EQ(std::sscanf(firstHeap.c_str(),
                        "[Polyline before]**** Heap: %u blocks, %u bytes, %u symbols. Delta: %u blocks, %u bytes, %u "
                        "symbols",
                        &blocks, &bytes, &symbols, &dBlocks, &dBytes, &dSymbols),
            6);
  // In the first report the running totals and the delta are expected to match field by field.
  EXPECT_EQ(std::make_tuple(blocks, bytes, symbols), std::make_tuple(dBlocks, dBytes, dSymbols));
  EXPECT_EQ(record().clockStyle, 0u) << "option 9 = 12 clears the 24-hour flag";

  // A second Startup must keep the existing actor list and its registered wrapper, rather than
  // building a fresh one.
  kivo::List* actors = record().lists.actorList;
  RTTeskActorWrapper wrapper{};
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kAddActor, &wrapper));
  ASSERT_EQ(CallScript(game::kStartup), kRTSuccess);
  EXPECT_EQ(record().lists.actorList, actors);
  EXPECT_EQ(actors->count, 1u);
  // The wrapper lives on the stack, so it is unregistered before the test ends and the list keeps
  // no pointer to it.
  kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, &wrapper);
}

TEST_F(Game, TheWorldTeardownResetsScreensMinimapCameraAndActors) {
  struct Case {
    uint8_t mode;
    int32_t argument;
    uint8_t modeAfter;
    int32_t frontEndAfter;  // the reset inside the teardown reopens the front end when asked
  };
  ASSERT_TRUE(kivo::ListCreate(&record().lists.actorList));
  // The cases, traced: with argument 1, front-end state 7 becomes -1 and mode 5 becomes 3 while
  // mode 9 stays. With argument 0, both the mode and the 7 are kept.
  for (const Case& c : {Case{5, 0, 5, 7}, Case{5, 1, 3, -1}, Case{9, 1, 9, -1}, Case{9, 0, 9, 7}}) {
    GamePrivateData& g = record();
    g.ScreenMode = c.mode;
    g.frontEndActive = 7;
    // Only the first two centre components are reset (to -1 and -10), so the third must survive as
    // 3. The fade colour is copied into the fade target.
    g.miniMapCenter[2] = 3.0f;
    g.fadeColor[0] = 0.25f;
    ASSERT_TRUE(CallScript(game::kResetWorld, {NumberCell(c.argument)}));
    EXPECT_EQ(g.ScreenMode, c.modeAfter) << int(c.mode) << " " << c.argument;
    EXPECT_EQ(g.frontEndActive, c.frontEndAfter) << int(c.mode) << " " << c.argument;
    EXPECT_EQ(g.returnToFrontEnd, 1u);
    EXPECT_EQ(std::bit_cast<uint32_t>(g.miniMapScale), 0x3EE8B439u);
    EXPECT_EQ(g.miniMapCenter[0], -1.0f);
    EXPECT_EQ(g.miniMapCenter[1], -10.0f);
    EXPECT_EQ(g.miniMapCenter[2], 3.0f);
    EXPECT_EQ(g.freeCamera.axes[game::kZoomAxis].position, 7.0f);
    EXPECT_EQ(g.freeCamera.axes[game::kPitchAxis].position, -0.7853982f);
    EXPECT_EQ(g.fadeTarget[0], 0.25f);
  }
  // Each character leaves its vehicle and the actor component destroys it, which unregisters it:
  // its script object loses its native reference, and no other object does (a collector run then
  // takes the two actors' objects, and the third only once its holder lets it go). The list goes
  // before the actor component hears of it, once; the episode reset then removes the vehicles.
  const auto symbolsLeft = [&] {
    uint32_t count = 0;
    EXPECT_TRUE(scripting::VMCollectorCollect(varno(), vm()));
    EXPECT_TRUE(scripting::VMCollectorGetSymbolCount(varno(), vm(), &count));
    return count;
  };
  scripting::Symbol held = NewProbe();
  // The collector reference keeps this probe alive across the shutdown until it is released below.
  ASSERT_TRUE(scripting::CollectorReferenceObjectC(varno(), held));
  RTTeskActorWrapper first{};
  RTTeskActorWrapper second{};
  first.ScriptObject = NewProbe();
  second.ScriptObject = NewProbe();
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kAddActor, &first));
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kAddActor, &second));
  const uint32_t allThree = symbolsLeft();
  // Only log lines written after this point, that is, by ShutDown, are checked for actor calls.
  const size_t logged = LogLines().size();
  ASSERT_TRUE(CallScript(game::kShutDown));
  const std::vector<std::string> lines = LogLines();
  std::vector<std::string> actorCalls;
  for (size_t i = logged; i < lines.size(); ++i)
    if (lines[i].find("RTTeskActor.") != std::string::npos) actorCalls.push_back(lines[i]);
  EXPECT_THAT(actorCalls,
              ::testing::ElementsAre("RTTeskActor.Reset()", "RTTeskActor.Reset()", "RTTeskActor.Destroy()",
                                     "RTTeskActor.Destroy()",
                                     "RTTeskActor.FreeWorld() after the game's actor list is gone",
                                     "RTTeskActor.RemoveAllVehicles()", "RTTeskActor.ResetStates()"));
  EXPECT_EQ(record().lists.actorList->count, 0u);
  EXPECT_EQ(record().firstActor, nullptr) << "the record names no character of the freed world";
  const uint32_t heldOnly = symbolsLeft();
  ASSERT_TRUE(scripting::CollectorReleaseObjectC(varno(), held));
  const uint32_t none = symbolsLeft();
  EXPECT_GT(heldOnly, none);
  // Each probe accounts for the same number of symbols. If one costs k, then shutdown frees the
  // two actors' 2k, and the release frees the held probe's k.
  EXPECT_EQ(allThree - heldOnly, 2 * (heldOnly - none));
  ASSERT_TRUE(CallScript(game::kShutDown)) << "a second shutdown finds an empty list";
  EXPECT_EQ(record().lists.actorList->count, 0u);
}

TEST_F(Game, TheAdvanceCountsTheUnsignedMillisecondsAcrossTheCounterWrap) {
  GamePrivateData& g = record();
  g.gameObject = NewProbe();
  // The manual clock starts at 0 in the fixture, so after this the core's millisecond counter
  // reads 0x10.
  AdvanceMs(0x10);
  uint32_t now = 0;
  core().GetTime(nullptr, &now);
  ASSERT_EQ(now, 0x10u);
  // The unsigned difference 0x10 - 0xFFFFFFF0 wraps to 0x20, which is 32 ms, so Main should add
  // 0.032 s at dilation 1.
  g.lastTick = 0xFFFFFFF0u;
  ASSERT_TRUE(CallScript(game::kMain));
  EXPECT_NEAR(g.gameClock, 0.032, 1e-12);
}

TEST(SearchPaths, SplitAtSemicolonsSkippingBlanksAfterThem) {
  using V = std::vector<std::u16string>;
  // Each piece gets a trailing slash and the blanks after a semicolon are skipped. The blank tail
  // after the last semicolon still yields a lone "/", while an empty piece between two semicolons
  // adds nothing.
  EXPECT_EQ(tesk::game::SplitSearchPaths(u"a; b; "), (V{u"a/", u"b/", u"/"}));
  EXPECT_EQ(tesk::game::SplitSearchPaths(u"a;;  b"), (V{u"a/", u"b/"}));
  EXPECT_EQ(tesk::game::SplitSearchPaths(u"classes"), (V{u"classes/"}));
}

class Registries : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // All six registries are created here, since the record has none until Startup runs.
    for (kivo::List** list : {&record().lists.actorList, &record().lists.doctorList, &record().lists.newbieList,
                              &record().lists.staffList, &record().lists.patientList, &record().lists.rosterList})
      ASSERT_TRUE(kivo::ListCreate(list));
  }
  // A registered actor of a new probe object.
  RTTeskActorWrapper* NewActor(const char16_t* lastName = u"") {
    // The wrappers are owned here through unique_ptr, so their addresses stay fixed while the
    // game's lists hold them as raw pointers.
    wrappers_.push_back(std::make_unique<RTTeskActorWrapper>());
    RTTeskActorWrapper* wrapper = wrappers_.back().get();
    wrapper->ScriptObject = NewProbe();
    // The last name is set before registering because the staff list is ordered by it.
    SetText(static_cast<scripting::Symbol>(wrapper->ScriptObject), u"lastName", lastName);
    EXPECT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kAddActor, wrapper));
    return wrapper;
  }
  // What the actor component does when an actor's script object goes: the game forgets the
  // wrapper, then the wrapper is freed.
  void DestroyActor(RTTeskActorWrapper* wrapper) {
    ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, wrapper));
    // The wrapper is freed only after the game has forgotten it, in the same order the actor
    // component uses.
    std::erase_if(wrappers_, [wrapper](const auto& held) { return held.get() == wrapper; });
  }
  void TearDown() override {
    // Every wrapper still registered is removed from the game before the core goes down; wrappers_
    // frees them only afterwards.
    for (auto& wrapper : wrappers_) kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, wrapper.get());
    GameTest::TearDown();
  }
  std::vector<RTTeskActorWrapper*> Listed(kivo::List* list) {
    std::vector<RTTeskActorWrapper*> listed;
    for (RTTeskActorWrapper* wrapper : kivo::ListItems<RTTeskActorWrapper>(list)) listed.push_back(wrapper);
    return listed;
  }
  std::vector<std::unique_ptr<RTTeskActorWrapper>> wrappers_;
};

TEST_F(Registries, StaffSortByLastNameKeepingArrivalOrderAndEachObjectOnce) {
  record().vm = vm();
  RTTeskActorWrapper* b1 = NewActor(u"B");
  RTTeskActorWrapper* a = NewActor(u"A");
  RTTeskActorWrapper* b2 = NewActor(u"B");
  // Order traced: b1, a and b2 arrive, then a again. The sort by last name puts a first, the two
  // Bs keep their arrival order, and the repeated a is not added twice.
  for (RTTeskActorWrapper* w : {b1, a, b2, a}) ASSERT_TRUE(CallScript(game::kAddStaff, {ObjectCell(w->ScriptObject)}));
  EXPECT_EQ(Listed(record().lists.staffList), (std::vector<RTTeskActorWrapper*>{a, b1, b2}));
}

TEST_F(Registries, TheRosterKeepsNamesSortedOnceWhateverTheirCase) {
  // "MOSS" must be dropped as a repeat of "Moss", and "unnamed ACTOR" must not appear at all. The
  // rest sort by character code, so "Baker" and "Moss" come before "adams".
  for (const char16_t* name : {u"Moss", u"adams", u"MOSS", u"unnamed ACTOR", u"Baker"})
    ASSERT_TRUE(CallScript(game::kAddToRoster, {TextCell(name)}));
  std::vector<std::u16string> roster;
  for (char16_t* name : kivo::ListItems<char16_t>(record().lists.rosterList)) roster.emplace_back(name);
  EXPECT_EQ(roster, (std::vector<std::u16string>{u"Baker", u"Moss", u"adams"}));
  ASSERT_TRUE(CallScript(game::kClearRoster));
  EXPECT_EQ(record().lists.rosterList->count, 0u);
}

TEST_F(Registries, ActorsRegisterOnceAndLeaveEveryList) {
  RTTeskActorWrapper* player = NewActor();
  RTTeskActorWrapper* other = NewActor();
  // Only the first registered actor gets avoid priority 0 and is named as firstActor; later ones
  // get -1.
  EXPECT_EQ(player->AvoidPriority, 0);
  EXPECT_EQ(other->AvoidPriority, -1);
  EXPECT_EQ(record().firstActor, player);
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kAddActor, player));
  EXPECT_EQ(player->AvoidPriority, 0) << "a listed wrapper is left as it is";
  EXPECT_EQ(record().lists.actorList->count, 2u);

  ASSERT_TRUE(CallScript(game::kAddDoctor, {ObjectCell(other->ScriptObject)}));
  ASSERT_TRUE(CallScript(game::kAddNewbie, {ObjectCell(other->ScriptObject)}));
  record().vm = vm();
  ASSERT_TRUE(CallScript(game::kAddStaff, {ObjectCell(other->ScriptObject)}));
  // Joining the staff raises the avoid priority to 1.
  EXPECT_EQ(other->AvoidPriority, 1);
  void* entry = nullptr;
  // A patient entry is made by hand with the wrapper pointer written into its first field, so that
  // RemoveActor has to find and remove it too.
  ASSERT_TRUE(core().MemAlloc(nullptr, sizeof(game::PatientListEntry), &entry, 1));
  *static_cast<RTTeskActorWrapper**>(entry) = other;
  kivo::ListAppend(record().lists.patientList, entry);
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, other));
  for (kivo::List* list : {record().lists.actorList, record().lists.doctorList, record().lists.newbieList,
                           record().lists.staffList, record().lists.patientList})
    for (void* held : kivo::ListItems<void>(list)) EXPECT_NE(held, other);
  EXPECT_EQ(record().lists.patientList->count, 0u);
  // Removal takes the wrapper out of every list but leaves its script object pointer untouched.
  EXPECT_NE(other->ScriptObject, nullptr);
  EXPECT_EQ(record().firstActor, player) << "another actor leaves the player as it is";
  DestroyActor(player);
  EXPECT_EQ(record().firstActor, nullptr) << "the player removed and freed is named no more";
}

TEST_F(Registries, LookupsByObjectPassOverAnActorRemovedAndFreed) {
  record().vm = vm();
  RTTeskActorWrapper* kept = NewActor(u"A");
  RTTeskActorWrapper* gone = NewActor(u"B");
  void* goneObject = gone->ScriptObject;
  // The doctor and newbie lists take an actor twice.
  for (varno::NativeMethodSlot slot : {game::kAddDoctor, game::kAddDoctor, game::kAddNewbie, game::kAddNewbie, game::kAddStaff})
    for (RTTeskActorWrapper* w : {kept, gone}) ASSERT_TRUE(CallScript(slot, {ObjectCell(w->ScriptObject)}));
  // After this the gone actor's object no longer matches any registered wrapper. Every add and
  // remove made with it below must succeed and change nothing.
  DestroyActor(gone);
  for (varno::NativeMethodSlot slot : {game::kAddDoctor, game::kAddNewbie, game::kAddStaff, game::kRemoveDoctor, game::kRemoveNewbie})
    ASSERT_TRUE(CallScript(slot, {ObjectCell(goneObject)}));
  RTTeskActorWrapper* late = NewActor(u"C");
  ASSERT_TRUE(CallScript(game::kAddStaff, {ObjectCell(late->ScriptObject)}));
  // Each of kept's doubled doctor and newbie entries loses one copy here, leaving one in each
  // list.
  ASSERT_TRUE(CallScript(game::kRemoveDoctor, {ObjectCell(kept->ScriptObject)}));
  ASSERT_TRUE(CallScript(game::kRemoveNewbie, {ObjectCell(kept->ScriptObject)}));
  using Wrappers = std::vector<RTTeskActorWrapper*>;
  EXPECT_EQ(Listed(record().lists.actorList), (Wrappers{kept, late}));
  EXPECT_EQ(Listed(record().lists.doctorList), (Wrappers{kept}));
  EXPECT_EQ(Listed(record().lists.newbieList), (Wrappers{kept}));
  EXPECT_EQ(Listed(record().lists.staffList), (Wrappers{kept, late}));
}

TEST_F(Registries, NodeZeroGivesTheInputBackAndPathfindersTheirCount) {
  RTFVector3D in{1.0f, 2.0f, 3.0f, 4.0f};
  RTFVector3D out{};
  // The result cell is preset to point at `out`, and the game writes the world position into that
  // block.
  Cell result = PointerCell(&out);
  ASSERT_TRUE(CallScript(game::kNodeLocalToWorld, {NumberCell(0), VectorCell(&in)}, &result));
  EXPECT_EQ(std::make_tuple(out.x, out.y, out.z), std::make_tuple(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(result.value.pointer, &out) << "the result keeps its own block";

  // A non-null marker shows that the failing lookup clears the output. pathfinderCount is one past
  // the last valid index.
  RTInstance planner = reinterpret_cast<RTInstance>(0x1);
  EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kGetPathfindingObject, record().pathfinderCount, &planner),
            kRTFailure);
  EXPECT_EQ(planner, nullptr);
}

// A page names its sender; a page from no object, which has no name, leaves no page, the old one
// gone too. Each
// text keeps the whole seconds of the clock it came at.
TEST_F(Registries, PagesAndSystemMessagesKeepTheLastTextAndItsSecond) {
  GamePrivateData& g = record();
  g.vm = vm();
  // The page time keeps only whole seconds: 12.75 is stored as 12.
  g.gameClock = 12.75;
  const scripting::Symbol named = NewProbe();
  SetText(named, u"name", u"Dr. Moss");
  auto page = [&](scripting::Symbol from, const char16_t* text) {
    return CallScript(game::kPage, {ObjectCell(from), TextCell(text)});
  };
  ASSERT_TRUE(page(named, u"Bed 4, please"));
  ASSERT_NE(g.pageText, nullptr);
  EXPECT_EQ(std::u16string(g.pageText), u"Dr. Moss: Bed 4, please");
  EXPECT_EQ(g.pageTime, 12u);
  g.gameClock = 20.0;
  // A page from no object is refused and clears the previous page text, but it leaves the previous
  // time at 12.
  EXPECT_FALSE(page(nullptr, u"from nobody"));
  EXPECT_EQ(g.pageText, nullptr);
  EXPECT_EQ(g.pageTime, 12u);

  // The C form and the script form share one slot: the later "Drill over" replaces "Fire drill",
  // stamped at second 20.
  ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kSystemMessageC, u"Fire drill"));
  ASSERT_TRUE(CallScript(game::kSystemMessage, {TextCell(u"Drill over")}));
  ASSERT_NE(g.systemMessageText, nullptr);
  EXPECT_EQ(std::u16string(g.systemMessageText), u"Drill over");
  EXPECT_EQ(g.systemMessageTime, 20u);
}

TEST_F(Game, PauseAndResumeReachTheGameObjectAndTheServiceOnlyWithASpeechSource) {
  scripting::Symbol object = NewProbe();
  GamePrivateData& g = record();
  g.gameObject = object;
  g.vm = vm();
  // The Switchboard state gives the probe a context, so the game's pause and resume events run on
  // it at the next scheduler pass.
  ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));  // hears events
  // The return value is not checked here; only the absence of any effect is.
  kivo::CallMethod(game(), game::kLevel, game::kPauseC);
  RunOnePass(object);
  EXPECT_EQ(g.paused, 0u) << "without a speech source nothing happens";
  EXPECT_EQ(Number(object, u"pauses"), 0);

  // With the audio device started and a speech source created, pause and resume take effect. Each
  // one is counted by the probe's events once a pass has run.
  ASSERT_TRUE(kivo::audio_service::InitDevice(g.audioService));
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::audio_source::kClassName, &g.speechSource, 0, 1));
  EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kPauseC), kRTSuccess);
  RunOnePass(object);
  EXPECT_EQ(g.paused, 1u);
  EXPECT_EQ(Number(object, u"pauses"), 1);
  EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kUnPauseC), kRTSuccess);
  RunOnePass(object);
  EXPECT_EQ(g.paused, 0u);
  EXPECT_EQ(Number(object, u"resumes"), 1);
}

class WithoutTimer : public GameTest {
 protected:
  // The root is built without the timer component, so the record's timer stays null.
  std::vector<std::string> LeftOut() const override { return {"RTTeskTimer"}; }
};

TEST_F(WithoutTimer, StartupReportsTheMissingSingletonAndTheRestRunsClean) {
  EXPECT_EQ(record().timer, nullptr);
  record().gameObject = NewProbe();
  EXPECT_EQ(CallScript(game::kStartup), kRTFailure);
  EXPECT_EQ(Logged("RTTeskGame::Startup(): the game has no RTTeskTimer instance and cannot start"), 1u);
  // The calls after the failed Startup must still succeed even though the timer is missing.
  EXPECT_TRUE(CallScript(game::kMain));
  EXPECT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kResetC));
  EXPECT_TRUE(CallScript(game::kShutDown));
}

}  // namespace
