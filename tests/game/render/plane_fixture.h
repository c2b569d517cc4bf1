// Small ARGB8888 memory planes for the table tests: made filled or pixel by
// pixel, read back, and summarised by a CRC-32 of their pixels in row order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "game/render/locked_pixels.h"
#include "sdk/draw/planes/drawing_workers.h"
#include "sdk/draw/planes/fast_plane.h"

namespace table::testing {

using tamskGameSDK3rd::Draw::CFastPlane;

// The pixel workers that plane blits and fills go through, installed as a
// display would install them.
class PlaneTest : public ::testing::Test {
 protected:
  void SetUp() override { tamskGameSDK3rd::Draw::InstallDrawingWorkers(); }
};

inline std::uint32_t& PixelAt(CFastPlane& plane, int x, int y) {
  auto* surface = plane.GetSurfaceInfo();
  return reinterpret_cast<std::uint32_t*>(surface->pixels +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch)[x];
}

// A w x h plane whose pixel (x, y) is colour(x, y).
inline std::unique_ptr<CFastPlane> MakePlane(int w, int h,
                                             const std::function<std::uint32_t(int, int)>& colour) {
  auto plane = std::make_unique<CFastPlane>(nullptr);
  EXPECT_EQ(plane->CreateDIB(w, h, tamskGameSDK3rd::Draw::ST_ARGB8888), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) PixelAt(*plane, x, y) = colour(x, y);
  }
  return plane;
}

inline std::unique_ptr<CFastPlane> MakeFilledPlane(int w, int h, std::uint32_t colour) {
  return MakePlane(w, h, [colour](int, int) { return colour; });
}

// CRC-32 (the zlib polynomial) of the plane's pixels, each as four bytes
// B, G, R, A, rows top to bottom.
inline std::uint32_t PlaneCrc(CFastPlane& plane) {
  int w = 0;
  int h = 0;
  if (plane.GetSize(&w, &h) != 0) return 0;
  std::uint32_t crc = 0xFFFFFFFFu;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t pixel = PixelAt(plane, x, y);
      for (int byte = 0; byte < 4; ++byte) {
        crc ^= pixel >> (8 * byte) & 0xFF;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
      }
    }
  }
  return ~crc;
}

}  // namespace table::testing
