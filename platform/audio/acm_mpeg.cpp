// MPEG audio through libmpg123 in feed mode: source bytes are fed as the
// output needs them, and mpg123 keeps what it decoded but could not hand out.
#include <mpg123.h>

#include <algorithm>
#include <mutex>

#include "platform/audio/acm_codec.h"

namespace platform {

namespace {

constexpr DWORD kFeedChunk = 4096;

class MpegCodec : public AcmCodec {
 public:
  MpegCodec(mpg123_handle* handle, const WAVEFORMATEX& source, DWORD frame_bytes)
      : handle_(handle), source_(source), frame_bytes_(frame_bytes) {}
  ~MpegCodec() override { mpg123_delete(handle_); }

  void Convert(const std::uint8_t* source, DWORD source_bytes, std::uint8_t* destination, DWORD destination_bytes,
               DWORD& source_used, DWORD& destination_used) override {
    source_used = 0;
    destination_used = 0;
    while (destination_used < destination_bytes) {
      size_t done = 0;
      const int result =
          mpg123_read(handle_, destination + destination_used, destination_bytes - destination_used, &done);
      destination_used += static_cast<DWORD>(done);
      if (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
        continue;
      }
      if (result != MPG123_NEED_MORE || source_used == source_bytes) {
        break;  // an error, or the source is all fed
      }
      const DWORD chunk = std::min(kFeedChunk, source_bytes - source_used);
      if (mpg123_feed(handle_, source + source_used, chunk) != MPG123_OK) {
        break;
      }
      source_used += chunk;
    }
  }

  DWORD DecodedSize(DWORD source_bytes) override {
    const std::uint64_t frames = (std::uint64_t{source_bytes} + FrameBytes() - 1) / FrameBytes();
    return Clamp(frames * SamplesPerFrame() * source_.nChannels * 2);
  }

  DWORD SourceSize(DWORD pcm_bytes) override {
    const std::uint64_t frames = pcm_bytes / (std::uint64_t{SamplesPerFrame()} * source_.nChannels * 2);
    return Clamp(frames * FrameBytes());
  }

 private:
  static DWORD Clamp(std::uint64_t value) { return static_cast<DWORD>(std::min<std::uint64_t>(value, 0xFFFFFFFFu)); }
  DWORD FrameBytes() const { return frame_bytes_; }
  // Layer III and II frames hold 1152 samples; the format does not tell
  // layer I apart, whose frames are rarely met.
  static DWORD SamplesPerFrame() { return 1152; }

  mpg123_handle* handle_;
  WAVEFORMATEX source_;
  DWORD frame_bytes_;
};

}  // namespace

std::unique_ptr<AcmCodec> MakeMpegCodec(const WAVEFORMATEX& source) {
  if (source.wFormatTag != WAVE_FORMAT_MPEGLAYER3 || (source.nChannels != 1 && source.nChannels != 2) ||
      source.nSamplesPerSec == 0 || source.nAvgBytesPerSec == 0) {
    return nullptr;
  }
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (handle == nullptr) {
    return nullptr;
  }
  // One fixed output format: the channels and rate of the first frame.
  const long channels = source.nChannels == 1 ? MPG123_MONO : MPG123_STEREO;
  mpg123_param(handle, MPG123_ADD_FLAGS,
               MPG123_QUIET | (source.nChannels == 1 ? MPG123_FORCE_MONO : MPG123_FORCE_STEREO), 0);
  if (mpg123_format_none(handle) != MPG123_OK ||
      mpg123_format(handle, source.nSamplesPerSec, channels, MPG123_ENC_SIGNED_16) != MPG123_OK ||
      mpg123_open_feed(handle) != MPG123_OK) {
    mpg123_delete(handle);
    return nullptr;
  }
  // The frame length from the MPEG format's block size when it has one,
  // else from the byte rate at about 38 frames a second.
  DWORD frame_bytes = std::max<DWORD>(1, source.nAvgBytesPerSec / 38);
  if (source.cbSize >= sizeof(MPEGLAYER3WAVEFORMAT) - sizeof(WAVEFORMATEX)) {
    const auto& mp3 = reinterpret_cast<const MPEGLAYER3WAVEFORMAT&>(source);
    if (mp3.nBlockSize != 0) {
      frame_bytes = mp3.nBlockSize;
    }
  }
  return std::make_unique<MpegCodec>(handle, source, frame_bytes);
}

}  // namespace platform
