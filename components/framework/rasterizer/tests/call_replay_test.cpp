// The replay of recordings: it knows every operation of the rasterizer, and a recording replayed
// makes the very calls that were recorded.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "call_replay.h"
#include "host/temp_dir.h"
#include "platform/dynamic_library.h"
#include "platform/utf.h"
#include "software_rasterizer.h"

namespace {

namespace r = kivo::rasterizer;

class CallReplayTest : public tesk::testing::SoftwareRasterizer {};

// The names of the operations the rasterizer module hands the core.
std::vector<std::string> OperationNames(CoreTable& core) {
  std::vector<std::string> names;
  platform::LibraryHandle module = platform::OpenLibrary(tesk::BuildPath(RASTERIZER_PIX));
  const auto identify = reinterpret_cast<RTComponentIdentifyFunc>(
      module ? platform::FindSymbol(module, "_ComponentIdentify") : nullptr);
  const RTComponentDef* definition = identify ? identify(&core) : nullptr;
  for (const RTMethodRecord* method = definition ? definition->methods : nullptr; method && method->name; ++method)
    names.push_back(platform::ToUtf8(method->name));
  if (module) platform::CloseLibrary(module);
  return names;
}

TEST_F(CallReplayTest, KnowsEveryOperationOfTheRasterizer) {
  const std::vector<std::string> names = OperationNames(core());
  ASSERT_GT(names.size(), 90u) << "the module's definition is read";
  for (const std::string& name : names) EXPECT_TRUE(r::CallReplay::Knows(name)) << name;
  EXPECT_FALSE(r::CallReplay::Knows("NoSuchOperation"));
}

// Notes (one with a quote and a number in its text), a pushed drawing state, a batch, arrays and an
// indexed draw: the replay's own recording repeats the recording line for line.
TEST_F(CallReplayTest, ReplaysARecordingToTheSameCalls) {
  BeginClearedFrame(0x000000);
  const RTFVector3D points[] = {{0, 0, 0, 0}, {8, 0, 0, 0}, {0, 8, 0, 0}};
  const uint32_t triangle[] = {0, 1, 2};
  const RTFVector2D st{0.25f, 0.75f};
  const std::filesystem::path log = host_.root() / "calls.txt";
  const r::CallReplay replay(rasterizer(), log, [&] {
    r::Note(rasterizer(), u"+piece \"one\" 2");
    r::PushDrawingState(rasterizer());
    r::SetViewport(rasterizer(), 0, 0, 32, 24);
    r::SetScissor(rasterizer(), 1, 2, 30, 20);
    r::EnableScissor(rasterizer(), 1);
    r::SetColorRGBA(rasterizer(), 1.0f, 0.5f, 0.25f, 0.5f);
    r::BeginPrimitive(rasterizer(), r::kBatchTriangles);
    r::TexCoordVector(rasterizer(), 0, &st);
    for (const RTFVector3D& point : points) r::Vertex3(rasterizer(), point.x, point.y, point.z);
    r::EndPrimitive(rasterizer());
    r::SetVertexArray(rasterizer(), points, 3);
    r::SetNormalArray(rasterizer(), points, 3);
    r::DrawIndexedPrimitive(rasterizer(), r::kTriangleList, 1, triangle);
    r::SetLineWidth(rasterizer(), 2.0f);
    float volume[6];
    r::GetViewVolume(rasterizer(), &volume[0], &volume[1], &volume[2], &volume[3], &volume[4], &volume[5]);
    r::EnableScissor(rasterizer(), 0);
    r::PopDrawingState(rasterizer());
    r::Note(rasterizer(), u"-");
  }, {nullptr, context()});
  std::vector<std::string> recorded;
  std::istringstream lines(tesk::testing::ReadFile(log));
  for (std::string line; std::getline(lines, line);) recorded.push_back(line);
  ASSERT_EQ(replay.size(), recorded.size());
  EXPECT_EQ(recorded.front(), R"(Note("+piece \"one\" 2") -> 1)");

  StartRecording();
  replay.Run();
  EXPECT_EQ(Recorded(), recorded);
}

}  // namespace
