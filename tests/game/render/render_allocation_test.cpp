// Steady frames of the renderer allocate nothing: every allocation of the
// test program is counted while a frame runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "game/render/sprite_renderer.h"
#include "sdk/draw/planes/text_fast_plane.h"
#include "tests/game/render/plane_fixture.h"

namespace {

std::atomic<bool> countingAllocations{false};
std::atomic<long> allocationCount{0};

// Out of line, so that the compiler does not pair the malloc and free
// behind these operators with the operators' callers and warn of a mismatch.
[[gnu::noinline]] void* CountedAllocation(std::size_t size) {
  if (countingAllocations.load(std::memory_order_relaxed)) allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

[[gnu::noinline]] void Release(void* p) { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace table::testing {
namespace {

class RenderAllocations : public PlaneTest {};

// A table-like scene: tiles with shadows, some sliding, one turning, a text
// plane with a long text gliding across, panels and rectangles.
TEST_F(RenderAllocations, SteadyFramesWithMovingSpritesAllocateNothing) {
  CSpriteRenderer renderer;
  renderer.Init(320, 240);
  renderer.fullRedraw = true;
  auto tile = MakePlane(12, 16, [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 20 + y); });
  auto panel = MakeFilledPlane(60, 40, 0xC0203040);
  tamskGameSDK3rd::Draw::CTextFastPlane text;
  ASSERT_EQ(text.CreateDIB(40, 12, tamskGameSDK3rd::Draw::ST_ARGB8888), 0);
  text.font.SetText("a caption much longer than a short string keeps in place");
  auto target = MakeFilledPlane(320, 240, 0);

  const auto frame = [&](int n) {
    for (int i = 0; i < 40; ++i) {
      const bool sliding = i % 8 == 0;
      const int x = 20 + (i % 10) * 28 + (sliding ? n % 13 : 0);
      renderer.AddImage(tile.get(), x, 30 + (i / 10) * 40, (i % 4) * 256, 2, i % 3, 0x1234 * i, 0x777 * i);
    }
    renderer.AddImage(tile.get(), 160, 200, n * 37, 5, SHADOW_FAR, 0, 0);
    renderer.AddRotatedPlane(panel.get(), 250, 180, 0, 3, PLANE_NORMAL);
    renderer.AddRotatedPlane(&text, 10 + n % 50, 220, 0, 6, PLANE_NORMAL);
    renderer.AddRect(5, 5, 30, 10, 0x80FFFFFF, RECT_BLEND, 7);
    renderer.AddRect(40 + n % 7, 5, 30, 10, 0x00FFFFFF, RECT_FILL, 7);
    renderer.AddRect(80, 5, 30, 10 + n % 3, 0x60FF0000, RECT_BOX, 7);
    renderer.Render();
    renderer.BltDirty(target.get());
  };
  for (int n = 0; n < 60; ++n) frame(n);
  allocationCount = 0;
  countingAllocations = true;
  {
    const std::string probe(100 + renderer.SpriteCount() % 2, 'x');  // the counter does count
  }
  EXPECT_EQ(allocationCount.exchange(0), 1);
  for (int n = 60; n < 160; ++n) frame(n);
  countingAllocations = false;
  EXPECT_EQ(allocationCount.load(), 0);
  EXPECT_FALSE(renderer.DirtyRects().empty());
}

}  // namespace
}  // namespace table::testing
