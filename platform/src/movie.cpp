/*
 * Plays a movie file through FFmpeg. Open picks the best video stream, and a sound stream when one
 * works, and keeps them in a Decoder. A caller moves on with NextFrame, paces itself with Wait and
 * decodes up to the current frame with DoFrame. CopyToBuffer then converts the picture held into
 * the caller's pixel buffer. Sound packets met while reading for pictures are converted to
 * interleaved 16-bit samples and collected until TakeSound hands them over.
 */
#include "platform/movie.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/ffmpeg_handles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

using ffmpeg::CodecFreer;
using ffmpeg::FormatCloser;
using ffmpeg::FrameFreer;
using ffmpeg::PacketFreer;
using ffmpeg::ResamplerFreer;
using ffmpeg::ScalerFreer;
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

// Frame rate used when the stream reports neither a usable average nor a real rate.
constexpr AVRational kFallbackRate{25, 1};

Format OpenFormat(const std::filesystem::path& file) {
  // Silences FFmpeg's logging for the whole process, not only for this open.
  av_log_set_level(AV_LOG_QUIET);
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, file.c_str(), nullptr, nullptr) < 0) return nullptr;
  Format format(opened);
  // Returning null here destroys format, which closes the input already opened.
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return nullptr;
  return format;
}

// The stream's decoder, opened; null when there is none.
Codec OpenDecoder(const AVStream* stream, const AVCodec* decoder) {
  if (!decoder) return nullptr;
  Codec codec(avcodec_alloc_context3(decoder));
  // On any failure the half-set-up context is dropped through its deleter.
  if (!codec || avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0 ||
      avcodec_open2(codec.get(), decoder, nullptr) < 0)
    return nullptr;
  return codec;
}

// The container's frame count, else the stream's packets counted over the whole file.
uint32_t CountFrames(const std::filesystem::path& file, int streamIndex) {
  // Counts with a context of its own, so reading every packet here does not move the playing
  // decoder's read position.
  Format format = OpenFormat(file);
  if (!format || streamIndex >= static_cast<int>(format->nb_streams)) return 0;
  const int64_t announced = format->streams[streamIndex]->nb_frames;
  // Clamped so that a huge announced count still fits in 32 bits.
  if (announced > 0) return static_cast<uint32_t>(std::min<int64_t>(announced, UINT32_MAX));
  PacketPtr packet(av_packet_alloc());
  if (!packet) return 0;
  uint32_t count = 0;
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    // Each packet of the video stream counts as one frame. Other streams' packets are skipped.
    if (packet->stream_index == streamIndex) ++count;
    av_packet_unref(packet.get());
  }
  return count;
}

AVPixelFormat SurfaceFormat(uint32_t surfaceType, uint32_t* bytesPerPixel) {
  // The copy flag bits are masked off so only the surface kind picks the format. An unknown kind
  // gives AV_PIX_FMT_NONE and leaves bytesPerPixel unset.
  switch (surfaceType & ~kMovieCopyAll) {
    case kMovieSurfaceRgb:
      *bytesPerPixel = 3;
      return AV_PIX_FMT_RGB24;
    case kMovieSurfaceRgba:
      *bytesPerPixel = 4;
      return AV_PIX_FMT_RGBA;
    default:
      return AV_PIX_FMT_NONE;
  }
}

}  // namespace

// Holds one movie's FFmpeg state. A single packet and a single incoming frame serve both video and
// sound. Sound is decoded only as a side effect of reading packets while looking for pictures.
struct Movie::Decoder {
  Format format;
  int videoIndex = -1;
  Codec video;
  int audioIndex = -1;
  Codec audio;
  std::unique_ptr<SwrContext, ResamplerFreer> resampler;
  std::unique_ptr<SwsContext, ScalerFreer> scaler;
  FramePtr picture;  // the frame last decoded
  FramePtr incoming;
  PacketPtr packet;
  uint32_t frameCount = 0;
  AVRational rate = kFallbackRate;
  uint32_t decoded = 0;  // pictures decoded so far
  // Set once the file is exhausted and a null packet has been sent. After that the decoder only
  // gives out the pictures it still buffers.
  bool draining = false;
  std::vector<int16_t> sound;

  // The stream's next picture into `picture`; false at its end.
  bool DecodePicture() {
    for (;;) {
      // The decoder is asked for a picture first. Another packet is read only when it answers
      // EAGAIN, meaning it needs more input.
      const int got = avcodec_receive_frame(video.get(), incoming.get());
      if (got == 0) {
        av_frame_unref(picture.get());
        av_frame_move_ref(picture.get(), incoming.get());
        return true;
      }
      // While draining, EAGAIN can no longer be cured by input, so it means the end. Any other
      // error ends the stream too.
      if (got != AVERROR(EAGAIN) || draining) return false;
      if (av_read_frame(format.get(), packet.get()) < 0) {
        // A null packet switches the decoder to draining.
        avcodec_send_packet(video.get(), nullptr);
        draining = true;
        continue;
      }
      if (packet->stream_index == videoIndex)
        avcodec_send_packet(video.get(), packet.get());
      else if (packet->stream_index == audioIndex)
        DecodeSound();
      // The packet is unreferenced whichever stream it came from, so the one packet can be reused.
      av_packet_unref(packet.get());
    }
  }

  // The packet's sound, converted and appended; a damaged sound packet is passed over.
  void DecodeSound() {
    // incoming is free here: DecodePicture fills it only between a receive and the move into
    // picture.
    if (avcodec_send_packet(audio.get(), packet.get()) < 0) return;
    while (avcodec_receive_frame(audio.get(), incoming.get()) == 0) {
      // swr_get_out_samples gives an upper bound that includes samples buffered in the converter.
      // The vector grows by room × kMovieSoundChannels values, then shrinks back to what
      // swr_convert actually wrote.
      const int room = swr_get_out_samples(resampler.get(), incoming->nb_samples);
      if (room > 0) {
        const size_t at = sound.size();
        sound.resize(at + static_cast<size_t>(room) * kMovieSoundChannels);
        auto* out = reinterpret_cast<uint8_t*>(sound.data() + at);
        const int made = swr_convert(resampler.get(), &out, room,
                                     const_cast<const uint8_t**>(incoming->extended_data), incoming->nb_samples);
        // A negative result, an error, keeps none of the added space.
        sound.resize(at + static_cast<size_t>(std::max(made, 0)) * kMovieSoundChannels);
      }
      av_frame_unref(incoming.get());
    }
  }

  // The first sound stream with its decoder and converter; a movie without one plays silent.
  void OpenSound() {
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (index < 0) return;
    Codec codec = OpenDecoder(format->streams[index], decoder);
    // Unusable sound parameters leave the movie silent rather than failing Open.
    if (!codec || codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0) return;
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, kMovieSoundChannels);
    SwrContext* made = nullptr;
    // The output is fixed to signed 16-bit interleaved samples at kMovieSoundRate in the default
    // layout for kMovieSoundChannels. The input is whatever the codec reports.
    if (swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_S16, kMovieSoundRate, &codec->ch_layout, codec->sample_fmt,
                            codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(made) < 0) {
      // Frees a context that was allocated but failed to initialise.
      swr_free(&made);
      return;
    }
    // The stream is taken on only when both decoder and converter exist. Otherwise audioIndex
    // stays -1, so DecodeSound is never reached with a null resampler.
    resampler.reset(made);
    audio = std::move(codec);
    audioIndex = index;
  }
};

std::unique_ptr<Movie> Movie::Open(const std::filesystem::path& file) {
  auto decoder = std::make_unique<Decoder>();
  decoder->format = OpenFormat(file);
  if (!decoder->format) return nullptr;
  const AVCodec* videoDecoder = nullptr;
  decoder->videoIndex = av_find_best_stream(decoder->format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &videoDecoder, 0);
  // A file without a video stream is refused.
  if (decoder->videoIndex < 0) return nullptr;
  const AVStream* stream = decoder->format->streams[decoder->videoIndex];
  decoder->video = OpenDecoder(stream, videoDecoder);
  if (!decoder->video || decoder->video->width <= 0 || decoder->video->height <= 0) return nullptr;
  // Counted up front because NextFrame stops at this number. A count of zero refuses the file.
  decoder->frameCount = CountFrames(file, decoder->videoIndex);
  if (decoder->frameCount == 0) return nullptr;
  // The average rate is preferred; the stream's real base rate is the second choice.
  if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
    decoder->rate = stream->avg_frame_rate;
  else if (stream->r_frame_rate.num > 0 && stream->r_frame_rate.den > 0)
    decoder->rate = stream->r_frame_rate;
  decoder->picture.reset(av_frame_alloc());
  decoder->incoming.reset(av_frame_alloc());
  decoder->packet.reset(av_packet_alloc());
  if (!decoder->picture || !decoder->incoming || !decoder->packet) return nullptr;
  // Sound is optional, so Open still succeeds when OpenSound finds nothing.
  decoder->OpenSound();
  return std::unique_ptr<Movie>(new Movie(std::move(decoder)));
}

Movie::Movie(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}
Movie::~Movie() = default;

uint32_t Movie::Width() const { return static_cast<uint32_t>(decoder_->video->width); }
uint32_t Movie::Height() const { return static_cast<uint32_t>(decoder_->video->height); }
uint32_t Movie::FrameCount() const { return decoder_->frameCount; }
uint32_t Movie::CurrentFrame() const { return current_; }

uint32_t Movie::Wait() {
  const uint64_t now = MonotonicTicks();
  // The first call fixes the time origin at the current frame. Frames after it are due one period
  // apart from there.
  if (!started_) {
    startTicks_ = now;
    firstFrame_ = current_;
    started_ = true;
  }
  const AVRational rate = decoder_->rate;
  // One frame lasts den/num seconds. At a rate of 25/1 that is kTicksPerSecond / 25 ticks, rounded
  // down.
  const uint64_t period = kTicksPerSecond * static_cast<uint64_t>(rate.den) / static_cast<uint64_t>(rate.num);
  // Example: three frames after the first one timed, the frame is due at startTicks_ + 3 × period.
  const uint64_t due = startTicks_ + period * (current_ - firstFrame_);
  if (due <= now) return 0;
  // A whole period or more to go returns 1 without sleeping. A shorter wait is slept through and
  // returns 0, as does a frame already late.
  if (due - now >= period) return 1;
  std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
  return 0;
}

bool Movie::DoFrame() {
  while (decoder_->decoded < current_ && decoder_->DecodePicture()) ++decoder_->decoded;
  // True once any picture exists, even if the stream ended before current_.
  return decoder_->decoded > 0;
}

bool Movie::CopyToBuffer(uint8_t* buffer, uint32_t pitch, uint32_t destHeight, uint32_t destX, uint32_t destY,
                         uint32_t surfaceType) {
  uint32_t bytesPerPixel = 0;
  const AVPixelFormat target = SurfaceFormat(surfaceType, &bytesPerPixel);
  const AVFrame* picture = decoder_->picture.get();
  if (!buffer || target == AV_PIX_FMT_NONE || decoder_->decoded == 0 || picture->width <= 0) return false;
  const auto width = static_cast<uint64_t>(picture->width);
  const auto height = static_cast<uint64_t>(picture->height);
  // The picture is copied at its own size and must fit from (destX, destY). For example, width 640
  // as RGBA at destX 0 needs a pitch of at least 2560 bytes. The pitch must also fit the int
  // stride.
  if (pitch > INT32_MAX || (destX + width) * bytesPerPixel > pitch || destY + height > destHeight) return false;
  // sws_getCachedContext reuses the scaler when the parameters match and otherwise frees it.
  // Ownership is therefore released into the call and taken back from its result.
  decoder_->scaler.reset(sws_getCachedContext(decoder_->scaler.release(), picture->width, picture->height,
                                              static_cast<AVPixelFormat>(picture->format), picture->width,
                                              picture->height, target, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!decoder_->scaler) return false;
  // A single packed plane is written, starting at the byte of the destination corner.
  uint8_t* planes[4] = {buffer + size_t{destY} * pitch + size_t{destX} * bytesPerPixel, nullptr, nullptr, nullptr};
  const int strides[4] = {static_cast<int>(pitch), 0, 0, 0};
  // Success only when every row of the picture was converted.
  return sws_scale(decoder_->scaler.get(), picture->data, picture->linesize, 0, picture->height, planes, strides) ==
         picture->height;
}

void Movie::NextFrame() {
  // current_ never passes the frame count.
  if (current_ < decoder_->frameCount) ++current_;
}

// Hands over the collected samples and leaves the buffer empty.
std::vector<int16_t> Movie::TakeSound() { return std::exchange(decoder_->sound, {}); }

}  // namespace platform
