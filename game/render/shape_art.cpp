#include "game/render/shape_art.h"

#include <algorithm>
#include <cmath>

#include "game/render/art_pixels.h"

namespace table {

void BuildArrowPlane(CFastPlane& plane, int w, int h, std::uint32_t fill, std::uint32_t rim) {
  if (w < 1 || h < 1) return;
  RemakeArtPlane(plane, w, h);
  const CLockedPixels target(&plane, kArtLockAttempts);
  if (!target) return;

  const int k = 1024 / std::min(w, h);
  const int hw = w / 2;
  const int hh = h / 2;
  const int q = w / 4;
  // The colour `depth` / 256 pixels inside the edge: the rim at the edge,
  // reaching the fill a quarter of the smaller side inside along a square.
  const auto colourAt = [&](int depth) {
    const int t = std::min(depth * k / 256, 256);
    const int u = 256 - t;
    const int weight = u * u / 256;
    return 0xFF000000u | BlendColours(rim, fill, weight);
  };
  const auto rimWithAlpha = [&](int alpha) {
    return static_cast<std::uint32_t>(std::min(alpha, 255)) << 24 | rim;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int mc = x < hw ? x : w - 1 - x;  // the arrow is mirror-symmetric
      std::uint32_t& pixel = target.At(x, y);
      if (y < hh) {
        // The head: 45-degree sides.
        const int diag = 181 * (mc + y - hw);
        if (diag < 0) {
          pixel = 0;
        } else if (diag == 0) {
          pixel = rimWithAlpha(128);
        } else {
          // Its underside counts only beside the shaft; the inner corner
          // where head and shaft meet is a distance to a point.
          const int underside = (hh - y) * 256 + (mc > q ? 65536 : 0);
          const int corner = static_cast<int>(
              256 * std::sqrt(static_cast<double>((q - mc) * (q - mc) + (hh - y) * (hh - y))));
          pixel = colourAt(std::min({diag, 65536, underside, corner}));
        }
        continue;
      }
      // The shaft, half as wide as the picture, its sides darker toward the foot.
      const int a = (y - hh) * 256 / hh;
      const int side = (mc - q) * 256;
      if (side < 0) {
        pixel = 0;
      } else if (side == 0) {
        pixel = rimWithAlpha(a);
      } else {
        pixel = colourAt(std::min({side - a, 65536, (h - 1 - y) * 256}));
      }
    }
  }
}

void BuildBalloonBase(CFastPlane& base, CFastPlane& under, int w, int h) {
  RemakeArtPlane(base, w, h);
  const CLockedPixels tail(&under, kArtLockAttempts);
  const CLockedPixels target(&base, kArtLockAttempts);
  if (!tail || !target) return;

  const int sw = tail.Width();
  const int sh = tail.Height();
  const int off = (w - sw) / 2;
  const int quarter = w / 4;
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = target.Row(y);
    if (y < sh) {
      std::fill(row, row + w, 0u);
    } else if (y >= h - sh) {
      const std::uint32_t* tailRow = tail.Row(y - (h - sh));
      for (int x = 0; x < w; ++x) row[x] = x >= off && x < off + sw ? tailRow[x - off] : 0u;
    } else {
      // The strip: white bands of four rows around a black one, each kept
      // apart from it by a transparent row.
      const bool gap = y == sh + 4 || y == h - sh - 5;
      const std::uint32_t colour = y < sh + 4 || y > h - sh - 5 ? 0xFFFFFFu : 0u;
      for (int x = 0; x < w; ++x) {
        std::uint32_t alpha = 255;
        if (gap) {
          alpha = 0;
        } else if (x < quarter) {
          alpha = static_cast<std::uint32_t>(x / (w * 0.25) * 255 + 0.5);
        } else if (x >= w - quarter) {
          alpha = static_cast<std::uint32_t>((w - 1 - x) / (w * 0.25) * 255 + 0.5);
        }
        row[x] = alpha << 24 | colour;
      }
    }
  }
}

}  // namespace table
