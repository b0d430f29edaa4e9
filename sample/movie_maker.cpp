// movie_maker OUT.mkv WIDTH HEIGHT FRAMES
// Writes a test card movie: Matroska, MPEG-4 Part 2 video ("mpeg4") at 25 frames a second and a
// 440 Hz tone as 16-bit PCM at 44100 Hz. The top two thirds hold eight vertical bars, each an
// eighth of the width (white, yellow, cyan, green, magenta, red, blue, black); the bottom third is
// grey (32, 32, 32) with a white 40-pixel square centred in it, moving 12 pixels right a frame.
// WIDTH and HEIGHT are even.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <functional>
#include <string>
#include <vector>

#include "platform/ffmpeg_handles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kRate = 25;
constexpr int kSoundRate = 44100;
// 44100 / 25 is exactly 1764 samples per video frame, so every picture has a whole block of sound.
constexpr int kSamplesPerFrame = kSoundRate / kRate;
constexpr double kToneHertz = 440.0;
// The peak sample is 32767 × 0.25 = 8191.75, which rounds to 8192.
constexpr double kToneLevel = 0.25;
constexpr int kSquare = 40;
constexpr int kSquareStep = 12;
constexpr uint8_t kGrey = 32;
// The rows are listed in left-to-right bar order.
constexpr uint8_t kBars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                 {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};

using platform::ffmpeg::CodecFreer;
using platform::ffmpeg::FrameFreer;
using platform::ffmpeg::OutputCloser;
using platform::ffmpeg::PacketFreer;
using platform::ffmpeg::ScalerFreer;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "movie_maker: %s\n", why.c_str());
  // std::exit does not unwind the stack, so the unique_ptr destructors in main never run on this
  // path.
  std::exit(1);
}

// The test card of frame `index` as RGB rows from the top.
void DrawCard(uint8_t* rgb, int width, int height, int index) {
  // For height 480, barsEnd is 320 and squareTop is 320 + (160 − 40) / 2 = 380.
  const int barsEnd = height * 2 / 3;
  const int squareTop = barsEnd + (height - barsEnd - kSquare) / 2;
  // The square's left edge wraps around the width. At width 640, frame 52 starts at 624 and only
  // 16 columns show, because x stays below width. Frame 60 starts at 720 % 640 = 80.
  const int squareLeft = (index * kSquareStep) % width;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The byte offset is computed in size_t.
      uint8_t* pixel = rgb + (static_cast<size_t>(y) * width + x) * 3;
      // x × 8 / width picks the bar. At width 640, x from 80 to 159 gives bar 1, which is yellow.
      const uint8_t* colour = kBars[std::min(7, x * 8 / width)];
      const uint8_t grey[3] = {kGrey, kGrey, kGrey};
      const uint8_t white[3] = {255, 255, 255};
      // Rows in the bottom third replace the bar colour with grey, or with white inside the
      // square.
      if (y >= barsEnd) {
        const bool inSquare = y >= squareTop && y < squareTop + kSquare && x >= squareLeft && x < squareLeft + kSquare;
        colour = inSquare ? white : grey;
      }
      pixel[0] = colour[0];
      pixel[1] = colour[1];
      pixel[2] = colour[2];
    }
  }
}

// configure runs before the global-header flag is set and before avcodec_open2, and both need the
// values it sets.
Codec OpenEncoder(AVCodecID id, AVFormatContext* format, AVStream* stream,
                  const std::function<void(AVCodecContext*)>& configure) {
  const AVCodec* encoder = avcodec_find_encoder(id);
  if (!encoder) Fail("no encoder");
  Codec codec(avcodec_alloc_context3(encoder));
  configure(codec.get());
  // Containers that carry codec headers once, rather than per packet, need this flag set before
  // the encoder opens.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(codec.get(), encoder, nullptr) < 0) Fail("the encoder does not open");
  // The parameters are copied after opening, so the stream receives the encoder's opened settings.
  if (avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) Fail("the stream takes no parameters");
  // This is only a starting value. avformat_write_header may choose another time base, which is
  // why Encode rescales every packet.
  stream->time_base = codec->time_base;
  return codec;
}

// Sends the frame (null: the end) and writes every packet the encoder gives.
void Encode(AVFormatContext* format, AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
  // A null frame starts draining. The loop then runs until receive_packet stops returning 0,
  // either because it needs more input or because it has reached the end.
  if (avcodec_send_frame(codec, frame) < 0) Fail("encoding fails");
  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  while (avcodec_receive_packet(codec, packet.get()) == 0) {
    // For example, if the muxer picks 1/1000, video pts 3 at 1/25 becomes 120.
    av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(format, packet.get()) < 0) Fail("writing fails");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) Fail("usage: movie_maker OUT.mkv WIDTH HEIGHT FRAMES");
  // atoi yields 0 for text that is not a number, and the range check below then rejects it.
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  const int frames = std::atoi(argv[4]);
  // YUV 4:2:0 halves the colour planes in both directions, so odd sizes are refused.
  if (width < 2 || height < 2 || width % 2 || height % 2 || width > 4096 || height > 4096 || frames < 1)
    Fail("the size must be even, 2 to 4096, and the frames at least 1");
  // Library logging is silenced, so only Fail's one-line messages reach stderr.
  av_log_set_level(AV_LOG_QUIET);
  AVFormatContext* made = nullptr;
  // The muxer is named explicitly, so it is Matroska whatever the file name's extension.
  if (avformat_alloc_output_context2(&made, nullptr, "matroska", argv[1]) < 0) Fail("no Matroska muxer");
  std::unique_ptr<AVFormatContext, OutputCloser> format(made);
  AVStream* videoStream = avformat_new_stream(format.get(), nullptr);
  AVStream* soundStream = avformat_new_stream(format.get(), nullptr);
  // The video is encoded at 8 Mbit/s with a key frame every 12 frames, which is about every 0.48
  // s.
  Codec video = OpenEncoder(AV_CODEC_ID_MPEG4, format.get(), videoStream, [&](AVCodecContext* c) {
    c->width = width;
    c->height = height;
    c->time_base = AVRational{1, kRate};
    c->framerate = AVRational{kRate, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = 12;
    c->bit_rate = 8'000'000;
  });
  videoStream->avg_frame_rate = AVRational{kRate, 1};
  Codec sound = OpenEncoder(AV_CODEC_ID_PCM_S16LE, format.get(), soundStream, [](AVCodecContext* c) {
    c->sample_fmt = AV_SAMPLE_FMT_S16;
    c->sample_rate = kSoundRate;
    // One channel gives mono sound.
    av_channel_layout_default(&c->ch_layout, 1);
    c->time_base = AVRational{1, kSoundRate};
  });
  // The header cannot be written before the output is open.
  if (avio_open(&format->pb, argv[1], AVIO_FLAG_WRITE) < 0) Fail("the file cannot be written");
  if (avformat_write_header(format.get(), nullptr) < 0) Fail("the header cannot be written");

  Frame picture(av_frame_alloc());
  picture->format = AV_PIX_FMT_YUV420P;
  picture->width = width;
  picture->height = height;
  Frame tone(av_frame_alloc());
  tone->format = AV_SAMPLE_FMT_S16;
  tone->sample_rate = kSoundRate;
  tone->nb_samples = kSamplesPerFrame;
  av_channel_layout_default(&tone->ch_layout, 1);
  // Both buffers are allocated once and reused for every frame.
  if (av_frame_get_buffer(picture.get(), 0) < 0 || av_frame_get_buffer(tone.get(), 0) < 0) Fail("out of memory");
  std::unique_ptr<SwsContext, ScalerFreer> scaler(sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height,
                                                                 AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                                                 nullptr));
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int index = 0; index < frames; ++index) {
    DrawCard(rgb.data(), width, height, index);
    // The encoder may still hold a reference to the last buffer, in which case
    // av_frame_make_writable gives the frame fresh memory before it is overwritten.
    if (av_frame_make_writable(picture.get()) < 0 || av_frame_make_writable(tone.get()) < 0) Fail("out of memory");
    const uint8_t* planes[1] = {rgb.data()};
    const int strides[1] = {width * 3};
    // This converts the packed RGB rows, each width × 3 bytes, into the YUV planes.
    sws_scale(scaler.get(), planes, strides, 0, height, picture->data, picture->linesize);
    // The video pts counts frames in units of 1/25 s.
    picture->pts = index;
    Encode(format.get(), video.get(), videoStream, picture.get());
    auto* samples = reinterpret_cast<int16_t*>(tone->data[0]);
    for (int i = 0; i < kSamplesPerFrame; ++i) {
      // Time comes from the absolute sample number, so the sine continues unbroken across frames.
      // Frame 2, sample 0 falls at 3528 / 44100 = 0.08 s.
      const double t = static_cast<double>(index * kSamplesPerFrame + i) / kSoundRate;
      samples[i] =
          static_cast<int16_t>(std::lround(32767.0 * kToneLevel * std::sin(2 * std::numbers::pi * kToneHertz * t)));
    }
    // The sound pts counts samples: frame 2 starts at 3528.
    tone->pts = static_cast<int64_t>(index) * kSamplesPerFrame;
    Encode(format.get(), sound.get(), soundStream, tone.get());
  }
  // Both encoders are drained before the trailer, so no buffered packets are lost.
  Encode(format.get(), video.get(), videoStream, nullptr);
  Encode(format.get(), sound.get(), soundStream, nullptr);
  if (av_write_trailer(format.get()) < 0) Fail("the trailer cannot be written");
  return 0;
}
