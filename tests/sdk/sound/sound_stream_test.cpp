// GCC 12 at -O1 (the sanitizer build) reports a false overflow of the
// vector fills in these fixtures.
#pragma GCC diagnostic ignored "-Wstringop-overflow"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "data/packer/archive_packer.h"
#include "sdk/sound/acm_stream.h"
#include "sdk/sound/sound_stream_factory.h"
#include "sdk/sound/wave_stream.h"
#include "tests/sdk/core/error_log_capture.h"
#include "tests/sdk/file/temp_folder_fixture.h"
#include "tests/sdk/sound/sound_fixtures.h"

namespace tamskGameSDK3rd {
namespace {

using namespace sound_fixtures;

class SoundStreamTest : public TempFolderTest {
 protected:
  void Write(const std::string& name, const Bytes& bytes) { WriteHost(name, AsString(bytes)); }

  // Reads the whole stream in pieces of `piece` bytes.
  static Bytes ReadAll(ISoundStream& stream, uint32_t piece) {
    Bytes all;
    Bytes buffer(piece);
    for (;;) {
      const int32_t got = stream.Read(buffer.data(), piece);
      EXPECT_GE(got, 0);
      if (got <= 0) {
        return all;
      }
      all.insert(all.end(), buffer.begin(), buffer.begin() + got);
    }
  }
};

TEST_F(SoundStreamTest, FactoryChoosesTheDecoderByExtensionAndContent) {
  WaveFormat pcm;
  Write("a.WAV", MakeWave(pcm, Ramp(400)));
  WaveFormat ima{0x11, 1, 8000, 4, 36, 4055, {0x41, 0}};
  Write("b.wav", MakeWave(ima, Bytes(72, 0)));
  Write("c.mp3", Mp3Frames(10));
  Write("d.wav", Bytes{'n', 'o', 'p', 'e'});
  CSoundStreamFactory factory;
  EXPECT_NE(dynamic_cast<CWaveStream*>(factory.Create("a.WAV").Get()), nullptr);
  EXPECT_NE(dynamic_cast<CACMStream*>(factory.Create("b.wav").Get()), nullptr);
  EXPECT_NE(dynamic_cast<CACMStream*>(factory.Create("c.mp3").Get()), nullptr);
  for (const char* refused : {"d.wav", "missing.wav", "missing.mp3"}) {
    counted_ptr<ISoundStream> stream = factory.Create(refused);
    EXPECT_NE(dynamic_cast<CNullSoundStream*>(stream.Get()), nullptr) << refused;
    EXPECT_EQ(stream->GetFormat(), nullptr);
  }
}

TEST_F(SoundStreamTest, WaveStreamReadsTheSameFromFilesAndArchives) {
  WaveFormat pcm;  // 8000 Hz 16-bit stereo: 32 bytes a millisecond
  const Bytes data = Ramp(3200);
  Write("snd/a.wav", MakeWave(pcm, data));
  std::string error;
  ASSERT_TRUE(kvdpack::PackFolder(Host("snd"), Host("packed.kvd"), error)) << error;
  std::filesystem::copy_file(Host("snd/a.wav"), Host("loose.wav"));
  std::filesystem::remove_all(Host("snd"));
  std::filesystem::rename(Host("packed.kvd"), Host("snd.kvd"));

  for (const char* name : {"loose.wav", "snd\\a.wav"}) {
    CWaveStream stream;
    ASSERT_EQ(stream.Open(name), 0) << name;
    EXPECT_EQ(stream.GetLength(), 100);
    EXPECT_EQ(ReadAll(stream, 333), data) << name;
    EXPECT_EQ(stream.Read(Bytes(4).data(), 4), 0);
    EXPECT_EQ(stream.GetCurrentPos(), 100);
    EXPECT_EQ(stream.SetCurrentPos(100), 2);
    // 50 ms are 1600 bytes; 1 ms past a frame boundary is still on one.
    ASSERT_EQ(stream.SetCurrentPos(50), 0);
    EXPECT_EQ(ReadAll(stream, 1000), Bytes(data.begin() + 1600, data.end())) << name;
  }
}

TEST_F(SoundStreamTest, WaveStreamSeeksLandOnFrames) {
  // 11025 Hz 16-bit stereo: 44.1 bytes a millisecond, so 1 ms is byte 44.
  WaveFormat pcm{1, 2, 11025, 16, 0, 0, {}};
  const Bytes data = Ramp(44100);
  Write("a.wav", MakeWave(pcm, data));
  CWaveStream stream;
  ASSERT_EQ(stream.Open("a.wav"), 0);
  ASSERT_EQ(stream.SetCurrentPos(3), 0);  // byte 132.3: frame 33 starts at 132
  Bytes first(4);
  ASSERT_EQ(stream.Read(first.data(), 4), 4);
  EXPECT_EQ(first, Bytes(data.begin() + 132, data.begin() + 136));
}

TEST_F(SoundStreamTest, WaveStreamTrustsNoSizeFromTheFile) {
  WaveFormat pcm;
  // The data chunk claims far more than the file holds; a 16-byte "fmt "
  // chunk is a whole PCM format.
  Write("long.wav", MakeWave(pcm, Ramp(100), 0x7FFFFFF0));
  Write("short_fmt.wav", MakeWave(pcm, Ramp(100), -1, true));
  for (const char* name : {"long.wav", "short_fmt.wav"}) {
    CWaveStream stream;
    ASSERT_EQ(stream.Open(name), 0) << name;
    EXPECT_EQ(ReadAll(stream, 64), Ramp(100)) << name;
    EXPECT_EQ(+stream.GetFormat()->cbSize, 0);
  }
  // Not RIFF, no format, not PCM, no data: all refused with 2.
  Bytes no_data = MakeWave(pcm, {});
  no_data.resize(no_data.size() - 8);
  WaveFormat ima{0x11, 1, 8000, 4, 36, 4055, {0x41, 0}};
  Bytes no_format = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  const std::pair<const char*, Bytes> refused[] = {
      {"x1.wav", Bytes{'x'}}, {"x2.wav", no_format}, {"x3.wav", MakeWave(ima, Bytes(36))}, {"x4.wav", no_data}};
  for (const auto& [name, bytes] : refused) {
    Write(name, bytes);
    CWaveStream stream;
    EXPECT_EQ(stream.Open(name), 2) << name;
    EXPECT_EQ(stream.GetLength(), -1);
  }
  CWaveStream stream;
  EXPECT_EQ(stream.Open("missing.wav"), 1);
}

// Sizes beyond 32 bits of milliseconds or of parser offsets are refused for
// that reason, not read as something else.
TEST_F(SoundStreamTest, WaveSizesBeyondWhatTheStreamCountsAreRefusedForWhatTheyAre) {
  testing::ErrorLogCapture log;
  // One byte a second: 2.2 MB of data last more than 2^31 ms.
  WaveFormat slow{1, 1, 1, 8, 1, 1, {}};
  Write("slow.wav", MakeWave(slow, Bytes(2200000, 0x80)));
  // Compressed at one byte a second.
  WaveFormat slow_ima{0x11, 1, 8000, 4, 36, 1, {0x41, 0}};
  Write("slow_ima.wav", MakeWave(slow_ima, Bytes(36 * 61200, 0)));
  // A file past 2 GiB (sparse), whose data chunk the parser could not reach.
  WaveFormat pcm;
  Write("huge.wav", MakeWave(pcm, Ramp(100)));
  std::filesystem::resize_file(Host("huge.wav"), (uint64_t{1} << 31) + 100);

  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"slow.wav", "長さがミリ秒で表せない"}, {"huge.wav", "大きすぎる"}};
  for (const auto& c : cases) {
    const size_t first = log.lines().size();
    CWaveStream stream;
    EXPECT_EQ(stream.Open(c.name), 2) << c.name;
    EXPECT_EQ(stream.GetLength(), -1) << c.name;
    ASSERT_GT(log.lines().size(), first) << c.name;
    EXPECT_NE(log.lines()[first].find(c.reason), std::string::npos) << c.name << ": " << log.lines()[first];
  }
  const size_t first = log.lines().size();
  CACMStream compressed;
  EXPECT_EQ(compressed.Open("slow_ima.wav"), 2);
  ASSERT_GT(log.lines().size(), first);
  EXPECT_NE(log.lines()[first].find("長さがミリ秒で表せない"), std::string::npos) << log.lines()[first];
}

TEST_F(SoundStreamTest, Mp3TagsAreSkippedAndNotDecoded) {
  const Bytes frames = Mp3Frames(20);  // 417 bytes each at 128 kbit/s
  Bytes trailer(128, 0);
  trailer[0] = 'T';
  trailer[1] = 'A';
  trailer[2] = 'G';
  struct Case {
    const char* name;
    Bytes head;
    bool with_trailer;
  };
  const Case cases[] = {
      {"plain.mp3", {}, false},
      {"v3.mp3", Id3Tag(300, 3, true), true},   // footer flag ignored below version 4
      {"v4.mp3", Id3Tag(300, 4, true), false},  // tag size + 20
  };
  for (const Case& c : cases) {
    Bytes file = c.head;
    file.insert(file.end(), frames.begin(), frames.end());
    if (c.with_trailer) {
      file.insert(file.end(), trailer.begin(), trailer.end());
    }
    Write(c.name, file);
    CACMStream stream;
    ASSERT_EQ(stream.Open(c.name), 0) << c.name;
    EXPECT_EQ(stream.GetLength(), 20 * 417 * 8 / 128) << c.name;
    const WAVEFORMATEX* format = stream.GetFormat();
    EXPECT_EQ(+format->nSamplesPerSec, 44100u);
    EXPECT_EQ(+format->nChannels, 2);
    const Bytes pcm = ReadAll(stream, 5000);
    EXPECT_GE(pcm.size(), 17u * 4608) << c.name;
    EXPECT_EQ(pcm, Bytes(pcm.size(), 0)) << c.name;
    EXPECT_EQ(stream.Read(Bytes(16).data(), 16), 0);
  }
}

TEST_F(SoundStreamTest, Mp3HeadersThatCannotPlayAreRefused) {
  const auto frame_with = [](int byte, uint8_t value) {
    Bytes b = Mp3Frames(2);
    b[byte] = value;
    return b;
  };
  Bytes tag_too_long = Id3Tag(100, 3, false);
  const Bytes two = Mp3Frames(2);
  tag_too_long.insert(tag_too_long.end(), two.begin(), two.begin() + 128);
  const std::pair<const char*, Bytes> refused[] = {
      {"tiny.mp3", Bytes(128, 0xFF)},
      {"tag.mp3", tag_too_long},
      {"nosync.mp3", frame_with(0, 0xFE)},
      {"mpeg2.mp3", frame_with(1, 0xF3)},
      {"layer.mp3", frame_with(1, 0xF9)},
      {"free.mp3", frame_with(2, 0x00)},    // bit-rate index 0
      {"bad.mp3", frame_with(2, 0xF0)},     // bit-rate index 15
      {"rate.mp3", frame_with(2, 0x9C)},    // sample-rate index 3
  };
  for (const auto& [name, bytes] : refused) {
    Write(name, bytes);
    CACMStream stream;
    EXPECT_EQ(stream.Open(name), 2) << name;
    EXPECT_EQ(stream.Read(Bytes(4).data(), 4), -1) << name;
  }
  // A header and a trailer only: no data, but no underflow either.
  Bytes header_and_tag = {0xFF, 0xFB, 0x90, 0x00, 0, 0};
  header_and_tag.resize(134, 0);
  std::memcpy(header_and_tag.data() + 6, "TAG", 3);
  Write("empty.mp3", header_and_tag);
  CACMStream stream;
  ASSERT_EQ(stream.Open("empty.mp3"), 0);
  EXPECT_EQ(stream.GetLength(), 0);
  EXPECT_EQ(ReadAll(stream, 4096), Bytes());
}

TEST_F(SoundStreamTest, CompressedWaveDecodesWithoutChangingTheFile) {
  // IMA ADPCM mono with 36-byte blocks of 65 samples; cbSize 0 and no
  // samples-per-block field, as some writers leave it.
  WaveFormat ima{0x11, 1, 8000, 4, 36, 4055, {}};
  Bytes data(36 * 10, 0);
  for (int b = 0; b < 10; ++b) {
    data[b * 36] = static_cast<uint8_t>(b);  // each block's first sample
  }
  const Bytes file = MakeWave(ima, data);
  Write("ima.wav", file);
  CACMStream stream;
  ASSERT_EQ(stream.Open("ima.wav"), 0);
  EXPECT_EQ(+stream.GetFormat()->wBitsPerSample, 16);
  const Bytes pcm = ReadAll(stream, 100);
  ASSERT_EQ(pcm.size(), 10u * 65 * 2);
  for (int b = 0; b < 10; ++b) {
    EXPECT_EQ(pcm[b * 130], b);
  }
  // A seek lands on the start of a block: 20 ms are 160 samples, in the
  // third block (130..194), which starts at sample 130.
  ASSERT_EQ(stream.SetCurrentPos(20), 0);
  EXPECT_EQ(stream.GetCurrentPos(), 16);
  const Bytes rest = ReadAll(stream, 4096);
  ASSERT_EQ(rest.size(), 8u * 130);
  EXPECT_EQ(rest[0], 2);
  EXPECT_EQ(ReadHost(Host("ima.wav")), AsString(file));

  // PCM is no job for the compressed decoder.
  WaveFormat pcm_format;
  Write("pcm.wav", MakeWave(pcm_format, Ramp(64)));
  EXPECT_EQ(stream.Open("pcm.wav"), 2);
}

}  // namespace
}  // namespace tamskGameSDK3rd
