/*
 * Pictures are flat vectors of non-premultiplied 0xAARRGGBB pixels, stored row after row. Drawing
 * goes through Blend, which lays a colour over a pixel by the over rule. The soft shapes are
 * signed distance functions that FillShape turns into per-pixel coverage for Blend. Scaling,
 * cropping and PNG conversion build new pictures or byte buffers from the pixels.
 */
#include "data/tool/picture.h"

#include <algorithm>
#include <cmath>

#include "platform/image/png_decoder.h"
#include "platform/image/png_encoder.h"

namespace data {
namespace {

int Channel(Colour c, int shift) { return static_cast<int>(c >> shift & 0xFF); }

}  // namespace

Colour Mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  Colour out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double v = Channel(a, shift) + (Channel(b, shift) - Channel(a, shift)) * t;
    // Each channel is rounded separately: going from 0 to 255 at t = 0.5 gives 127.5, which rounds
    // to 128.
    out |= static_cast<Colour>(std::lround(v)) << shift;
  }
  return out;
}

Picture::Picture(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Picture::Blend(int x, int y, Colour colour, double coverage) {
  // Pixels out of range and coverage of zero or less are ignored; coverage above 1 is clamped to 1
  // below.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  const double a = Channel(colour, 24) / 255.0 * std::min(coverage, 1.0);
  Colour& dst = At(x, y);
  const double da = Channel(dst, 24) / 255.0;
  // This is source-over with straight alpha: a source at alpha 0.5 over an opaque pixel gives
  // alpha 1, with each channel the average of the two.
  const double oa = a + da * (1 - a);
  // Two transparent inputs give alpha 0; the pixel is then left as it was, which also avoids
  // dividing by zero.
  if (oa <= 0) return;
  Colour out = static_cast<Colour>(std::lround(oa * 255)) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const double v = (Channel(colour, shift) * a + Channel(dst, shift) * da * (1 - a)) / oa;
    out |= static_cast<Colour>(std::clamp(std::lround(v), 0L, 255L)) << shift;
  }
  dst = out;
}

void Picture::FillRect(int x, int y, int w, int h, Colour colour) {
  for (int py = std::max(y, 0); py < std::min(y + h, height_); ++py) {
    for (int px = std::max(x, 0); px < std::min(x + w, width_); ++px) Blend(px, py, colour);
  }
}

template <typename Distance>
void Picture::FillShape(int x0, int y0, int x1, int y1, Colour colour, Distance distance) {
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y) {
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
      // Coverage falls linearly across the edge: a distance of -0.5 (half a pixel inside) gives 1,
      // 0 gives 0.5, and +0.5 gives 0.
      Blend(x, y, colour, std::clamp(0.5 - distance(x + 0.5, y + 0.5), 0.0, 1.0));
    }
  }
}

void Picture::FillRoundRect(double x, double y, double w, double h, double radius, Colour colour) {
  const double cx = x + w / 2, cy = y + h / 2;
  const double hx = w / 2 - radius, hy = h / 2 - radius;
  // The box is widened by a pixel each way so that the soft fringe just outside the shape is
  // reached.
  FillShape(static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 1,
            static_cast<int>(y + h) + 1, colour, [&](double px, double py) {
              const double dx = std::max(std::abs(px - cx) - hx, 0.0);
              const double dy = std::max(std::abs(py - cy) - hy, 0.0);
              const double outside = std::hypot(dx, dy);
              const double inside = std::min(std::max(std::abs(px - cx) - hx, std::abs(py - cy) - hy), 0.0);
              return outside + inside - radius;
            });
}

void Picture::FillEllipse(double cx, double cy, double rx, double ry, Colour colour) {
  FillShape(static_cast<int>(cx - rx) - 1, static_cast<int>(cy - ry) - 1, static_cast<int>(cx + rx) + 1,
            static_cast<int>(cy + ry) + 1, colour, [&](double px, double py) {
              const double nx = (px - cx) / rx, ny = (py - cy) / ry;
              // This is not an exact ellipse distance: the normalised radius minus 1 is scaled by
              // the shorter radius, which is exact only for a circle.
              return (std::hypot(nx, ny) - 1) * std::min(rx, ry);
            });
}

void Picture::FillRing(double cx, double cy, double outer, double inner, Colour colour) {
  FillShape(static_cast<int>(cx - outer) - 1, static_cast<int>(cy - outer) - 1, static_cast<int>(cx + outer) + 1,
            static_cast<int>(cy + outer) + 1, colour, [&](double px, double py) {
              const double r = std::hypot(px - cx, py - cy);
              // The distance is negative only between the two radii, so the area inside `inner`
              // stays clear.
              return std::max(r - outer, inner - r);
            });
}

void Picture::Line(double x0, double y0, double x1, double y1, double width, Colour colour) {
  const double half = width / 2;
  FillShape(static_cast<int>(std::min(x0, x1) - half) - 1, static_cast<int>(std::min(y0, y1) - half) - 1,
            static_cast<int>(std::max(x0, x1) + half) + 1, static_cast<int>(std::max(y0, y1) + half) + 1, colour,
            [&](double px, double py) {
              const double dx = x1 - x0, dy = y1 - y0;
              const double length2 = dx * dx + dy * dy;
              // t projects the pixel onto the segment, clamped to its ends, which gives round
              // caps; a line of zero length becomes a dot of radius `half`.
              const double t = length2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0) : 0;
              return std::hypot(px - x0 - t * dx, py - y0 - t * dy) - half;
            });
}

void Picture::VerticalGradient(int x, int y, int w, int h, Colour top, Colour bottom) {
  for (int py = std::max(y, 0); py < std::min(y + h, height_); ++py) {
    // t is measured from the rectangle's own top, so rows clipped off above still shift the
    // shading; an h of 1 takes `top`.
    const Colour c = Mix(top, bottom, h > 1 ? static_cast<double>(py - y) / (h - 1) : 0);
    for (int px = std::max(x, 0); px < std::min(x + w, width_); ++px) At(px, py) = c;
  }
}

void Picture::Draw(const Picture& source, int x, int y, double opacity) {
  for (int sy = 0; sy < source.height_; ++sy) {
    for (int sx = 0; sx < source.width_; ++sx) Blend(x + sx, y + sy, source.At(sx, sy), opacity);
  }
}

Picture Picture::Scaled(int w, int h) const {
  Picture out(w, h);
  // fx and fy are source pixels per output pixel. Halving a picture 4 wide gives fx = 2, so output
  // pixel 0 averages source pixels 0 and 1 at weight 1 each.
  const double fx = static_cast<double>(width_) / w, fy = static_cast<double>(height_) / h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Premultiplied sums over the covered area, weighted by overlap.
      double sum[4] = {0, 0, 0, 0}, weight = 0;
      const double left = x * fx, right = (x + 1) * fx, top = y * fy, bottom = (y + 1) * fy;
      for (int sy = static_cast<int>(top); sy < std::min(static_cast<int>(std::ceil(bottom)), height_); ++sy) {
        const double wy = std::min<double>(sy + 1, bottom) - std::max<double>(sy, top);
        for (int sx = static_cast<int>(left); sx < std::min(static_cast<int>(std::ceil(right)), width_); ++sx) {
          const double wx = std::min<double>(sx + 1, right) - std::max<double>(sx, left);
          const Colour c = At(sx, sy);
          const double a = Channel(c, 24) / 255.0 * wx * wy;
          sum[0] += Channel(c, 0) * a, sum[1] += Channel(c, 8) * a, sum[2] += Channel(c, 16) * a;
          sum[3] += a, weight += wx * wy;
        }
      }
      if (sum[3] <= 0 || weight <= 0) continue;
      // Alpha is the mean alpha over the area and colour is the alpha-weighted mean, so
      // transparent pixels lend no colour; an area with no alpha stays 0.
      Colour c = static_cast<Colour>(std::lround(sum[3] / weight * 255)) << 24;
      for (int i = 0; i < 3; ++i) c |= static_cast<Colour>(std::clamp(std::lround(sum[i] / sum[3]), 0L, 255L)) << (8 * i);
      out.At(x, y) = c;
    }
  }
  return out;
}

Picture Picture::Cropped(int x, int y, int w, int h) const {
  Picture out(w, h);
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      if (x + px >= 0 && y + py >= 0 && x + px < width_ && y + py < height_) out.At(px, py) = At(x + px, y + py);
    }
  }
  return out;
}

std::vector<std::uint8_t> Picture::EncodePng() const {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(pixels_.size() * 4);
  for (const Colour c : pixels_) {
    // Fully transparent pixels carry no colour, so equal pictures give equal files.
    const Colour p = (c >> 24) == 0 ? 0 : c;
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
  }
  return platform::EncodePngRgba(width_, height_, rgba.data());
}

Picture Picture::DecodePng(const std::vector<std::uint8_t>& bytes) {
  int w = 0, h = 0;
  // The size is read first so the buffer can be allocated; a size that cannot be read, or is not
  // positive, gives an empty picture.
  if (!platform::ReadPngSize(bytes.data(), bytes.size(), &w, &h) || w <= 0 || h <= 0) return {};
  Picture out(w, h);
  // The decoder writes straight into the pixel vector in BGRA byte order with a row stride of w *
  // 4 bytes; on a little-endian machine those bytes read as 0xAARRGGBB.
  if (!platform::DecodePng(bytes.data(), bytes.size(), w, h, platform::PngPixelOrder::kBgra,
                           reinterpret_cast<std::uint8_t*>(out.pixels_.data()), static_cast<std::ptrdiff_t>(w) * 4)) {
    return {};
  }
  return out;
}

}  // namespace data
