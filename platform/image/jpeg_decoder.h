// JPEG pictures decoded from memory with libjpeg-turbo, held to bounds that
// a small hostile file cannot push past: the picture's size is checked from
// its header before any pixel buffer exists, the decoder's own buffers are
// capped, and a file of more than kMaxJpegScans scans is refused (each scan
// of a progressive picture walks the whole picture again, so a few bytes
// per scan would otherwise buy seconds of work): its markers are walked and
// its scans counted before decoding, and the decoder's progress monitor
// stops any scan past the limit that the walk missed. A file whose markers
// break off, and every libjpeg error and warning (damaged or missing data),
// end the decode with a refusal; nothing aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform {

inline constexpr int kMaxJpegScans = 100;

// The most the decoder may hold in its own buffers: a progressive picture
// keeps every coefficient of the picture, two bytes each, which for the
// largest allowed picture in 4:2:0 colour is 48 MiB.
inline constexpr long kMaxJpegDecoderMemory = 48L << 20;

enum class JpegOutcome {
  kDecoded,
  kDamaged,       // not a JPEG libjpeg can read whole, or the decoder's memory cap was reached
  kTooLarge,      // a side or the pixel count is over the limits
  kTooManyScans,  // more than kMaxJpegScans scans
};

struct JpegPixels {
  int width = 0;
  int height = 0;
  // R, G, B bytes, rows top to bottom with no padding; from std::malloc.
  std::unique_ptr<std::uint8_t, void (*)(void*)> rgb{nullptr, std::free};
};

// Decodes the bytes when the picture is 1..max_side pixels each way and at
// most max_pixels in all; the pixels are set only for kDecoded.
JpegOutcome DecodeJpeg(const std::uint8_t* data, std::size_t size, int max_side, long long max_pixels,
                       JpegPixels* pixels);

}  // namespace platform
