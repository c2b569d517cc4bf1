// Byte builders for the picture files the loader tests read: each makes a
// small file of a known content, so that a test states the pixels it
// expects next to the bytes it feeds in.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "sdk/file/file.h"
#include "sdk/file/memory_block.h"

namespace image_fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void PutLE(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void PutBE(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A BMP with a 40-byte header, `table` as its colour table and `rows` as
// the stored pixel data (bottom row first for a positive height).
inline Bytes Bmp(int width, int height, int bits, const Bytes& rows, const Bytes& table = {},
                 std::uint32_t compression = 0) {
  Bytes out = {'B', 'M'};
  const std::uint32_t offset = 54 + static_cast<std::uint32_t>(table.size());
  PutLE(out, offset + static_cast<std::uint32_t>(rows.size()), 4);
  PutLE(out, 0, 4);
  PutLE(out, offset, 4);
  PutLE(out, 40, 4);
  PutLE(out, static_cast<std::uint32_t>(width), 4);
  PutLE(out, static_cast<std::uint32_t>(height), 4);
  PutLE(out, 1, 2);
  PutLE(out, static_cast<std::uint32_t>(bits), 2);
  PutLE(out, compression, 4);
  PutLE(out, static_cast<std::uint32_t>(rows.size()), 4);
  PutLE(out, 3780, 4);
  PutLE(out, 3780, 4);
  PutLE(out, static_cast<std::uint32_t>(table.size() / 4), 4);
  PutLE(out, 0, 4);
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

// A PSD of 8-bit RGB with empty sections and the given image data
// (compression word included by the builder).
inline Bytes Psd(int width, int height, int channels, int compression, const Bytes& data) {
  Bytes out = {'8', 'B', 'P', 'S'};
  PutBE(out, 1, 2);
  out.insert(out.end(), 6, 0);
  PutBE(out, static_cast<std::uint32_t>(channels), 2);
  PutBE(out, static_cast<std::uint32_t>(height), 4);
  PutBE(out, static_cast<std::uint32_t>(width), 4);
  PutBE(out, 8, 2);
  PutBE(out, 3, 2);
  for (int section = 0; section < 3; ++section) PutBE(out, 0, 4);
  PutBE(out, static_cast<std::uint32_t>(compression), 2);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

inline Bytes Qva(int width, int height, std::uint32_t compressed, std::uint32_t decoded,
                 const Bytes& data) {
  Bytes out = {'q', 'v', 'a', 0};
  PutLE(out, static_cast<std::uint32_t>(width), 4);
  PutLE(out, static_cast<std::uint32_t>(height), 4);
  PutLE(out, compressed, 4);
  PutLE(out, decoded, 4);
  PutLE(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// A GIF of palette indices below 4 whose LZW stream sends every pixel as a
// literal, clearing the table every two codes so the code width stays 3.
inline Bytes Gif(int width, int height, const Bytes& rgbPalette4, const Bytes& indices,
                 int transparentIndex = -1) {
  Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
  PutLE(out, static_cast<std::uint32_t>(width), 2);
  PutLE(out, static_cast<std::uint32_t>(height), 2);
  out.insert(out.end(), {0xF1, 0, 0});  // global table of 4 entries
  out.insert(out.end(), rgbPalette4.begin(), rgbPalette4.end());
  if (transparentIndex >= 0) {
    out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(transparentIndex), 0});
  }
  out.push_back(0x2C);
  PutLE(out, 0, 4);
  PutLE(out, static_cast<std::uint32_t>(width), 2);
  PutLE(out, static_cast<std::uint32_t>(height), 2);
  out.push_back(0);
  out.push_back(2);  // minimum code size
  Bytes codes;
  std::uint32_t bits = 0;
  int count = 0;
  const auto put = [&](std::uint32_t code) {
    bits |= code << count;
    count += 3;
    while (count >= 8) {
      codes.push_back(static_cast<std::uint8_t>(bits));
      bits >>= 8;
      count -= 8;
    }
  };
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i % 2 == 0) put(4);  // clear
    put(indices[i]);
  }
  put(5);  // end of information
  if (count > 0) codes.push_back(static_cast<std::uint8_t>(bits));
  for (std::size_t at = 0; at < codes.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), codes.begin() + static_cast<long>(at),
               codes.begin() + static_cast<long>(at + n));
  }
  out.push_back(0);
  out.push_back(0x3B);
  return out;
}

// A CFile holding the bytes, read through a registered memory block.
class MemoryFile {
 public:
  explicit MemoryFile(const Bytes& bytes)
      : bytes_(bytes.empty() ? Bytes{0} : bytes) {
    std::string name = tamskGameSDK3rd::RegisterMemoryBlock(
        bytes_.data(), static_cast<std::uint32_t>(bytes.size()));
    read_ = file.Read(name);
  }
  ~MemoryFile() { tamskGameSDK3rd::UnregisterMemoryBlock(bytes_.data()); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  tamskGameSDK3rd::CFile file;
  int read_ = -1;

 private:
  Bytes bytes_;
};

}  // namespace image_fixtures
