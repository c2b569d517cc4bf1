// IMA ADPCM and ADPCM format 2: blocks of nBlockAlign bytes, each starting with a
// header per channel and decoding to a fixed number of samples.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/audio/acm_codec.h"

namespace platform {

namespace {

constexpr int kImaSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kImaIndexShift[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

constexpr int kFormat2Adapt[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
constexpr int kFormat2Coef1[7] = {256, 512, 0, 192, 240, 460, 392};
constexpr int kFormat2Coef2[7] = {0, -256, 0, 64, 0, -208, -232};
// The adaptive step stays between these: at 16 at the bottom, and at the top
// low enough that the next adaptation (at most x3) cannot overflow an int.
// A run of the largest nibbles would otherwise triple it past the int range
// within a dozen samples.
constexpr int kFormat2MinDelta = 16;
constexpr int kFormat2MaxDelta = std::numeric_limits<int>::max() / 768;

std::int16_t Clamp16(int value) {
  return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

std::int16_t Read16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

class AdpcmCodec : public AcmCodec {
 public:
  AdpcmCodec(const WAVEFORMATEX& source, bool ima)
      : channels_(source.nChannels), block_(source.nBlockAlign), ima_(ima), samples_per_block_(SamplesPerBlock()) {}

  void Convert(const std::uint8_t* source, DWORD source_bytes, std::uint8_t* destination, DWORD destination_bytes,
               DWORD& source_used, DWORD& destination_used) override {
    source_used = 0;
    destination_used = 0;
    while (destination_used < destination_bytes) {
      if (pending_at_ == pending_.size()) {
        // A final block may be short: it decodes to the samples it holds.
        if (source_used >= source_bytes || source_bytes - source_used < HeaderBytes()) {
          break;
        }
        const DWORD bytes = std::min<DWORD>(block_, source_bytes - source_used);
        DecodeBlock(source + source_used, bytes);
        source_used += bytes;
      }
      const DWORD n = static_cast<DWORD>(
          std::min<std::size_t>(pending_.size() - pending_at_, destination_bytes - destination_used));
      std::memcpy(destination + destination_used, pending_.data() + pending_at_, n);
      pending_at_ += n;
      destination_used += n;
    }
  }

  DWORD DecodedSize(DWORD source_bytes) override {
    const std::uint64_t blocks = (std::uint64_t{source_bytes} + block_ - 1) / block_;
    return static_cast<DWORD>(std::min<std::uint64_t>(blocks * samples_per_block_ * channels_ * 2, 0xFFFFFFFFu));
  }

  DWORD SourceSize(DWORD pcm_bytes) override {
    const std::uint64_t blocks = pcm_bytes / (std::uint64_t{samples_per_block_} * channels_ * 2);
    return static_cast<DWORD>(std::min<std::uint64_t>(blocks * block_, 0xFFFFFFFFu));
  }

  DWORD SamplesPerBlock() const {
    return ima_ ? (block_ - 4 * channels_) * 2 / channels_ + 1 : (block_ - 7 * channels_) * 2 / channels_ + 2;
  }

 private:
  DWORD HeaderBytes() const { return (ima_ ? 4u : 7u) * channels_; }

  void Put(std::int16_t sample) {
    pending_.push_back(static_cast<std::uint8_t>(sample & 0xFF));
    pending_.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
  }

  void DecodeBlock(const std::uint8_t* block, DWORD bytes) {
    pending_.clear();
    pending_at_ = 0;
    if (ima_) {
      DecodeIma(block, bytes);
    } else {
      DecodeFormat2(block, bytes);
    }
  }

  // Per channel: the first sample and the step index, then groups of four
  // bytes per channel in turn, eight samples each, low nibble first.
  void DecodeIma(const std::uint8_t* block, DWORD bytes) {
    int predictor[2];
    int index[2];
    for (int c = 0; c < channels_; ++c) {
      predictor[c] = Read16(block + 4 * c);
      index[c] = std::clamp<int>(block[4 * c + 2], 0, 88);
      Put(static_cast<std::int16_t>(predictor[c]));
    }
    const std::size_t groups = (bytes - HeaderBytes()) / (4u * channels_);
    std::vector<std::int16_t> samples(8u * channels_);
    for (std::size_t g = 0; g < groups; ++g) {
      const std::uint8_t* group = block + HeaderBytes() + g * 4 * channels_;
      for (int c = 0; c < channels_; ++c) {
        for (int i = 0; i < 8; ++i) {
          const int nibble = (group[4 * c + i / 2] >> ((i & 1) * 4)) & 0xF;
          const int step = kImaSteps[index[c]];
          int diff = step >> 3;
          if (nibble & 1) diff += step >> 2;
          if (nibble & 2) diff += step >> 1;
          if (nibble & 4) diff += step;
          predictor[c] = Clamp16(nibble & 8 ? predictor[c] - diff : predictor[c] + diff);
          index[c] = std::clamp(index[c] + kImaIndexShift[nibble & 7], 0, 88);
          samples[i * channels_ + c] = static_cast<std::int16_t>(predictor[c]);
        }
      }
      for (std::int16_t s : samples) {
        Put(s);
      }
    }
  }

  // Per channel: the predictor, the delta and two samples (written oldest
  // first), then one nibble per sample, channels interleaved, high first.
  void DecodeFormat2(const std::uint8_t* block, DWORD bytes) {
    int coef1[2];
    int coef2[2];
    int delta[2];
    int sample1[2];
    int sample2[2];
    const int n = channels_;
    for (int c = 0; c < n; ++c) {
      const int predictor = std::min<int>(block[c], 6);
      coef1[c] = kFormat2Coef1[predictor];
      coef2[c] = kFormat2Coef2[predictor];
      delta[c] = Read16(block + n + 2 * c);
      sample1[c] = Read16(block + 3 * n + 2 * c);
      sample2[c] = Read16(block + 5 * n + 2 * c);
    }
    for (int c = 0; c < n; ++c) {
      Put(static_cast<std::int16_t>(sample2[c]));
    }
    for (int c = 0; c < n; ++c) {
      Put(static_cast<std::int16_t>(sample1[c]));
    }
    int c = 0;
    for (DWORD i = HeaderBytes(); i < bytes; ++i) {
      for (int shift = 4; shift >= 0; shift -= 4) {
        int nibble = (block[i] >> shift) & 0xF;
        const int predicted = (sample1[c] * coef1[c] + sample2[c] * coef2[c]) / 256;
        const int signed_nibble = nibble & 8 ? nibble - 16 : nibble;
        const int sample = Clamp16(predicted + signed_nibble * delta[c]);
        sample2[c] = sample1[c];
        sample1[c] = sample;
        delta[c] = std::clamp(delta[c] * kFormat2Adapt[nibble] / 256, kFormat2MinDelta, kFormat2MaxDelta);
        Put(static_cast<std::int16_t>(sample));
        c = (c + 1) % n;
      }
    }
  }

  int channels_;
  DWORD block_;
  bool ima_;
  DWORD samples_per_block_;
  std::vector<std::uint8_t> pending_;
  std::size_t pending_at_ = 0;
};

}  // namespace

std::unique_ptr<AcmCodec> MakeAdpcmCodec(const WAVEFORMATEX& source) {
  const bool ima = source.wFormatTag == WAVE_FORMAT_IMA_ADPCM;
  if ((!ima && source.wFormatTag != WAVE_FORMAT_ADPCM) || (source.nChannels != 1 && source.nChannels != 2) ||
      source.wBitsPerSample != 4 || source.nSamplesPerSec == 0) {
    return nullptr;
  }
  // A block must hold its headers and, for IMA, whole groups of four bytes.
  const DWORD header = (ima ? 4u : 7u) * source.nChannels;
  if (source.nBlockAlign <= header || (ima && (source.nBlockAlign - header) % (4u * source.nChannels) != 0)) {
    return nullptr;
  }
  return std::make_unique<AdpcmCodec>(source, ima);
}

}  // namespace platform
