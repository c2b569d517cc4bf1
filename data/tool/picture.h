// Picture: an RGBA picture in memory that the data tool draws into, pixel
// by pixel, with soft (antialiased) edges, and writes as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data {

// 0xAARRGGBB, not premultiplied.
using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
  return 0xFF000000u | static_cast<Colour>(r) << 16 | static_cast<Colour>(g) << 8 | static_cast<Colour>(b);
}
constexpr Colour WithAlpha(Colour c, int alpha) { return (c & 0x00FFFFFFu) | static_cast<Colour>(alpha) << 24; }
// The colour a fraction t (0..1) of the way from a to b, alpha too.
Colour Mix(Colour a, Colour b, double t);

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Colour fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Colour At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  Colour& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Lays `colour` over pixel (x, y) at `coverage` (0..1) of its alpha;
  // pixels outside the picture are left alone.
  void Blend(int x, int y, Colour colour, double coverage = 1.0);
  void FillRect(int x, int y, int w, int h, Colour colour);
  // A rectangle with corners rounded by `radius`, edges antialiased.
  void FillRoundRect(double x, double y, double w, double h, double radius, Colour colour);
  void FillEllipse(double cx, double cy, double rx, double ry, Colour colour);
  // A ring between the radii.
  void FillRing(double cx, double cy, double outer, double inner, Colour colour);
  // Every pixel of the rectangle shaded from `top` to `bottom`, replacing it.
  void VerticalGradient(int x, int y, int w, int h, Colour top, Colour bottom);
  // A straight stroke from (x0, y0) to (x1, y1), `width` wide with round ends.
  void Line(double x0, double y0, double x1, double y1, double width, Colour colour);
  // `source` laid over this picture with its top left at (x, y).
  void Draw(const Picture& source, int x, int y, double opacity = 1.0);

  // The picture resampled to w x h by averaging the area each pixel covers.
  Picture Scaled(int w, int h) const;
  // The w x h part at (x, y).
  Picture Cropped(int x, int y, int w, int h) const;
  // Each pixel's colour mapped through `map`, alpha kept.
  template <typename Map>
  void Recolour(Map map) {
    for (Colour& pixel : pixels_) pixel = (pixel & 0xFF000000u) | (map(pixel) & 0x00FFFFFFu);
  }

  // The PNG file's bytes.
  std::vector<std::uint8_t> EncodePng() const;
  // Reads a PNG file; an empty picture when it cannot be read.
  static Picture DecodePng(const std::vector<std::uint8_t>& bytes);

 private:
  // Coverage of pixel (x, y) by a shape given as a signed distance
  // (negative inside), sampled at the pixel centre over one pixel.
  template <typename Distance>
  void FillShape(int x0, int y0, int x1, int y1, Colour colour, Distance distance);

  int width_ = 0;
  int height_ = 0;
  std::vector<Colour> pixels_;
};

}  // namespace data
