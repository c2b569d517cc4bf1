// Sound files made in the test: RIFF WAVE files of any format and MPEG-1
// layer III frames of silence (a valid header with all-zero side
// information decodes as silence).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound_fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) {
    b.push_back(static_cast<std::uint8_t>(tag[i]));
  }
}

struct WaveFormat {
  std::uint16_t tag = 1;
  std::uint16_t channels = 2;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  std::uint16_t block = 0;          // 0: channels * bits / 8
  std::uint32_t bytes_per_sec = 0;  // 0: rate * block
  Bytes extra;                      // written after cbSize when not empty
};

// A RIFF WAVE file; `data_size` overrides the data chunk's size field
// (e.g. larger than the bytes really present).
inline Bytes MakeWave(const WaveFormat& f, const Bytes& data, std::int64_t data_size = -1, bool pcm16_fmt = false) {
  const std::uint16_t block = f.block != 0 ? f.block : static_cast<std::uint16_t>(f.channels * f.bits / 8);
  Bytes fmt;
  Put16(fmt, f.tag);
  Put16(fmt, f.channels);
  Put32(fmt, f.rate);
  Put32(fmt, f.bytes_per_sec != 0 ? f.bytes_per_sec : f.rate * block);
  Put16(fmt, block);
  Put16(fmt, f.bits);
  if (!pcm16_fmt) {
    Put16(fmt, static_cast<std::uint32_t>(f.extra.size()));
    fmt.insert(fmt.end(), f.extra.begin(), f.extra.end());
  }
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, static_cast<std::uint32_t>(4 + 8 + fmt.size() + (fmt.size() & 1) + 8 + data.size()));
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, static_cast<std::uint32_t>(fmt.size()));
  b.insert(b.end(), fmt.begin(), fmt.end());
  if (fmt.size() & 1) {
    b.push_back(0);
  }
  PutTag(b, "data");
  Put32(b, static_cast<std::uint32_t>(data_size >= 0 ? data_size : static_cast<std::int64_t>(data.size())));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Bytes whose every 16-bit frame differs from its neighbours, so a shift or
// a repeat shows.
inline Bytes Ramp(std::size_t bytes, std::uint32_t seed = 1) {
  Bytes b(bytes);
  for (std::size_t i = 0; i < bytes; ++i) {
    b[i] = static_cast<std::uint8_t>((i / 2 * 7 + seed + (i & 1) * 0x55) & 0xFF);
  }
  return b;
}

// Frames of MPEG-1 layer III silence: bit-rate index and sample-rate index
// as in the header (9 = 128 kbit/s, 0 = 44100 Hz).
inline Bytes Mp3Frames(int frames, int bitrate_index = 9, int rate_index = 0, bool mono = false) {
  static const int kRates[3] = {44100, 48000, 32000};
  static const int kBitRates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  const int length = 144000 * kBitRates[bitrate_index] / kRates[rate_index];
  Bytes b;
  for (int i = 0; i < frames; ++i) {
    Bytes frame(length, 0);
    frame[0] = 0xFF;
    frame[1] = 0xFB;  // MPEG-1, layer III, no CRC
    frame[2] = static_cast<std::uint8_t>((bitrate_index << 4) | (rate_index << 2));
    frame[3] = mono ? 0xC0 : 0x00;
    b.insert(b.end(), frame.begin(), frame.end());
  }
  return b;
}

// An ID3v2 tag of `body` bytes (syncsafe size), with the footer flag.
inline Bytes Id3Tag(std::uint32_t body, int version, bool footer) {
  Bytes b = {'I', 'D', '3', static_cast<std::uint8_t>(version), 0, static_cast<std::uint8_t>(footer ? 0x10 : 0),
             static_cast<std::uint8_t>((body >> 21) & 0x7F), static_cast<std::uint8_t>((body >> 14) & 0x7F),
             static_cast<std::uint8_t>((body >> 7) & 0x7F), static_cast<std::uint8_t>(body & 0x7F)};
  b.resize(b.size() + body + (footer && version >= 4 ? 10 : 0), 0);
  return b;
}

// The bytes `times` over, as a looping sound plays them.
inline Bytes Repeat(const Bytes& b, int times) {
  Bytes all;
  for (int i = 0; i < times; ++i) {
    all.insert(all.end(), b.begin(), b.end());
  }
  return all;
}

inline std::string AsString(const Bytes& b) {
  return std::string(b.begin(), b.end());
}

}  // namespace sound_fixtures
