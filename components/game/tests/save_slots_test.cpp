// Saving into a slot: every failure reports "Couldn't save the game out!" and leaves the slot's old
// file as it was with no temporary file beside it; the slot's file without a data root; a prop
// whose object has no "node" member; the heap log's first line.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "game_record.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "platform/file_sync.h"
#include "save_file.h"
#include "save_fixture.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

constexpr char kSaveFailed[] = "Couldn't save the game out!";
constexpr char kOldSave[] = "the slot's old save";
constexpr uint32_t kFailingStreamLevel = 0x34;
constexpr kivo::MethodSlot<uint32_t> kSetWriteLimit{0x00};

// While a limit is set, the file streams the game makes refuse writes past it.
struct StreamTap {
  decltype(CoreTable::CreateInstanceByString) create = nullptr;
  int64_t limit = -1;
};
StreamTap gStreams;

RTSuccess TappedCreate(RTInstance parent, const char16_t* className, RTInstance* out, RTBool remote, RTBool unique) {
  if (gStreams.limit < 0 || !className || std::u16string_view(className) != u"RTBrellinFileStream")
    return gStreams.create(parent, className, out, remote, unique);
  return gStreams.create(parent, u"RTFailingFileStream", out, remote, unique) &&
         kivo::CallMethod(*out, kFailingStreamLevel, kSetWriteLimit, static_cast<uint32_t>(gStreams.limit));
}

// Root passes permission checks: while one of these lives, the process's effective capabilities go
// without the two that override a file's and a folder's modes, so that a read-only folder refuses
// root too. False when the capabilities cannot be read or set.
class HonouringModes {
 public:
  HonouringModes() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~HonouringModes() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  bool lowered() const { return lowered_ || geteuid() != 0; }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

class SaveSlots : public SaveWorld {
 protected:
  void TearDown() override {
    if (gStreams.create) core().CreateInstanceByString = gStreams.create;
    gStreams = StreamTap{};
    platform::SetSyncForTest({});
    std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);
    SaveWorld::TearDown();
  }

  void SetUp() override {
    SaveWorld::SetUp();
    tesk::testing::WriteFile(SlotFile(3), kOldSave);
  }

  // The save into slot 3 over its old file fails with the report, and the old file stays whole
  // with nothing beside it.
  void ExpectSaveFails(const std::string& why) {
    SCOPED_TRACE(why);
    MarkLog();
    EXPECT_EQ(SaveSlot(3, u"failing"), kRTFailure);
    EXPECT_EQ(LoggedSinceMark(kSaveFailed), 1u);
    EXPECT_EQ(tesk::testing::ReadFile(SlotFile(3)), kOldSave);
    EXPECT_FALSE(std::filesystem::exists(SlotFile(3).string() + ".partial"));
    ExpectLoadEnded();
  }

  void LimitFileWrites(int64_t limit) {
    if (!gStreams.create) {
      gStreams.create = core().CreateInstanceByString;
      core().CreateInstanceByString = TappedCreate;
    }
    gStreams.limit = limit;
  }
};

TEST_F(SaveSlots, ASaveThatCannotBeWrittenKeepsTheOldFile) {
  const scripting::Symbol player = record().playerObject;
  record().playerObject = Kept(u"prop");  // no playerName
  ExpectSaveFails("a player without a name");
  record().playerObject = player;

  RTTeskActorWrapper stranger{};
  ASSERT_TRUE(kivo::ListAppend(record().lists.doctorList, &stranger));
  ExpectSaveFails("a doctor who is no character");
  ASSERT_TRUE(kivo::ListRemove(record().lists.doctorList, &stranger));

  platform::SetSyncForTest([](int) { return false; });
  ExpectSaveFails("a file that does not reach the disk");
  platform::SetSyncForTest({});

  {
    std::filesystem::permissions(folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    HonouringModes modes;
    if (modes.lowered())
      ExpectSaveFails("a read-only folder");
    else
      ADD_FAILURE() << "root's capabilities could not be lowered: the read-only folder is not tried";
  }
  std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);

  // The same world saves.
  EXPECT_EQ(SaveSlot(3, u"whole"), kRTSuccess);
  EXPECT_EQ(tesk::testing::ReadFile(SlotFile(3)), Written(game::kSaveVersion, u"whole"));
}

// A stream that refuses every write past N bytes, for N at each end of a group of rows that SaveC
// reports (and at the header's parts): the save fails there and the old file stays.
TEST_F(SaveSlots, AStreamFailingAtAnyRowEndKeepsTheOldFile) {
  std::vector<Boundary> places = Boundaries();
  const uint32_t size = places.back().offset;
  places.pop_back();
  for (const Boundary& place : places) {
    LimitFileWrites(place.offset);
    ExpectSaveFails("writes refused after " + place.after + " at " + std::to_string(place.offset));
  }
  LimitFileWrites(size);
  EXPECT_EQ(SaveSlot(3, u"small world"), kRTSuccess);
  EXPECT_EQ(tesk::testing::ReadFile(SlotFile(3)).size(), size);
}

// Without a data root the slot's file is "c:/usr/game<N>.save", through the path layer.
TEST_F(SaveSlots, WithoutADataRootTheSlotIsOnDriveC) {
  const std::filesystem::path drive = folder() / "drive";
  setenv("TESK_DRIVE_C", drive.c_str(), 1);
  kivo::ModuleCore()->ArrayFree(nullptr, record().dataRoot);
  record().dataRoot = nullptr;
  EXPECT_EQ(SaveSlot(3, u"on drive c"), kRTSuccess);
  EXPECT_TRUE(std::filesystem::exists(drive / "usr/game3.save"));
  game::SaveHeaderInfo info{};
  EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kReadSaveHeader, 3, &info, 0u), kRTSuccess);
  EXPECT_EQ(Utf8(info.description), "on drive c");
  game::FreeSaveHeaderInfo(info);
  EXPECT_EQ(LoadSlot(3), kRTSuccess);
  unsetenv("TESK_DRIVE_C");
}

// A prop's object is saved when it has a "node" member; one without is reported and saved as none.
// The game object holds the objects, as the script holds its props'.
TEST_F(SaveSlots, APropWhoseObjectHasNoNodeMemberIsSavedWithoutIt) {
  struct Case {
    const char* what;
    std::function<scripting::Symbol()> object;
    char flag;
    size_t messages;
  };
  const Case cases[] = {
      {"no object", [] { return scripting::Symbol(nullptr); }, 0, 0},
      {"an object without node", [this] { return Keep(u"stranger", NewProbe()); }, 0, 1},
      {"an object with node", [this] { return Kept(u"prop"); }, 1, 0},
  };
  ASSERT_GT(record().highlightProps->count, 0u);
  RTInstance prop = static_cast<RTInstance>(record().highlightProps->first->data);
  const uint32_t propCount = static_cast<uint32_t>(record().highlightProps->count);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(kivo::tesk_scene_node::SetScriptObject(prop, c.object()));
    uint32_t propsAt = 0;
    for (const Boundary& place : Boundaries())
      if (place.after == "SaveC(): Actor Wrappers complete") propsAt = place.offset;
    MarkLog();
    ASSERT_EQ(SaveSlot(3, u"small world"), kRTSuccess);
    const std::string file = tesk::testing::ReadFile(SlotFile(3));
    EXPECT_EQ(file.substr(propsAt, 5), U32Bytes(propCount) + c.flag);  // the prop count, the first's flag
    EXPECT_EQ(LoggedSinceMark("Couldn't retrieve node of object"), c.messages);
    EXPECT_EQ(LoggedSinceMark("Object's type: Probe"), c.messages);
    // The load's image of the running game is written without SaveC's reports.
    MarkLog();
    EXPECT_EQ(LoadSlot(3), kRTSuccess);
    EXPECT_EQ(LoggedSinceMark("Couldn't retrieve node of object"), 0u);
  }
}

// The heap log of a game that has logged none: the changes are the values themselves; later lines
// give the changes since the line before.
TEST_F(SaveSlots, TheHeapLogsFirstLineGivesItsValuesAsTheChanges) {
  record().lastHeapBlocks = record().lastHeapBytes = record().lastSymbolCount = 0;
  MarkLog();
  ASSERT_EQ(LoadBytes(Written(game::kSaveVersion)), kRTSuccess);
  struct HeapLine {
    std::string tag;
    long values[3];
    long changes[3];
  };
  std::vector<HeapLine> lines;
  for (const std::string& line : LogSinceMark()) {
    const size_t end = line.find("]**** Heap: ");
    HeapLine heap{};
    if (line.empty() || line[0] != '[' || end == std::string::npos ||
        std::sscanf(line.c_str() + end,
                    "]**** Heap: %ld blocks, %ld bytes, %ld symbols. Delta: %ld blocks, %ld bytes, %ld symbols",
                    &heap.values[0], &heap.values[1], &heap.values[2], &heap.changes[0], &heap.changes[1],
                    &heap.changes[2]) != 6)
      continue;
    heap.tag = line.substr(1, end - 1);
    lines.push_back(heap);
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].tag, "Before Load");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[0].changes[i], lines[0].values[i]) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[1].changes[i], lines[1].values[i] - lines[0].values[i]) << i;
}

}  // namespace
