/*
 * Gives save and load tests a started game whose game object is a scripted SaveHost that prints
 * what a load calls. SetUp starts from a world a load has already produced. Written saves to
 * memory, and Boundaries turns the "SaveC(): " reports into named byte offsets by hooking the
 * core's RaiseError through the global gReports. LoadBytes, Running/ExpectRunning and
 * ExpectLoadEnded drive a load and check what it left behind. Heard reads the printed call names
 * back from the log since the last mark.
 */
#include "save_fixture.h"

#include <cstring>

#include "build_paths.h"
#include "game_record.h"
#include "kivo/support/format.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/wide_string.h"
#include "platform/clock.h"
#include "platform/utf.h"
#include "save_file.h"
#include "tesk/game_slots.h"

namespace gametest {

namespace {

namespace game = tesk::game;

// A prop's object, which holds the number of its node.
constexpr char kPropThingSource[] = R"(PropThing is Thing;

attributes
{
  node is number;
}
)";

// The game object: the load's calls and events print their names, so that what a load runs shows
// in the debug output and leaves the VM's state alone.
constexpr char kSaveHostSource[] = R"(SaveHost is Thing;

attributes
{
  Persistents is Probe;
  currEpTitle is string;
  GameChairs is list;
  GameSigChairs is list;
  GamePediaChairs is list;
  prop is PropThing;
  stranger is Probe;
  numHeals is number;
  numDeaths is number;
}

method ResetGame()
{
  print("ResetGame");
}

method SetStaffRoster()
{
  print("SetStaffRoster");
}

method ResetSpeechQueue()
{
  print("ResetSpeechQueue");
}

event DoNextEpisode()
{
  print("DoNextEpisode");
}

event OnLoaded()
{
  print("OnLoaded");
}

state Switchboard
{
}
)";

// The reports of a save in progress and the stream's position at each.
struct ReportTap {
  // The hook that was replaced, restored once the tapped write ends.
  decltype(CoreTable::RaiseError) raise = nullptr;
  // The stream whose position is taken at each report.
  RTInstance stream = nullptr;
  std::vector<Boundary> seen;
};
// Global because TappedRaise is a bare function pointer with no context of its own.
ReportTap gReports;

RTSuccess TappedRaise(RTInstance ctx, const char16_t* text, uint32_t level) {
  const std::u16string_view line = text ? text : u"";
  uint32_t position = 0;
  // Only lines starting "SaveC(): " are kept, each paired with the stream's position at that
  // moment. Every line is still passed on to the original hook.
  if (line.starts_with(u"SaveC(): ") && kivo::stream::GetPosition(gReports.stream, &position))
    gReports.seen.push_back({Utf8(text), position});
  return gReports.raise(ctx, text, level);
}

// Counts the calls the loading screen's pump makes on the game's idle callback.
int gIdleCalls = 0;
// Returns the running count, so each call is visible as a step of one in gIdleCalls.
int32_t CountIdle() { return ++gIdleCalls; }

}  // namespace

// A null text becomes "(null)" rather than an empty string.
std::string Utf8(const char16_t* text) { return text ? platform::ToUtf8(text) : std::string("(null)"); }

std::string Hex(uint32_t value) { return Utf8(kivo::Format(u"0x%X", value).c_str()); }

// Copies in the machine's byte order, so the result can be compared directly with a field written
// from a uint32_t.
std::string U32Bytes(uint32_t value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

std::vector<std::pair<std::string, std::string>> SaveWorld::MoreClasses() const {
  return {{"PropThing", kPropThingSource}, {"SaveHost", kSaveHostSource}};
}

void SaveWorld::InstallMore(tesk::testing::CoreHost& host) {
  EnvironmentTest::InstallMore(host);
  host.InstallComponent(tesk::BuildPath(FAILING_FILE_STREAM));
}

void SaveWorld::SetUp() {
  EnvironmentTest::SetUp();
  GiveWindow(ScreenWidth(), ScreenWidth(), ScreenWidth() * 3 / 4);
  ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
  game::GamePrivateData& g = record();
  // The trailing slash makes the root a folder prefix. The old root is freed before the duplicate
  // replaces it.
  const std::u16string root = platform::FromUtf8(folder().string() + "/");
  kivo::ModuleCore()->ArrayFree(nullptr, g.dataRoot);
  ASSERT_TRUE(kivo::WideStrDup(root.c_str(), &g.dataRoot));
  g.vm = vm();
  const scripting::Symbol keeper = NewProbe();
  SetNumber(keeper, u"scenario", 0);
  const scripting::Symbol host = NewObjectOf(u"SaveHost");
  const scripting::Symbol player = NewProbe();
  // The host is passed explicitly because gameObject is only set further down.
  ASSERT_TRUE(Keep(u"Persistents", keeper, host));
  ASSERT_TRUE(Keep(u"prop", NewObjectOf(u"PropThing"), host));
  SetText(host, u"currEpTitle", u"Rounds");
  SetText(player, u"playerName", u"Dr. Vezar");
  // Objects with a context of their own are the VM's roots: a collection keeps them.
  for (scripting::Symbol object : {host, player})
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));
  g.gameObject = host;
  g.playerObject = player;
  // The level load must leave at least one pathfinder.
  ASSERT_EQ(Load(0), kRTSuccess) << host_.ErrorLog();
  ASSERT_GT(g.pathfinderCount, 0u);
  g.frontEndActive = 0;
  // A fixed clock and screen mode are what Running snapshots and later compares.
  g.ScreenMode = g.previousScreenMode = game::ScreenWorld;
  g.gameClock = 123.25;
  g.idleCallback = CountIdle;
  // The pump reaches the idle callback once a loading frame's time has passed (what
  // ExpectLoadEnded relies on).
  const int idleCalls = gIdleCalls;
  platform::AdvanceClock(platform::kTicksPerSecond);
  ASSERT_EQ(CallScript(game::kPumpLoadingScreen), kRTSuccess);
  ASSERT_EQ(gIdleCalls, idleCalls + 1);
  // The world as a load leaves it, its events run.
  ASSERT_EQ(LoadBytes(Written(game::kSaveVersion)), kRTSuccess) << host_.DebugLog();
  RunOnePass(record().gameObject);
  MarkLog();
}

void SaveWorld::TearDown() {
  // gReports.raise is only non-null while a Boundaries write is tapped, so this restores the hook
  // if that write never finished.
  if (gReports.raise) core().RaiseError = gReports.raise;
  gReports = ReportTap{};
  EnvironmentTest::TearDown();
}

void SaveWorld::StartAfresh() {
  TearDown();
  SetUp();
}

RTInstance SaveWorld::actors() { return record().actorComponent; }

std::string SaveWorld::Written(uint32_t version, const char16_t* description) {
  const kivo::InstanceRef stream = tesk::testing::MemoryStreamWith("");
  game::SaveContext save{game(), record(), stream.get(), version, false, actors()};
  const bool written = game::WriteSavedGame(save, description);
  // The patch table is destroyed after every write, whether or not it succeeded.
  scripting::VNDestroyPatchTable(varno());
  // A failed write yields an empty string.
  return written ? tesk::testing::MemoryStreamBytes(stream.get()) : std::string();
}

std::vector<Boundary> SaveWorld::Boundaries(uint32_t version) {
  // This is written before the tap is installed, so its reports are not collected. Its size is
  // taken as the offset where the sound section begins in the full file.
  const std::string soundless = Written(game::kSaveSound - 1);
  const kivo::InstanceRef stream = tesk::testing::MemoryStreamWith("");
  gReports = ReportTap{core().RaiseError, stream.get(), {}};
  core().RaiseError = TappedRaise;
  game::SaveContext save{game(), record(), stream.get(), version, true, actors()};
  EXPECT_TRUE(game::WriteSavedGame(save, u"small world"));
  scripting::VNDestroyPatchTable(varno());
  core().RaiseError = gReports.raise;
  const std::string file = tesk::testing::MemoryStreamBytes(stream.get());

  // The header's end, as its reader leaves the stream.
  const kivo::InstanceRef read = tesk::testing::MemoryStreamWith(file);
  game::SaveHeaderInfo info{};
  uint32_t readVersion = 0;
  uint32_t headerEnd = 0;
  // The header is read back only to learn where its reader leaves the stream.
  EXPECT_TRUE(game::ReadSaveHeaderFrom(record(), read.get(), &info, false, &readVersion));
  game::FreeSaveHeaderInfo(info);
  kivo::stream::GetPosition(read.get(), &headerEnd);

  // Four bytes of count plus the magic itself.
  constexpr uint32_t kMagicBytes = 4 + sizeof(game::kSaveMagic);  // count, units, terminator
  std::vector<Boundary> places = {
      {"nothing", 0}, {"the magic", kMagicBytes}, {"the version", kMagicBytes + 4}, {"the header", headerEnd}};
  places.insert(places.end(), gReports.seen.begin(), gReports.seen.end());
  // The extra size the music section adds.
  const size_t musicBytes = Written(game::kSaveMusic).size() - Written(game::kSaveSound).size();
  places.push_back({"the standing (sound next)", static_cast<uint32_t>(soundless.size())});
  const size_t checksumBytes = version >= game::kSaveChecksum ? 4 : 0;
  // For example, a 1000-byte file with a 4-byte checksum and 30 music bytes places the sound's end
  // at 966. A version below kSaveChecksum subtracts no checksum.
  places.push_back({"the sound (music next)", static_cast<uint32_t>(file.size() - checksumBytes - musicBytes)});
  places.push_back({"everything", static_cast<uint32_t>(file.size())});
  // The writes in this function run after the hook is restored, so nothing more is collected.
  gReports = ReportTap{};
  return places;
}

RTSuccess SaveWorld::LoadBytes(const std::string& bytes) {
  return kivo::CallMethod(game(), game::kLevel, game::kLoadSavedGameFromBytes,
                          reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

RTSuccess SaveWorld::LoadSlot(int32_t slot) { return kivo::CallMethod(game(), game::kLevel, game::kLoadC, slot); }

RTSuccess SaveWorld::SaveSlot(int32_t slot, const char16_t* description) {
  return kivo::CallMethod(game(), game::kLevel, game::kSaveC, slot, description);
}

RTSuccess SaveWorld::ReadHeader(const std::string& bytes, game::SaveHeaderInfo* info) {
  return kivo::CallMethod(game(), game::kLevel, game::kReadSaveHeaderFromBytes,
                          reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), info,
                          0u);
}

std::filesystem::path SaveWorld::SlotFile(int32_t slot) const {
  // Slot 3 maps to "game3.save" in the test folder.
  return folder() / ("game" + std::to_string(slot) + ".save");
}

RunningGame SaveWorld::Running() {
  const game::GamePrivateData& g = record();
  // Snapshots the whole save image as well as the clock and screen fields. Taking it runs Written,
  // which also clears the patch table.
  return {Written(game::kSaveVersion), g.gameClock,      g.timeDilation, g.ScreenMode, g.previousScreenMode,
          g.menuReturnScreenMode,      g.frontEndActive, g.paused};
}

void SaveWorld::ExpectRunning(const RunningGame& before) {
  const RunningGame now = Running();
  EXPECT_EQ(now.clock, before.clock);
  EXPECT_EQ(now.dilation, before.dilation);
  EXPECT_EQ(now.screenMode, before.screenMode);
  EXPECT_EQ(now.previousScreenMode, before.previousScreenMode);
  EXPECT_EQ(now.menuReturnScreenMode, before.menuReturnScreenMode);
  EXPECT_EQ(now.frontEndActive, before.frontEndActive);
  EXPECT_EQ(now.paused, before.paused);
  // The offset of the first differing byte, printed only when the images differ.
  const auto differ = std::mismatch(now.image.begin(), now.image.end(), before.image.begin(), before.image.end());
  EXPECT_TRUE(now.image == before.image) << "sizes " << now.image.size() << " and " << before.image.size()
                                         << ", first difference at " << (differ.first - now.image.begin());
}

void SaveWorld::ExpectLoadEnded() {
  EXPECT_EQ(record().library->loading, 0u);
  // The pump draws again once a loading frame's time has passed; the VM's reads call it only
  // while a load has it registered.
  const int idleCalls = gIdleCalls;
  platform::AdvanceClock(platform::kTicksPerSecond);
  scripting::Symbol none = nullptr;
  // With the clock advanced, a patch call would reach the pump if a load still had it registered.
  // The idle count must therefore stay unchanged.
  EXPECT_TRUE(scripting::VNPatchObject(varno(), &none));
  EXPECT_EQ(gIdleCalls, idleCalls) << "the loading callback is still registered";
  // An empty patch table resolves no reference.
  auto* first = reinterpret_cast<scripting::Symbol>(uintptr_t{1});
  EXPECT_FALSE(scripting::VNPatchObject(varno(), &first)) << "the patch table is still held";
}

scripting::Symbol SaveWorld::Keep(const char16_t* member, scripting::Symbol object, scripting::Symbol host) {
  Cell kept = PointerCell(object);
  // Marked as a first-class object, so the attribute holds a reference to it.
  kept.type = varno::kFirstClassType;
  const bool written = scripting::SymbolWriteAttribute(varno(), vm(), host ? host : record().gameObject, member,
                                                       scripting::kWholeAttribute, &kept);
  EXPECT_TRUE(written) << Utf8(member);
  // Returns null when the write fails, letting callers chain on the result.
  return written ? object : nullptr;
}

scripting::Symbol SaveWorld::Kept(const char16_t* member) {
  // The cell is value-initialised, so a failed read returns null.
  Cell kept{};
  EXPECT_TRUE(scripting::SymbolReadAttribute(varno(), vm(), record().gameObject, member, scripting::kWholeAttribute,
                                             varno::kFirstClassType, &kept))
      << Utf8(member);
  return static_cast<scripting::Symbol>(kept.value.pointer);
}

std::string SaveWorld::Heard() {
  // A pass runs one queued event.
  for (int pass = 0; pass < 3; ++pass) RunOnePass(record().gameObject);
  std::string heard;
  for (const std::string& line : LogSinceMark())
    for (const char* call : {"ResetGame", "SetStaffRoster", "ResetSpeechQueue", "DoNextEpisode", "OnLoaded"})
      if (line == call) heard += line + ";";
  return heard;
}

}  // namespace gametest
