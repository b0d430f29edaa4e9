// Full-screen movies over FFmpeg: the movie library the game's video code plays through. A movie
// is decoded frame by frame on the caller's thread: DoFrame decodes the current frame, CopyToBuffer
// converts it into the caller's pixel buffer, NextFrame moves on. The first sound stream is decoded
// as its packets come and handed out as 16-bit stereo at 44100 Hz.
//
// Built as its own static library: only the code that links it loads FFmpeg.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

// Surface types of CopyToBuffer: three bytes a pixel (red, green, blue) or four (alpha last).
inline constexpr uint32_t kMovieSurfaceRgb = 2;
inline constexpr uint32_t kMovieSurfaceRgba = 6;
// Added to a surface type: copy the whole frame (every copy here is whole; the bit is accepted).
inline constexpr uint32_t kMovieCopyAll = 0x80000000u;
// The sound handed out by TakeSound.
inline constexpr uint32_t kMovieSoundRate = 44100;
inline constexpr uint32_t kMovieSoundChannels = 2;

class Movie {
 public:
  // The movie in the file; null when the file cannot be read, or has no decodable video stream or
  // no frames.
  static std::unique_ptr<Movie> Open(const std::filesystem::path& file);
  ~Movie();
  Movie(const Movie&) = delete;
  Movie& operator=(const Movie&) = delete;

  uint32_t Width() const;
  uint32_t Height() const;
  // The container's frame count, else the video packets counted at open.
  uint32_t FrameCount() const;
  // 1 after Open; NextFrame never moves it past the frame count.
  uint32_t CurrentFrame() const;
  // 0 once the current frame is due; else non-zero. The frame current at the first call is due at
  // once, each later one a frame period (the stream's rate) after the one before it. A frame less
  // than one period away is waited for with a sleep, so that each call of a play loop shows at most
  // one frame and never spins.
  uint32_t Wait();
  // Decodes the current frame (after a stream that ends early, the last one stays); the sound
  // packets read on the way are decoded too.
  bool DoFrame();
  // The decoded frame converted into the buffer at (destX, destY): `pitch` bytes a row, `destHeight`
  // rows. False for an unknown surface type or a frame that does not fit.
  bool CopyToBuffer(uint8_t* buffer, uint32_t pitch, uint32_t destHeight, uint32_t destX, uint32_t destY,
                    uint32_t surfaceType);
  void NextFrame();
  // The sound decoded since the last call, interleaved stereo samples; empty for a silent movie.
  std::vector<int16_t> TakeSound();

 private:
  struct Decoder;
  explicit Movie(std::unique_ptr<Decoder> decoder);
  std::unique_ptr<Decoder> decoder_;
  uint32_t current_ = 1;
  uint64_t startTicks_ = 0;
  uint32_t firstFrame_ = 1;
  bool started_ = false;
};

}  // namespace platform
