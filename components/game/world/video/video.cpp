#include "video.h"

#include <memory>
#include <string>

#include "game_context.h"
#include "kivo/audio/audio_service_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/matrix.h"
#include "platform/movie.h"
#include "platform/paths.h"
#include "video_tiles.h"

namespace tesk::game::video {

namespace {

namespace r = kivo::rasterizer;
namespace source = kivo::audio_source;

constexpr char16_t kOpenFailed[] = u"Couldn't open the bink file specified!";
constexpr size_t kPathBytes = 256;  // the path buffer, its terminator included
constexpr uint32_t kSurfaceTypeCount = 10;
// The movie library's surface type of each pixel format index.
constexpr uint32_t kSurfaceTypes[kSurfaceTypeCount] = {3, 5, 9, 10, 8, 7, 4, 6, 1, 2};

struct VideoState {
  uint32_t skip = 0;
  std::unique_ptr<platform::Movie> movie;
  VideoTextureSet* textures = nullptr;
  float screenScaleX = 1.0f;
  float screenScaleY = 1.0f;
  RTInstance rasterizer = nullptr;  // the game's, while a movie is open
  bool drawingSaved = false;        // the drawing state found at open is saved on the rasterizer
  RTInstance sound = nullptr;       // the movie's audio source, one reference; null without a device
  // What VideoInit kept.
  void* window = nullptr;
  uint32_t screenWidth = 0;
  uint32_t screenHeight = 0;
  uint32_t output = 0;
};

// Never destroyed: the game's teardown closes the movie, also when a host destroys the game at
// exit, after the library's statics have gone.
VideoState& State() {
  static VideoState& state = *new VideoState;
  return state;
}

// Data root + file, each unit reduced to its low byte; empty when it does not fit the path buffer.
std::u16string MoviePath(const char16_t* root, const char16_t* file) {
  std::u16string path;
  for (const char16_t* part : {root, file})
    for (const char16_t* unit = part; unit && *unit; ++unit) path += static_cast<char16_t>(*unit & 0xFF);
  return path.size() < kPathBytes ? path : std::u16string();
}

void DecodeFrame(VideoState& video, bool copyAll) {
  video.movie->DoFrame();
  VideoTextureSet* set = video.textures;
  if (!set) return;
  const uint32_t surface = kSurfaceTypes[set->pixelFormat] | (copyAll ? platform::kMovieCopyAll : 0);
  while (uint8_t* buffer = HandOutBuffer(*set))
    video.movie->CopyToBuffer(buffer, set->pitch, set->height, 0, 0, surface);
  set->dirty = 1;
}

// A new set for the movie's size with the current frame decoded into it, the movie moved on; false
// when the set cannot be made (the previous set stays).
bool PrimeTextures(VideoState& video) {
  VideoTextureSet* set = CreateTextures(video.rasterizer, video.movie->Width(), video.movie->Height(), 0, kTileSize);
  if (!set) return false;
  DestroyTextures(video.rasterizer, video.textures);
  video.textures = set;
  DecodeFrame(video, true);
  video.movie->NextFrame();
  return true;
}

// Full-window screen drawing in the window's pixels. Set before every frame as well: other drawing
// between two frames (the loading screen's) may change it.
void ApplyDrawing(const VideoState& video) {
  RTInstance rasterizer = video.rasterizer;
  r::SetViewport(rasterizer, 0, 0, static_cast<int32_t>(video.screenWidth), static_cast<int32_t>(video.screenHeight));
  r::SetProjectionMode(rasterizer, r::kOrthographic);
  r::SetProjection(rasterizer, 0.0f, 0.0f, -1.0f, static_cast<float>(video.screenWidth),
                   static_cast<float>(video.screenHeight), 1.0f);
  r::EnableCulling(rasterizer, 0);
  r::EnableDepthTest(rasterizer, 0);
  r::EnableTexturing(rasterizer, 1);
}

// The movie's textures primed and its drawing set up over the saved state of the rasterizer.
void SetupDrawing(VideoState& video) {
  PrimeTextures(video);
  video.screenScaleX = static_cast<float>(video.screenWidth) / static_cast<float>(video.movie->Width());
  video.screenScaleY = static_cast<float>(video.screenHeight) / static_cast<float>(video.movie->Height());
  RTInstance rasterizer = video.rasterizer;
  video.drawingSaved = r::PushDrawingState(rasterizer);
  RTFMatrix4x4 identity;
  kivo::Mat4Identity(&identity);
  r::PushViewMatrix(rasterizer, &identity);
  r::PushWorldMatrix(rasterizer, &identity);
  ApplyDrawing(video);
}

// The movie's own source, when the audio service has a device.
void OpenSound(VideoState& video, const GamePrivateData& game) {
  if (!game.audioService) return;
  RTInstance made = nullptr;
  if (!Core().CreateInstanceByString(nullptr, source::kClassName, &made, 0, 1) || !made) return;
  source::SetRelative(made, 1);
  video.sound = made;
}

// The sound decoded so far onto the source's queue; without a source it is dropped.
void QueueSound(VideoState& video) {
  const std::vector<int16_t> samples = video.movie->TakeSound();
  if (!video.sound || samples.empty()) return;
  source::QueueSamples(video.sound, samples.data(),
                       static_cast<uint32_t>(samples.size() / platform::kMovieSoundChannels),
                       platform::kMovieSoundChannels, platform::kMovieSoundRate);
}

void RenderFrame(VideoState& video) {
  DecodeFrame(video, false);
  ApplyDrawing(video);
  r::Clear(video.rasterizer, r::kClearColour);
  DrawTextures(video.rasterizer, video.textures, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, video.screenScaleX,
               video.screenScaleY);
  r::PresentFrame(video.rasterizer);
  video.movie->NextFrame();
}

}  // namespace

uint32_t VideoInit(void* window, uint32_t width, uint32_t height, uint32_t outputFlag) {
  VideoState& video = State();
  video.window = window;
  video.screenWidth = width;
  video.screenHeight = height;
  video.output = outputFlag;
  return 1;
}

RTSuccess VideoOpen(GamePrivateData& game, const char16_t* file) {
  VideoState& video = State();
  const std::u16string path = MoviePath(game.dataRoot, file);
  std::unique_ptr<platform::Movie> movie =
      path.empty() || !file ? nullptr : platform::Movie::Open(platform::NativePath(path));
  if (!movie) {
    kivo::RaiseFormatted(kivo::kLevelError, kOpenFailed);
    return kRTFailure;
  }
  // One movie at a time: the one playing goes with its textures and its sound.
  VideoClose();
  video.skip = 0;
  video.movie = std::move(movie);
  video.rasterizer = game.rasterizer;
  SetupDrawing(video);
  OpenSound(video, game);
  return kRTSuccess;
}

uint32_t VideoUpdate() {
  VideoState& video = State();
  if (!video.movie) return 0;
  r::EnableTexturing(video.rasterizer, 1);
  if (video.movie->Wait() == 0) RenderFrame(video);
  QueueSound(video);
  if (video.movie->CurrentFrame() == video.movie->FrameCount() || video.skip) {
    VideoClose();
    return 0;
  }
  return 1;
}

uint32_t VideoClose() {
  VideoState& video = State();
  video.movie.reset();
  DestroyTextures(video.rasterizer, video.textures);
  video.textures = nullptr;
  if (video.drawingSaved) r::PopDrawingState(video.rasterizer);
  video.drawingSaved = false;
  if (video.sound) {
    source::StopSource(video.sound);
    Release(video.sound);
  }
  video.rasterizer = nullptr;
  return 1;
}

uint32_t SetVideoSkip() {
  State().skip = 1;
  return 1;
}

}  // namespace tesk::game::video
