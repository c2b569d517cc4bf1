// The sprite renderer on a synthetic table screen at 1024 x 768: a 768 x 768
// table picture and a side panel as background; 136 wall tiles as rotated
// image sprites with near and far shadows and sub-pixel offsets; 14 hand
// tiles, 24 river tiles, 80 text planes and a 512 x 512 faded panel.
// - a full redraw: the whole screen recomposed into the display's XRGB8888
//   back plane;
// - an animation frame: one tile flying across the table and two hand tiles
//   sliding, only their areas recomposed.
// Each is timed in the same run as the nearest pixman work: the background
// copied and every sprite composited OVER (the rotated and sub-pixel ones
// through a bilinear transform), over the whole screen or clipped to the
// same dirty areas. Plain pixman draws no shadows; shadowed pixman also
// draws, before the sprites, a hard shadow under each shadowed image: a
// translucent black rectangle of its bounds, 4 pixels down and right.
// Counters: ms, pixman_ms and pixman_shadowed_ms are the fastest runs,
// vs_pixman and vs_pixman_shadowed ours over pixman's, vs_goal ours over the
// goal (16 ms for a full redraw, 4 ms for an animation frame).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/fastest_runs.h"
#include "bench/pixman_pictures.h"
#include "game/render/dirty_grid.h"
#include "game/render/sprite_bounds.h"
#include "game/render/sprite_renderer.h"
#include "sdk/draw/blt_command.h"
#include "sdk/draw/planes/drawing_workers.h"

namespace {

using namespace tamskGameSDK3rd::Draw;
using kv_bench::FastestRuns;
using kv_bench::PixmanPictures;
using table::CSpriteRenderer;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

std::unique_ptr<CFastPlane> MakePlane(int w, int h, SurfaceType type,
                                      std::uint32_t (*colour)(int, int, int, int)) {
  auto plane = std::make_unique<CFastPlane>(nullptr);
  plane->CreateDIB(w, h, type);
  CSurfaceInfo* surface = plane->GetSurfaceInfo();
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(surface->pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) row[x] = colour(x, y, w, h);
  }
  return plane;
}

// A tile face: opaque with a soft one-pixel rim and some marks.
std::uint32_t TileFace(int x, int y, int w, int h) {
  if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return 0x80F0F0E0;
  return 0xFFF4F0E4u - static_cast<std::uint32_t>(((x * 7 + y * 3) % 11 == 0) * 0x404040);
}

// Text-like coverage: strokes with soft edges on transparent white.
std::uint32_t Caption(int x, int y, int, int h) {
  const bool stroke = y > 2 && y < h - 3 && (x % 9 < 2 || y % 6 == 0);
  const bool edge = y > 1 && y < h - 2 && x % 9 == 2;
  return stroke ? 0xFFFFFFFFu : edge ? 0x60FFFFFFu : 0x00FFFFFFu;
}

std::uint32_t Felt(int x, int y, int, int) { return 0xFF1E6432u + static_cast<std::uint32_t>((x ^ y) & 7); }
std::uint32_t Panel(int x, int y, int, int) {
  return 0xFF202830u + static_cast<std::uint32_t>((y / 16 + x / 64) % 3);
}
std::uint32_t Shade(int, int, int, int) { return 0x80101018u; }

struct Image {
  CFastPlane* plane;
  int x, y, angle, z, shadow, subX, subY;
};
struct Flat {
  CFastPlane* plane;
  int x, y, z;
};

// The table screen's sprites, and the changes of one animation frame.
class TableScene {
 public:
  TableScene()
      : table_(MakePlane(768, 768, ST_ARGB8888, Felt)),
        side_(MakePlane(256, 768, ST_ARGB8888, Panel)),
        wallTile_(MakePlane(24, 32, ST_ARGB8888, TileFace)),
        handTile_(MakePlane(40, 56, ST_ARGB8888, TileFace)),
        riverTile_(MakePlane(30, 40, ST_ARGB8888, TileFace)),
        caption_(MakePlane(96, 16, ST_ARGB8888, Caption)),
        faded_(MakePlane(512, 512, ST_ARGB8888, Shade)) {
    std::mt19937 random(7);
    const auto sub = [&] { return static_cast<int>(random() & 0xFFFF); };
    // Four walls of 17 stacks of two, one per side of the table, turned to face it.
    for (int side = 0; side < 4; ++side) {
      for (int stack = 0; stack < 17; ++stack) {
        for (int level = 0; level < 2; ++level) {
          const int along = 180 + stack * 24;
          const int across = 130 - level * 6;
          const int positions[4][2] = {
              {along, 768 - across}, {768 - across, 768 - along}, {768 - along, across}, {across, along}};
          images_.push_back({wallTile_.get(), positions[side][0], positions[side][1], side * 256, 2 + level,
                             level == 0 ? table::SHADOW_FAR : table::SHADOW_NEAR, sub(), sub()});
        }
      }
    }
    for (int i = 0; i < 14; ++i)
      images_.push_back({handTile_.get(), 110 + i * 42, 730, 0, 4, table::SHADOW_NEAR, 0, 0});
    for (int seat = 0; seat < 4; ++seat) {
      for (int i = 0; i < 6; ++i) {
        const int along = 300 + (i % 6) * 30;
        const int positions[4][2] = {{along, 520}, {520, 768 - along}, {768 - along, 248}, {248, along}};
        images_.push_back({riverTile_.get(), positions[seat][0], positions[seat][1], seat * 256, 2,
                           table::SHADOW_NEAR, 0, 0});
      }
    }
    for (int i = 0; i < 80; ++i)
      flats_.push_back({caption_.get(), 780 + (i % 2) * 120, 20 + (i / 2) * 18, 5});
    flats_.push_back({faded_.get(), 128, 128, 6});
  }

  CFastPlane* Table() { return table_.get(); }
  CFastPlane* Side() { return side_.get(); }

  // The sprites of frame n: in an animation, a tile flies and two hand tiles slide.
  void Sprites(int n, bool animated, std::vector<Image>& images, std::vector<Flat>& flats) const {
    images = images_;
    flats = flats_;
    if (!animated) return;
    images.push_back({riverTile_.get(), 150 + (n * 37) % 460, 200 + (n * 23) % 360, (n * 29) & 1023, 7,
                      table::SHADOW_FAR, 0, 0});
    images[136 + 3].x += n % 2 * 3;
    images[136 + 9].x -= n % 2 * 3;
  }

 private:
  std::unique_ptr<CFastPlane> table_, side_, wallTile_, handTile_, riverTile_, caption_, faded_;
  std::vector<Image> images_;
  std::vector<Flat> flats_;
};

constexpr int kShadowOffset = 4;
constexpr std::uint16_t kShadowAlpha = 0x60 * 0x101;

// pixman's composite of the same sprites, optionally clipped, with or
// without hard shadows.
class PixmanComposer {
 public:
  explicit PixmanComposer(TableScene& scene) : memory_(static_cast<std::size_t>(kWidth) * kHeight) {
    const pixman_color_t shadow{0, 0, 0, kShadowAlpha};
    shadow_ = pixman_image_create_solid_fill(&shadow);
    destination_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, memory_.data(), kWidth * 4);
    background_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, nullptr, kWidth * 4);
    pixman_image_composite32(PIXMAN_OP_SRC, Wrap(scene.Table()), nullptr, background_, 0, 0, 0, 0, 0, 0, 768,
                             768);
    pixman_image_composite32(PIXMAN_OP_SRC, Wrap(scene.Side()), nullptr, background_, 0, 0, 0, 0, 768, 0, 256,
                             768);
  }
  ~PixmanComposer() {
    pixman_image_unref(shadow_);
    pixman_image_unref(background_);
    pixman_image_unref(destination_);
  }

  void Compose(const std::vector<Image>& images, const std::vector<Flat>& flats, const std::vector<RECT>* clip,
               bool shadows) {
    pixman_region32_t region;
    if (clip != nullptr) {
      std::vector<pixman_box32_t> boxes;
      for (const RECT& r : *clip) {
        const RECT d = table::CDirtyGrid::DrawingRect(r);
        boxes.push_back({d.left, d.top, d.right, d.bottom});
      }
      pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
      pixman_image_set_clip_region32(destination_, &region);
    }
    pixman_image_composite32(PIXMAN_OP_SRC, background_, nullptr, destination_, 0, 0, 0, 0, 0, 0, kWidth,
                             kHeight);
    if (shadows) {
      for (const Image& image : images) Shadow(image);
    }
    for (const Image& image : images) Rotated(image);
    for (const Flat& flat : flats) {
      int w = 0;
      int h = 0;
      flat.plane->GetSize(&w, &h);
      pixman_image_composite32(PIXMAN_OP_OVER, Wrap(flat.plane), nullptr, destination_, 0, 0, 0, 0, flat.x,
                               flat.y, w, h);
    }
    if (clip != nullptr) {
      pixman_image_set_clip_region32(destination_, nullptr);
      pixman_region32_fini(&region);
    }
  }

 private:
  pixman_image_t* Wrap(CFastPlane* plane) { return pictures_.Wrap(plane); }

  void Shadow(const Image& image) {
    RECT b{};
    if (image.shadow == table::SHADOW_NONE || !table::ImageSpriteBounds(b, image.plane, image.angle, image.x, image.y))
      return;
    pixman_image_composite32(PIXMAN_OP_OVER, shadow_, nullptr, destination_, 0, 0, 0, 0, b.left + kShadowOffset,
                             b.top + kShadowOffset, b.right - b.left, b.bottom - b.top);
  }

  // The image centred on (x, y), turned counter-clockwise on screen and
  // shifted by its sub-pixel offsets, sampled bilinearly.
  void Rotated(const Image& image) {
    pixman_image_t* source = Wrap(image.plane);
    int w = 0;
    int h = 0;
    image.plane->GetSize(&w, &h);
    kv_bench::TurnAbout(source, w, h, image.x, image.y, image.angle, image.subX, image.subY);
    const int reach = static_cast<int>(std::ceil(std::hypot(w, h) / 2));
    pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, destination_, image.x - reach, image.y - reach,
                             0, 0, image.x - reach, image.y - reach, 2 * reach + 1, 2 * reach + 1);
    pixman_image_set_transform(source, nullptr);
  }

  std::vector<std::uint32_t> memory_;
  pixman_image_t* destination_;
  pixman_image_t* background_;
  pixman_image_t* shadow_;
  PixmanPictures pictures_;
};

void AddSprites(CSpriteRenderer& renderer, const std::vector<Image>& images, const std::vector<Flat>& flats) {
  for (const Image& i : images) renderer.AddImage(i.plane, i.x, i.y, i.angle, i.z, i.shadow, i.subX, i.subY);
  for (const Flat& f : flats) renderer.AddRotatedPlane(f.plane, f.x, f.y, 0, f.z, table::PLANE_NORMAL);
}

// Times the renderer's frame (full redraw or animation) against pixman's.
void TimeTableFrame(benchmark::State& state, bool animated, double goalMs) {
  InstallDrawingWorkers();
  TableScene scene;
  CSpriteRenderer renderer;
  renderer.Init(kWidth, kHeight);
  const POINT sideAt{768, 0};
  const BltInfo tableInfo{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  const BltInfo sideInfo{&sideAt, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  renderer.backgroundPlane.Blt({BLT_COPY, scene.Table()->GetSurfaceInfo(), &tableInfo, nullptr});
  renderer.backgroundPlane.Blt({BLT_COPY, scene.Side()->GetSurfaceInfo(), &sideInfo, nullptr});
  renderer.fullRedraw = true;
  CFastPlane backPlane(nullptr);
  backPlane.CreateDIB(kWidth, kHeight, ST_XRGB8888);

  std::vector<Image> images;
  std::vector<Flat> flats;
  int n = 0;
  const auto frame = [&] {
    ++n;
    scene.Sprites(n, animated, images, flats);
    AddSprites(renderer, images, flats);
    renderer.fullRedraw = !animated;
    renderer.Render(&backPlane);
  };
  frame();
  frame();
  for (auto _ : state) {
    frame();
    benchmark::ClobberMemory();
  }

  PixmanComposer pixman(scene);
  // The same areas as the renderer's last frame.
  const std::vector<RECT>* clip = animated ? &renderer.DirtyRects() : nullptr;
  const auto [ours, plain, shadowed] = FastestRuns(frame, [&] { pixman.Compose(images, flats, clip, false); },
                                                   [&] { pixman.Compose(images, flats, clip, true); });
  state.counters["ms"] = ours * 1e3;
  state.counters["pixman_ms"] = plain * 1e3;
  state.counters["pixman_shadowed_ms"] = shadowed * 1e3;
  state.counters["vs_pixman"] = ours / plain;
  state.counters["vs_pixman_shadowed"] = ours / shadowed;
  state.counters["vs_goal"] = ours * 1e3 / goalMs;
  state.counters["dirty_rects"] = static_cast<double>(renderer.DirtyRects().size());
}

void BM_TableFullRedraw(benchmark::State& state) { TimeTableFrame(state, false, 16.0); }
BENCHMARK(BM_TableFullRedraw)->Unit(benchmark::kMillisecond);

void BM_TableAnimationFrame(benchmark::State& state) { TimeTableFrame(state, true, 4.0); }
BENCHMARK(BM_TableAnimationFrame)->Unit(benchmark::kMillisecond);

}  // namespace
