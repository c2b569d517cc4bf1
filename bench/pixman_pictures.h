// The planes of a benchmark as pixman images, for the pixman yardsticks of
// the sprite renderer: pixman reads premultiplied alpha, so each plane is
// converted once and kept. A 32-bit plane without alpha is opaque except
// for its colour key, which becomes transparent.
#pragma once

#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "sdk/draw/planes/fast_plane.h"

namespace kv_bench {

class PixmanPictures {
 public:
  PixmanPictures() = default;
  PixmanPictures(const PixmanPictures&) = delete;
  PixmanPictures& operator=(const PixmanPictures&) = delete;
  ~PixmanPictures() {
    for (auto& [plane, image] : images_) pixman_image_unref(image);
  }

  pixman_image_t* Wrap(tamskGameSDK3rd::Draw::CFastPlane* plane) {
    pixman_image_t*& image = images_[plane];
    if (image != nullptr) return image;
    const tamskGameSDK3rd::Draw::CSurfaceInfo* s = plane->GetSurfaceInfo();
    const bool alpha = s->type == tamskGameSDK3rd::Draw::ST_ARGB8888;
    const std::uint32_t key = plane->GetColorKey() & 0xFFFFFF;
    std::vector<std::uint32_t>& pixels = premultiplied_[plane];
    pixels.resize(static_cast<std::size_t>(s->width) * s->height);
    for (int y = 0; y < s->height; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(s->pixels + static_cast<std::ptrdiff_t>(y) * s->pitch);
      for (int x = 0; x < s->width; ++x) {
        const std::uint32_t p = alpha ? row[x] : (row[x] & 0xFFFFFF) == key ? 0 : row[x] | 0xFF000000u;
        const std::uint32_t a = p >> 24;
        const auto scale = [&](int shift) { return ((p >> shift & 0xFF) * a + 127) / 255 << shift; };
        pixels[static_cast<std::size_t>(y) * s->width + x] = a << 24 | scale(16) | scale(8) | scale(0);
      }
    }
    image = pixman_image_create_bits(PIXMAN_a8r8g8b8, s->width, s->height, pixels.data(), s->width * 4);
    return image;
  }

 private:
  std::map<tamskGameSDK3rd::Draw::CFastPlane*, pixman_image_t*> images_;
  std::map<tamskGameSDK3rd::Draw::CFastPlane*, std::vector<std::uint32_t>> premultiplied_;
};

// Makes `source`, a w x h picture, draw centred on (x, y), turned
// counter-clockwise on screen by angle / 1024 of a turn and shifted by
// (subX, subY) / 65536 of a pixel, sampled bilinearly.
inline void TurnAbout(pixman_image_t* source, int w, int h, int x, int y, int angle, int subX, int subY) {
  const double theta = 2 * std::numbers::pi * angle / 1024;
  pixman_f_transform_t screenToSource;
  pixman_f_transform_init_translate(&screenToSource, -x, -y);
  pixman_f_transform_rotate(&screenToSource, nullptr, std::cos(theta), std::sin(theta));
  pixman_f_transform_translate(&screenToSource, nullptr, w / 2 + subX / 65536.0, h / 2 + subY / 65536.0);
  pixman_transform_t transform;
  pixman_transform_from_pixman_f_transform(&transform, &screenToSource);
  pixman_image_set_transform(source, &transform);
  pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

}  // namespace kv_bench
