// Binding and starting the core: the module path from the registry, one binding per process, and
// the failures that end the start.
#include "host_record.h"
#include "kivo_loader.h"
#include "platform/utf.h"
#include "program_test.h"

namespace tesk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each search restarts one byte after the last hit, so overlapping matches count: "aaa" contains
// "aa" twice.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Prepare writes the host root as the registry's Root value, and the expected path is that value
// with "core/kivocore.so" appended.
TEST_F(ProgramTest, RootPathNamesTheCoreModule) {
  Prepare();
  char16_t path[256];
  // The function returns 1 on success and 0 on failure, and the buffer size is given in char16_t
  // units.
  ASSERT_EQ(GetKivoRootPath(path, 256), 1);
  EXPECT_EQ(platform::ToUtf8(path), kivoRoot().string() + "core/kivocore.so");
  EXPECT_THAT(messages(), IsEmpty());
}

// With no key, one call raises two dialogs in order: first the unopenable key, then the missing
// Root value.
TEST_F(ProgramTest, RootPathFailsWithoutTheKeyOrValue) {
  Layout layout;
  layout.kivoKey = false;
  Prepare(layout);
  char16_t path[256] = {};
  EXPECT_EQ(GetKivoRootPath(path, 256), 0);
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].title, u"Kivo Initialization Error!");
  EXPECT_EQ(platform::ToUtf8(messages()[0].text),
            "Cannot open Kivo Root Registry key (expected in): Software\\Ostrawen\\Kivo\\1.0\\");
  EXPECT_EQ(messages()[1].text, u"Cannot open the Root Path value from registry!");
  // A root longer than the value's 256 bytes is refused as well.
  host_->WriteRegistry("[HKEY_LOCAL_MACHINE\\Software\\Ostrawen\\Kivo\\1.0]\nRoot=/" + std::string(130, 'r') + "/\n");
  // Root is "/" plus 130 characters plus "/", which makes 132 characters. That exceeds the 127 the
  // log allows, since 128 char16_t units are the value's 256 bytes. It adds one dialog, for three
  // in total.
  EXPECT_EQ(GetKivoRootPath(path, 256), 0);
  EXPECT_EQ(messages().size(), 3u);
  // Each failure names the registry file and what it lacks, for the terminal.
  const std::string failed =
      "[FAILED] " + std::string(program_invocation_short_name) + ": the Kivo root cannot be read: ";
  const std::string key = "[HKEY_LOCAL_MACHINE\\Software\\Ostrawen\\Kivo\\1.0]";
  const std::string file = host_->registryFile().string() + " (the registry file: ";
  // One message is logged per failure: the missing key first, then the over-long Root.
  EXPECT_THAT(host_->DebugLog(), HasSubstr(failed + "no key " + key + " in " + file));
  EXPECT_THAT(host_->DebugLog(), HasSubstr(failed + "the Root in " + key + " of " + file));
  EXPECT_THAT(host_->DebugLog(), HasSubstr(") is longer than 127 characters; the game cannot start\n"));
}

// The core is started once. Calling BindKivoCore again with the same table still returns 1, but
// the log keeps exactly one pair of binding start and done lines.
TEST_F(ProgramTest, StartKivoStartsTheCoreOnceAndMakesTheHostRecord) {
  Prepare();
  // No host record exists until StartKivo succeeds.
  EXPECT_EQ(Host(), nullptr);
  ASSERT_EQ(StartKivo(), 1);
  ASSERT_NE(CoreInterface(), nullptr);
  EXPECT_EQ(CoreInterface()->size, sizeof(CoreTable));
  EXPECT_EQ(CoreInterface()->version, 2309u);
  ASSERT_NE(Host(), nullptr);
  EXPECT_EQ(Host()->allocated, 1u);
  EXPECT_EQ(Host()->game, nullptr);
  EXPECT_EQ(Host()->quit, 0u);
  EXPECT_EQ(BindKivoCore(CoreInterface()), 1);
  const std::string log = host_->DebugLog();
  EXPECT_EQ(Count(log, "Start with module binding"), 1u);
  EXPECT_EQ(Count(log, "Done with module binding"), 1u);
  // The cursor observer installed in SetUp sees exactly one cursor change during start.
  EXPECT_THAT(cursors(), ElementsAre(101));
}

// Without the module file the start fails before any host record is made. The log carries the
// loader's own error text after the module path.
TEST_F(ProgramTest, MissingCoreModuleFailsTheStart) {
  Prepare();
  std::filesystem::remove(kivoRoot() / "core/kivocore.so");
  EXPECT_EQ(StartKivo(), 0);
  EXPECT_FALSE(CoreStarted());
  EXPECT_EQ(Host(), nullptr);
  EXPECT_THAT(host_->DebugLog(), HasSubstr("[FAILED] " + std::string(program_invocation_short_name) +
                                           ": the Kivo core cannot be loaded: " + kivoRoot().string() +
                                           "core/kivocore.so: cannot open shared object file"));
}

TEST_F(ProgramTest, HostCallbacksFollowTheQuitFlagAndCursorCallback) {
  Prepare();
  // RequestQuit still returns 1 before the record exists.
  EXPECT_EQ(PumpMessages(), 0);  // nothing to pump before the record exists
  EXPECT_EQ(RequestQuit(), 1);
  ASSERT_EQ(StartKivo(), 1);
  // This counter is static because the pump is set as a captureless lambda, which cannot reach
  // locals.
  static int pumps = 0;
  Host()->pump = [] { ++pumps; };
  EXPECT_EQ(PumpMessages(), 1);
  EXPECT_EQ(VarnoHostCallback(nullptr), 1);
  EXPECT_EQ(RequestQuit(), 1);
  EXPECT_EQ(PumpMessages(), 0);
  // Three pumps come from two PumpMessages calls plus one of the two calls between them. Setting
  // the quit flag turns PumpMessages's result to 0 but does not skip the pump.
  EXPECT_EQ(pumps, 3);  // the pump still runs once the flag is set

  // With no callback registered, the call returns 0.
  EXPECT_EQ(CallCursorCallback(5), 0);
  static uint32_t last = 0;
  EXPECT_EQ(SetCursorCallback([](uint32_t id) -> int32_t {
              last = id;
              return 7;
            }),
            1);
  // The id reaches the callback unchanged even near the top of the uint32_t range, and the
  // callback's 7 is returned.
  EXPECT_EQ(CallCursorCallback(0xFFFFFFFEu), 7);
  EXPECT_EQ(last, 0xFFFFFFFEu);
}

}  // namespace
}  // namespace tesk::testing
