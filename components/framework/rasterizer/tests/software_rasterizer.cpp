/*
 * Provides test support for the software rasterizer. TinyPng and BlankPng build PNG files in
 * memory with stb_image_write. Picture decodes a screenshot into packed RGB bytes. OffscreenWindow
 * fetches the rasterizer instance, opens a window context, and drives frames, screenshots and call
 * recordings. SoftwareRasterizer links the module into the host root when components are
 * installed, opens the window in SetUp once the core has started, and closes it in TearDown before
 * the core stops.
 */
#include "software_rasterizer.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <sstream>

#include "build_paths.h"

namespace tesk::testing {

namespace r = kivo::rasterizer;

namespace {

// Used as the stb_image_write sink: each chunk the encoder emits is appended to the byte vector
// passed as `context`, so the vector ends up holding the whole file.
void Collect(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(context);
  bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

}  // namespace

std::vector<uint8_t> TinyPng() {
  const uint8_t rgb[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  std::vector<uint8_t> file;
  // The stride is 6 bytes, two pixels of three bytes each. Row 0 holds red then green, and row 1
  // holds blue then white.
  stbi_write_png_to_func(Collect, &file, 2, 2, 3, rgb, 6);
  return file;
}

std::vector<uint8_t> BlankPng(int width, int height) {
  const std::vector<uint8_t> rgb(size_t(width) * height * 3, 0);
  std::vector<uint8_t> file;
  // All-zero bytes make every pixel black, and each row is width * 3 bytes apart.
  stbi_write_png_to_func(Collect, &file, width, height, 3, rgb.data(), width * 3);
  return file;
}

Picture Picture::Load(const std::filesystem::path& png) {
  Picture picture;
  int channels = 0;
  // Asking for 3 channels makes rgb_ three bytes a pixel whatever the file stores. On failure the
  // picture stays 0 x 0 with no bytes, so At reports every coordinate as outside.
  unsigned char* pixels = stbi_load(png.c_str(), &picture.width_, &picture.height_, &channels, 3);
  if (!pixels) return picture;
  picture.rgb_.assign(pixels, pixels + size_t(picture.width_) * picture.height_ * 3);
  stbi_image_free(pixels);
  return picture;
}

uint32_t Picture::At(int x, int y) const {
  // Outside the picture the result is 0xFFFFFFFF, a value no in-range pixel can give, because real
  // pixels never set the top byte.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
  // For example, in a 64-wide picture, pixel (2, 1) starts at byte (1 * 64 + 2) * 3 = 198.
  const uint8_t* p = rgb_.data() + (size_t(y) * width_ + x) * 3;
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

// Counts only pixels inside the rectangle, with left and top inclusive and right and bottom
// exclusive. The rectangle is clipped to the picture first, so a left of -5 starts at column 0 and
// a bottom past the height stops at the last row.
int Picture::CountOther(uint32_t background, int left, int top, int right, int bottom) const {
  int count = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) count += At(x, y) != background;
  return count;
}

void SoftwareRasterizer::InstallComponents(CoreHost& host) {
  // Links the built module into the host root under components/rtrasterizer.so, then lets a
  // derived fixture add its own components.
  std::filesystem::create_symlink(tesk::BuildPath(RASTERIZER_PIX), host.root() / "components/rtrasterizer.so");
  InstallMore(host);
}

bool OffscreenWindow::Open(CoreHost& host) {
  host_ = &host;
  EXPECT_EQ(host.table().GetFirstInstanceByString(nullptr, r::kClassName, rasterizer_.out(), 1, nullptr), kRTSuccess);
  // A failed lookup leaves no instance, so no context is made.
  if (!rasterizer_.get()) return false;
  const uint32_t descriptor[r::kDescriptorWords] = {0, 0, 0, kHeight, kWidth, 32, 24, 8, 0, 0, 0, 1};
  EXPECT_EQ(r::CreateWindowContext(rasterizer(), nullptr, descriptor, &context_), kRTSuccess) << host.ErrorLog();
  return context_ != nullptr;
}

void OffscreenWindow::Close() { rasterizer_.Reset(); }

void OffscreenWindow::BeginClearedFrame(uint32_t colour) {
  ASSERT_EQ(r::BeginFrame(rasterizer(), context_), kRTSuccess);
  // Turns one byte of 0xRRGGBB into a fraction of 1. For example, 0x336699 gives 0x33 / 255 = 0.2
  // for red.
  auto channel = [colour](int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; };
  ASSERT_EQ(r::SetClearColor(rasterizer(), channel(16), channel(8), channel(0), 1.0f), kRTSuccess);
  ASSERT_EQ(r::SetClearMask(rasterizer(), r::kClearColour | r::kClearDepth | r::kClearStencil), kRTSuccess);
  ASSERT_EQ(r::BeginScene(rasterizer()), kRTSuccess);
}

Picture OffscreenWindow::Shoot() {
  EXPECT_EQ(r::EndScene(rasterizer()), kRTSuccess);
  EXPECT_EQ(r::PresentFrame(rasterizer()), kRTSuccess);
  // The counter is shared with StartRecording, so screenshot and record file numbers keep rising
  // and no file is reused.
  const std::filesystem::path shot = host_->root() / ("shot" + std::to_string(++files_) + ".png");
  EXPECT_EQ(r::Screenshot(rasterizer(), shot.u16string().c_str()), kRTSuccess);
  return Picture::Load(shot);
}

void OffscreenWindow::ScreenBox() {
  ASSERT_EQ(r::SetProjectionMode(rasterizer(), r::kOrthographic), kRTSuccess);
  ASSERT_EQ(r::SetProjection(rasterizer(), 0.0f, 0.0f, -1.0f, float{kWidth}, float{kHeight}, 1.0f), kRTSuccess);
}

void OffscreenWindow::StartRecording() {
  record_ = host_->root() / ("record" + std::to_string(++files_) + ".txt");
  ASSERT_EQ(r::Record(rasterizer(), record_.u16string().c_str()), kRTSuccess);
}

Call ParseCall(const std::string& line) {
  Call call;
  const size_t open = line.find('(');
  call.name = line.substr(0, open);
  const size_t close = line.rfind(") ->");
  if (open == std::string::npos || close == std::string::npos) return call;
  const std::string args = line.substr(open + 1, close - open - 1);
  const char* p = args.c_str();
  while (*p) {
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    if (end != p) {
      call.args.push_back(value);
      p = end;
    } else {
      ++p;
    }
  }
  return call;
}

std::vector<Call> Named(const std::vector<Call>& calls, const std::vector<std::string>& names) {
  std::vector<Call> kept;
  for (const Call& call : calls)
    for (const std::string& name : names)
      if (call.name == name) kept.push_back(call);
  return kept;
}

std::vector<std::string> OffscreenWindow::Recorded() {
  // Passing nullptr to Record ends the recording before its file is read, one string per line.
  EXPECT_EQ(r::Record(rasterizer(), nullptr), kRTSuccess);
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(record_));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

void SoftwareRasterizer::SetUp() {
  StartedCore::SetUp();
  // Without this check a window would be opened on a core that failed to start.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(window_.Open(host_));
}

void SoftwareRasterizer::TearDown() {
  // The rasterizer reference is released before the base fixture tears down the core.
  window_.Close();
  StartedCore::TearDown();
}

}  // namespace tesk::testing
