/*
 * Reads the size of a PSD image and decodes its first channels, up to four, into 32-bit pixels
 * with bytes in blue, green, red, alpha order. ReadPsdSize checks the signature, 8-bit depth and
 * RGB colour mode (3) in the 26-byte header. DecodePsd reuses that check, skips three
 * length-prefixed sections, then reads raw or PackBits channel planes. It checks each read against
 * the file size. Results are 0 done, 1 malformed or mismatched input, 2 unknown compression.
 */
#include "sdk/draw/psd_image.h"

#include <algorithm>
#include <cstring>

#include "sdk/draw/image_bytes.h"

namespace tamskGameSDK3rd::Draw {
namespace {

constexpr std::size_t kHeaderSize = 26;
// Channel i (red, green, blue, alpha) goes to byte kChannelByte[i] of a pixel.
constexpr int kChannelByte[4] = {2, 1, 0, 3};

// Decodes one PackBits row of `count` bytes into at most `width` bytes of
// `out` (every fourth byte). False when a run outlasts the row.
bool UnpackRow(const std::uint8_t* in, std::size_t count, std::uint8_t* out, int width) {
  std::size_t used = 0;
  int written = 0;
  while (used < count) {
    const std::uint8_t header = in[used++];
    // A header of 128 carries no data and is skipped.
    if (header == 128) continue;
    if (header < 128) {
      // A literal header n copies the next n + 1 bytes, so header 2 copies 3.
      const std::size_t length = header + 1u;
      if (length > count - used) return false;
      // Bytes beyond `width` are still consumed but not written.
      for (std::size_t i = 0; i < length && written < width; ++i) out[4 * written++] = in[used + i];
      used += length;
    } else {
      if (used >= count) return false;
      const std::uint8_t value = in[used++];
      // A repeat header h copies the next byte 257 - h times, so header 255 gives 2 copies.
      for (int i = 0; i < 257 - header && written < width; ++i) out[4 * written++] = value;
    }
  }
  return true;
}

}  // namespace

int ReadPsdSize(const std::uint8_t* file, std::size_t size, int* width, int* height) {
  if (size < kHeaderSize || std::memcmp(file, "8BPS", 4) != 0 || ReadBE16(file + 22) != 8 ||
      ReadBE16(file + 24) != 3) {
    return 1;
  }
  *height = static_cast<int>(ReadBE32(file + 14));
  *width = static_cast<int>(ReadBE32(file + 18));
  return 0;
}

int DecodePsd(const std::uint8_t* file, std::size_t size, int width, int height,
              std::uint8_t* argb) {
  int fileWidth = 0, fileHeight = 0;
  if (ReadPsdSize(file, size, &fileWidth, &fileHeight) != 0 || fileWidth != width ||
      fileHeight != height || !IsImageSizeAllowed(width, height)) {
    return 1;
  }
  const int channels = static_cast<int>(ReadBE16(file + 12));
  if (channels < 3) return 1;
  // Colour-mode data, image resources, layers and masks.
  std::uint64_t at = kHeaderSize;
  for (int section = 0; section < 3; ++section) {
    if (at + 4 > size) return 1;
    // Each section is a 4-byte big-endian length followed by that many bytes; `at` is 64-bit, so
    // adding the lengths cannot wrap.
    at += 4 + static_cast<std::uint64_t>(ReadBE32(file + at));
  }
  if (at + 2 > size) return 1;
  const std::uint32_t compression = ReadBE16(file + at);
  at += 2;
  if (compression > 1) return 2;

  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  // Channels past the fourth are not decoded.
  const int used = std::min(channels, 4);
  if (used == 3) {
    // With three channels no plane writes alpha, so every pixel is made opaque first.
    for (std::size_t i = 0; i < pixels; ++i) argb[4 * i + 3] = 255;
  }
  if (compression == 0) {
    if (at + used * static_cast<std::uint64_t>(pixels) > size) return 1;
    for (int c = 0; c < used; ++c) {
      // Raw planes lie one after another, each width * height bytes.
      const std::uint8_t* plane = file + at + c * pixels;
      for (std::size_t i = 0; i < pixels; ++i) argb[4 * i + kChannelByte[c]] = plane[i];
    }
    return 0;
  }
  // PackBits: a byte count for every row of every channel, then the rows.
  const std::uint64_t table = at;
  // The count table has an entry for every row of every channel, including channels not decoded,
  // so it is skipped whole.
  at += 2 * static_cast<std::uint64_t>(channels) * height;
  if (at > size) return 1;
  for (int c = 0; c < used; ++c) {
    for (int y = 0; y < height; ++y) {
      // The entry for channel c, row y, sits at table + 2 * (c * height + y).
      const std::uint32_t count = ReadBE16(file + table + 2 * (c * static_cast<std::uint64_t>(height) + y));
      if (at + count > size) return 1;
      // Points at this channel's byte in row y; UnpackRow steps four bytes per pixel.
      std::uint8_t* out = argb + static_cast<std::size_t>(y) * width * 4 + kChannelByte[c];
      if (!UnpackRow(file + at, count, out, width)) return 1;
      at += count;
    }
  }
  return 0;
}

}  // namespace tamskGameSDK3rd::Draw
