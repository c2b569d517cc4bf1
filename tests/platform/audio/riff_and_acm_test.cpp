#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/mmio.h"
#include "platform/msacm.h"
#include "tests/sdk/sound/sound_fixtures.h"

namespace platform {
namespace {

using namespace sound_fixtures;

HMMIO OpenMemory(Bytes& bytes) {
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = reinterpret_cast<char*>(bytes.data());
  info.cchBuffer = static_cast<LONG>(bytes.size());
  return mmioOpen(nullptr, &info, MMIO_READ);
}

TEST(MmioTest, WalksRiffWaveChunksWithinTheirParent) {
  WaveFormat f;
  Bytes file = MakeWave(f, Ramp(40));
  // A chunk after the RIFF form that the walk inside it must not reach.
  PutTag(file, "data");
  Put32(file, 0);
  HMMIO mmio = OpenMemory(file);
  ASSERT_NE(mmio, nullptr);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioDescend(mmio, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  MMCKINFO chunk{};
  chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
  ASSERT_EQ(mmioDescend(mmio, &chunk, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
  EXPECT_EQ(chunk.cksize, 40u);
  EXPECT_EQ(mmioSeek(mmio, 0, SEEK_CUR), static_cast<LONG>(chunk.dwDataOffset));
  char data[40];
  EXPECT_EQ(mmioRead(mmio, data, 40), 40);
  EXPECT_EQ(std::memcmp(data, Ramp(40).data(), 40), 0);
  EXPECT_EQ(mmioRead(mmio, data, 40), 8);  // the bytes after it, then the end
  EXPECT_EQ(mmioRead(mmio, data, 40), 0);
  ASSERT_EQ(mmioAscend(mmio, &chunk, 0), MMSYSERR_NOERROR);
  chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
  EXPECT_EQ(mmioDescend(mmio, &chunk, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
  mmioClose(mmio, 0);
}

TEST(MmioTest, RefusesWhatIsNotThere) {
  Bytes not_wave = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '};
  Bytes truncated = {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A'};
  for (Bytes* bytes : {&not_wave, &truncated}) {
    HMMIO mmio = OpenMemory(*bytes);
    ASSERT_NE(mmio, nullptr);
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    EXPECT_EQ(mmioDescend(mmio, &riff, nullptr, MMIO_FINDRIFF), MMIOERR_CHUNKNOTFOUND);
    mmioClose(mmio, 0);
  }
  MMIOINFO info{};
  EXPECT_EQ(mmioOpen("no such file.wav", &info, MMIO_READ), nullptr);
  EXPECT_EQ(info.wErrorRet, MMIOERR_FILENOTFOUND);
}

// Decodes all of `source` through an ACM stream in pieces of `piece` bytes.
Bytes Decode(const WAVEFORMATEX* source, Bytes data, DWORD piece) {
  WAVEFORMATEX pcm{};
  pcm.wFormatTag = WAVE_FORMAT_PCM;
  EXPECT_EQ(acmFormatSuggest(nullptr, source, &pcm, sizeof(pcm), ACM_FORMATSUGGESTF_WFORMATTAG), MMSYSERR_NOERROR);
  HACMSTREAM stream = nullptr;
  EXPECT_EQ(acmStreamOpen(&stream, nullptr, source, &pcm, nullptr, 0, 0, 0), MMSYSERR_NOERROR);
  Bytes out;
  DWORD consumed = 0;
  for (;;) {
    Bytes chunk(piece);
    ACMSTREAMHEADER header{};
    header.cbStruct = sizeof(header);
    header.pbSrc = data.data() + consumed;
    header.cbSrcLength = static_cast<DWORD>(data.size()) - consumed;
    header.pbDst = chunk.data();
    header.cbDstLength = piece;
    EXPECT_EQ(acmStreamPrepareHeader(stream, &header, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(acmStreamConvert(stream, &header, ACM_STREAMCONVERTF_BLOCKALIGN), MMSYSERR_NOERROR);
    EXPECT_EQ(acmStreamUnprepareHeader(stream, &header, 0), MMSYSERR_NOERROR);
    if (header.cbDstLengthUsed == 0) {
      break;
    }
    consumed += header.cbSrcLengthUsed;
    out.insert(out.end(), chunk.begin(), chunk.begin() + header.cbDstLengthUsed);
  }
  acmStreamClose(stream, 0);
  return out;
}

std::vector<std::int16_t> Samples(const Bytes& pcm) {
  std::vector<std::int16_t> s(pcm.size() / 2);
  std::memcpy(s.data(), pcm.data(), s.size() * 2);
  return s;
}

TEST(AcmTest, ImaAdpcmBlocksDecodeToTheirSamplesInAnyPieces) {
  // Mono, 36-byte blocks: 1 + 64 samples. Block 1 holds no change (nibble
  // 0 at step index 0 adds 7 >> 3 = 0); block 2 steps up by nibble 4 once.
  WAVEFORMATEX ima{WAVE_FORMAT_IMA_ADPCM, 1, 8000, 4055, 36, 4, 0};
  Bytes data(72, 0);
  data[0] = 0xE8;  // 1000
  data[1] = 0x03;
  data[36] = 0x00;
  data[37] = 0x00;
  data[38] = 0;
  data[40] = 0x04;  // first nibble 4: + 7 + (7 >> 3), step index + 2
  for (DWORD piece : {2u, 30u, 1000u}) {
    const std::vector<std::int16_t> s = Samples(Decode(&ima, data, piece));
    ASSERT_EQ(s.size(), 130u) << piece;
    EXPECT_EQ(s[0], 1000);
    EXPECT_EQ(s[64], 1000);
    EXPECT_EQ(s[65], 0);
    EXPECT_EQ(s[66], 7);
    EXPECT_EQ(s[67], 8);  // at step index 2 (9), nibble 0 still adds 9 >> 3
  }
}

// A block of the largest nibble (8) triples the adaptive step with every
// sample; it stays in the int range and the samples stay at the bottom.
TEST(AcmTest, Format2AdpcmStepStopsGrowingOnAnEndlessRunOfTheLargestNibble) {
  WAVEFORMATEX format2{WAVE_FORMAT_ADPCM, 1, 8000, 4000, 32, 4, 0};
  const Bytes data(32, 0x88);
  const std::vector<std::int16_t> s = Samples(Decode(&format2, data, 256));
  ASSERT_EQ(s.size(), 2u + 2 * 25);
  EXPECT_EQ(s.back(), -32768);
}

TEST(AcmTest, Format2AdpcmWritesTheOlderHeaderSampleFirst) {
  // Mono, 14-byte blocks: 2 + 14 samples; predictor 0 keeps the last sample.
  WAVEFORMATEX format2{WAVE_FORMAT_ADPCM, 1, 8000, 4000, 14, 4, 0};
  Bytes data = {0, 16, 0, 100, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<std::int16_t> s = Samples(Decode(&format2, data, 64));
  ASSERT_EQ(s.size(), 16u);
  EXPECT_EQ(s[0], 50);
  EXPECT_EQ(s[1], 100);
  for (size_t i = 2; i < s.size(); ++i) {
    EXPECT_EQ(s[i], 100) << i;
  }
}

TEST(AcmTest, SizesFollowWholeBlocks) {
  WAVEFORMATEX ima{WAVE_FORMAT_IMA_ADPCM, 2, 22050, 22311, 1024, 4, 0};
  WAVEFORMATEX pcm{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
  HACMSTREAM stream = nullptr;
  ASSERT_EQ(acmStreamOpen(&stream, nullptr, &ima, &pcm, nullptr, 0, 0, 0), MMSYSERR_NOERROR);
  DWORD out = 0;
  ASSERT_EQ(acmStreamSize(stream, 1024, &out, ACM_STREAMSIZEF_SOURCE), MMSYSERR_NOERROR);
  EXPECT_EQ(out, 1017u * 4);  // (1024 - 8) * 2 / 2 + 1 samples per block
  ASSERT_EQ(acmStreamSize(stream, 1017 * 4 * 3 + 5, &out, ACM_STREAMSIZEF_DESTINATION), MMSYSERR_NOERROR);
  EXPECT_EQ(out, 3072u);
  acmStreamClose(stream, 0);
}

TEST(AcmTest, RefusesFormatsItCannotDecode) {
  const WAVEFORMATEX refused[] = {
      {WAVE_FORMAT_PCM, 2, 8000, 32000, 4, 16, 0},
      {0x0031, 1, 8000, 1625, 65, 0, 0},             // a codec not built in
      {WAVE_FORMAT_IMA_ADPCM, 1, 8000, 4055, 4, 4, 0},  // no room after the header
      {WAVE_FORMAT_IMA_ADPCM, 3, 8000, 4055, 36, 4, 0},
      {WAVE_FORMAT_ADPCM, 1, 0, 4000, 14, 4, 0},
  };
  for (const WAVEFORMATEX& f : refused) {
    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    EXPECT_EQ(acmFormatSuggest(nullptr, &f, &pcm, sizeof(pcm), ACM_FORMATSUGGESTF_WFORMATTAG), ACMERR_NOTPOSSIBLE)
        << f.wFormatTag;
  }
}

TEST(AcmTest, MpegSilenceDecodesToZeros) {
  MPEGLAYER3WAVEFORMAT mp3{};
  mp3.wfx = {WAVE_FORMAT_MPEGLAYER3, 2, 44100, 16000, 1, 0, 12};
  mp3.wID = MPEGLAYER3_ID_MPEG;
  mp3.nBlockSize = 417;
  mp3.nFramesPerBlock = 1;
  const Bytes frames = Mp3Frames(20);
  for (DWORD piece : {1000u, 100000u}) {
    const Bytes pcm = Decode(&mp3.wfx, frames, piece);
    // Every frame holds 1152 stereo samples; the decoder may hold back the
    // last frame or two until it sees the next header.
    EXPECT_GE(pcm.size(), 17u * 1152 * 4) << piece;
    EXPECT_LE(pcm.size(), 20u * 1152 * 4) << piece;
    EXPECT_EQ(pcm, Bytes(pcm.size(), 0)) << piece;
  }
}

}  // namespace
}  // namespace platform
