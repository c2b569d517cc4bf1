#include "game/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/render/dirty_grid.h"
#include "game/render/pixel_ops.h"
#include "sdk/draw/blt_command.h"
#include "sdk/draw/planes/fast_draw.h"
#include "sdk/draw/planes/text_fast_plane.h"
#include "tests/game/render/plane_fixture.h"

namespace table::testing {
namespace {

using tamskGameSDK3rd::Draw::BltCommand;
using tamskGameSDK3rd::Draw::BltInfo;

constexpr int kScreenW = 160;
constexpr int kScreenH = 120;
constexpr RECT kWholeScreen{-1, -1, -1, -1};  // how the recording display notes a whole present

// A display that only notes what it is asked to present.
class RecordingDisplay : public tamskGameSDK3rd::Draw::CFastDraw {
 public:
  void OnDraw(const RECT* rect, bool) override {
    presented.push_back(rect != nullptr ? *rect : kWholeScreen);
  }
  std::vector<RECT> presented;
};

// A background that differs at every pixel, so that a restored area shows.
std::uint32_t Backdrop(int x, int y) {
  return 0xFF000000u | static_cast<std::uint32_t>(x * 3 << 16 | y * 2 << 8 | (x ^ y));
}

// One frame's Add calls.
using Scene = std::function<void(CSpriteRenderer&)>;

class SpriteRendererTest : public PlaneTest {
 protected:
  void SetUp() override {
    PlaneTest::SetUp();
    Open(renderer_);
  }

  // Init and a full redraw over the backdrop, as a screen that opens does.
  void Open(CSpriteRenderer& renderer, int w = kScreenW, int h = kScreenH) {
    renderer.Init(w, h);
    auto backdrop = MakePlane(w, h, Backdrop);
    const BltInfo placement{nullptr, nullptr, nullptr, nullptr, tamskGameSDK3rd::Draw::BP_LEFT_TOP};
    renderer.backgroundPlane.Blt(
        BltCommand{tamskGameSDK3rd::Draw::BLT_COPY, backdrop->GetSurfaceInfo(), &placement, nullptr});
    renderer.fullRedraw = true;
  }

  void Frame(const Scene& scene) {
    scene(renderer_);
    renderer_.Render();
  }

  std::uint32_t BackdropCrc(int w = kScreenW, int h = kScreenH) {
    return PlaneCrc(*MakePlane(w, h, Backdrop));
  }

  CSpriteRenderer renderer_;
  std::unique_ptr<CFastPlane> opaque_ = MakeFilledPlane(8, 8, 0xFFC02010);
  std::unique_ptr<CFastPlane> translucent_ = MakeFilledPlane(8, 8, 0x802040F0);
};

TEST_F(SpriteRendererTest, RedrawsOnlyWhatChangedAndSubPixelOffsetsAloneChangeNothing) {
  Frame([&](CSpriteRenderer& r) { r.AddImage(opaque_.get(), 50, 50, 0, 1, SHADOW_NONE, 0, 0); });
  EXPECT_EQ(renderer_.DirtyRects().size(), 1u);  // the whole screen, the sprite within it
  EXPECT_EQ(PixelAt(renderer_.ComposedPlane(), 50, 50), 0xFFC02010u);

  Frame([&](CSpriteRenderer& r) { r.AddImage(opaque_.get(), 50, 50, 0, 1, SHADOW_NONE, 0, 0); });
  EXPECT_TRUE(renderer_.DirtyRects().empty());
  Frame([&](CSpriteRenderer& r) { r.AddImage(opaque_.get(), 50, 50, 0, 1, SHADOW_NONE, 0x8000, 0x4000); });
  EXPECT_TRUE(renderer_.DirtyRects().empty());
  EXPECT_EQ(renderer_.SpriteCount(), 1u);
}

TEST_F(SpriteRendererTest, ARemovedSpriteRestoresTheBackgroundAndAMoveDirtiesBothPlaces) {
  Frame([&](CSpriteRenderer& r) { r.AddImage(opaque_.get(), 50, 50, 0, 1, SHADOW_NEAR, 0, 0); });
  Frame([&](CSpriteRenderer& r) { r.AddImage(opaque_.get(), 120, 90, 0, 1, SHADOW_NEAR, 0, 0); });
  // Bounds (46, 46, 55, 55) and (116, 86, 125, 95), each grown by 8.
  EXPECT_EQ(renderer_.DirtyRects(), (std::vector<RECT>{{38, 38, 63, 63}, {108, 78, 133, 103}}));
  EXPECT_EQ(PixelAt(renderer_.ComposedPlane(), 50, 50), Backdrop(50, 50));
  EXPECT_EQ(PixelAt(renderer_.ComposedPlane(), 120, 90), 0xFFC02010u);

  Frame([](CSpriteRenderer&) {});
  EXPECT_EQ(renderer_.SpriteCount(), 0u);
  EXPECT_EQ(PlaneCrc(renderer_.ComposedPlane()), BackdropCrc());
}

TEST_F(SpriteRendererTest, ATextPlaneWithNewTextIsANewSprite) {
  tamskGameSDK3rd::Draw::CTextFastPlane text;
  ASSERT_EQ(text.CreateDIB(8, 8, tamskGameSDK3rd::Draw::ST_ARGB8888), 0);
  text.font.SetText("一");
  const Scene scene = [&](CSpriteRenderer& r) { r.AddRotatedPlane(&text, 30, 30, 0, 1, PLANE_NORMAL); };
  Frame(scene);
  Frame(scene);
  EXPECT_TRUE(renderer_.DirtyRects().empty());
  text.font.SetText("二");
  Frame(scene);
  EXPECT_EQ(renderer_.DirtyRects(), (std::vector<RECT>{{22, 22, 47, 47}}));
  EXPECT_EQ(renderer_.SpriteCount(), 1u);
}

TEST_F(SpriteRendererTest, SpritesOfALayerDrawInTheSetsOrderAndHigherLayersOnTop) {
  auto blue = MakeFilledPlane(8, 8, 0xFF0000FF);
  // Added right one first; drawn by x: the right one ends on top.
  Frame([&](CSpriteRenderer& r) {
    r.AddImage(blue.get(), 54, 50, 0, 1, SHADOW_NONE, 0, 0);
    r.AddImage(opaque_.get(), 50, 50, 0, 1, SHADOW_NONE, 0, 0);
  });
  EXPECT_EQ(PixelAt(renderer_.ComposedPlane(), 52, 50), 0xFF0000FFu);
  Frame([&](CSpriteRenderer& r) {
    r.AddImage(blue.get(), 54, 50, 0, 1, SHADOW_NONE, 0, 0);
    r.AddImage(opaque_.get(), 50, 50, 0, 2, SHADOW_NONE, 0, 0);
  });
  EXPECT_EQ(PixelAt(renderer_.ComposedPlane(), 52, 50), 0xFFC02010u);
}

// What a rectangle of `colour` in `mode` makes of the pixel `under`.
std::uint32_t RectOver(int mode, std::uint32_t colour, std::uint32_t under, bool onBorder) {
  const auto perChannel = [&](int sign) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const int value =
          static_cast<int>(under >> shift & 0xFF) + sign * static_cast<int>(colour >> shift & 0xFF);
      out |= static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << shift;
    }
    return out;
  };
  std::uint32_t blended = under;
  PixelOver(colour, blended);
  switch (mode) {
    case RECT_FILL:
      return colour | 0xFF000000u;
    case RECT_BLEND:
      return blended;
    case RECT_ADD:
      return perChannel(1);
    case RECT_SUB:
      return perChannel(-1);
    default:
      return onBorder ? colour | 0xFF000000u : blended;
  }
}

// Each rectangle mode over the backdrop: inside, on its top and right
// edges, and just outside.
TEST_F(SpriteRendererTest, RectanglesFillBlendAddSubtractAndBox) {
  const std::uint32_t colour = 0x80406080;
  for (int mode : {RECT_FILL, RECT_BLEND, RECT_ADD, RECT_SUB, RECT_BOX}) {
    CSpriteRenderer renderer;
    Open(renderer);
    renderer.AddRect(40, 50, 30, 20, colour, mode, 1);
    renderer.Render();
    CFastPlane& composed = renderer.ComposedPlane();
    EXPECT_EQ(PixelAt(composed, 60, 55), RectOver(mode, colour, Backdrop(60, 55), false)) << mode;
    EXPECT_EQ(PixelAt(composed, 60, 50), RectOver(mode, colour, Backdrop(60, 50), true)) << mode;
    EXPECT_EQ(PixelAt(composed, 69, 60), RectOver(mode, colour, Backdrop(69, 60), true)) << mode;
    EXPECT_EQ(PixelAt(composed, 60, 49), Backdrop(60, 49)) << mode;
    EXPECT_EQ(PixelAt(composed, 70, 60), Backdrop(70, 60)) << mode;
  }
}

TEST_F(SpriteRendererTest, BeforeInitEverythingIsInert) {
  CSpriteRenderer fresh;
  fresh.AddImage(opaque_.get(), 10, 10, 0, 0, SHADOW_NONE, 0, 0);
  fresh.AddRotatedPlane(opaque_.get(), 10, 10, 0, 0, PLANE_NORMAL);
  fresh.AddRect(0, 0, 5, 5, 0xFFFFFFFF, RECT_FILL, 0);
  EXPECT_EQ(fresh.SpriteCount(), 0u);
  EXPECT_EQ(fresh.Render(), 0);
  auto target = MakeFilledPlane(4, 4, 0x11223344);
  fresh.BltDirty(target.get());
  EXPECT_EQ(PixelAt(*target, 0, 0), 0x11223344u);
  RecordingDisplay display;
  fresh.Present(&display, nullptr, false);
  EXPECT_EQ(display.presented, (std::vector<RECT>{kWholeScreen}));
}

// Set up again after drawing (as the game does once its pictures are in), at
// the same size or another: both planes start black, the same size keeps the
// planes' memory, and the next frame, shadow included, is a fresh renderer's.
TEST_F(SpriteRendererTest, ASecondInitStartsBlackAndDrawsAsAFreshRenderer) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{kScreenW, kScreenH}, Case{kScreenW - 40, kScreenH + 8}}) {
    SCOPED_TRACE(c.w);
    CSpriteRenderer used;
    Open(used);
    used.AddImage(translucent_.get(), 50, 50, 0, 1, SHADOW_NEAR, 0, 0);
    used.Render();
    const std::uint32_t* const kept = &PixelAt(used.backgroundPlane, 0, 0);

    used.Init(c.w, c.h);
    const std::uint32_t blackCrc = PlaneCrc(*MakeFilledPlane(c.w, c.h, 0));
    EXPECT_EQ(PlaneCrc(used.backgroundPlane), blackCrc);
    EXPECT_EQ(PlaneCrc(used.ComposedPlane()), blackCrc);
    if (c.w == kScreenW && c.h == kScreenH) {
      EXPECT_EQ(&PixelAt(used.backgroundPlane, 0, 0), kept);
    }

    CSpriteRenderer fresh;
    for (CSpriteRenderer* renderer : {&used, &fresh}) {
      Open(*renderer, c.w, c.h);
      renderer->AddImage(opaque_.get(), 40, 40, 0, 1, SHADOW_NEAR, 0, 0);
      renderer->Render();
    }
    EXPECT_EQ(PlaneCrc(used.ComposedPlane()), PlaneCrc(fresh.ComposedPlane()));
  }
}

TEST_F(SpriteRendererTest, NullAndEmptyPlanesKeepTheirPlaceAndDrawNothing) {
  CFastPlane empty(nullptr);
  Frame([&](CSpriteRenderer& r) {
    r.AddImage(nullptr, 10, 10, 0, 0, SHADOW_NEAR, 0, 0);
    r.AddRotatedPlane(nullptr, 10, 10, 0, 0, PLANE_NORMAL);
  });
  EXPECT_EQ(renderer_.SpriteCount(), 0u);
  for (int frame = 0; frame < 2; ++frame) {
    Frame([&](CSpriteRenderer& r) {
      r.AddImage(&empty, 30, 30, 0, 0, SHADOW_NEAR, 0, 0);
      r.AddRotatedPlane(&empty, 40, 40, 256, 0, PLANE_NORMAL);
    });
    EXPECT_EQ(renderer_.SpriteCount(), 2u);
    EXPECT_TRUE(renderer_.DirtyRects().empty());
  }
  EXPECT_EQ(PlaneCrc(renderer_.ComposedPlane()), BackdropCrc());
}

// Whole-screen presents for 0, 1 and 16 or more dirty rectangles, one
// present per rectangle for 2 to 15; always whole when asked.
TEST_F(SpriteRendererTest, PresentsRectangleByRectangleOnlyForTwoToFifteen) {
  RecordingDisplay display;
  CSpriteRenderer renderer;
  Open(renderer);
  renderer.Render();
  struct Case {
    int sprites;
    bool byRectangle;
  };
  const Case cases[] = {{0, false}, {1, false}, {2, true}, {15, true}, {16, false}, {20, false}};
  for (const Case& c : cases) {
    // Sprites far enough apart for disjoint dirty rectangles, added and then
    // gone again so that the next case starts from an empty screen.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 0) {
        for (int i = 0; i < c.sprites; ++i) {
          renderer.AddImage(opaque_.get(), 20 + 32 * (i % 5), 16 + 30 * (i / 5), 0, 0, SHADOW_NONE, 0, 0);
        }
      }
      renderer.Render();
      ASSERT_EQ(renderer.DirtyRects().size(), static_cast<std::size_t>(c.sprites));
      display.presented.clear();
      renderer.Present(&display, nullptr, false);
      if (c.byRectangle) {
        ASSERT_EQ(display.presented.size(), static_cast<std::size_t>(c.sprites)) << c.sprites;
        EXPECT_EQ(display.presented[0], CDirtyGrid::DrawingRect(renderer.DirtyRects()[0]));
      } else {
        EXPECT_EQ(display.presented, (std::vector<RECT>{kWholeScreen})) << c.sprites;
      }
      display.presented.clear();
      renderer.Present(&display, nullptr, true);
      EXPECT_EQ(display.presented, (std::vector<RECT>{kWholeScreen}));
    }
  }
}

// Five frames with every kind of sprite: rotated images with near and far
// shadows and sub-pixel offsets, quarter-turned and plain planes, and
// rectangles of each mode, moving, changing and going.
class FiveFrameScriptTest : public SpriteRendererTest {
 protected:
  std::vector<Scene> Script() {
    return {
        [&](CSpriteRenderer& r) {
          r.AddImage(tile_.get(), 40, 40, 0, 2, SHADOW_NEAR, 0, 0);
          r.AddImage(tile_.get(), 60, 40, 100, 2, SHADOW_FAR, 0x3000, 0xA000);
          r.AddRotatedPlane(glass_.get(), 90, 20, 0, 3, PLANE_NORMAL);
          r.AddRect(20, 80, 40, 20, 0x80FF0000, RECT_BLEND, 1);
        },
        [&](CSpriteRenderer& r) {
          r.AddImage(tile_.get(), 40, 40, 0, 2, SHADOW_NEAR, 0, 0);
          r.AddImage(tile_.get(), 63, 44, 130, 2, SHADOW_FAR, 0x3000, 0xA000);  // moves and turns
          r.AddRotatedPlane(glass_.get(), 90, 20, 0, 3, PLANE_NORMAL);
          r.AddRotatedPlane(glass_.get(), 120, 60, -256, 3, PLANE_NORMAL);
          r.AddRect(20, 80, 40, 20, 0x80FF0000, RECT_BLEND, 1);
          r.AddRect(100, 90, 30, 20, 0x40102030, RECT_BOX, 4);
        },
        [&](CSpriteRenderer& r) {
          r.AddImage(tile_.get(), 40, 40, 0, 2, SHADOW_NEAR, 0, 0);
          r.AddImage(tile_.get(), 66, 48, 160, 2, SHADOW_FAR, 0x3000, 0xA000);
          r.AddRotatedPlane(glass_.get(), 120, 60, -256, 3, PLANE_NORMAL);  // the plain one is gone
          r.AddRect(20, 80, 40, 20, 0x80FF0000, RECT_BLEND, 1);
          r.AddRect(100, 90, 30, 20, 0x40102030, RECT_BOX, 4);
          r.AddRect(30, 30, 20, 20, 0x00303030, RECT_ADD, 5);
        },
        [&](CSpriteRenderer& r) {
          r.AddImage(tile_.get(), 40, 40, 0, 2, SHADOW_NEAR, 0, 0);
          r.AddImage(tile_.get(), 66, 48, 160, 2, SHADOW_FAR, 0x3000, 0xA000);
          r.AddRotatedPlane(glass_.get(), 120, 60, -512, 3, PLANE_NORMAL);
          r.AddRect(20, 80, 40, 20, 0x80FF0000, RECT_BLEND, 1);
          r.AddRect(30, 30, 20, 20, 0x00303030, RECT_SUB, 5);
          r.AddRect(140, 10, 10, 10, 0x00FFFF00, RECT_FILL, 0);
        },
        [&](CSpriteRenderer& r) {
          r.AddImage(tile_.get(), 41, 40, 0, 2, SHADOW_NEAR, 0, 0);
          r.AddRect(20, 80, 40, 20, 0x80FF0000, RECT_BLEND, 1);
          r.AddRect(150, 110, 30, 30, 0xFF00FF00, RECT_BOX, 0);  // over the screen's edge
        },
    };
  }

  // The script's frame on a renderer of its own, fully redrawn.
  std::uint32_t FreshCrc(const Scene& frame) {
    CSpriteRenderer fresh;
    Open(fresh);
    frame(fresh);
    fresh.Render();
    return PlaneCrc(fresh.ComposedPlane());
  }

  std::unique_ptr<CFastPlane> glass_ = MakePlane(
      12, 10, [](int x, int y) { return static_cast<std::uint32_t>((x * 20) << 24 | y * 25 << 8 | 0x40); });
  std::unique_ptr<CFastPlane> tile_ = MakePlane(10, 14, [](int x, int y) {
    const bool edge = x == 0 || y == 0 || x == 9 || y == 13;
    return edge ? 0x80FFFFFFu : 0xFFE0E0D0u - static_cast<std::uint32_t>(x + y);
  });
};

// Each frame the recomposed picture equals a full redraw of the same
// sprites, the copy to the display plane equals the composed plane, and the
// pictures keep their CRCs.
TEST_F(FiveFrameScriptTest, RecomposesAsAFullRedrawWouldAndKeepsItsCrcs) {
  const std::vector<Scene> script = Script();
  const std::uint32_t golden[] = {0xA674F1A7u, 0x091FB5B3u, 0x699259A7u, 0x59BF1792u, 0x52D8CA9Bu};
  auto display = MakeFilledPlane(kScreenW, kScreenH, 0);
  for (std::size_t frame = 0; frame < script.size(); ++frame) {
    Frame(script[frame]);
    renderer_.BltDirty(display.get());
    const std::uint32_t crc = PlaneCrc(renderer_.ComposedPlane());
    EXPECT_EQ(crc, FreshCrc(script[frame])) << "frame " << frame;
    EXPECT_EQ(PlaneCrc(*display), crc) << "frame " << frame;
    EXPECT_EQ(crc, golden[frame]) << "frame " << frame << std::hex << ": 0x" << crc;
  }
}

// Rendered onto a display plane, the frame is composed straight into it
// when it is an XRGB8888 or ARGB8888 plane of the screen's size, and on the
// renderer's own plane and copied otherwise. Either way every frame's
// colours on the display equal a full redraw's, and the composed pixels
// (read through ComposedPlane) are those of the full redraw, alpha included.
TEST_F(FiveFrameScriptTest, ComposesStraightIntoAFittingDisplayPlaneAndCopiesOntoOthers) {
  using tamskGameSDK3rd::Draw::SurfaceType;
  struct Case {
    SurfaceType type;
    int width;
    bool straight;
  };
  const Case cases[] = {
      {tamskGameSDK3rd::Draw::ST_XRGB8888, kScreenW, true},
      {tamskGameSDK3rd::Draw::ST_ARGB8888, kScreenW, true},
      {tamskGameSDK3rd::Draw::ST_XRGB8888, kScreenW + 8, false},
  };
  const std::vector<Scene> script = Script();
  for (const Case& c : cases) {
    CSpriteRenderer renderer;
    Open(renderer);
    CFastPlane display(nullptr);
    ASSERT_EQ(display.CreateDIB(c.width, kScreenH, c.type), 0);
    for (std::size_t frame = 0; frame < script.size(); ++frame) {
      script[frame](renderer);
      EXPECT_EQ(renderer.Render(&display), 0);
      CFastPlane& composed = renderer.ComposedPlane();
      EXPECT_EQ(composed.GetSurfaceInfo()->pixels == display.GetSurfaceInfo()->pixels, c.straight)
          << c.type << " frame " << frame;
      EXPECT_EQ(PlaneCrc(composed), FreshCrc(script[frame])) << c.type << " frame " << frame;
      int differing = 0;
      for (int y = 0; y < kScreenH; ++y) {
        for (int x = 0; x < kScreenW; ++x) {
          differing += ((PixelAt(display, x, y) ^ PixelAt(composed, x, y)) & 0xFFFFFFu) != 0;
        }
      }
      EXPECT_EQ(differing, 0) << c.type << " frame " << frame;
    }
  }
}

// Until a target cannot be borrowed the renderer has no plane of its own;
// the one it then makes starts black: after frames composed straight into
// the display, a frame rendered onto a wider plane holds the full redraw's
// colours in its dirty areas, on the own plane and on the target, and
// elsewhere black on the own plane and the target's old colour.
TEST_F(FiveFrameScriptTest, MakesItsOwnPlaneBlackForTheFirstTargetItCannotBorrow) {
  const std::vector<Scene> script = Script();
  CSpriteRenderer renderer;
  Open(renderer);
  auto display = MakeFilledPlane(kScreenW, kScreenH, 0);
  for (std::size_t frame = 0; frame < 3; ++frame) {
    script[frame](renderer);
    renderer.Render(display.get());
  }
  constexpr std::uint32_t kOld = 0x11223344;
  auto wider = MakeFilledPlane(kScreenW + 8, kScreenH, kOld);
  // Freed pixels of the own plane's size, which its memory may reuse.
  MakeFilledPlane(kScreenW, kScreenH, 0xFFFFFFFF).reset();
  script[3](renderer);
  renderer.Render(wider.get());

  CSpriteRenderer fresh;
  Open(fresh);
  script[3](fresh);
  fresh.Render();
  CFastPlane& composed = renderer.ComposedPlane();
  ASSERT_NE(composed.GetSurfaceInfo()->pixels, display->GetSurfaceInfo()->pixels);
  ASSERT_FALSE(renderer.DirtyRects().empty());
  int wrong = 0;
  for (int y = 0; y < kScreenH; ++y) {
    for (int x = 0; x < kScreenW; ++x) {
      const bool dirty = std::any_of(renderer.DirtyRects().begin(), renderer.DirtyRects().end(), [&](const RECT& r) {
        const RECT d = CDirtyGrid::DrawingRect(r);
        return x >= d.left && x < d.right && y >= d.top && y < d.bottom;
      });
      const std::uint32_t full = PixelAt(fresh.ComposedPlane(), x, y);
      wrong += PixelAt(composed, x, y) != (dirty ? full : 0u);
      wrong += (PixelAt(*wider, x, y) & 0xFFFFFFu) != ((dirty ? full : kOld) & 0xFFFFFFu);
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace table::testing
