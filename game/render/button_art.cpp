#include "game/render/button_art.h"

#include <algorithm>
#include <cmath>

#include "game/render/art_pixels.h"
#include "game/render/pixel_ops.h"

namespace table {
namespace {

// Bevel steps of the button face's four 5 x 5 corners, [row][column].
using BevelBlock = int[5][5];
constexpr BevelBlock kTopLeft = {
    {12, 14, 16, 16, 16}, {10, 12, 14, 16, 16}, {8, 10, 9, 10, 12}, {8, 8, 7, 6, 7}, {8, 8, 6, 5, 3}};
constexpr BevelBlock kTopRight = {
    {16, 16, 16, 10, 4}, {16, 16, 10, 4, -2}, {12, 7, 3, -2, -8}, {5, 2, -1, -8, -8}, {1, -1, -6, -8, -8}};
constexpr BevelBlock kBottomLeft = {{8, 6, 8, 1, -1},
                                    {8, 6, 1, -2, -5},
                                    {8, 2, -3, -7, -12},
                                    {2, -4, -10, -16, -16},
                                    {-4, -10, -16, -16, -16}};
constexpr BevelBlock kBottomRight = {{-3, -5, -6, -8, -8},
                                     {-7, -6, -7, -8, -8},
                                     {-12, -10, -9, -10, -8},
                                     {-16, -16, -14, -12, -10},
                                     {-16, -16, -16, -14, -12}};
// Edge ramps in screen order: top rows, left columns, last columns, last rows.
constexpr int kTopRamp[5] = {16, 16, 12, 8, 4};
constexpr int kLeftRamp[5] = {8, 8, 6, 4, 2};
constexpr int kRightRamp[5] = {-2, -4, -6, -8, -8};
constexpr int kBottomRamp[5] = {-4, -8, -12, -16, -16};

// The bevel step at (fx, fy) of a face fw x fh; corners win over ramps, left
// over right, top over bottom.
int ButtonBevel(int fx, int fy, int fw, int fh) {
  const bool top = fy < 5;
  const bool bottom = !top && fy >= fh - 5;
  if (fx < 5) {
    if (top) return kTopLeft[fy][fx];
    if (bottom) return kBottomLeft[fy - (fh - 5)][fx];
    return kLeftRamp[fx];
  }
  if (fx >= fw - 5) {
    const int cx = fx - (fw - 5);
    if (top) return kTopRight[fy][cx];
    if (bottom) return kBottomRight[fy - (fh - 5)][cx];
    return kRightRamp[cx];
  }
  if (top) return kTopRamp[fy];
  if (bottom) return kBottomRamp[fy - (fh - 5)];
  return 0;
}

// Lightens by a positive step, darkens by a negative one.
std::uint32_t BevelStep(std::uint32_t colour, int o) {
  if (o > 0) return MapChannels(colour, [&](int c, int) { return 255 - ((255 - c) * (32 - o) * 8 >> 8); });
  if (o < 0) return MapChannels(colour, [&](int c, int) { return c * (256 + 8 * o) >> 8; });
  return colour;
}

// The pressed look's bevel: light and shadow edges swapped.
std::uint32_t ReversedBevelStep(std::uint32_t colour, int o) {
  if (o > 0) return MapChannels(colour, [&](int c, int) { return c * (32 - o) * 8 >> 8; });
  if (o < 0) return MapChannels(colour, [&](int c, int) { return 255 - ((255 - c) * (256 + 8 * o) >> 8); });
  return colour;
}

std::uint32_t Doubled(std::uint32_t colour) {
  return MapChannels(colour, [](int c, int) { return c >= 128 ? 255 : 2 * c; });
}

// The label's glyph coverage, placed with its top-left corner at (lx, ly).
class LabelCoverage {
 public:
  LabelCoverage(const CLockedPixels& label, int lx, int ly) : label_(label), lx_(lx), ly_(ly) {}

  std::uint32_t At(int x, int y) const {
    const int gx = x - lx_;
    const int gy = y - ly_;
    if (gx < 0 || gy < 0 || gx >= label_.Width() || gy >= label_.Height()) return 0;
    return label_.Row(gy)[gx] >> 24;
  }

  // The opaque face colour c at (x, y) with the label drawn over it: glyphs
  // in the doubled face colour fading to black at their edges, a soft black
  // halo around them.
  std::uint32_t Composite(std::uint32_t c, int x, int y) const {
    constexpr std::uint32_t kBlack = 0xFF000000u;
    const std::uint32_t face = 0xFF000000u | c;
    if (const std::uint32_t g = At(x, y); g != 0)
      return MixPixels(kBlack, 0xFF000000u | Doubled(c), g, 256 - g);
    std::uint32_t halo = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        halo = std::max(halo, At(x + dx, y + dy) * static_cast<std::uint32_t>(kGlowKernel[dy + 2][dx + 2]));
      }
    }
    halo >>= 8;
    return MixPixels(face, kBlack, halo, 256 - halo);
  }

 private:
  const CLockedPixels& label_;
  int lx_;
  int ly_;
};

// The drop shadow's alpha around a button face: a core of alpha 56 and a
// soft edge `margin` pixels wide, round at the corners.
struct DropShadow {
  int margin;
  int right;   // first column of the right edge
  int bottom;  // first row of the bottom edge
  int step;    // alpha units lost per pixel along one edge
  double k;    // squared step, for the corners

  std::uint32_t Alpha(int x, int y) const {
    const int dx = x < margin ? margin - x : x >= right ? x - right + 1 : 0;
    const int dy = y < margin ? margin - y : y >= bottom ? y - bottom + 1 : 0;
    int v = 0;
    if (dx != 0 && dy != 0) {
      v = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy) * k));
    } else if (dx != 0 || dy != 0) {
      v = step * (dx + dy);
    } else {
      return 56;
    }
    return v > 255 ? 0 : static_cast<std::uint32_t>(255 - v) >> 2;
  }
};

}  // namespace

void MakeButtonPlanes(CFastPlane planes[3], CPlaneBase* label, int w, int h, std::uint32_t colourA,
                      std::uint32_t colourB) {
  for (int look = 0; look < 3; ++look) RemakeArtPlane(planes[look], w, h);
  const CLockedPixels glyphs(label, kArtLockAttempts);
  const CLockedPixels normal(&planes[BUTTON_NORMAL], kArtLockAttempts);
  const CLockedPixels hover(&planes[BUTTON_HOVER], kArtLockAttempts);
  const CLockedPixels pressed(&planes[BUTTON_PRESSED], kArtLockAttempts);
  if (!glyphs || !normal || !hover || !pressed) return;

  const int lx = (w - glyphs.Width() - 10) / 2 + 2;
  const int ly = (h - glyphs.Height() - 10) / 2 + 2;
  const LabelCoverage upLabel(glyphs, lx, ly);
  const LabelCoverage downLabel(glyphs, lx, ly + 3);
  const DropShadow upShadow{5, w - 5, h - 5, 51, 51.2 * 51.2};
  const DropShadow downShadow{3, w - 7, h - 7, 85, 65536.0 / 9.0};
  const int fw = w - 10;
  const int fh = h - 10;
  const int diagonal = w * w + h * h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool face = x >= 2 && x < w - 8 && y >= 1 && y < h - 9;
      if (!face) {
        const std::uint32_t up = upShadow.Alpha(x, y) << 24;
        normal.At(x, y) = up;
        hover.At(x, y) = up;
        pressed.At(x, y) = downShadow.Alpha(x, y) << 24;
        continue;
      }
      const int u = ((w - x) * w + (h - y) * h) * 256 / diagonal;
      const std::uint32_t n = BlendColours(colourA, colourB, u);
      const std::uint32_t lit =
          MapChannels(n, [](int c, int channel) { return (c + (channel == 0 ? 600 : 765)) >> 2; });
      const std::uint32_t lifted =
          MapChannels(n, [](int c, int channel) { return (c + (channel == 0 ? 1400 : 1785)) >> 3; });
      const int o = ButtonBevel(x - 2, y - 1, fw, fh);
      normal.At(x, y) = upLabel.Composite(BevelStep(n, o), x, y);
      hover.At(x, y) = upLabel.Composite(BevelStep(lit, o), x, y);
      pressed.At(x, y) = downLabel.Composite(ReversedBevelStep(lifted, o), x, y);
    }
  }
}

void BuildPlatePlane(CFastPlane& plate, CPlaneBase* label, int w, int h, std::uint32_t light,
                     std::uint32_t dark, int edge, int corner) {
  RemakeArtPlane(plate, w, h);
  const CLockedPixels glyphs(label, kArtLockAttempts);
  const CLockedPixels target(&plate, kArtLockAttempts);
  if (!glyphs || !target) return;

  const LabelCoverage caption(glyphs, (w - glyphs.Width()) / 2, (h - glyphs.Height()) / 2 + 2);
  const int diagonal = w * w + h * h;
  // Outside distances in 1/256 pixel, in the order that breaks ties, with
  // their bevel steps: the plate is sunken, dark at the top and left.
  constexpr int kSteps[8] = {4, 16, 12, -8, 8, -12, -16, -4};
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      const int q = (h * (h - i) + w * (w - j)) * 256 / diagonal;
      const std::uint32_t s = BlendColours(light, dark, q);
      const int fromRight = w - 1 - j;
      const int fromBottom = h - 1 - i;
      const int distances[8] = {181 * (corner - j - fromBottom),
                                (edge - fromBottom) * 256,
                                181 * (corner - fromRight - fromBottom),
                                (edge - j) * 256,
                                (edge - fromRight) * 256,
                                181 * (corner - i - j),
                                (edge - i) * 256,
                                181 * (corner - fromRight - i)};
      int a = 0;
      int step = 0;
      for (int d = 0; d < 8; ++d) {
        if (distances[d] > a) {
          a = distances[d];
          step = kSteps[d];
        }
      }
      std::uint32_t& pixel = target.At(j, i);
      if (a > (edge + 1) * 256) {
        pixel = 0;
      } else if (a > edge * 256) {
        pixel = static_cast<std::uint32_t>(a - edge * 256 - 1) << 24 | BevelStep(s, step);
      } else {
        pixel = caption.Composite(a > 0 ? BevelStep(s, step) : s, j, i);
      }
    }
  }
}

}  // namespace table
