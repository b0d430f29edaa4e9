// RTEditable and the parent-call helper: RTEditable's own stream part and stage count, and a
// derived class (RTEditableProbe) whose overrides are reached through every ancestor level's first
// table while its calls to RTEditable's versions go through RTEditable's second table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/core_host.h"
#include "host/stream_bytes.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/editable_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/parent_call.h"

namespace {

using namespace kivo;
using tesk::testing::MemoryStreamBytes;
using tesk::testing::MemoryStreamWith;

// The bytes a stream word of `value` takes, as the test helper lays them out, so expected streams
// are built the same way the component writes them.
std::string U32(uint32_t value) { return tesk::testing::StreamBytes().U32(value).bytes(); }

class Editable : public tesk::testing::StartedCore {
 protected:
  void InstallComponents(tesk::testing::CoreHost& host) override {
    host.InstallComponent(tesk::testing::CoreHost::StagedComponent("RTEditable"));
    host.InstallComponent(tesk::BuildPath(FRAMEWORK_FIXTURE_DIR) / "RTEditableProbe.so");
  }

  // A failed creation is recorded as a test failure and leaves the returned reference empty rather
  // than stopping the test.
  InstanceRef Make(const char16_t* className) {
    InstanceRef instance;
    EXPECT_EQ(core().CreateInstanceByString(nullptr, className, instance.out(), 0, 0), kRTSuccess);
    return instance;
  }

  // What a stream-out call writes into a fresh stream, or "<failed>".
  template <class Call>
  static std::string Written(Call call) {
    // The stream starts empty, so the result holds only what the call wrote; "<failed>" makes a
    // failed call show up as a mismatch instead of as an empty write.
    InstanceRef stream = MemoryStreamWith("");
    return call(stream.get()) ? MemoryStreamBytes(stream.get()) : "<failed>";
  }

  bool Logged(const std::string& text) const { return host_.DebugLog().find(text) != std::string::npos; }
};

TEST_F(Editable, StreamsItsVersionAlone) {
  InstanceRef editable = Make(editable::kClassName);
  uint32_t stages = 0;
  EXPECT_EQ(editable::GetStageCount(editable.get(), &stages), kRTSuccess);
  EXPECT_EQ(stages, 1u);
  const std::string expected = U32(editable::kStreamVersion);
  EXPECT_EQ(Written([&](RTInstance s) { return editable::StreamOut(editable.get(), 0, s); }), expected);
  EXPECT_EQ(Written([&](RTInstance s) { return component::StreamOut(editable.get(), component::kStreamWhole, s); }),
            expected)
      << "RTEditable's part replaces RTComponent's";

  EXPECT_EQ(editable::StreamIn(editable.get(), 0, MemoryStreamWith(expected).get()), kRTSuccess);
  // The logged message below puts the current version at 1, so 0 counts as older and is accepted.
  EXPECT_EQ(editable::StreamIn(editable.get(), 0, MemoryStreamWith(U32(0)).get()), kRTSuccess) << "an older version";
  const struct {
    const char* what;
    std::string bytes;
  } refused[] = {{"a newer version", U32(2)}, {"no version", ""}, {"a cut version", U32(1).substr(0, 3)}};
  for (const auto& c : refused) {
    EXPECT_EQ(editable::StreamIn(editable.get(), 0, MemoryStreamWith(c.bytes).get()), kRTFailure) << c.what;
  }
  // Checked once after all three refusals, this proves only that at least one of them logged the
  // message.
  EXPECT_TRUE(Logged("RTEditable::StreamIn(): the stream holds no version of 1 or older"));
}

TEST_F(Editable, OverridesAreReachedThroughEveryAncestorLevel) {
  InstanceRef probe = Make(u"RTEditableProbe");
  uint32_t stages = 0;
  EXPECT_EQ(editable::GetStageCount(probe.get(), &stages), kRTSuccess);
  // The probe's override answers through RTEditable's own first table, giving 2 where RTEditable
  // alone gives 1.
  EXPECT_EQ(stages, 2u) << "the derived class's count through RTEditable's first table";

  // RTEditable's part takes the version word 1, then the probe's part reads 77; writing it back
  // gives the current version followed by the same word.
  ASSERT_EQ(editable::StreamIn(probe.get(), 0, MemoryStreamWith(U32(1) + U32(77)).get()), kRTSuccess);
  const std::string expected = U32(editable::kStreamVersion) + U32(77);
  EXPECT_EQ(Written([&](RTInstance s) { return editable::StreamOut(probe.get(), 0, s); }), expected)
      << "RTEditable's part first, then the probe's word";
  EXPECT_EQ(Written([&](RTInstance s) { return component::StreamOut(probe.get(), component::kStreamWhole, s); }),
            expected)
      << "through RTComponent's first table as the core streams instances";
  // Going through RTEditable's second table skips the override, so only RTEditable's version word
  // is written.
  EXPECT_EQ(Written([&](RTInstance s) {
              return CallParentMethod(probe.get(), editable::kOwnTable, editable::kStreamOut, 0u, s);
            }),
            U32(editable::kStreamVersion))
      << "RTEditable's own version, not the override";
}

TEST_F(Editable, ADerivedReadStopsWhenTheParentPartIsRefused) {
  InstanceRef probe = Make(u"RTEditableProbe");
  ASSERT_EQ(editable::StreamIn(probe.get(), 0, MemoryStreamWith(U32(1) + U32(5)).get()), kRTSuccess);
  // The version word 2 is newer and refused by RTEditable's part, so the probe's part never reads
  // the 9 and its word stays 5.
  EXPECT_EQ(component::StreamIn(probe.get(), component::kStreamWhole, MemoryStreamWith(U32(2) + U32(9)).get()), kRTFailure);
  EXPECT_EQ(Written([&](RTInstance s) { return editable::StreamOut(probe.get(), 0, s); }), U32(1) + U32(5))
      << "the probe's word is kept";
}

}  // namespace
