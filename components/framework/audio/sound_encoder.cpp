/*
 * Turns interleaved 16-bit samples into sound files. WavImage builds a whole PCM WAV image in
 * memory, using PutTag and PutLE for the RIFF tags and little-endian fields. WriteOggVorbis
 * encodes to an Ogg file through FFmpeg's libvorbis: it opens the container and encoder, writes
 * the header, then fills one planar float frame per chunk. It passes each frame to Encode, which
 * writes the packets the encoder returns. A final null frame flushes the encoder before the
 * trailer. Each failure puts a message in the caller's error string and returns false.
 */
#include "sound_encoder.h"

#include <memory>

#include "platform/ffmpeg_handles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace kivo::audio {

namespace {

// Appends the lowest `bytes` bytes of value, low byte first; 0x00012345 with 4 gives 45 23 01 00.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// Copies exactly four characters, so a tag must be four bytes long, like "fmt " with its trailing
// space.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

using platform::ffmpeg::CodecFreer;
using platform::ffmpeg::FrameFreer;
using platform::ffmpeg::OutputCloser;
using platform::ffmpeg::PacketFreer;

// `error` must not be null: it is written without a check. Returning false lets a caller report
// and fail in one return.
bool Fail(std::string* error, std::string what) {
  *error = std::move(what);
  return false;
}

// Sends a frame (null: the end) and writes every packet the encoder gives back.
bool Encode(AVFormatContext* format, AVCodecContext* codec, AVStream* stream, AVFrame* frame, AVPacket* packet) {
  // After a null frame the encoder drains, and receive later gives AVERROR_EOF once its buffered
  // packets are taken.
  if (avcodec_send_frame(codec, frame) < 0) return false;
  for (;;) {
    const int got = avcodec_receive_packet(codec, packet);
    // EAGAIN means the encoder wants another frame first; EOF follows the flush. Both end the loop
    // as success.
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
    if (got < 0) return false;
    // Packets come stamped in the codec's time base, one tick per sample, and the muxer needs the
    // stream's base.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(format, packet) < 0) return false;
  }
}

}  // namespace

// Samples are interleaved by channel. With 8 bits each sample keeps only its high byte; any other
// width writes the 16-bit value.
std::vector<uint8_t> WavImage(std::span<const int16_t> samples, uint32_t channels, uint32_t rate,
                              uint32_t bitsPerSample) {
  const uint32_t bytesPerSample = bitsPerSample / 8;
  // Counts samples over all channels: 22050 mono 16-bit samples give 44100 bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * bytesPerSample;
  constexpr size_t kHeaderBytes = 44;
  std::vector<uint8_t> out;
  out.reserve(kHeaderBytes + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header minus 8 is 36, plus the
  // data.
  PutLE(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  // 16 is the length of the PCM fmt chunk body that follows.
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);  // PCM
  PutLE(out, channels, 2);
  PutLE(out, rate, 4);
  // Byte rate: 44100 Hz stereo at 16 bits gives 44100 * 2 * 2 = 176400.
  PutLE(out, rate * channels * bytesPerSample, 4);
  PutLE(out, channels * bytesPerSample, 2);
  PutLE(out, bitsPerSample, 2);
  PutTag(out, "data");
  PutLE(out, dataBytes, 4);
  // For 8 bits: -32768 becomes 0, 0 becomes 128, and 32767 becomes 255.
  for (int16_t sample : samples) {
    if (bytesPerSample == 1)
      out.push_back(static_cast<uint8_t>((sample >> 8) + 128));  // 8-bit WAV is unsigned
    else
      PutLE(out, static_cast<uint16_t>(sample), 2);
  }
  return out;
}

// samples must hold whole interleaved frames, and channels must not be 0 because it divides the
// sample count. The unique_ptr holders free the context, codec, frame and packet on every return.
bool WriteOggVorbis(const std::filesystem::path& file, std::span<const int16_t> samples, uint32_t channels,
                    uint32_t rate, std::string* error) {
  const AVCodec* encoder = avcodec_find_encoder_by_name("libvorbis");
  if (!encoder) return Fail(error, "FFmpeg has no libvorbis encoder");
  AVFormatContext* made = nullptr;
  if (avformat_alloc_output_context2(&made, nullptr, "ogg", file.c_str()) < 0 || !made)
    return Fail(error, "no Ogg output");
  std::unique_ptr<AVFormatContext, OutputCloser> format(made);
  std::unique_ptr<AVCodecContext, CodecFreer> codec(avcodec_alloc_context3(encoder));
  // The stream belongs to the format context and goes with it, so it has no holder of its own.
  AVStream* stream = avformat_new_stream(format.get(), nullptr);
  if (!codec || !stream) return Fail(error, "out of memory");
  av_channel_layout_default(&codec->ch_layout, static_cast<int>(channels));
  codec->sample_rate = static_cast<int>(rate);
  // libvorbis takes planar floats, one plane per channel, with values in -1..1.
  codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  // One tick per sample, so a frame's pts is the index of its first sample.
  codec->time_base = AVRational{1, static_cast<int>(rate)};
  // global_quality in lambda units with QSCALE set asks for quality 5 instead of a bitrate.
  codec->global_quality = 5 * FF_QP2LAMBDA;
  codec->flags |= AV_CODEC_FLAG_QSCALE;
  // This must be set before avcodec_open2 so the encoder puts its headers into extradata.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(codec.get(), encoder, nullptr) < 0) return Fail(error, "the Vorbis encoder does not open");
  // The parameters are copied after the encoder is open, once it has filled its extradata.
  if (avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) return Fail(error, "no stream parameters");
  stream->time_base = codec->time_base;
  if (avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(format.get(), nullptr) < 0)
    return Fail(error, "the file cannot be written");
  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  if (!frame || !packet) return Fail(error, "out of memory");
  const size_t frames = samples.size() / channels;
  // frame_size is how many samples per channel the encoder takes per frame; 1024 is used when it
  // reports 0.
  const size_t step = codec->frame_size > 0 ? static_cast<size_t>(codec->frame_size) : 1024;
  for (size_t at = 0; at < frames; at += step) {
    // The last chunk may be short: 2500 frames with a step of 1024 give 1024, 1024 and 452.
    const size_t count = std::min(step, frames - at);
    frame->nb_samples = static_cast<int>(count);
    frame->format = codec->sample_fmt;
    frame->sample_rate = codec->sample_rate;
    // The layout and buffer are set again for each chunk because av_frame_unref, below, clears
    // them.
    if (av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout) < 0 || av_frame_get_buffer(frame.get(), 0) < 0)
      return Fail(error, "out of memory");
    for (uint32_t c = 0; c < channels; ++c) {
      auto* plane = reinterpret_cast<float*>(frame->extended_data[c]);
      // Deinterleaves and scales: -32768 becomes -1.0 and 16384 becomes 0.5.
      for (size_t i = 0; i < count; ++i) plane[i] = samples[(at + i) * channels + c] / 32768.0f;
    }
    frame->pts = static_cast<int64_t>(at);
    const bool sent = Encode(format.get(), codec.get(), stream, frame.get(), packet.get());
    av_frame_unref(frame.get());
    if (!sent) return Fail(error, "encoding failed");
  }
  // The null frame flushes the packets the encoder still holds; only after that is the trailer
  // written.
  if (!Encode(format.get(), codec.get(), stream, nullptr, packet.get()) || av_write_trailer(format.get()) < 0)
    return Fail(error, "encoding failed");
  return true;
}

}  // namespace kivo::audio
