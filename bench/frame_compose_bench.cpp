// A synthetic frame of the table screen's kind, composed on a 1024 x 768
// ARGB8888 plane through the workers and copied out to the display's
// XRGB8888 plane: the background copied whole, 200 sprites of 64 x 64 with
// opaque, transparent and partly transparent pixels (per-pixel alpha), 50
// colour-keyed text planes, 20 filled rectangles, then the copy out. pixman
// does the same work in the same run: SRC for the copies, OVER of the
// premultiplied sprites and of the text planes (key pixels made transparent),
// and pixman_fill for the rectangles.
// Counters: ms and pixman_ms are the fastest runs of the whole frame,
// vs_pixman ours over pixman's, vs_goal ours over the 4 ms goal; each part
// has <part>_ms and <part>_vs_pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/fastest_runs.h"
#include "sdk/draw/blt_command.h"
#include "sdk/draw/effects/blt_workers.h"
#include "sdk/draw/effects/effect_workers.h"
#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;
using kv_bench::FastestRuns;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::uint32_t kTextKey = 0x000000;

// Unpremultiplied ARGB8888 pixels with the plane that describes them, and
// their premultiplied copy as a pixman image.
struct Picture {
  Picture(int w, int h, SurfaceType type, const std::function<std::uint32_t(int, int)>& colour)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h), premultiplied(pixels.size()) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        pixels[static_cast<std::size_t>(y) * w + x] = colour(x, y);
      }
    }
    const SIZE size{w, h};
    surface.Init(reinterpret_cast<std::uint8_t*>(pixels.data()), w * 4, &size, type);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const std::uint32_t p = pixels[i];
      const std::uint32_t a = p >> 24;
      const auto scale = [&](int shift) { return ((p >> shift & 0xFF) * a + 127) / 255 << shift; };
      premultiplied[i] = a << 24 | scale(16) | scale(8) | scale(0);
    }
    image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, premultiplied.data(), w * 4);
  }
  ~Picture() { pixman_image_unref(image); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width, height;
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint32_t> premultiplied;
  CSurfaceInfo surface;
  pixman_image_t* image;
};

// A round sprite: opaque inside, a soft rim, transparent corners.
std::uint32_t Sprite(int x, int y) {
  const int dx = 2 * x - 63;
  const int dy = 2 * y - 63;
  const int r = dx * dx + dy * dy;
  const std::uint32_t alpha = r < 48 * 48 ? 255
                              : r < 64 * 64
                                  ? static_cast<std::uint32_t>(64 * 64 - r) * 255 / (64 * 64 - 48 * 48)
                                  : 0;
  return alpha << 24 | static_cast<std::uint32_t>(x * 4) << 16 | static_cast<std::uint32_t>(y * 4) << 8 |
         0x60;
}

// A text line: white strokes on the key colour.
std::uint32_t Text(int x, int y) {
  const bool stroke = y > 3 && y < 17 && (x % 11 < 2 || y % 7 == 0);
  return stroke ? 0xFFFFFFFFu : 0xFF000000u | kTextKey;
}

struct At {
  int x, y;
};

class SyntheticFrame {
 public:
  SyntheticFrame()
      : background_(kWidth, kHeight, ST_ARGB8888,
                    [](int x, int y) { return 0xFF1E6432u + static_cast<std::uint32_t>((x ^ y) & 7); }),
        composed_(kWidth, kHeight, ST_ARGB8888, [](int, int) { return 0u; }),
        display_(kWidth, kHeight, ST_XRGB8888, [](int, int) { return 0u; }),
        sprite_(64, 64, ST_ARGB8888, Sprite),
        text_(160, 20, ST_ARGB8888, Text) {
    text_.surface.colorKey = kTextKey;
    // Text planes come keyed: pixman sees their key pixels as transparent.
    for (std::size_t i = 0; i < text_.pixels.size(); ++i) {
      if ((text_.pixels[i] & 0xFFFFFF) == kTextKey) text_.premultiplied[i] = 0;
    }
    std::mt19937 random(11);
    const auto within = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
    for (int i = 0; i < 200; ++i) sprites_.push_back({within(kWidth - 32) - 16, within(kHeight - 32) - 16});
    for (int i = 0; i < 50; ++i) texts_.push_back({within(kWidth - 80), within(kHeight - 10)});
    for (int i = 0; i < 20; ++i) {
      const int x = within(kWidth - 100);
      const int y = within(kHeight - 60);
      fills_.push_back({x, y, x + 40 + within(60), y + 20 + within(40)});
    }
  }

  // Each part of the frame, ours and pixman's.
  struct Part {
    std::string name;
    std::function<void()> ours;
    std::function<void()> pixmans;
  };

  std::vector<Part> Parts() {
    const auto copy = [](Picture& from, Picture& onto) {
      const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
      onto.surface.Blt({BLT_COPY, &from.surface, &info, nullptr});
    };
    const auto pixmanCopy = [](Picture& from, pixman_image_t* onto) {
      pixman_image_composite32(PIXMAN_OP_SRC, from.image, nullptr, onto, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    };
    const auto drawn = [this](Picture& picture, BltKind kind, const std::vector<At>& places) {
      for (const At& at : places) {
        const POINT point{at.x, at.y};
        const BltInfo info{&point, nullptr, nullptr, nullptr, BP_LEFT_TOP};
        composed_.surface.Blt({kind, &picture.surface, &info, nullptr});
      }
    };
    const auto pixmanOver = [this](Picture& picture, const std::vector<At>& places) {
      for (const At& at : places) {
        pixman_image_composite32(PIXMAN_OP_OVER, picture.image, nullptr, composed_.image, 0, 0, 0, 0, at.x,
                                 at.y, picture.width, picture.height);
      }
    };
    return {
        {"background", [=, this] { copy(background_, composed_); },
         [=, this] { pixmanCopy(background_, composed_.image); }},
        {"sprites", [=, this] { drawn(sprite_, BLT_ALPHA, sprites_); },
         [=, this] { pixmanOver(sprite_, sprites_); }},
        {"texts", [=, this] { drawn(text_, BLT_COLORKEY, texts_); },
         [=, this] { pixmanOver(text_, texts_); }},
        {"fills",
         [this] {
           for (const RECT& r : fills_) {
             composed_.surface.fillColor = 0x203040u + static_cast<std::uint32_t>(r.left);
             composed_.surface.Effect(EFFECT_CLEAR, &r, nullptr);
           }
         },
         [this] {
           for (const RECT& r : fills_) {
             pixman_fill(composed_.premultiplied.data(), kWidth, 32, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, 0xFF203040u + static_cast<std::uint32_t>(r.left));
           }
         }},
        {"copy_out", [=, this] { copy(composed_, display_); },
         [=, this] { pixmanCopy(composed_, display_.image); }},
    };
  }

 private:
  Picture background_;
  Picture composed_;  // ours in pixels, pixman's in premultiplied
  Picture display_;
  Picture sprite_;
  Picture text_;
  std::vector<At> sprites_;
  std::vector<At> texts_;
  std::vector<RECT> fills_;
};

void BM_SyntheticFrame(benchmark::State& state) {
  InstallBltWorkers();
  InstallEffectWorkers();
  SyntheticFrame frame;
  const std::vector<SyntheticFrame::Part> parts = frame.Parts();
  const auto ours = [&] {
    for (const auto& part : parts) part.ours();
  };
  const auto pixmans = [&] {
    for (const auto& part : parts) part.pixmans();
  };
  for (auto _ : state) {
    ours();
    benchmark::ClobberMemory();
  }
  const auto [o, p] = FastestRuns(ours, pixmans);
  state.counters["ms"] = o * 1e3;
  state.counters["pixman_ms"] = p * 1e3;
  state.counters["vs_pixman"] = o / p;
  state.counters["vs_goal"] = o * 1e3 / 4.0;
  for (const auto& part : parts) {
    const auto [po, pp] = FastestRuns(part.ours, part.pixmans);
    state.counters[part.name + "_ms"] = po * 1e3;
    state.counters[part.name + "_vs_pixman"] = po / pp;
  }
}
BENCHMARK(BM_SyntheticFrame)->Unit(benchmark::kMillisecond);

}  // namespace
