// The real table at rest, fully redrawn. The headless game plays the
// examination problem of bench/puzzle_run.h; on the tenth frame of the table
// at rest with 14 tiles in the hand and a river, the sprites its renderer
// drew are taken, with copies of their pictures and of the background.
// - Renderer: a renderer of our own is given those sprites and recomposes
//   the whole screen into an XRGB8888 back plane, as the game does;
// - Pixman: pixman draws the same sprites over the same background, every
//   turned or sub-pixel picture turned beforehand into an image of its
//   bounds, so that it only composites;
// - PixmanShadowed: the same, with a hard shadow under each shadowed sprite:
//   a translucent black rectangle of its bounds, 4 pixels down and right.
// Renderer's counters: ms and the pixman figures are the fastest runs of
// one interleaved run, with their ratios; the sprites, those turned or
// sub-pixel and those shadowed; same_as_game is 1 when our redraw matched
// the game's own frame. The goal is 1.2 ms and no slower than PixmanShadowed.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "bench/fastest_runs.h"
#include "bench/pixman_pictures.h"
#include "bench/puzzle_run.h"
#include "game/render/sprite_renderer.h"
#include "sdk/draw/blt_command.h"
#include "sdk/draw/planes/drawing_workers.h"

namespace {

using namespace tamskGameSDK3rd::Draw;
using table::CSpriteRenderer;
using table::SpriteRecord;

constexpr int kRestingFrame = 10;
constexpr int kShadowOffset = 4;
constexpr std::uint32_t kHardShadow = 0x60000000;

std::unique_ptr<CFastPlane> CopyOf(CFastPlane& plane) {
  CSurfaceInfo* from = plane.GetSurfaceInfo();
  auto copy = std::make_unique<CFastPlane>(nullptr);
  copy->CreateDIB(from->width, from->height, from->type);
  copy->SetColorKey(plane.GetColorKey());
  CSurfaceInfo* to = copy->GetSurfaceInfo();
  to->colorKey = from->colorKey;
  for (int y = 0; y < from->height; ++y) {
    std::memcpy(to->pixels + static_cast<std::ptrdiff_t>(y) * to->pitch,
                from->pixels + static_cast<std::ptrdiff_t>(y) * from->pitch, std::min(from->pitch, to->pitch));
  }
  return copy;
}

// The game's table at rest: its sprites, pointing at copies of their pictures.
struct RestingTable {
  std::map<CFastPlane*, std::unique_ptr<CFastPlane>> pictures;
  std::vector<SpriteRecord> sprites;
  std::unique_ptr<CFastPlane> background;
  std::unique_ptr<CFastPlane> gameFrame;
  bool rested = false;

  void Take(CSpriteRenderer& renderer) {
    renderer.ForEachSprite([&](const SpriteRecord& record) {
      SpriteRecord& sprite = sprites.emplace_back(record);
      if (sprite.plane == nullptr) return;
      auto& copy = pictures[record.plane];
      if (copy == nullptr) copy = CopyOf(*record.plane);
      sprite.plane = copy.get();
    });
    background = CopyOf(renderer.backgroundPlane);
    gameFrame = CopyOf(renderer.ComposedPlane());
  }
  int Width() const { return background->GetSurfaceInfo()->width; }
  int Height() const { return background->GetSurfaceInfo()->height; }
};

const RestingTable& TheRestingTable() {
  static const RestingTable table = [] {
    RestingTable taken;
    kv_bench::PuzzleRun run;
    int resting = 0;
    run.onFrame = [&](kv_bench::Phase phase, app::CGameFrame& frame) {
      if (phase == kv_bench::Phase::kIdleTable && ++resting == kRestingFrame) taken.Take(frame.GetRenderer());
      taken.rested = resting >= kRestingFrame;
    };
    std::vector<kv_bench::Phase> phases;
    std::vector<double> seconds;
    run.Play(phases, seconds);
    return taken;
  }();
  return table;
}

bool Turned(const SpriteRecord& s) { return s.angle != 0 || s.subX != 0 || s.subY != 0; }

// The game's renderer redrawing the whole table.
class RendererTable {
 public:
  explicit RendererTable(const RestingTable& table) : backPlane_(nullptr) {
    renderer_.Init(table.Width(), table.Height());
    const BltInfo whole{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
    renderer_.backgroundPlane.Blt({BLT_COPY, table.background->GetSurfaceInfo(), &whole, nullptr});
    backPlane_.CreateDIB(table.Width(), table.Height(), ST_XRGB8888);
  }

  void Redraw(const RestingTable& table) {
    for (const SpriteRecord& s : table.sprites) {
      switch (s.kind) {
        case table::SPRITE_IMAGE:
          renderer_.AddImage(s.plane, s.x, s.y, s.angle, s.z, s.shadowMode, s.subX, s.subY);
          break;
        case table::SPRITE_PLANE:
          renderer_.AddRotatedPlane(s.plane, s.x, s.y, -s.angle & 1023, s.z, s.mode);
          break;
        default:
          renderer_.AddRect(s.x, s.y, s.width, s.height, s.colour, s.mode, s.z);
          break;
      }
    }
    renderer_.fullRedraw = true;
    renderer_.Render(&backPlane_);
  }

  bool SameAs(CFastPlane& frame) {
    const CSurfaceInfo* ours = renderer_.ComposedPlane().GetSurfaceInfo();
    const CSurfaceInfo* game = frame.GetSurfaceInfo();
    for (int y = 0; y < ours->height; ++y) {
      if (std::memcmp(ours->pixels + static_cast<std::ptrdiff_t>(y) * ours->pitch,
                      game->pixels + static_cast<std::ptrdiff_t>(y) * game->pitch,
                      static_cast<std::size_t>(ours->width) * 4) != 0)
        return false;
    }
    return true;
  }

 private:
  CSpriteRenderer renderer_;
  CFastPlane backPlane_;
};

// pixman drawing the same sprites, turned pictures turned beforehand.
class PixmanTable {
 public:
  explicit PixmanTable(const RestingTable& table)
      : width_(table.Width()),
        height_(table.Height()),
        memory_(static_cast<std::size_t>(width_) * height_) {
    destination_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, width_, height_, memory_.data(), width_ * 4);
    const CSurfaceInfo* background = table.background->GetSurfaceInfo();
    background_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, width_, height_,
                                           reinterpret_cast<std::uint32_t*>(background->pixels), background->pitch);
    shadow_ = Solid(kHardShadow);
    std::vector<const SpriteRecord*> layered;
    for (const SpriteRecord& s : table.sprites) layered.push_back(&s);
    std::ranges::stable_sort(layered, {}, &SpriteRecord::z);
    for (const SpriteRecord* s : layered) Prepare(*s);
  }
  ~PixmanTable() {
    for (pixman_image_t* image : owned_) pixman_image_unref(image);
    pixman_image_unref(shadow_);
    pixman_image_unref(background_);
    pixman_image_unref(destination_);
  }

  void Redraw(bool shadows) {
    pixman_image_composite32(PIXMAN_OP_SRC, background_, nullptr, destination_, 0, 0, 0, 0, 0, 0, width_, height_);
    if (shadows) {
      for (const RECT& r : shadows_) {
        pixman_image_composite32(PIXMAN_OP_OVER, shadow_, nullptr, destination_, 0, 0, 0, 0, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top);
      }
    }
    for (const Step& step : steps_) {
      pixman_image_composite32(step.op, step.source, nullptr, destination_, 0, 0, 0, 0, step.x, step.y, step.w,
                               step.h);
    }
  }

 private:
  struct Step {
    pixman_op_t op;
    pixman_image_t* source;
    int x, y, w, h;
  };

  // 0xAARRGGBB as pixman's premultiplied solid colour.
  static pixman_image_t* Solid(std::uint32_t argb) {
    const auto channel = [&](int shift) {
      return static_cast<std::uint16_t>((argb >> shift & 0xFF) * (argb >> 24) * 0x101 / 255);
    };
    const pixman_color_t colour{channel(16), channel(8), channel(0), static_cast<std::uint16_t>((argb >> 24) * 0x101)};
    return pixman_image_create_solid_fill(&colour);
  }

  // The sprite's picture turned into an image of its bounds.
  pixman_image_t* PreTurned(const SpriteRecord& s) {
    const RECT& b = s.bounds;
    pixman_image_t* source = pictures_.Wrap(s.plane);
    int w = 0;
    int h = 0;
    s.plane->GetSize(&w, &h);
    pixman_image_t* turned = owned_.emplace_back(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, b.right - b.left, b.bottom - b.top, nullptr, 0));
    kv_bench::TurnAbout(source, w, h, (b.left + b.right) / 2, (b.top + b.bottom) / 2, s.angle, s.subX, s.subY);
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, turned, b.left, b.top, 0, 0, 0, 0, b.right - b.left,
                             b.bottom - b.top);
    pixman_image_set_transform(source, nullptr);
    pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return turned;
  }

  void Prepare(const SpriteRecord& s) {
    const RECT& b = s.bounds;
    if (b.right <= b.left || b.bottom <= b.top) return;
    if (s.shadowMode != table::SHADOW_NONE) {
      shadows_.push_back({b.left + kShadowOffset, b.top + kShadowOffset, b.right + kShadowOffset,
                          b.bottom + kShadowOffset});
    }
    Step step{PIXMAN_OP_OVER, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top};
    if (s.kind == table::SPRITE_RECT) {
      step.source = owned_.emplace_back(Solid(s.colour | (s.mode == table::RECT_FILL ? 0xFF000000u : 0)));
      // pixman has no saturating subtract: the subtracted rectangle draws over.
      if (s.mode == table::RECT_ADD) step.op = PIXMAN_OP_ADD;
    } else {
      step.source = Turned(s) ? PreTurned(s) : pictures_.Wrap(s.plane);
      if (s.kind == table::SPRITE_PLANE && s.mode == table::PLANE_ADD_LEVEL) step.op = PIXMAN_OP_ADD;
    }
    steps_.push_back(step);
  }

  int width_, height_;
  std::vector<std::uint32_t> memory_;
  pixman_image_t* destination_;
  pixman_image_t* background_;
  pixman_image_t* shadow_;
  kv_bench::PixmanPictures pictures_;
  std::vector<pixman_image_t*> owned_;
  std::vector<Step> steps_;
  std::vector<RECT> shadows_;
};

void Renderer(benchmark::State& state) {
  InstallDrawingWorkers();
  const RestingTable& table = TheRestingTable();
  if (!table.rested) return state.SkipWithError("the table never came to rest; is the data set built?");
  RendererTable ours(table);
  PixmanTable pixman(table);
  ours.Redraw(table);
  state.counters["same_as_game"] = ours.SameAs(*table.gameFrame) ? 1 : 0;
  for (auto _ : state) {
    ours.Redraw(table);
    benchmark::ClobberMemory();
  }
  const auto [ms, plain, shadowed] = kv_bench::FastestRuns([&] { ours.Redraw(table); },
                                                           [&] { pixman.Redraw(false); },
                                                           [&] { pixman.Redraw(true); });
  state.counters["ms"] = ms * 1e3;
  state.counters["pixman_ms"] = plain * 1e3;
  state.counters["pixman_shadowed_ms"] = shadowed * 1e3;
  state.counters["vs_pixman"] = ms / plain;
  state.counters["vs_pixman_shadowed"] = ms / shadowed;
  state.counters["sprites"] = static_cast<double>(table.sprites.size());
  state.counters["turned"] = static_cast<double>(std::ranges::count_if(table.sprites, Turned));
  state.counters["shadowed"] = static_cast<double>(std::ranges::count_if(
      table.sprites, [](const SpriteRecord& s) { return s.shadowMode != table::SHADOW_NONE; }));
}
BENCHMARK(Renderer)->Unit(benchmark::kMillisecond);

void PixmanRedraw(benchmark::State& state, bool shadows) {
  const RestingTable& table = TheRestingTable();
  if (!table.rested) return state.SkipWithError("the table never came to rest; is the data set built?");
  PixmanTable pixman(table);
  for (auto _ : state) {
    pixman.Redraw(shadows);
    benchmark::ClobberMemory();
  }
}
void Pixman(benchmark::State& state) { PixmanRedraw(state, false); }
void PixmanShadowed(benchmark::State& state) { PixmanRedraw(state, true); }
BENCHMARK(Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(PixmanShadowed)->Unit(benchmark::kMillisecond);

}  // namespace
