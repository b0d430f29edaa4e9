// A font's text drawn within a clip height: whole lines while one fits, and the first line cut at
// the clip's foot (its cells and their texture rows) when the clip is lower than a line; and the
// recording's note of a wrapped text, which names where wrapping began its lines.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>

#include "font_data.h"
#include "kivo/font/font_calls.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "software_rasterizer.h"

namespace {

namespace f = kivo::font;
using tesk::testing::Call;
using tesk::testing::ParseCall;

void Collect(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(context);
  bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// Cells of 4 x 4 pixels in a 64 x 64 sheet, lines 4 high, each cell's top at the line's top.
std::vector<uint8_t> FontBytes() {
  font::FontData data;
  font::FontMetrics& m = data.metrics;
  m.sheetSize = 4;
  m.cellWidth = m.cellHeight = 4;
  m.textureWidth = m.textureHeight = 64;
  m.ascent = m.originY = 3;
  m.lineHeight = 4;
  for (float& advance : m.advances) advance = 4.0f;
  std::vector<uint8_t> rgba(64 * 64 * 4, 0xFF);
  stbi_write_png_to_func(Collect, &data.sheet, 64, 64, 4, rgba.data(), 64 * 4);
  kivo::InstanceRef stream;
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  if (!kivo::memory_stream::Create(stream.out()) || !font::WriteFontStream(stream.get(), data) ||
      !kivo::memory_stream::GetBuffer(stream.get(), &bytes) || !kivo::stream::GetSize(stream.get(), &size))
    return {};
  return {bytes, bytes + size};
}

class FontClip : public tesk::testing::SoftwareRasterizer {
 protected:
  void InstallMore(tesk::testing::CoreHost& host) override {
    host.InstallComponent(tesk::testing::CoreHost::StagedComponent("RTFont"));
  }
  void SetUp() override {
    SoftwareRasterizer::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(core().CreateInstanceByString(nullptr, f::kClassName, font_.out(), 0, 0), kRTSuccess);
    const std::vector<uint8_t> bytes = FontBytes();
    kivo::InstanceRef stream;
    ASSERT_EQ(kivo::memory_stream::CreateWith(bytes.data(), static_cast<uint32_t>(bytes.size()), stream.out()),
              kRTSuccess);
    ASSERT_EQ(kivo::component::StreamIn(font_.get(), kivo::component::kStreamWhole, stream.get()), kRTSuccess);
  }
  void TearDown() override {
    font_.Reset();
    SoftwareRasterizer::TearDown();
  }

  // The vertices' y and the texture rows' v of the text drawn at y 20 with the clip height.
  std::pair<std::vector<double>, std::vector<double>> Drawn(const char16_t* text, int32_t clip) {
    BeginClearedFrame(0);
    ScreenBox();
    EXPECT_EQ(f::SetBounds(font_.get(), 0, clip), kRTSuccess);
    StartRecording();
    const float white[3] = {1.0f, 1.0f, 1.0f};
    EXPECT_EQ(f::DrawText(font_.get(), text, 10, 20, white), kRTSuccess);
    std::pair<std::vector<double>, std::vector<double>> drawn;
    for (const std::string& line : Recorded()) {
      const Call call = ParseCall(line);
      if (call.name == "Vertex3") drawn.first.push_back(call.args.at(1));
      if (call.name == "TexCoord") drawn.second.push_back(call.args.at(2));
    }
    Shoot();
    return drawn;
  }

  // The recording's note of the text drawn at (10, 20), wrapped at `wrap`.
  std::string Note(const char16_t* text, int32_t wrap) {
    BeginClearedFrame(0);
    ScreenBox();
    EXPECT_EQ(f::SetBounds(font_.get(), wrap, 0), kRTSuccess);
    StartRecording();
    const float white[3] = {1.0f, 1.0f, 1.0f};
    EXPECT_EQ(f::DrawText(font_.get(), text, 10, 20, white), kRTSuccess);
    std::string note;
    for (const std::string& line : Recorded())
      if (line.rfind("Note(", 0) == 0) note = line;
    Shoot();
    return note;
  }

  kivo::InstanceRef font_;
};

struct ClipCase {
  const char16_t* text;
  int32_t clip;
  double foot;  // the lowest vertex
  size_t quads;
};

TEST_F(FontClip, WholeLinesWhileOneFitsAndTheFirstLineCutBelowThat) {
  const ClipCase cases[] = {
      {u"AB\nC", 0, 28, 3},  // no clip: both lines
      {u"AB\nC", 6, 24, 2},  // the second line does not fit whole and is left out
      {u"AB\nC", 4, 24, 2},
      {u"AB\nC", 2, 22, 2},  // lower than a line: the first line, cut at the clip's foot
      {u"A", 1, 21, 1},
  };
  for (const ClipCase& c : cases) {
    const auto [ys, vs] = Drawn(c.text, c.clip);
    ASSERT_EQ(ys.size(), c.quads * 4) << "clip " << c.clip;
    EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), c.foot) << "clip " << c.clip;
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), 20.0) << "clip " << c.clip;
    // A cell's texture rows end where its quad does: 64 texels to the texture, 4 to the cell.
    const double cut = c.clip > 0 && c.clip < 4 ? c.clip : 4;
    const auto [low, high] = std::minmax_element(vs.begin(), vs.end());
    EXPECT_NEAR(*high - *low, cut / 64.0, 1e-6) << "clip " << c.clip;
  }
}

// Codes 4 pixels wide wrapped at 12: "AB" ends at the space, "CDEFG" alone is too wide and breaks
// after "CDE"; a line the text's own "\n" begins is no wrap.
TEST_F(FontClip, TheNoteNamesWhereWrappingBeganALine) {
  EXPECT_EQ(Note(u"AB CDEFG", 12), "Note(\"text 10 20 12 12 clip 12 0 wraps 3 6: AB CDEFG\") -> 1");
  EXPECT_EQ(Note(u"AB\nCD", 12), "Note(\"text 10 20 8 8 clip 12 0: AB\\nCD\") -> 1");
  EXPECT_EQ(Note(u"AB CDEFG", 0), "Note(\"text 10 20 32 4 clip 0 0: AB CDEFG\") -> 1");
}

}  // namespace
