// The BMP files of the image loader: recognising one, checking that its
// header, colour table and rows lie inside the file, decoding the 16 and
// 24-bit uncompressed kinds, and the 24-bit layout that surfaces save in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sdk/draw/surface_info.h"

namespace tamskGameSDK3rd::Draw {

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpInfoHeaderSize = 40;

// More than 53 bytes, beginning with "BM".
bool IsBmpFile(const std::uint8_t* file, std::size_t size);

// The parts of a BMP that the loader reads, each checked against the file.
struct BmpView {
  const std::uint8_t* info = nullptr;  // the info header, with its colour table
  const std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;  // positive; topDown tells the row order
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = 0;
  std::int64_t rowSize = 0;
};

// The view of a recognised BMP whose header, colour table and (for the
// uncompressed kinds) rows lie inside the file and whose size is allowed;
// false otherwise.
bool ReadBmp(const std::uint8_t* file, std::size_t size, BmpView* view);

// 0 decoded; 2 compressed; 3 a bit count other than 16 or 24; 1 when the
// surface cannot hold the picture.
int DecodeBmp(const BmpView& view, CSurfaceInfo& surface);

// A 24-bit bottom-up BMP of the size with its headers filled in and its rows
// zero; BmpRow24 finds row y counted from the top.
std::vector<std::uint8_t> MakeBmp24(int width, int height);
std::uint8_t* BmpRow24(std::vector<std::uint8_t>& bmp, int width, int height, int y);

}  // namespace tamskGameSDK3rd::Draw
