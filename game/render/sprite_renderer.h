// CSpriteRenderer: the retained-mode compositor of every screen. Each frame
// the tasks add the sprites they want to see (images, planes, rectangles,
// each on a layer); the renderer compares them with the previous frame's,
// turns what is new, changed or gone into dirty rectangles and recomposes
// only those: background, soft shadows, then the layers bottom up. The
// frame is composed straight into the display's back plane when it is a
// 32-bit plane of the screen's size, else on a plane of the renderer's own
// that BltDirty copies.
//
// A sprite's picture is part of its identity only through its plane
// pointer (and a text plane's text): a plane whose pixels change in place
// must come back as a different sprite, or its old picture stays on screen.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/render/borrowed_plane.h"
#include "game/render/dirty_grid.h"
#include "game/render/draw_queue.h"
#include "game/render/pixel_mask.h"
#include "game/render/sprite_set.h"
#include "game/render/turned_image_cache.h"
#include "platform/windef.h"
#include "sdk/draw/planes/fast_plane.h"

namespace tamskGameSDK3rd::Draw {
class CFastDraw;
class CPlaneBase;
}  // namespace tamskGameSDK3rd::Draw

namespace table {

using tamskGameSDK3rd::Draw::CFastDraw;
using tamskGameSDK3rd::Draw::CFastPlane;
using tamskGameSDK3rd::Draw::CPlaneBase;

class CSpriteRenderer {
 public:
  // The side of the cells that the dirty grid tests sprites against.
  static constexpr int kCellSize = 128;

  CSpriteRenderer();
  CSpriteRenderer(const CSpriteRenderer&) = delete;
  CSpriteRenderer& operator=(const CSpriteRenderer&) = delete;

  // Readies a screen of w x h pixels: the dirty grid, the shadow mask, the
  // background plane and (once made) the renderer's own composing plane,
  // both black. The sprites stay. At an unchanged size the planes and the
  // mask keep their memory.
  void Init(int w, int h);

  // `plane` centred on (x, y), turned by angle / 1024 of a turn
  // counter-clockwise, on layer z, casting a ShadowMode shadow, sampled
  // (subX, subY) / 65536 of a pixel further in. A null plane is ignored.
  void AddImage(CFastPlane* plane, int x, int y, int angle, int z, int shadowMode, int subX, int subY);
  // `plane` with its top-left corner at (x, y), turned by angle / 1024 of a
  // turn counter-clockwise (quarter turns only), on layer z, drawn by the
  // PlaneBlend blendMode. A text plane's current text belongs to the
  // sprite, so that new text draws anew. A null plane is ignored.
  void AddRotatedPlane(CFastPlane* plane, int x, int y, int angle, int z, int blendMode);
  // The rectangle (x, y, width, height) in colour 0xAARRGGBB drawn by the
  // RectMode rectMode on layer z.
  void AddRect(int x, int y, int width, int height, std::uint32_t colour, int rectMode, int z);

  // Composes the frame: straight into `target`'s pixels when it is an
  // XRGB8888 or ARGB8888 plane of the screen's size (byte 3 then holds the
  // composed alpha, which XRGB8888 leaves unused), else on the renderer's
  // own plane, made black the first time it is needed, whose dirty areas
  // are then copied onto `target` (when not null). Either way the dirty
  // areas of `target` hold the same colours.
  // Returns 0.
  int Render(CPlaneBase* target = nullptr);
  // Copies the frame's dirty areas of the composed plane onto `target`;
  // nothing when the frame was composed into `target` itself.
  void BltDirty(CPlaneBase* target);
  // Presents the dirty areas on `display` one by one when there are 2 to
  // 15 of them, else (or when `whole` is set, or full screen) the whole
  // screen. `target` is not used.
  void Present(CFastDraw* display, CPlaneBase* target, bool whole);

  // The frame's dirty rectangles as stored, after Render.
  const std::vector<RECT>& DirtyRects() const { return dirty_.Rects(); }
  // The plane the last frame was composed on: the renderer's own, or the
  // target's pixels seen as ARGB8888.
  CFastPlane& ComposedPlane() { return *canvas_; }
  std::size_t SpriteCount() const { return sprites_.Size(); }
  // visit(record) for every sprite held, in the set's order: after Render,
  // exactly the sprites of the frame rendered. Tests read a frame through it.
  template <class Visit>
  void ForEachSprite(Visit&& visit) {
    sprites_.ForEach([&](const SpriteRecord& record) { visit(record); });
  }

  // Screens blit their background picture into it and set fullRedraw.
  CFastPlane backgroundPlane;
  // The next Render recomposes the whole screen.
  bool fullRedraw = false;

 private:
  void Add(CFastPlane* plane, int x, int y, int angle, int z, int shadowMode, int subX, int subY, int kind,
           int width, int height, std::uint32_t colour, int mode, std::string_view tag);
  void DrawShadow(const DrawCommand& command);
  void Draw(const DrawCommand& command);
  void DrawPlane(const SpriteRecord& sprite, RECT rect);
  void DrawRect(const SpriteRecord& sprite, const RECT& rect);

  int width_ = 0;
  int height_ = 0;
  CSpriteSet sprites_;
  CDrawQueues planeQueue_;
  CDrawQueues shadowQueue_;
  CFastPlane composedPlane_;
  CBorrowedPlane targetPixels_;            // the target's, when composed straight into it
  CFastPlane* canvas_ = &composedPlane_;  // the one of the two the frame is composed on
  CPixelMask shadowMask_;
  CTurnedImageCache turnedImages_;
  CDirtyGrid dirty_;
  SpriteRecord probe_;        // the record being added, reused
  std::vector<RECT> pieces_;  // scratch of QueueCommands
};

}  // namespace table
